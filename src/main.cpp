#include <QApplication>
#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "game/headless.h"
#include "game/record_file.h"
#include "scoring/statistics.h"
#include "settings/conventions.h"
#include "settings/settings_files.h"
#include "settings/summary_file.h"
#include "ui/pictures/app_icon.h"
#include "ui/help/help.h"
#include "ui/play/windowed_game.h"

namespace {

using namespace tarvelin;

// "--bot": one game played by the computer player, one JSON line per deal on
// stdout, the final report on stderr.
int RunBot(int argc, char* argv[], const CommandLine& options) {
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
  // A seeded game continued after a break deals and plays on as it would have.
  game.drawsPerDeal = options.seed.has_value();
  if (options.noPauses) game.pacing = Pacing::None();
  if (options.strategy == CommandLine::Strategy::Random)
    game.strategy = HeadlessGame::Strategy::Random;
  game.onDeal = [](const DealReport& report) { std::cout << DealReportJson(report) << std::endl; };
  game.onEnd = [](const std::string& report) { std::cerr << report << std::endl; };
  return RunHeadlessGame(game);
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
  switch (options.mode) {
    case CommandLine::Mode::Unconfig:
      DeleteSettingsFiles(DefaultSettingsFolder());
      return 1;
    case CommandLine::Mode::Bot:
      return RunBot(argc, argv, options);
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
  game.summaryFile = DefaultSummaryFile();
  return RunWindowsProgram(game);
}
