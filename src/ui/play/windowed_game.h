#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "game/pacing.h"

namespace tarvelin {

// Games played through the windows: the main window and the start dialog,
// hosting, joining or hosting the computer opponent ("Играть с компьютером"),
// then the deal loop until the game ends; then the start dialog again over
// the table, for another game, until the player leaves.
struct WindowedGame {
  std::filesystem::path settingsFolder;  // where ".user" and ".convention" live
  // Where the records of finished games are kept; none: no record is kept.
  std::filesystem::path recordsFolder;
  // The summaries of all finished games, for the statistics; empty: none is
  // kept.
  std::filesystem::path summaryFile;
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
  // A host between two people asks the home router to open the game's port
  // and shows the addresses a friend may use. Off unless set: the tests
  // speak to no router but their own.
  bool internet = false;
  // The host is listening on this port.
  std::function<void(std::uint16_t port)> onListening;
};

// Needs a QApplication. Returns once the player leaves with "Выход" of the
// start dialog (or its close box) or closes the main window. A failed
// connection and the end of a game, however it came, open the start dialog
// again with what the player typed. The exit code is that of the last game,
// as the headless program gives it: 0 when it was over or the player left,
// 2 when the other player left or the connection failed, 1 for a variant the
// game does not know; 0 when no game was begun.
int RunWindowedGame(const WindowedGame& game);

// The program with its windows, once the QApplication exists: Qt's own texts
// (Да, Нет, Отмена) in Russian, then the game.
int RunWindowsProgram(const WindowedGame& game);

}  // namespace tarvelin
