/*
 * Lays out one seat's hand as a row of overlapping card places with the seat's name label under
 * them, all in twips at zoom 1. Places are created left to right, so each later place lies over
 * the one before it and only a strip of each earlier card shows. Geometry after construction goes
 * through SetDesignGeometry, so every layout keeps working after the table has been zoomed.
 * ShowCards and ShowDiscardCards each lay out every place from scratch, which also undoes an
 * earlier RaiseCard.
 */
#include "ui/table/hand_panel.h"

#include "ui/common/text_picture.h"
#include "ui/table/card_place.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"
#include "ui/common/zoom.h"

namespace tarvelin {

namespace {

// Layout of a hand panel, in twips.
constexpr int kPanelWidth = 3495;
constexpr int kDiscardPanelWidth = 3975;
constexpr int kPanelHeight = 2055;
constexpr int kFirstCardLeft = 120;
constexpr int kCardStep = 240;  // the strip of each card that shows
constexpr int kCardTop = 120;
// A lowered card reaches 360 + 1440 = 1800 twips, past the name box's top at 1680, so the discard
// layout hides the name.
constexpr int kLoweredCardTop = 360;  // a card not chosen for the discard
constexpr int kCardWidth = 1065;
constexpr int kCardHeight = 1440;
// Only the bottom panel has places past this count; they show only in the discard.
constexpr int kHandSize = 10;
constexpr TwipsBox kName{120, 1680, 3255, 255};

const QColor kHighlight(255, 255, 255);

// Card i's left edge is 120 + 240 * i: the tenth card (index 9) spans 2280 to 3345 inside the 3495
// panel, and the twelfth (index 11) spans 2760 to 3825 inside the 3975 discard width.
TwipsBox CardBox(int index, int top) {
  return {kFirstCardLeft + kCardStep * index, top, kCardWidth, kCardHeight};
}

}  // namespace

HandPanel::HandPanel(const QString& place, int places, Qt::Alignment nameAlignment, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("pctArea") + place);
  resize(TwipsSize(kPanelWidth, kPanelHeight));
  // Created in order, so each place lies over the one before it.
  for (int i = 0; i < places; ++i) {
    auto* card = new CardPlace(this);
    card->setObjectName(QStringLiteral("imgCard%1(%2)").arg(place).arg(i));
    card->setGeometry(CardBox(i, kCardTop).Rect());
    card->setVisible(i < kHandSize);
    // The lambda keeps its own copy of i, so the signal reports the index of the place that was
    // clicked.
    connect(card, &CardPlace::clicked, this, [this, i] { Q_EMIT cardClicked(i); });
    places_.append(card);
  }
  name_ = new PictureLabel(this);
  name_->setObjectName(QStringLiteral("labName") + place);
  name_->setGeometry(kName.Rect());
  name_->setFont(UiFont(kCaptionPoints, true));
  name_->setAlignment(nameAlignment | Qt::AlignVCenter);
  // Names come from the peer: never markup.
  name_->setTextFormat(Qt::PlainText);
  // Gives the name its unhighlighted colour from the start.
  SetHighlighted(false);
}

void HandPanel::RaiseCard(int shown) {
  // An index outside the places is ignored. Top 0 lifts the card 120 twips above its neighbours,
  // and it stays there until the next layout.
  if (shown >= 0 && shown < places_.size())
    SetDesignGeometry(places_[shown], CardBox(shown, 0).Rect());
}

// The panel's own size, at the place it was given in the table.
void HandPanel::SetWidth(int twips) {
  // Only the size changes; the top-left corner stays where the table put the panel.
  const QRect design = DesignGeometry(this);
  SetDesignGeometry(this, QRect(design.topLeft(), TwipsSize(twips, kPanelHeight)));
}

void HandPanel::ShowCards(const QStringList& keys) {
  // This undoes the wider width a discard may have left behind.
  SetWidth(kPanelWidth);
  for (int i = 0; i < places_.size(); ++i) {
    CardPlace* card = places_[i];
    card->ShowCard(i < keys.size() ? keys[i] : QString());
    SetDesignGeometry(card, CardBox(i, kCardTop).Rect());
    card->setVisible(i < kHandSize);
  }
  name_->show();
}

void HandPanel::ShowDiscardCards(const QStringList& keys, const QList<bool>& raised) {
  SetWidth(kDiscardPanelWidth);
  for (int i = 0; i < places_.size(); ++i) {
    CardPlace* card = places_[i];
    // A place that has no entry in `raised` is lowered.
    const bool up = i < raised.size() && raised[i];
    card->ShowCard(i < keys.size() ? keys[i] : QString());
    SetDesignGeometry(card, CardBox(i, up ? kCardTop : kLoweredCardTop).Rect());
    card->show();
  }
  name_->hide();
}

void HandPanel::SetTurnMarks(const QList<bool>& dimmed, const QList<bool>& keyboard) {
  for (int i = 0; i < places_.size(); ++i)
    places_[i]->SetTurnMarks(dimmed.value(i), keyboard.value(i));
}

CardPlace* HandPanel::FirstKeyboardCard() const {
  for (CardPlace* card : places_) {
    // Cards that the keyboard may not reach have NoFocus. The search goes in place order, so the
    // leftmost reachable card wins, and the result is nullptr when there is none.
    if (card->isVisible() && card->focusPolicy() != Qt::NoFocus) return card;
  }
  return nullptr;
}

void HandPanel::SetName(const QString& text) { name_->setText(text); }

void HandPanel::SetHighlighted(bool highlighted) {
  QPalette colors = name_->palette();
  colors.setColor(QPalette::WindowText,
                  highlighted ? kHighlight : palette().color(QPalette::ButtonText));
  name_->setPalette(colors);
}

}  // namespace tarvelin
