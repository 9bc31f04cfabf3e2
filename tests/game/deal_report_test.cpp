// The one-line JSON that the headless program prints after every deal: tools
// outside the program parse it, so its exact form matters.

#include "game/deal_report.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tarvelin
