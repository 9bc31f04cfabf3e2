#include "cards/play.h"

#include <algorithm>
#include <array>

#include "cards/bids.h"

namespace tarvelin {

namespace {

constexpr int kHandSize = 10;
constexpr int kWithTalonSize = 12;
// DiscardMarks: -1 chosen for the discard, 0 kept.
constexpr std::int16_t kChosen = -1;
constexpr std::int16_t kKept = 0;

// Mark 0 means "still in the hand" for a hand card and "a card lies here" for
// a place of the trick.
bool IsHeld(const Card& card) { return card.Mark == kHeld; }
bool IsOnTable(const Card& card) { return card.Mark == kHeld; }

bool HoldsSuit(const Hand& hand, std::int16_t suit) {
  return std::any_of(hand.begin(), hand.end(),
                     [suit](const Card& card) { return IsHeld(card) && card.Suit == suit; });
}

// Clears the flag of every place whose card is not of `suit`, played places
// included: they cannot be clicked anyway.
void KeepOnlySuit(const Hand& hand, std::array<bool, 10>& playable, std::int16_t suit) {
  for (std::size_t i = 0; i < hand.size(); ++i) {
    if (hand[i].Suit != suit) playable[i] = false;
  }
}

// The one suit a hand must play now: the lead suit when it holds it, else the
// trump when the contract has one and the hand holds it; 0 when any card will do.
std::int16_t SuitToPlay(const Variables& v, const Hand& hand) {
  if (v.LeadSuit == 0) return 0;
  if (HoldsSuit(hand, v.LeadSuit)) return v.LeadSuit;
  const std::int16_t trump = TrumpSuit(v.Contract);
  if (trump != 0 && HoldsSuit(hand, trump)) return trump;
  return 0;
}

// Follow suit; else trump when the contract has trumps; else anything.
void MarkPlayable(Variables& v, Place place) {
  EnableAllCards(v);
  const Hand& hand = HandAt(v, place);
  const std::int16_t suit = SuitToPlay(v, hand);
  if (suit != 0) KeepOnlySuit(hand, PlayableAt(v, place), suit);
}

// The card at `place` beats every other card of `suit` on the table (a card
// alone in its suit beats the others vacuously).
bool TopOfSuit(const Variables& v, Place place, std::int16_t suit) {
  const Card& card = TableAt(v, place);
  if (suit == 0 || !IsOnTable(card) || card.Suit != suit) return false;
  for (Place other : {Place::Left, Place::Right, Place::Cntr}) {
    const Card& rival = TableAt(v, other);
    if (other != place && IsOnTable(rival) && rival.Suit == suit && rival.Rank >= card.Rank) {
      return false;
    }
  }
  return true;
}

// The grid strikes for a card of the misere declarer; LeadSuit is already set
// by the card, so a lead never strikes a whole suit.
MisereStrike StrikeFor(const Variables& v, const Card& card) {
  MisereStrike strike;
  strike.StrikeCard = true;
  strike.StruckCard = card;
  if (card.Suit != v.LeadSuit) strike.StrikeSuit = v.LeadSuit;
  return strike;
}

// Puts a held card on the table at `place` and marks it played in its hand.
void PutOnTable(Variables& v, Place place, Card& handCard) {
  Card& tableCard = TableAt(v, place);
  tableCard = handCard;
  tableCard.Mark = kHeld;
  if (v.LeadSuit == 0) v.LeadSuit = handCard.Suit;
  handCard.Mark = kPlayed;
}

bool InHand(int k) { return k >= 0 && k < kHandSize; }

}  // namespace

void EnableAllCards(Variables& v) {
  v.PlayableCntr.fill(true);
  v.PlayableLeft.fill(true);
  v.PlayableRight.fill(true);
}

void MarkPlayableCntr(Variables& v) { MarkPlayable(v, Place::Cntr); }

void MarkPlayableDummy(Variables& v) {
  MarkPlayable(v, v.TagLeft != kDummy ? Place::Right : Place::Left);
}

bool MayPlay(const Variables& v, Place place, const Card& card) {
  const Hand& hand = HandAt(v, place);
  const bool held = std::any_of(hand.begin(), hand.end(),
                                [&card](const Card& c) { return IsHeld(c) && SameCard(c, card); });
  const std::int16_t suit = SuitToPlay(v, hand);
  return held && (suit == 0 || card.Suit == suit);
}

std::optional<PlayBar> WhyNotPlayable(const Variables& v, Place place, const Card& card) {
  const std::int16_t suit = SuitToPlay(v, HandAt(v, place));
  if (suit == 0 || card.Suit == suit) return std::nullopt;
  return PlayBar{suit, suit != v.LeadSuit};
}

std::optional<std::int16_t> DecideTrick(Variables& v) {
  const std::int16_t trump = TrumpSuit(v.Contract);
  for (std::int16_t suit : {trump, v.LeadSuit}) {
    for (Place place : {Place::Left, Place::Right, Place::Cntr}) {
      if (TopOfSuit(v, place, suit)) {
        const std::int16_t winner = PlayerAt(v, place);
        CountTrick(v, winner);
        return winner;
      }
    }
  }
  return std::nullopt;
}

std::int16_t DecidePassTrick(Variables& v) {
  // The dummy sits out: the other player's card lies at the place that is
  // not empty.
  const Place otherPlace = v.TableLeft.Mark == kPlayed ? Place::Right : Place::Left;
  const Card& other = TableAt(v, otherPlace);
  const Card& own = v.TableCntr;
  const bool otherWins = (other.Suit != own.Suit && other.Suit == v.LeadSuit) ||
                         (other.Suit == own.Suit && other.Rank > own.Rank);
  const std::int16_t winner = PlayerAt(v, otherWins ? otherPlace : Place::Cntr);
  CountTrick(v, winner);
  return winner;
}

void CountTrick(Variables& v, std::int16_t winner) {
  bool ours = winner == v.TagCntr;
  if (v.Contract != kPass && winner == kDummy) {
    // The dummy plays for the defender.
    ours = !LocalIsDeclarer(v);
  }
  if (ours) {
    ++v.OurTakes;
  } else {
    ++v.OpponentTakes;
  }
  v.TurnNo = winner;
}

bool CanPlayCntr(const Variables& v, int k) {
  if (v.CardPlayed || v.Discarding || !InHand(k)) return false;
  const auto i = static_cast<std::size_t>(k);
  return v.TurnNo == v.TagCntr && v.Contract > kNoBid && IsHeld(v.HandCntr[i]) && v.PlayableCntr[i];
}

MisereStrike PlayCntrCard(Variables& v, int k) {
  Card& card = v.HandCntr[static_cast<std::size_t>(k)];
  PutOnTable(v, Place::Cntr, card);
  v.CardPlayed = true;
  if (v.BidCntr == kMisere) return StrikeFor(v, v.TableCntr);
  return {};
}

bool CanPlayDummy(const Variables& v, Place place, int k) {
  if (v.CardPlayed || place == Place::Cntr || !InHand(k)) return false;
  const auto i = static_cast<std::size_t>(k);
  const std::array<bool, 10>& playable = PlayableAt(v, place);
  return v.TurnNo == PlayerAt(v, place) && v.TurnNo == kDummy && v.Contract > kNoBid &&
         !LocalIsDeclarer(v) && IsHeld(HandAt(v, place)[i]) && playable[i];
}

void PlayDummyCard(Variables& v, Place place, int k) {
  PutOnTable(v, place, HandAt(v, place)[static_cast<std::size_t>(k)]);
  v.CardPlayed = true;
}

PeerCardResult ApplyPeerCard(Variables& v, Card card) {
  PeerCardResult result;
  result.PlayedFrom = v.TagLeft == v.TurnNo ? Place::Left : Place::Right;
  result.FaceDown = BidAt(v, result.PlayedFrom) == v.Contract;
  Hand& hand = HandAt(v, result.PlayedFrom);
  const auto held = std::find_if(hand.begin(), hand.end(),
                                 [&card](const Card& c) { return IsHeld(c) && SameCard(c, card); });
  // A card the place does not hold is not put anywhere, and it does not set
  // the lead suit either: the trick stays as it was.
  if (held == hand.end()) return result;
  result.Found = true;
  PutOnTable(v, result.PlayedFrom, *held);
  if (v.Contract == kMisere && BidAt(v, result.PlayedFrom) == kMisere) {
    result.Strike = StrikeFor(v, TableAt(v, result.PlayedFrom));
  }
  return result;
}

bool ToggleDiscardMark(Variables& v, int k) {
  if (k < 0 || k >= kWithTalonSize) return ChosenDiscards(v) == 2;
  std::int16_t& mark = v.DiscardMarks[static_cast<std::size_t>(k)];
  if (ChosenDiscards(v) < 2 || mark == kChosen) mark = mark == kChosen ? kKept : kChosen;
  return ChosenDiscards(v) == 2;
}

int ChosenDiscards(const Variables& v) {
  return static_cast<int>(std::count(v.DiscardMarks.begin(), v.DiscardMarks.end(), kChosen));
}

void SplitDiscard(Variables& v) {
  std::size_t kept = 0;
  std::size_t discarded = 0;
  for (std::size_t i = 0; i < v.HandWithTalon.size(); ++i) {
    Card card = v.HandWithTalon[i];
    card.Mark = kHeld;
    // The bounds only matter when the marks are not exactly two, which the
    // discard link never lets through.
    if (v.DiscardMarks[i] == kChosen && discarded < v.Discard.size()) {
      v.Discard[discarded++] = card;
    } else if (kept < v.HandCntr.size()) {
      v.HandCntr[kept++] = card;
    }
  }
}

bool OwnGameImpossible(const Variables& v) {
  if (v.Contract < 0.0f) return false;  // no contract, or an all-pass deal
  const int level = OwnGameTricks(v.Contract);
  const int declarerTricks = LocalIsDeclarer(v) ? v.OurTakes : v.OpponentTakes;
  const int defenderTricks = LocalIsDeclarer(v) ? v.OpponentTakes : v.OurTakes;
  return declarerTricks > level || defenderTricks > 10 - level;
}

}  // namespace tarvelin
