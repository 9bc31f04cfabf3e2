// The duplicate match's deals: the bidding between two thinkers as the deal
// flow runs it, the settlement by best play and its score, on deals worked
// out by hand; and the calls each player makes on hands whose right call is
// clear.

#include "strategy/duplicate_deal.h"

#include <gtest/gtest.h>

#include "cards/bids.h"
#include "cards/deck.h"
#include "core/seats.h"
#include "settings/conventions.h"
#include "strategy/thinker.h"

namespace tarvelin::strategy {
namespace {

Hand HandOf(const char* text) {
  Hand hand{};
  std::size_t i = 0;
  for (CardSet rest = ParseSet(text); rest && i < hand.size(); rest &= rest - 1)
    hand[i++] = CardAt(Lowest(rest));
  return hand;
}

// The first deal of a game, the host dealing, with these hands; standard
// Сочинка unless told.
Variables DealOf(const char* host, const char* joiner, const char* dummy, const char* talon,
                 const char* conventions = "20;01100100112") {
  Variables v = DuplicateDeal(1, Conventions{});
  ConventionsFromText(v.Conv, conventions);
  v.HandCntr = HandOf(host);
  HandAt(v, PlaceOf(v, kJoinerPlayer)) = HandOf(joiner);
  HandAt(v, PlaceOf(v, kDummy)) = HandOf(dummy);
  const Hand two = HandOf(talon);
  v.Talon = {two[0], two[1]};
  SortHand(v.HandCntr);
  return v;
}

Auction Won(std::int16_t declarer, float bid) {
  Auction auction;
  auction.declarerNo = declarer;
  auction.winning = bid;
  auction.bids[static_cast<std::size_t>(declarer)] = bid;
  return auction;
}

// --- Settlement ---------------------------------------------------------------

// Eight spades and the top hearts: every trick is the host's.
constexpr const char* kSolidSpades = "AS KS QS JS 10S 9S 8S 7S AH KH";
constexpr const char* kJoinerTops = "AC KC QC JC AD KD QD JD QH JH";
constexpr const char* kDummyRest = "10C 9C 8C 7C 10D 9D 8D 7D 10H 9H";
// The three lowest cards of every suit but hearts, and the others' tops.
constexpr const char* kLowest = "7S 8S 9S 7C 8C 9C 7D 8D 9D 7H";
constexpr const char* kHighBlack = "AS KS QS JS 10S AC KC QC JC 10C";
constexpr const char* kHighRed = "AD KD QD JD 10D AH KH QH JH 10H";

struct SettleRow {
  const char* name;
  const char* host;
  const char* joiner;
  const char* dummy;
  const char* talon;
  std::int16_t declarer;  // -1: all-pass
  float bid;
  float contract;  // as best play orders it
  bool whisted;
  int declarerTricks;
  int hostPoints;  // standard Сочинка from an empty sheet: pool +10, mountain -10, whist 1
};

class Settlements : public ::testing::TestWithParam<SettleRow> {};

TEST_P(Settlements, AreBestPlayScoredByTheSheet) {
  const SettleRow row = GetParam();
  const Variables dealt = DealOf(row.host, row.joiner, row.dummy, row.talon);
  Solver solver;
  const Auction auction = row.declarer < 0 ? Auction{} : Won(row.declarer, row.bid);
  DeclarerChances chances;
  if (!auction.AllPass()) chances = SolveDeclarer(dealt, row.declarer, row.bid == kMisere, solver);
  const Settlement s = Settle(dealt, auction, chances, solver);
  EXPECT_EQ(s.contract, row.contract);
  EXPECT_EQ(s.whisted, row.whisted);
  EXPECT_EQ(s.declarerTricks, row.declarerTricks);
  EXPECT_EQ(s.hostPoints, row.hostPoints);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, Settlements,
    ::testing::Values(
        // Bid six, best play takes all ten: the host orders the ten, which is
        // always played under "Проверяется", and writes 10 into his pool.
        SettleRow{"cold_ten_ordered_over_a_six", kSolidSpades, kJoinerTops, kDummyRest, "7H 8H",
                  kHostPlayer, 0, 20, true, 10, 100},
        // The joiner holds it all and declares: the host's points are his loss.
        SettleRow{"cold_ten_of_the_joiner", kJoinerTops, kSolidSpades, kDummyRest, "7H 8H",
                  kJoinerPlayer, 0, 20, true, 10, -100},
        // Nothing but sevens and eights and two nines: no card can be made to
        // win. A clean misere, pool 10.
        SettleRow{"clean_misere", "7S 8S 7C 8C 9C 7D 8D 7H 8H 9H", "AS KS QS JS AC KC QC AD KD QD",
                  "10S 9S JC 10C JD 10D 9D AH KH QH", "JH 10H", kHostPlayer, kMisere, kMisere, true,
                  0, 100},
        // The host's cards are the lowest of every suit: they never win a
        // trick. All-pass: ten tricks to the joiner, his mountain 10, the
        // host's pool 1.
        SettleRow{"all_pass_swept_by_the_joiner", kLowest, kHighBlack, kHighRed, "8H 9H", -1, kPass,
                  kPass, false, 0, 100 + 10},
        // The same cards bid as a six: every order fails without a trick, the
        // six costs least: mountain 2 x 6, the defender's whists 2 x 10 and
        // 2 x 6 for the tricks short of his four.
        SettleRow{"hopeless_six_is_whisted_and_fails", kLowest, kHighBlack, kHighRed, "8H 9H",
                  kHostPlayer, 0, 0, true, 0, -120 - 32}),
    [](const ::testing::TestParamInfo<SettleRow>& info) { return std::string(info.param.name); });

// Where a ten may be passed ("Вистуется"), nothing is to be had from a
// cold one: the defender passes it, the pool is 10 all the same.
TEST(Settlement, AColdTenIsPassedWhereATenMayBe) {
  const Variables dealt = DealOf(kSolidSpades, kJoinerTops, kDummyRest, "7H 8H", "20;01100000112");
  Solver solver;
  const Settlement s = Settle(dealt, Won(kHostPlayer, 0),
                              SolveDeclarer(dealt, kHostPlayer, false, solver), solver);
  EXPECT_EQ(s.contract, 20);
  EXPECT_FALSE(s.whisted);
  EXPECT_EQ(s.hostPoints, 100);
  // Bid as a six, the contract may not be lowered below the bid: a ten bid
  // as a ten is ordered the same.
  const Settlement ten = Settle(dealt, Won(kHostPlayer, 20),
                                SolveDeclarer(dealt, kHostPlayer, false, solver), solver);
  EXPECT_EQ(ten.contract, 20);
}

// --- The bidding ------------------------------------------------------------------

TEST(Auctions, RepeatForTheSameSeed) {
  const Variables dealt = DuplicateDeal(42, Conventions{});
  auto play = [&] {
    auto host = MakeThinker(Thinking::Strong, 7, Effort::Quick());
    auto joiner = MakeThinker(Thinking::Reference, 8, Effort::Quick());
    return RunAuction(dealt, *host, *joiner);
  };
  const Auction first = play();
  const Auction second = play();
  EXPECT_EQ(first.bids, second.bids);
  EXPECT_EQ(first.highest, second.highest);
  EXPECT_EQ(first.declarerNo, second.declarerNo);
  EXPECT_EQ(first.winning, second.winning);
}

TEST(Auctions, DealTheSameCardsForTheSameSeed) {
  const Variables a = DuplicateDeal(42, Conventions{});
  const Variables b = DuplicateDeal(42, Conventions{});
  const Variables c = DuplicateDeal(43, Conventions{});
  EXPECT_EQ(SetOf(a.HandCntr), SetOf(b.HandCntr));
  EXPECT_EQ(SetOf(a.Talon), SetOf(b.Talon));
  EXPECT_NE(SetOf(a.HandCntr), SetOf(c.HandCntr));
  // Three hands of ten and the talon: the whole pack.
  EXPECT_EQ(SetOf(a.HandCntr) | SetOf(a.HandLeft) | SetOf(a.HandRight) | SetOf(a.Talon), kFullPack);
}

// The host deals, so the joiner has the first word. Each row names the call
// each player makes on the joiner's hand: the reference first, then the
// strong player.
enum class Call { Pass, Game, Misere, NotMisere };

struct CallRow {
  const char* name;
  const char* joiner;
  const char* host;
  const char* dummy;
  const char* talon;
  Call reference;
  Call strong;
};

Call CallOf(float bid) {
  if (bid == kPass) return Call::Pass;
  return bid == kMisere ? Call::Misere : Call::Game;
}

class FirstCalls : public ::testing::TestWithParam<CallRow> {};

TEST_P(FirstCalls, AreTheRightOnes) {
  const CallRow row = GetParam();
  const Variables dealt = DealOf(row.host, row.joiner, row.dummy, row.talon);
  for (Thinking thinking : {Thinking::Reference, Thinking::Strong}) {
    SCOPED_TRACE(thinking == Thinking::Strong ? "strong" : "reference");
    // The host passes whatever he holds, so the joiner's first word is seen
    // alone.
    class Passer : public Thinker {
     public:
      float Bid(const Knowledge&, const BidOptions&) override { return kPass; }
      OrderPlan Order(const Knowledge&, const OrderOptions&) override { return {}; }
      bool Whist(const Knowledge&) override { return false; }
      CardTurn Play(const Knowledge&, const std::array<bool, 3>&) override { return {}; }
      bool Accept(const Knowledge&, Offer) override { return false; }
    } host;
    auto joiner = MakeThinker(thinking, 11);
    const Auction auction = RunAuction(dealt, host, *joiner);
    const Call call = CallOf(auction.highest[kJoinerPlayer]);
    const Call expected = thinking == Thinking::Strong ? row.strong : row.reference;
    if (expected == Call::NotMisere) {
      EXPECT_NE(call, Call::Misere);
    } else {
      EXPECT_EQ(call, expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    ClearHands, FirstCalls,
    ::testing::Values(CallRow{"cold_ten", kSolidSpades, kJoinerTops, kDummyRest, "7H 8H",
                              Call::Game, Call::Game},
                      CallRow{"nothing_to_play", "10S 8S JC 9C 8C QD 10D 8D QH 9H",
                              "AS KS 9S AC KC AD KD JD AH KH", "QS JS 7S QC 10C 7C 9D 7D 10H 8H",
                              "7H JH", Call::Pass, Call::Pass},
                      CallRow{"misere_that_cannot_be_caught", "7S 8S 7C 8C 9C 7D 8D 7H 8H 9H",
                              "AS KS QS JS AC KC QC AD KD QD", "10S 9S JC 10C JD 10D 9D AH KH QH",
                              "JH 10H", Call::Misere, Call::Misere},
                      CallRow{"misere_with_four_aces_and_kings", "7S AS KS 7C 8C AD 7D 7H 8H AH",
                              "QS JS 10S AC KC QC QD JD KH QH", "9S 8S JC 10C 9C KD 10D 9D JH 10H",
                              "8D 9H", Call::NotMisere, Call::NotMisere}),
    [](const ::testing::TestParamInfo<CallRow>& info) { return std::string(info.param.name); });

// The other player has ordered 6 пик after taking the talon; the host, who
// dealt, decides whether to whist.
struct WhistRow {
  const char* name;
  const char* hand;
  const char* talon;
  bool reference;
  bool strong;
};

class WhistCalls : public ::testing::TestWithParam<WhistRow> {};

TEST_P(WhistCalls, FollowTheTricksInHand) {
  const WhistRow row = GetParam();
  Knowledge k;
  k.dealNo = 1;
  k.isHost = true;
  k.dealerNo = 1;
  k.playerAt = {kHostPlayer, kDummy, kJoinerPlayer};
  k.bids = {kPass, kPass, 0};
  k.highestBids = k.bids;
  k.contract = 0;
  k.dealt = k.hand = k.ownTen = k.seen[0] = ParseSet(row.hand);
  k.wholeHandSeen[0] = true;
  k.talon = ParseSet(row.talon);
  k.talonSeen = true;
  for (Thinking thinking : {Thinking::Reference, Thinking::Strong}) {
    SCOPED_TRACE(thinking == Thinking::Strong ? "strong" : "reference");
    auto thinker = MakeThinker(thinking, 9);
    EXPECT_EQ(thinker->Whist(k), thinking == Thinking::Strong ? row.strong : row.reference);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ClearHands, WhistCalls,
    ::testing::Values(
        // Four trumps with the top three and three aces: the six fails.
        WhistRow{"trump_honours_and_aces", "AS KS QS 10S AH AD AC KC 7D 8H", "7H 8C", true, true},
        // Not a trick in the hand, and the talon gave the declarer the top
        // trumps: the dummy's cards cannot make up for it.
        WhistRow{"sevens_and_eights", "7S 8S 7C 8C 9C 7D 8D 7H 8H 9H", "AS KS", false, false}),
    [](const ::testing::TestParamInfo<WhistRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvelin::strategy
