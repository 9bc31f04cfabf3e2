/*
 * Tests the three-player deal engine. StartDeal deals bitmask hands and the talon. Bid takes
 * auction words until a declarer or an all-pass is settled. Order takes the talon discard and the
 * final contract. Whist takes the defenders' words, ChooseOpen settles an open or closed lone
 * whist, and Play runs tricks until the deal is over. Each step is allowed only in its Stage, and
 * each refused action leaves the deal unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "cards/three_deal.h"

namespace tarvelin::three {
namespace {

// The pack in index order: player (dealer + 1) gets the spades and the 7..T
// of clubs... any fixed order does for the rules below.
std::array<int, 32> OrderedPack() {
  // Card i goes to position i, so who gets which card follows from StartDeal's dealing order
  // alone.
  std::array<int, 32> pack{};
  for (int i = 0; i < 32; ++i)
    pack[static_cast<std::size_t>(i)] = i;
  return pack;
}

Deal NewDeal(int dealer = 0, int passesBefore = 0, Conventions c = {}) {
  return StartDeal(c, dealer, passesBefore, OrderedPack());
}

// Turns a word into a bid by matching it against BidCode for every code from 0 to 24. An unknown
// word fails the test and yields kNoBid.
float ParseBid(const std::string& word) {
  if (word == "pass") return kPass;
  if (word == "misere") return kMisere;
  for (int i = 0; i < 25; ++i)
    if (BidCode(static_cast<float>(i)) == word) return static_cast<float>(i);
  ADD_FAILURE() << "bad bid " << word;
  return kNoBid;
}

// Every word must be allowed when it is said.
void Auction(Deal& deal, const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    const float bid = ParseBid(word);
    ASSERT_TRUE(MayBid(deal, bid)) << word << " refused";
    Bid(deal, bid);
  }
}

// Each player gets ten disjoint cards, and together with the talon they cover kAllCards. With
// dealer 2, player 0 sits on the dealer's left, so pack[0] goes to player 0 and pack[31] goes to
// the talon.
TEST(ThreeDeal, DealsTenEachFromTheDealersLeftAndTwoToTheTalon) {
  Rng rng(7);
  const std::array<int, 32> pack = ShuffledPack(rng);
  const Deal deal = StartDeal(Conventions{}, 2, 0, pack);
  Cards all = deal.talon;
  for (int p = 0; p < kPlayers; ++p) {
    EXPECT_EQ(std::popcount(deal.dealt[static_cast<std::size_t>(p)]), 10);
    EXPECT_EQ(all & deal.dealt[static_cast<std::size_t>(p)], 0u);
    all |= deal.dealt[static_cast<std::size_t>(p)];
  }
  EXPECT_EQ(all, kAllCards);
  EXPECT_TRUE(deal.dealt[0] & CardBit(pack[0])) << "the dealer's left gets the first ten";
  EXPECT_TRUE(deal.talon & CardBit(pack[31]));
  EXPECT_EQ(deal.turn, 0) << "the player after the dealer speaks first";
  Rng again(7);
  EXPECT_EQ(ShuffledPack(again), pack) << "a seed deals the same again";
}

struct AuctionRow {
  const char* name;
  int passesBefore;
  std::int16_t passExit;
  std::vector<std::string> words;  // from the dealer's left (dealer 0: player 1 first)
  Stage stage;
  int declarer;
  std::string contract;
};

TEST(ThreeDeal, AuctionsEndWithTheirDeclarerOrAllPass) {
  // With dealer 0, player 1 speaks first. In "raised twice", player 1 says 6s, 2 says 6c, 0
  // passes, 1 says 7s and 2 passes, so player 1 declares 7s. After all-pass deals, passesBefore
  // with PassExit raises the lowest allowed game.
  const std::vector<AuctionRow> rows = {
      {"two passes after a six", 0, 0, {"6s", "pass", "pass"}, Stage::Ordering, 1, "6s"},
      {"the last to speak bids after two passes", 0, 0, {"pass", "pass", "6h"}, Stage::Ordering, 0,
       "6h"},
      {"three passes", 0, 0, {"pass", "pass", "pass"}, Stage::Playing, -1, "pass"},
      {"raised twice", 0, 0, {"6s", "6c", "pass", "7s", "pass"}, Stage::Ordering, 1, "7s"},
      {"misere stands", 0, 0, {"misere", "pass", "pass"}, Stage::Ordering, 1, "misere"},
      {"a nine overbids the misere, whose bidder then passes", 0, 0,
       {"misere", "9s", "pass", "pass"}, Stage::Ordering, 2, "9s"},
      {"a misere over a six", 0, 0, {"6s", "misere", "pass", "pass"}, Stage::Ordering, 2, "misere"},
      {"after all-pass the six is gone", 1, 1, {"7s", "pass", "pass"}, Stage::Ordering, 1, "7s"},
      {"after two all-pass deals an eight", 2, 2, {"pass", "8s", "pass"}, Stage::Ordering, 2, "8s"},
  };
  for (const AuctionRow& row : rows) {
    SCOPED_TRACE(row.name);
    Conventions c;
    c.PassExit = row.passExit;
    Deal deal = NewDeal(0, row.passesBefore, c);
    Auction(deal, row.words);
    EXPECT_EQ(deal.stage, row.stage);
    EXPECT_EQ(deal.declarer, row.declarer);
    EXPECT_EQ(BidCode(deal.contract), row.contract);
    if (row.declarer >= 0) {
      EXPECT_EQ(deal.turn, row.declarer);
      // Taking the talon gives the declarer twelve cards, and the talon is then shown.
      EXPECT_EQ(std::popcount(deal.hands[static_cast<std::size_t>(row.declarer)]), 12)
          << "the declarer takes the talon";
      EXPECT_TRUE(deal.talonShown);
    } else {
      EXPECT_EQ(deal.leader, 1) << "the all-pass play is led from the dealer's left";
    }
  }
}

struct RefusalRow {
  const char* name;
  int passesBefore;
  std::int16_t passExit;
  std::int16_t jumps;
  std::vector<std::string> before;
  std::string refused;
  std::string allowed;  // a word that is allowed instead ("" none to check)
};

TEST(ThreeDeal, BidsThatAreNotAllowed) {
  const std::vector<RefusalRow> rows = {
      {"no lower game", 0, 0, 0, {"7s"}, "6n", "7c"},
      {"no equal game", 0, 0, 0, {"7s"}, "7s", "7c"},
      {"misere only as the first word", 0, 0, 0, {"6s", "6c", "pass", "7s"}, "misere", "7c"},
      {"a misere bidder has no further word", 0, 0, 0, {"misere", "9s", "pass"}, "9c", "pass"},
      {"after misere nothing below a nine", 0, 0, 0, {"misere"}, "8n", "9s"},
      {"no six after an all-pass deal (6,7,7)", 1, 1, 0, {}, "6n", "7s"},
      {"the exit is a six when it does not progress", 3, 0, 0, {}, "", "6s"},
      {"no seven after two all-pass deals (6,7,8)", 2, 2, 0, {}, "7n", "8s"},
      {"no jump when jumps are forbidden", 0, 0, 1, {"6s"}, "6d", "6c"},
      {"no bid over a nine after misere when it would jump", 0, 0, 1, {"misere"}, "9c", "9s"},
  };
  for (const RefusalRow& row : rows) {
    SCOPED_TRACE(row.name);
    Conventions c;
    c.PassExit = row.passExit;
    c.TradeJumps = row.jumps;
    Deal deal = NewDeal(0, row.passesBefore, c);
    Auction(deal, row.before);
    if (!row.refused.empty()) {
      // Keeps a copy to check that Bid on a refused word leaves the bid log unchanged.
      const Deal copy = deal;
      EXPECT_FALSE(MayBid(deal, ParseBid(row.refused)));
      Bid(deal, ParseBid(row.refused));
      EXPECT_EQ(deal.bidLog, copy.bidLog) << "a refused word changes nothing";
    }
    EXPECT_TRUE(MayBid(deal, ParseBid(row.allowed)));
  }
}

// Dealer 2: player 0 speaks first; player 0 declares 6s or 7s, the
// defenders are 1 then 2.
Deal OrderedGame(const std::string& contract, Conventions c = {}) {
  Deal deal = NewDeal(2, 0, c);
  Auction(deal, {contract, "pass", "pass"});
  const Cards hand = deal.hands[0];
  const Cards two = CardBit(std::countr_zero(hand)) |
                    CardBit(std::countr_zero(hand & (hand - 1)));
  EXPECT_TRUE(MayOrder(deal, two, deal.contract));
  Order(deal, two, deal.contract);
  return deal;
}

struct WhistRow {
  const char* name;
  std::string contract;
  std::vector<WhistWord> words;  // in the order said
  Stage stage;
  Ending ending;  // checked when over
  int lone;       // the lone whister, -1 none
};

TEST(ThreeDeal, EachDefendersWordInTurn) {
  using W = WhistWord;
  // Two whists start play. Two passes end the deal unwhisted. A single whist leaves that defender
  // as lone whister, who then chooses open or closed. A half whist after a pass ends the deal
  // unless the first defender then whists.
  const std::vector<WhistRow> rows = {
      {"both whist", "6s", {W::Whist, W::Whist}, Stage::Playing, Ending::Played, -1},
      {"both pass", "6s", {W::Pass, W::Pass}, Stage::Over, Ending::NotWhisted, -1},
      {"first whists, second passes", "7s", {W::Whist, W::Pass}, Stage::Choosing, Ending::Played, 1},
      {"first passes, second whists", "6s", {W::Pass, W::Whist}, Stage::Choosing, Ending::Played, 2},
      {"half a whist stands", "6s", {W::Pass, W::HalfWhist, W::Pass}, Stage::Over,
       Ending::HalfWhisted, -1},
      {"half a whist answered by a whist", "7s", {W::Pass, W::HalfWhist, W::Whist},
       Stage::Choosing, Ending::Played, 1},
  };
  for (const WhistRow& row : rows) {
    SCOPED_TRACE(row.name);
    Deal deal = OrderedGame(row.contract);
    ASSERT_EQ(deal.stage, Stage::Whisting);
    EXPECT_EQ(deal.turn, 1) << "the defender after the declarer speaks first";
    for (WhistWord word : row.words)
      Whist(deal, word);
    EXPECT_EQ(deal.stage, row.stage);
    if (row.stage == Stage::Over) {
      EXPECT_EQ(deal.ending, row.ending);
    }
    EXPECT_EQ(LoneWhister(deal), row.lone);
    if (row.lone >= 0) {
      EXPECT_EQ(deal.turn, row.lone) << "the lone whister chooses";
    }
  }
}

TEST(ThreeDeal, HalfAWhistOnlyOnSixOrSevenAfterAPass) {
  struct Row {
    std::string contract;
    WhistWord first;
    bool half;
  };
  // No half whist is ever offered to the first defender. The second defender gets one only after a
  // pass and only on a six or a seven.
  for (const Row& row : {Row{"6s", WhistWord::Pass, true}, Row{"7s", WhistWord::Pass, true},
                         Row{"8s", WhistWord::Pass, false}, Row{"6s", WhistWord::Whist, false}}) {
    SCOPED_TRACE(row.contract);
    Deal deal = OrderedGame(row.contract);
    const auto first = AllowedWhists(deal);
    EXPECT_EQ(std::count(first.begin(), first.end(), WhistWord::HalfWhist), 0);
    Whist(deal, row.first);
    const auto second = AllowedWhists(deal);
    EXPECT_EQ(std::count(second.begin(), second.end(), WhistWord::HalfWhist), row.half ? 1 : 0);
  }
}

// With Ten set, a ten goes to play with both whists filled in. Without it, the ten waits for
// whists. A misere skips whisting entirely.
TEST(ThreeDeal, CheckedTenAndMisereAreAlwaysPlayedWithoutWhists) {
  Conventions c;
  c.Ten = 1;
  Deal ten = OrderedGame("10s", c);
  EXPECT_EQ(ten.stage, Stage::Playing);
  EXPECT_EQ(ten.whists[1], WhistWord::Whist);
  EXPECT_EQ(ten.whists[2], WhistWord::Whist);
  c.Ten = 0;
  EXPECT_EQ(OrderedGame("10s", c).stage, Stage::Whisting) << "a whisted ten asks";
  Deal misere = OrderedGame("misere");
  EXPECT_EQ(misere.stage, Stage::Playing);
  EXPECT_EQ(misere.turn, 0) << "the dealer's left leads";
}

TEST(ThreeDeal, WithoutThreeOnlyWhereAllowed) {
  Conventions c;
  c.Wo3WoWhist = 1;
  Deal refused = NewDeal(2, 0, c);
  Auction(refused, {"7s", "pass", "pass"});
  // The final true asks to give up "without three". Wo3WoWhist 1 refuses that, so the deal stays
  // in Ordering, while 0 ends it with the winning bid kept, even though 9.0 was passed.
  Order(refused, ParseCards("7s 8s"), 5.0f, true);
  EXPECT_EQ(refused.stage, Stage::Ordering);
  c.Wo3WoWhist = 0;
  Deal given = NewDeal(2, 0, c);
  Auction(given, {"7s", "pass", "pass"});
  Order(given, ParseCards("7s 8s"), 9.0f, true);
  EXPECT_EQ(given.stage, Stage::Over);
  EXPECT_EQ(given.ending, Ending::WithoutThree);
  EXPECT_EQ(BidCode(given.contract), "7s") << "given up at the winning bid";
}

// An order needs exactly two held cards and a contract no lower than the bid. Misere may be
// ordered only when it was the bid.
TEST(ThreeDeal, OrdersBelowTheBidOrWrongDiscardsAreRefused) {
  Deal deal = NewDeal(2);
  Auction(deal, {"7c", "pass", "pass"});
  const Cards notHeld = ParseCards("Qh Jh");  // player 2's
  EXPECT_FALSE(MayOrder(deal, ParseCards("7s 8s"), 5.0f)) << "below the bid";
  EXPECT_TRUE(MayOrder(deal, ParseCards("7s 8s"), 6.0f));
  EXPECT_TRUE(MayOrder(deal, ParseCards("7s 8s"), 24.0f));
  EXPECT_FALSE(MayOrder(deal, ParseCards("7s"), 6.0f)) << "one card";
  EXPECT_FALSE(MayOrder(deal, notHeld, 6.0f)) << "cards not held";
  EXPECT_FALSE(MayOrder(deal, ParseCards("7s 8s"), kMisere)) << "misere only when bid";
}

TEST(ThreeDeal, LoneWhisterOpenOrClosed) {
  for (bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "closed");
    Deal deal = OrderedGame("6s");
    Whist(deal, WhistWord::Pass);
    Whist(deal, WhistWord::Whist);
    ChooseOpen(deal, open);
    EXPECT_EQ(deal.stage, Stage::Playing);
    // Open play hands the passer's cards to the whister. Both defenders' hands are shown, and the
    // declarer's hand stays closed.
    EXPECT_EQ(Controller(deal, 1), open ? 2 : 1) << "who plays the passer's cards";
    EXPECT_EQ(Controller(deal, 2), 2);
    EXPECT_EQ(Controller(deal, 0), 0);
    EXPECT_EQ(HandOpen(deal, 1), open);
    EXPECT_EQ(HandOpen(deal, 2), open);
    EXPECT_FALSE(HandOpen(deal, 0)) << "the declarer's hand stays closed";
  }
}

// A played deal with fixed hands: spades for 1, clubs and diamonds for 2...
Deal PlayingDeal(const std::string& h0, const std::string& h1, const std::string& h2,
                 float contract, int leader) {
  // Builds a deal already in Playing with player 0 declaring, skipping the auction so that trick
  // rules can be tested on chosen hands.
  Deal deal;
  deal.hands = {ParseCards(h0), ParseCards(h1), ParseCards(h2)};
  deal.dealt = deal.hands;
  deal.contract = contract;
  deal.declarer = 0;
  deal.stage = Stage::Playing;
  deal.leader = leader;
  deal.turn = leader;
  return deal;
}

TEST(ThreeDeal, LegalCardsFollowThenTrumpThenAny) {
  struct Row {
    const char* name;
    float contract;
    std::string hand1;
    std::string legal;
  };
  // After the lead of Ks, player 1 must follow spades, else trump, else play anything. The clubs
  // row shows contract 1 with clubs as trump, and contract 4 leaves any card legal.
  const std::vector<Row> rows = {
      {"follows suit", 0.0f, "8s Ah 7h", "8s"},
      {"void: trumps", 1.0f, "Ah 7d 8c", "8c"},
      {"void, no trump held: any", 1.0f, "Ah 7d", "Ah 7d"},
      {"without trumps: any", 4.0f, "Ah 7c", "Ah 7c"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Deal deal = PlayingDeal("Ks Qs Jh", row.hand1, "Kd Qd Jd", row.contract, 0);
    Play(deal, CardFromCode("Ks"));
    EXPECT_EQ(LegalCards(deal), ParseCards(row.legal));
  }
}

TEST(ThreeDeal, TrickWinners) {
  struct Row {
    const char* name;
    std::string cards;  // players 0, 1, 2
    int leader;
    int trump;
    int winner;
  };
  // The trick is indexed by player, not by play order. A trump (3 in these rows) beats the lead
  // suit, and an off-suit non-trump card never wins.
  const std::vector<Row> rows = {
      {"highest of the lead suit", "9s As Ks", 0, -1, 1},
      {"off-suit ace does not win", "9s Ah 7s", 0, -1, 0},
      {"a trump wins", "9s 7h As", 0, 3, 1},
      {"higher trump wins", "Jh 9s 8h", 1, 3, 0},
      {"lead by the third player", "Td Kd Ad", 2, 0, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::array<int, 3> trick{};
    std::istringstream words(row.cards);
    for (int& card : trick) {
      std::string word;
      words >> word;
      card = CardFromCode(word);
    }
    EXPECT_EQ(TrickWinner(trick, row.leader, row.trump), row.winner);
  }
}

TEST(ThreeDeal, AMisereOpensTheDefendersAfterTheFirstTrickAndTenTricksEndIt) {
  Deal deal = PlayingDeal("7s 7c 7d 7h 8s 8c 8d 8h 9s 9c", "Ts Tc Td Th Js Jc Jd Jh Qs Qc",
                          "Ks Kc Kd Kh As Ac Ad Ah Qd Qh", kMisere, 1);
  int cards = 0;
  // Always plays the lowest legal card until the deal ends. Defender 1's hand must be closed for
  // the first trick and open from the fourth card on, and the declarer's hand must stay closed
  // during play.
  while (deal.stage == Stage::Playing) {
    EXPECT_EQ(HandOpen(deal, 1), cards >= 3) << "after card " << cards;
    EXPECT_FALSE(HandOpen(deal, 0) && deal.stage == Stage::Playing);
    const Cards legal = LegalCards(deal);
    ASSERT_NE(legal, 0u);
    Play(deal, std::countr_zero(legal));
    ++cards;
  }
  EXPECT_EQ(cards, 30);
  EXPECT_EQ(deal.ending, Ending::Played);
  EXPECT_EQ(deal.tricks[0] + deal.tricks[1] + deal.tricks[2], 10);
}

TEST(ThreeDeal, AnIllegalCardIsRefusedAndVoidsAreRemembered) {
  Deal deal = PlayingDeal("Ks Qs Jh", "Ah 7d 8h", "Kd Qd Jd", 3.0f, 0);
  Play(deal, CardFromCode("Ks"));
  // Player 1 holds hearts, the trump here, so 7d is refused and the plays log still holds only the
  // lead.
  Play(deal, CardFromCode("7d"));  // must trump with a heart
  EXPECT_EQ(deal.plays.size(), 1u);
  Play(deal, CardFromCode("8h"));
  EXPECT_EQ(deal.voids[1], 1u) << "showed out of spades";
  Play(deal, CardFromCode("Kd"));
  // The void mask uses one bit per suit: bit 0 for spades and bit 3 for the trump. Player 1's 8h
  // is the only trump in the trick, so player 1 takes it and leads next.
  EXPECT_EQ(deal.voids[2], (1u << 0) | (1u << 3)) << "out of spades and of the trump";
  EXPECT_EQ(deal.tricks[1], 1);
  EXPECT_EQ(deal.turn, 1) << "the winner leads";
}

}  // namespace
}  // namespace tarvelin::three
