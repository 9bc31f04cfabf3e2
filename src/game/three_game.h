#pragma once

// A whole game for three played by three computer players, without windows:
// deal after deal until every pool is full, each deal reported as it ends.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cards/three_deal.h"
#include "scoring/three_score.h"
#include "strategy/three_player.h"

namespace tarvelin::three {

struct DealReport {
  int number = 0;  // from 1
  Deal deal;       // as it ended
  Score sheet;     // the totals after the pool rule
  std::array<double, kPlayers> points{};
  // The declarer's tricks with best play from the first lead, all hands
  // open, and his tricks as played; only for a deal played out.
  std::optional<std::pair<int, int>> dd;
  bool gameOver = false;
};

struct GameSetup {
  Conventions conventions;
  std::uint64_t seed = 0;
  Effort effort;
  // A game that has not filled its pools after this many deals stops.
  int dealLimit = 1000;
};

// The pack of deal `number` of the game of `seed`: the same whenever the deal
// is dealt, so a game continued after a break deals on as it would have.
std::array<int, 32> PackOfDeal(std::uint64_t seed, int number);
// The computer player of `seat` as the game of `seed` starts it.
ThreePlayer SeatPlayer(std::uint64_t seed, int seat, const Effort& effort);

// One decision of the player whose turn it is (a bid, the order, a whist
// word, the open or closed play, a card), applied to the deal. A choice the
// rules refuse is replaced by the plainest allowed one.
void TakeTurn(Deal& deal, std::array<ThreePlayer, kPlayers>& players);

// Plays the game; returns whether it ended with every pool full.
bool PlayGame(const GameSetup& setup, const std::function<void(const DealReport&)>& onDeal);

// Who deals next and how many all-pass deals in a row the next deal counts
// before it, after a deal that ended as `ending`.
struct NextDeal {
  int dealer = 0;
  int passesBefore = 0;
};
NextDeal AfterDeal(const Conventions& conventions, int dealer, int passesBefore, Ending ending);

// The deal's line for checking programs: {"deal": n, "variant": ..., ...}.
std::string DealJson(const DealReport& report);

}  // namespace tarvelin::three
