#include "ui/table/card_place.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QtMath>

#include "ui/pictures/card_pictures.h"

namespace tarvelin {

namespace {

// A dimmed card is darkened and hatched: it reads as "not now" by brightness
// and pattern, not by a colour some players cannot tell apart.
const QColor kDimVeil(0, 0, 0, 120);
const QColor kDimHatch(255, 255, 255, 90);
const QColor kFocusFrame(255, 220, 0);

}  // namespace

CardPlace::CardPlace(QWidget* parent) : QAbstractButton(parent) {
  resize(kCardWidth, kCardHeight);
  ShowCard({});
}

void CardPlace::ShowCard(const QString& key) {
  key_ = key;
  dimmed_ = false;
  setAccessibleName(key);
  setAccessibleDescription({});
  setAttribute(Qt::WA_TransparentForMouseEvents, key.isEmpty());
  // A redrawn face keeps the keyboard (the turn's marks decide); a back or an
  // empty place never holds it.
  if (hasFocus() && (key.isEmpty() || key == CardBackKey())) clearFocus();
  setFocusPolicy(Qt::NoFocus);
  update();
}

void CardPlace::SetTurnMarks(bool dimmed, bool keyboard) {
  // Only a face can be played: a back or an empty place is never marked.
  const bool face = !key_.isEmpty() && key_ != CardBackKey();
  dimmed = dimmed && face;
  keyboard = keyboard && face;
  if (!keyboard && hasFocus()) clearFocus();
  setFocusPolicy(keyboard ? Qt::TabFocus : Qt::NoFocus);
  setAccessibleDescription(dimmed ? QStringLiteral("сейчас ходить нельзя") : QString());
  if (dimmed != dimmed_) {
    dimmed_ = dimmed;
    update();
  }
}

QSize CardPlace::sizeHint() const { return {kCardWidth, kCardHeight}; }

// What of this card shows: the cards laid over it hide all but a strip (their
// rounded corners let a little more through).
QRegion CardPlace::ShownPart() const {
  QRegion shown(rect());
  const int corner = qCeil(5 * width() / qreal(kCardWidth));
  bool above = false;
  for (QObject* sibling : parent()->children()) {
    if (sibling == this) {
      above = true;
      continue;
    }
    auto* card = qobject_cast<CardPlace*>(sibling);
    if (!above || card == nullptr || !card->isVisible() || card->key_.isEmpty()) continue;
    const QRect over = card->geometry().translated(-pos()).adjusted(corner, corner, -corner, -corner);
    shown -= over;
  }
  return shown;
}

void CardPlace::paintEvent(QPaintEvent* event) {
  if (key_.isEmpty()) return;
  QPainter painter(this);
  // Only the part in sight is drawn: a hand of ten cards then costs little
  // more than one card, at any zoom.
  painter.setClipRegion(event->region() & ShownPart());
  // Drawn anew for the size shown and the screen's pixel ratio, so the
  // picture stays sharp at any zoom.
  painter.drawPixmap(0, 0, CardPicture(key_, size(), painter.device()->devicePixelRatioF()));
  const qreal scale = width() / qreal(kCardWidth);
  const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setRenderHint(QPainter::Antialiasing);
  if (dimmed_) {
    QPainterPath card;
    card.addRoundedRect(face, 4.5 * scale, 4.5 * scale);
    painter.fillPath(card, kDimVeil);
    QBrush hatch(kDimHatch, Qt::BDiagPattern);
    hatch.setTransform(QTransform::fromScale(scale, scale));
    painter.fillPath(card, hatch);
  }
  if (hasFocus()) {
    // The keyboard's place: a frame in the highlight colour of the names.
    painter.setPen(QPen(kFocusFrame, 2 * scale));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(face.adjusted(scale, scale, -scale, -scale), 4 * scale, 4 * scale);
  }
}

void CardPlace::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter plays the card as Space does.
      if (!event->isAutoRepeat()) click();
      return;
    case Qt::Key_Left:
    case Qt::Key_Up:
      FocusNeighbour(-1);
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      FocusNeighbour(1);
      return;
    default:
      QAbstractButton::keyPressEvent(event);
  }
}

// The arrows stay in the hand: the next card to that side the keyboard may
// reach, round to the other end.
void CardPlace::FocusNeighbour(int step) {
  QList<CardPlace*> hand;
  for (QObject* sibling : parent()->children()) {
    auto* card = qobject_cast<CardPlace*>(sibling);
    if (card != nullptr && card->isVisible() && card->focusPolicy() != Qt::NoFocus)
      hand.append(card);
  }
  const qsizetype here = hand.indexOf(this);
  if (here < 0 || hand.size() < 2) return;
  const qsizetype next = (here + step + hand.size()) % hand.size();
  hand[next]->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

}  // namespace tarvelin
