#pragma once

// Kept game summaries that look like a player's months of games: the three
// variants, the computer and two people, every kind of deal, a player who
// gives away fewer tricks as time goes on. The same seed gives the same games.

#include <random>
#include <string>
#include <vector>

#include "core/game_summary.h"

namespace tarvelin::test {

inline std::vector<GameSummary> SampleSummaries(int count, std::time_t firstEnded,
                                                unsigned seed = 7) {
  std::mt19937 rng(seed);
  const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const std::string opponents[] = {"Компьютер", "Борис", "Вера"};
  std::vector<GameSummary> games;
  for (int n = 0; n < count; ++n) {
    GameSummary g;
    g.ended = firstEnded + static_cast<std::time_t>(n) * 36 * 60 * 60;
    g.variant = static_cast<std::int16_t>(below(3));
    g.pool = 20;
    g.over = below(10) != 0;
    const int who = below(3);
    g.againstComputer = who == 0;
    g.myName = "Анна";
    g.opponentName = opponents[who];
    int points = 0;
    const int deals = 12 + below(10);
    // Early games give away more than late ones.
    const int care = 1 + n * 4 / std::max(count, 1);
    for (int d = 1; d <= deals; ++d) {
      SummaryDeal deal;
      deal.number = d;
      const int kind = below(10);
      if (kind < 2) {
        deal.contract = -1;
        deal.myTricks = below(6);
      } else {
        deal.contract = kind == 2 ? 14.5f : static_cast<float>(below(kind < 8 ? 10 : 25));
        deal.declarer = below(2) == 0 ? SummaryDeal::Declarer::Me : SummaryDeal::Declarer::Opponent;
        deal.whisting = kind == 2 || below(3) != 0;
        const int level = kind == 2 ? 0 : 6 + static_cast<int>(deal.contract) / 5;
        deal.declarerTricks = kind == 2 ? below(3) / 2 : std::min(10, level - 1 + below(3));
        if (deal.whisting) deal.given = below(5 - std::min(care, 4)) / 2 + (below(8) == 0 ? 2 : 0);
        deal.myTricks = deal.declarer == SummaryDeal::Declarer::Me ? deal.declarerTricks
                                                                   : 10 - deal.declarerTricks;
      }
      points += below(41) - 20;
      deal.pointsAfter = points;
      g.deals.push_back(deal);
    }
    g.finalPoints = points;
    games.push_back(g);
  }
  return games;
}

}  // namespace tarvelin::test
