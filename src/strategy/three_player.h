#pragma once

// The computer player of the game for three: it bids, orders, whists and
// plays from what its seat may know (View), weighing its choices by the
// double-dummy solver over the ways the unseen cards may lie.

#include "cards/three_deal.h"
#include "core/random.h"
#include "strategy/solver.h"
#include "strategy/three_view.h"

namespace tarvelin::three {

// How hard the player thinks: the worlds weighed for a card, for the order
// and for the whist.
struct Effort {
  int cardWorlds = 16;
  int orderWorlds = 8;
  int whistWorlds = 10;
};

struct OrderChoice {
  Cards discard = 0;
  float contract = kNoBid;
  bool withoutThree = false;
};

class ThreePlayer {
 public:
  explicit ThreePlayer(Rng rng, Effort effort = {}) : rng_(std::move(rng)), effort_(effort) {}

  float ChooseBid(const View& view);
  OrderChoice ChooseOrder(const View& view);
  WhistWord ChooseWhist(const View& view);
  bool ChooseOpen(const View& view);
  // The card for the seat to move (view.turn), which this player controls.
  int ChooseCard(const View& view);

 private:
  Rng rng_;
  Effort effort_;
  strategy::Solver solver_{16};
};

// The declarer's tricks with best play by all from the first lead, every hand
// known: in a misere the declarer tries to take none. The deal must be past
// its order (hands as played from).
int BestDeclarerTricks(const std::array<Cards, kPlayers>& hands, int declarer, float contract,
                       int leader, strategy::Solver& solver);

}  // namespace tarvelin::three
