#pragma once

#include "cards/bids.h"
#include "core/random.h"
#include "strategy/knowledge.h"
#include "strategy/ordering.h"
#include "strategy/solver.h"

namespace tarvelin::strategy::reference {

// After the talon: the discard and the order worth most on average over
// `worlds` deals of the twenty unseen cards, the defender's choice between whisting
// and passing counted, "Без трех без вистов" when it is allowed and better.
// A misere keeps its contract and only chooses the discard.
OrderPlan PlanOrder(const Knowledge& k, const OrderOptions& options, int worlds, Rng& rng,
                    Solver& solver);

// The defender's whist: over `worlds` deals of the declarer's and the dummy's hands,
// weighted by how well the declarer's hand bears out his bid, whether whisting
// is worth more than passing.
bool ChooseWhist(const Knowledge& k, int worlds, Rng& rng, Solver& solver);

}  // namespace tarvelin::strategy::reference
