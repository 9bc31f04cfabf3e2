#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/seats.h"
#include "core/variables.h"
#include "strategy/card_set.h"

namespace tarvelin::strategy {

constexpr int kPlaceCount = 3;
constexpr std::size_t Index(Place place) { return static_cast<std::size_t>(place); }

// The six running totals, seen from the local player.
struct Totals {
  std::int16_t myVist = 0, myPula = 0, myGora = 0;
  std::int16_t opponentVist = 0, opponentPula = 0, opponentGora = 0;

  friend bool operator==(const Totals&, const Totals&) = default;
};

struct PlayedCard {
  Place place = Place::Cntr;
  int card = kNoCard;

  friend bool operator==(const PlayedCard&, const PlayedCard&) = default;
};

// Everything the local player may know: what the rules have shown him of the
// game and of the current deal, and nothing else. The other hands count only
// once they were drawn face up, the talon once it was shown, the declarer's
// discard only to the declarer himself or in the misere grid; every card
// played is remembered as it fell, and so is every suit a hand has shown it
// no longer holds. The joiner's instance receives all the hands over the
// wire, so the state holds more than this; decisions read only this.
struct Knowledge {
  // The game.
  Conventions conventions;
  Totals totals;
  bool isHost = false;
  std::int16_t dealNo = 0;
  std::int16_t dealerNo = 1;
  std::int16_t passCount = 0;
  std::array<std::int16_t, kPlaceCount> playerAt{};  // PlayerNo at Cntr, Left, Right

  // The bidding and the contract.
  std::array<float, kPlaceCount> bids{kNoBid, kNoBid, kNoBid};
  // The highest bid each place has made in this deal: a pass takes the place
  // of a player's bid, but what he bid before still says what he holds.
  std::array<float, kPlaceCount> highestBids{kNoBid, kNoBid, kNoBid};
  std::int16_t bidTurns = 0;
  float contract = kNoBid;
  bool withoutThree = false;
  bool whisting = false;

  // The cards.
  CardSet dealt = 0;   // the local player's ten cards as dealt
  CardSet hand = 0;    // the local player's cards not yet played
  CardSet ownTen = 0;  // his ten after the discard, played ones included
  CardSet talon = 0;
  bool talonSeen = false;
  // Cards seen in each place's hand, played ones included, and whether the
  // whole hand has been seen (the local player's own always).
  std::array<CardSet, kPlaceCount> seen{};
  std::array<bool, kPlaceCount> wholeHandSeen{};
  CardSet discard = 0;  // the declarer's discard, when it has been seen
  bool discardSeen = false;

  // The play.
  std::vector<PlayedCard> plays;  // this deal, in order
  std::array<CardSet, kPlaceCount> playedBy{};
  // Bit s: the place has shown it holds no card of suit s any more.
  std::array<unsigned, kPlaceCount> voids{};
  std::int16_t ourTakes = 0;
  std::int16_t opponentTakes = 0;
  std::int16_t turnNo = 0;  // PlayerNo to play or bid

  Place PlaceOfPlayer(std::int16_t playerNo) const;
  Place DummyPlace() const;
  Place OpponentPlace() const;  // the other player's place
  bool AllPass() const { return contract == kPass; }
  // The place of the declarer, by the winning bid; empty before the bidding
  // has a winner or in an all-pass deal.
  bool HasDeclarer() const;
  Place DeclarerPlace() const;
  bool LocalDeclares() const { return HasDeclarer() && DeclarerPlace() == Place::Cntr; }
  int CardsPerTrick() const { return AllPass() ? 2 : 3; }
  // The cards of the trick being played and the place that led it.
  std::vector<PlayedCard> CurrentTrick() const;
  // The cards played so far.
  CardSet Played() const;

  friend bool operator==(const Knowledge&, const Knowledge&) = default;
};

// What the local player has just been shown. The deal flow's drawing calls
// say it: a hand drawn face up, the talon, a card put on the table, the
// misere grid; anything else public (bids, contract, tricks, totals) is read
// on every observation.
enum class Sight {
  Public,      // only what is on the table for both
  HandFaceUp,  // the hand at `place` was drawn face up
  Talon,       // the two talon cards were shown
  CardPlayed,  // a card was put on the table at `place`
  MisereGrid,  // the misere declarer's hand and discards were shown
};

// The one place where the strategy reads the game state: brings the record up
// to date with what `sight` has just shown. A new deal (DealNo has moved on)
// starts a fresh record of the deal.
void Observe(Knowledge& knowledge, const Variables& v, Sight sight, Place place = Place::Cntr);

}  // namespace tarvelin::strategy
