#pragma once

#include <array>
#include <cstdint>

namespace tarvelin {

// One card of the 32-card pack. The three fields are 16-bit because that is
// how cards are kept everywhere in the game state.
struct Card {
  std::int16_t Rank = 0;  // 7..14: 7, 8, 9, 10, Валет, Дама, Король, Туз
  std::int16_t Suit = 0;  // 1 пик, 2 треф, 3 бубен, 4 черв
  // In a hand: 0 still held, -1 already played. In a place of the current
  // trick: 0 a card lies there, -1 the place is empty.
  std::int16_t Mark = 0;

  friend bool operator==(const Card&, const Card&) = default;
};

// Rank and suit equal; the mark does not take part.
constexpr bool SameCard(const Card& a, const Card& b) {
  return a.Rank == b.Rank && a.Suit == b.Suit;
}

// Rank and suit name one of the 32 cards; anything else was never dealt.
constexpr bool IsPackCard(const Card& card) {
  return card.Rank >= 7 && card.Rank <= 14 && card.Suit >= 1 && card.Suit <= 4;
}

constexpr std::int16_t kHeld = 0;
constexpr std::int16_t kPlayed = -1;
constexpr Card kEmptyPlace{0, 0, kPlayed};

using Hand = std::array<Card, 10>;

}  // namespace tarvelin
