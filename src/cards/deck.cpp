#include "cards/deck.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvelin {

namespace {

constexpr int kSwaps = 1024;

// Exactly kSwaps swaps of two positions drawn uniformly; the first position is
// drawn before the second, so a seeded generator gives one fixed order.
template <std::size_t N>
void SwapShuffle(std::array<Card, N>& cards, Rng& rng) {
  const int n = static_cast<int>(N);
  for (int swap = 0; swap < kSwaps; ++swap) {
    const int a = RandomBelow(rng, n);
    const int b = RandomBelow(rng, n);
    std::swap(cards[static_cast<std::size_t>(a)], cards[static_cast<std::size_t>(b)]);
  }
}

}  // namespace

void MakeDeck(Variables& v) {
  std::size_t i = 0;
  for (std::int16_t suit = 1; suit <= 4; ++suit) {
    for (std::int16_t rank = 7; rank <= 14; ++rank) {
      v.NewDeck[i] = Card{rank, suit, kHeld};
      v.Deck[i] = v.NewDeck[i];
      ++i;
    }
  }
}

void ShuffleDeck(Variables& v, Rng& rng) { SwapShuffle(v.Deck, rng); }

void DealCards(Variables& v) {
  for (std::size_t i = 0; i < 10; ++i) {
    v.HandLeft[i] = v.Deck[i];
    v.HandRight[i] = v.Deck[10 + i];
    v.HandCntr[i] = v.Deck[20 + i];
  }
  v.Talon[0] = v.Deck[30];
  v.Talon[1] = v.Deck[31];
}

void ShuffleHand(Variables& v, Rng& rng) { SwapShuffle(v.HandCntr, rng); }

int SortKey(const Card& card) {
  // Black and red suits alternate on screen: пик, бубен, треф, черв.
  switch (card.Suit) {
    case 1:
      return card.Rank;
    case 3:
      return 14 + card.Rank;
    case 2:
      return 28 + card.Rank;
    case 4:
      return 42 + card.Rank;
  }
  // A card off the pack (never dealt) goes after every real card.
  return 100 + card.Rank;
}

void SortHand(std::span<Card> hand) {
  // The keys of real cards are distinct, so a stable sort gives the one order;
  // Mark takes no part, so played cards keep their place among the others.
  std::stable_sort(hand.begin(), hand.end(),
                   [](const Card& a, const Card& b) { return SortKey(a) < SortKey(b); });
}

std::string CardName(const Card& card) {
  static constexpr std::array<const char*, 8> kRankWords = {"7 ",     "8 ",    "9 ",      "10 ",
                                                            "Валет ", "Дама ", "Король ", "Туз "};
  static constexpr std::array<const char*, 4> kSuitWords = {"пик", "треф", "бубен", "черв"};
  if (card.Rank < 7 || card.Rank > 14 || card.Suit < 1 || card.Suit > 4) return {};
  return std::string(kRankWords[static_cast<std::size_t>(card.Rank - 7)]) +
         kSuitWords[static_cast<std::size_t>(card.Suit - 1)];
}

}  // namespace tarvelin
