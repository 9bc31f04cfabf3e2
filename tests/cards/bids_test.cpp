/*
 * Table-driven tests of the bid scale and the bidding, ordering and whisting rules from
 * cards/bids.h, each row on a fresh Variables. Values run 0 to 24, five strains to a level from 6
 * пик up, with misere at 14.5 between 8 без козыря and 9 пик. A value of -1 is a pass and -2 a
 * place that has not spoken. Rows set only the place bids, BidTurns and the convention fields a
 * rule reads.
 */
#include "cards/bids.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelin {
namespace {

// Game buttons enabled, as "lowest..24", or "none".
std::string EnabledRange(const std::array<bool, 25>& game) {
  // Skips the disabled low buttons, then requires every button from the first enabled one up to 24
  // to be enabled. For example, games enabled only at 5..10 report gap at 11, and an all-false
  // array reports none.
  int lowest = 0;
  while (lowest < 25 && !game[static_cast<std::size_t>(lowest)])
    ++lowest;
  for (int i = lowest; i < 25; ++i) {
    if (!game[static_cast<std::size_t>(i)]) return "gap at " + std::to_string(i);
  }
  return lowest == 25 ? "none" : std::to_string(lowest) + "..24";
}

TEST(BidName, NamesTheWholeScaleAndNothingElse) {
  struct Row {
    float bid;
    const char* name;
  };
  // Value v names level 6 plus v / 5 rounded down, in strain v % 5, counting пик, треф, бубен,
  // черв, без козыря. So 13 is level 8 in strain 3: 8 черв. 14.5 is misere, and any other value
  // off the scale, fractional or not, names nothing.
  const Row rows[] = {
      {-2, ""},
      {-1, "пас"},
      {0, "6 пик"},
      {1, "6 треф"},
      {2, "6 бубен"},
      {3, "6 черв"},
      {4, "6 без козыря"},
      {5, "7 пик"},
      {6, "7 треф"},
      {7, "7 бубен"},
      {8, "7 черв"},
      {9, "7 без козыря"},
      {10, "8 пик"},
      {11, "8 треф"},
      {12, "8 бубен"},
      {13, "8 черв"},
      {14, "8 без козыря"},
      {14.5f, "мизер"},
      {15, "9 пик"},
      {16, "9 треф"},
      {17, "9 бубен"},
      {18, "9 черв"},
      {19, "9 без козыря"},
      {20, "10 пик"},
      {21, "10 треф"},
      {22, "10 бубен"},
      {23, "10 черв"},
      {24, "10 без козыря"},
      // Off the scale.
      {-3, ""},
      {-0.5f, ""},
      {3.5f, ""},
      {25, ""},
  };
  for (const Row& row : rows)
    EXPECT_EQ(BidName(row.bid), row.name) << row.bid;
}

TEST(MaxBid, IsTheLargestOfTheThree) {
  struct Row {
    float a, b, c, max;
  };
  // Misere counts as 14.5, so it beats 8 без козыря at 14 and loses to 9 пик at 15.
  const Row rows[] = {
      {-1, -2, -1, -1},       {14.5f, -1, 15, 15}, {-2, -2, -2, -2},
      {14, 14.5f, -1, 14.5f}, {24, -1, 0, 24},     {-1, 3, -2, 3},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(MaxBid(row.a, row.b, row.c), row.max) << row.a << " " << row.b << " " << row.c;
  }
}

TEST(TrumpSuitAndLevel, FollowTheStrainAndLevelOfTheValue) {
  struct Row {
    float contract;
    std::int16_t trump;
    std::int16_t level;
  };
  // Trump 1 to 4 is пик to черв, and 0 is no trump. For example, 22 gives 22 % 5 = 2, бубен, so
  // trump 3 at level 10. Misere and passes give 0 for both, and a game's own tricks equal its
  // level.
  const Row rows[] = {
      {0, 1, 6},   {1, 2, 6},     {2, 3, 6},  {3, 4, 6},  {4, 0, 6},  {5, 1, 7},
      {9, 0, 7},   {13, 4, 8},    {14, 0, 8}, {15, 1, 9}, {19, 0, 9}, {22, 3, 10},
      {24, 0, 10}, {14.5f, 0, 0}, {-1, 0, 0}, {-2, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.contract);
    EXPECT_EQ(TrumpSuit(row.contract), row.trump);
    EXPECT_EQ(GameLevel(row.contract), row.level);
    EXPECT_EQ(OwnGameTricks(row.contract), row.level);
  }
}

TEST(AllowedBids, EnableGamesAboveTheFloorAndMisereOnlyAsAFirstWord) {
  struct Row {
    const char* name;
    float left, cntr, right;  // the dummy sits at the left
    std::int16_t bidTurns;
    std::int16_t passCount;
    std::int16_t passExit;
    const char* games;
    bool misere;
  };
  // After all-pass deals the floor is 5 values per deal, capped at PassExit deals: PassCount 3
  // with PassExit 2 gives 2 × 5 = 10, 8 пик. Once a game is bid, the floor becomes the next game
  // above the highest bid. Misere stays open only until some bid reaches it or the speaker has
  // already spoken.
  const Row rows[] = {
      {"first speaker of the game", -1, -2, -2, 1, 0, 1, "0..24", true},
      {"after one all-pass deal, PassExit 0", -1, -2, -2, 1, 1, 0, "0..24", true},
      {"after two all-pass deals, PassExit 0", -1, -2, -2, 1, 2, 0, "0..24", true},
      {"after one all-pass deal, PassExit 1", -1, -2, -2, 1, 1, 1, "5..24", true},
      {"after two all-pass deals, PassExit 1", -1, -2, -2, 1, 2, 1, "5..24", true},
      {"after one all-pass deal, PassExit 2", -1, -2, -2, 1, 1, 2, "5..24", true},
      {"after two all-pass deals, PassExit 2", -1, -2, -2, 1, 2, 2, "10..24", true},
      {"after three all-pass deals, PassExit 2", -1, -2, -2, 1, 3, 2, "10..24", true},
      {"all-pass floor gone once a game is bid", -1, -2, 10, 2, 2, 2, "11..24", true},
      {"opponent bid 7 бубен", -1, -2, 7, 2, 0, 1, "8..24", true},
      {"opponent bid 8 без козыря", -1, -2, 14, 2, 0, 1, "15..24", true},
      {"opponent bid misere", -1, -2, 14.5f, 2, 0, 1, "15..24", false},
      {"opponent bid 9 черв", -1, -2, 18, 2, 0, 1, "19..24", false},
      {"opponent bid 10 без козыря", -1, -2, 24, 2, 0, 1, "none", false},
      {"second word", -1, 0, 1, 4, 0, 1, "2..24", false},
      {"own earlier bid is the highest", -1, 6, 5, 4, 0, 1, "7..24", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v;
    v.BidLeft = row.left;
    v.BidCntr = row.cntr;
    v.BidRight = row.right;
    v.BidTurns = row.bidTurns;
    v.PassCount = row.passCount;
    v.Conv.PassExit = row.passExit;
    const BidOptions options = AllowedBids(v);
    EXPECT_EQ(EnabledRange(options.Game), row.games);
    EXPECT_EQ(options.Misere, row.misere);
    EXPECT_TRUE(options.Pass);
  }
}

TEST(BidButtonTakesEffect, WithJumpsForbiddenOnlyTheLowestEnabledGameCounts) {
  struct Row {
    const char* name;
    float opponent;
    std::int16_t passCount;
    std::int16_t tradeJumps;
    int button;
    bool takes;
  };
  // TradeJumps 1 lets only the lowest enabled game count, so over 6 бубен (2) only 6 черв (3)
  // does. TradeJumps 0 lets any enabled game count. Buttons outside 0..24 never count.
  const Row rows[] = {
      {"jumps forbidden, next game up", 7, 0, 1, 8, true},
      {"jumps forbidden, a jump", 7, 0, 1, 9, false},
      {"jumps forbidden, the top", 7, 0, 1, 24, false},
      {"jumps forbidden, 6 черв over 6 бубен", 2, 0, 1, 3, true},
      {"jumps forbidden, 7 пик over 6 бубен", 2, 0, 1, 5, false},
      {"jumps forbidden, first word 6 пик", -2, 0, 1, 0, true},
      {"jumps forbidden, first word 6 треф", -2, 0, 1, 1, false},
      {"jumps forbidden, lowest after all-pass", -2, 2, 1, 10, true},
      {"jumps forbidden, above the all-pass floor", -2, 2, 1, 11, false},
      {"jumps allowed, a jump", 7, 0, 0, 9, true},
      {"jumps allowed, the top", 7, 0, 0, 24, true},
      {"a disabled button", 7, 0, 0, 7, false},
      {"below the scale", -2, 0, 0, -1, false},
      {"above the scale", -2, 0, 0, 25, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v;
    // The opponent bids after the dummy's pass at turn 2. PassExit 2 means a PassCount of 2 raises
    // the opening floor to 10.
    v.BidLeft = kPass;  // the dummy's opening pass
    v.BidRight = row.opponent;
    v.BidTurns = 2;
    v.PassCount = row.passCount;
    v.Conv.PassExit = 2;
    EXPECT_EQ(BidButtonTakesEffect(AllowedBids(v), row.tradeJumps, row.button), row.takes);
  }
}

TEST(ApplyLocalBid, StoresTheBidAndEndsTheAllPassRunUnlessItIsAPass) {
  struct Row {
    float bid;
    std::int16_t passCount;
  };
  // A pass leaves PassCount at 2, while misere or any game resets it to 0.
  const Row rows[] = {{-1, 2}, {14.5f, 0}, {0, 0}, {24, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bid);
    Variables v;
    v.PassCount = 2;
    ApplyLocalBid(v, row.bid);
    EXPECT_EQ(v.BidCntr, row.bid);
    EXPECT_EQ(v.PassCount, row.passCount);
  }
}

TEST(DeclarerPlace, IsTheFirstPlaceHoldingTheHighestBid) {
  struct Row {
    const char* name;
    float left, cntr, right;
    std::optional<Place> place;
  };
  // There is no declarer without a game, so three passes and three silent places both give none.
  // With two games the higher one wins, so 8 over 3 puts the declarer on the right.
  const Row rows[] = {
      {"three passes", -1, -1, -1, std::nullopt}, {"nobody has spoken", -2, -2, -2, std::nullopt},
      {"bottom", -1, 5, -1, Place::Cntr},         {"left", 14.5f, -1, -1, Place::Left},
      {"right", -1, -1, 24, Place::Right},        {"highest of two games", -1, 3, 8, Place::Right},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v;
    v.BidLeft = row.left;
    v.BidCntr = row.cntr;
    v.BidRight = row.right;
    EXPECT_EQ(DeclarerPlace(v), row.place);
  }
}

TEST(AllowedOrders, OfferTheWinningBidAndEveryHigherGame) {
  struct Row {
    const char* name;
    float winning;
    std::int16_t wo3WoWhist;
    bool automatic;
    const char* games;
    bool withoutThreeShown;
  };
  // Misere, and 10 без козыря when Wo3WoWhist is 1, are ordered automatically with no game
  // buttons. Otherwise the games run from the winning bid to 24. Without three is shown when
  // Wo3WoWhist is 0, except on misere.
  const Row rows[] = {
      {"8 бубен, without three allowed", 12, 0, false, "12..24", true},
      {"7 пик, without three forbidden", 5, 1, false, "5..24", false},
      {"6 пик", 0, 0, false, "0..24", true},
      {"misere", 14.5f, 0, true, "none", false},
      {"10 без козыря, without three forbidden", 24, 1, true, "none", false},
      {"10 без козыря, without three allowed", 24, 0, false, "24..24", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v;
    v.BidLeft = kPass;
    v.BidCntr = row.winning;
    v.BidRight = kPass;
    v.Conv.Wo3WoWhist = row.wo3WoWhist;
    const OrderOptions options = AllowedOrders(v);
    EXPECT_EQ(options.Automatic, row.automatic);
    EXPECT_EQ(EnabledRange(options.Game), row.games);
    EXPECT_EQ(options.WithoutThreeShown, row.withoutThreeShown);
  }
}

TEST(ApplyOrder, SetsContractAndBidAndWithoutThreeOrdersTheLowestGame) {
  struct Row {
    const char* name;
    float winning;
    float game;
    bool withoutThree;
    float contract;
  };
  // Without three ignores the game button and keeps the winning bid, so 12 stays 12 though button
  // 20 was pressed. BidCntr always follows the contract.
  const Row rows[] = {
      {"the winning bid", 12, 12, false, 12},
      {"a higher game", 12, 15, false, 15},
      {"without three, whatever button", 12, 20, true, 12},
      {"without three on 7 пик", 5, 5, true, 5},
      {"automatic misere", 14.5f, 14.5f, false, 14.5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v;
    v.BidLeft = kPass;
    v.BidCntr = row.winning;
    v.BidRight = kPass;
    v.Conv.Wo3WoWhist = 0;
    // Starting WithoutThree opposite to the row shows that ApplyOrder overwrites it in both
    // directions.
    v.WithoutThree = !row.withoutThree;  // left over from an earlier deal
    ApplyOrder(v, row.game, row.withoutThree);
    EXPECT_EQ(v.Contract, row.contract);
    EXPECT_EQ(v.BidCntr, row.contract);
    EXPECT_EQ(v.WithoutThree, row.withoutThree);
  }
}

TEST(WhistDecision, MisereAndCheckedTenArePlayedWithoutThreeIsNot) {
  struct Row {
    const char* name;
    float contract;
    std::int16_t ten;
    bool withoutThree;
    WhistRule rule;
  };
  // Misere is always played. With Ten 1 a level-10 contract is also always played, even without
  // three, while 9 без козыря at 19 still asks. Other without-three contracts are not played, and
  // the rest ask.
  const Row rows[] = {
      {"misere", 14.5f, 0, false, WhistRule::AlwaysPlayed},
      {"10 пик checked", 20, 1, false, WhistRule::AlwaysPlayed},
      {"10 без козыря checked, without three", 24, 1, true, WhistRule::AlwaysPlayed},
      {"10 пик whisted", 20, 0, false, WhistRule::Ask},
      {"10 пик whisted, without three", 20, 0, true, WhistRule::NotPlayed},
      {"9 без козыря under Ten 1", 19, 1, false, WhistRule::Ask},
      {"8 бубен, without three", 12, 1, true, WhistRule::NotPlayed},
      {"6 пик", 0, 1, false, WhistRule::Ask},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v;
    v.Contract = row.contract;
    v.Conv.Ten = row.ten;
    v.WithoutThree = row.withoutThree;
    EXPECT_EQ(WhistDecision(v), row.rule);
  }
}

}  // namespace
}  // namespace tarvelin
