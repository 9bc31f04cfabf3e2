#include "ui/table/trick_panel.h"

#include "ui/table/card_place.h"
#include "ui/common/twips.h"

namespace tarvelin {

namespace {

// Layout of the trick panel, in twips.
constexpr TwipsBox kPanel{3000, 2280, 2055, 2295};
constexpr TwipsBox kLeft{120, 120, 1065, 1440};
constexpr TwipsBox kRight{840, 480, 1065, 1440};
constexpr TwipsBox kCntr{360, 720, 1065, 1440};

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
