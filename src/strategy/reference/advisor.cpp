/*
 * Implements the Thinker interface by handing each decision to the reference routines, sharing one
 * random generator and one solver between them. The bidding outlook is worked out once per deal
 * and reused for each later bid. Play and Accept sample new worlds on every call.
 */
#include "strategy/reference/advisor.h"

#include "strategy/card_play.h"
#include "strategy/reference/ordering.h"
#include "strategy/worlds.h"

namespace tarvelin::strategy::reference {

ReferenceAdvisor::ReferenceAdvisor(Rng rng, Effort effort) : rng_(rng), effort_(effort) {}

float ReferenceAdvisor::Bid(const Knowledge& k, const BidOptions& options) {
  // The outlook is recomputed only when the deal number has changed since the last bid.
  if (outlook_.dealNo != k.dealNo)
    outlook_ =
        reference::ForeseeDeal(k, rng_, solver_, effort_.biddingTalons, effort_.biddingSplits);
  if (k.bids[Index(k.OpponentPlace())] == kMisere)
    reference::WeighTheirMisere(k, solver_, outlook_);
  return reference::ChooseBid(k, options, outlook_);
}

OrderPlan ReferenceAdvisor::Order(const Knowledge& k, const OrderOptions& options) {
  return reference::PlanOrder(k, options, effort_.orderWorlds, rng_, solver_);
}

bool ReferenceAdvisor::Whist(const Knowledge& k) {
  return reference::ChooseWhist(k, effort_.whistWorlds, rng_, solver_);
}

CardTurn ReferenceAdvisor::Play(const Knowledge& k, const std::array<bool, 3>& offersAvailable) {
  return PlanCardTurn(k, PlayWorlds(k, rng_, effort_.playWorlds), solver_, offersAvailable);
}

bool ReferenceAdvisor::Accept(const Knowledge& k, Offer offer) {
  return AcceptOffer(k, PlayWorlds(k, rng_, effort_.playWorlds), solver_, offer);
}

}  // namespace tarvelin::strategy::reference
