// The figures over all kept games, worked out by hand from four small games.

#include "scoring/statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelin {
namespace {

using Declarer = SummaryDeal::Declarer;

// Base time for the fixture; Day offsets from it decide which games each period filter admits.
constexpr std::time_t kNewYear2026 = 1767225600;  // 2026-01-01 00:00 UTC
// n whole days after the base, at 86400 seconds a day.
constexpr std::time_t Day(int n) { return kNewYear2026 + n * 86400; }

// A deal of the player's (Me) or the opponent's game, or an all-pass deal.
SummaryDeal Deal(int number, float contract, Declarer declarer, bool whisting, int declarerTricks,
                 std::optional<int> given = std::nullopt, int myTricks = 0) {
  // given stays empty unless passed, and such deals count in neither tricks-given average.
  // myTricks defaults to zero.
  SummaryDeal d;
  d.number = number;
  d.contract = contract;
  d.declarer = declarer;
  d.whisting = whisting;
  d.declarerTricks = declarerTricks;
  d.myTricks = myTricks;
  d.given = given;
  return d;
}

// An all-pass deal has no declarer and no whisting; only the player's tricks matter.
SummaryDeal AllPass(int number, int myTricks) {
  return Deal(number, kPass, Declarer::None, false, 0, std::nullopt, myTricks);
}

GameSummary Game(std::time_t ended, std::int16_t variant, const std::string& opponent, bool computer,
                 bool over, int points, std::vector<SummaryDeal> deals) {
  // Every game uses pool 10 and the same player name; only the listed fields vary.
  GameSummary g;
  g.ended = ended;
  g.variant = variant;
  g.pool = 10;
  g.over = over;
  g.againstComputer = computer;
  g.myName = "Анна";
  g.opponentName = opponent;
  g.finalPoints = points;
  g.deals = std::move(deals);
  return g;
}

// Contract values on the bid scale: level 6 + value / 5, strain value % 5.
constexpr float k6Spades = 0, k6Clubs = 1, k7Spades = 5, k8Diamonds = 12, k9Hearts = 18,
                k10NoTrump = 24;

// withoutThree is built apart because Deal has no parameter for that flag.
std::vector<GameSummary> Fixture() {
  SummaryDeal withoutThree = Deal(4, k6Spades, Declarer::Me, false, 3);
  withoutThree.withoutThree = true;
  return {
      // Won against Борис: a seven made, a six down, an all-pass deal, a
      // misere made, the opponent's eight whisted and down, his six passed.
      Game(Day(9), 0, "Борис", false, true, 50,
           {Deal(1, k7Spades, Declarer::Me, true, 7, 1), Deal(2, k6Clubs, Declarer::Me, true, 5, 2),
            AllPass(3, 3), Deal(4, kMisere, Declarer::Me, true, 0, 0),
            Deal(5, k8Diamonds, Declarer::Opponent, true, 7, 1),
            Deal(6, k6Spades, Declarer::Opponent, false, 0)}),
      // Lost against the computer: a ten nobody whisted, its misere caught,
      // an all-pass deal, a six given up without three.
      Game(Day(35), 1, "Компьютер", true, true, -20,
           {Deal(1, k10NoTrump, Declarer::Me, false, 0), Deal(2, kMisere, Declarer::Opponent, true, 2, 3),
            AllPass(3, 5), withoutThree}),
      // Interrupted against Борис after a nine made.
      Game(Day(59), 0, "Борис", false, false, 10, {Deal(1, k9Hearts, Declarer::Me, true, 9, 3)}),
      // A draw against Вера: one all-pass deal without a trick.
      Game(Day(60), 2, "Вера", false, true, 0, {AllPass(1, 0)}),
  };
}

TEST(Statistics, AllGamesWorkedByHand) {
  // Four games are kept, but games counts the three that are over; the interrupted one counts only
  // in unfinished. AveragePoints divides by those three. deals still adds all four: 6 + 4 + 1 + 1
  // = 12.
  const Statistics s = ComputeStatistics(Fixture());
  EXPECT_EQ(s.games, 3);
  EXPECT_EQ(s.won, 1);
  EXPECT_EQ(s.drawn, 1);
  EXPECT_EQ(s.lost, 1);
  EXPECT_EQ(s.unfinished, 1);
  EXPECT_EQ(s.AveragePoints(), 10.0);  // (50 - 20 + 0) / 3
  EXPECT_EQ(s.deals, 12);

  // One pair per level from 6 to 10. Level 6 has two deals: the six down one and the six given up
  // without three, neither made. Level 8 is zero because the only eight was the opponent's. The
  // unwhisted ten counts as made.
  const std::vector<std::pair<int, int>> levels = {{2, 0}, {1, 1}, {0, 0}, {1, 1}, {1, 1}};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(s.declared[i].played, levels[i].first) << "level " << i + 6;
    EXPECT_EQ(s.declared[i].made, levels[i].second) << "level " << i + 6;
  }
  EXPECT_EQ(s.misere.played, 1);
  EXPECT_EQ(s.misere.made, 1);
  // Five level deals plus one misere give 6.
  EXPECT_EQ(s.DeclaredDeals(), 6);
  EXPECT_EQ(s.withoutThree, 1);

