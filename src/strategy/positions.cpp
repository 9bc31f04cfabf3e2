/*
 * Turns the local player's Knowledge into the solver's Table, either for the play as it stands in
 * one sampled world or for a deal from its first lead. In an all-pass deal there are two seats,
 * and the dummy has none, so SeatOf returns -1 for it and the loops skip it. Each function fills
 * in the goal, trump, hands, leader and counted seat.
 */
#include "strategy/positions.h"

#include "cards/bids.h"
#include "strategy/hand_estimate.h"

namespace tarvelin::strategy {

int SeatOf(const Knowledge& k, Place place) {
  if (!k.AllPass()) return static_cast<int>(Index(place));
  if (place == Place::Cntr) return 0;
  // Returns -1 for the dummy in an all-pass deal.
  return place == k.OpponentPlace() ? 1 : -1;
}

Goal GoalOf(float contract) {
  if (contract == kPass) return Goal::AllPass;
  if (contract == kMisere) return Goal::Misere;
  return Goal::Game;
}

int TrumpOf(float contract) {
  const int suit = TrumpSuit(contract);
  return suit > 0 ? suit - 1 : kNoTrump;
}

Table PositionIn(const Knowledge& k, const World& world) {
  Table table;
  table.goal = GoalOf(k.contract);
  table.trump = TrumpOf(k.contract);
  table.seats = k.AllPass() ? 2 : 3;
  for (Place place : {Place::Cntr, Place::Left, Place::Right}) {
    const int seat = SeatOf(k, place);
    if (seat < 0) continue;
    // Only cards not yet played stay in the seat's hand.
    table.hands[static_cast<std::size_t>(seat)] =
        world.hands[Index(place)] & ~k.playedBy[Index(place)];
  }
  const std::vector<PlayedCard> trick = k.CurrentTrick();
  table.played = static_cast<int>(trick.size());
  for (std::size_t i = 0; i < trick.size(); ++i)
    table.trick[i] = trick[i].card;
  // With no cards on the table, the player whose turn it is leads.
  const Place leader = trick.empty() ? k.PlaceOfPlayer(k.turnNo) : trick.front().place;
  table.leader = SeatOf(k, leader);
  table.counted = k.AllPass() ? 0 : SeatOf(k, k.DeclarerPlace());
  return table;
}

int CountedTricksSoFar(const Knowledge& k) {
  // The counted seat is the local player in an all-pass deal or when he declares, so his takes are
  // used; otherwise it is the opposing declarer's.
  if (k.AllPass() || k.LocalDeclares()) return k.ourTakes;
  return k.opponentTakes;
}

Table GameFromStart(const Knowledge& k, const std::array<CardSet, kPlaceCount>& hands,
                    Place declarer, int strain) {
  Table table;
  table.goal = strain == kMisereStrain ? Goal::Misere : Goal::Game;
  table.trump = strain < kSuitCount ? strain : kNoTrump;
  table.seats = 3;
  for (std::size_t place = 0; place < kPlaceCount; ++place)
    table.hands[place] = hands[place];
  table.counted = static_cast<int>(Index(declarer));
  table.leader = static_cast<int>(Index(k.DummyPlace()));
  return table;
}

Table AllPassFromStart(const Knowledge& k, CardSet mine, CardSet other) {
  Table table;
  table.goal = Goal::AllPass;
  table.seats = 2;
  table.hands = {mine, other, 0};
  table.counted = 0;
  const std::int16_t nonDealer = OtherPlayer(k.dealerNo);
  // The non-dealer leads: seat 0 if that is the local player, otherwise seat 1.
  table.leader = k.PlaceOfPlayer(nonDealer) == Place::Cntr ? 0 : 1;
  return table;
}

}  // namespace tarvelin::strategy
