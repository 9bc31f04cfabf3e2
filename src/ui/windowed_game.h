#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "game/pacing.h"

class QWidget;

namespace tarvelin {

struct Variables;

// One game played through the windows: the main window and the start dialog,
// hosting or joining, then the deal loop until the game ends.
struct WindowedGame {
  std::filesystem::path settingsFolder;  // where ".user" and ".convention" live
  std::uint16_t port = 21111;            // 0: the host picks a free port (tests)
  Pacing pacing;
  std::optional<std::uint64_t> seed;  // the shuffles; none: the system's entropy

  // "Настройки..." of the start dialog (the host's conventions); nothing
  // opens when it is not set.
  std::function<void(QWidget* parent, Variables& v)> onPreferences;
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
