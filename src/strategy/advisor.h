#pragma once

#include <array>
#include <cstdint>

#include "cards/bids.h"
#include "core/random.h"
#include "strategy/bidding.h"
#include "strategy/card_play.h"
#include "strategy/knowledge.h"
#include "strategy/ordering.h"
#include "strategy/solver.h"
#include "strategy/thinker.h"

namespace tarvelin::strategy {

// The kinds of decision a player makes, each drawing its deals from a
// generator of its own.
enum class Decision { Bid, Order, Whist, Play, Accept };

// The generator of one decision: seeded by the player's seed, the deal (its
// number and the player's own ten), the kind of decision and how far the deal
// has gone, and by nothing that happened before. Whoever asks with the same
// seed and the same sight gets the same deals: the hint ("Подсказка") names
// the very choice the computer would make in that seat. The bidding's outlook
// is weighed once a deal, so a bid's generator leaves the bids out.
Rng DecisionRng(std::uint64_t seed, const Knowledge& k, Decision decision);

// The strong computer player's thinking, one decision at a time, from what
// the player knows and nothing else. Every choice it makes at random comes
// from the generator of that decision, and the solver's answers do not depend
// on what its table remembers, so a game replays exactly from the same seed
// and an advisor made afresh decides as one that has followed the game.
//
// One advisor per player; not thread-safe.
class Advisor : public Thinker {
 public:
  explicit Advisor(std::uint64_t seed, Effort effort = {});

  float Bid(const Knowledge& k, const BidOptions& options) override;
  OrderPlan Order(const Knowledge& k, const OrderOptions& options) override;
  bool Whist(const Knowledge& k) override;
  CardTurn Play(const Knowledge& k, const std::array<bool, 3>& offersAvailable) override;
  bool Accept(const Knowledge& k, Offer offer) override;

 private:
  Rng RngFor(const Knowledge& k, Decision decision) const {
    return DecisionRng(seed_, k, decision);
  }

  std::uint64_t seed_;
  Effort effort_;
  Solver solver_;
  DealOutlook outlook_;
};

}  // namespace tarvelin::strategy
