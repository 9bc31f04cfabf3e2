#include "ui/table/trick_panel.h"

#include "ui/table/card_place.h"
#include "ui/common/twips.h"

namespace tarvelin {

namespace {

// Layout of the trick panel, in twips.
// The panel takes the cloth between the hands, left of the misere grid;
// each card lies toward the place that played it and overlaps its
// neighbours only at an edge, so the player's own card is seen whole enough
// to read, whichever lies on top.
constexpr TwipsBox kPanel{2280, 2280, 3120, 2400};
constexpr TwipsBox kLeft{120, 240, 1065, 1440};
constexpr TwipsBox kRight{1935, 240, 1065, 1440};
constexpr TwipsBox kCntr{1027, 900, 1065, 1440};

CardPlace* MakePlace(const char* name, const TwipsBox& box, QWidget* parent) {
  auto* card = new CardPlace(parent);
  card->setObjectName(QString::fromLatin1(name));
  card->setGeometry(box.Rect());
  // Nothing to click on the trick.
  card->setAttribute(Qt::WA_TransparentForMouseEvents);
  card->setFocusPolicy(Qt::NoFocus);
  return card;
}

}  // namespace

TrickPanel::TrickPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pctGameArea"));
  setGeometry(kPanel.Rect());
  left_ = MakePlace("imgTableLeft", kLeft, this);
  right_ = MakePlace("imgTableRight", kRight, this);
  cntr_ = MakePlace("imgTableCntr", kCntr, this);
}

CardPlace* TrickPanel::PlaceCard(Place place) const {
  switch (place) {
    case Place::Left:
      return left_;
    case Place::Right:
      return right_;
    case Place::Cntr:
      break;
  }
  return cntr_;
}

void TrickPanel::ShowCard(Place place, const QString& key) {
  CardPlace* card = PlaceCard(place);
  card->ShowCard(key);
  card->setAttribute(Qt::WA_TransparentForMouseEvents);
  card->setFocusPolicy(Qt::NoFocus);
}

void TrickPanel::BringToFront(Place place) { PlaceCard(place)->raise(); }

}  // namespace tarvelin