  EXPECT_EQ(s.opponentGames, 3);
  EXPECT_EQ(s.whisted, 1);
  EXPECT_EQ(s.whistedFell, 1);
  EXPECT_EQ(s.passed, 1);
  EXPECT_EQ(s.whistedAgainstMe, 3);

  EXPECT_EQ(s.allPassDeals, 3);
  // Tricks in the all-pass deals: 3 + 5 + 0 = 8.
  EXPECT_EQ(s.allPassTricks, 8);

  // Declarer deals with a given value: 1, 2, 0 and 3, so four deals, 6 tricks, averaging 1.5. As
  // defender: the eight's 1 and the caught misere's 3, so two deals averaging 2.0.
  EXPECT_EQ(s.judgedAsDeclarer, 4);
  EXPECT_EQ(s.givenAsDeclarer, 6);
  EXPECT_EQ(s.AverageGivenAsDeclarer(), 1.5);
  EXPECT_EQ(s.judgedAsDefender, 2);
  EXPECT_EQ(s.AverageGivenAsDefender(), 2.0);

  // Two deals cost three tricks; the later one is named.
  ASSERT_TRUE(s.costliest.has_value());
  // The two deals giving three tricks are the computer's caught misere and the nine; the nine
  // ended later, so it is chosen.
  EXPECT_EQ(s.costliest->ended, Day(59));
  EXPECT_EQ(s.costliest->number, 1);
  EXPECT_TRUE(s.costliest->declarerIsMe);
  EXPECT_EQ(s.costliest->given, 3);
}

TEST(Statistics, NothingKeptIsNothingToAverage) {
  // With no games the averages and costliest are empty optionals, not zero.
  const Statistics s = ComputeStatistics({});
  EXPECT_EQ(s.games, 0);
  EXPECT_FALSE(s.AveragePoints().has_value());
  EXPECT_FALSE(s.AverageGivenAsDeclarer().has_value());
  EXPECT_FALSE(s.costliest.has_value());
}

struct FilterRow {
  std::string name;
  GameFilter filter;
  // Expected counts after filtering, in the same order as the Statistics fields checked below.
  int games, won, drawn, lost, unfinished, deals;
};

TEST(Statistics, FiltersByVariantOpponentAndPeriod) {
  using Opponent = GameFilter::Opponent;
  // A game ending exactly at `to` is left out but one at `from` is kept: the game at Day(59) falls
  // outside the row ending there and inside the row starting there. Unfinished games still add
  // their deals, so variant 0 gives 6 + 1 = 7.
  const std::vector<FilterRow> rows = {
      {"Сочинка", {.variant = 0}, 1, 1, 0, 0, 1, 7},
      {"Ростов", {.variant = 2}, 1, 0, 1, 0, 0, 1},
      {"the computer", {.opponent = Opponent{true, {}}}, 1, 0, 0, 1, 0, 4},
      {"Борис", {.opponent = Opponent{false, "Борис"}}, 1, 1, 0, 0, 1, 7},
      // A person who happens to bear the computer's name is not the computer.
      {"a person named Компьютер", {.opponent = Opponent{false, "Компьютер"}}, 0, 0, 0, 0, 0, 0},
      {"February", {.from = Day(31), .to = Day(59)}, 1, 0, 0, 1, 0, 4},
      {"from March", {.from = Day(59)}, 1, 0, 1, 0, 1, 2},
      {"before the first", {.to = Day(9)}, 0, 0, 0, 0, 0, 0},
      {"Сочинка in March", {.variant = 0, .from = Day(59)}, 0, 0, 0, 0, 1, 1},
  };
  for (const FilterRow& row : rows) {
    const Statistics s = ComputeStatistics(Fixture(), row.filter);
    EXPECT_EQ(s.games, row.games) << row.name;
    EXPECT_EQ(s.won, row.won) << row.name;
    EXPECT_EQ(s.drawn, row.drawn) << row.name;
    EXPECT_EQ(s.lost, row.lost) << row.name;
    EXPECT_EQ(s.unfinished, row.unfinished) << row.name;
    EXPECT_EQ(s.deals, row.deals) << row.name;
  }
}

