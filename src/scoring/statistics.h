#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/game_summary.h"

namespace tarvelin {

// Which kept games the figures are over. Every part left empty takes all.
struct GameFilter {
  std::optional<std::int16_t> variant;
  // The computer opponent, or a person by name.
  struct Opponent {
    bool computer = false;
    std::string name;  // when not the computer
  };
  std::optional<Opponent> opponent;
  std::optional<std::time_t> from;  // games that ended at or after
  std::optional<std::time_t> to;    // games that ended before

  bool Takes(const GameSummary& game) const;
};

// Played and made, for a level of game or for the misere.
struct Tally {
  int played = 0;
  int made = 0;
};

// The deal that cost the player most tricks against best play.
struct CostliestDeal {
  std::time_t ended = 0;  // of its game
  std::string opponentName;
  int number = 0;
  float contract = -1;
  bool declarerIsMe = false;
  int given = 0;
};

// The figures of the statistics window and of "--stats", from the player's
// side. A game counts as played, won, drawn or lost only when it was played
// to its end (by the sign of the final points); the deals of every kept
// part count, so a game interrupted and continued counts each deal once.
struct Statistics {
  int games = 0;
  int won = 0;
  int drawn = 0;
  int lost = 0;
  int unfinished = 0;     // parts of games that ended before their end
  long long points = 0;   // the final points of the games played to their end, summed
  int deals = 0;

  std::array<Tally, 5> declared{};  // levels 6..10: declared, made (took at least the level)
  Tally misere;                     // called, made (took no trick)
  int withoutThree = 0;             // games given up "без трех без вистов"

  // The opponent's games, and what the player did against them.
  int opponentGames = 0;
  int whisted = 0;         // the player whisted
  int whistedFell = 0;     // ... and the contract fell
  int passed = 0;          // the player passed (a misere is never whisted)
  int whistedAgainstMe = 0;  // the opponent whisted the player's game

  int allPassDeals = 0;
  int allPassTricks = 0;  // the player's tricks in them

  // Tricks given away against best play, over the deals that were judged.
  int judgedAsDeclarer = 0;
  int givenAsDeclarer = 0;
  int judgedAsDefender = 0;
  int givenAsDefender = 0;
  std::optional<CostliestDeal> costliest;

  int DeclaredDeals() const;
  // Nothing when there is nothing to average.
  std::optional<double> AveragePoints() const;
  std::optional<double> AverageGivenAsDeclarer() const;
  std::optional<double> AverageGivenAsDefender() const;
};

Statistics ComputeStatistics(const std::vector<GameSummary>& games, const GameFilter& filter = {});

// Whether the declarer of the deal made his contract: at least the level's
// tricks in a whisted game, none in a misere; a game nobody whisted is made,
// one given up "без трех" is not.
bool ContractMade(const SummaryDeal& deal);

// For the plots: each game played to its end, and each judged deal of the
// player, in the order they were kept.
struct GamePoint {
  std::time_t ended = 0;
  int points = 0;
};
struct GivenPoint {
  std::time_t ended = 0;  // of its game
  bool declarer = false;
  int given = 0;
};
std::vector<GamePoint> GameResults(const std::vector<GameSummary>& games, const GameFilter& filter);
std::vector<GivenPoint> GivenPerDeal(const std::vector<GameSummary>& games, const GameFilter& filter);

// The opponents' names the player played (the computer apart), each once,
// in the order of first meeting.
std::vector<std::string> OpponentNames(const std::vector<GameSummary>& games);

// "--stats --json": one object with the figures.
std::string StatisticsJson(const Statistics& s);
// "--stats": the same figures as lines of Russian text.
std::string StatisticsText(const Statistics& s);
// One row a game, for a spreadsheet (comma separated, UTF-8, quoted where
// needed), with a header row.
std::string GamesCsv(const std::vector<GameSummary>& games, const GameFilter& filter);

// "Сочинка", "Ленинградка", "Ростов".
std::string VariantName(std::int16_t variant);
// "7 пик", "мизер": the contract of a deal, for the player.
std::string ContractName(float contract);

}  // namespace tarvelin
