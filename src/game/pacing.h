#pragma once

#include <cstdint>

#include "core/variables.h"

namespace tarvelin {

// Every pause of the game in one place, in seconds. The headless computer
// player's "--no-pauses", the tests and the benchmarks set them to zero; the
// order and content of the messages stay the same.
struct Pacing {
  double afterSend = 0.25;    // after each message, so the peer can keep up
  double afterBidding = 1.0;  // with the last word said, before the talon
  double afterTrick = 1.0;    // with the trick's cards on the table
  // A name or chat line that ends what the peer has sent is taken as whole
  // once the line has been quiet this long. Long enough for a segment held up
  // by Wi-Fi power saving or sent again once; the joiner's name at the start
  // of a game waits this long, every later text is ended by the next tag.
  double textQuiet = 0.5;

  // A watched pause this long is ended only by the player's click.
  static constexpr double kUntilClick = 1e8;

  // Without pauses the peer is taken to be on this computer or close by: a
  // text written at once arrives at once.
  static Pacing None() { return {0.0, 0.0, 0.0, 0.03}; }

  // A peer in the same process (the computer opponent): the transport's
  // pauses go, the pauses the player watches stay.
  Pacing WithoutTransport() const {
    const double quiet = None().textQuiet;
    return {0.0, afterBidding, afterTrick, textQuiet < quiet ? textQuiet : quiet};
  }
};

// The pause after a trick against the computer, by the player's choice
// (UserRecord::TrickPace): a second, a moment, or until he clicks.
inline double TrickPause(std::int16_t pace) {
  switch (pace) {
    case kTrickPaceShort:
      return 0.4;
    case kTrickPaceClick:
      return Pacing::kUntilClick;
    default:
      return 1.0;
  }
}

}  // namespace tarvelin
