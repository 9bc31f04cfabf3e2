/*
 * Checks the click rules of card play: whether the local player, or the defender handling the
 * dummy, may play a given hand index; what a play does to the table, the hand marks, the lead suit
 * and CardPlayed; and how a card received from the peer is found, placed and reported. Most cases
 * start from PlayTable and change one condition per row, so each row tests only the rule it names.
 * The misere strike rows are shared by the local and the peer tests, so both paths must report the
 * same strike for the same play.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cards/play.h"
#include "notation.h"
#include "seated.h"

namespace tarvelin {
namespace {

// The three hands have no card in common, so a card's text picks out one hand. The not-found rows
// of ApplyPeerCard depend on this.
constexpr const char* kBottom = "7S 8S QH AH 9D TD JC QC KC AC";
constexpr const char* kDummyHand = "9S TS JS QS KS AS 7H 8H 9H TH";
constexpr const char* kOther = "7D 8D JD QD KD AD 7C 8C 9C JH";

// The host's table in the first deal: dummy at the left, the joiner at the
// right, 7 пик ordered. `localDeclares` picks who ordered it.
Variables PlayTable(bool localDeclares) {
  // Host view with the host dealing, where the dummy sits at Left, as the dummy seating table in
  // the playable tests also shows.
  Variables v = Seated(true, 1);
  v.HandCntr = ParseHand(kBottom);
  v.HandLeft = ParseHand(kDummyHand);
  v.HandRight = ParseHand(kOther);
  v.Contract = 5;
  v.BidLeft = kPass;
  // The local side counts as declarer when its bid matches the contract. The other live seat gets
  // the bid otherwise, and the dummy always passes.
  v.BidCntr = localDeclares ? 5 : kPass;
  v.BidRight = localDeclares ? kPass : 5;
  // Every playable flag starts true, so the "not playable" rows can clear a single flag and
  // nothing else blocks the play.
  EnableAllCards(v);
  return v;
}

TEST(CanPlayCntr, OnlyTheLocalPlayersTurnWithAHeldPlayableCard) {
  struct Row {
    const char* name;
    std::function<void(Variables&)> change;
    int k;
    bool can;
  };
  // The first row is the baseline that may play. Each later row breaks one condition: turn, flags,
  // contract, the card's mark, or an index outside 0..9 of the ten-card hand.
  const Row rows[] = {
      {"own turn", [](Variables&) {}, 2, true},
      {"own turn in all-pass", [](Variables& v) { v.Contract = kPass; }, 2, true},
      {"a card is already played this turn", [](Variables& v) { v.CardPlayed = true; }, 2, false},
      {"discarding", [](Variables& v) { v.Discarding = true; }, 2, false},
      {"other player's turn", [](Variables& v) { v.TurnNo = 2; }, 2, false},
      {"dummy's turn", [](Variables& v) { v.TurnNo = 0; }, 2, false},
      {"no contract yet", [](Variables& v) { v.Contract = kNoBid; }, 2, false},
      {"card played earlier", [](Variables& v) { v.HandCntr[2].Mark = kPlayed; }, 2, false},
      {"not playable", [](Variables& v) { v.PlayableCntr[2] = false; }, 2, false},
      {"below the row", [](Variables&) {}, -1, false},
      {"past the row", [](Variables&) {}, 10, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v = PlayTable(false);
    // Turn 1 is the local player's turn. It is set before the row's change so that the turn rows
    // can override it.
    v.TurnNo = 1;
    row.change(v);
    EXPECT_EQ(CanPlayCntr(v, row.k), row.can);
  }
}

// Index 3 of the bottom hand is AH, whose suit is 4 under the notation's S=1 C=2 D=3 H=4 mapping.
// A lead (LeadSuit 0) therefore sets 4, while a follow of 4 or a discard on 3 leaves it unchanged.
TEST(PlayCntrCard, PutsTheCardOnTheTableAndMarksItPlayed) {
  struct Row {
    const char* name;
    std::int16_t leadBefore;
    std::int16_t leadAfter;
  };
  const Row rows[] = {
      {"a lead sets the lead suit", 0, 4},
      {"a follow keeps it", 4, 4},
      {"a discard keeps it", 3, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v = PlayTable(false);
    v.TurnNo = 1;
    v.LeadSuit = row.leadBefore;
    const MisereStrike strike = PlayCntrCard(v, 3);
    EXPECT_EQ(Notation(v.TableCntr), "AH");
    EXPECT_EQ(Notation(v.HandCntr), "7S 8S QH AH* 9D TD JC QC KC AC");
    EXPECT_EQ(v.LeadSuit, row.leadAfter);
    EXPECT_TRUE(v.CardPlayed);
    EXPECT_FALSE(strike.StrikeCard);
    EXPECT_EQ(strike.StrikeSuit, 0);
    // Once CardPlayed is set, no other index may be played in the same turn.
    EXPECT_FALSE(CanPlayCntr(v, 4));
  }
}

struct StrikeRow {
  const char* name;
  // The led suit is given by its letter, which the tests turn into a suit number by parsing a
  // dummy "7" card.
  char lead;  // '-' the card leads
  const char* card;
  bool strikeCard;
  std::int16_t strikeSuit;
};

// Index 2 of the bottom hand is QH. The misere declarer's card is struck in every row. Only the
// discard on a spade lead also strikes suit 1, the led suit the hand failed to follow.
const StrikeRow kStrikeRows[] = {
    {"misere lead", '-', "QH", true, 0},
    {"misere follow", 'H', "QH", true, 0},
    {"misere discard strikes the led suit", 'S', "QH", true, 1},
};

TEST(PlayCntrCard, TheMisereDeclarerStrikesHisCardAndAnUnfollowedSuit) {
  for (const StrikeRow& row : kStrikeRows) {
    SCOPED_TRACE(row.name);
    Variables v = Seated(true, 1);
    v.HandCntr = ParseHand(kBottom);
    v.Contract = kMisere;
    v.BidCntr = kMisere;
    v.TurnNo = 1;
    v.LeadSuit = row.lead == '-' ? 0 : ParseCard(std::string("7") + row.lead).Suit;
    const MisereStrike strike = PlayCntrCard(v, 2);
    EXPECT_EQ(strike.StrikeCard, row.strikeCard);
    EXPECT_EQ(Notation(strike.StruckCard), row.card);
    EXPECT_EQ(strike.StrikeSuit, row.strikeSuit);
  }
}

// The same QH discarded on a spade lead, but the local player defends the peer's misere, so there
// is neither a card strike nor a suit strike.
TEST(PlayCntrCard, NoStrikesForTheMiseresDefender) {
  Variables v = Seated(true, 1);
  v.HandCntr = ParseHand(kBottom);
  v.Contract = kMisere;
  v.BidCntr = kPass;
  v.BidRight = kMisere;
  v.TurnNo = 1;
  v.LeadSuit = 1;
  const MisereStrike strike = PlayCntrCard(v, 2);
  EXPECT_FALSE(strike.StrikeCard);
  EXPECT_EQ(strike.StrikeSuit, 0);
}

TEST(CanPlayDummy, OnlyTheDefenderPlaysTheDummyOnItsTurn) {
  struct Row {
    const char* name;
    bool localDeclares;
    std::function<void(Variables&)> change;
    Place place;
    int k;
    bool can;
  };
  // Only the first row may play: a defending local player, the dummy's place (Left for this
  // seating), its turn, and a held, playable card inside the hand. The row at Place::Cntr shows
  // that the local player's own row is never a dummy play.
  const Row rows[] = {
      {"defender, dummy's turn", false, [](Variables&) {}, Place::Left, 0, true},
      {"declarer cannot play the dummy", true, [](Variables&) {}, Place::Left, 0, false},
      {"the declarer's own hand", false, [](Variables&) {}, Place::Right, 0, false},
      {"the other player's hand on his turn", false, [](Variables& v) { v.TurnNo = 2; },
       Place::Right, 0, false},
      {"the dummy off its turn", false, [](Variables& v) { v.TurnNo = 2; }, Place::Left, 0, false},
      {"a card is already played", false, [](Variables& v) { v.CardPlayed = true; }, Place::Left, 0,
       false},
      {"no contract yet", false, [](Variables& v) { v.Contract = kNoBid; }, Place::Left, 0, false},
      {"card played earlier", false, [](Variables& v) { v.HandLeft[0].Mark = kPlayed; },
       Place::Left, 0, false},
      {"not playable", false, [](Variables& v) { v.PlayableLeft[0] = false; }, Place::Left, 0,
       false},
      {"the bottom row", false, [](Variables&) {}, Place::Cntr, 0, false},
      {"past the hand", false, [](Variables&) {}, Place::Left, 10, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v = PlayTable(row.localDeclares);
    v.TurnNo = kDummy;
    row.change(v);
    EXPECT_EQ(CanPlayDummy(v, row.place, row.k), row.can);
  }
}

// Index 6 of the dummy hand is 7H, so the lead suit becomes 4. The other table places keep the
// kPlayed mark that an untouched place carries, as the not-found peer test also expects.
TEST(PlayDummyCard, PutsTheDummysCardOnItsPlace) {
  Variables v = PlayTable(false);
  v.TurnNo = kDummy;
  PlayDummyCard(v, Place::Left, 6);
  EXPECT_EQ(Notation(v.TableLeft), "7H");
  EXPECT_EQ(Notation(v.HandLeft), "9S TS JS QS KS AS 7H* 8H 9H TH");
  EXPECT_EQ(v.LeadSuit, 4);
  EXPECT_TRUE(v.CardPlayed);
  EXPECT_EQ(v.TableCntr.Mark, kPlayed);
  EXPECT_EQ(v.TableRight.Mark, kPlayed);
}

TEST(ApplyPeerCard, PlacesTheCardAtThePlaceOnTurnAndMarksItPlayed) {
  struct Row {
    const char* name;
    bool isHost;
    bool localDeclares;
    std::int16_t turnNo;
    const char* card;
    Place place;
    bool faceDown;
  };
  // FaceDown is expected only where the local seat passes and the peer holds the bid. In the other
  // rows the card comes from the dummy or from the peer's own hand while the local side declares.
  const Row rows[] = {
      {"host declares, joiner plays the dummy", true, true, 0, "JS", Place::Left, false},
      {"host declares, joiner's own card", true, true, 2, "AD", Place::Right, false},
      {"host defends, joiner declares", true, false, 2, "AD", Place::Right, true},
      {"joiner declares, host's own card", false, true, 1, "AD", Place::Left, false},
      {"joiner defends, host declares", false, false, 1, "AD", Place::Left, true},
      {"joiner declares, host plays the dummy", false, true, 0, "JS", Place::Right, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The dummy's place depends on whether the host or the joiner is looking, so the hands and
    // bids below are set through DummyPlace rather than a fixed Left or Right.
    Variables v = Seated(row.isHost, 1);
    const Place dummy = DummyPlace(v);
    const Place other = dummy == Place::Left ? Place::Right : Place::Left;
    HandAt(v, dummy) = ParseHand(kDummyHand);
    HandAt(v, other) = ParseHand(kOther);
    v.HandCntr = ParseHand(kBottom);
    v.Contract = 5;
    BidAt(v, dummy) = kPass;
    v.BidCntr = row.localDeclares ? 5 : kPass;
    BidAt(v, other) = row.localDeclares ? kPass : 5;
    v.TurnNo = row.turnNo;
    const Hand before = HandAt(v, row.place);

    // LeadSuit starts at 0 here, so the card is treated as a lead and must set the lead suit to
    // its own suit. CardPlayed stays false because a peer's card does not use up the local
    // player's play.
    const PeerCardResult result = ApplyPeerCard(v, ParseCard(row.card));
    EXPECT_TRUE(result.Found);
    EXPECT_EQ(result.PlayedFrom, row.place);
    EXPECT_EQ(result.FaceDown, row.faceDown);
    EXPECT_EQ(Notation(TableAt(v, row.place)), row.card);
    EXPECT_EQ(v.LeadSuit, ParseCard(row.card).Suit);
    EXPECT_FALSE(v.CardPlayed);
    const Hand& after = HandAt(v, row.place);
    for (std::size_t i = 0; i < after.size(); ++i) {
      const bool isThisCard = SameCard(after[i], ParseCard(row.card));
      // Only the mark of the matching card changes. Every other index must keep its earlier mark.
      EXPECT_EQ(after[i].Mark, isThisCard ? kPlayed : before[i].Mark) << i;
    }
  }
}

// With a suit already led, a follow from the peer leaves LeadSuit at 1 and leaves the local
// CardPlayed flag as it was.
TEST(ApplyPeerCard, KeepsTheLeadSuitOfTheTrick) {
  Variables v = PlayTable(true);
  v.TurnNo = 2;
  v.LeadSuit = 1;
  v.CardPlayed = true;
  const PeerCardResult result = ApplyPeerCard(v, ParseCard("AD"));
  EXPECT_TRUE(result.Found);
  EXPECT_EQ(v.LeadSuit, 1);
  EXPECT_TRUE(v.CardPlayed);
}

TEST(ApplyPeerCard, ACardTheHandDoesNotHoldIsNotPlaced) {
  struct Row {
    const char* name;
    Card card;
    const char* hand;
  };
  // Three ways to miss at turn 2: 7S is in the bottom hand, not the right hand; AD is already
  // marked played; the third card has a suit number outside 1..4. None of them may change the
  // hand, the table, the lead suit or the strike.
  const Row rows[] = {
      {"card of another hand", ParseCard("7S"), kOther},
      {"card already played", ParseCard("AD"), "7D 8D JD QD KD AD* 7C 8C 9C JH"},
      {"card off the pack", Card{14, 7, kHeld}, kOther},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v = PlayTable(true);
    v.HandRight = ParseHand(row.hand);
    v.TurnNo = 2;
    const Hand before = v.HandRight;
    const PeerCardResult result = ApplyPeerCard(v, row.card);
    EXPECT_FALSE(result.Found);
    EXPECT_EQ(v.TableRight.Mark, kPlayed);
    EXPECT_EQ(v.HandRight, before);
    EXPECT_EQ(v.LeadSuit, 0);
    EXPECT_FALSE(result.Strike.StrikeCard);
  }
}

// The same strike rows as the local test, but the misere declarer is the peer at Right, whose card
// also arrives face down.
TEST(ApplyPeerCard, TheMisereDeclarersCardsAreStruckOut) {
  for (const StrikeRow& row : kStrikeRows) {
    SCOPED_TRACE(row.name);
    // The joiner plays misere and sits at the host's right.
    Variables v = Seated(true, 1);
    v.HandRight = ParseHand("7S 8S QH AH 9D TD JC QC KC AC");
    v.Contract = kMisere;
    v.BidLeft = kPass;
    v.BidCntr = kPass;
    v.BidRight = kMisere;
    v.TurnNo = 2;
    v.LeadSuit = row.lead == '-' ? 0 : ParseCard(std::string("7") + row.lead).Suit;
    const PeerCardResult result = ApplyPeerCard(v, ParseCard(row.card));
    ASSERT_TRUE(result.Found);
    EXPECT_TRUE(result.FaceDown);
    EXPECT_EQ(result.Strike.StrikeCard, row.strikeCard);
    EXPECT_EQ(Notation(result.Strike.StruckCard), row.card);
    EXPECT_EQ(result.Strike.StrikeSuit, row.strikeSuit);
  }
}

TEST(ApplyPeerCard, NoStrikesForCardsOfOtherPlaces) {
  struct Row {
    const char* name;
    float bidCntr, bidLeft, bidRight;
    std::int16_t turnNo;
    const char* card;
  };
  // Strikes follow the misere declarer's place only. A card from a defender's place or the dummy's
  // place gets none, whichever seat holds the misere.
  const Row rows[] = {
      // The host plays misere; the joiner (right) and the dummy (left) defend.
      {"the defender's card", kMisere, kPass, kPass, 2, "AD"},
      {"the dummy's card", kMisere, kPass, kPass, 0, "TH"},
      // The joiner plays misere, but the card is the dummy's.
      {"dummy's card, peer plays misere", kPass, kPass, kMisere, 0, "TH"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v = PlayTable(false);
    v.Contract = kMisere;
    v.BidCntr = row.bidCntr;
    v.BidLeft = row.bidLeft;
    v.BidRight = row.bidRight;
    v.TurnNo = row.turnNo;
    v.LeadSuit = 1;
    const PeerCardResult result = ApplyPeerCard(v, ParseCard(row.card));
    ASSERT_TRUE(result.Found);
    EXPECT_FALSE(result.Strike.StrikeCard);
    EXPECT_EQ(result.Strike.StrikeSuit, 0);
  }
}

}  // namespace
}  // namespace tarvelin
