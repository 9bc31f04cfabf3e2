/*
 * Pins the conventions line and the user line in both directions. A conventions record is written
 * as the pool, a semicolon and then one value per field in a fixed order. Reading takes the pool
 * as a number and then one character per field, so the tables cover how odd pools and odd
 * characters come out. Each parametrized test starts from kScrambled or from opposite values, so a
 * field left unset fails the comparison. The last two tests check which lines
 * IsPlayableConventionsLine accepts.
 */
#include "settings/conventions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "settings/convention_edges.h"
#include "settings/row_name.h"

namespace tarvelin {

// Googletest looks for PrintTo in the namespace of the printed type, so a failing comparison shows
// the twelve fields by name instead of raw bytes.
void PrintTo(const Conventions& c, std::ostream* os) {
  *os << "{Pool " << c.Pool << ", Variacy " << c.Variacy << ", Pass " << c.Pass << ", PassExit "
      << c.PassExit << ", PassDeal " << c.PassDeal << ", TakePass " << c.TakePass << ", Ten "
      << c.Ten << ", Whist " << c.Whist << ", TradeJumps " << c.TradeJumps << ", Wo3WoWhist "
      << c.Wo3WoWhist << ", Hill " << c.Hill << ", Consolation " << c.Consolation << "}";
}

// The role prints as host or join, and the other flags are not printed.
void PrintTo(const UserRecord& user, std::ostream* os) {
  *os << "{\"" << user.UserName << "\", \"" << user.LastHostName << "\", "
      << (user.LastRoleHost ? "host" : "join") << "}";
}

namespace {

// Fields in the order of the line: Pool, Variacy, Pass, PassExit, PassDeal,
// TakePass, Ten, Whist, TradeJumps, Wo3WoWhist, Hill, Consolation.
constexpr Conventions kSochiStandard{20, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 2};
constexpr Conventions kLeningradStandard{20, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 2};
constexpr Conventions kRostovStandard{20, 2, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0};
// The result of reading a line with no usable fields, such as an empty line, a lone separator or
// plain letters.
constexpr Conventions kAllZero{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// A record that matches no expectation in any field, so a field the code
// forgets to set shows up.
constexpr Conventions kScrambled{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};

// Takes the record by value, so the named constants stay as they are.
Conventions WithPool(Conventions c, std::int16_t pool) {
  c.Pool = pool;
  return c;
}

struct StandardRow {
  const char* name;
  std::int16_t variant;
  Conventions expected;
};

// For an unknown variant, Pool becomes 20, PassDeal 0, Ten 1, TradeJumps 0, Wo3WoWhist 1 and Hill
// 1, and Variacy takes the number given, even -1. Pass, PassExit, TakePass, Whist and Consolation
// keep the 7 of kScrambled.
const StandardRow kStandardRows[] = {
    {"Sochi", 0, kSochiStandard},
    {"Leningrad", 1, kLeningradStandard},
    {"Rostov", 2, kRostovStandard},
    // Unknown variants set the common six and keep the variant's five.
    {"unknown five", 5, {20, 5, 7, 7, 0, 7, 1, 7, 0, 1, 1, 7}},
    {"unknown negative", -1, {20, -1, 7, 7, 0, 7, 1, 7, 0, 1, 1, 7}},
    {"unknown three", 3, {20, 3, 7, 7, 0, 7, 1, 7, 0, 1, 1, 7}},
};

class StandardConventionsTest : public testing::TestWithParam<StandardRow> {};

TEST_P(StandardConventionsTest, SetsTheVariantColumn) {
  Conventions c = kScrambled;
  // Starting from all sevens makes any field that StandardConventions leaves untouched show up in
  // the comparison.
  StandardConventions(c, GetParam().variant);
  EXPECT_EQ(c, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StandardConventionsTest, testing::ValuesIn(kStandardRows),
                         RowName<StandardRow>);

TEST(DefaultConventions, AreTheStandardSochiConventions) {
  Conventions c = kScrambled;
  DefaultConventions(c);
  EXPECT_EQ(c, kSochiStandard);
}

struct ToTextRow {
  const char* name;
  Conventions conventions;
  std::string expected;
};

// Each field is written as a plain decimal with nothing between the fields, so a two-digit 12 or a
// negative -1 makes the line longer than the usual eleven characters after the semicolon. The pool
// is written whole, sign included.
const ToTextRow kToTextRows[] = {
    {"Sochi", kSochiStandard, "20;01100100112"},
    {"Leningrad", kLeningradStandard, "20;11101110112"},
    {"Rostov", kRostovStandard, "20;20000110110"},
    {"negative pool", WithPool(kLeningradStandard, -5), "-5;11101110112"},
    {"long pool", WithPool(kSochiStandard, 999), "999;01100100112"},
    {"two-digit field", {20, 12, 1, 1, 0, 0, 1, 0, 0, 1, 1, 2}, "20;121100100112"},
    {"negative field", {20, -1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 2}, "20;-11100100112"},
};

class ConventionsToTextTest : public testing::TestWithParam<ToTextRow> {};

TEST_P(ConventionsToTextTest, WritesTheLine) {
  EXPECT_EQ(ConventionsToText(GetParam().conventions), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ConventionsToTextTest, testing::ValuesIn(kToTextRows),
                         RowName<ToTextRow>);

struct FromTextRow {
  const char* name;
  std::string text;
  Conventions expected;
};

// A pool outside -32768..32767, or not finite, turns the whole record into the standard Сочинка
// set. Otherwise blanks in the pool are dropped, halves round to even (20.5 gives 20, 21.5 gives
// 22), a comma ends the number, D acts as an exponent, and junk gives 0 while the fields are still
// read. Each field is one character and a non-digit reads as 0. A Cyrillic letter counts as one
// field, fields missing at the end read 0, and anything after the eleventh is ignored.
const FromTextRow kFromTextRows[] = {
    {"Sochi line", "20;01100100112", kSochiStandard},
    {"Leningrad line", "20;11101110112", kLeningradStandard},
    {"Rostov line", "20;20000110110", kRostovStandard},
    {"short line", "25;1", {25, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"pool only", "20", WithPool(kAllZero, 20)},
    {"no separator and no number", "abc", kAllZero},
    {"empty line", "", kAllZero},
    {"separator only", ";", kAllZero},
    {"pool beyond 16 bits", "40000;11101110112", kSochiStandard},
    {"pool just beyond 16 bits", "32768;11101110112", kSochiStandard},
    {"pool below 16 bits", "-32769;11101110112", kSochiStandard},
    {"pool infinite", "1E999;11101110112", kSochiStandard},
    {"pool at the upper limit", "32767;11101110112", WithPool(kLeningradStandard, 32767)},
    {"pool at the lower limit", "-32768;11101110112", WithPool(kLeningradStandard, -32768)},
    {"negative pool", "-5;11101110112", WithPool(kLeningradStandard, -5)},
    {"blanks inside the pool", " 2 5;11101110112", WithPool(kLeningradStandard, 25)},
    {"half pool down to even", "20.5;11101110112", WithPool(kLeningradStandard, 20)},
    {"half pool up to even", "21.5;11101110112", WithPool(kLeningradStandard, 22)},
    {"comma in the pool", "20,9;11101110112", WithPool(kLeningradStandard, 20)},
    {"pool with exponent", "2D1;11101110112", WithPool(kLeningradStandard, 20)},
    {"junk pool", "x;11101110112", WithPool(kLeningradStandard, 0)},
    {"letter in the second field", "20;1x101110112", {20, 1, 0, 1, 0, 1, 1, 1, 0, 1, 1, 2}},
    {"blank in a field", "20;1 101110112", {20, 1, 0, 1, 0, 1, 1, 1, 0, 1, 1, 2}},
    {"separator in a field", "20;;1101110112", {20, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 2}},
    {"sign in a field", "20;-1101110112", {20, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 2}},
    {"Cyrillic letter is one field", "20;ы1101110112", {20, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 2}},
    {"extra characters ignored", "20;111011101129;x", kLeningradStandard},
    {"second separator after the fields", "20;11101110112;01100100112", kLeningradStandard},
    {"fields stop at the line end", "20;11101", {20, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
};

class ConventionsFromTextTest : public testing::TestWithParam<FromTextRow> {};

TEST_P(ConventionsFromTextTest, SetsAllTwelveFields) {
  Conventions c = kScrambled;
  // The rows expect zeros where the line runs out, so reading must clear the fields the line does
  // not reach rather than leave the sevens.
  ConventionsFromText(c, GetParam().text);
  EXPECT_EQ(c, GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, ConventionsFromTextTest, testing::ValuesIn(kFromTextRows),
                         RowName<FromTextRow>);

TEST(ConventionsText, ReadsBackWhatItWrites) {
  // The samples keep every field to one digit, since reading takes one character per field. The
  // pool may be any 16-bit value, down to -32768.
  const Conventions samples[] = {
      kSochiStandard, kLeningradStandard, kRostovStandard, WithPool(kRostovStandard, -32768), {2, 9, 4, 2, 2, 1, 0, 1, 1, 0, 0, 1}};
  for (const Conventions& written : samples) {
    Conventions read = kScrambled;
    ConventionsFromText(read, ConventionsToText(written));
    EXPECT_EQ(read, written);
  }
}

struct UserToTextRow {
  const char* name;
  UserRecord user;
  std::string expected;
};

// The role digit is 1 for host and 0 for join, 2 when LastRoleComputer is set and 3 when the sixth
// field is set. The pace follows as a fourth field only when it is not 0: 1 for kTrickPaceShort, 2
// for kTrickPaceClick.
const UserToTextRow kUserToTextRows[] = {
    {"host", {"Иван", "сервер", true}, "Иван;сервер;1"},
    {"joiner", {"Иван", "сервер", false}, "Иван;сервер;0"},
    {"against the computer", {"Иван", "сервер", true, true}, "Иван;сервер;2"},
    {"for three", {"Иван", "сервер", true, false, 0, true}, "Иван;сервер;3"},
    {"empty", {"", "", true}, ";;1"},
    {"a short pace after a trick", {"Иван", "", true, true, kTrickPaceShort}, "Иван;;2;1"},
    {"a click after a trick", {"Иван", "", false, false, kTrickPaceClick}, "Иван;;0;2"},
};

class UserToTextTest : public testing::TestWithParam<UserToTextRow> {};

TEST_P(UserToTextTest, WritesTheLine) {
  EXPECT_EQ(UserToText(GetParam().user), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, UserToTextTest, testing::ValuesIn(kUserToTextRows),
                         RowName<UserToTextRow>);

struct UserFromTextRow {
  const char* name;
  std::string text;
  UserRecord expected;
};

// Reading splits on semicolons and takes the name, the host and the first character of the third
// field: 1, 2 or 3 read as host and anything else as join. Blanks stay in place, and a separator
// inside the name shifts every later field.
const UserFromTextRow kUserFromTextRows[] = {
    {"full line hosting", "Иван;сервер;1", {"Иван", "сервер", true}},
    {"full line joining", "Иван;сервер;0", {"Иван", "сервер", false}},
    {"against the computer", "Иван;сервер;2", {"Иван", "сервер", true, true}},
    {"for three against two computers", "Иван;сервер;3", {"Иван", "сервер", true, false, 0, true}},
    {"another digit", "Иван;сервер;4", {"Иван", "сервер", false}},
    {"name only", "Иван", {"Иван", "", false}},
    {"no third field", "Иван;сервер", {"Иван", "сервер", false}},
    {"empty third field", "Иван;сервер;", {"Иван", "сервер", false}},
    {"other third field", "Иван;сервер;x", {"Иван", "сервер", false}},
    {"only the first role character counts", "Иван;сервер;10", {"Иван", "сервер", true}},
    {"more fields ignored", "Иван;сервер;1;x", {"Иван", "сервер", true}},
    {"separator in the name", "Ив;ан;сервер;1", {"Ив", "ан", false}},
    {"separator in the name before a one", "Ив;ан;1", {"Ив", "ан", true}},
    {"empty line", "", {"", "", false}},
    {"separators only", ";;1", {"", "", true}},
    {"blanks kept", " Иван ; сервер ;1", {" Иван ", " сервер ", true}},
    {"a short pace", "Иван;сервер;2;1", {"Иван", "сервер", true, true, kTrickPaceShort}},
    {"a click for the pace", "Иван;;1;2", {"Иван", "", true, false, kTrickPaceClick}},
    {"an unknown pace", "Иван;;1;3", {"Иван", "", true}},
    {"a pace of two digits", "Иван;;1;12", {"Иван", "", true}},
};

class UserFromTextTest : public testing::TestWithParam<UserFromTextRow> {};

TEST_P(UserFromTextTest, SetsTheThreeValues) {
  // Every flag starts opposite to the expected one, and the pace starts at whichever of 2 or 0
  // differs from the expected value, so each value passes only if UserFromText writes it.
  UserRecord user{"старое", "старый хост", !GetParam().expected.LastRoleHost,
                  !GetParam().expected.LastRoleComputer,
                  static_cast<std::int16_t>(GetParam().expected.TrickPace == 0 ? 2 : 0)};
  UserFromText(user, GetParam().text);
  EXPECT_EQ(user, GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, UserFromTextTest, testing::ValuesIn(kUserFromTextRows),
                         RowName<UserFromTextRow>);

TEST(UserText, ReadsBackWhatItWrites) {
  const UserRecord samples[] = {
      {"Иван Петрович", "игровой-сервер.local", true},
      {"Ёжик", "хост", false},
      {"Ёжик", "хост", true, true},
      {"Ёжик", "хост", true, false, kTrickPaceClick, true},
      {"Player", "", true},
      {"", "", false},
  };
  for (const UserRecord& written : samples) {
    UserRecord read;
    UserFromText(read, UserToText(written));
    EXPECT_EQ(read, written);
  }
}

}  // namespace
// Every field refuses the first value past its last, so a line can never
// carry rules the game does not know.
TEST(IsPlayableConventionsLine, EveryFieldRefusesItsFirstInvalidValue) {
  // Each line changes one field of the standard Сочинка line, so edge.field names the field in a
  // failure.
  for (const ConventionEdge& edge : kConventionEdges) {
    EXPECT_TRUE(IsPlayableConventionsLine(edge.lastValid)) << edge.field;
    EXPECT_FALSE(IsPlayableConventionsLine(edge.firstInvalid)) << edge.field;
  }
}

TEST(IsPlayableConventionsLine, TakesTheLinesTheDialogCanMakeOnly) {
  struct Row {
    const char* line;
    bool playable;
  };
  // Beyond the field limits, the rows refuse the pools -5 and 32768, ten or twelve fields, a
  // missing pool or separator, a letter in the pool and blanks in place of the separator. The 999
  // line shows the largest value of every field accepted together.
  const Row rows[] = {
      {"20;01100100112", true},   {"20;11101110112", true},  {"20;20000110110", true},
      {"999;24221111112", true},  {"32767;01100100112", true},
      {"-5;01100100112", false},  {"32768;01100100112", false},
      {"20;31100100112", false},  // a fourth variant
      {"20;05100100112", false},  {"20;01300100112", false}, {"20;01130100112", false},
      {"20;01102100112", false},  {"20;01100100113", false}, {"20;0110010011", false},
      {"20;011001001120", false}, {";01100100112", false},   {"20", false},
      {"20 0 1 1 0 0 1 0 0 1 1 2", false},                   {"2x;01100100112", false},
      {"", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsPlayableConventionsLine(row.line), row.playable) << row.line;
  }
}

}  // namespace tarvelin
