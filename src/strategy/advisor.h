#pragma once

#include <array>
#include <optional>

#include "cards/bids.h"
#include "core/random.h"
#include "strategy/bidding.h"
#include "strategy/card_play.h"
#include "strategy/knowledge.h"
#include "strategy/ordering.h"
#include "strategy/solver.h"

namespace tarvelin::strategy {

// How hard the strong player thinks: how many deals it weighs for each kind
// of decision. More is stronger and slower; the decisions are made the same
// way whatever the numbers.
struct Effort {
  int biddingTalons = 8;  // the bidding weighs a few talons,
  int biddingSplits = 3;  // each with a few deals of the other hands
  int orderWorlds = 16;
  int whistWorlds = 20;
  int playWorlds = 40;

  // Much less thinking, for whole games under the test suite's sanitizers.
  static Effort Quick() { return {3, 2, 6, 6, 10}; }
};

// The strong computer player's thinking, one decision at a time, from what
// the player knows and nothing else. Every choice it makes at random comes
// from its own generator, and the solver's answers do not depend on what its
// table remembers, so a game replays exactly from the same seed.
//
// One advisor per player; not thread-safe.
class Advisor {
 public:
  explicit Advisor(Rng rng, Effort effort = {});

  float Bid(const Knowledge& k, const BidOptions& options);
  // Made when the talon is taken: the discard at once, the order after it.
  OrderPlan Order(const Knowledge& k, const OrderOptions& options);
  bool Whist(const Knowledge& k);
  // The card to play now (own, or the dummy's as the defender) and a proven
  // offer, among those available, to make instead.
  CardTurn Play(const Knowledge& k, const std::array<bool, 3>& offersAvailable);
  bool Accept(const Knowledge& k, Offer offer);

 private:
  Rng rng_;
  Effort effort_;
  Solver solver_;
  DealOutlook outlook_;
};

}  // namespace tarvelin::strategy
