#pragma once

// The score of the classic game for three: each player's pool, mountain and
// the whists he writes on each of the two others; the entries of a deal in
// Сочинка, Ленинградка and Ростов; the pool rule when a pool fills; and the
// final settlement in whists. Standard library only.

#include <array>
#include <cstdint>

#include "cards/three_deal.h"
#include "core/variables.h"

namespace tarvelin::three {

// One deal's amounts, or the whole game's totals. whists[i][j]: the whists
// player i writes on player j (his claim against j); whists[i][i] stays 0.
struct Score {
  std::array<std::int64_t, kPlayers> pool{};
  std::array<std::int64_t, kPlayers> mountain{};
  std::array<std::array<std::int64_t, kPlayers>, kPlayers> whists{};

  friend bool operator==(const Score&, const Score&) = default;
};

// The price of a game by its level: six 2, seven 4, eight 6, nine 8, ten 10.
int GamePrice(int level);

// The multiplier of an all-pass deal, the `inRow`-th in a row (1 the first),
// by the progression convention.
std::int64_t AllPassMultiplier(int progression, int inRow);

// The entries of a finished deal (Stage::Over).
Score DealEntries(const Deal& deal);

// Adds a deal's entries to the totals.
void AddEntries(Score& totals, const Score& entries);

// The pool rule, after each deal. Сочинка and Ростов: a pool above the pool
// length is cut back to it, the excess goes into the next players' pools in
// seat order, up to the length, for 10 whists a point written on the player
// helped; what fits nowhere comes off the overflowing player's own mountain.
// Ленинградка: the pools close together once they hold three pool lengths
// between them; each player's distance from the length then goes into his
// mountain at two points a pool point.
void SettlePools(Score& totals, const Conventions& conventions);

// The game is over when every pool holds the pool length.
bool GameOver(const Score& totals, const Conventions& conventions);

// The final settlement as if the game ended now: the whists each player has
// against each other, netted pairwise, with the mountain shared out (a point
// of mountain above another's is worth 10 whists, a third to each of the
// others) and a pool still short of the length counted as mountain.
// settlement[i][j]: what j owes i; settlement[j][i] = -settlement[i][j].
std::array<std::array<double, kPlayers>, kPlayers> Settlement(const Score& totals,
                                                              const Conventions& conventions);
// Each player's sum of his row of the settlement; the three sum to zero.
std::array<double, kPlayers> Points(const Score& totals, const Conventions& conventions);

}  // namespace tarvelin::three
