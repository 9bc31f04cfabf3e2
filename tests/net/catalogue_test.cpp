/*
 * Table-driven tests for the tag catalogue. IsTagAt decides whether a tag starts at a given
 * position, and FormOf sorts a whole message into Whole, Unfinished, OpenEnded, Broken or FreeText
 * by its tag and payload. Each row streams its own name into the failure message, so a failing row
 * is named in the output.
 */
#include "net/catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelin {
namespace {

// A tag is the capital word Kerbo, three digits and a colon, starting exactly at pos. The code
// need not be in the catalogue, so 999 passes. A position past the end or an empty text gives
// false rather than an error.
TEST(IsTagAt, FormOfATag) {
  struct Row {
    const char* name;
    std::string text;
    std::size_t pos;
    bool expected;
  };
  const Row rows[] = {
      {"tag at the start", "Kerbo008:", 0, true},
      {"tag after text", "abcKerbo010:C3", 3, true},
      {"position before the tag", "abcKerbo010:C3", 2, false},
      {"code outside the catalogue", "Kerbo999:", 0, true},
      {"cut tag", "Kerbo00", 0, false},
      {"letter in the code", "Kerbo0a8:", 0, false},
      {"lower-case k", "kerbo008:", 0, false},
      {"no colon", "Kerbo0089", 0, false},
      {"position past the end", "Kerbo008:", 10, false},
      {"empty", "", 0, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsTagAt(row.text, row.pos), row.expected) << row.name;
  }
}

// A bid needs a leading blank unless it is negative, so 5 without a blank is Broken, while a lone
// blank or minus is Unfinished. Conventions need a pool, a semicolon and eleven digits: a missing
// digit or semicolon is Unfinished, and a twelfth digit, a letter or an empty pool is Broken.
TEST(FormOf, PayloadFormsByTag) {
  // 64 characters are 32 two-character cards, so one pair fewer is Unfinished and one character
  // more is Broken.
  const std::string deck(64, '7');
  struct Row {
    const char* name;
    std::string message;
    MessageForm expected;
  };
  // Unfinished means the bytes so far could still grow into a valid payload. OpenEnded means they
  // are valid now but could also begin a longer payload. Broken means no continuation helps. Bid 1
  // is OpenEnded because 10 to 19 may follow, while bid 3 is Whole because 30 exceeds 24. Phrase 6
  // may grow to 60 to 63, but phrase 7 cannot, since 70 exceeds 63.
  const Row rows[] = {
      {"deck of 32 cards", "Kerbo003:" + deck, MessageForm::Whole},
      {"deck one card short", "Kerbo003:" + deck.substr(2), MessageForm::Unfinished},
      {"deck too long", "Kerbo003:" + deck + "7", MessageForm::Broken},
      {"host hand", "Kerbo004:" + std::string(20, '8'), MessageForm::Whole},
      {"joiner hand", "Kerbo005:" + std::string(20, '8'), MessageForm::Whole},
      {"dummy hand", "Kerbo006:" + std::string(20, '8'), MessageForm::Whole},
      {"hand cut", "Kerbo006:" + std::string(19, '8'), MessageForm::Unfinished},
      {"talon", "Kerbo007:C3E4", MessageForm::Whole},
      {"talon cut", "Kerbo007:C3E", MessageForm::Unfinished},
      {"card", "Kerbo010:C3", MessageForm::Whole},
      {"card cut", "Kerbo010:C", MessageForm::Unfinished},
      {"discard", "Kerbo012:7172", MessageForm::Whole},
      {"step signal", "Kerbo008:", MessageForm::Whole},
      {"step signal with a payload", "Kerbo008:x", MessageForm::Broken},
      {"quit", "Kerbo014:", MessageForm::Whole},
      {"window closed", "Kerbo015:", MessageForm::Whole},
      {"offer rest mine", "Kerbo019:", MessageForm::Whole},
      {"accept own game", "Kerbo026:", MessageForm::Whole},
      {"refuse own game", "Kerbo027:", MessageForm::Whole},
      {"without three", "Kerbo031:", MessageForm::Whole},
      {"bid pass", "Kerbo009:-1", MessageForm::Whole},
      {"bid 6 spades", "Kerbo009: 0", MessageForm::Whole},
      {"bid 1, which 10 to 19 begin", "Kerbo009: 1", MessageForm::OpenEnded},
      {"bid 2, which 20 to 24 begin", "Kerbo009: 2", MessageForm::OpenEnded},
      {"bid 3", "Kerbo009: 3", MessageForm::Whole},
      {"bid 13", "Kerbo009: 13", MessageForm::Whole},
      {"bid 14, which misere begins", "Kerbo009: 14", MessageForm::OpenEnded},
      {"bid 14 and a point", "Kerbo009: 14.", MessageForm::Unfinished},
      {"misere", "Kerbo009: 14.5", MessageForm::Whole},
      {"bid 24", "Kerbo009: 24", MessageForm::Whole},
      {"bid without a blank", "Kerbo009:5", MessageForm::Broken},
      {"bid blank only", "Kerbo009: ", MessageForm::Unfinished},
      {"bid minus only", "Kerbo009:-", MessageForm::Unfinished},
      {"bid 25 does not exist", "Kerbo009: 25", MessageForm::Broken},
      {"contract misere", "Kerbo011: 14.5", MessageForm::Whole},
      {"contract 1", "Kerbo011: 1", MessageForm::OpenEnded},
      {"contract 20", "Kerbo011: 20", MessageForm::Whole},
      {"whist", "Kerbo013:True", MessageForm::Whole},
      {"pass", "Kerbo013:False", MessageForm::Whole},
      {"whist cut", "Kerbo013:Tru", MessageForm::Unfinished},
      {"whist lower case", "Kerbo013:true", MessageForm::Broken},
      {"phrase 0", "Kerbo029:0", MessageForm::Whole},
      {"phrase 1, which 10 to 19 begin", "Kerbo029:1", MessageForm::OpenEnded},
      {"phrase 6, which 60 to 63 begin", "Kerbo029:6", MessageForm::OpenEnded},
      {"phrase 7", "Kerbo029:7", MessageForm::Whole},
      {"phrase 21", "Kerbo029:21", MessageForm::Whole},
      {"phrase 63", "Kerbo029:63", MessageForm::Whole},
      {"phrase 64 does not exist", "Kerbo029:64", MessageForm::Broken},
      {"phrase empty", "Kerbo029:", MessageForm::Unfinished},
      {"conventions", "Kerbo030:20;01100100112", MessageForm::Whole},
      {"conventions long pool", "Kerbo030:100;01100100112", MessageForm::Whole},
      {"conventions one value short", "Kerbo030:20;0110010011", MessageForm::Unfinished},
      {"conventions without semicolon", "Kerbo030:20", MessageForm::Unfinished},
      {"conventions one value too many", "Kerbo030:20;011001001120", MessageForm::Broken},
      {"conventions with a letter", "Kerbo030:20;0110010011x", MessageForm::Broken},
      {"conventions without a pool", "Kerbo030:;01100100112", MessageForm::Broken},
      {"whist followed by more", "Kerbo013:TrueX", MessageForm::Broken},
      {"empty slot, never sent", "Kerbo016:", MessageForm::Broken},
      {"name", "Kerbo002:Вася", MessageForm::FreeText},
      {"chat", "Kerbo028:привет", MessageForm::FreeText},
      {"never sent 001", "Kerbo001:", MessageForm::Broken},
      {"unknown code", "Kerbo099:", MessageForm::Broken},
      {"no tag", "hello", MessageForm::Broken},
      {"empty", "", MessageForm::Broken},
  };
  // Name and chat payloads are FreeText whatever they hold; unknown codes and text without a tag
  // are Broken.
  for (const Row& row : rows) {
    EXPECT_EQ(FormOf(row.message), row.expected) << row.name;
  }
}

}  // namespace
}  // namespace tarvelin
