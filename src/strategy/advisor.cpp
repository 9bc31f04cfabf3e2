#include "strategy/advisor.h"

namespace tarvelin::strategy {

namespace {

constexpr int kBiddingWorlds = 12;
constexpr int kPlayWorlds = 20;

}  // namespace

Advisor::Advisor(Rng rng) : rng_(rng) {}

float Advisor::Bid(const Knowledge& k, const BidOptions& options) {
  if (outlook_.dealNo != k.dealNo) outlook_ = ForeseeDeal(k, rng_, solver_, kBiddingWorlds);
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
