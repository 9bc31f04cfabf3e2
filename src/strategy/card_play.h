#pragma once

#include <array>
#include <cstddef>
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
  // An offer the solver proves: in every deal consistent with what the local
  // player has seen, not only in the worlds weighed, the deal ends exactly so
  // when both sides play their best from here.
  std::optional<Offer> offer;
};

// The most deals an offer is proven over, or an acceptance weighed over. Late
// in the deal far fewer remain; more would not be solved within the time of a
// decision, and then no offer is made and none accepted.
constexpr std::size_t kProofWorlds = 20000;

// The card to play now (the local player's own, or the dummy's when he
// defends): the one whose result, in points under the conventions, is best on
// average over the worlds. Only the offers marked available are considered,
// and only those that hold in every consistent deal (OfferHolds) are made.
CardTurn PlanCardTurn(const Knowledge& k, const std::vector<World>& worlds, Solver& solver,
                      const std::array<bool, 3>& offersAvailable);

// Whether to accept the other player's offer: only when it is worth at least
// as much to the local player as best play from here in every world, and in
// every deal consistent with what he has seen (the worlds are a first sieve).
// An offer that gives him the best the remaining tricks could is accepted
// without a look at the cards; one that cannot be weighed within
// kProofWorlds deals is refused.
bool AcceptOffer(const Knowledge& k, const std::vector<World>& worlds, Solver& solver,
                 Offer offered);

// Whether the offer, made by the local player now, comes true in every deal
// consistent with what he has seen (EveryPlayWorld) when both sides play
// their best from here; false when those deals are more than `worldLimit`.
bool OfferHolds(const Knowledge& k, Solver& solver, Offer offer,
                std::size_t worldLimit = kProofWorlds);

}  // namespace tarvelin::strategy
