#pragma once

#include <cstdint>
#include <optional>

#include "core/card.h"
#include "core/seats.h"
#include "core/variables.h"

namespace tarvelin {

// What the misere grid must strike out after a card of the misere declarer.
struct MisereStrike {
  bool StrikeCard = false;
  Card StruckCard{};
  std::int16_t StrikeSuit = 0;  // a whole suit column, 0 none
};

// Playable flags (PlayableCntr, PlayableLeft, PlayableRight).
void EnableAllCards(Variables& v);
// Follow suit; else trump when the contract has a trump suit; else anything.
// Flags are cleared by suit alone, on played places too.
void MarkPlayableCntr(Variables& v);
// The same rules for the dummy's hand.
void MarkPlayableDummy(Variables& v);

// Whether the card, held at that place, may be played there now by the same
// rules.
bool MayPlay(const Variables& v, Place place, const Card& card);

// Why a card held at that place may not be played now: the suit that must
// be played instead, and whether that is the trump (the lead suit being
// missing). Nothing when the card may be played.
struct PlayBar {
  std::int16_t Suit = 0;
  bool Trump = false;
};
std::optional<PlayBar> WhyNotPlayable(const Variables& v, Place place, const Card& card);

// Winner of a three-card trick: trumps first, then the lead suit, looked up
// left, right, bottom. Counts it with CountTrick and returns the winner's
// PlayerNo; empty when no rule applies (not possible in legal play).
std::optional<std::int16_t> DecideTrick(Variables& v);

// Winner of a two-card trick of an all-pass deal (no trumps); counts it.
std::int16_t DecidePassTrick(Variables& v);

// One trick for the winner's side (the dummy's tricks go to the defender),
// and the winner leads next (TurnNo).
void CountTrick(Variables& v, std::int16_t winner);

// A click on place k of the bottom row plays a card only when this holds:
// not CardPlayed, not Discarding, the local player's turn, a contract set,
// the card still held and playable.
bool CanPlayCntr(const Variables& v, int k);
// Puts HandCntr[k] on the table, marks it played, sets LeadSuit if it leads and
// CardPlayed. Returns the grid strikes when the local player plays misere.
MisereStrike PlayCntrCard(Variables& v, int k);

// A click on place k of the dummy's hand (left or right) plays it only for the
// defender, on the dummy's turn, with the card held and playable.
bool CanPlayDummy(const Variables& v, Place place, int k);
void PlayDummyCard(Variables& v, Place place, int k);

// The peer's card (message 010) into the trick at the place of TurnNo.
struct PeerCardResult {
  Place PlayedFrom = Place::Right;
  bool Found = false;     // the card was held (unplayed) in that hand
  bool FaceDown = false;  // redraw that hand face down (it is the declarer's)
  MisereStrike Strike;
};
PeerCardResult ApplyPeerCard(Variables& v, Card card);

// A click on place k (0..11) while discarding toggles its mark, at most two
// chosen. Returns whether "Далее" shows (exactly two chosen).
bool ToggleDiscardMark(Variables& v, int k);
int ChosenDiscards(const Variables& v);

// Cards of HandWithTalon marked -1 go to Discard, the rest to HandCntr, in
// their order; every card gets Mark 0.
void SplitDiscard(Variables& v);

// Whether "Своя игра" can no longer come true after the tricks counted so far.
bool OwnGameImpossible(const Variables& v);

}  // namespace tarvelin
