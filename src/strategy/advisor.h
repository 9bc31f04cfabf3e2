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

// The strong computer player's thinking, one decision at a time, from what
// the player knows and nothing else. Every choice it makes at random comes
// from its own generator, and the solver's answers do not depend on what its
// table remembers, so a game replays exactly from the same seed.
//
// One advisor per player; not thread-safe.
class Advisor {
 public:
  explicit Advisor(Rng rng);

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
  Solver solver_;
  DealOutlook outlook_;
};

}  // namespace tarvelin::strategy
