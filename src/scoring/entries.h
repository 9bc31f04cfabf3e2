#pragma once

#include <cstdint>

#include "core/variables.h"

namespace tarvelin {

// The deal's amounts into the six running totals, written from the local side:
// on the declarer's instance into My..., on the defender's into Opponent...
// for the declarer's amounts (and the other way round for the defender's), so
// that the two instances' totals mirror each other.
//
// The totals are 16-bit. Every amount is computed in wide arithmetic and each
// total saturates at -32768 / 32767; both instances add the same amount to the
// mirrored total, so they saturate alike and stay mirrored.

// A deal in which a game was bid: played (Whisting), declared "Без трех без
// вистов" (WithoutThree), or not whisted. Reads Contract, BidCntr, OurTakes,
// OpponentTakes, Whisting, WithoutThree and the conventions.
void WriteGameEntries(Variables& v);

// An all-pass deal: reads OurTakes, OpponentTakes, PassCount (counting this
// deal), DealerNo, IsHost and the conventions.
void WriteAllPassEntries(Variables& v);

// The all-pass multiplier for the k-th all-pass deal in a row (k >= 1) under
// the progression `pass`, computed wide.
std::int64_t AllPassMultiplier(std::int16_t pass, int k);

// total + amount, kept within the 16-bit range.
std::int16_t SaturatingAdd(std::int16_t total, std::int64_t amount);

}  // namespace tarvelin
