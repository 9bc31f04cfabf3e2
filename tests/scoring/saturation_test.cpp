// The totals are 16-bit. Amounts are reckoned wide and every total stops at
// -32768 or 32767; both instances stop alike, so the sheets stay mirrored.

#include <gtest/gtest.h>

#include <limits>

#include "core/bid.h"
#include "scoring/entries.h"
#include "scoring/sheet.h"
#include "two_instances.h"

namespace tarvelin {
namespace {

using testing::SixTotals;
using testing::TotalsOf;

struct AddRow {
  std::int16_t Total;
  std::int64_t Amount;
  std::int16_t Expected;
};

TEST(SaturatingAdd, StopsAtTheSixteenBitLimits) {
  constexpr std::int64_t kWideMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kWideMin = std::numeric_limits<std::int64_t>::min();
  const AddRow rows[] = {
      {5, -3, 2},
      {32000, 767, 32767},
      {32000, 768, 32767},
      {32000, 1000, 32767},
      {-32000, -768, -32768},
      {-32000, -769, -32768},
      {0, kWideMax, 32767},
      {0, kWideMin, -32768},
      {32767, kWideMin, -32768},
      {-32768, kWideMax, 32767},
      {-32768, 0, -32768},
      {32767, 0, 32767},
      {32767, -1, 32766},
  };
  for (const AddRow& row : rows) {
    EXPECT_EQ(SaturatingAdd(row.Total, row.Amount), row.Expected)
        << row.Total << " + " << row.Amount;
  }
}

struct RunRow {
  const char* Name;
  std::int16_t Variacy;
  std::int16_t Pass;
};

// Failures name the row rather than dump its bytes.
void PrintTo(const RunRow& row, std::ostream* os) { *os << row.Name; }

class UnboundedAllPassTest : public ::testing::TestWithParam<RunRow> {};

// Hundreds of all-pass deals in a row under an unbounded progression, the host
// taking every trick: the amounts outgrow any 16-bit total, and even 64 bits
// for the geometric one.
TEST_P(UnboundedAllPassTest, TotalsStopAtTheLimitsAndStayMirrored) {
  Conventions conv;
  conv.Variacy = GetParam().Variacy;
  conv.Pass = GetParam().Pass;
  conv.PassDeal = 2;
  conv.TakePass = 1;
  testing::TwoInstances game(conv);
  for (int deal = 1; deal <= 300; ++deal) {
    SCOPED_TRACE(::testing::Message() << "deal " << deal);
    for (Variables* v : {&game.Host, &game.Joiner}) {
      ++v->PassCount;
      v->Contract = kPass;
      v->OurTakes = v == &game.Host ? 10 : 0;
      v->OpponentTakes = static_cast<std::int16_t>(10 - v->OurTakes);
      WriteAllPassEntries(*v);
    }
    ASSERT_TRUE(testing::AreMirrored(game.Host, game.Joiner));
  }
  if (conv.Variacy == 2) {
    EXPECT_EQ(game.Host.OpponentVist, 32767);
  } else {
    EXPECT_EQ(game.Host.MyGora, 32767);
  }
  EXPECT_EQ(game.Host.OpponentPula, 32767);

  // The sheet of such totals: the points stay within range and negate exactly.
  for (Variables* v : {&game.Host, &game.Joiner}) {
    ++v->DealNo;
  }
  const SheetResult host = UpdateSheet(game.Host);
  const SheetResult joiner = UpdateSheet(game.Joiner);
  EXPECT_TRUE(testing::AreMirrored(game.Host, game.Joiner));
  EXPECT_EQ(host.MyPoints, -joiner.MyPoints);
  EXPECT_GE(host.MyPoints, -32767);
  EXPECT_LE(host.MyPoints, 32767);
}

INSTANTIATE_TEST_SUITE_P(Progressions, UnboundedAllPassTest,
                         ::testing::Values(RunRow{"SochiArithmetic", 0, 2},
                                           RunRow{"SochiGeometric", 0, 4},
                                           RunRow{"LeningradGeometric", 1, 4},
                                           RunRow{"RostovArithmetic", 2, 2},
                                           RunRow{"RostovGeometric", 2, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct PointsRow {
  const char* Name;
  std::int16_t Variacy;
  SixTotals HostTotals;
  int HostPoints;
};

// Points far beyond 16 bits are held at 32767 either way, so that the
// joiner's negation is still exact.
TEST(PointsLimit, ExtremeTotalsGiveBoundedNegatedPoints) {
  const PointsRow rows[] = {
      {"SochiFarAhead", 0, {32767, 0, -32768, -32768, 0, 32767}, 32767},
      {"SochiFarBehind", 0, {-32768, 0, 32767, 32767, 0, -32768}, -32767},
      {"LeningradFarBehind", 1, {-32768, 0, 32767, 32767, 0, -32768}, -32767},
  };
  for (const PointsRow& row : rows) {
    Conventions conv;
    conv.Variacy = row.Variacy;
    conv.Pool = 32767;
    testing::TwoInstances game(conv);
    testing::SetTotals(game.Host, row.HostTotals);
    testing::SetTotals(game.Joiner, testing::Mirror(row.HostTotals));
    EXPECT_EQ(ComputePoints(game.Host), row.HostPoints) << row.Name;
    EXPECT_EQ(ComputePoints(game.Joiner), -row.HostPoints) << row.Name;
  }
}

}  // namespace
}  // namespace tarvelin
