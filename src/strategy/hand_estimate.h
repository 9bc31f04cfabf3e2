#pragma once

#include <vector>

#include "strategy/card_set.h"

namespace tarvelin::strategy {

// The strains a declarer plays: a trump suit 0..3 (the strain of the bid),
// no trumps, or the misere.
constexpr int kNoTrumpStrain = 4;
constexpr int kMisereStrain = 5;

// Quick judgements of a hand, made without search: they pick the candidates
// that the solver then weighs.

// About how many tricks ten cards take as declarer in a trump suit or without
// trumps: honours, long suits, and ruffs with short side suits.
double EstimateTricks(CardSet hand, int strain);

// About how many times the defenders can catch a misere hand: in each suit,
// its cards that cannot go under the cards the others hold there.
double MisereDanger(CardSet hand, CardSet others);

// How good ten cards are for a strain: estimated tricks, or for the misere the
// danger turned negative.
double HandScore(CardSet hand, int strain, CardSet others);

// The declarer's discards from twelve cards, best first by HandScore, at most
// `count` of them (each a set of two cards).
std::vector<CardSet> BestDiscards(CardSet twelve, int strain, int count);

}  // namespace tarvelin::strategy
