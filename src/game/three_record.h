#pragma once

// The deals of a game for three in words, for "Записи" and "Разбор" of the
// score sheet. Standard library and the rules only.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/three_game.h"

namespace tarvelin::three {

using SeatNames = std::array<std::string, kPlayers>;

// "Раздача 3: Иван, 7 пик, сыграна" - one line per deal for a list.
std::string DealTitle(const DealReport& report, const SeatNames& names);

// The deal from its dealing to its entries: the hands and the talon, the
// bidding, the discard and the contract, the whists, the tricks as played
// and each player's pool, mountain and whists after it.
std::string DealRecordText(const DealReport& report, const SeatNames& names);

// The declarer's tricks with best play by all from the first lead, every hand
// open; none for a deal not played out. Takes a moment (the solver).
std::optional<int> BestPlayTricks(const Deal& deal);

// The verdict of best play: what the declarer could take, what he took, and
// who gave away tricks. `best` is BestPlayTricks of the deal.
std::string DealVerdictText(const DealReport& report, const SeatNames& names,
                            std::optional<int> best);

}  // namespace tarvelin::three
