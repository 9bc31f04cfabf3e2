#include <QApplication>
#include <QCoreApplication>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "game/headless.h"
#include "game/three_game.h"
#include "settings/record_file.h"
#include "net/host_address.h"
#include "scoring/statistics.h"
#include "settings/conventions.h"
#include "settings/relay_settings.h"
#include "settings/settings_files.h"
#include "settings/summary_file.h"
#include "ui/pictures/app_icon.h"
#include "ui/help/help.h"
#include "ui/play/windowed_game.h"

namespace {

using namespace tarvelin;

// "--bot": one game played by the computer player, one JSON line per deal on
// stdout, the final report on stderr.
int RunBot(int argc, char* argv[], const CommandLine& options, const RelaySettings& relay) {
  QCoreApplication app(argc, argv);
  HeadlessGame game;
  game.host = options.host;
  game.joinHost = options.joinHost;
  game.port = options.port;
  game.name = options.name;
  game.seed = options.seed;
  game.conventionsLine = options.conventions;
  game.settingsFolder = DefaultSettingsFolder();
  game.journalFolder = DefaultJournalFolder();
  game.summaryFile = DefaultSummaryFile();
  game.continueGame = options.continueGame;
  game.internet = options.internet;
  game.leaseSeconds = options.leaseSeconds;
  game.relay = relay;
  game.onAddressLine = [](const std::string& line) { std::cout << line << std::endl; };
  // A seeded game continued after a break deals and plays on as it would have.
  game.drawsPerDeal = options.seed.has_value();
  if (options.noPauses) game.pacing = Pacing::None();
  if (options.strategy == CommandLine::Strategy::Random)
    game.strategy = HeadlessGame::Strategy::Random;
  if (options.strategy == CommandLine::Strategy::Reference)
    game.strategy = HeadlessGame::Strategy::Reference;
  game.onDeal = [](const DealReport& report) { std::cout << DealReportJson(report) << std::endl; };
  game.onEnd = [](const std::string& report) { std::cerr << report << std::endl; };
  return RunHeadlessGame(game);
}

// "--bot --three": a whole game for three computer players, one JSON line per
// deal on stdout. The conventions are the line given, else the saved ones.
int RunThreeBot(const CommandLine& options) {
  three::GameSetup setup;
  if (options.conventions) {
    ConventionsFromText(setup.conventions, *options.conventions);
  } else {
    LoadConventions(setup.conventions, DefaultSettingsFolder());
  }
  setup.seed = options.seed ? *options.seed : EntropySeededRng()();
  const bool filled = three::PlayGame(
      setup, [](const three::DealReport& report) { std::cout << three::DealJson(report) << std::endl; });
  return filled ? 0 : 1;
}

// "--stats": the figures over every kept game of this user, as text or one
// JSON object; a damaged line of the summaries is told on stderr.
int PrintStatistics(const CommandLine& options) {
  const SummaryRead read = ReadSummaries(DefaultSummaryFile());
  if (const std::string problem = SummaryProblemText(read); !problem.empty())
    std::cerr << problem << "\n";
  GameFilter filter;
  filter.variant = options.variant;
  if (options.computer) filter.opponent = GameFilter::Opponent{true, {}};
  if (options.opponent) filter.opponent = GameFilter::Opponent{false, *options.opponent};
  filter.from = options.from;
  filter.to = options.to;
  const Statistics statistics = ComputeStatistics(read.games, filter);
  std::cout << (options.json ? StatisticsJson(statistics) + "\n" : StatisticsText(statistics));
  return read.unreadable ? 1 : 0;
}

// "--help-folder": where F1 finds the help pages, for packagers and for the
// install check; exit code 1 when there is none.
int PrintHelpFolder(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QString folder = HelpFolder();
  if (folder.isEmpty()) return 1;
  std::cout << folder.toStdString() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // A file-size limit (ulimit -f) must not kill a game at its next journal
  // write: the write then fails, and the player is told as for a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLineParse parse = ParseCommandLine(args);
  if (!parse.options) {
    std::cerr << parse.error << "\n" << UsageText();
    return 1;
  }
  const CommandLine& options = *parse.options;
  // Checked here and not when the arguments are read: the rules of the line
  // belong to the settings.
  if (options.conventions && !IsPlayableConventionsLine(*options.conventions)) {
    std::cerr << "после --conventions нужна строка договоренностей, например 20;01100100112: "
                 "длительность пульки, «;» и одиннадцать цифр\n"
              << UsageText();
    return 1;
  }
  if (options.mode == CommandLine::Mode::Bot && !options.host && !options.three) {
    const HostAddressParse address = ParseHostAddress(options.joinHost, options.port);
    if (!address.address) {
      std::cerr << "после --join нужен адрес сдающего: " << address.error << "\n" << UsageText();
      return 1;
    }
  }
  // The relay's address and login are checked before anything starts.
  RelaySettings relay;
  if (options.relay) {
    const HostAddressParse address = ParseHostAddress(*options.relay, kStandardTurnPort);
    if (!address.address) {
      std::cerr << "после --relay нужен адрес сервера-посредника: " << address.error << "\n"
                << UsageText();
      return 1;
    }
    std::string problem;
    const std::optional<std::filesystem::path> loginFile =
        options.relayLoginFile ? std::optional<std::filesystem::path>(*options.relayLoginFile)
                               : std::nullopt;
    const std::optional<RelayLogin> login = ReadRelayLogin(loginFile, problem);
    if (!login) {
      std::cerr << problem << "\n";
      return 1;
    }
    relay = {address.address->host, address.address->port, login->user, login->password};
  }
  switch (options.mode) {
    case CommandLine::Mode::Unconfig:
      DeleteSettingsFiles(DefaultSettingsFolder());
      return 1;
    case CommandLine::Mode::Bot:
      if (options.three) return RunThreeBot(options);
      return RunBot(argc, argv, options, relay);
    case CommandLine::Mode::Help:
      std::cout << UsageText();
      return 0;
    case CommandLine::Mode::Version:
      std::cout << VersionText() << "\n";
      return 0;
    case CommandLine::Mode::HelpFolder:
      return PrintHelpFolder(argc, argv);
    case CommandLine::Mode::Stats:
      return PrintStatistics(options);
    case CommandLine::Mode::Windows:
      break;
  }
  QApplication app(argc, argv);
  QApplication::setWindowIcon(AppIcon());
  // Lets the desktop match the windows to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(TARVELIN_APP_ID));
  WindowedGame game;
  game.settingsFolder = DefaultSettingsFolder();
  game.recordsFolder = DefaultRecordsFolder();
  game.journalFolder = DefaultJournalFolder();
  game.internet = true;
  game.summaryFile = DefaultSummaryFile();
  return RunWindowsProgram(game);
}
