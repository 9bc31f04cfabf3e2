#include "strategy/advisor.h"

namespace tarvelin::strategy {

Advisor::Advisor(Rng rng, Effort effort) : rng_(rng), effort_(effort) {}

float Advisor::Bid(const Knowledge& k, const BidOptions& options) {
  if (outlook_.dealNo != k.dealNo)
    outlook_ = ForeseeDeal(k, rng_, solver_, effort_.auctionTalons, effort_.auctionSplits);
  if (k.bids[Index(k.OpponentPlace())] == kMisere) WeighTheirMisere(k, solver_, outlook_);
  return ChooseBid(k, options, outlook_);
}

OrderPlan Advisor::Order(const Knowledge& k, const OrderOptions& options) {
  return PlanOrder(k, options, effort_.orderWorlds, rng_, solver_);
}

bool Advisor::Whist(const Knowledge& k) {
  return ChooseWhist(k, effort_.whistWorlds, rng_, solver_);
}

CardTurn Advisor::Play(const Knowledge& k, const std::array<bool, 3>& offersAvailable) {
  return PlanCardTurn(k, PlayWorlds(k, rng_, effort_.playWorlds), solver_, offersAvailable);
}

bool Advisor::Accept(const Knowledge& k, Offer offer) {
  return AcceptOffer(k, PlayWorlds(k, rng_, effort_.playWorlds), solver_, offer);
}

}  // namespace tarvelin::strategy
