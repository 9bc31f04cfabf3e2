#pragma once

namespace tarvelin {

// Bids and the contract share one scale of 32-bit floats; every value used is
// whole or a half, so comparisons are exact.
//   -2 no bid yet (as contract: none yet), -1 pass (as contract: all-pass deal),
//   0..24 the games (level 6 + value / 5, strain value % 5), 14.5 misere.
constexpr float kNoBid = -2.0f;
constexpr float kPass = -1.0f;
constexpr float kMisere = 14.5f;

}  // namespace tarvelin
