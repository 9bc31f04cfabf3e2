// The strong player's offers during the play hold in every deal it cannot
// rule out, not only in the deals it weighs; and it accepts an offer only
// when no such deal would serve it better. Each position is a whole deal
// played up to the local player's turn the way the deal flow plays it; the
// deals the player weighs are given as the one actually dealt, which agrees
// with the claim, so only the cards he has not seen can stop it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cards/bids.h"
#include "cards/deck.h"
#include "strategy/card_play.h"
#include "strategy/deal_states.h"
#include "strategy/positions.h"

namespace tarvelin::strategy {
namespace {

// A deal on the host's instance. In a game the other player declares and the
// local player defends; `other` is the ten the declarer kept, `rest` his
// discard. In an all-pass deal `rest` is unused: the cards outside the two
// players' hands go to the dummy and the talon.
struct ClaimDeal {
  bool allPass = false;
  float contract = kPass;
  std::int16_t dealer = 1;
  const char* mine = "";
  const char* other = "";
  const char* dummy = "";
  const char* talon = "";
  const char* rest = "";
  const char* plays = "";  // every card played so far, in order
};

std::vector<int> CardsIn(const char* text) {
  std::vector<int> cards;
  std::string word;
  const std::string all = std::string(text) + " ";
  for (char c : all) {
    if (c != ' ') {
      word += c;
      continue;
    }
    if (word.empty()) continue;
    cards.push_back(Lowest(ParseSet(word)));
    word.clear();
  }
  return cards;
}

template <std::size_t N>
void Fill(std::array<Card, N>& place, CardSet cards) {
  std::size_t i = 0;
  for (CardSet rest = cards; rest && i < N; rest &= rest - 1)
    place[i++] = CardAt(Lowest(rest));
}

// Plays the deal up to the current position in `v`, telling `k` what the
// local player is shown on the way.
void PlayUp(const ClaimDeal& deal, Variables& v, Knowledge& k) {
  v = Variables{};
  k = Knowledge{};
  auto see = [&](Sight sight, Place place) { Observe(k, v, sight, place); };
  v.IsHost = true;
  v.DealerNo = deal.dealer;
  v.DealNo = 1;
  SetSeats(v);
  const Place dummy = DummyPlace(v);
  const Place other = dummy == Place::Left ? Place::Right : Place::Left;
  const CardSet mine = ParseSet(deal.mine);
  const CardSet his = ParseSet(deal.other);
  CardSet dummyHand = ParseSet(deal.dummy);
  CardSet talon = ParseSet(deal.talon);
  if (deal.allPass) {
    const CardSet outside = kFullPack & ~mine & ~his;
    dummyHand = 0;
    for (CardSet rest = outside; rest && Count(dummyHand) < 10; rest &= rest - 1)
      dummyHand |= Bit(Lowest(rest));
    talon = outside & ~dummyHand;
  }
  Fill(v.HandCntr, mine);
  Fill(HandAt(v, other), his);
  Fill(HandAt(v, dummy), dummyHand);
  Fill(v.Talon, talon);
  v.TableLeft.Mark = v.TableRight.Mark = v.TableCntr.Mark = kPlayed;
  // The local player's hand as dealt is read while nobody has bid yet.
  see(Sight::Public, Place::Cntr);
  v.BidCntr = kPass;
  BidAt(v, dummy) = kPass;
  v.BidTurns = 3;
  if (deal.allPass) {
    BidAt(v, other) = kPass;
    v.Contract = kPass;
    v.PassCount = 1;
    v.TurnNo = NonDealer(v);
    see(Sight::Public, Place::Cntr);
  } else {
    BidAt(v, other) = deal.contract;
    see(Sight::Public, Place::Cntr);
    see(Sight::Talon, Place::Cntr);
    Fill(v.Discard, ParseSet(deal.rest));
    v.Contract = deal.contract;
    v.Whisting = true;
    v.TurnNo = kDummy;
    see(Sight::Public, Place::Cntr);
    see(Sight::HandFaceUp, dummy);
  }
  for (int card : CardsIn(deal.plays)) {
    const Place place = PlaceOf(v, v.TurnNo);
    const std::vector<int> playable = test::deal_detail::Playable(v, place);
    const bool legal = std::any_of(playable.begin(), playable.end(), [&](int slot) {
      return IndexOf(HandAt(v, place)[static_cast<std::size_t>(slot)]) == card;
    });
    ASSERT_TRUE(legal) << CardText(card) << " cannot be played now";
    test::deal_detail::PlayOne(v, card, see);
  }
  see(Sight::Public, Place::Cntr);
  ASSERT_TRUE(test::LocalToPlay(v));
}

// The deal as it lies, in the strategy's terms.
World Dealt(const Variables& v) {
  World world;
  for (Place place : {Place::Cntr, Place::Left, Place::Right})
    world.hands[Index(place)] = SetOf(HandAt(v, place));
  world.talon = SetOf(v.Talon);
  return world;
}

// What the player would know with every hand face up.
Knowledge AllOpen(Knowledge k, const World& dealt) {
  for (std::size_t place = 0; place < kPlaceCount; ++place) {
    k.seen[place] = dealt.hands[place];
    k.wholeHandSeen[place] = true;
  }
  return k;
}

// Contract 6 пик, declared by the other player; the local player defends.
// The declarer's twelve were AS..9S 7S AD KD AC KC 7H; he threw 7H and 7S.
// After the first trick he draws the trumps and cashes his top cards, and
// in the eighth trick leads QS: the four tricks left are his, unless he kept
// 7H, which the defender's AH and KH would beat.
constexpr const char* kDeclarer = "AS KS QS JS 10S 9S AD KD AC KC";
constexpr const char* kDefender = "8S AH KH QH QD JD 10D QC JC 10C";
constexpr const char* kDummy = "JH 10H 9H 8H 9D 8D 7D 9C 8C 7C";

ClaimDeal Defending(const char* plays) {
  return {false, 0, 1, kDefender, kDeclarer, kDummy, "9S KC", "7H 7S", plays};
}

// The dummy leads a diamond: nothing says where 7H is.
const ClaimDeal kSevenOfHeartsUnknown =
    Defending("7D KD 10D  AS 8S 7C  KS JD 8C  AD QD 8D  AC JC 9C  KC QC 9D  QS");
// The dummy leads a heart and the declarer trumps it: 7H went in the discard.
const ClaimDeal kDeclarerShowedNoHearts =
    Defending("8H 9S QH  AS 8S 7C  KS 10D 8C  AD QD 7D  KD JD 8D  AC JC 9C  QS");

// An all-pass deal dealt by the other player: the local player leads first.
ClaimDeal Passing(const char* mine, const char* other, const char* plays) {
  ClaimDeal deal;
  deal.allPass = true;
  deal.dealer = 2;
  deal.mine = mine;
  deal.other = other;
  deal.plays = plays;
  return deal;
}

// The local player has taken every trick so far and leads. His AH KH 8H take
// the last three unless the other player holds a lone heart between 8H and
// AH, which he would have to play on 8H.
constexpr const char* kMinePass = "AS KS QS JS 10S 9S JH AH KH 8H";

// The other player follows JH with 7H: he may have more hearts.
const ClaimDeal kHeartsFollowed = Passing(kMinePass, "7S 7H AD KD QD JD 10D 7C 8C 9C",
                                          "AS 7S  KS AD  QS KD  JS QD  10S JD  9S 10D  JH 7H");
// The other player throws a diamond on JH: he has no hearts left.
const ClaimDeal kNoHeartsLeft = Passing(kMinePass, "7S AD KD QD JD 10D 9D 7C 8C 9C",
                                        "AS 7S  KS AD  QS KD  JS QD  10S JD  9S 10D  JH 9D");
// Eight spades and two top hearts on lead take every trick whatever the
// other holds, but at the first lead he may hold any ten of 22 cards: more
// deals than a decision has time to solve.
const ClaimDeal kFirstLead =
    Passing("AS KS QS JS 10S 9S 8S 7S AH KH", "7H AD KD QD JD 10D 7C 8C 9C 10C", "");

struct ClaimRow {
  const char* name;
  ClaimDeal deal;
  Offer claim;        // what the local player could claim with every hand open
  bool madeOnHidden;  // whether he claims it with the other cards hidden
};

void PrintTo(const ClaimRow& row, std::ostream* out) { *out << row.name; }

class Claims : public ::testing::TestWithParam<ClaimRow> {};

TEST_P(Claims, AreMadeOnlyWhenNoUnseenDealDiffers) {
  const ClaimRow row = GetParam();
  Variables v;
  Knowledge k;
  PlayUp(row.deal, v, k);
  const World dealt = Dealt(v);
  Solver solver;

  const CardTurn open = PlanCardTurn(AllOpen(k, dealt), {dealt}, solver, {true, true, true});
  ASSERT_TRUE(open.offer.has_value()) << "the claim does not even hold as dealt";
  ASSERT_EQ(*open.offer, row.claim);

  const CardTurn hidden = PlanCardTurn(k, {dealt}, solver, {true, true, true});
  EXPECT_EQ(hidden.offer.has_value(), row.madeOnHidden);
  if (hidden.offer) {
    EXPECT_EQ(*hidden.offer, row.claim);
  }
  EXPECT_EQ(OfferHolds(k, solver, row.claim), row.madeOnHidden);
  EXPECT_NE(hidden.card, kNoCard);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, Claims,
    ::testing::Values(ClaimRow{"defender_while_the_declarer_may_hold_a_loser",
                               kSevenOfHeartsUnknown, Offer::NoMore, false},
                      ClaimRow{"defender_once_the_declarer_showed_no_hearts",
                               kDeclarerShowedNoHearts, Offer::NoMore, true},
                      ClaimRow{"all_pass_while_the_other_may_hold_a_lone_heart", kHeartsFollowed,
                               Offer::RestMine, false},
                      ClaimRow{"all_pass_once_the_other_showed_no_hearts", kNoHeartsLeft,
                               Offer::RestMine, true},
                      ClaimRow{"all_pass_first_lead_too_many_deals_to_solve", kFirstLead,
                               Offer::RestMine, false}),
    [](const ::testing::TestParamInfo<ClaimRow>& info) { return std::string(info.param.name); });

// The declarer offers the defender "Остальные мои": right as dealt, but the
// defender cannot know it while the declarer may hold 7H.
struct AcceptRow {
  const char* name;
  ClaimDeal deal;
  bool accepted;
};

void PrintTo(const AcceptRow& row, std::ostream* out) { *out << row.name; }

class Acceptances : public ::testing::TestWithParam<AcceptRow> {};

TEST_P(Acceptances, WaitForEveryUnseenDeal) {
  const AcceptRow row = GetParam();
  Variables v;
  Knowledge k;
  PlayUp(row.deal, v, k);
  const World dealt = Dealt(v);
  Solver solver;
  ASSERT_TRUE(AcceptOffer(AllOpen(k, dealt), {dealt}, solver, Offer::RestMine));
  EXPECT_EQ(AcceptOffer(k, {dealt}, solver, Offer::RestMine), row.accepted);
}

INSTANTIATE_TEST_SUITE_P(Positions, Acceptances,
                         ::testing::Values(AcceptRow{"while_the_declarer_may_hold_a_loser",
                                                     kSevenOfHeartsUnknown, false},
                                           AcceptRow{"once_the_declarer_showed_no_hearts",
                                                     kDeclarerShowedNoHearts, true}),
                         [](const ::testing::TestParamInfo<AcceptRow>& info) {
                           return std::string(info.param.name);
                         });

// In an all-pass deal the other player's "Остальные мои" leaves the local
// player no more tricks: the best he could hope for, whatever the cards.
TEST(Acceptances, TakeAllPassTricksOffTheLocalPlayerAtOnce) {
  Variables v;
  Knowledge k;
  PlayUp(kFirstLead, v, k);
  Solver solver;
  // Far more deals than could be weighed: only the price of the offer tells.
  ASSERT_FALSE(EveryPlayWorld(k, kProofWorlds).has_value());
  EXPECT_TRUE(AcceptOffer(k, {Dealt(v)}, solver, Offer::RestMine));
}

// Every deal consistent with the play, each once: counted by hand from the
// cards the player has not seen.
struct WorldsRow {
  const char* name;
  ClaimDeal deal;
  std::size_t count;
};

void PrintTo(const WorldsRow& row, std::ostream* out) { *out << row.name; }

class EveryWorld : public ::testing::TestWithParam<WorldsRow> {};

TEST_P(EveryWorld, IsEachDealThePlayerCannotRuleOut) {
  const WorldsRow row = GetParam();
  Variables v;
  Knowledge k;
  PlayUp(row.deal, v, k);
  const World dealt = Dealt(v);
  const std::optional<std::vector<World>> worlds = EveryPlayWorld(k, 1000);
  ASSERT_TRUE(worlds.has_value());
  EXPECT_EQ(worlds->size(), row.count);
  const Place hidden = k.AllPass() ? k.OpponentPlace() : k.DeclarerPlace();
  std::vector<CardSet> hands;
  for (const World& world : *worlds) {
    const CardSet hand = world.hands[Index(hidden)];
    EXPECT_EQ(Count(hand), 10);
    EXPECT_EQ(hand & k.playedBy[Index(hidden)], k.playedBy[Index(hidden)]);
    EXPECT_EQ(hand & k.ownTen, 0u);
    for (int suit = 0; suit < kSuitCount; ++suit) {
      if (k.voids[Index(hidden)] & (1u << suit)) {
        EXPECT_EQ(hand & SuitMask(suit) & ~k.playedBy[Index(hidden)], 0u);
      }
    }
    hands.push_back(hand);
  }
  std::sort(hands.begin(), hands.end());
  EXPECT_EQ(std::adjacent_find(hands.begin(), hands.end()), hands.end());
  EXPECT_TRUE(std::binary_search(hands.begin(), hands.end(), dealt.hands[Index(hidden)]));
  EXPECT_FALSE(EveryPlayWorld(k, row.count - 1).has_value());
}

INSTANTIATE_TEST_SUITE_P(Positions, EveryWorld,
                         ::testing::Values(
                             // Five of the twelve unplayed, any two of them thrown: 10.
                             WorldsRow{"declarer_discards", kSevenOfHeartsUnknown, 10},
                             // Five unplayed, 7H among the two thrown: 4.
                             WorldsRow{"declarer_void_in_hearts", kDeclarerShowedNoHearts, 4},
                             // Three of 14 cards: QH 10H 9H, 9D 8D 7D and eight clubs: 364.
                             WorldsRow{"other_player_in_all_pass", kHeartsFollowed, 364},
                             // Three of 8D 7D and eight clubs: 120.
                             WorldsRow{"other_player_void_in_hearts", kNoHeartsLeft, 120}),
                         [](const ::testing::TestParamInfo<WorldsRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tarvelin::strategy
