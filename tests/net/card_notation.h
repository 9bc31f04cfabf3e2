#pragma once

// Short card notation for fixtures: "7S QH AD TC" is 7♠ Q♥ A♦ 10♣
// (S пик, C треф, D бубен, H черв; ranks 7 8 9 T J Q K A).

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/card.h"

namespace tarvelin::test {

inline Card ParseCard(std::string_view token) {
  constexpr std::string_view kRanks = "789TJQKA";
  constexpr std::string_view kSuits = "SCDH";
  if (token.size() != 2 || kRanks.find(token[0]) == std::string_view::npos ||
      kSuits.find(token[1]) == std::string_view::npos) {
    throw std::invalid_argument("bad card: " + std::string(token));
  }
  return Card{static_cast<std::int16_t>(7 + kRanks.find(token[0])),
              static_cast<std::int16_t>(1 + kSuits.find(token[1])), 0};
}

inline std::vector<Card> ParseCards(std::string_view text) {
  std::vector<Card> cards;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    cards.push_back(ParseCard(word));
  }
  return cards;
}

template <std::size_t N>
std::array<Card, N> CardArray(std::string_view text) {
  const std::vector<Card> cards = ParseCards(text);
  if (cards.size() != N) {
    throw std::invalid_argument("wrong number of cards: " + std::string(text));
  }
  std::array<Card, N> result{};
  for (std::size_t i = 0; i < N; ++i) {
    result[i] = cards[i];
  }
  return result;
}

}  // namespace tarvelin::test
