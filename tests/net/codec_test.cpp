/*
 * Tests the wire codec. Cards travel as a rank hex digit and a suit digit, bids and phrase numbers
 * as text, and booleans as True or False. Text converts between UTF-8 and the one-byte code page
 * CP1251, and helpers defuse tags and trim blanks in free text. Decoders turn malformed input into
 * zeros or -1 instead of failing.
 */
#include "net/codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_notation.h"
#include "net/catalogue.h"

namespace tarvelin {
namespace {

using test::CardArray;
using test::ParseCard;

// Loops over all 32 cards, ranks 7 to 14 and suits 1 to 4; a card sent as played decodes as held.
TEST(CardCodec, EveryCardOfThePackTravelsAndComesBack) {
  for (std::int16_t suit = 1; suit <= 4; ++suit) {
    for (std::int16_t rank = 7; rank <= 14; ++rank) {
      const Card card{rank, suit, kPlayed};  // the mark never travels
      const std::string message = "Kerbo010:" + EncodeCard(card);
      EXPECT_EQ(DecodeCardAt(message, 0), (Card{rank, suit, kHeld})) << message;
    }
  }
}

TEST(CardCodec, WrittenFormOfCards) {
  struct Row {
    const char* card;
    const char* wire;
  };
  // QD parses to rank 12 and suit 3 and is written as the hex digit C then 3; TS is rank 10, so
  // A1.
  const Row rows[] = {
      {"QD", "C3"}, {"TS", "A1"}, {"AH", "E4"}, {"7C", "72"}, {"JS", "B1"}, {"KH", "D4"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(EncodeCard(ParseCard(row.card)), row.wire) << row.card;
  }
}

TEST(CardCodec, MalformedCardsReadLeniently) {
  struct Row {
    const char* name;
    std::string message;
    Card expected;
  };
  // Rank and suit are read independently, and each falls to 0 when its character is invalid.
  // Lower-case hex still reads, and a digit suit outside 1 to 4 passes through unchanged.
  const Row rows[] = {
      {"lower-case rank", "Kerbo010:c3", {12, 3, 0}},
      {"rank not hexadecimal", "Kerbo010:Z3", {0, 3, 0}},
      {"suit not a digit", "Kerbo010:Cx", {12, 0, 0}},
      {"suit blank", "Kerbo010:C ", {12, 0, 0}},
      {"cut after the rank", "Kerbo010:C", {12, 0, 0}},
      {"no payload", "Kerbo010:", {0, 0, 0}},
      {"shorter than a tag", "Ker", {0, 0, 0}},
      {"suit outside the pack", "Kerbo010:E9", {14, 9, 0}},
      {"Cyrillic bytes", "Kerbo010:Жж", {0, 0, 0}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DecodeCardAt(row.message, 0), row.expected) << row.name;
  }
}

TEST(CardCodec, CardListsKeepTheirOrderAndPlaces) {
  const auto hand = CardArray<10>("7S QH AD TC 8S 9C JD KH AS 7H");
  const std::string message = "Kerbo004:" + EncodeCards(hand);
  // Nine characters of tag plus two per card.
  ASSERT_EQ(message.size(), 9u + 20u);
  for (std::size_t k = 0; k < hand.size(); ++k) {
    EXPECT_EQ(DecodeCardAt(message, k), hand[k]) << k;
  }
  // Past the end of the list there is nothing.
  EXPECT_EQ(DecodeCardAt(message, 10), (Card{0, 0, 0}));
  // An index far past the end still gives the all-zero card.
  EXPECT_EQ(DecodeCardAt(message, 1000000), (Card{0, 0, 0}));
}

TEST(BidCodec, FixedFormAndReadBack) {
  struct Row {
    float bid;
    const char* wire;
  };
  // Non-negative bids carry a leading blank, negative zero is written as zero, and only 14.5 keeps
  // a decimal.
  const Row rows[] = {
      {-1.0f, "-1"},  {0.0f, " 0"},     {-0.0f, " 0"},  {1.0f, " 1"},
      {14.0f, " 14"}, {14.5f, " 14.5"}, {15.0f, " 15"}, {24.0f, " 24"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(EncodeBid(row.bid), row.wire) << row.bid;
    EXPECT_EQ(DecodeBid(row.wire), row.bid) << row.wire;
  }
}

TEST(BidCodec, MalformedPayloadsReadAsNumbersOrZero) {
  struct Row {
    const char* payload;
    float expected;
  };
  // Only the leading number is read: 14,5 stops at the comma and gives 14, and no number at all
  // gives 0.
  const Row rows[] = {
      {"", 0.0f}, {"abc", 0.0f}, {" 7xyz", 7.0f}, {"14,5", 14.0f}, {"  -1", -1.0f},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DecodeBid(row.payload), row.expected) << '"' << row.payload << '"';
  }
}

TEST(BoolCodec, TrueAndFalse) {
  EXPECT_EQ(EncodeBool(true), "True");
  EXPECT_EQ(EncodeBool(false), "False");
}

TEST(PhraseNumberCodec, NumbersInAndOutOfRange) {
  struct Row {
    const char* payload;
    int expected;
  };
  // Only 0 to 63 are valid; anything else numeric becomes -1, and a non-number becomes 0.
  // Fractions round half to even, so 20.5 gives 20, 21.5 gives 22, and 63.5 rounds to 64 and is
  // rejected; 1e1 reads as 10.
  const Row rows[] = {
      {"0", 0},    {"21", 21},  {"63", 63},   {"64", -1},   {"-1", -1},
      {"", 0},     {"abc", 0},  {"20.5", 20}, {"21.5", 22}, {"99999999", -1},
      {" 48", 48}, {"1e1", 10}, {"63.5", -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DecodePhraseNumber(row.payload), row.expected) << '"' << row.payload << '"';
  }
}

TEST(Cp1251, CyrillicNamesTravelAsOneBytePerLetter) {
  const std::string name = "Вася Пупкин";
  const std::string wire = Utf8ToCp1251(name);
  EXPECT_EQ(wire, "\xC2\xE0\xF1\xFF \xCF\xF3\xEF\xEA\xE8\xED");
  EXPECT_EQ(Cp1251ToUtf8(wire), name);
}

TEST(Cp1251, EveryAssignedByteComesBack) {
  for (int byte = 0; byte < 256; ++byte) {
    // 0x98 decodes to the replacement character, which cannot map back to it.
    if (byte == 0x98) {
      continue;  // the one unassigned byte
    }
    const std::string wire(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(wire)), wire) << byte;
  }
}

TEST(Cp1251, CharactersOutsideTheCodePage) {
  struct Row {
    const char* name;
    std::string utf8;
    std::string wire;
  };
  // A character with no byte in the code page becomes one question mark. A broken or cut UTF-8
  // sequence costs only its own bytes, so the letters after it survive.
  const Row rows[] = {
      {"Ё and ё", "Ёё", "\xA8\xB8"},
      {"euro sign", "€", "\x88"},
      {"check mark", "a✓b", "a?b"},
      {"two CJK characters", "日本", "??"},
      {"emoji", "😀!", "?!"},
      {"cut UTF-8 sequence at the end", "A\xE2\x9C", "A?"},
      {"stray continuation byte", "\x80K", "?K"},
      {"broken sequence keeps the next letters",
       "\xE2"
       "Kerbo",
       "?Kerbo"},
      {"empty", "", ""},
      {"NUL byte", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Utf8ToCp1251(row.utf8), row.wire) << row.name;
  }
}

TEST(Cp1251, UnassignedByteReadsAsReplacementCharacter) {
  EXPECT_EQ(Cp1251ToUtf8("a\x98z"), "a\xEF\xBF\xBDz");
}

TEST(DefuseTags, TagsInFreeTextLoseTheirForm) {
  struct Row {
    const char* name;
    std::string text;
    std::string safe;
  };
  // A blank goes before the colon of every Kerbo plus three digits plus colon; text lacking any of
  // these parts is left alone.
  const Row rows[] = {
      {"whole text a tag", "Kerbo008:", "Kerbo008 :"},
      {"tag at the end", "привет Kerbo008:", "привет Kerbo008 :"},
      {"card message inside", "a Kerbo010:C3 b", "a Kerbo010 :C3 b"},
      {"two tags in a row", "Kerbo008:Kerbo009: 1", "Kerbo008 :Kerbo009 : 1"},
      {"tag after a false start", "KerboKerbo001:", "KerboKerbo001 :"},
      {"unknown code still a tag", "Kerbo999:", "Kerbo999 :"},
      {"two digits only", "Kerbo08:", "Kerbo08:"},
      {"lower case", "kerbo008:", "kerbo008:"},
      {"no colon", "Kerbo008", "Kerbo008"},
      {"plain text", "Играй до конца.", "Играй до конца."},
  };
  for (const Row& row : rows) {
    const std::string safe = DefuseTags(row.text);
    EXPECT_EQ(safe, row.safe) << row.name;
    EXPECT_EQ(DefuseTags(safe), safe) << row.name << ": defusing twice changes nothing";
    // No position in the result may start a tag, which keeps typed text from being read as a
    // message.
    for (std::size_t pos = 0; pos < safe.size(); ++pos) {
      EXPECT_FALSE(IsTagAt(safe, pos)) << row.name << " at " << pos;
    }
  }
}

TEST(TrimBlanks, LeadingAndTrailingBlanksOnly) {
  struct Row {
    const char* text;
    const char* trimmed;
  };
  const Row rows[] = {
      {"  привет  ", "привет"}, {"a  b", "a  b"}, {"   ", ""}, {"", ""}, {" x", "x"}, {"x ", "x"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TrimBlanks(row.text), row.trimmed) << '"' << row.text << '"';
  }
}

}  // namespace
}  // namespace tarvelin
