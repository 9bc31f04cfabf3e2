// The hint against the computer: thought out from what the player has been
// shown only, so the cards he cannot see never change it.

#include "game/hinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cards/deck.h"
#include "strategy/card_set.h"

namespace tarvelin {
namespace {

// The host deals and sits with the dummy at his left, the joiner at his
// right. His own ten are always the same; the other twenty-two cards lie as
// `shuffle` puts them.
Variables HostAtTheTable(unsigned shuffle) {
  Variables v;
  v.IsHost = true;
  v.MyName = "Анна";
  v.OpponentName = "Компьютер";
  v.DealerNo = kHostPlayer;
  SetSeats(v);
  const strategy::CardSet mine = strategy::ParseSet("AS KS 10S 8S AC QC 9C KD 7D AH");
  std::vector<Card> rest;
  for (int i = 0; i < 32; ++i) {
    if ((mine & strategy::Bit(i)) == 0) rest.push_back(strategy::CardAt(i));
  }
  std::mt19937 rng(shuffle);
  std::shuffle(rest.begin(), rest.end(), rng);
  std::size_t n = 0;
  for (strategy::CardSet m = mine; m; m &= m - 1)
    v.HandCntr[n++] = strategy::CardAt(strategy::Lowest(m));
  for (std::size_t i = 0; i < 10; ++i) {
    v.HandLeft[i] = rest[i];
    v.HandRight[i] = rest[10 + i];
  }
  v.Talon = {rest[20], rest[21]};
  SortHand(v.HandCntr);
  return v;
}

// The player's first word, the dummy having passed.
void AtTheBidding(Variables& v, Hinter& hinter) {
  hinter.See(v, strategy::Sight::HandFaceUp, Place::Cntr);
  hinter.See(v, strategy::Sight::Public, Place::Left);
  hinter.See(v, strategy::Sight::Public, Place::Right);
  v.BidLeft = kPass;
  v.BidTurns = 1;
  v.TurnNo = kHostPlayer;
  hinter.See(v, strategy::Sight::Public);
}

// The joiner plays 6 пик; the player whists and leads for the dummy, whose
// hand lies open. The talon was shown; the declarer's hand and discard were not.
void AtTheDummysLead(Variables& v, Hinter& hinter) {
  hinter.See(v, strategy::Sight::HandFaceUp, Place::Cntr);
  v.BidLeft = kPass;
  v.BidRight = 0;
  v.BidCntr = kPass;
  v.BidTurns = 3;
  hinter.See(v, strategy::Sight::Public);
  hinter.See(v, strategy::Sight::Talon);
  v.Contract = 0;
  v.Whisting = true;
  v.TurnNo = kDummy;
  hinter.See(v, strategy::Sight::HandFaceUp, Place::Left);
}

// The dummy's hand is the same in both: only the joiner's and the talon's
// cards change places with each other.
Variables WithDummyKept(unsigned shuffle) {
  Variables first = HostAtTheTable(1);
  Variables v = HostAtTheTable(shuffle);
  v.HandLeft = first.HandLeft;
  std::vector<Card> hidden;
  for (const Card& card : first.HandRight)
    hidden.push_back(card);
  hidden.push_back(first.Talon[0]);
  hidden.push_back(first.Talon[1]);
  std::mt19937 rng(shuffle);
  std::shuffle(hidden.begin(), hidden.end(), rng);
  for (std::size_t i = 0; i < 10; ++i)
    v.HandRight[i] = hidden[i];
  v.Talon = first.Talon;  // shown to both: it stays
  return v;
}

TEST(Hint, SameBidWhateverTheUnseenCards) {
  std::string first;
  for (unsigned shuffle : {1u, 2u, 3u}) {
    Variables v = HostAtTheTable(shuffle);
    Hinter hinter(strategy::Effort::Quick());
    AtTheBidding(v, hinter);
    const Hint hint = hinter.Suggest(v, HintMoment::Bid);
    EXPECT_TRUE(hint.text.starts_with("Подсказка: ")) << hint.text;
    if (first.empty()) first = hint.text;
    EXPECT_EQ(hint.text, first) << "shuffle " << shuffle;
  }
}

TEST(Hint, SameCardWhateverTheDeclarerHolds) {
  std::optional<Hint> first;
  strategy::Knowledge seen;
  for (unsigned shuffle : {1u, 5u, 9u}) {
    Variables v = WithDummyKept(shuffle);
    Hinter hinter(strategy::Effort::Quick());
    AtTheDummysLead(v, hinter);
    ASSERT_EQ(CardMoment(v), std::optional<HintMoment>(HintMoment::DummyCard));
    const Hint hint = hinter.Suggest(v, HintMoment::DummyCard);
    ASSERT_TRUE(hint.card.has_value()) << hint.text;
    // A card of the dummy's, the hand the player plays now.
    EXPECT_TRUE(std::any_of(v.HandLeft.begin(), v.HandLeft.end(),
                            [&](const Card& c) { return SameCard(c, *hint.card); }));
    if (!first) {
      first = hint;
      seen = hinter.Knows();
    }
    EXPECT_EQ(hint.text, first->text) << "shuffle " << shuffle;
    EXPECT_EQ(hinter.Knows(), seen);  // nothing unseen reached it
  }
}

TEST(Hint, OnlyWhenThePlayerIsToPlay) {
  Variables v = HostAtTheTable(1);
  v.Contract = 0;
  v.BidRight = 0;
  v.BidCntr = kPass;
  v.Whisting = true;
  const std::vector<std::pair<std::int16_t, std::optional<HintMoment>>> rows = {
      {kHostPlayer, HintMoment::OwnCard},
      {kDummy, HintMoment::DummyCard},
      {kJoinerPlayer, std::nullopt},
  };
  for (const auto& [turn, moment] : rows) {
    v.TurnNo = turn;
    EXPECT_EQ(CardMoment(v), moment) << turn;
  }
  v.TurnNo = kHostPlayer;
  v.CardPlayed = true;  // played, waiting for the others
  EXPECT_FALSE(CardMoment(v).has_value());
  v.CardPlayed = false;
  v.BidCntr = 0;  // the player declares: the dummy is the defender's to play
  v.BidRight = kPass;
  v.TurnNo = kDummy;
  EXPECT_FALSE(CardMoment(v).has_value());
}

// The order dialog's hint: while the two cards are still to be discarded it
// names them and the game; once they are down, only the game.
TEST(Hint, TheOrderAloneOnceTheDiscardIsMade) {
  for (bool discarding : {true, false}) {
    Variables v = HostAtTheTable(1);
    Hinter hinter(strategy::Effort::Quick());
    hinter.See(v, strategy::Sight::HandFaceUp, Place::Cntr);
    v.BidLeft = kPass;
    v.BidRight = kPass;
    v.BidCntr = 0;
    v.BidTurns = 3;
    hinter.See(v, strategy::Sight::Public);
    hinter.See(v, strategy::Sight::Talon);
    v.Discarding = discarding;
    const Hint hint = hinter.Suggest(v, HintMoment::Order);
    EXPECT_EQ(hint.text.find("снесите") != std::string::npos, discarding) << hint.text;
    EXPECT_TRUE(hint.text.find("закажите") != std::string::npos ||
                hint.text.find("без трех") != std::string::npos)
        << hint.text;
  }
}

}  // namespace
}  // namespace tarvelin
