#include "net/catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelin {
namespace {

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

TEST(IsCertainlyComplete, PayloadFormsByTag) {
  const std::string deck(64, '7');
  struct Row {
    const char* name;
    std::string message;
    bool expected;
  };
  const Row rows[] = {
      {"deck of 32 cards", "Kerbo003:" + deck, true},
      {"deck one card short", "Kerbo003:" + deck.substr(2), false},
      {"deck too long", "Kerbo003:" + deck + "7", false},
      {"host hand", "Kerbo004:" + std::string(20, '8'), true},
      {"joiner hand", "Kerbo005:" + std::string(20, '8'), true},
      {"dummy hand", "Kerbo006:" + std::string(20, '8'), true},
      {"hand cut", "Kerbo006:" + std::string(19, '8'), false},
      {"talon", "Kerbo007:C3E4", true},
      {"talon cut", "Kerbo007:C3E", false},
      {"card", "Kerbo010:C3", true},
      {"card cut", "Kerbo010:C", false},
      {"discard", "Kerbo012:7172", true},
      {"step signal", "Kerbo008:", true},
      {"step signal with a payload", "Kerbo008:x", false},
      {"quit", "Kerbo014:", true},
      {"window closed", "Kerbo015:", true},
      {"offer rest mine", "Kerbo019:", true},
      {"accept own game", "Kerbo026:", true},
      {"refuse own game", "Kerbo027:", true},
      {"without three", "Kerbo031:", true},
      {"bid pass", "Kerbo009:-1", true},
      {"bid 6 spades", "Kerbo009: 0", true},
      {"bid 1, sent in one piece", "Kerbo009: 1", true},
      {"bid 2", "Kerbo009: 2", true},
      {"bid 3", "Kerbo009: 3", true},
      {"bid 13", "Kerbo009: 13", true},
      {"bid 14", "Kerbo009: 14", true},
      {"bid 14 and a point", "Kerbo009: 14.", false},
      {"misere", "Kerbo009: 14.5", true},
      {"bid 24", "Kerbo009: 24", true},
      {"bid without a blank", "Kerbo009:5", false},
      {"bid blank only", "Kerbo009: ", false},
      {"bid minus only", "Kerbo009:-", false},
      {"bid 25 does not exist", "Kerbo009: 25", false},
      {"contract misere", "Kerbo011: 14.5", true},
      {"contract 1", "Kerbo011: 1", true},
      {"contract 20", "Kerbo011: 20", true},
      {"whist", "Kerbo013:True", true},
      {"pass", "Kerbo013:False", true},
      {"whist cut", "Kerbo013:Tru", false},
      {"whist lower case", "Kerbo013:true", false},
      {"phrase 0", "Kerbo029:0", true},
      {"phrase 1", "Kerbo029:1", true},
      {"phrase 6", "Kerbo029:6", true},
      {"phrase 7", "Kerbo029:7", true},
      {"phrase 21", "Kerbo029:21", true},
      {"phrase 63", "Kerbo029:63", true},
      {"phrase 64 does not exist", "Kerbo029:64", false},
      {"phrase empty", "Kerbo029:", false},
      {"conventions", "Kerbo030:20;01100100112", true},
      {"conventions long pool", "Kerbo030:100;01100100112", true},
      {"conventions one value short", "Kerbo030:20;0110010011", false},
      {"conventions without semicolon", "Kerbo030:20", false},
      {"name", "Kerbo002:Вася", false},
      {"chat", "Kerbo028:привет", false},
      {"never sent 001", "Kerbo001:", false},
      {"unknown code", "Kerbo099:", false},
      {"no tag", "hello", false},
      {"empty", "", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsCertainlyComplete(row.message), row.expected) << row.name;
  }
}

}  // namespace
}  // namespace tarvelin
