#pragma once

#include "strategy/knowledge.h"
#include "strategy/solver.h"
#include "strategy/worlds.h"

namespace tarvelin::strategy {

// The solver's seats for the places of the table. In a game the seats are the
// places in turn order (centre, left, right); in an all-pass deal the local
// player is seat 0 and the other player seat 1, the dummy has none.
int SeatOf(const Knowledge& k, Place place);

// The goal and trump suit of a contract, for the solver.
Goal GoalOf(float contract);
int TrumpOf(float contract);

// The play as it stands, in one world: each seat's unplayed cards, the trick
// on the table, and the declarer (in an all-pass deal the local player)
// counted.
Table PositionIn(const Knowledge& k, const World& world);

// Tricks the counted seat of PositionIn has taken so far.
int CountedTricksSoFar(const Knowledge& k);

// A deal from its first lead: the declarer `declarer` with the ten cards he
// kept, in a strain (0..3 a trump suit, kNoTrumpStrain, kMisereStrain); the
// dummy leads.
Table GameFromStart(const Knowledge& k, const std::array<CardSet, kPlaceCount>& hands,
                    Place declarer, int strain);

// An all-pass deal from its first lead (the non-dealer's), the local player
// counted.
Table AllPassFromStart(const Knowledge& k, CardSet mine, CardSet other);

}  // namespace tarvelin::strategy
