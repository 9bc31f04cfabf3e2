#include "ui/table/card_place.h"

#include <QPainter>

#include "ui/pictures/card_pictures.h"

namespace tarvelin {

CardPlace::CardPlace(QWidget* parent) : QAbstractButton(parent) {
  resize(kCardWidth, kCardHeight);
  ShowCard({});
}

void CardPlace::ShowCard(const QString& key) {
  key_ = key;
  setAccessibleName(key);
  setAttribute(Qt::WA_TransparentForMouseEvents, key.isEmpty());
  setFocusPolicy(key.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
  update();
}

QSize CardPlace::sizeHint() const { return {kCardWidth, kCardHeight}; }

void CardPlace::paintEvent(QPaintEvent* /*event*/) {
  if (key_.isEmpty()) return;
  QPainter painter(this);
  // Drawn at the screen's pixel ratio, so the picture stays sharp.
  painter.drawPixmap(0, 0, CardPicture(key_, devicePixelRatioF()));
  if (hasFocus()) {
    // The keyboard's place: a frame in the highlight colour of the names.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 220, 0), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(1, 1, kCardWidth - 2, kCardHeight - 2), 4, 4);
  }
}

}  // namespace tarvelin
