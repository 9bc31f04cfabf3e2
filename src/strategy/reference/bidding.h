#pragma once

#include <array>
#include <vector>

#include "cards/bids.h"
#include "core/random.h"
#include "strategy/hand_estimate.h"
#include "strategy/knowledge.h"
#include "strategy/solver.h"
#include "strategy/worlds.h"

namespace tarvelin::strategy::reference {

// What a deal promises, on worlds dealt at random around the local player's
// hand: his tricks as declarer in each strain (after taking the talon and
// discarding), in a misere, and in an all-pass deal, and the other player's
// tricks as declarer. Worked out once a deal, at the local player's first
// word; -1 marks a strain not worth weighing.
struct DealOutlook {
  struct Sample {
    World world;
    int group = 0;  // samples of one group share the talon
    std::array<int, 5> mine{-1, -1, -1, -1, -1};
    int misere = -1;
    int allPass = 0;
    std::array<int, 5> theirs{-1, -1, -1, -1, -1};
    int theirStrain = kNoTrumpStrain;  // the strain his hand looks best in
    int theirMisere = -1;
  };
  std::int16_t dealNo = -1;
  std::vector<Sample> samples;
  bool theirMisereWeighed = false;
};

// `talons` talons, each with `splits` deals of the other two hands.
DealOutlook ForeseeDeal(const Knowledge& k, Rng& rng, Solver& solver, int talons, int splits);

// The other player's misere, weighed once he has bid it.
void WeighTheirMisere(const Knowledge& k, Solver& solver, DealOutlook& outlook);

// The local player's bid: pass, the lowest game on offer, or misere, by what
// each is worth on average over the outlook's worlds, the auction that would
// follow played out in each (the worlds weighted by how well they agree with
// the other player's bids).
float ChooseBid(const Knowledge& k, const BidOptions& options, const DealOutlook& outlook);

}  // namespace tarvelin::strategy::reference
