// The verdict as the score sheet's "Разбор" tells it.

#include "game/verdict_text.h"

#include <gtest/gtest.h>

#include "strategy/known_deals.h"

namespace tarvelin {
namespace {

using namespace known_deals;

// The rows cover the three forms of "взятка": 1 and 21 take "взятка"; 2, 4 and 22 take "взятки";
// 0, 5, 10 and 11 take "взяток".
TEST(TricksText, AgreesWithTheNumber) {
  const std::vector<std::pair<int, std::string>> rows = {
      {0, "0 взяток"},  {1, "1 взятка"},   {2, "2 взятки"},   {4, "4 взятки"},
      {5, "5 взяток"},  {10, "10 взяток"}, {11, "11 взяток"}, {21, "21 взятка"},
      {22, "22 взятки"}};
  for (const auto& [tricks, text] : rows)
    EXPECT_EQ(TricksText(tricks), text);
}

// Only the two names are set; the expected texts name the declarer from HostName and the defender
// from JoinerName.
GameRecord Players() {
  GameRecord game;
  game.HostName = "Анна";
  game.JoinerName = "Борис";
  return game;
}

struct TextRow {
  std::string name;
  // Built anew on each run, so one row's play never reaches another row's deal.
  std::function<DealRecord()> make;
  std::string text;
};

// Lets gtest name a failing row by its name, since a std::function cannot be printed.
void PrintTo(const TextRow& row, std::ostream* out) { *out << row.name; }

class VerdictTextRows : public testing::TestWithParam<TextRow> {};

TEST_P(VerdictTextRows, ReadsAsAPlayerWouldSayIt) {
  const DealRecord deal = GetParam().make();
  // The verdict that VerdictText tells is the one JudgeDeal finds for the same record.
  EXPECT_EQ(VerdictText(Players(), deal, strategy::JudgeDeal(deal)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Deals, VerdictTextRows,
    testing::Values(
        TextRow{"GameGivenAwayThenClaimed",
                [] {
                  DealRecord d = HostsGame(4);
                  PlayCards(d, "10D JD AD");
                  // The number given to Settle is the count the expected text reports as played,
                  // "Сыграно: 10."
                  Settle(d, 10);
                  return d;
                },
                "При лучшей игре: 4 взятки у играющего (заказано 6).\n"
                "Сыграно: 10.\n"
                "Розыгрыш закончен принятым предложением.\n"
                "Играющий (Анна): без потерь.\n"
                "Вистующий (Борис): первая потеря — 1-я взятка, Болван: 10 бубен; "
                "лучше: 9 треф (\u22125)."},
        TextRow{"MisereLetGo",
                [] {
                  DealRecord d = CatchableMisere();
                  PlayCards(d, "9S 8S JC");
                  // A misere settled at 0 reads as "мизер чистый" in the expected text.
                  Settle(d, 0);
                  return d;
                },
                "Мизер при лучшей игре ловится: 1 взятка у играющего.\n"
                "Сыграно: мизер чистый.\n"
                "Розыгрыш закончен принятым предложением.\n"
                "Играющий (Анна): без потерь.\n"
                "Ловящий (Борис): первая потеря — 1-я взятка, Болван: 9 пик; "
                "лучше: 7 пик (\u22121)."},
        TextRow{"SafeMisere",
                [] {
                  DealRecord d = SafeMisere();
                  Settle(d, 0);
                  return d;
                },
                "Мизер при лучшей игре не ловится.\n"
                "Сыграно: мизер чистый.\n"
                "Розыгрыш закончен принятым предложением.\n"
                "Играющий (Анна): без потерь.\n"
                "Ловящий (Борис): без потерь."},
        TextRow{"NotWhisted",
                [] {
                  DealRecord d = HostsGame(4);
                  // With no whisting, the expected text has nothing to analyse.
                  d.Whisting = false;
                  return d;
                },
                "Игра не вистовалась: разбирать нечего."},
        TextRow{"AllPass",
                [] {
                  DealRecord d = HostsGame(4);
                  // An all-pass deal has no declarer, hence DeclarerNo -1.
                  d.Contract = kPass;
                  d.DeclarerNo = -1;
                  return d;
                },
                "Распасовка: разбор бывает только у сыгранной игры."}),
    [](const testing::TestParamInfo<TextRow>& info) { return info.param.name; });

}  // namespace
}  // namespace tarvelin
