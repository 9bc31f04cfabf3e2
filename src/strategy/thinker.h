#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "cards/bids.h"
#include "core/random.h"
#include "strategy/card_play.h"
#include "strategy/knowledge.h"
#include "strategy/ordering.h"

namespace tarvelin::strategy {

// How hard a computer player thinks: how many deals it weighs for each kind
// of decision. More is stronger and slower; the decisions are made the same
// way whatever the numbers.
struct Effort {
  // The reference player's bidding weighs a few talons, each with a few deals
  // of the other hands; its discard and order, and its whist, a few deals.
  int biddingTalons = 8;
  int biddingSplits = 3;
  int orderWorlds = 16;
  int whistWorlds = 20;
  // Both players' card play.
  int playWorlds = 40;
  // The strong player's: the same reckonings over more deals. A discard or a
  // whist takes a search or a few a deal where a bid takes a dozen, so they
  // can weigh many more deals in the same time, and a close call is then
  // decided by the cards rather than by the draw.
  int auctionTalons = 8;
  int auctionSplits = 4;
  int planWorlds = 48;
  int defenceWorlds = 100;

  // Much less thinking, for whole games under the test suite's sanitizers.
  static Effort Quick() { return {3, 2, 6, 6, 10, 3, 2, 6, 6}; }
};

// A computer player's thinking, one decision at a time, from what the player
// knows and nothing else.
class Thinker {
 public:
  virtual ~Thinker() = default;

  virtual float Bid(const Knowledge& k, const BidOptions& options) = 0;
  // Made when the talon is taken: the discard at once, the order after it.
  virtual OrderPlan Order(const Knowledge& k, const OrderOptions& options) = 0;
  virtual bool Whist(const Knowledge& k) = 0;
  // The card to play now (own, or the dummy's as the defender) and a proven
  // offer, among those available, to make instead.
  virtual CardTurn Play(const Knowledge& k, const std::array<bool, 3>& offersAvailable) = 0;
  virtual bool Accept(const Knowledge& k, Offer offer) = 0;
};

// Which thinking: the strong player of today, or the first strong player,
// kept unchanged as the yardstick the bidding match measures against.
enum class Thinking { Strong, Reference };

// `seed`: what the thinker's random choices are drawn from.
std::unique_ptr<Thinker> MakeThinker(Thinking thinking, std::uint64_t seed, Effort effort = {});

}  // namespace tarvelin::strategy
