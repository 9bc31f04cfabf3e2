// The strong computer player: it never reads a hand it has not been shown (the
// same deal with the unseen cards lying differently gets the same decision),
// and it never clicks what the rules do not allow.

#include "game/strong_player.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cards/bids.h"
#include "cards/deck.h"
#include "cards/play.h"
#include "strategy/deal_states.h"

namespace tarvelin {
namespace {

using test::BuildDeal;
using test::DealPlan;
using test::Moment;
using test::Variation;

// Clicks the way the session takes them, remembered.
class Clicks : public TableActions {
 public:
  // Holds a reference to the state, so the Variables must outlive the Clicks; discard clicks
  // change that state in place.
  explicit Clicks(Variables& v) : v_(v) {}
  void ClickCntrCard(int k) override {
    // While discarding, a click marks or unmarks the card as the session would, and `played` stays
    // empty.
    if (v_.Discarding) {
      ToggleDiscardMark(v_, k);
      return;
    }
    // Only the card is remembered: nothing moves to the table, so the hand in `v_` reads as before
    // the click.
    played = v_.HandCntr[static_cast<std::size_t>(k)];
  }
  void ClickDummyCard(Place place, int k) override {
    played = HandAt(v_, place)[static_cast<std::size_t>(k)];
  }
  // Done only when exactly two cards are marked; with one or three the flag stays false and Decide
  // reports "no discard".
  void ClickDiscardNext() override { discardDone = ChosenDiscards(v_) == 2; }
  void MakeOffer(int slot) override { offer = slot; }
  // Every slot counts as open, so any offer the player tries is recorded.
  bool OfferAvailable(int) const override { return true; }
  void SendChat(const std::string&) override {}
  void SendPhrase(int) override {}

  // Empty means no click of that kind was made.
  std::optional<Card> played;
  std::optional<int> offer;
  bool discardDone = false;

 private:
  Variables& v_;
};

// What the player decided at the plan's moment, as text to compare.
std::string Decide(const DealPlan& plan, const Variation& variation, std::vector<int>* plays) {
  Variables v;
  // Fixed seeds give both calls of Decide the same player, so a different answer can only come
  // from a different deal.
  StrongPlayer player(v, Rng(31), Rng(32));
  // Each thing the deal shows reaches the player through its Show call; the misère grid shows it
  // nothing. The returned plays are kept so the varied deal can replay them.
  const std::vector<int> played =
      BuildDeal(plan, variation, v, [&](strategy::Sight sight, Place place) {
        switch (sight) {
          case strategy::Sight::Public:
            player.ShowBids();
            break;
          case strategy::Sight::HandFaceUp:
            player.ShowHand(place, false);
            break;
          case strategy::Sight::Talon:
            player.ShowTalon();
            break;
          case strategy::Sight::CardPlayed:
            player.ShowTable(place);
            break;
          case strategy::Sight::MisereGrid:
            break;
        }
      });
  // Only the first call asks for the plays; the second passes nullptr.
  if (plays) *plays = played;
  Clicks clicks(v);
  switch (plan.moment) {
    case Moment::Bidding:
      return "bid " + std::to_string(player.ChooseBid(AllowedBids(v)));
    case Moment::Declaring: {
      // The declarer first marks two cards; SplitDiscard takes them out before the order is
      // chosen.
      player.TakeTurn(LocalTurn::Discard, clicks);
      if (!clicks.discardDone) return "no discard";
      SplitDiscard(v);
      const OrderChoice order = player.ChooseOrder(AllowedOrders(v));
      return "discard " + CardName(v.Discard[0]) + ", " + CardName(v.Discard[1]) + "; order " +
             std::to_string(order.game) + (order.withoutThree ? " without three" : "");
    }
    case Moment::Defending:
    case Moment::AllPass: {
      // When the turn is the dummy's, the dummy's playable cards are marked and the dummy's turn
      // is asked for.
      const bool dummy = v.TurnNo == kDummy;
      if (dummy) {
        MarkPlayableDummy(v);
      } else {
        MarkPlayableCntr(v);
      }
      player.TakeTurn(dummy ? LocalTurn::PlayDummyCard : LocalTurn::PlayOwnCard, clicks);
      // An offer is reported ahead of any card clicked in the same turn.
      if (clicks.offer) return "offer " + std::to_string(*clicks.offer);
      return clicks.played ? "card " + CardName(*clicks.played) : "no card";
    }
  }
  return {};
}

const DealPlan kPlans[] = {
    {"first_word_on_the_joiner", 41, false, 1, Moment::Bidding, kNoBid, 0},
    {"answer_to_six_spades_on_the_host", 42, true, 1, Moment::Bidding, 0, 0},
    {"declarer_discards_and_orders", 43, false, 2, Moment::Declaring, 6, 0},
    {"defender_plays_a_suit_game", 44, true, 2, Moment::Defending, 7, 4},
    {"defender_plays_no_trumps", 45, false, 1, Moment::Defending, 4, 9},
    {"all_pass_card", 46, true, 2, Moment::AllPass, kPass, 8},
};

class StrongPlayerUnseenCards : public ::testing::TestWithParam<DealPlan> {};

TEST_P(StrongPlayerUnseenCards, GiveTheSameDecision) {
  const DealPlan plan = GetParam();
  std::vector<int> plays;
  // The first decision, on the plan's own deal, also records the plays made up to that moment.
  const std::string first = Decide(plan, {}, &plays);

  // What the player saw, to keep it; then the rest dealt otherwise.
  Variables v;
  // A second build of the same deal fills `seen` with what the player was shown, so only other
  // cards are moved.
  strategy::Knowledge seen;
  BuildDeal(plan, {}, v,
            [&](strategy::Sight sight, Place place) { strategy::Observe(seen, v, sight, place); });
  const Place dummy = DummyPlace(v);
  // The defender who is not the dummy.
  const Place other = dummy == Place::Left ? Place::Right : Place::Left;
  Variation variation;
  variation.plays = plays;
  switch (plan.moment) {
    case Moment::Bidding:
      variation.swaps = test::HiddenSwaps(plan, {Place::Left, Place::Right}, true, plays, seen, 9);
      break;
    case Moment::Declaring:
      variation.swaps = test::HiddenSwaps(plan, {Place::Left, Place::Right}, false, plays, seen, 9);
      break;
    case Moment::Defending:
      variation.discard = test::OtherDiscard(v, seen, other);
      break;
    case Moment::AllPass:
      variation.swaps = test::HiddenSwaps(plan, {other, dummy}, true, plays, seen, 9);
      break;
  }
  // A variation that changes nothing would make the equal decisions prove nothing.
  ASSERT_TRUE(!variation.swaps.empty() || variation.discard != 0);
  EXPECT_EQ(Decide(plan, variation, nullptr), first);
  // The decision must be real: a result beginning "no ", such as "no card", fails.
  EXPECT_NE(first.rfind("no ", 0), 0u) << first;
}

INSTANTIATE_TEST_SUITE_P(Deals, StrongPlayerUnseenCards, ::testing::ValuesIn(kPlans),
                         [](const ::testing::TestParamInfo<DealPlan>& info) {
                           // Each plan's name becomes its test name.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tarvelin
