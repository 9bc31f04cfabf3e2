#pragma once

namespace tarvelin {

// Every pause of the game in one place, in seconds. The headless computer
// player's "--no-pauses", the tests and the benchmarks set them to zero; the
// order and content of the messages stay the same.
struct Pacing {
  double afterSend = 0.25;    // after each message, so the peer can keep up
  double afterBidding = 1.0;  // before the bids leave the name labels
  double afterTrick = 1.0;    // with the trick's cards on the table

  static Pacing None() { return {0.0, 0.0, 0.0}; }
};

}  // namespace tarvelin
