/*
 * Checks how UpdateSheet turns the six totals after each deal into sheet columns: earlier values
 * joined into a dotted history, the current value, pool marks "20>>", a history cut by a measured
 * text height, and the points history. Every test builds a host's Variables with FreshGame, then
 * for each deal sets the totals, advances DealNo and calls UpdateSheet. The calls must come in
 * deal order, because v.Sheet carries each column's stored text and shown value from one call to
 * the next. The height measure is injected as a TextHeight, with LineHeightMeasure as the default.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/score_totals.h"
#include "scoring/sheet.h"
#include "two_instances.h"

namespace tarvelin {
namespace {

using testing::SixTotals;

// The host's sheet of a fresh game, pool length 20.
Variables FreshGame(std::int16_t variacy) {
  // Pool length 20 is the value the pool tests cross; at 20 a column shows "20>>".
  Variables v;
  v.IsHost = true;
  v.Conv.Variacy = variacy;
  v.Conv.Pool = 20;
  return v;
}

// One deal ends with these totals and the sheet opens.
SheetResult EndDeal(Variables& v, const SixTotals& totals,
                    const TextHeight& measure = LineHeightMeasure) {
  // Totals are set first, then DealNo is advanced, then UpdateSheet runs. The trim tests below do
  // the same three steps by hand.
  testing::SetTotals(v, totals);
  ++v.DealNo;
  return UpdateSheet(v, measure);
}

// All-zero totals on the first deal change no column, so every string stays empty and both point
// counts are zero.
TEST(SheetColumns, FirstDealWithoutEntriesShowsNothing) {
  Variables v = FreshGame(kSochi);
  const SheetResult sheet = EndDeal(v, {0, 0, 0, 0, 0, 0});
  for (int column = 0; column < kSheetColumnCount; ++column) {
    EXPECT_EQ(sheet.History[column], "") << "column " << column;
    EXPECT_EQ(sheet.Current[column], "") << "column " << column;
    EXPECT_EQ(v.Sheet[column].Text, "") << "column " << column;
  }
  EXPECT_EQ(sheet.MyPoints, 0);
  EXPECT_EQ(sheet.OpponentPoints, 0);
  EXPECT_FALSE(sheet.GameOver);
}

// History is the stored text from before this deal with a dot added. Deal 2 shows "4." from stored
// "4"; deal 3 shows "4.\n10." from stored "4.\n10". The stored text itself never ends in a dot.
TEST(SheetColumns, ChangedValuesJoinTheHistoryAndUnchangedColumnsStayQuiet) {
  Variables v = FreshGame(kSochi);

  SheetResult sheet = EndDeal(v, {4, 0, 0, 0, 0, 0});
  EXPECT_EQ(sheet.History[kColMyVist], "");
  EXPECT_EQ(sheet.Current[kColMyVist], "4");

  sheet = EndDeal(v, {10, 0, 0, 0, 0, 0});
  EXPECT_EQ(sheet.History[kColMyVist], "4.");
  EXPECT_EQ(sheet.Current[kColMyVist], "10");
  EXPECT_EQ(v.Sheet[kColMyVist].Text, "4.\n10");
  EXPECT_EQ(v.Sheet[kColMyVist].Shown, 10);

  sheet = EndDeal(v, {10, 0, 2, 0, 0, 0});
  EXPECT_EQ(sheet.History[kColMyVist], "4.\n10.");
  EXPECT_EQ(sheet.Current[kColMyVist], "");
  EXPECT_EQ(sheet.Current[kColMyGora], "2");
  EXPECT_EQ(v.Sheet[kColMyVist].Text, "4.\n10");
}

// The opening deal puts 16 in the host's pool and 6 in the opponent's.
TEST(SheetColumns, SochiMarksAPoolWhenItReachesTheLength) {
  Variables v = FreshGame(kSochi);
  EndDeal(v, {0, 16, 0, 0, 6, 0});

  // Three points over the length go to the opponent's pool, for whists.
  SheetResult sheet = EndDeal(v, {0, 23, 0, 0, 6, 0});
  // The pool goes from 16 to 23, which is 23 − 20 = 3 over the length. The column shows "20>>",
  // the opponent's pool goes 6 → 9, and the host's whists go 0 → 30.
  EXPECT_EQ(sheet.Current[kColMyPula], "20>>");
  EXPECT_EQ(sheet.Current[kColOpponentPula], "9");
  EXPECT_EQ(sheet.Current[kColMyVist], "30");
  EXPECT_EQ(v.Sheet[kColMyPula].Text, "16.\n20>>");

  // The host's pool stays at 20, so its column is quiet and its history ends "20>>.". The
  // opponent's pool, at 11, is still short, so the game goes on.
  sheet = EndDeal(v, {30, 20, 0, 0, 11, 0});
  EXPECT_EQ(sheet.History[kColMyPula], "16.\n20>>.");
  EXPECT_EQ(sheet.Current[kColMyPula], "");
  EXPECT_EQ(sheet.Current[kColOpponentPula], "11");
  EXPECT_FALSE(sheet.GameOver);
}

// Under Leningrad a pool may show past the length (25) with no mark while the game is open.
TEST(SheetColumns, LeningradMarksBothPoolsWhenTheyClose) {
  Variables v = FreshGame(kLeningrad);
  SheetResult sheet = EndDeal(v, {0, 25, 0, 0, 10, 0});
  EXPECT_EQ(sheet.Current[kColMyPula], "25");
  EXPECT_EQ(sheet.Current[kColOpponentPula], "10");

  // The pools sum to 26 + 14 = 40, twice the length of 20. Both pools are marked, the mountain
  // columns read −12 and 12, and the game ends.
  sheet = EndDeal(v, {0, 26, 0, 0, 14, 0});
  EXPECT_EQ(sheet.Current[kColMyPula], "20>>");
  EXPECT_EQ(sheet.Current[kColOpponentPula], "20>>");
  EXPECT_EQ(v.Sheet[kColMyPula].Text, "25.\n20>>");
  EXPECT_EQ(sheet.Current[kColMyGora], "-12");
  EXPECT_EQ(sheet.Current[kColOpponentGora], "12");
  EXPECT_TRUE(sheet.GameOver);
}

// A pool that already showed 20 gains no new value when the pools close. Only the opponent's pool,
// reaching 20 now, gets "20>>".
TEST(SheetColumns, LeningradPoolAlreadyAtLengthGetsNoMarkOnClosing) {
  Variables v = FreshGame(kLeningrad);
  SheetResult sheet = EndDeal(v, {0, 20, 0, 0, 12, 0});
  EXPECT_EQ(sheet.Current[kColMyPula], "20");

  sheet = EndDeal(v, {0, 20, 0, 0, 20, 0});
  EXPECT_EQ(sheet.Current[kColMyPula], "");
  EXPECT_EQ(sheet.Current[kColOpponentPula], "20>>");
  EXPECT_EQ(sheet.History[kColMyPula], "20.");
  EXPECT_TRUE(sheet.GameOver);
}

// Each column gets one more value a deal; the default font keeps six lines of
// whists or pool and five of mountain, so the history is cut on the change
// after that.
struct TrimRow {
  // Names the row in failure messages and in test names.
  const char* Name;
  SheetColumnIndex Column;
  // Deal number whose change cuts the history. With 195 per line, six lines of whists is 1170,
  // within 1290, and seven is 1365, so the cut comes on change 7. For the mountain, five lines is
  // 975 and six is 1170, past 1130, so the cut comes on change 6.
  int ChangesUntilCut;
};

// Failures name the row rather than dump its bytes.
void PrintTo(const TrimRow& row, std::ostream* os) { *os << row.Name; }

class TrimTest : public ::testing::TestWithParam<TrimRow> {};

// Value k is written on deal k, so each deal changes the column once and adds one line.
TEST_P(TrimTest, HistoryIsCutToTheCurrentValue) {
  const TrimRow& row = GetParam();
  Variables v = FreshGame(kSochi);
  SheetResult sheet;
  for (int value = 1; value <= row.ChangesUntilCut; ++value) {
    TotalAt(v, row.Column) = static_cast<std::int16_t>(value);
    ++v.DealNo;
    sheet = UpdateSheet(v, LineHeightMeasure);
    if (value < row.ChangesUntilCut) {
      // Before the cut the stored text has one line per value, so its height is value × 195.
      ASSERT_EQ(LineHeightMeasure(v.Sheet[row.Column].Text), value * 195) << "value " << value;
    }
  }
  const std::string last = std::to_string(row.ChangesUntilCut);
  // The cut shows from the next deal on: this one still shows the full history.
  EXPECT_EQ(LineHeightMeasure(sheet.History[row.Column]), (row.ChangesUntilCut - 1) * 195);
  // After the cut only the newest value is stored, e.g. "7".
  EXPECT_EQ(v.Sheet[row.Column].Text, last);

  // A deal with no change shows the cut text as history ("7.") and leaves Current empty.
  ++v.DealNo;
  sheet = UpdateSheet(v, LineHeightMeasure);
  EXPECT_EQ(sheet.History[row.Column], last + ".");
  EXPECT_EQ(sheet.Current[row.Column], "");
}

const TrimRow kTrimRows[] = {
    {"MyWhists", kColMyVist, 7},   {"OpponentWhists", kColOpponentVist, 7},
    {"MyPool", kColMyPula, 7},     {"OpponentPool", kColOpponentPula, 7},
    {"MyMountain", kColMyGora, 6}, {"OpponentMountain", kColOpponentGora, 6},
};

// The name lambda turns each row's Name into the test name.
INSTANTIATE_TEST_SUITE_P(Columns, TrimTest, ::testing::ValuesIn(kTrimRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// The window measures with its own font; the rule takes whatever height it is
// given against two thirds of the label (1290 twips for whists, 1130 for the
// mountain).
struct MeasureRow {
  const char* Name;
  SheetColumnIndex Column;
  // Height function used in place of the default font measure.
  TextHeight Measure;
  int Changes;
  // Stored column text expected after the last change.
  const char* ExpectedText;
};

TEST(SheetColumns, InjectedMeasureDecidesTheCut) {
  // perLine counts the lines the default measure sees and charges the given twips per line;
  // constant reports the same height for any text.
  const auto perLine = [](int twips) {
    return [twips](std::string_view text) { return LineHeightMeasure(text) / 195 * twips; };
  };
  const auto constant = [](int twips) { return [twips](std::string_view) { return twips; }; };
  // With 700 per line, "1.\n2" measures 1400, past 1290, so it is cut to "2". One line at 700 is
  // kept. A constant 0 never passes the limit, so nine values stay. 1290 and 1130 sit exactly at
  // the limits and are kept; one twip more cuts.
  const MeasureRow rows[] = {
      {"TallFontCutsTheSecondLine", kColMyVist, perLine(700), 2, "2"},
      {"TallFontKeepsOneLine", kColMyVist, perLine(700), 1, "1"},
      {"FlatTextIsNeverCut", kColMyVist, constant(0), 9, "1.\n2.\n3.\n4.\n5.\n6.\n7.\n8.\n9"},
      {"TwoThirdsOfWhistsIsKept", kColMyVist, constant(1290), 3, "1.\n2.\n3"},
      {"AboveTwoThirdsOfWhistsIsCut", kColMyVist, constant(1291), 3, "3"},
      {"TwoThirdsOfMountainIsKept", kColMyGora, constant(1130), 3, "1.\n2.\n3"},
      {"AboveTwoThirdsOfMountainIsCut", kColMyGora, constant(1131), 3, "3"},
  };
  for (const MeasureRow& row : rows) {
    Variables v = FreshGame(kSochi);
    for (int value = 1; value <= row.Changes; ++value) {
      TotalAt(v, row.Column) = static_cast<std::int16_t>(value);
      ++v.DealNo;
      UpdateSheet(v, row.Measure);
    }
    EXPECT_EQ(v.Sheet[row.Column].Text, row.ExpectedText) << row.Name;
  }
}

// After the first deal the history already reaches index 2: indices −1 through 1 hold zero and
// index 2 holds this deal's points.
TEST(SheetHistory, AfterTheFirstDealHoldsItsPointsAtIndexTwo) {
  Variables v = FreshGame(kSochi);
  const SheetResult sheet = EndDeal(v, {8, 0, 0, 0, 0, 0});
  ASSERT_EQ(v.History.LastIndex(), 2);
  EXPECT_EQ(v.History.At(-1), 0);
  EXPECT_EQ(v.History.At(0), 0);
  EXPECT_EQ(v.History.At(1), 0);
  EXPECT_EQ(v.History.At(2), 8);
  EXPECT_EQ(sheet.MyPoints, 8);

  EndDeal(v, {8, 0, 3, 0, 0, 0});
  ASSERT_EQ(v.History.LastIndex(), 3);
  EXPECT_EQ(v.History.At(2), 8);
  // With 8 whists and 3 mountain the second deal's points are −22, which equals 8 − 3 × 10.
  EXPECT_EQ(v.History.At(3), -22);
}

// Variacy 3 matches no variant. The totals are kept as set and the pool length is reported, but no
// column, point or history entry is produced; LastIndex stays at 1.
TEST(SheetHistory, UnknownVariantComputesNothing) {
  Variables v = FreshGame(3);
  v.Conv.Pool = 35;
  const SixTotals totals{10, 25, 4, 0, 18, 2};
  const SheetResult sheet = EndDeal(v, totals);
  EXPECT_EQ(sheet.TotalPula, 35);
  EXPECT_EQ(testing::TotalsOf(v), totals);
  EXPECT_EQ(v.Sheet[kColMyVist].Text, "");
  EXPECT_EQ(v.Sheet[kColMyVist].Shown, 0);
  EXPECT_EQ(sheet.Current[kColMyVist], "");
  EXPECT_EQ(sheet.MyPoints, 0);
  EXPECT_FALSE(sheet.GameOver);
  EXPECT_EQ(v.History.LastIndex(), 1);
}

}  // namespace
}  // namespace tarvelin
