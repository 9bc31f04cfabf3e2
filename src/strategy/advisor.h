#pragma once

#include <array>

#include "cards/bids.h"
#include "core/random.h"
#include "strategy/bidding.h"
#include "strategy/card_play.h"
#include "strategy/knowledge.h"
#include "strategy/ordering.h"
#include "strategy/solver.h"
#include "strategy/thinker.h"

namespace tarvelin::strategy {

// The strong computer player's thinking, one decision at a time, from what
// the player knows and nothing else. Every choice it makes at random comes
// from its own generator, and the solver's answers do not depend on what its
// table remembers, so a game replays exactly from the same seed.
//
// One advisor per player; not thread-safe.
class Advisor : public Thinker {
 public:
  explicit Advisor(Rng rng, Effort effort = {});

  float Bid(const Knowledge& k, const BidOptions& options) override;
  OrderPlan Order(const Knowledge& k, const OrderOptions& options) override;
  bool Whist(const Knowledge& k) override;
  CardTurn Play(const Knowledge& k, const std::array<bool, 3>& offersAvailable) override;
  bool Accept(const Knowledge& k, Offer offer) override;

 private:
  Rng rng_;
  Effort effort_;
  Solver solver_;
  DealOutlook outlook_;
};

}  // namespace tarvelin::strategy
