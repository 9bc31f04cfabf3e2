#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/bid.h"

namespace tarvelin {

// What the statistics over all games keep of one deal, seen from the player
// who kept it ("me"): small enough to keep every deal of every game for ever.
struct SummaryDeal {
  int number = 0;          // the deal's number in its game, from 1
  float contract = -1;     // on the bid scale: -1 all-pass, 0..24 a game, 14.5 misere
  enum class Declarer { None, Me, Opponent };
  Declarer declarer = Declarer::None;
  bool whisting = false;      // the defender whisted (a misere is always played out)
  bool withoutThree = false;  // the declarer gave up "без трех без вистов"
  int declarerTricks = 0;     // as the deal was settled; 0 in an all-pass deal
  int myTricks = 0;           // the tricks of my side (as defender with the dummy's)
  int pointsAfter = 0;        // my points in whists after the deal
  // Tricks my cards (and the dummy's, when I defended) gave away against best
  // play by both sides, from the verdict; none when the deal was not played
  // out or could not be judged.
  std::optional<int> given;

  friend bool operator==(const SummaryDeal&, const SummaryDeal&) = default;
};

// One game, or the part of it played in one sitting when it was
// interrupted: the part that reached the end carries the final points.
struct GameSummary {
  std::time_t ended = 0;  // seconds since 1970, UTC
  int players = 2;        // the two-handed game; other games are counted apart
  std::int16_t variant = 0;  // 0 Сочинка, 1 Ленинградка, 2 Ростов
  int pool = 0;
  bool over = false;          // played to its end: both pools full
  bool againstComputer = false;
  std::string myName;
  std::string opponentName;
  int finalPoints = 0;        // my points in whists when the part ended
  std::vector<SummaryDeal> deals;  // the finished deals, in order

  friend bool operator==(const GameSummary&, const GameSummary&) = default;
};

}  // namespace tarvelin
