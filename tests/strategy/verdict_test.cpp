// The verdict of a deal: known deals whose best play a player can work out,
// records that do not hold together, and the bookkeeping of the costs over
// random plays.

#include "strategy/verdict.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "strategy/known_deals.h"

namespace tarvelin::strategy {
namespace {

using namespace known_deals;

// The host's tricks when the deal was played to the end.
void PlayedToTheEnd(DealRecord& deal, std::int16_t hostTakes) {
  deal.Takes[1] = hostTakes;
  deal.Takes[2] = static_cast<std::int16_t>(10 - hostTakes);
}

struct ExpectedLoss {
  int trick = 0;
  std::int16_t playerNo = 0;
  std::string card;
  int cost = 0;
  std::string betterSuit;  // the suit letter of a card that keeps the tricks
};

struct KnownDeal {
  std::string name;
  std::function<DealRecord()> make;
  int best = 0;
  int taken = 0;
  std::optional<ExpectedLoss> declarerLoss;
  std::optional<ExpectedLoss> defenceLoss;
};

constexpr float kSixSpades = 0;
constexpr float kSixNoTrump = 4;

const std::vector<KnownDeal>& KnownDeals() {
  static const std::vector<KnownDeal> deals = {
      // Spades are trumps: he ruffs the clubs and loses only the seven of
      // hearts whatever the defence does.
      {"ColdContract",
       [] {
         DealRecord d = HostsGame(kSixSpades);
         PlayCards(d, "AC 8H 7S  AS KC 9H  KS QC 10H  QS JC JH  JS 10C QH  10S 9C KH"
                      "  9S 7D JD  8S 8D QD  AD 9D KD  7H 10D AH");
         PlayedToTheEnd(d, 9);
         return d;
       },
       9, 9, std::nullopt, std::nullopt},
      // No trumps: led clubs, the dummy runs six of them and he keeps the ace
      // of diamonds and three spades, four tricks. A diamond lead lets him in
      // to run all his spades.
      {"GivenAwayByTheLead", GivenAwayByTheLead, 4, 9, std::nullopt,
       ExpectedLoss{1, 0, "10D", 5, "C"}},
      // The same lead, then he claims the rest and the defender accepts:
      // the deal counts ten for him though one trick was played.
      {"EndedByRestMine",
       [] {
         DealRecord d = HostsGame(kSixNoTrump);
         PlayCards(d, "10D JD AD");
         Settle(d, 10);
         return d;
       },
       4, 10, std::nullopt, ExpectedLoss{1, 0, "10D", 5, "C"}},
      {"MisereThatCannotBeCaught",
       [] {
         DealRecord d = SafeMisere();
         PlayCards(d, "8C 7C 7H");
         Settle(d, 0);
         return d;
       },
       0, 0, std::nullopt, std::nullopt},
      {"CaughtMisere",
       [] {
         DealRecord d = CatchableMisere();
         PlayCards(d, "7S 8S JC  7C QC 10C  KC 9S 8C  AC 10S 9C  JD 10D 7D  QD JS 8D"
                      "  KD QS 9D  AD KS 7H  JH 10H 8H  QH AS 9H");
         PlayedToTheEnd(d, 1);
         return d;
       },
       1, 1, std::nullopt, std::nullopt},
      // The dummy leads the nine instead of the seven: the host goes under,
      // has no spade left, and is never caught.
      {"MisereLetGoByTheLead",
       [] {
         DealRecord d = CatchableMisere();
         PlayCards(d, "9S 8S JC");
         Settle(d, 0);
         return d;
       },
       1, 0, std::nullopt, ExpectedLoss{1, 0, "9S", 1, "S"}},
  };
  return deals;
}

void PrintTo(const KnownDeal& deal, std::ostream* out) { *out << deal.name; }
void PrintTo(const struct BrokenRecord& record, std::ostream* out);

class KnownDealVerdict : public testing::TestWithParam<KnownDeal> {};

void ExpectLoss(const std::optional<CardLoss>& actual, const std::optional<ExpectedLoss>& expected) {
  ASSERT_EQ(actual.has_value(), expected.has_value());
  if (!expected) return;
  EXPECT_EQ(actual->trick, expected->trick);
  EXPECT_EQ(actual->playerNo, expected->playerNo);
  EXPECT_EQ(CardText(actual->card), expected->card);
  EXPECT_EQ(actual->cost, expected->cost);
  ASSERT_NE(actual->better, kNoCard);
  EXPECT_EQ(CardText(actual->better).back(), expected->betterSuit.front());
  EXPECT_NE(actual->better, actual->card);
}

TEST_P(KnownDealVerdict, BestPlayTakenAndFirstLosses) {
  const KnownDeal& known = GetParam();
  const DealRecord deal = known.make();
  Solver solver;
  const std::optional<Verdict> verdict = JudgeDeal(deal, solver);
  ASSERT_TRUE(verdict.has_value());
  EXPECT_EQ(verdict->misere, deal.Contract == kMisere);
  EXPECT_EQ(verdict->best, known.best);
  EXPECT_EQ(verdict->taken, known.taken);
  ExpectLoss(verdict->FirstLoss(true, deal.DeclarerNo), known.declarerLoss);
  ExpectLoss(verdict->FirstLoss(false, deal.DeclarerNo), known.defenceLoss);
  // The solver of its own gives the same verdict.
  const std::optional<Verdict> again = JudgeDeal(deal);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->best, verdict->best);
  EXPECT_EQ(again->losses.size(), verdict->losses.size());
}

INSTANTIATE_TEST_SUITE_P(Deals, KnownDealVerdict, testing::ValuesIn(KnownDeals()),
                         [](const testing::TestParamInfo<KnownDeal>& info) {
                           return info.param.name;
                         });

// --- Records that cannot be judged --------------------------------------------

struct BrokenRecord {
  std::string name;
  std::function<void(DealRecord&)> spoil;
};

void PrintTo(const BrokenRecord& record, std::ostream* out) { *out << record.name; }

class BrokenRecordVerdict : public testing::TestWithParam<BrokenRecord> {};

TEST_P(BrokenRecordVerdict, HasNoVerdict) {
  DealRecord deal = HostsGame(kSixNoTrump);
  PlayCards(deal, "10D JD AD");
  PlayedToTheEnd(deal, 9);
  ASSERT_TRUE(JudgeDeal(deal).has_value());
  GetParam().spoil(deal);
  EXPECT_FALSE(JudgeDeal(deal).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Records, BrokenRecordVerdict,
    testing::Values(
        BrokenRecord{"NotWhisted", [](DealRecord& d) { d.Whisting = false; }},
        BrokenRecord{"AllPass",
                     [](DealRecord& d) {
                       d.Contract = kPass;
                       d.DeclarerNo = -1;
                     }},
        BrokenRecord{"CardOutOfTurn", [](DealRecord& d) { d.Plays[1].PlayerNo = 1; }},
        BrokenRecord{"CardNotHeld", [](DealRecord& d) { d.Plays[1].Played = CardOf("AH"); }},
        BrokenRecord{"NotFollowingSuit", [](DealRecord& d) { d.Plays[1].Played = CardOf("9H"); }},
        BrokenRecord{"SameCardTwice", [](DealRecord& d) { d.Dealt[2][0] = d.Dealt[0][0]; }},
        BrokenRecord{"CardOffThePack", [](DealRecord& d) { d.Dealt[0][3].Rank = 15; }},
        BrokenRecord{"DeclarerUnknown", [](DealRecord& d) { d.DeclarerNo = 3; }},
        BrokenRecord{"ContractOffTheScale", [](DealRecord& d) { d.Contract = 31; }}),
    [](const testing::TestParamInfo<BrokenRecord>& info) { return info.param.name; });

// --- The costs over random plays ------------------------------------------------

// Whole deals played with random legal cards: every change of the best result
// from the opening lead to the tricks taken is a card's cost, charged to the
// side that played it.
TEST(VerdictCosts, AddUpFromBestPlayToTheTricksTaken) {
  std::mt19937_64 rng(22);
  Solver solver;
  for (int round = 0; round < 40; ++round) {
    const float contract = round % 4 == 3 ? kMisere : static_cast<float>(round % 25);
    const DealRecord deal = RandomPlayedDeal(rng, contract);
    const std::optional<Verdict> verdict = JudgeDeal(deal, solver);
    ASSERT_TRUE(verdict.has_value()) << round;
    int declarerCost = 0;
    int defenceCost = 0;
    int lastPlay = -1;
    for (const CardLoss& loss : verdict->losses) {
      EXPECT_GT(loss.cost, 0);
      EXPECT_GT(loss.play, lastPlay);
      lastPlay = loss.play;
      EXPECT_EQ(loss.trick, loss.play / 3 + 1);
      EXPECT_EQ(loss.playerNo, deal.Plays[static_cast<std::size_t>(loss.play)].PlayerNo);
      (loss.playerNo == deal.DeclarerNo ? declarerCost : defenceCost) += loss.cost;
    }
    const int sign = verdict->misere ? -1 : 1;
    EXPECT_EQ(verdict->taken, verdict->best - sign * declarerCost + sign * defenceCost) << round;
  }
}

}  // namespace
}  // namespace tarvelin::strategy
