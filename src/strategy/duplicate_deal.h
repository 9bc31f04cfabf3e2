#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/variables.h"
#include "strategy/card_set.h"
#include "strategy/solver.h"
#include "strategy/thinker.h"

namespace tarvelin::strategy {

// One deal of a duplicate match between two computer players: the first deal
// of a game hosted with a seed, dealt as the host deals it (the host deals
// and speaks last), bid by two thinkers, and settled from the end of the
// bidding by best play with every hand open. Played twice with the players'
// seats swapped, the cards' luck cancels and the bidding is what differs.

// The host's state once the first deal of a game with this seed is dealt,
// under these conventions, the score sheet empty.
Variables DuplicateDeal(std::uint64_t seed, const Conventions& conventions);

// The bids as the bidding left them, by player number (0 the dummy, 1 the
// host, 2 the joiner), and the highest game or misere each player bid on the
// way.
struct Auction {
  std::array<float, 3> bids{kNoBid, kNoBid, kNoBid};
  std::array<float, 3> highest{kNoBid, kNoBid, kNoBid};
  std::int16_t declarerNo = kNoPlayer;  // the winning bid's player; none: all-pass
  float winning = kPass;

  static constexpr std::int16_t kNoPlayer = -1;
  bool AllPass() const { return declarerNo == kNoPlayer; }
};

// The bidding between the host's and the joiner's thinkers on `dealt`, turn
// by turn as the deal flow runs it, each told only what it would be shown.
// Each thinker should be fresh for the deal.
Auction RunAuction(const Variables& dealt, Thinker& host, Thinker& joiner);

// What best play makes of a declarer's cards: with the talon and his best
// discard, the most tricks in each strain (0..3 a trump suit, 4 no trumps)
// of a game, or the fewest in a misere.
struct DeclarerChances {
  std::array<int, 5> tricks{};
  int misere = 0;
};

// The settlement of a deal from the end of the bidding, every hand open: the
// declarer's best discard and order (games from the winning bid up in any
// strain, or "Без трех без вистов" when allowed), the defender whisting only
// when that serves him better than passing, and the tricks of best play; an
// all-pass deal is played out by best play too. Scored by the game's own
// entries and score sheet from an empty sheet.
struct Settlement {
  float contract = kPass;  // as ordered; kPass an all-pass deal
  std::int16_t declarerNo = Auction::kNoPlayer;
  bool withoutThree = false;
  bool whisted = false;
  int declarerTricks = 0;  // of the order (all-pass: the host's tricks)
  int hostPoints = 0;      // the deal's points in whists for the host
};

// The declarer's chances, solved; `player` 1 the host, 2 the joiner. Only
// the misere when `misere`, only the games otherwise.
DeclarerChances SolveDeclarer(const Variables& dealt, std::int16_t player, bool misere,
                              Solver& solver);

Settlement Settle(const Variables& dealt, const Auction& auction, const DeclarerChances& chances,
                  Solver& solver);

// Whether the player, declaring with the talon and his best discard, makes
// `level` tricks in some strain: the underbid of a hand that passed.
bool MakesGame(const Variables& dealt, std::int16_t player, int level, Solver& solver);

}  // namespace tarvelin::strategy
