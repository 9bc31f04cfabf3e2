/*
 * Checks how UpdateSheet settles a sheet from given totals and reckons its points, with pool
 * length 20 and deal number 2. Each row gives the totals before and after settlement, the local
 * player's points and whether the game ended. The opponent's points must be their negative. The
 * same rows run for Sochi and for Rostov, and a second table covers Leningrad. Further tests cover
 * the joiner's handling of an odd halved mountain, and ResultPoints, which reckons without
 * changing anything.
 */
#include <gtest/gtest.h>

#include "scoring/sheet.h"
#include "two_instances.h"

namespace tarvelin {
namespace {

using testing::Mirror;
using testing::SixTotals;
using testing::TotalsOf;

// Totals in the order my whists, pool, mountain, the opponent's whists, pool,
// mountain; the pool length is 20 throughout.
struct SheetRow {
  const char* Name;
  std::int16_t Hill;  // 0 halved, 1 whole
  SixTotals Before;
  SixTotals Settled;
  // In the Sochi rows, points are the whists difference, plus ten per point of pool difference,
  // plus ten per point the opponent's mountain exceeds mine. NoPoolOverLength gives 28 minus 40
  // minus 40, so -52.
  int MyPoints;
  bool GameOver;
};

// No deal is written, so UpdateSheet works on the given totals alone.
Variables HostSheet(std::int16_t variacy, const SheetRow& row) {
  Variables v;
  v.IsHost = true;
  v.Conv.Pool = 20;
  v.Conv.Variacy = variacy;
  v.Conv.Hill = row.Hill;
  v.DealNo = 2;
  testing::SetTotals(v, row.Before);
  return v;
}

void ExpectSheet(std::int16_t variacy, const SheetRow& row) {
  Variables v = HostSheet(variacy, row);
  const SheetResult result = UpdateSheet(v);
  EXPECT_EQ(TotalsOf(v), row.Settled);
  EXPECT_EQ(result.MyPoints, row.MyPoints);
  EXPECT_EQ(result.OpponentPoints, -row.MyPoints);
  EXPECT_EQ(result.GameOver, row.GameOver);
  EXPECT_EQ(result.TotalPula, 20);
}

// Failures name the row rather than dump its bytes.
void PrintTo(const SheetRow& row, std::ostream* os) { *os << row.Name; }

// OverflowSplitsBetweenPoolAndMountain: my pool of 25 closes at 20. Two of the surplus fill the
// opponent's 18 and return as 20 whists for me, and the other 3 come off my mountain, 4 to 1.
// Halved, the mountain gap of 1 gives 5, which rounds up to 10 on the host, so both rows show 30.
const SheetRow kSochiRows[] = {
    {"OverflowSplitsBetweenPoolAndMountain",
     1,
     {0, 25, 4, 0, 18, 2},
     {20, 20, 1, 0, 20, 2},
     30,
     true},
    {"OverflowSplitsHalvedMountain", 0, {0, 25, 4, 0, 18, 2}, {20, 20, 1, 0, 20, 2}, 30, true},
    {"BothOverflowOffOwnMountains", 1, {0, 23, 4, 0, 22, 2}, {0, 20, 1, 0, 20, 0}, -10, true},
    {"BothOverflowOffOwnMountainsHalved", 0, {0, 23, 4, 0, 22, 2}, {0, 20, 1, 0, 20, 0}, 0, true},
    {"OverflowIntoFullPool", 1, {10, 25, 0, 6, 20, 0}, {10, 20, -5, 6, 20, 0}, 54, true},
    {"OverflowIntoFullPoolHalved", 0, {10, 25, 0, 6, 20, 0}, {10, 20, -5, 6, 20, 0}, 34, true},
    {"OpponentOverflowMovesIntoMine", 1, {0, 18, 2, 0, 25, 4}, {0, 20, 2, 20, 20, 1}, -30, true},
    {"NoPoolOverLength", 1, {40, 12, 6, 12, 16, 2}, {40, 12, 6, 12, 16, 2}, -52, false},
    {"NoPoolOverLengthHalved", 0, {40, 12, 6, 12, 16, 2}, {40, 12, 6, 12, 16, 2}, -32, false},
    {"PoolAtLengthStays", 1, {0, 20, 0, 0, 5, 0}, {0, 20, 0, 0, 5, 0}, 150, false},
};

// When the opponent's pool is already full, the whole surplus comes off my mountain.
// OverflowIntoFullPool takes it from 0 to -5: worth 50 whole, or 25 halved and rounded to 30, plus
// the whists difference of 4.
class SochiSheetTest : public ::testing::TestWithParam<SheetRow> {};

TEST_P(SochiSheetTest, Sochi) { ExpectSheet(kSochi, GetParam()); }

// Ростов shows exactly what Сочинка shows for the same totals.
TEST_P(SochiSheetTest, Rostov) { ExpectSheet(kRostov, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Totals, SochiSheetTest, ::testing::ValuesIn(kSochiRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each point of shortfall adds two to that player's mountain, and each point of surplus takes two
// off. The rows that settle have pools summing to 40. PoolsCloseTogether turns 26 and 14 into
// mountains of -8 and 12, giving 220. The others keep their totals but reckon the moved amounts:
// OpenPoolsCountDouble's shortfalls of 8 and 6 give -80, plus 20 whists, so -60.
const SheetRow kLeningradRows[] = {
    {"PoolsCloseTogether", 1, {30, 26, 4, 10, 14, 0}, {30, 20, -8, 10, 20, 12}, 220, true},
    {"PoolsCloseTogetherHalved", 0, {30, 26, 4, 10, 14, 0}, {30, 20, -8, 10, 20, 12}, 120, true},
    {"OpenPoolsCountDouble", 1, {30, 12, 4, 10, 14, 0}, {30, 12, 4, 10, 14, 0}, -60, false},
    {"OpenPoolsCountDoubleHalved", 0, {30, 12, 4, 10, 14, 0}, {30, 12, 4, 10, 14, 0}, -20, false},
    {"ShortPoolGainsMountain", 1, {30, 18, 4, 10, 22, 0}, {30, 20, 8, 10, 20, -4}, -100, true},
    {"ShortPoolGainsMountainHalved", 0, {30, 18, 4, 10, 22, 0}, {30, 20, 8, 10, 20, -4}, -40, true},
    {"PoolAboveLengthStaysOpen", 1, {0, 25, 0, 0, 10, 0}, {0, 25, 0, 0, 10, 0}, 300, false},
    {"ClosedPoolsMountainOnly", 1, {0, 20, 3, 0, 20, 0}, {0, 20, 3, 0, 20, 0}, -30, true},
    {"ClosedPoolsMountainOnlyHalved", 0, {0, 20, 3, 0, 20, 0}, {0, 20, 3, 0, 20, 0}, -10, true},
};

class LeningradSheetTest : public ::testing::TestWithParam<SheetRow> {};

TEST_P(LeningradSheetTest, Leningrad) { ExpectSheet(kLeningrad, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Totals, LeningradSheetTest, ::testing::ValuesIn(kLeningradRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// With the mountain halved, an odd difference would round downwards on both
// sides and the two sheets would disagree by ten whists. The joiner shows the
// negative of the host's reckoning instead.
struct OddHalvingRow {
  const char* Name;
  std::int16_t Variacy;
  SixTotals HostTotals;
  int HostPoints;
};

// Leningrad closed pools with my mountain 3 halve to 15 against me, and the host shows -10. The
// joiner sees the opponent's mountain 3 and would alone reckon +20, as the second row shows, but
// must report +10.
TEST(OddHalving, JoinerShowsTheNegativeOfTheHostsPoints) {
  const OddHalvingRow rows[] = {
      {"LeningradClosedPoolsMountainThree", kLeningrad, {0, 20, 3, 0, 20, 0}, -10},
      {"LeningradOpponentMountainThree", kLeningrad, {0, 20, 0, 0, 20, 3}, 20},
      {"SochiMountainThree", kSochi, {0, 20, 3, 0, 20, 0}, -10},
      {"RostovMountainMinusFive", kRostov, {7, 4, -5, 1, 9, 0}, -14},
  };
  for (const OddHalvingRow& row : rows) {
    Conventions conv;
    conv.Variacy = row.Variacy;
    conv.Hill = 0;
    testing::TwoInstances game(conv);
    testing::SetTotals(game.Host, row.HostTotals);
    testing::SetTotals(game.Joiner, Mirror(row.HostTotals));
    game.Host.DealNo = game.Joiner.DealNo = 2;
    EXPECT_EQ(UpdateSheet(game.Host).MyPoints, row.HostPoints) << row.Name;
    const SheetResult joiner = UpdateSheet(game.Joiner);
    EXPECT_EQ(joiner.MyPoints, -row.HostPoints) << row.Name;
    EXPECT_EQ(joiner.OpponentPoints, row.HostPoints) << row.Name;
  }
}

TEST(ResultPoints, ReckonsTheSettledSheetWithoutTouchingTheGame) {
  Variables v = HostSheet(kSochi, kSochiRows[0]);
  // A full copy taken before the call, so any change to totals or history shows.
  const Variables before = v;
  EXPECT_EQ(ResultPoints(v), 30);
  EXPECT_EQ(TotalsOf(v), TotalsOf(before));
  EXPECT_EQ(v.History.LastIndex(), before.History.LastIndex());
  // The sheet's column text also stays empty, so reckoning writes nothing to the sheet.
  EXPECT_EQ(v.Sheet[kColMyPula].Text, "");
}

TEST(ResultPoints, JoinerGetsTheNegativeOfTheHost) {
  Conventions conv;
  conv.Variacy = kLeningrad;
  conv.Hill = 0;
  testing::TwoInstances game(conv);
  testing::SetTotals(game.Host, {0, 20, 3, 0, 20, 0});
  testing::SetTotals(game.Joiner, Mirror(TotalsOf(game.Host)));
  // These are the same totals as the first OddHalving row. The joiner's +10 is the host's
  // negative.
  EXPECT_EQ(ResultPoints(game.Host), -10);
  EXPECT_EQ(ResultPoints(game.Joiner), 10);
}

// Variacy 3 gives 0 points even with 40 whists on the sheet.
TEST(ResultPoints, UnknownVariantHasNoPoints) {
  Variables v;
  v.IsHost = true;
  v.Conv.Variacy = 3;
  v.MyVist = 40;
  EXPECT_EQ(ResultPoints(v), 0);
}

}  // namespace
}  // namespace tarvelin
