#pragma once

#include <array>
#include <optional>
#include <vector>

#include "strategy/deal_values.h"
#include "strategy/knowledge.h"
#include "strategy/solver.h"
#include "strategy/worlds.h"

namespace tarvelin::strategy {

// The offers of the play, numbered as the slots of the offer panel.
enum class Offer { RestMine = 0, NoMore = 1, OwnGame = 2 };

struct CardTurn {
  int card = kNoCard;
  // An offer the solver proves: in every world the deal ends exactly so when
  // both sides play their best from here.
  std::optional<Offer> offer;
};

// The card to play now (the local player's own, or the dummy's when he
// defends): the one whose result, in points under the conventions, is best on
// average over the worlds. Only the offers marked available are considered.
CardTurn PlanCardTurn(const Knowledge& k, const std::vector<World>& worlds, Solver& solver,
                      const std::array<bool, 3>& offersAvailable);

// Whether to accept the other player's offer: only when it is worth at least
// as much to the local player as best play from here in every world.
bool AcceptOffer(const Knowledge& k, const std::vector<World>& worlds, Solver& solver,
                 Offer offered);

}  // namespace tarvelin::strategy
