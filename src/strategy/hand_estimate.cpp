#include "strategy/hand_estimate.h"

#include <algorithm>
#include <utility>

namespace tarvelin::strategy {

namespace {

constexpr unsigned kAce = 1u << 7;
constexpr unsigned kKing = 1u << 6;
constexpr unsigned kQueen = 1u << 5;
constexpr unsigned kJack = 1u << 4;

// Tricks from the top of a suit, counting only honours that can stand.
double HonourTricks(unsigned bits) {
  const int length = std::popcount(bits);
  const bool ace = bits & kAce;
  const bool king = bits & kKing;
  const bool queen = bits & kQueen;
  double tricks = ace ? 1 : 0;
  if (king) tricks += ace ? 1 : (length >= 2 ? 0.5 : 0.1);
  if (queen) {
    if (ace && king) {
      tricks += 1;
    } else if ((ace || king) && length >= 3) {
      tricks += 0.5;
    } else if (length >= 3) {
      tricks += 0.25;
    }
  }
  if ((bits & kJack) && ace && king && queen) tricks += 1;
  return std::min<double>(tricks, length);
}

}  // namespace

double EstimateTricks(CardSet hand, int strain) {
  const int trump = strain < kSuitCount ? strain : kNoTrump;
  const int trumps = trump == kNoTrump ? 0 : Count(hand & SuitMask(trump));
  double tricks = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    const unsigned bits = SuitBits(hand, suit);
    const int length = std::popcount(bits);
    const double honours = HonourTricks(bits);
    tricks += honours;
    if (suit == trump) {
      tricks += std::max(0, length - 3) + (length >= 3 ? 0.5 : 0);
    } else if (trump == kNoTrump) {
      if (length >= 4 && honours >= 1) tricks += 0.8 * (length - 3);
    } else {
      if (length >= 5) tricks += 0.5 * (length - 4);
      // Short side suits ruff, while there are trumps to spare.
      if (trumps >= 3 && length == 0) tricks += 0.8 * std::min(2, trumps - 2);
      if (trumps >= 3 && length == 1 && !(bits & kAce)) tricks += 0.5;
    }
  }
  return tricks;
}

double MisereDanger(CardSet hand, CardSet others) {
  double danger = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    unsigned mine = SuitBits(hand, suit);
    unsigned theirs = SuitBits(others, suit);
    // The i-th lowest card must lie under the others' i-th lowest; once they
    // have none left the card is only a risk when it has to be led.
    while (mine) {
      if (theirs == 0) {
        danger += 0.3;
      } else if (std::countr_zero(mine) > std::countr_zero(theirs)) {
        danger += 1;
      }
      mine &= mine - 1;
      if (theirs) theirs &= theirs - 1;
    }
  }
  return danger;
}

double HandScore(CardSet hand, int strain, CardSet others) {
  if (strain == kMisereStrain) return -MisereDanger(hand, others);
  return EstimateTricks(hand, strain);
}

std::vector<CardSet> BestDiscards(CardSet twelve, int strain, int count) {
  const CardSet others = ~twelve;
  std::vector<std::pair<double, CardSet>> scored;
  for (CardSet first = twelve; first; first &= first - 1) {
    for (CardSet second = first & (first - 1); second; second &= second - 1) {
      const CardSet pair = Bit(Lowest(first)) | Bit(Lowest(second));
      double score = HandScore(twelve & ~pair, strain, others);
      // Between equals: keep trumps, and for the misere shed the high cards;
      // otherwise shed the low ones.
      const int ranks = RankOf(Lowest(first)) + RankOf(Lowest(second));
      score += strain == kMisereStrain ? 0.001 * ranks : -0.001 * ranks;
      if (strain < kSuitCount) score -= 0.01 * Count(pair & SuitMask(strain));
      scored.emplace_back(score, pair);
    }
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<CardSet> best;
  for (std::size_t i = 0; i < scored.size() && static_cast<int>(i) < count; ++i)
    best.push_back(scored[i].second);
  return best;
}

}  // namespace tarvelin::strategy
