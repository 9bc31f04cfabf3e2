// Whole biddings driven turn by turn as the deal loop drives them: the dummy
// passes at its turns, the players' words come from a script, BidTurns grows
// after every turn and the end rules are applied after it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cards/bids.h"
#include "core/seats.h"

namespace tarvelin {
namespace {

// One of the four seatings every scripted bidding is replayed in: the local side as host or
// joiner, and which PlayerNo, 1 or 2, deals.
struct Seating {
  const char* name;
  bool isHost;
  std::int16_t dealerNo;
};

constexpr Seating kSeatings[] = {
    {"host, host deals", true, 1},
    {"joiner, host deals", false, 1},
    {"host, joiner deals", true, 2},
    {"joiner, joiner deals", false, 2},
};

struct Outcome {
  int endTurn = 0;                       // BidTurns when the bidding ended; 0 if the script ran out
  std::optional<std::int16_t> declarer;  // PlayerNo
  float winning = kNoBid;
  float nonDealerBid = kNoBid;
  float dummyBid = kNoBid;
};

// Replays a bidding from the dummy's opening pass. Each dummy turn writes a pass to the dummy's
// place, and each player turn writes the next scripted word to that player's place. Then the turn
// moves on, BidTurns counts it, and EndOfBidding may rewrite the bids and stop the loop.
Outcome RunBidding(const Seating& seating, const std::vector<float>& script) {
  Variables v;
  v.IsHost = seating.isHost;
  v.DealerNo = seating.dealerNo;
  SetSeats(v);
  v.TurnNo = kDummy;
  std::size_t next = 0;
  Outcome outcome;
  while (true) {
    if (v.TurnNo == kDummy) {
      BidAt(v, DummyPlace(v)) = kPass;
    } else {
      // A script too short to end the bidding returns the default Outcome, whose endTurn of 0
      // fails the caller's first assertion.
      if (next == script.size()) return outcome;
      BidAt(v, PlaceOf(v, v.TurnNo)) = script[next++];
    }
    v.TurnNo = NextPlayer(v, v.TurnNo);
    ++v.BidTurns;
    if (EndOfBidding(v)) break;
  }
  // Read only after EndOfBidding has run, so these are the bids it left behind, such as a misere
  // it turned into a pass.
  outcome.endTurn = v.BidTurns;
  const std::optional<Place> place = DeclarerPlace(v);
  // After an all-pass no place holds a game, so declarer stays empty and winning keeps kNoBid.
  if (place) {
    outcome.declarer = PlayerAt(v, *place);
    outcome.winning = BidAt(v, *place);
  }
  outcome.nonDealerBid = BidAt(v, PlaceOf(v, NonDealer(v)));
  outcome.dummyBid = BidAt(v, DummyPlace(v));
  return outcome;
}

enum class Who { Nobody, Dealer, NonDealer };

TEST(EndOfBidding, EndsTheTurnSequencesAsTheGameRulesSay) {
  struct Row {
    const char* name;
    std::vector<float> words;  // the players' words in turn order
    int endTurn;
    Who declarer;
    float winning;
    float nonDealerAfter;  // the non-dealer's bid once the bidding is over
  };
  // The words start with the non-dealer, who speaks first after the dummy's pass, so the end turn
  // counts the dummy's turns too. For example, 6 пик, 6 треф, пас runs dummy 1, non-dealer 2,
  // dealer 3, dummy 4, non-dealer 5, and ends at 5 with the dealer's 6 треф.
  const Row rows[] = {
      {"пас, пас: all-pass", {-1, -1}, 3, Who::Nobody, kNoBid, -1},
      {"6 пик, пас", {0, -1}, 3, Who::NonDealer, 0, 0},
      {"пас, 7 черв: the dealer's single word is final", {-1, 8}, 3, Who::Dealer, 8, -1},
      {"6 пик, 6 треф, пас: the dummy's turn 4 does not end it", {0, 1, -1}, 5, Who::Dealer, 1, -1},
      {"6 пик, 6 треф, 6 бубен, пас", {0, 1, 2, -1}, 6, Who::NonDealer, 2, 2},
      {"мизер, пас", {14.5f, -1}, 3, Who::NonDealer, 14.5f, 14.5f},
      {"мизер, 9 пик: misere overbid ends at once", {14.5f, 15}, 3, Who::Dealer, 15, -1},
      {"7 бубен, мизер, пас", {7, 14.5f, -1}, 5, Who::Dealer, 14.5f, -1},
      {"7 бубен, мизер, 9 пик", {7, 14.5f, 15}, 5, Who::NonDealer, 15, 15},
      {"7 бубен, мизер, 10 без козыря", {7, 14.5f, 24}, 5, Who::NonDealer, 24, 24},
  };
  for (const Seating& seating : kSeatings) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(seating.name) + ": " + row.name);
      const Outcome outcome = RunBidding(seating, row.words);
      ASSERT_EQ(outcome.endTurn, row.endTurn);
      // PlayerNo is 1 or 2, so the non-dealer is whichever of the two does not deal.
      const std::int16_t dealer = seating.dealerNo;
      const std::int16_t nonDealer = dealer == 1 ? 2 : 1;
      switch (row.declarer) {
        case Who::Nobody:
          EXPECT_EQ(outcome.declarer, std::nullopt);
          break;
        case Who::Dealer:
          EXPECT_EQ(outcome.declarer, dealer);
          break;
        case Who::NonDealer:
          EXPECT_EQ(outcome.declarer, nonDealer);
          break;
      }
      EXPECT_EQ(outcome.winning, row.winning);
      EXPECT_EQ(outcome.nonDealerBid, row.nonDealerAfter);
      // The dummy only ever passes, whatever the seating or script.
      EXPECT_EQ(outcome.dummyBid, kPass);
    }
  }
}

TEST(EndOfBidding, SingleStatesAfterATurn) {
  struct Row {
    const char* name;
    float left, cntr, right;
    std::int16_t bidTurns;
    bool ends;
    float leftAfter, cntrAfter, rightAfter;
  };
  // Here -2 marks a place that has not spoken and -1 a pass. A bid above misere ends the bidding
  // at once and turns a misere and any lower game into passes. Two passes end it only from turn 3.
  const Row rows[] = {
      {"two passes before the dealer's word", -1, -2, -1, 2, false, -1, -2, -1},
      {"one pass only", -1, 0, 1, 4, false, -1, 0, 1},
      {"two passes after turn 3", -1, -1, 5, 3, true, -1, -1, 5},
      {"misere overbid", -1, 14.5f, 15, 3, true, -1, -1, 15},
      {"misere overbid turns lower games into passes too", 14.5f, 7, 16, 5, true, -1, -1, 16},
      {"misere alone does not end it", -1, 7, 14.5f, 3, false, -1, 7, 14.5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v;
    v.BidLeft = row.left;
    v.BidCntr = row.cntr;
    v.BidRight = row.right;
    v.BidTurns = row.bidTurns;
    // EndOfBidding both answers and edits v, so the bids are compared after the call.
    EXPECT_EQ(EndOfBidding(v), row.ends);
    EXPECT_EQ(v.BidLeft, row.leftAfter);
    EXPECT_EQ(v.BidCntr, row.cntrAfter);
    EXPECT_EQ(v.BidRight, row.rightAfter);
  }
}

}  // namespace
}  // namespace tarvelin
