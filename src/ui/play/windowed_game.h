#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "game/pacing.h"

namespace tarvelin {

// One game played through the windows: the main window and the start dialog,
// hosting, joining or hosting the computer opponent ("Играть с компьютером"),
// then the deal loop until the game ends.
struct WindowedGame {
  std::filesystem::path settingsFolder;  // where ".user" and ".convention" live
  // Where the journals of interrupted games live (JournalPath); empty: none
  // is kept or offered.
  std::filesystem::path journalFolder;
  // 0: the host picks a free port (tests). A game against the computer always
  // takes a free port of the loopback.
  std::uint16_t port = 21111;
  Pacing pacing;
  // The shuffles, and the computer opponent's decisions; none: the system's
  // entropy.
  std::optional<std::uint64_t> seed;

  // The main window and the start dialog are on the screen.
  std::function<void()> onShown;
  // The host is listening on this port.
  std::function<void(std::uint16_t port)> onListening;
};

// Needs a QApplication. Returns the exit code: 0 when the game is over or the
// player left (also from the start dialog), 2 when the other player left or
// the connection failed, 1 for a variant the game does not know.
int RunWindowedGame(const WindowedGame& game);

// The program with its windows, once the QApplication exists: Qt's own texts
// (Да, Нет, Отмена) in Russian, then the game.
int RunWindowsProgram(const WindowedGame& game);

}  // namespace tarvelin
