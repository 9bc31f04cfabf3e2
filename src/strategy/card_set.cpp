/*
 * Translates between the game's Card records and the strategy's bit indexes, and between card sets
 * and a short text notation. ParseSet reads back what SetText writes.
 */
#include "strategy/card_set.h"

#include <array>
#include <sstream>

namespace tarvelin::strategy {

namespace {

constexpr std::array<const char*, kRankCount> kRankWords = {"7", "8", "9", "10",
                                                            "J", "Q", "K", "A"};
constexpr std::array<char, kSuitCount> kSuitLetters = {'S', 'C', 'D', 'H'};

}  // namespace

// Suit 1..4 and rank 7..14 become 0..3 and 0..7, so the ace of suit 4 is CardIndex(3, 7) = 31.
int IndexOf(const Card& card) { return CardIndex(card.Suit - 1, card.Rank - 7); }

Card CardAt(int index) {
  return Card{static_cast<std::int16_t>(RankOf(index) + 7),
              static_cast<std::int16_t>(SuitOf(index) + 1), kHeld};
}

// Cards that fail IsPackCard are skipped, and a card listed twice sets the same bit once.
CardSet SetOf(std::span<const Card> cards, bool heldOnly) {
  CardSet set = 0;
  for (const Card& card : cards) {
    if (!IsPackCard(card)) continue;
    if (heldOnly && card.Mark != kHeld) continue;
    set |= Bit(IndexOf(card));
  }
  return set;
}

// Index 27 is rank 3 and suit 3, which give "10" and 'H', so the text is "10H".
std::string CardText(int index) {
  return std::string(kRankWords[static_cast<std::size_t>(RankOf(index))]) +
         kSuitLetters[static_cast<std::size_t>(SuitOf(index))];
}

// Suits come in index order, each from its highest card down.
std::string SetText(CardSet set) {
  std::string text;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    for (int rank = kRankCount - 1; rank >= 0; --rank) {
      if ((set & Bit(CardIndex(suit, rank))) == 0) continue;
      if (!text.empty()) text += ' ';
      text += CardText(CardIndex(suit, rank));
    }
  }
  return text;
}

// The last character of each word is the suit and the rest is the rank, so "10H" splits into "10"
// and 'H'. Empty text gives 0.
CardSet ParseSet(const std::string& text) {
  std::istringstream words(text);
  std::string word;
  CardSet set = 0;
  while (words >> word) {
    if (word.size() < 2) return kFullPack;
    const std::string rankWord = word.substr(0, word.size() - 1);
    int suit = -1;
    for (int s = 0; s < kSuitCount; ++s) {
      if (kSuitLetters[static_cast<std::size_t>(s)] == word.back()) suit = s;
    }
    int rank = -1;
    for (int r = 0; r < kRankCount; ++r) {
      if (rankWord == kRankWords[static_cast<std::size_t>(r)]) rank = r;
    }
    if (suit < 0 || rank < 0) return kFullPack;
    set |= Bit(CardIndex(suit, rank));
  }
  return set;
}

}  // namespace tarvelin::strategy
