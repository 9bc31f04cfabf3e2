#pragma once

#include <array>

#include "core/random.h"
#include "strategy/reference/bidding.h"
#include "strategy/solver.h"
#include "strategy/thinker.h"

// The first strong computer player's bidding, discard, order and whist, kept
// exactly as they were so that every later player is measured against the
// same yardstick (the bidding match). Its card play is the strong player's
// own, shared. Nothing here may change.
namespace tarvelin::strategy::reference {

class ReferenceAdvisor : public Thinker {
 public:
  explicit ReferenceAdvisor(Rng rng, Effort effort = {});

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

}  // namespace tarvelin::strategy::reference
