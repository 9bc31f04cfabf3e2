#include "ui/table/card_place.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QtMath>

#include "ui/common/live_resize.h"
#include "ui/common/pixel_ratio.h"
#include "ui/pictures/card_pictures.h"

namespace tarvelin {

namespace {

const QColor kFocusFrame(255, 220, 0);

// The band along the edges where the rounded corners let the cloth or the
// card underneath show.
int CornerBand(int width) { return qCeil(5 * width / qreal(kCardWidth)); }

}  // namespace

CardPlace::CardPlace(QWidget* parent) : QAbstractButton(parent) {
  resize(kCardWidth, kCardHeight);
  ShowCard({});
}

void CardPlace::ShowCard(const QString& key) {
  key_ = key;
  picture_ = HasCardPicture(key);
  dimmed_ = false;
  // Only a change is announced: telling assistive technology of a name it
  // has already costs as much as the rest of a place's set-up.
  if (accessibleName() != key) setAccessibleName(key);
  if (!accessibleDescription().isEmpty()) setAccessibleDescription({});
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
  const QString description = dimmed ? QStringLiteral("сейчас ходить нельзя") : QString();
  if (accessibleDescription() != description) setAccessibleDescription(description);
  if (dimmed != dimmed_) {
    dimmed_ = dimmed;
    update();
  }
}

QSize CardPlace::sizeHint() const { return {kCardWidth, kCardHeight}; }

QRegion CardPlace::SolidPart() const {
  if (!picture_ || !isVisible()) return {};
  const int corner = CornerBand(width());
  return visibleRegion() & rect().adjusted(corner, corner, -corner, -corner);
}

// What of this card shows: the cards laid over it hide all but a strip (their
// rounded corners let a little more through).
QRegion CardPlace::ShownPart() const {
  QRegion shown(rect());
  const int corner = CornerBand(width());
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
  // Drawn for the size shown and the pixels it lands on (the screen's ratio,
  // or a picture's when the table is grabbed), so the picture stays sharp at
  // any zoom and is copied, never scaled.
  const qreal pixelRatio = PixelRatioOf(painter);
  const bool stretch = !drawn_.isNull() && drawn_.deviceIndependentSize() != QSizeF(size()) &&
                       drawnKey_ == key_ && drawnDimmed_ == dimmed_ &&
                       drawn_.devicePixelRatio() == pixelRatio && InLiveResize(this);
  if (stretch) {
    NoteStretched(this);
  } else {
    drawn_ = dimmed_ ? DimmedCardPicture(key_, size(), pixelRatio)
                     : CardPicture(key_, size(), pixelRatio);
    drawnKey_ = key_;
    drawnDimmed_ = dimmed_;
  }
  // Only the part in sight is drawn, a rectangle at a time: a hand of ten
  // cards then costs little more than one card, and each piece is a plain
  // copy (a clip of many rectangles would send it the slow way round).
  const QRegion shown = event->region() & ShownPart();
  for (const QRect& part : shown) {
    painter.setClipRect(part);
    if (stretch) {
      painter.drawPixmap(rect(), drawn_);
    } else {
      painter.drawPixmap(0, 0, drawn_);
    }
  }
  if (hasFocus()) {
    const qreal scale = width() / qreal(kCardWidth);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setClipRegion(shown);
    painter.setRenderHint(QPainter::Antialiasing);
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
