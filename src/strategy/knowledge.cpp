/*
 * Keeps the local player's record of the game up to date. Observe is the only entry point: when
 * the deal number changes it first resets the deal's record, it copies the public variables on
 * every call, and then it adds what the sight has just shown. It reads the local player's own hand
 * last, because that step depends on the contract and on whether the talon has been seen, and both
 * are set earlier in the same call. Played cards are stored once each, in order, and a card that
 * does not follow the led suit marks a void.
 */
#include "strategy/knowledge.h"

#include <algorithm>

#include "cards/bids.h"

namespace tarvelin::strategy {

namespace {

// The places in the order every search over them uses, so a tie goes to the earliest place.
constexpr std::array<Place, kPlaceCount> kPlaces = {Place::Cntr, Place::Left, Place::Right};

// A new deal: the game's record stays, the deal's goes.
void StartDeal(Knowledge& k, std::int16_t dealNo) {
  // Starts from a default record, so every field of the deal returns to its initial value and only
  // the game-wide fields below are carried over.
  Knowledge fresh;
  fresh.conventions = k.conventions;
  fresh.totals = k.totals;
  fresh.dealNo = dealNo;
  k = fresh;
}

void ReadPublic(Knowledge& k, const Variables& v) {
  k.conventions = v.Conv;
  k.totals = {v.MyVist, v.MyPula, v.MyGora, v.OpponentVist, v.OpponentPula, v.OpponentGora};
  k.isHost = v.IsHost;
  k.dealerNo = v.DealerNo;
  k.passCount = v.PassCount;
  k.playerAt = {v.TagCntr, v.TagLeft, v.TagRight};
  k.bids = {v.BidCntr, v.BidLeft, v.BidRight};
  for (std::size_t place = 0; place < kPlaceCount; ++place)
    k.highestBids[place] = std::max(k.highestBids[place], k.bids[place]);
  k.bidTurns = v.BidTurns;
  k.contract = v.Contract;
  k.withoutThree = v.WithoutThree;
  k.whisting = v.Whisting;
  k.ourTakes = v.OurTakes;
  k.opponentTakes = v.OpponentTakes;
  k.turnNo = v.TurnNo;
}

// The local player's own cards: as dealt until the talon is taken, then the
// ten he kept; what he discarded follows from the two.
void ReadOwnHand(Knowledge& k, const Variables& v) {
  k.hand = SetOf(v.HandCntr, true);
  // The dealt ten are captured only before the talon is seen and before there is a contract, so
  // after that the record keeps the hand as it was dealt.
  if (!k.talonSeen && k.contract == kNoBid) k.dealt = SetOf(v.HandCntr);
  k.ownTen = k.dealt;
  // Once he has declared, the current hand is his kept ten, and the discard is whatever of the
  // dealt cards and the talon is not among them.
  if (k.contract >= 0 && k.LocalDeclares()) {
    k.ownTen = SetOf(v.HandCntr);
    k.discard = (k.dealt | k.talon) & ~k.ownTen;
    k.discardSeen = true;
  }
  k.seen[Index(Place::Cntr)] = k.ownTen;
  k.wholeHandSeen[Index(Place::Cntr)] = true;
}

void RecordCard(Knowledge& k, Place place, const Card& card) {
  // A repeated observation of a card already recorded is ignored, so calling this more than once
  // for the same table never records a card twice.
  if (card.Mark != kHeld || !IsPackCard(card)) return;
  const int index = IndexOf(card);
  if (k.Played() & Bit(index)) return;
  // The trick is read before the card is pushed, so an empty trick means this card leads and says
  // nothing about voids.
  const std::vector<PlayedCard> trick = k.CurrentTrick();
  if (!trick.empty()) {
    const int led = SuitOf(trick.front().card);
    if (SuitOf(index) != led) {
      k.voids[Index(place)] |= 1u << led;
      const int trump = TrumpSuit(k.contract) - 1;
      // A player who neither follows suit nor trumps has shown that he holds neither suit.
      if (trump >= 0 && SuitOf(index) != trump) k.voids[Index(place)] |= 1u << trump;
    }
  }
  k.plays.push_back({place, index});
  k.playedBy[Index(place)] |= Bit(index);
  k.seen[Index(place)] |= Bit(index);
}

}  // namespace

Place Knowledge::PlaceOfPlayer(std::int16_t playerNo) const {
  for (Place place : kPlaces) {
    if (playerAt[Index(place)] == playerNo) return place;
  }
  // Right is returned when no place holds the player number.
  return Place::Right;
}

Place Knowledge::DummyPlace() const { return PlaceOfPlayer(kDummy); }

Place Knowledge::OpponentPlace() const {
  return DummyPlace() == Place::Left ? Place::Right : Place::Left;
}

bool Knowledge::HasDeclarer() const { return contract >= 0 || (talonSeen && contract != kPass); }

Place Knowledge::DeclarerPlace() const {
  // Before a contract exists, the declarer is whoever holds the highest bid so far. Cntr is
  // returned when no place's bid matches.
  const float winning = contract >= 0 ? contract : MaxBid(bids[1], bids[0], bids[2]);
  for (Place place : kPlaces) {
    if (bids[Index(place)] == winning) return place;
  }
  return Place::Cntr;
}

std::vector<PlayedCard> Knowledge::CurrentTrick() const {
  // Only whole tricks come before the current one: for example, seven plays at three cards a trick
  // leave the last one as the trick in progress.
  const std::size_t inTrick = plays.size() % static_cast<std::size_t>(CardsPerTrick());
  return {plays.end() - static_cast<std::ptrdiff_t>(inTrick), plays.end()};
}

CardSet Knowledge::Played() const { return playedBy[0] | playedBy[1] | playedBy[2]; }

void Observe(Knowledge& k, const Variables& v, Sight sight, Place place) {
  if (v.DealNo != k.dealNo) StartDeal(k, v.DealNo);
  ReadPublic(k, v);
  switch (sight) {
    case Sight::Public:
      break;
    case Sight::HandFaceUp:
      if (place != Place::Cntr) {
        k.seen[Index(place)] = SetOf(HandAt(v, place));
        k.wholeHandSeen[Index(place)] = true;
      }
      break;
    case Sight::Talon:
      k.talon = SetOf(v.Talon);
      k.talonSeen = true;
      break;
    case Sight::CardPlayed:
      RecordCard(k, place, TableAt(v, place));
      break;
    case Sight::MisereGrid:
      if (k.HasDeclarer()) {
        const Place declarer = k.DeclarerPlace();
        k.seen[Index(declarer)] = SetOf(HandAt(v, declarer));
        k.wholeHandSeen[Index(declarer)] = true;
        k.discard = SetOf(v.Discard);
        k.discardSeen = true;
      }
      break;
  }
  ReadOwnHand(k, v);
}

}  // namespace tarvelin::strategy
