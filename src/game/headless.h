#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "settings/relay_settings.h"
#include "core/random.h"
#include "core/variables.h"
#include "game/computer_player.h"
#include "game/pacing.h"
#include "settings/journal.h"
#include "settings/relay_settings.h"

namespace tarvelin {

class Session;

// One game played by the computer player, without any window: the program's
// "--bot" mode, and each side of the tests' full games. Runs on the calling
// thread, which must have a Qt event dispatcher (the main thread of a
// QCoreApplication, or any QThread); two of them on two threads are two
// independent instances.
struct HeadlessGame {
  bool host = true;
  std::string joinHost;        // joiner: the host's computer name
  std::uint16_t port = 21111;  // 0 lets the host pick a free port (tests)
  std::string name = "Компьютер";
  std::optional<std::uint64_t> seed;
  // Host: the conventions line to play under; otherwise the saved conventions
  // of settingsFolder.
  std::optional<std::string> conventionsLine;
  std::filesystem::path settingsFolder;
  Pacing pacing;
  // The strong player, the reference player it is measured against (the
  // first strong player, unchanged), or the one that picks any legal move at
  // random (played with `style`).
  enum class Strategy { Strong, Reference, Random };
  Strategy strategy = Strategy::Strong;
  ComputerStyle style;
  // Joiner: how long a connection that fails, or that the host turns away
  // before the first deal, is tried again, so that both sides can be started
  // at once and a busy door does not end the game.
  double connectRetrySeconds = 10.0;

  // Where the summary of the finished game is added for the statistics;
  // empty: none is kept.
  std::filesystem::path summaryFile;
  // Where this side keeps the journal of the game (JournalPath); empty: it
  // keeps none.
  std::filesystem::path journalFolder;
  // Continue the interrupted game of journalFolder instead of starting anew;
  // continueJournal, when given, is used instead of the file (the computer
  // opponent continues from the player's journal, mirrored).
  bool continueGame = false;
  std::optional<Journal> continueJournal;
  // How long a continuing host waits for the joiner's check.
  double continueAnswerSeconds = 10;
  // With a seed: every deal's shuffle and decisions are drawn afresh from the
  // seed and the deal number, so a continued game deals and plays on as the
  // uninterrupted one would (the random strategy; the strong one thinks with
  // a stream of its own).
  bool drawsPerDeal = false;

  // Host: open the door to the Internet as well (the router's port mapping,
  // with this lease), and tell every address offered, and why any way gave
  // none, one line at a time.
  bool internet = false;
  int leaseSeconds = 1200;
  // With a server: a relayed address there too, offered last.
  RelaySettings relay;
  std::function<void(const std::string& line)> onAddressLine;

  // The host is listening on this port.
  std::function<void(std::uint16_t port)> onListening;
  // Every deal's result, and the final report or socket error text.
  ComputerPlayer::DealListener onDeal;
  ComputerPlayer::EndListener onEnd;
  // Tests: a player of their own instead of the computer player, and a look
  // at the session once the game starts.
  std::function<std::unique_ptr<ComputerPlayer>(const Variables&, Rng decisions, Rng chat)>
      makePlayer;
  std::function<void(Session&)> onSessionReady;
};

// Plays until the game ends; returns the program's exit code: 0 when the game
// is over (or the player left), 2 when the peer left or the connection was
// lost or could not be made, 1 when the variant is unknown or the game could
// not be continued (no journal, a damaged one, or not the peer's game). A host
// whose joiner leaves before the first deal waits for another.
int RunHeadlessGame(const HeadlessGame& game);

}  // namespace tarvelin
