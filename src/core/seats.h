#pragma once

#include <cstdint>

#include "core/card.h"
#include "core/variables.h"

namespace tarvelin {

// The three places of the table as the local player sees them.
enum class Place { Cntr, Left, Right };

constexpr std::int16_t kDummy = 0;
constexpr std::int16_t kHostPlayer = 1;
constexpr std::int16_t kJoinerPlayer = 2;

// The other of the two players: the host for the joiner and the other way round.
constexpr std::int16_t OtherPlayer(std::int16_t playerNo) {
  return playerNo == kHostPlayer ? kJoinerPlayer : kHostPlayer;
}

// Seat table: the local player at the bottom; the dummy sits right after the
// dealer in the turn order centre -> left -> right.
void SetSeats(Variables& v);

// PlayerNo sitting at a place, and the place of a PlayerNo (the right place
// for any number that sits neither at the centre nor at the left).
std::int16_t PlayerAt(const Variables& v, Place place);
Place PlaceOf(const Variables& v, std::int16_t playerNo);

// Turn order: centre, then left, then right, then centre again.
Place NextPlace(Place place);
std::int16_t NextPlayer(const Variables& v, std::int16_t playerNo);

// The local player's own number: 1 on the host, 2 on the joiner.
std::int16_t LocalPlayer(const Variables& v);
// Once the game is ordered the declarer's own bid equals the contract, which
// tells on either instance whether the local player declares.
inline bool LocalIsDeclarer(const Variables& v) { return v.BidCntr == v.Contract; }

// The number of the player who is not the dealer.
std::int16_t NonDealer(const Variables& v);
// The place where the dummy sits this deal (always Left or Right).
Place DummyPlace(const Variables& v);

// Per-place access to the hands, bids and trick places of the state.
Hand& HandAt(Variables& v, Place place);
const Hand& HandAt(const Variables& v, Place place);
float& BidAt(Variables& v, Place place);
float BidAt(const Variables& v, Place place);
Card& TableAt(Variables& v, Place place);
const Card& TableAt(const Variables& v, Place place);
std::array<bool, 10>& PlayableAt(Variables& v, Place place);
const std::array<bool, 10>& PlayableAt(const Variables& v, Place place);

}  // namespace tarvelin
