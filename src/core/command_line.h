#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace tarvelin {

// What the program was asked to do on its command line.
//   tarvelin                      the game with its windows
//   tarvelin --help               the usage on stdout, exit code 0
//   tarvelin --version            the version on stdout, exit code 0
//   tarvelin --help-folder        the folder of the help pages F1 opens
//   tarvelin -unconfig            delete both settings files, exit code 1
//   tarvelin --bot --host [--port N] [--name NAME] [--seed N] [--conventions LINE] [--no-pauses]
//                         [--strategy strong|reference|random] [--continue] [--internet [--lease SECONDS]]
//                         [--relay HOST:PORT [--relay-login FILE]]
//   tarvelin --bot --join HOST [--port N] [--name NAME] [--seed N] [--no-pauses]
//                         [--strategy strong|reference|random] [--continue]
//   tarvelin --bot --three [--seed N] [--conventions LINE]
//                         a whole game for three computer players
//   tarvelin --stats [--json] [--variant V] [--opponent NAME | --computer]
//                    [--from YYYY-MM-DD] [--to YYYY-MM-DD]
struct CommandLine {
  enum class Mode { Windows, Unconfig, Bot, Help, Version, HelpFolder, Stats };
  Mode mode = Mode::Windows;

  // Headless computer player only.
  bool host = false;
  std::string joinHost;
  std::uint16_t port = 21111;
  std::string name = "Компьютер";
  std::optional<std::uint64_t> seed;
  std::optional<std::string> conventions;
  bool noPauses = false;
  // The strong player, or the one that picks any legal move at random.
  enum class Strategy { Strong, Reference, Random };
  Strategy strategy = Strategy::Strong;
  // Continue the interrupted game kept in the user's data folder.
  bool continueGame = false;
  // Host: open the door to the Internet too (the router's port mapping, IPv6)
  // and print every address offered; the mapping's lease in seconds.
  bool internet = false;
  int leaseSeconds = 1200;
  // Host: a TURN server to ask for a relayed address as well ("name:port",
  // checked by the caller; implies --internet). Its login comes from the
  // environment or the file given, never from the command line.
  std::optional<std::string> relay;
  std::optional<std::string> relayLoginFile;
  // The classic game for three, all three played by the computer, no network.
  bool three = false;

  // "--stats" only: the figures as one JSON object, and which games they
  // are over (nothing given: all).
  bool json = false;
  std::optional<std::int16_t> variant;  // 0 Сочинка, 1 Ленинградка, 2 Ростов
  std::optional<std::string> opponent;  // a person by name
  bool computer = false;                // the computer opponent
  std::optional<std::time_t> from;      // the first day's start, local time
  std::optional<std::time_t> to;        // the start of the day after the last
};

struct CommandLineParse {
  std::optional<CommandLine> options;  // empty when the arguments are bad
  std::string error;                   // why, when they are
};

// args are the arguments after the program's own name.
CommandLineParse ParseCommandLine(const std::vector<std::string>& args);

// In Russian, like everything the player reads.
std::string UsageText();

// "Тарвелин" and the version number, e.g. "Тарвелин 0.1".
std::string VersionText();

}  // namespace tarvelin
