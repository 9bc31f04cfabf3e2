/*
 * Checks NumberFromText and RoundToInteger against tables, with each row run as its own case. The
 * number rows show the reader taking the longest leading number it can. It skips blanks, tabs and
 * line feeds, even between sign, digits and exponent. It accepts E, e, D or d as the exponent
 * letter and gives 0 when no number starts the text. The rounding rows show exact halves going to
 * the even neighbour, and anything outside the 16-bit signed range coming back empty.
 */
#include "settings/numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "settings/row_name.h"

namespace tarvelin {
namespace {

// Expected value for rows whose magnitude is too large for a double.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One case of the reader: the input text and the exact double it must yield, since the check is
// EXPECT_EQ and not a tolerance; name goes with the row to RowName.
struct NumberRow {
  const char* name;
  std::string text;
  double expected;
};

// Worked rows: "1 E - 2 " is 1 times ten to the minus 2, so 0.01, because blanks inside the
// exponent are skipped too. "9007199254740993" is 2^53+1, halfway between the doubles 2^53 and
// 2^53+2, so ties-to-even gives 2^53. "0.0000000001E10" is 1e-10 times 1e10, so 1. "1E400" must
// overflow to infinity, and "1E-400" must underflow to 0.
const NumberRow kNumberRows[] = {
    {"plain", "25", 25},
    {"blanks between digits", " 2 5", 25},
    {"tab and line feed between digits", "\t2\n5", 25},
    {"blank after the sign", "- 5", -5},
    {"blanks in the exponent", "1 E - 2 ", 0.01},
    {"leading zeros", "007", 7},
    {"minus", "-5", -5},
    {"plus", "+7", 7},
    {"two signs", "+-5", 0},
    {"sign alone", "-", 0},
    {"half", "20.5", 20.5},
    {"no whole part", ".5", 0.5},
    {"point without decimals", "5.", 5},
    {"negative quarter", "-0.25", -0.25},
    {"point alone", ".", 0},
    {"second point stops", "1.2.3", 1.2},
    {"comma is no decimal point", "20,5", 20},
    {"exponent E", "1E3", 1000},
    {"exponent e", "1e3", 1000},
    {"exponent D", "1D3", 1000},
    {"exponent d with minus", "5d-1", 0.5},
    {"exponent with plus", "2.5E+1", 25},
    {"exponent without digits", "1E", 1},
    {"exponent with sign only", "1E+", 1},
    {"second exponent stops", "1E2E3", 100},
    {"exponent without mantissa", "E5", 0},
    {"trailing junk", "12abc", 12},
    {"stops at semicolon", "20;01100100112", 20},
    {"hex prefix is junk", "0x1F", 0},
    {"carriage return is no blank", "\r5", 0},
    {"letters only", "abc", 0},
    {"empty", "", 0},
    {"blanks only", " \t\n", 0},
    {"zero with exponent", "0.000E999999", 0},
    {"beyond 2^53 rounds to nearest", "9007199254740993", 9007199254740992.0},
    {"many digits", "123456789012345678901234567890", 123456789012345678901234567890.0},
    {"long fraction", "0.1000000000000000055511151231257827", 0.1},
    {"huge exponent", "1E400", kInfinity},
    {"huge negative number", "-1E400", -kInfinity},
    {"exponent past any integer", "1E999999999999999999999999", kInfinity},
    {"tiny exponent", "1E-400", 0},
    {"largest double", "1.7976931348623157E308", std::numeric_limits<double>::max()},
    {"just above the largest double", "1.8E308", kInfinity},
    {"smallest subnormal", "4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
    {"leading zeros shift the magnitude", "0.0000000001E10", 1},
};

class NumberFromTextTest : public testing::TestWithParam<NumberRow> {};

TEST_P(NumberFromTextTest, ReadsTheLeadingNumber) {
  const NumberRow& row = GetParam();
  // The text is quoted in the failure message so leading blanks and the empty input stay visible.
  EXPECT_EQ(NumberFromText(row.text), row.expected) << '"' << row.text << '"';
}

// ValuesIn turns every row of kNumberRows into a separate test case.
INSTANTIATE_TEST_SUITE_P(Table, NumberFromTextTest, testing::ValuesIn(kNumberRows),
                         RowName<NumberRow>);

struct RoundRow {
  const char* name;
  double number;
  // Empty when the rounded number has no 16-bit signed value.
  std::optional<std::int16_t> expected;
};

// Edge rows traced: 32767.5 is a tie between 32767 and 32768, and the even one, 32768, is above
// the int16 maximum, so the result is empty. -32768.5 ties between -32768 and -32769, and the even
// -32768 fits. -32768.6 rounds to -32769 and is out of range. NaN and both infinities have no
// integer at all.
const RoundRow kRoundRows[] = {
    {"half down to even", 20.5, 20},
    {"half up to even", 21.5, 22},
    {"negative half to even upwards", -20.5, -20},
    {"negative half to even downwards", -21.5, -22},
    {"plus one half", 0.5, 0},
    {"minus one half", -0.5, 0},
    {"one and a half", 1.5, 2},
    {"just below a half", 2.4999999, 2},
    {"just above a half", 2.5000001, 3},
    {"negative just above a half", -2.6, -3},
    {"whole", 7, 7},
    {"zero", 0, 0},
    {"upper limit", 32767, 32767},
    {"below upper limit plus half", 32767.4, 32767},
    {"upper limit plus half rounds out", 32767.5, std::nullopt},
    {"just outside above", 32768, std::nullopt},
    {"lower limit", -32768, -32768},
    {"lower limit minus half rounds to even", -32768.5, -32768},
    {"just below lower limit minus half", -32768.6, std::nullopt},
    {"just outside below", -32769, std::nullopt},
    {"far outside", 1e300, std::nullopt},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    {"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
    {"minus infinity", -std::numeric_limits<double>::infinity(), std::nullopt},
};

class RoundToIntegerTest : public testing::TestWithParam<RoundRow> {};

TEST_P(RoundToIntegerTest, RoundsHalvesToEvenWithinSixteenBits) {
  const RoundRow& row = GetParam();
  // The optionals are compared directly, so an empty expectation also fails if any value comes
  // back.
  EXPECT_EQ(RoundToInteger(row.number), row.expected) << row.number;
}

INSTANTIATE_TEST_SUITE_P(Table, RoundToIntegerTest, testing::ValuesIn(kRoundRows),
                         RowName<RoundRow>);

}  // namespace
}  // namespace tarvelin