TEST(Statistics, ContractMadeByTheTricksOrWithoutAWhist) {
  // Given up without three, unwhisted: the flag alone makes the contract fail.
  SummaryDeal given = Deal(1, k7Spades, Declarer::Me, false, 4);
  given.withoutThree = true;
  // A game contract is made when the declarer's tricks reach its level, or when nobody whists,
  // whatever the tricks. A misere is made only with zero tricks. An all-pass deal never counts as
  // made.
  const std::vector<std::pair<SummaryDeal, bool>> rows = {
      {Deal(1, k7Spades, Declarer::Me, true, 7), true},
      {Deal(1, k7Spades, Declarer::Me, true, 6), false},
      {Deal(1, k10NoTrump, Declarer::Opponent, true, 10), true},
      {Deal(1, k8Diamonds, Declarer::Me, false, 0), true},  // nobody whisted
      {Deal(1, kMisere, Declarer::Me, true, 0), true},
      {Deal(1, kMisere, Declarer::Me, true, 1), false},
      {given, false},
      {AllPass(1, 4), false},
  };
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(ContractMade(rows[i].first), rows[i].second) << "row " << i;
}

TEST(Statistics, PlotsFollowTheFilter) {
  const std::vector<GameSummary> games = Fixture();
  // Only finished games get a point, in the fixture's order.
  const std::vector<GamePoint> results = GameResults(games, {});
  ASSERT_EQ(results.size(), 3u);  // the interrupted part has no result
  EXPECT_EQ(results[0].points, 50);
  EXPECT_EQ(results[1].points, -20);
  EXPECT_EQ(results[2].ended, Day(60));

  // Deals of variant 0 with a given value: four from the first game and the nine from the
  // interrupted one. Index 3 is the opponent's eight.
  const std::vector<GivenPoint> given = GivenPerDeal(games, {.variant = 0});
  ASSERT_EQ(given.size(), 5u);
  EXPECT_TRUE(given[0].declarer);
  EXPECT_FALSE(given[3].declarer);
  EXPECT_EQ(given[4].given, 3);

  // The computer game is not among the names, and each name appears once.
  EXPECT_EQ(OpponentNames(games), (std::vector<std::string>{"Борис", "Вера"}));
}

TEST(Statistics, JsonHoldsTheFiguresByName) {
  const std::string json = StatisticsJson(ComputeStatistics(Fixture()));
  // Each fragment must appear verbatim. The misere figure is keyed "called", the average is
  // printed with two decimals, and the level keys run 6 to 10.
  for (const std::string part :
       {"{\"games\": 3, \"won\": 1, \"drawn\": 1, \"lost\": 1,", "\"deals\": 12,",
        "\"declared\": {\"6\": {\"played\": 2, \"made\": 0}, \"7\": {\"played\": 1, \"made\": 1}, "
        "\"8\": {\"played\": 0, \"made\": 0}, \"9\": {\"played\": 1, \"made\": 1}, \"10\": "
        "{\"played\": 1, \"made\": 1}}",
        "\"misere\": {\"called\": 1, \"made\": 1}", "\"average_points\": 10.00",
        "\"all_pass\": {\"deals\": 3, \"tricks\": 8}"})
    EXPECT_NE(json.find(part), std::string::npos) << part << "\nin " << json;
  EXPECT_EQ(json.back(), '}');
  // Without a costliest deal the key is still present, holding null.
  EXPECT_NE(StatisticsJson(ComputeStatistics({})).find("\"costliest\": null"), std::string::npos);
}

TEST(Statistics, CsvHasARowAGame) {
  std::vector<GameSummary> games = Fixture();
  // A name with a comma and quotes, so the row must quote the field and double the inner quotes.
  games[3].opponentName = "Вера, \"младшая\"";
  const std::string csv = GamesCsv(games, {.variant = 2});
  // Rows end in CRLF; the first one is the header.
  const std::size_t rowEnd = csv.find("\r\n");
  ASSERT_NE(rowEnd, std::string::npos);
  EXPECT_TRUE(csv.starts_with("Дата,"));
  const std::string row = csv.substr(rowEnd + 2);
  EXPECT_NE(row.find(",Ростов,\"Вера, \"\"младшая\"\"\",нет,10,да,0,1,"), std::string::npos) << row;
  // The only CRLF in the rest sits at its very end, so the filter left one row.
  EXPECT_EQ(row.find("\r\n"), row.size() - 2);  // the one game of the filter
  // Without a filter: the header and one row for each part kept.
  const std::string all = GamesCsv(games, {});
  // Counting CRLFs: the header plus four games, the interrupted one included, gives 5.
  std::size_t rows = 0;
  for (std::size_t at = all.find("\r\n"); at != std::string::npos; at = all.find("\r\n", at + 2))
    ++rows;
  EXPECT_EQ(rows, 5u);
}

}  // namespace
}  // namespace tarvelin
