/*
 * Tests the trick-scoring routines on a Variables value from Seated, with the contract, lead suit
 * and three table cards set by hand. DecideTrick and DecidePassTrick must return the winner, set
 * TurnNo to that player and add the trick to one tally. CountTrick is checked on its own for which
 * tally gets a trick, including the dummy's. The last test plays one trick on both the host's and
 * the joiner's tables to show they agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "cards/play.h"
#include "notation.h"
#include "seated.h"

namespace tarvelin {
namespace {

// Each row is one trick, and the expected winner shows the rule order: a trump beats the led suit,
// and an off-suit card never wins. For example, under contract 3 (6 черв) with spades led and QS,
// 7H, AS on the table, the right player's lone heart beats the ace.
TEST(DecideTrick, TrumpsFirstThenTheLeadSuit) {
  struct Row {
    const char* name;
    float contract;
    char lead;
    const char* left;
    const char* right;
    const char* cntr;
    Place winner;
  };
  const Row rows[] = {
      {"6 черв: the one trump wins", 3, 'S', "QS", "7H", "AS", Place::Right},
      {"6 без козыря: highest of the led suit", 4, 'D', "KC", "TD", "9D", Place::Right},
      {"higher trump over lower trump", 0, 'H', "AH", "7S", "8S", Place::Cntr},
      {"left trumps alone", 6, 'D', "7C", "AD", "KD", Place::Left},
      {"all follow, no trump played", 0, 'H', "7H", "9H", "KH", Place::Cntr},
      {"all trumps", 12, 'D', "7D", "AD", "9D", Place::Right},
      {"leader wins when nobody follows", 9, 'C', "7C", "AH", "AS", Place::Left},
      {"misere has no trump", 14.5f, 'S', "8H", "9S", "7S", Place::Right},
      {"spade off-suit in 7 пик is a trump", 5, 'H', "AH", "KH", "7S", Place::Cntr},
      {"off-suit ace does not win", 4, 'H', "AS", "8H", "7H", Place::Right},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v = Seated(true, 1);
    v.BidCntr = row.contract;  // the local player declares
    v.Contract = row.contract;
    // The row holds only the suit letter, so a seven of that suit is parsed just to take its Suit.
    v.LeadSuit = ParseCard(std::string("7") + row.lead).Suit;
    v.TableLeft = ParseCard(row.left);
    v.TableRight = ParseCard(row.right);
    v.TableCntr = ParseCard(row.cntr);
    const std::optional<std::int16_t> winner = DecideTrick(v);
    EXPECT_EQ(winner, PlayerAt(v, row.winner));
    EXPECT_EQ(v.TurnNo, PlayerAt(v, row.winner));
    // Exactly one trick is added, to one side.
    EXPECT_EQ(v.OurTakes + v.OpponentTakes, 1);
  }
}

// Contract 4 is treated as no trump in the rows above, and no card here is expected to match lead
// suit value 4. DecideTrick must return nullopt and leave TurnNo and both tallies as they were.
TEST(DecideTrick, CountsNothingWhenNoRuleApplies) {
  Variables v = Seated(true, 1);
  v.Contract = 4;
  v.LeadSuit = 4;
  v.TurnNo = 2;
  v.TableLeft = ParseCard("7S");
  v.TableRight = ParseCard("8C");
  v.TableCntr = ParseCard("9D");
  EXPECT_EQ(DecideTrick(v), std::nullopt);
  EXPECT_EQ(v.OurTakes, 0);
  EXPECT_EQ(v.OpponentTakes, 0);
  EXPECT_EQ(v.TurnNo, 2);
}

TEST(DecidePassTrick, OtherWinsByLeadingUnfollowedOrByRankInSuit) {
  struct Row {
    const char* name;
    char lead;  // 'C' the bottom led, 'O' the other player led
    const char* cntr;
    const char* other;
    bool otherWins;
  };
  // When the bottom leads, the other player wins only with a higher card of the led suit, so an
  // off-suit ace loses to TC. When the other player leads, it wins if the bottom discards or
  // follows lower.
  const Row rows[] = {
      {"bottom leads, other higher in suit", 'C', "TC", "JC", true},
      {"bottom leads, other discards an ace", 'C', "TC", "AD", false},
      {"bottom leads, other lower in suit", 'C', "TC", "9C", false},
      {"other leads, bottom cannot follow", 'O', "7S", "9H", true},
      {"other leads, bottom follows higher", 'O', "TH", "9H", false},
      {"other leads, bottom follows lower", 'O', "8H", "9H", true},
  };
  struct Seating {
    const char* name;
    bool isHost;
    std::int16_t dealerNo;
  };
  const Seating seatings[] = {
      {"dummy at the left", true, 1},
      {"dummy at the right", true, 2},
  };
  // The two dealers put the dummy once at the left and once at the right, with the live opponent
  // in the other place.
  for (const Seating& seating : seatings) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(seating.name) + ": " + row.name);
      Variables v = Seated(seating.isHost, seating.dealerNo);
      v.Contract = kPass;
      const Place dummy = DummyPlace(v);
      const Place otherPlace = dummy == Place::Left ? Place::Right : Place::Left;
      // The dummy's place keeps a stale card from an earlier trick, marked empty.
      TableAt(v, dummy) = ParseCard("AC*");
      TableAt(v, otherPlace) = ParseCard(row.other);
      v.TableCntr = ParseCard(row.cntr);
      // The lead comes from whichever live card led. If the stale AC counted, it would beat TC in
      // every row where the bottom leads clubs.
      v.LeadSuit = (row.lead == 'C' ? v.TableCntr : TableAt(v, otherPlace)).Suit;
      const std::int16_t expected = PlayerAt(v, row.otherWins ? otherPlace : Place::Cntr);
      EXPECT_EQ(DecidePassTrick(v), expected);
      EXPECT_EQ(v.TurnNo, expected);
      // In a pass game the bottom's trick is ours and the other player's goes to the opponents.
      EXPECT_EQ(v.OurTakes, row.otherWins ? 0 : 1);
      EXPECT_EQ(v.OpponentTakes, row.otherWins ? 1 : 0);
    }
  }
}

TEST(CountTrick, TheDummysTricksGoToTheDefender) {
  struct Row {
    const char* name;
    bool localDeclares;
    float contract;
    Place winner;
    bool ours;
  };
  // A trick won by the dummy counts for the defender: it is ours when the local player defends and
  // the opponents' when it declares. The misere row (14.5) follows the same rule.
  const Row rows[] = {
      {"dummy wins, local defends", false, 5, Place::Left, true},
      {"dummy wins, local declares", true, 5, Place::Left, false},
      {"dummy wins a misere trick, local defends", false, 14.5f, Place::Left, true},
      {"local wins as declarer", true, 5, Place::Cntr, true},
      {"local wins as defender", false, 5, Place::Cntr, true},
      {"other wins", false, 5, Place::Right, false},
      {"all-pass, local wins", false, -1, Place::Cntr, true},
      {"all-pass, other wins", false, -1, Place::Right, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v = Seated(true, 1);  // dummy at the left, joiner at the right
    v.Contract = row.contract;
    v.BidCntr = row.localDeclares ? row.contract : kPass;
    // Starting tallies that are not zero show that one side rises by one while the other keeps its
    // count.
    v.OurTakes = 3;
    v.OpponentTakes = 2;
    CountTrick(v, PlayerAt(v, row.winner));
    EXPECT_EQ(v.OurTakes, row.ours ? 4 : 3);
    EXPECT_EQ(v.OpponentTakes, row.ours ? 2 : 3);
    EXPECT_EQ(v.TurnNo, PlayerAt(v, row.winner));
  }
}

TEST(CountTrick, BothInstancesCountTheDummysTrickForTheDefender) {
  // The host declares 7 пик and the joiner defends; the host deals, so the
  // dummy sits at the host's left and at the joiner's right.
  Variables host = Seated(true, 1);
  host.Contract = 5;
  host.BidCntr = 5;
  // From the host's table the joiner sits at the right, so its pass goes in BidRight. From the
  // joiner's table the host is at the left, hence BidLeft = 5 there.
  host.BidRight = kPass;
  Variables joiner = Seated(false, 1);
  joiner.Contract = 5;
  joiner.BidCntr = kPass;
  joiner.BidLeft = 5;
  // The dummy leads the ace of spades, the joiner plays the 8, the host the 7.
  host.TableLeft = ParseCard("AS");
  host.TableRight = ParseCard("8S");
  host.TableCntr = ParseCard("7S");
  joiner.TableRight = ParseCard("AS");
  joiner.TableCntr = ParseCard("8S");
  joiner.TableLeft = ParseCard("7S");
  host.LeadSuit = joiner.LeadSuit = 1;
  // The test stops here if either table picks another winner, before the tallies are read.
  ASSERT_EQ(DecideTrick(host), kDummy);
  ASSERT_EQ(DecideTrick(joiner), kDummy);
  // One trick is counted once on each table: as the opponents' for the declaring host and as the
  // joiner's own.
  EXPECT_EQ(host.OurTakes, 0);
  EXPECT_EQ(host.OpponentTakes, 1);
  EXPECT_EQ(joiner.OurTakes, 1);
  EXPECT_EQ(joiner.OpponentTakes, 0);
}

}  // namespace
}  // namespace tarvelin
