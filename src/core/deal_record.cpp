/*
 * Rebuilds the declarer's ten cards at the opening lead from the deal as dealt, the talon and the
 * two discarded cards.
 */
#include "core/deal_record.h"

#include <algorithm>

namespace tarvelin {

Hand DealRecord::Kept() const {
  // A declarer number outside 1..2, such as -1 in an all-pass deal, gives an all-default Hand.
  if (DeclarerNo <= 0 || DeclarerNo > 2) return {};
  const Hand& dealt = Dealt[static_cast<std::size_t>(DeclarerNo)];
  const auto discarded = [this](const Card& card) {
    return std::any_of(Discard.begin(), Discard.end(),
                       [&card](const Card& d) { return SameCard(d, card); });
  };
  Hand kept{};
  std::size_t n = 0;
  // Dealt cards come first, then the talon cards, each one skipped when it matches a discard by
  // rank and suit and each stored with the held mark. Ten dealt plus two talon minus two discarded
  // gives ten; n never passes the hand's size.
  for (const Card& card : dealt) {
    if (!discarded(card) && n < kept.size()) kept[n++] = Card{card.Rank, card.Suit, kHeld};
  }
  for (const Card& card : Talon) {
    if (!discarded(card) && n < kept.size()) kept[n++] = Card{card.Rank, card.Suit, kHeld};
  }
  return kept;
}

}  // namespace tarvelin
