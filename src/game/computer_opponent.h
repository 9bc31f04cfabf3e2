#pragma once

#include <QThread>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/headless.h"
#include "game/pacing.h"

namespace tarvelin {

// The computer opponent of a game played through the windows: the strong
// headless player, named "Компьютер", on a thread of its own, joining the
// local player who hosts on this computer. It is an ordinary peer: it leaves
// when the host's connection goes (the host leaves, closes his window or the
// game ends), and the destructor waits until it has, so nothing is left
// running. The host's link must therefore be gone before the opponent is.
class ComputerOpponent {
 public:
  // continueFrom: the player's journal of an interrupted game against the
  // computer; the opponent continues from its own side of it.
  ComputerOpponent(std::uint16_t port, std::optional<std::uint64_t> seed, Pacing pacing,
                   const Journal* continueFrom = nullptr);
  ~ComputerOpponent();
  ComputerOpponent(const ComputerOpponent&) = delete;
  ComputerOpponent& operator=(const ComputerOpponent&) = delete;

 private:
  HeadlessGame game_;
  std::unique_ptr<QThread> thread_;
};

}  // namespace tarvelin
