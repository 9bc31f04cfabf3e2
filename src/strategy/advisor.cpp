#include "strategy/advisor.h"

namespace tarvelin::strategy {

namespace {

// The bidding weighs a few talons, each with a few deals of the other hands.
constexpr int kBiddingTalons = 8;
constexpr int kBiddingSplits = 3;
constexpr int kPlayWorlds = 40;

}  // namespace

Advisor::Advisor(Rng rng) : rng_(rng) {}

float Advisor::Bid(const Knowledge& k, const BidOptions& options) {
  if (outlook_.dealNo != k.dealNo)
    outlook_ = ForeseeDeal(k, rng_, solver_, kBiddingTalons, kBiddingSplits);
  if (k.bids[Index(k.OpponentPlace())] == kMisere) WeighTheirMisere(k, solver_, outlook_);
  return ChooseBid(k, options, outlook_);
}

OrderPlan Advisor::Order(const Knowledge& k, const OrderOptions& options) {
  return PlanOrder(k, options, rng_, solver_);
}

bool Advisor::Whist(const Knowledge& k) { return ChooseWhist(k, rng_, solver_); }

CardTurn Advisor::Play(const Knowledge& k, const std::array<bool, 3>& offersAvailable) {
  return PlanCardTurn(k, PlayWorlds(k, rng_, kPlayWorlds), solver_, offersAvailable);
}

bool Advisor::Accept(const Knowledge& k, Offer offer) {
  return AcceptOffer(k, PlayWorlds(k, rng_, kPlayWorlds), solver_, offer);
}

}  // namespace tarvelin::strategy
