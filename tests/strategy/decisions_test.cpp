// The strong player's decisions on hands whose right answer any Preferans
// player knows, and the points its decisions are weighed in.

#include <gtest/gtest.h>

#include "cards/bids.h"
#include "strategy/advisor.h"
#include "strategy/deal_values.h"

namespace tarvelin::strategy {
namespace {

// The host, the joiner dealing: the dummy sits at the right, the joiner at the
// left, and the host speaks first.
Knowledge FirstWord(const char* hand) {
  Knowledge k;
  k.dealNo = 1;
  k.isHost = true;
  k.dealerNo = 2;
  k.playerAt = {kHostPlayer, kJoinerPlayer, kDummy};
  k.bids = {kNoBid, kNoBid, kPass};
  k.highestBids = k.bids;
  k.bidTurns = 1;
  k.turnNo = kHostPlayer;
  k.dealt = k.hand = k.ownTen = k.seen[0] = ParseSet(hand);
  k.wholeHandSeen[0] = true;
  return k;
}

BidOptions Everything() {
  BidOptions options;
  options.Game.fill(true);
  options.Misere = true;
  return options;
}

struct BidRow {
  const char* name;
  const char* hand;
  enum { Pass, Game, Misere } expected;
};

class FirstWords : public ::testing::TestWithParam<BidRow> {};

TEST_P(FirstWords, AreWhatAPlayerWouldSay) {
  const BidRow row = GetParam();
  Advisor advisor(3);
  const float bid = advisor.Bid(FirstWord(row.hand), Everything());
  switch (row.expected) {
    case BidRow::Pass:
      EXPECT_EQ(bid, kPass);
      break;
    case BidRow::Game:
      EXPECT_GE(bid, 0);
      EXPECT_NE(bid, kMisere);
      break;
    case BidRow::Misere:
      EXPECT_EQ(bid, kMisere);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hands, FirstWords,
    ::testing::Values(
        BidRow{"long_trumps_and_aces", "AS KS QS JS 10S 9S AH KH AD KD", BidRow::Game},
        BidRow{"no_trick_and_no_misere", "10S 8S JC 9C 8C QD 10D 8D QH 9H", BidRow::Pass},
        BidRow{"sevens_and_eights", "7S 8S 7C 8C 9C 7D 8D 7H 8H 9H", BidRow::Misere}),
    [](const ::testing::TestParamInfo<BidRow>& info) { return std::string(info.param.name); });

// The other player has ordered 6 пик after taking the talon; the local
// player decides whether to whist.
struct WhistRow {
  const char* name;
  const char* hand;
  const char* talon;
  bool whist;
};

class Whists : public ::testing::TestWithParam<WhistRow> {};

TEST_P(Whists, FollowTheTricksInHand) {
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
  Advisor advisor(9);
  EXPECT_EQ(advisor.Whist(k), row.whist);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, Whists,
    ::testing::Values(
        WhistRow{"trump_honours_and_aces", "AS KS QS 10S AH AD AC KC 7D 8H", "7H 8C", true},
        // Not a trick in the hand, and the talon gave the declarer the top
        // trumps: the dummy's cards cannot make up for it.
        WhistRow{"sevens_and_eights", "7S 8S 7C 8C 9C 7D 8D 7H 8H 9H", "AS KS", false}),
    [](const ::testing::TestParamInfo<WhistRow>& info) { return std::string(info.param.name); });

// The declarer, after the whist, sees every hand. The dummy has led and the
// defender followed; the declarer holds nothing but winners.
Knowledge DeclarerToPlay(const char* mine, const char* dummy, const char* other, int dummyLead,
                         int otherCard, float contract) {
  Knowledge k;
  k.dealNo = 1;
  k.isHost = true;
  k.dealerNo = 1;
  k.playerAt = {kHostPlayer, kDummy, kJoinerPlayer};
  k.bids = {contract, kPass, kPass};
  k.highestBids = k.bids;
  k.contract = contract;
  k.whisting = true;
  k.seen = {ParseSet(mine), ParseSet(dummy), ParseSet(other)};
  k.wholeHandSeen = {true, true, true};
  k.dealt = k.ownTen = k.seen[0];
  k.hand = k.seen[0];
  k.plays = {{Place::Left, dummyLead}, {Place::Right, otherCard}};
  k.playedBy = {0, Bit(dummyLead), Bit(otherCard)};
  k.turnNo = kHostPlayer;
  return k;
}

TEST(CardPlay, TheDeclarerClaimsWhenEveryTrickIsHis) {
  const Knowledge k = DeclarerToPlay(
      "AS KS QS JS 10S AH KH QH AD KD", "7C 8C 9C 10C JC 7D 8D 9D 7H 8H",
      "QC KC AC QD JD 10D JH 10H 9H 9S", IndexOf(Card{7, 2}), IndexOf(Card{14, 2}), 4);
  Advisor advisor(5);
  // Clubs led: the declarer has none and cannot win this trick, so the claim
  // waits; he throws a card that costs nothing.
  const CardTurn now = advisor.Play(k, {true, true, true});
  EXPECT_FALSE(now.offer.has_value());
  EXPECT_NE(now.card, kNoCard);
}

TEST(CardPlay, ProvenOffersAreMadeAndOnlyThose) {
  // Diamonds led: every card of the declarer wins from here on.
  const Knowledge k = DeclarerToPlay(
      "AS KS QS JS 10S AH KH QH AD KD", "7C 8C 9C 10C JC 7D 8D 9D 7H 8H",
      "QC KC AC QD JD 10D JH 10H 9H 9S", IndexOf(Card{7, 3}), IndexOf(Card{10, 3}), 4);
  Advisor advisor(5);
  const CardTurn claim = advisor.Play(k, {true, true, true});
  ASSERT_TRUE(claim.offer.has_value());
  EXPECT_EQ(*claim.offer, Offer::RestMine);
  // With that offer refused, nothing else is proven for his side: he plays.
  const CardTurn play = advisor.Play(k, {false, true, true});
  EXPECT_FALSE(play.offer.has_value());
  EXPECT_TRUE(play.card == IndexOf(Card{13, 3}) || play.card == IndexOf(Card{14, 3}));
  // The defender's "Остальные мои" would give the declarer nothing: refused;
  // "Моих больше нет" gives him what he takes anyway: accepted.
  EXPECT_FALSE(advisor.Accept(k, Offer::RestMine));
  EXPECT_TRUE(advisor.Accept(k, Offer::NoMore));
}

// Standard Сочинка from an empty sheet: a pool point is 10 whists, a mountain
// point -10, whists count one each.
struct ValueRow {
  const char* name;
  std::int16_t variant;
  float contract;
  bool localDeclares;
  int declarerTricks;
  double expected;
};

class PlayedGames : public ::testing::TestWithParam<ValueRow> {};

TEST_P(PlayedGames, AreWorthTheirEntries) {
  const ValueRow row = GetParam();
  Knowledge k;
  k.isHost = true;
  k.conventions.Variacy = row.variant;
  if (row.variant == kLeningrad) k.conventions.Whist = 1;
  const DealValues values(k);
  EXPECT_EQ(values.Played(row.contract, row.localDeclares, row.declarerTricks), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PlayedGames,
    ::testing::Values(
        // Pool 2, the defender's whists 8.
        ValueRow{"six_made_exactly", kSochi, 0, true, 6, 20 - 8},
        // Mountain 2; whists 10 and 2 more for the trick short.
        ValueRow{"six_one_down", kSochi, 0, true, 5, -20 - 12},
        ValueRow{"six_one_down_for_the_defender", kSochi, 0, false, 5, 20 + 12},
        // Ленинградка doubles whists and mountain; a pool point is worth 20.
        ValueRow{"leningrad_seven_made", kLeningrad, 8, true, 7, 80 - 24},
        ValueRow{"clean_misere", kSochi, kMisere, true, 0, 100},
        ValueRow{"misere_caught_twice", kSochi, kMisere, true, 2, -200}),
    [](const ::testing::TestParamInfo<ValueRow>& info) { return std::string(info.param.name); });

TEST(DealValues, APoolAboutToCloseIsWorthLess) {
  Knowledge k;
  k.isHost = true;
  const double open = DealValues(k).Played(0, true, 6);
  k.totals.myPula = 19;  // of 20: one point fits, the other goes over
  const double closing = DealValues(k).Played(0, true, 6);
  EXPECT_EQ(open, 12);
  // The point over the pool goes to the other's pool, for 10 whists.
  EXPECT_EQ(closing, 10 - 10 + 10 - 8);
}

TEST(DealValues, AllPassTricksCostByThePrice) {
  Knowledge k;
  k.isHost = true;
  k.dealerNo = 1;
  const DealValues values(k);
  // Сочинка, 1 a trick, x1 x2 x3: seven against three is 4 into the mountain.
  EXPECT_EQ(values.AllPass(7, 1), -40);
  EXPECT_EQ(values.AllPass(7, 2), -80);
  EXPECT_EQ(values.AllPass(5, 1), 0);
  // No trick: one point into the pool besides.
  EXPECT_EQ(values.AllPass(0, 1), 100 + 10);
}

}  // namespace
}  // namespace tarvelin::strategy
