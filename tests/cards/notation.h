#pragma once

// A short card notation for test fixtures: "7S QH AD TC" is 7 пик, Дама черв,
// Туз бубен, 10 треф. Ranks 7 8 9 T J Q K A; suits S пик, C треф, D бубен,
// H черв. A trailing '*' marks a card as played (Mark -1): "QH*".

#include <array>
#include <cstddef>
#include <ostream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/card.h"

namespace tarvelin {

namespace notation_detail {

constexpr std::string_view kRanks = "789TJQKA";
constexpr std::string_view kSuits = "SCDH";

}  // namespace notation_detail

inline Card ParseCard(std::string_view text) {
  using namespace notation_detail;
  const bool played = text.size() == 3 && text[2] == '*';
  if (text.size() != 2 && !played) throw std::invalid_argument("bad card: " + std::string(text));
  const auto rank = kRanks.find(text[0]);
  const auto suit = kSuits.find(text[1]);
  if (rank == std::string_view::npos || suit == std::string_view::npos) {
    throw std::invalid_argument("bad card: " + std::string(text));
  }
  return Card{static_cast<std::int16_t>(7 + rank), static_cast<std::int16_t>(1 + suit),
              static_cast<std::int16_t>(played ? kPlayed : kHeld)};
}

inline std::vector<Card> ParseCards(std::string_view text) {
  std::vector<Card> cards;
  std::istringstream words{std::string(text)};
  std::string word;
  while (words >> word)
    cards.push_back(ParseCard(word));
  return cards;
}

// Exactly N cards, for the fixed-size containers of the game state.
template <std::size_t N>
std::array<Card, N> ParseArray(std::string_view text) {
  const std::vector<Card> cards = ParseCards(text);
  if (cards.size() != N) {
    throw std::invalid_argument("expected " + std::to_string(N) + " cards: " + std::string(text));
  }
  std::array<Card, N> out{};
  for (std::size_t i = 0; i < N; ++i)
    out[i] = cards[i];
  return out;
}

inline Hand ParseHand(std::string_view text) { return ParseArray<10>(text); }

inline std::string Notation(const Card& card) {
  using namespace notation_detail;
  if (card.Rank < 7 || card.Rank > 14 || card.Suit < 1 || card.Suit > 4) {
    return "(" + std::to_string(card.Rank) + "," + std::to_string(card.Suit) + ")";
  }
  std::string text{kRanks[static_cast<std::size_t>(card.Rank - 7)],
                   kSuits[static_cast<std::size_t>(card.Suit - 1)]};
  if (card.Mark == kPlayed) text += '*';
  return text;
}

inline std::string Notation(std::span<const Card> cards) {
  std::string text;
  for (const Card& card : cards) {
    if (!text.empty()) text += ' ';
    text += Notation(card);
  }
  return text;
}

// Lets GoogleTest print cards in the same notation.
inline void PrintTo(const Card& card, std::ostream* out) { *out << Notation(card); }

}  // namespace tarvelin
