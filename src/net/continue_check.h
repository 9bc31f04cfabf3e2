#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/journal.h"

namespace tarvelin {

// The check two sides make before they continue an interrupted game
// ("Kerbo032:"): which game each holds and the states it kept, each as the
// deal to play next and the digest of the state (JournalDigest).
//
// Payload, always 62 characters: the game id (16 hexadecimal digits), then
// twice ";" + the next deal in five digits + ":" + the digest (16 digits), the
// older state first. A state that is not kept is 00000 with a digest of zeros;
// a side without a journal sends a game id of zeros and no state.
struct ContinueCheck {
  struct State {
    std::int16_t dealNo = 0;  // 0: none
    std::string digest;
  };
  std::string gameId;
  std::array<State, 2> states{};

  bool HasGame() const;
};

inline constexpr std::size_t kContinueCheckLength = 62;

ContinueCheck CheckOf(const Journal* journal);
std::string EncodeContinueCheck(const ContinueCheck& check);
std::optional<ContinueCheck> DecodeContinueCheck(std::string_view payload);
// Whether `payload` could still become a check: only the right characters in
// the right places.
bool BeginsContinueCheck(std::string_view payload);

struct CheckOutcome {
  enum class Kind { Agreed, NoGameHere, NoGameThere, OtherGame, Apart };
  Kind kind = Kind::Apart;
  std::int16_t dealNo = 0;  // Agreed: the state to continue from
};

// The same answer on both sides whichever is `mine`: the latest state both
// kept with the same digest.
CheckOutcome CompareChecks(const ContinueCheck& mine, const ContinueCheck& theirs);

// What the player reads when the check fails, in Russian.
std::string CheckRefusalText(CheckOutcome::Kind kind, const std::string& opponentName);

}  // namespace tarvelin
