// What the strong player knows: exactly what the deal flow has shown it.
// The state of either instance holds every hand, so the test deals the same
// deal twice with the unseen cards lying differently and expects the same
// knowledge and the same decisions.

#include "strategy/knowledge.h"

#include <gtest/gtest.h>

#include "cards/bids.h"
#include "cards/play.h"
#include "strategy/advisor.h"
#include "strategy/deal_states.h"

namespace tarvelin::strategy {
namespace {

using test::BuildDeal;
using test::DealPlan;
using test::Moment;
using test::Variation;

// Builds the deal into `v` and gathers what the player sees into `k`.
std::vector<int> Watch(const DealPlan& plan, const Variation& variation, Variables& v,
                       Knowledge& k) {
  // Watch may be called again on the same Knowledge, so it is emptied first; it then holds only
  // what Observe gathers from the sights BuildDeal reports while building this deal.
  k = Knowledge{};
  return BuildDeal(plan, variation, v,
                   [&](Sight sight, Place place) { Observe(k, v, sight, place); });
}

// The same deal with what the player has not been shown dealt otherwise.
Variation Unseen(const DealPlan& plan, const Variables& v, const Knowledge& k,
                 const std::vector<int>& plays) {
  // The seat among Left and Right that is not the dummy is the other player, needed when only that
  // seat's cards are to be changed.
  const Place dummy = DummyPlace(v);
  const Place other = dummy == Place::Left ? Place::Right : Place::Left;
  Variation variation;
  // What may be changed depends on how far the deal has gone: while bidding or declaring, cards
  // move between the Left and Right hands; when defending, only the other player's discard
  // changes; in an all-pass, cards move between the other player and the dummy.
  switch (plan.moment) {
    case Moment::Bidding:
      variation.swaps = test::HiddenSwaps(plan, {Place::Left, Place::Right}, true, plays, k, 5);
      break;
    case Moment::Declaring:
      variation.swaps = test::HiddenSwaps(plan, {Place::Left, Place::Right}, false, plays, k, 5);
      break;
    case Moment::Defending:
      variation.discard = test::OtherDiscard(v, k, other);
      break;
    case Moment::AllPass:
      variation.swaps = test::HiddenSwaps(plan, {other, dummy}, true, plays, k, 5);
      break;
  }
  // The same cards are played in the same order, so both builds reach the same point of the deal.
  variation.plays = plays;
  return variation;
}

// The local player's hand is left out because both builds deal it the same; only the hidden hands,
// the talon and the discard can differ.
bool SameCards(const Variables& a, const Variables& b) {
  return SetOf(a.HandLeft) == SetOf(b.HandLeft) && SetOf(a.HandRight) == SetOf(b.HandRight) &&
         SetOf(a.Talon) == SetOf(b.Talon) && SetOf(a.Discard) == SetOf(b.Discard);
}

const DealPlan kPlans[] = {
    {"first_word_on_the_host", 11, true, 2, Moment::Bidding, kNoBid, 0},
    {"second_word_on_the_joiner", 12, false, 2, Moment::Bidding, 0, 0},
    {"declarer_discarding", 13, true, 1, Moment::Declaring, 5, 0},
    {"defending_a_trump_game", 14, true, 1, Moment::Defending, 3, 7},
    {"defending_no_trumps_on_the_joiner", 15, false, 2, Moment::Defending, 9, 10},
    {"all_pass_after_three_tricks", 16, true, 1, Moment::AllPass, kPass, 6},
    {"all_pass_on_the_joiner", 17, false, 1, Moment::AllPass, kPass, 11},
};

class UnseenCards : public ::testing::TestWithParam<DealPlan> {};

TEST_P(UnseenCards, DoNotChangeKnowledgeOrDecisions) {
  const DealPlan plan = GetParam();
  Variables first;
  Knowledge seenFirst;
  // The first build uses an empty variation, and what it showed decides which cards may lie
  // differently in the second.
  const std::vector<int> plays = Watch(plan, {}, first, seenFirst);
  const Variation variation = Unseen(plan, first, seenFirst, plays);

  Variables second;
  Knowledge seenSecond;
  Watch(plan, variation, second, seenSecond);
  // If the variation moved no card, equal knowledge would prove nothing, so the test stops here.
  ASSERT_FALSE(SameCards(first, second)) << "the unseen cards must lie differently";
  EXPECT_TRUE(seenFirst == seenSecond);

  // Both advisors get the same seed, so any difference in their decisions can only come from the
  // knowledge they are given.
  Advisor advisorFirst(7);
  Advisor advisorSecond(7);
  switch (plan.moment) {
    case Moment::Bidding:
      EXPECT_EQ(advisorFirst.Bid(seenFirst, AllowedBids(first)),
                advisorSecond.Bid(seenSecond, AllowedBids(second)));
      break;
    case Moment::Declaring: {
      const OrderPlan a = advisorFirst.Order(seenFirst, AllowedOrders(first));
      const OrderPlan b = advisorSecond.Order(seenSecond, AllowedOrders(second));
      EXPECT_EQ(a.discard, b.discard);
      EXPECT_EQ(a.game, b.game);
      EXPECT_EQ(a.withoutThree, b.withoutThree);
      break;
    }
    case Moment::Defending:
    case Moment::AllPass:
      EXPECT_EQ(advisorFirst.Play(seenFirst, {true, true, true}).card,
                advisorSecond.Play(seenSecond, {true, true, true}).card);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Deals, UnseenCards, ::testing::ValuesIn(kPlans),
                         [](const ::testing::TestParamInfo<DealPlan>& info) {
                           return std::string(info.param.name);
                         });

TEST(Knowledge, HoldsWhatTheDefenderWasShown) {
  const DealPlan plan{"", 21, true, 1, Moment::Defending, 3, 5};
  Variables v;
  Knowledge k;
  const std::vector<int> plays = Watch(plan, {}, v, k);
  const Place dummy = DummyPlace(v);
  const Place declarer = dummy == Place::Left ? Place::Right : Place::Left;
  EXPECT_EQ(k.dealt, SetOf(v.HandCntr));
  // k.dealt is the whole hand as dealt, while k.hand is only the cards still held, as the second
  // argument of SetOf selects.
  EXPECT_EQ(k.hand, SetOf(v.HandCntr, true));
  EXPECT_TRUE(k.talonSeen);
  EXPECT_EQ(k.talon, SetOf(v.Talon));
  EXPECT_TRUE(k.wholeHandSeen[Index(dummy)]);
  EXPECT_EQ(k.seen[Index(dummy)], SetOf(HandAt(v, dummy)));
  // Of the declarer's hand only the cards he has played.
  EXPECT_FALSE(k.wholeHandSeen[Index(declarer)]);
  EXPECT_EQ(k.seen[Index(declarer)],
            SetOf(HandAt(v, declarer)) & ~SetOf(HandAt(v, declarer), true));
  EXPECT_FALSE(k.discardSeen);
  // Every play the build made must be recorded, in the same order.
  ASSERT_EQ(k.plays.size(), plays.size());
  for (std::size_t i = 0; i < plays.size(); ++i)
    EXPECT_EQ(k.plays[i].card, plays[i]);
  EXPECT_EQ(k.contract, 3.0f);
  EXPECT_TRUE(k.HasDeclarer());
  EXPECT_EQ(k.DeclarerPlace(), declarer);
  // The local player is a defender here, so the declarer is the seat found from the dummy.
  EXPECT_FALSE(k.LocalDeclares());
}

// Contract 6 черв, the local player defends; the dummy leads a spade, the
// declarer plays a diamond: he has shown no spades and no hearts left.
TEST(Knowledge, ANotFollowedSuitIsVoid) {
  Variables v;
  v.IsHost = true;
  v.DealerNo = 1;
  SetSeats(v);
  const Place dummy = DummyPlace(v);
  const Place declarer = dummy == Place::Left ? Place::Right : Place::Left;
  v.HandCntr = {Card{7, 2}, Card{8, 2}};
  HandAt(v, dummy) = {Card{14, 1}, Card{9, 1}};
  HandAt(v, declarer) = {Card{10, 3}, Card{11, 3}};
  v.BidCntr = kPass;
  BidAt(v, declarer) = 3;
  BidAt(v, dummy) = kPass;
  v.Contract = 3;
  v.TableLeft.Mark = v.TableRight.Mark = v.TableCntr.Mark = kPlayed;
  Knowledge k;
  // The public sight comes first, so the contract and the seats are known before any card is seen.
  Observe(k, v, Sight::Public);
  v.TurnNo = kDummy;
  PlayDummyCard(v, dummy, 0);
  // Each card is observed right after it is played, naming the seat that played it.
  Observe(k, v, Sight::CardPlayed, dummy);
  v.TurnNo = PlayerAt(v, declarer);
  ApplyPeerCard(v, Card{10, 3});
  Observe(k, v, Sight::CardPlayed, declarer);
  // The dummy led and was followed by nobody else yet, so it shows no void.
  EXPECT_EQ(k.voids[Index(declarer)], (1u << 0) | (1u << 3));
  EXPECT_EQ(k.voids[Index(dummy)], 0u);
  // Two cards are on the table, and the trick is led from the dummy's seat.
  ASSERT_EQ(k.CurrentTrick().size(), 2u);
  EXPECT_EQ(k.CurrentTrick()[0].place, dummy);
}

TEST(Knowledge, TheDeclarerKnowsHisOwnDiscard) {
  const DealPlan plan{"", 22, false, 1, Moment::Declaring, 4, 0};
  Variables v;
  Knowledge k;
  Watch(plan, {}, v, k);
  // Two cards are marked, discarding is closed and the discard is split off before the order is
  // applied; only then is the public sight observed.
  ToggleDiscardMark(v, 0);
  ToggleDiscardMark(v, 5);
  v.Discarding = false;
  SplitDiscard(v);
  ApplyOrder(v, 5, false);
  Observe(k, v, Sight::Public);
  EXPECT_TRUE(k.LocalDeclares());
  EXPECT_TRUE(k.discardSeen);
  EXPECT_EQ(k.discard, SetOf(v.Discard));
  // After the discard, the declarer's own ten cards are the ones left in his hand.
  EXPECT_EQ(k.ownTen, SetOf(v.HandCntr));
}

TEST(Knowledge, TheMisereGridShowsTheDeclarersHandAndDiscard) {
  const DealPlan plan{"", 23, true, 2, Moment::Defending, kMisere, 0};
  Variables v;
  Knowledge k;
  Watch(plan, {}, v, k);
  const Place declarer = DummyPlace(v) == Place::Left ? Place::Right : Place::Left;
  // A misere defender sees only what has been played until the grid is shown.
  EXPECT_FALSE(k.wholeHandSeen[Index(declarer)]);
  Observe(k, v, Sight::MisereGrid);
  // The grid shows the declarer's whole hand, and his discard along with it.
  EXPECT_TRUE(k.wholeHandSeen[Index(declarer)]);
  EXPECT_EQ(k.seen[Index(declarer)], SetOf(HandAt(v, declarer)));
  EXPECT_EQ(k.discard, SetOf(v.Discard));
}

TEST(Knowledge, ANewDealForgetsTheLastOne) {
  const DealPlan plan{"", 24, true, 1, Moment::Defending, 3, 4};
  Variables v;
  Knowledge k;
  Watch(plan, {}, v, k);
  // The pool is changed along with the deal number to check that totals are still read from the
  // state while the rest of the deal's knowledge is cleared.
  v.MyPula = 6;
  ++v.DealNo;
  Observe(k, v, Sight::Public);
  EXPECT_TRUE(k.plays.empty());
  EXPECT_FALSE(k.talonSeen);
  EXPECT_EQ(k.playedBy[0] | k.playedBy[1] | k.playedBy[2], 0u);
  EXPECT_EQ(k.voids[0] | k.voids[1] | k.voids[2], 0u);
  // The totals follow the state, so the new pool value of 6 is seen even though everything else
  // from the last deal is forgotten.
  EXPECT_EQ(k.totals.myPula, 6);
  EXPECT_EQ(k.dealNo, v.DealNo);
}

}  // namespace
}  // namespace tarvelin::strategy
