/*
 * Tests the pack and hand handling: building the ordered pack, dealing slices of Deck to the
 * places and the talon, seeded shuffles of the deck and of the bottom hand, the sort key and sort
 * order, and the card names. Shuffle tests compare the Rng against a copy advanced with discard,
 * which pins how many draws a shuffle uses as well as the card order it produces.
 */
#include "cards/deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "notation.h"

namespace tarvelin {
namespace {

// Suits in notation order S, C, D, H (suit numbers 1..4), each from 7 to A, is the order MakeDeck
// must produce.
constexpr const char* kOrderedPack =
    "7S 8S 9S TS JS QS KS AS "
    "7C 8C 9C TC JC QC KC AC "
    "7D 8D 9D TD JD QD KD AD "
    "7H 8H 9H TH JH QH KH AH";

// Compares rank and suit only and ignores Mark. A result of size 32 from a 32-card deck proves
// there are no duplicates.
std::set<std::pair<int, int>> Distinct(std::span<const Card> cards) {
  std::set<std::pair<int, int>> seen;
  for (const Card& card : cards)
    seen.insert({card.Rank, card.Suit});
  return seen;
}

TEST(MakeDeck, OrdersThePackBySuitThenRankAndCopiesItToDeck) {
  Variables v;
  // A stale card with a kPlayed mark checks that MakeDeck rewrites every slot and resets the
  // marks.
  v.Deck[5] = Card{9, 9, kPlayed};  // leftovers of an earlier deal
  MakeDeck(v);
  EXPECT_EQ(Notation(v.NewDeck), kOrderedPack);
  EXPECT_EQ(v.Deck, v.NewDeck);
  for (const Card& card : v.Deck)
    EXPECT_EQ(card.Mark, kHeld);
}

TEST(DealCards, GivesEachPlaceItsSliceOfTheDeckInOrder) {
  Variables v;
  MakeDeck(v);
  // Reversing Deck makes it differ from NewDeck, so dealing from the wrong array would fail the
  // slice checks.
  std::reverse(v.Deck.begin(), v.Deck.end());
  DealCards(v);
  const std::span<const Card> deck(v.Deck);
  struct Row {
    const char* name;
    std::span<const Card> dealt;
    std::size_t first;
  };
  // Left takes Deck[0..9], Right takes [10..19], the bottom takes [20..29], and the talon takes
  // the last two.
  const Row rows[] = {
      {"left", v.HandLeft, 0},
      {"right", v.HandRight, 10},
      {"bottom", v.HandCntr, 20},
      {"talon", v.Talon, 30},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Notation(row.dealt), Notation(deck.subspan(row.first, row.dealt.size())));
  }
}

TEST(ShuffleDeck, SeededShuffleGivesTheStoredOrder) {
  // Pins the draw procedure (generator, a before b, 1024 swaps): a change to
  // any of them changes this order.
  Variables v;
  MakeDeck(v);
  Rng rng(20261212);
  ShuffleDeck(v, rng);
  EXPECT_EQ(Notation(v.Deck),
            "9D TD KC 7H 7S AC JS KH QD 9C 8D KD JH QH TS JC "
            "JD 7D 8H TC QC 7C AS TH 9H QS 9S AD 8C AH KS 8S");
}

TEST(ShuffleDeck, TakesExactlyTwoDrawsPerSwap) {
  Variables v;
  MakeDeck(v);
  Rng rng(7);
  Rng expected(7);
  // An equal engine state after discarding 2048 values proves the shuffle drew exactly two values
  // for each of its 1024 swaps.
  expected.discard(2 * 1024);
  ShuffleDeck(v, rng);
  EXPECT_EQ(rng, expected);
}

TEST(ShuffleDeck, KeepsTheThirtyTwoDistinctCards) {
  for (std::uint64_t seed : {1u, 2u, 3u, 99u, 123456u}) {
    SCOPED_TRACE(seed);
    Variables v;
    MakeDeck(v);
    Rng rng(seed);
    ShuffleDeck(v, rng);
    EXPECT_EQ(Distinct(v.Deck).size(), 32u);
    // With these seeds the shuffle does not leave the pack in its built order.
    EXPECT_NE(v.Deck, v.NewDeck);
    for (const Card& card : v.Deck)
      EXPECT_EQ(card.Mark, kHeld);
  }
}

// Besides the draw count, the left hand must be untouched, and the bottom hand must hold the same
// cards in a different order.
TEST(ShuffleHand, ReordersOnlyTheBottomHandWithTwoDrawsPerSwap) {
  Variables v;
  v.HandCntr = ParseHand("7S 8S 9S TS JS QS KS AS 7C 8C");
  v.HandLeft = ParseHand("7D 8D 9D TD JD QD KD AD 7H 8H");
  const Hand left = v.HandLeft;
  const Hand before = v.HandCntr;
  Rng rng(11);
  Rng expected(11);
  expected.discard(2 * 1024);
  ShuffleHand(v, rng);
  EXPECT_EQ(rng, expected);
  EXPECT_EQ(v.HandLeft, left);
  EXPECT_NE(v.HandCntr, before);
  EXPECT_EQ(Distinct(v.HandCntr), Distinct(before));
}

TEST(SortKey, RunsSpadesDiamondsClubsHeartsEachFromSevenToAce) {
  struct Row {
    const char* card;
    int key;
  };
  const Row rows[] = {
      {"7S", 7}, {"AS", 14}, {"7D", 21}, {"AD", 28}, {"7C", 35}, {"AC", 42}, {"7H", 49}, {"AH", 56},
  };
  for (const Row& row : rows)
    EXPECT_EQ(SortKey(ParseCard(row.card)), row.key) << row.card;

  Variables v;
  MakeDeck(v);
  std::set<int> keys;
  for (const Card& card : v.NewDeck)
    keys.insert(SortKey(card));
  // Thirty-two distinct keys mean that sorting by key never ties two different cards.
  EXPECT_EQ(keys.size(), 32u);
}

TEST(SortHand, SortsByKeyWithPlayedCardsKeepingTheirPlace) {
  struct Row {
    const char* name;
    const char* hand;
    const char* sorted;
  };
  // Played cards are sorted by their key like any other card and keep their '*' mark. The
  // twelve-card row covers a hand that still holds the talon.
  const Row rows[] = {
      {"one of each suit", "AH 7S TD QC", "7S TD QC AH"},
      {"already sorted", "7S AS 7D 7C 7H", "7S AS 7D 7C 7H"},
      {"within a suit", "KD 7D AD 9D", "7D 9D KD AD"},
      {"played cards by key", "AH* 7S TD QC*", "7S TD QC* AH*"},
      {"ten cards", "AH 8C 7S JD 9H TS QC KD 8D 7H", "7S TS 8D JD KD 8C QC 7H 9H AH"},
      {"twelve cards with a talon", "AC KC QC JC TC 9C 8C 7C AS 7S 9H 8H",
       "7S AS 7C 8C 9C TC JC QC KC AC 8H 9H"},
  };
  for (const Row& row : rows) {
    std::vector<Card> hand = ParseCards(row.hand);
    SortHand(hand);
    EXPECT_EQ(Notation(hand), row.sorted) << row.name;
  }
}

TEST(CardName, IsRankWordThenSuitWord) {
  struct Row {
    const char* card;
    const char* name;
  };
  const Row rows[] = {
      {"7S", "7 пик"},       {"8C", "8 треф"},      {"9D", "9 бубен"},
      {"TH", "10 черв"},     {"JD", "Валет бубен"}, {"QS", "Дама пик"},
      {"KH", "Король черв"}, {"AC", "Туз треф"},    {"QH*", "Дама черв"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(CardName(ParseCard(row.card)), row.name) << row.card;
}

TEST(CardName, NamesEveryCardOfThePackApartAndNothingElse) {
  Variables v;
  MakeDeck(v);
  std::set<std::string> names;
  for (const Card& card : v.NewDeck)
    names.insert(CardName(card));
  EXPECT_EQ(names.size(), 32u);
  // The empty table place, rank 15 and suit 5 fall outside the pack and all give an empty name.
  EXPECT_EQ(CardName(kEmptyPlace), "");
  EXPECT_EQ(CardName(Card{15, 1, kHeld}), "");
  EXPECT_EQ(CardName(Card{7, 5, kHeld}), "");
}

}  // namespace
}  // namespace tarvelin
