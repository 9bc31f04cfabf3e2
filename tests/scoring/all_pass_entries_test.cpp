/*
 * Checks how an all-pass deal is written: first how AllPassMultiplier grows under each Pass
 * convention, then what WriteAllPassEntries writes for a table of deals. Each row builds a host
 * instance from its conventions, trick counts and dealer side. The joiner instance is derived from
 * it, so both see one deal. Each instance writes its own entries, and only the change from fixed
 * starting totals is compared with the row.
 */
#include <gtest/gtest.h>

#include "scoring/entries.h"
#include "two_instances.h"

namespace tarvelin {
namespace {

using testing::Mirror;
using testing::SixTotals;
using testing::TotalsOf;

struct MultiplierRow {
  std::int16_t Pass;
  int K;
  std::int64_t Expected;
};

// The rows sit on both sides of the third deal, where the limited
// progressions stop growing.
TEST(AllPassMultiplier, FollowsTheProgressionOfEachConvention) {
  // Per the expected values, Pass 0 stays at 1. Pass 1 grows with the deal and stops at 3, while
  // Pass 2 keeps growing (deal 10 gives 10). Pass 3 doubles and stops at 4: deal 2 gives 2, and
  // deal 3 and later give 4. Pass 4 doubles without limit, so deal 11 gives 1024.
  const MultiplierRow rows[] = {
      {0, 1, 1}, {0, 7, 1}, {1, 1, 1}, {1, 3, 3}, {1, 4, 3}, {1, 9, 3}, {2, 4, 4},     {2, 10, 10},
      {3, 2, 2}, {3, 3, 4}, {3, 4, 4}, {3, 9, 4}, {4, 3, 4}, {4, 4, 8}, {4, 11, 1024},
  };
  for (const MultiplierRow& row : rows) {
    EXPECT_EQ(AllPassMultiplier(row.Pass, row.K), row.Expected)
        << "Pass " << row.Pass << ", deal " << row.K;
  }
}

TEST(AllPassMultiplier, UnboundedGeometricRunNeverShrinks) {
  std::int64_t previous = 0;
  // Doubling up to deal 200 passes the int64 range, so the loop holds only if the value never
  // drops from one deal to the next. The last value must still lie above 2 to the 40th.
  for (int k = 1; k <= 200; ++k) {
    const std::int64_t m = AllPassMultiplier(4, k);
    ASSERT_GE(m, previous) << "deal " << k;
    previous = m;
  }
  EXPECT_GT(previous, std::int64_t{1} << 40);
}

struct AllPassRow {
  const char* Name;
  std::int16_t Variacy;
  std::int16_t Pass;
  std::int16_t TakePass;
  std::int16_t PassDeal;
  std::int16_t K;  // PassCount, this deal included
  std::int16_t Ours;
  std::int16_t Theirs;
  bool LocalDeals;
  // Example GeometricFourthNoTrick: Pass 4 at deal 4 gives multiplier 8. The opponent's ten tricks
  // go on his mountain as 80, and my trickless hand writes 8 to my pool.
  SixTotals Expected;  // change of my whists, pool, mountain, the opponent's
};

// The starting totals are distinct and nonzero. A total that is overwritten rather than changed
// shows in the difference, and so does a wrong mirroring onto the joiner.
constexpr SixTotals kBefore{50, 3, 7, 40, 5, 9};

// The row's deal written on the host, who sees it as the row says.
Variables HostInstance(const AllPassRow& row) {
  Variables v;
  v.IsHost = true;
  // On the host, dealer number 1 is the local player. The joiner keeps the number, so there it
  // names the opponent, and the dealer fee lands on the mirrored side.
  v.DealerNo = row.LocalDeals ? 1 : 2;
  v.Conv.Variacy = row.Variacy;
  v.Conv.Pass = row.Pass;
  v.Conv.TakePass = row.TakePass;
  v.Conv.PassDeal = row.PassDeal;
  v.PassCount = row.K;
  v.Contract = kPass;
  v.OurTakes = row.Ours;
  v.OpponentTakes = row.Theirs;
  testing::SetTotals(v, kBefore);
  return v;
}

// The same deal on the joiner: the same dealer number, the counts swapped.
Variables JoinerInstance(const AllPassRow& row) {
  Variables v = HostInstance(row);
  v.IsHost = false;
  std::swap(v.OurTakes, v.OpponentTakes);
  testing::SetTotals(v, Mirror(kBefore));
  return v;
}

// Failures name the row rather than dump its bytes.
void PrintTo(const AllPassRow& row, std::ostream* os) { *os << row.Name; }

// Each kAllPassRows entry runs once per instance. Under Rostov the rows expect whists to the other
// player instead of mountain, five per unit: RostovNoTrickWritesPool puts the ten-trick gap, 50,
// on my whists.
class AllPassEntriesTest : public ::testing::TestWithParam<AllPassRow> {};

// Expected is the host's change. Example FeeOnTopOfTricks: six tricks to four at deal 3 under Pass
// 1 gives the two-trick gap times 3, plus a dealer fee of 3, so my mountain rises by 9.
TEST_P(AllPassEntriesTest, HostWritesTheDeal) {
  Variables v = HostInstance(GetParam());
  WriteAllPassEntries(v);
  EXPECT_EQ(testing::Difference(TotalsOf(v), kBefore), GetParam().Expected);
}

TEST_P(AllPassEntriesTest, JoinerWritesTheSameDealMirrored) {
  Variables v = JoinerInstance(GetParam());
  WriteAllPassEntries(v);
  // The joiner's change must be the row's change put through Mirror, the same transform that built
  // its starting totals.
  EXPECT_EQ(testing::Difference(TotalsOf(v), Mirror(kBefore)), Mirror(GetParam().Expected));
}

// Changes: my whists, pool, mountain; the opponent's whists, pool, mountain.
const AllPassRow kAllPassRows[] = {
    {"FirstDealSixToFour", kSochi, 1, 0, 0, 1, 6, 4, true, {0, 0, 2, 0, 0, 0}},
    {"SecondDealSixToFour", kSochi, 1, 0, 0, 2, 6, 4, true, {0, 0, 4, 0, 0, 0}},
    {"FifthDealHeldAtThree", kSochi, 1, 0, 0, 5, 6, 4, true, {0, 0, 6, 0, 0, 0}},
    {"FewerTricksGoToTheOther", kLeningrad, 1, 1, 0, 2, 3, 7, true, {0, 0, 0, 0, 0, 16}},
    {"GeometricThirdAllTricks", kSochi, 3, 0, 0, 3, 10, 0, true, {0, 0, 40, 0, 4, 0}},
    {"GeometricThirdAllTricksDoublePrice", kSochi, 3, 1, 0, 3, 10, 0, true, {0, 0, 80, 0, 8, 0}},
    {"GeometricFourthNoTrick", kSochi, 4, 0, 0, 4, 0, 10, false, {0, 8, 0, 0, 0, 80}},
    {"FiveEach", kSochi, 1, 0, 0, 1, 5, 5, true, {0, 0, 0, 0, 0, 0}},
    {"NoFeeAfterFirst", kSochi, 1, 0, 1, 1, 5, 5, true, {0, 0, 0, 0, 0, 0}},
    {"NoFeeAfterSecond", kSochi, 1, 0, 1, 2, 5, 5, true, {0, 0, 0, 0, 0, 0}},
    {"FeeAfterThirdLimitedArithmetic", kSochi, 1, 0, 1, 3, 5, 5, true, {0, 0, 3, 0, 0, 0}},
    {"FeeAfterThirdUnboundedArithmetic", kSochi, 2, 0, 1, 3, 5, 5, true, {0, 0, 3, 0, 0, 0}},
    {"FeeAfterThirdFlat", kSochi, 0, 0, 1, 3, 5, 5, true, {0, 0, 1, 0, 0, 0}},
    {"FeeAfterThirdGeometric", kLeningrad, 4, 0, 1, 3, 5, 5, true, {0, 0, 4, 0, 0, 0}},
    {"FeeOnTheOtherDealer", kSochi, 3, 1, 1, 3, 5, 5, false, {0, 0, 0, 0, 0, 8}},
    {"FeeOnlyUnderRepeatedDeal", kSochi, 1, 0, 0, 3, 5, 5, true, {0, 0, 0, 0, 0, 0}},
    {"FeeOnTopOfTricks", kSochi, 1, 0, 1, 3, 6, 4, true, {0, 0, 9, 0, 0, 0}},
    {"RostovSevenToThreeDoublePrice", kRostov, 0, 1, 0, 1, 7, 3, true, {0, 0, 0, 40, 0, 0}},
    {"RostovNoTrickWritesPool", kRostov, 0, 0, 0, 1, 0, 10, true, {50, 1, 0, 0, 0, 0}},
    {"RostovFeeOnOtherDealer", kRostov, 2, 1, 1, 3, 5, 5, false, {30, 0, 0, 0, 0, 0}},
    {"RostovFeeOnLocalDealer", kRostov, 2, 1, 1, 3, 5, 5, true, {0, 0, 0, 30, 0, 0}},
};

// Test names come from each row's Name, so the names must be unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(Deals, AllPassEntriesTest, ::testing::ValuesIn(kAllPassRows),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace tarvelin
