#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "core/card.h"

namespace tarvelin::strategy {

// The strategy works on sets of cards as 32-bit masks: bit 8 * s + r is the
// card of suit s (0 пик, 1 треф, 2 бубен, 3 черв: Card::Suit - 1) and rank r
// (0 the seven .. 7 the ace: Card::Rank - 7). Within a suit a higher bit is a
// higher card, so comparing indexes of one suit compares ranks.
using CardSet = std::uint32_t;

constexpr int kSuitCount = 4;
constexpr int kRankCount = 8;
constexpr int kNoTrump = -1;
constexpr int kNoCard = -1;

constexpr CardSet Bit(int index) { return CardSet{1} << index; }
constexpr int CardIndex(int suit, int rank) { return suit * kRankCount + rank; }
constexpr int SuitOf(int index) { return index >> 3; }
constexpr int RankOf(int index) { return index & 7; }
constexpr CardSet SuitMask(int suit) { return CardSet{0xFF} << (kRankCount * suit); }
constexpr CardSet kFullPack = 0xFFFFFFFFu;

constexpr int Count(CardSet set) { return std::popcount(set); }
// The lowest and the highest card of a set that is not empty.
constexpr int Lowest(CardSet set) { return std::countr_zero(set); }
constexpr int Highest(CardSet set) { return 31 - std::countl_zero(set); }

// The cards of one suit as eight bits, rank 0 in bit 0.
constexpr unsigned SuitBits(CardSet set, int suit) { return (set >> (kRankCount * suit)) & 0xFFu; }

int IndexOf(const Card& card);
Card CardAt(int index);

// The cards of a hand; with heldOnly, only those not yet played (Mark 0).
CardSet SetOf(std::span<const Card> cards, bool heldOnly = false);

// A short notation for tests and diagnostics: "7S QH AD 10C" (S пик, C треф,
// D бубен, H черв). Parse gives kFullPack on a word it cannot read.
std::string CardText(int index);
std::string SetText(CardSet set);
CardSet ParseSet(const std::string& text);

}  // namespace tarvelin::strategy
