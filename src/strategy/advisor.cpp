/*
 * Each decision builds a fresh generator with DecisionRng from the advisor's seed and what the
 * Knowledge shows, then hands it, with the shared solver and the effort settings, to the matching
 * strategy routine. Only the bidding keeps state between calls: the deal outlook, which is rebuilt
 * when the deal number changes.
 */
#include "strategy/advisor.h"

#include <random>

namespace tarvelin::strategy {

Rng DecisionRng(std::uint64_t seed, const Knowledge& k, Decision decision) {
  // For a bid, the turn count and the number of plays are fed in as zero, so every bid of one deal
  // draws the same sequence.
  const bool wholeDeal = decision == Decision::Bid;
  const auto low = [](std::uint64_t x) { return static_cast<std::uint32_t>(x); };
  // seed_seq takes 32-bit words, so the 64-bit seed goes in as its low and high halves.
  std::seed_seq seq{low(seed),
                    low(seed >> 32),
                    low(static_cast<std::uint64_t>(k.dealNo)),
                    low(k.dealt),
                    low(static_cast<std::uint64_t>(decision)),
                    wholeDeal ? 0u : low(static_cast<std::uint64_t>(k.bidTurns)),
                    wholeDeal ? 0u : low(k.plays.size())};
  return Rng(seq);
}

Advisor::Advisor(std::uint64_t seed, Effort effort) : seed_(seed), effort_(effort) {}

float Advisor::Bid(const Knowledge& k, const BidOptions& options) {
  // The outlook is kept across the bidding turns of a deal and is rebuilt only when the Knowledge
  // reports another deal number.
  if (outlook_.dealNo != k.dealNo) {
    Rng rng = RngFor(k, Decision::Bid);
    outlook_ = ForeseeDeal(k, rng, solver_, effort_.auctionTalons, effort_.auctionSplits);
  }
  if (k.bids[Index(k.OpponentPlace())] == kMisere) WeighTheirMisere(k, solver_, outlook_);
  return ChooseBid(k, options, outlook_);
}

OrderPlan Advisor::Order(const Knowledge& k, const OrderOptions& options) {
  Rng rng = RngFor(k, Decision::Order);
  return PlanOrder(k, options, effort_.planWorlds, rng, solver_);
}

bool Advisor::Whist(const Knowledge& k) {
  Rng rng = RngFor(k, Decision::Whist);
  return ChooseWhist(k, effort_.defenceWorlds, rng, solver_);
}

CardTurn Advisor::Play(const Knowledge& k, const std::array<bool, 3>& offersAvailable) {
  Rng rng = RngFor(k, Decision::Play);
  return PlanCardTurn(k, PlayWorlds(k, rng, effort_.playWorlds), solver_, offersAvailable);
}

bool Advisor::Accept(const Knowledge& k, Offer offer) {
  Rng rng = RngFor(k, Decision::Accept);
  return AcceptOffer(k, PlayWorlds(k, rng, effort_.playWorlds), solver_, offer);
}

}  // namespace tarvelin::strategy
