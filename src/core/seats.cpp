/*
 * Maps the three places at the table (centre, left, right) to player numbers and to the per-place
 * fields of Variables. SetSeats writes TagCntr, TagLeft and TagRight from IsHost and DealerNo;
 * every other lookup reads those tags, so their answers hold only as of SetSeats' last call.
 * NextPlace gives the order of play, centre, left, right and back to centre.
 */
#include "core/seats.h"

namespace tarvelin {

void SetSeats(Variables& v) {
  // The local player always sits in the centre.
  v.TagCntr = LocalPlayer(v);
  const bool hostDeals = v.DealerNo == kHostPlayer;
  // In both branches the dummy comes right after the dealer in NextPlace order. Host dealing, seen
  // by the host: centre host, left dummy, right joiner. Joiner dealing, seen by the host: centre
  // host, left joiner, right dummy.
  if (v.IsHost == hostDeals) {
    // The local player deals: the dummy follows him, at the left.
    v.TagLeft = kDummy;
    v.TagRight = v.IsHost ? kJoinerPlayer : kHostPlayer;
  } else {
    v.TagLeft = v.IsHost ? kJoinerPlayer : kHostPlayer;
    v.TagRight = kDummy;
  }
}

std::int16_t PlayerAt(const Variables& v, Place place) {
  switch (place) {
    case Place::Cntr:
      return v.TagCntr;
    case Place::Left:
      return v.TagLeft;
    case Place::Right:
      return v.TagRight;
  }
  return v.TagRight;
}

// A number that matches no tag falls through to Right.
Place PlaceOf(const Variables& v, std::int16_t playerNo) {
  if (v.TagCntr == playerNo) return Place::Cntr;
  if (v.TagLeft == playerNo) return Place::Left;
  return Place::Right;
}

Place NextPlace(Place place) {
  switch (place) {
    case Place::Cntr:
      return Place::Left;
    case Place::Left:
      return Place::Right;
    case Place::Right:
      return Place::Cntr;
  }
  return Place::Cntr;
}

std::int16_t NextPlayer(const Variables& v, std::int16_t playerNo) {
  return PlayerAt(v, NextPlace(PlaceOf(v, playerNo)));
}

std::int16_t LocalPlayer(const Variables& v) { return v.IsHost ? kHostPlayer : kJoinerPlayer; }

std::int16_t NonDealer(const Variables& v) { return OtherPlayer(v.DealerNo); }

// Relies on SetSeats never seating the dummy in the centre.
Place DummyPlace(const Variables& v) { return v.TagLeft == kDummy ? Place::Left : Place::Right; }

Hand& HandAt(Variables& v, Place place) {
  switch (place) {
    case Place::Cntr:
      return v.HandCntr;
    case Place::Left:
      return v.HandLeft;
    case Place::Right:
      return v.HandRight;
  }
  return v.HandRight;
}

const Hand& HandAt(const Variables& v, Place place) {
  // The const overloads reuse the switch through const_cast and hand back a const reference, so
  // nothing is written through them.
  return HandAt(const_cast<Variables&>(v), place);
}

float& BidAt(Variables& v, Place place) {
  switch (place) {
    case Place::Cntr:
      return v.BidCntr;
    case Place::Left:
      return v.BidLeft;
    case Place::Right:
      return v.BidRight;
  }
  return v.BidRight;
}

float BidAt(const Variables& v, Place place) { return BidAt(const_cast<Variables&>(v), place); }

Card& TableAt(Variables& v, Place place) {
  switch (place) {
    case Place::Cntr:
      return v.TableCntr;
    case Place::Left:
      return v.TableLeft;
    case Place::Right:
      return v.TableRight;
  }
  return v.TableRight;
}

const Card& TableAt(const Variables& v, Place place) {
  return TableAt(const_cast<Variables&>(v), place);
}

std::array<bool, 10>& PlayableAt(Variables& v, Place place) {
  switch (place) {
    case Place::Cntr:
      return v.PlayableCntr;
    case Place::Left:
      return v.PlayableLeft;
    case Place::Right:
      return v.PlayableRight;
  }
  return v.PlayableRight;
}

const std::array<bool, 10>& PlayableAt(const Variables& v, Place place) {
  return PlayableAt(const_cast<Variables&>(v), place);
}

}  // namespace tarvelin
