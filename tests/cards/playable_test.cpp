/*
 * Tests which cards may be played: MarkPlayableCntr and MarkPlayableDummy set the playable flags
 * of one hand by follow suit, then trump, then anything, and re-enable every other place.
 * WhyNotPlayable must give a reason for exactly the held cards whose flag is false. The same table
 * of rows drives the flag test and the reason test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "cards/bids.h"
#include "cards/play.h"
#include "notation.h"
#include "seated.h"

namespace tarvelin {
namespace {

// The cards at the places whose flag is set, in hand order.
std::string PlayableCards(const Hand& hand, const std::array<bool, 10>& playable) {
  // Collects the cards whose flag is set, in hand order, so a case can be checked as one card
  // string.
  std::vector<Card> cards;
  for (std::size_t i = 0; i < hand.size(); ++i) {
    if (playable[i]) cards.push_back(hand[i]);
  }
  return Notation(cards);
}

std::int16_t SuitOf(char letter) { return ParseCard(std::string("7") + letter).Suit; }

struct PlayableRow {
  const char* name;
  const char* hand;
  char lead;  // '-' nothing led yet
  float contract;
  const char* playable;
};

constexpr const char* kMixed = "7S 8S QH AH 9D TD JC QC KC AC";
constexpr const char* kNoHearts = "7S 8S 9S 9D TD JC QC KC AC 7D";
constexpr const char* kNoHeartsNoSpades = "7C 8C 9C 9D TD JC QC KC AC 7D";

// By the expected sets, contract 5 makes spades the trump and contract 2 makes diamonds the trump.
// The no-trump, misere and all-pass contracts never force a trump. Only held cards oblige, yet the
// flags still follow the suit on played places.
const PlayableRow kPlayableRows[] = {
    {"a lead", kMixed, '-', 5, kMixed},
    {"follow suit in a suit game", kMixed, 'H', 5, "QH AH"},
    {"follow suit in all-pass", kMixed, 'H', -1, "QH AH"},
    {"follow suit in misere", kMixed, 'H', 14.5f, "QH AH"},
    {"follow suit in no-trump", kMixed, 'H', 9, "QH AH"},
    {"follow suit when it is the trump", kMixed, 'S', 5, "7S 8S"},
    {"trump when void, 7 пик", kNoHearts, 'H', 5, "7S 8S 9S"},
    {"trump when void, 6 бубен", kNoHearts, 'H', 2, "9D TD 7D"},
    {"no trump to play, 7 пик", kNoHeartsNoSpades, 'H', 5, kNoHeartsNoSpades},
    {"void in no-trump: anything", kNoHearts, 'H', 9, kNoHearts},
    {"void in misere: anything", kNoHearts, 'H', 14.5f, kNoHearts},
    {"void in all-pass: no obligation to trump", kNoHearts, 'H', -1, kNoHearts},
    {"a played heart does not oblige", "7S 8S QH* 9D TD JC QC KC AC 7D", 'H', 5, "7S 8S"},
    {"played trumps do not oblige", "7S* 8S* 9H* 9D TD JC QC KC AC 7D", 'H', 5,
     "7S* 8S* 9H* 9D TD JC QC KC AC 7D"},
    {"flags follow suit on played places too", "7S* 8S QH AH* 9D TD JC QC KC AC", 'H', 5, "QH AH*"},
};

TEST(MarkPlayableCntr, FollowSuitThenTrumpThenAnything) {
  for (const PlayableRow& row : kPlayableRows) {
    SCOPED_TRACE(row.name);
    Variables v = Seated(true, 1);
    v.HandCntr = ParseHand(row.hand);
    v.LeadSuit = row.lead == '-' ? 0 : SuitOf(row.lead);
    v.Contract = row.contract;
    // Clearing the other places first proves that MarkPlayableCntr turns them back on.
    v.PlayableLeft.fill(false);
    v.PlayableRight.fill(false);
    MarkPlayableCntr(v);
    EXPECT_EQ(PlayableCards(v.HandCntr, v.PlayableCntr), row.playable);
    // Every other place is enabled again.
    EXPECT_EQ(PlayableCards(v.HandLeft, v.PlayableLeft), Notation(v.HandLeft));
    EXPECT_EQ(PlayableCards(v.HandRight, v.PlayableRight), Notation(v.HandRight));
  }
}

// The reason given for a card that may not be played agrees with the flags:
// none for a playable card; else the suit the hand must play, named a trump
// only when the lead suit is missing.
TEST(WhyNotPlayable, AgreesWithTheFlags) {
  for (const PlayableRow& row : kPlayableRows) {
    SCOPED_TRACE(row.name);
    Variables v = Seated(true, 1);
    v.HandCntr = ParseHand(row.hand);
    v.LeadSuit = row.lead == '-' ? 0 : SuitOf(row.lead);
    v.Contract = row.contract;
    MarkPlayableCntr(v);
    for (std::size_t i = 0; i < v.HandCntr.size(); ++i) {
      const Card& card = v.HandCntr[i];
      // Reasons are checked for held cards only. Played cards are left out.
      if (card.Mark != kHeld) continue;
      SCOPED_TRACE(Notation(std::vector<Card>{card}));
      const std::optional<PlayBar> bar = WhyNotPlayable(v, Place::Cntr, card);
      ASSERT_EQ(bar.has_value(), !v.PlayableCntr[i]);
      if (!bar) continue;
      EXPECT_NE(bar->Suit, card.Suit);
      const bool holdsLead = std::any_of(v.HandCntr.begin(), v.HandCntr.end(), [&](const Card& c) {
        return c.Mark == kHeld && c.Suit == v.LeadSuit;
      });
      // A barred card is told to play the lead suit when the hand still holds one. Otherwise it is
      // told to play the trump, and only then is Trump set.
      EXPECT_EQ(bar->Suit, holdsLead ? v.LeadSuit : TrumpSuit(v.Contract));
      EXPECT_EQ(bar->Trump, !holdsLead);
    }
  }
}

TEST(MarkPlayableDummy, AppliesTheSameRulesToTheDummysHand) {
  struct Seating {
    const char* name;
    bool isHost;
    std::int16_t dealerNo;
    Place dummy;
  };
  // The dummy's place changes with who deals and who is looking. Each seating must restrict only
  // that place.
  const Seating seatings[] = {
      {"host deals, seen by the host", true, 1, Place::Left},
      {"host deals, seen by the joiner", false, 1, Place::Right},
      {"joiner deals, seen by the host", true, 2, Place::Right},
      {"joiner deals, seen by the joiner", false, 2, Place::Left},
  };
  for (const Seating& seating : seatings) {
    SCOPED_TRACE(seating.name);
    Variables v = Seated(seating.isHost, seating.dealerNo);
    const Place other = seating.dummy == Place::Left ? Place::Right : Place::Left;
    HandAt(v, seating.dummy) = ParseHand(kMixed);
    // The other live hand is full of hearts, so it would be restricted if it were wrongly treated
    // as the dummy.
    HandAt(v, other) = ParseHand("7H 8H 9H TH JH 9S TS JS QS KS");
    v.HandCntr = ParseHand("7D 8D JD QD KD AD 7C 8C 9C TC");
    v.LeadSuit = SuitOf('H');
    v.Contract = 5;
    MarkPlayableDummy(v);
    EXPECT_EQ(PlayableCards(HandAt(v, seating.dummy), PlayableAt(v, seating.dummy)), "QH AH");
    EXPECT_EQ(PlayableCards(HandAt(v, other), PlayableAt(v, other)), Notation(HandAt(v, other)));
    EXPECT_EQ(PlayableCards(v.HandCntr, v.PlayableCntr), Notation(v.HandCntr));
  }
}

}  // namespace
}  // namespace tarvelin
