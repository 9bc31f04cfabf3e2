#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "cards/bids.h"
#include "cards/three_deal.h"
#include "strategy/three_player.h"
#include "strategy/three_view.h"

namespace tarvelin::three {
namespace {

std::array<int, 32> PackOf(const std::string& a, const std::string& b, const std::string& c,
                           const std::string& talon) {
  std::array<int, 32> pack{};
  std::size_t i = 0;
  for (const std::string* hand : {&a, &b, &c, &talon})
    for (int card : CardList(ParseCards(*hand)))
      pack[i++] = card;
  EXPECT_EQ(i, 32u);
  return pack;
}

// Dealer 2: player 0 gets the first ten, player 1 the next, player 2 the third.
Deal DealOf(const std::string& a, const std::string& b, const std::string& c,
            const std::string& talon) {
  return StartDeal(Conventions{}, 2, 0, PackOf(a, b, c, talon));
}

const char* kHand0 = "As Ks Qs Js Ts 9s Ac Kc Ad Ah";
const char* kHand1 = "7s 8s 7c 8c 9c Tc 7d 8d 9d Td";
const char* kHand2 = "Jc Qc Jd Qd Kd 7h 8h 9h Th Jh";
const char* kTalon = "Qh Kh";

TEST(ThreeView, ShowsNoCardTheSeatHasNotSeen) {
  // The same deal for player 1, with players 0 and 2 holding each other's
  // cards instead: player 1 must see exactly the same.
  Deal one = DealOf(kHand0, kHand1, kHand2, kTalon);
  Deal other = DealOf(kHand2, kHand1, kHand0, kTalon);
  EXPECT_EQ(ViewOf(one, 1), ViewOf(other, 1));
  EXPECT_NE(ViewOf(one, 0), ViewOf(other, 0));
  const View view = ViewOf(one, 1);
  EXPECT_EQ(view.held[0], 0u);
  EXPECT_EQ(view.held[2], 0u);
  EXPECT_EQ(view.talon, 0u) << "the talon is not seen before a declarer takes it";
}

TEST(ThreeView, OpenHandsAndTheShownTalonAreSeen) {
  Deal deal = DealOf(kHand0, kHand1, kHand2, kTalon);
  Bid(deal, 0.0f);
  Bid(deal, kPass);
  Bid(deal, kPass);
  Order(deal, ParseCards("Qh Kh"), 0.0f);
  Whist(deal, WhistWord::Pass);
  Whist(deal, WhistWord::Whist);
  ChooseOpen(deal, true);
  const View declarer = ViewOf(deal, 0);
  EXPECT_EQ(declarer.held[1], deal.hands[1]);
  EXPECT_EQ(declarer.held[2], deal.hands[2]);
  EXPECT_EQ(declarer.discard, ParseCards("Qh Kh"));
  const View whister = ViewOf(deal, 2);
  EXPECT_EQ(whister.talon, ParseCards("Qh Kh"));
  EXPECT_EQ(whister.discard, 0u) << "a defender does not see the discard";
  EXPECT_EQ(whister.held[0], 0u);
  EXPECT_EQ(whister.held[1], deal.hands[1]);
}

struct WorldRow {
  const char* name;
  int seat;
  int plays;  // lowest legal cards played before the worlds are drawn; -1 until
              // the declarer, whose hand the seat does not see, shows out of a suit
  bool open;
};

TEST(ThreeView, WorldsAgreeWithEverythingSeen) {
  const std::vector<WorldRow> rows = {
      {"a defender before the lead", 1, 0, false},
      {"a defender after four tricks", 2, 12, false},
      {"the declarer in mid-trick", 0, 7, false},
      {"the lone whister playing open", 2, 5, true},
      {"a defender after the declarer showed out", 1, -1, false},
  };
  Rng rng(99);
  for (const WorldRow& row : rows) {
    SCOPED_TRACE(row.name);
    Rng dealRng(static_cast<std::uint64_t>(row.plays) + 5);
    Deal deal = StartDeal(Conventions{}, 2, 0, ShuffledPack(dealRng));
    Bid(deal, 3.0f);  // 6 черв by player 0
    Bid(deal, kPass);
    Bid(deal, kPass);
    const Cards hand = deal.hands[0];
    Order(deal, CardBit(std::countr_zero(hand)) | CardBit(31 - std::countl_zero(hand)), 3.0f);
    Whist(deal, WhistWord::Pass);
    Whist(deal, WhistWord::Whist);
    ChooseOpen(deal, row.open);
    for (int i = 0; row.plays < 0 ? deal.voids[0] == 0 : i < row.plays; ++i)
      Play(deal, std::countr_zero(LegalCards(deal)));
    if (row.plays < 0) {
      ASSERT_EQ(deal.stage, Stage::Playing);
      ASSERT_NE(deal.voids[0], 0u);
    }
    const View view = ViewOf(deal, row.seat);
    const std::vector<World> worlds = DrawWorlds(view, rng, 30);
    ASSERT_EQ(worlds.size(), 30u);
    for (const World& world : worlds) {
      Cards all = world.rest;
      for (int p = 0; p < kPlayers; ++p) {
        const auto s = static_cast<std::size_t>(p);
        ASSERT_EQ(std::popcount(world.hands[s]), std::popcount(deal.hands[s]));
        ASSERT_EQ(all & world.hands[s], 0u);
        all |= world.hands[s] | deal.playedBy[s];
        for (int suit = 0; suit < 4; ++suit)
          if (deal.voids[s] >> suit & 1u) {
            ASSERT_EQ(world.hands[s] & SuitCards(suit), 0u);
          }
        if (view.wholeHand[s]) {
          ASSERT_EQ(world.hands[s], deal.hands[s]);
        }
        if (p != deal.declarer) {
          ASSERT_EQ(world.hands[s] & deal.talon, 0u) << "talon to a defender";
        }
      }
      ASSERT_EQ(all, kAllCards);
    }
  }
}

// A three-trick ending with every hand seen (the whister plays open): 6 пик
// by player 0, who has taken three and leads. Only the ace of spades first
// makes the game: player 1 holds the seven of spades and no hearts or
// diamonds, so either red ace led first is ruffed.
TEST(ThreePlayer, TheDeclarerFindsTheOnlyCardThatMakesTheGame) {
  Deal deal;
  deal.contract = 0.0f;
  deal.declarer = 0;
  deal.dealer = 2;
  deal.stage = Stage::Playing;
  deal.whists = {WhistWord::None, WhistWord::Pass, WhistWord::Whist};
  deal.defendersOpen = true;
  deal.hands = {ParseCards("As Ah Ad"), ParseCards("7s Kc Qc"), ParseCards("9h 9d 9c")};
  deal.tricks = {3, 2, 2};
  // The other cards: two discarded, seven played by each.
  const std::vector<int> gone = CardList(kAllCards & ~(deal.hands[0] | deal.hands[1] | deal.hands[2]));
  ASSERT_EQ(gone.size(), 23u);
  deal.discard = CardBit(gone[0]) | CardBit(gone[1]);
  for (std::size_t i = 2; i < gone.size(); ++i)
    deal.playedBy[(i - 2) / 7] |= CardBit(gone[i]);
  deal.leader = 0;
  deal.turn = 0;
  ThreePlayer player(Rng(1), Effort{4, 2, 2});
  EXPECT_EQ(CardCode(player.ChooseCard(ViewOf(deal, 0))), "As");
}

TEST(ThreePlayer, BidsByTheHand) {
  struct Row {
    const char* name;
    const char* hand1;
    const char* hand2;
    float bid;  // player 1's word after 6 пик by player 0
  };
  const std::vector<Row> rows = {
      {"sevens to tens: a misere", kHand1, kHand2, kMisere},
      {"middle cards in every suit: a pass", "7s 8s Jc Qc 9c Tc Jd Qd 9d Td",
       "7c 8c 7d 8d Kd 7h 8h 9h Th Jh", kPass},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Deal deal = DealOf(kHand0, row.hand1, row.hand2, kTalon);
    ThreePlayer player(Rng(3), Effort{4, 2, 2});
    EXPECT_GE(player.ChooseBid(ViewOf(deal, 0)), 0.0f) << "ace-king-queen of spades and more";
    Bid(deal, 0.0f);
    EXPECT_EQ(player.ChooseBid(ViewOf(deal, 1)), row.bid);
  }
}

TEST(ThreePlayer, OrdersAContractItCanMakeWithTheTalon) {
  Deal deal = DealOf(kHand0, kHand1, kHand2, kTalon);
  Bid(deal, 0.0f);
  Bid(deal, kPass);
  Bid(deal, kPass);
  ThreePlayer player(Rng(4), Effort{4, 4, 2});
  const OrderChoice order = player.ChooseOrder(ViewOf(deal, 0));
  ASSERT_TRUE(MayOrder(deal, order.discard, order.contract));
  EXPECT_FALSE(order.withoutThree);
  // Six spades to the ace-king-queen with three side aces make nine at least.
  EXPECT_GE(tarvelin::GameLevel(order.contract), 8) << BidCode(order.contract);
}

}  // namespace
}  // namespace tarvelin::three
