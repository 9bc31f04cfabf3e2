// The one-line JSON that the headless program prints after every deal: tools
// outside the program parse it, so its exact form matters.

#include "game/deal_report.h"

#include <gtest/gtest.h>

#include "strategy/known_deals.h"

namespace tarvelin {
namespace {

TEST(DealReportJson, PlayedGameInTheDocumentedForm) {
  DealReport r;
  r.deal = 1;
  r.variant = 0;
  r.contract = 7;
  r.declarerIsMe = true;
  r.whisting = true;
  r.ourTakes = 6;
  r.opponentTakes = 4;
  r.myPula = 2;
  r.opponentVist = 8;
  r.points = 80;
  EXPECT_EQ(DealReportJson(r),
            "{\"deal\": 1, \"variant\": 0, \"contract\": 7, \"declarer\": \"me\", \"whisting\": "
            "true, \"without_three\": false, \"our_takes\": 6, \"opponent_takes\": 4, \"totals\": "
            "{\"MyVist\": 0, \"MyPula\": 2, \"MyGora\": 0, \"OpponentVist\": 8, \"OpponentPula\": "
            "0, \"OpponentGora\": 0}, \"points\": 80, \"game_over\": false}");
}

TEST(DealReportJson, BestPlayAfterTheTricks) {
  DealReport r;
  r.contract = 4;
  r.declarerIsMe = false;
  r.whisting = true;
  r.ourTakes = 1;
  r.opponentTakes = 9;
  r.dd = DealReport::BestPlay{4, 9};
  EXPECT_NE(DealReportJson(r).find("\"opponent_takes\": 9, \"dd\": {\"best\": 4, \"taken\": 9}, "
                                   "\"totals\": "),
            std::string::npos);
}

TEST(DealReportJson, MisereAllPassAndNegativeValues) {
  DealReport misere;
  misere.contract = kMisere;
  misere.declarerIsMe = false;
  misere.points = -35;
  misere.myGora = -5;
  const std::string misereLine = DealReportJson(misere);
  EXPECT_NE(misereLine.find("\"contract\": 14.5,"), std::string::npos);
  EXPECT_NE(misereLine.find("\"declarer\": \"opponent\""), std::string::npos);
  EXPECT_NE(misereLine.find("\"MyGora\": -5,"), std::string::npos);
  EXPECT_NE(misereLine.find("\"points\": -35,"), std::string::npos);

  DealReport allPass;
  allPass.contract = kPass;
  allPass.gameOver = true;
  const std::string allPassLine = DealReportJson(allPass);
  EXPECT_NE(allPassLine.find("\"contract\": -1,"), std::string::npos);
  EXPECT_NE(allPassLine.find("\"declarer\": null,"), std::string::npos);
  EXPECT_NE(allPassLine.find("\"game_over\": true}"), std::string::npos);
}

TEST(DealReport, ReadsTheDealFromTheState) {
  Variables v;
  v.DealNo = 4;  // raised before the sheet: deal 3 has just ended
  v.Contract = 12;
  v.BidCntr = kPass;
  v.BidLeft = 12;
  v.Whisting = true;
  v.OurTakes = 3;
  v.OpponentTakes = 7;
  SheetResult sheet;
  sheet.MyPoints = -12;
  const DealReport r = MakeDealReport(v, sheet);
  EXPECT_EQ(r.deal, 3);
  ASSERT_TRUE(r.declarerIsMe.has_value());
  EXPECT_FALSE(*r.declarerIsMe);
  EXPECT_TRUE(r.whisting);
  EXPECT_EQ(r.points, -12);

  v.Contract = kPass;  // all-pass: no declarer, no whist
  const DealReport allPass = MakeDealReport(v, sheet);
  EXPECT_FALSE(allPass.declarerIsMe.has_value());
  EXPECT_FALSE(allPass.whisting);
}

// The host's no-trump six given away by the first lead, then "Остальные мои"
// accepted after one trick: the verdict counts the ten tricks the deal was
// settled with, not the one trick played.
TEST(DealReport, VerdictOfTheDealJustPlayed) {
  using namespace known_deals;
  Variables v;
  v.IsHost = false;  // the joiner, who defended
  v.DealNo = 2;
  v.Contract = 4;
  v.BidCntr = kPass;
  v.BidRight = 4;
  v.Whisting = true;
  v.OurTakes = 0;
  v.OpponentTakes = 10;
  DealRecord deal = HostsGame(4);
  PlayCards(deal, "10D JD AD");
  Settle(deal, 10);
  v.Record.Deals.push_back(deal);
  const DealReport r = MakeDealReport(v, SheetResult{});
  ASSERT_TRUE(r.dd.has_value());
  EXPECT_EQ(r.dd->best, 4);
  EXPECT_EQ(r.dd->taken, 10);

  v.Record.Deals.back().Whisting = false;  // not whisted: nothing to judge
  EXPECT_FALSE(MakeDealReport(v, SheetResult{}).dd.has_value());
  v.Record.Deals.back().Whisting = true;
  v.DealNo = 3;  // the record is of another deal
  EXPECT_FALSE(MakeDealReport(v, SheetResult{}).dd.has_value());
}

}  // namespace
}  // namespace tarvelin
