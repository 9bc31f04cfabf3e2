#pragma once

#include <QWidget>

#include "core/seats.h"

namespace tarvelin {

class CardPlace;

// pctGameArea: the cards of the current trick, one per place, overlapping;
// the card played last lies on top.
class TrickPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TrickPanel(QWidget* parent);

  // The card at a place ("" none), and the one to lie over the others.
  void ShowCard(Place place, const QString& key);
  void BringToFront(Place place);

 private:
  CardPlace* PlaceCard(Place place) const;

  CardPlace* left_;
  CardPlace* right_;
  CardPlace* cntr_;
};

}  // namespace tarvelin
