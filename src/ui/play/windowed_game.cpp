#include "ui/play/windowed_game.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <memory>
#include <ctime>
#include <optional>

#include "core/random.h"
#include "core/variables.h"
#include "game/computer_opponent.h"
#include "game/deal_flow.h"
#include "game/game_ended.h"
#include "game/game_journal.h"
#include "game/game_summary.h"
#include "game/record_file.h"
#include "game/record_text.h"
#include "game/session.h"
#include "net/event_wait.h"
#include "net/inbox.h"
#include "net/link.h"
#include "settings/journal.h"
#include "settings/settings_files.h"
#include "ui/table/main_window.h"
#include "ui/dialogs/preferences_dialog.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/play/window_view.h"
#include "ui/table/window_place.h"
#include "ui/sheet/games_statistics_window.h"
#include "ui/sheet/kept_games_window.h"
#include "ui/common/screen_centre.h"
#include "ui/common/zoom.h"

namespace tarvelin {

namespace {

Rng ShuffleRng(const std::optional<std::uint64_t>& seed) {
  if (!seed) return EntropySeededRng();
  std::seed_seq sequence{*seed};
  return Rng(sequence);
}

// The start dialog, until the player has chosen how to start.
WelcomeDialog::Choice AwaitChoice(const WelcomeDialog& welcome) {
  while (welcome.Chosen() == WelcomeDialog::Choice::None)
    WaitForEvents();
  return welcome.Chosen();
}

// The name and role the player chose, and the host he joins.
void TakeChoice(Variables& v, const WelcomeDialog& welcome, WelcomeDialog::Choice choice) {
  const bool computer = choice == WelcomeDialog::Choice::Computer;
  const bool host = computer || choice == WelcomeDialog::Choice::Host;
  v.User.UserName = welcome.Name().toStdString();
  v.User.LastRoleHost = host;
  v.User.LastRoleComputer = computer;
  v.IsHost = host;
  v.MyName = v.User.UserName;
  if (host) return;
  v.HostName = welcome.HostName().toStdString();
  v.User.LastHostName = v.HostName;
  v.ConventionsReceived = false;
}

// The interrupted games this player may continue, the host's first. A
// journal that cannot be used is set aside, and the player is told so.
std::vector<Journal> JournalsToOffer(const std::filesystem::path& folder, QWidget* parent) {
  std::vector<Journal> journals;
  if (folder.empty()) return journals;
  for (bool host : {true, false}) {
    OwnJournal read = ReadOwnJournal(folder, host);
    if (read.Status == JournalStatus::Read) {
      journals.push_back(std::move(read.Contents));
    } else if (read.Status != JournalStatus::Missing) {
      QMessageBox box(QMessageBox::Warning, QStringLiteral("Прерванная игра"),
                      QString::fromStdString(JournalProblemText(read.Status, read.SetAside)),
                      QMessageBox::Ok, parent);
      box.setObjectName(QStringLiteral("DamagedJournal"));
      box.exec();
    }
  }
  return journals;
}

QList<WelcomeDialog::ContinueOffer> Offers(const std::vector<Journal>& journals) {
  QList<WelcomeDialog::ContinueOffer> offers;
  for (const Journal& journal : journals) {
    const JournalEntry& latest = journal.Latest();
    offers.append({QString::fromStdString(ContinueTitle(latest)),
                   QString::fromStdString(ContinueDetails(latest)),
                   QString::fromStdString(latest.MyName), latest.IsHost});
  }
  return offers;
}

// A game with at least one finished deal is kept for "Записи".
void KeepGameRecord(const Variables& v, const WindowedGame& game) {
  if (game.recordsFolder.empty() || FinishedDeals(v.Record).empty()) return;
  KeepRecord(v.Record, game.recordsFolder, std::time(nullptr));
}

void TellSummaryNotKept(QWidget* parent) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Статистика игр"),
                  QStringLiteral("Итоги игры для статистики не удалось сохранить."),
                  QMessageBox::Ok, parent);
  box.exec();
}

// A fresh game state for the next game on the same table: only the user
// record and the player's own conventions (a joiner played by the host's)
// carry over.
void ResetForNextGame(Variables& v, const Conventions& own) {
  Variables next;
  next.User = v.User;
  next.Conv = own;
  v = std::move(next);
  InitInbox(v);
}

// How one game (or one try at a connection) ended.
struct Outcome {
  int exitCode = 0;
  // The player closed the main window, or left from the start dialog while
  // joining: the program ends.
  bool programEnds = false;
};

// What the table says while the computer opponent joins: nobody is awaited.
constexpr std::string_view kComputerJoins = "Компьютер садится за стол...";

// From the connection to the end of the game.
Outcome Play(Session& session, WelcomeDialog& welcome, MainWindow& window, WindowView& view,
             const WindowedGame& game, bool computer, const Journal* continuing) {
  Variables& v = session.State();
  // "Выход" while joining ends the program with nothing saved; closing the
  // main window saves the user file and tells the peer when a bid stands.
  bool leftFromStart = false;
  bool windowClosed = false;
  QObject::connect(&welcome, &WelcomeDialog::chosen, &view, [&](WelcomeDialog::Choice chosen) {
    if (chosen != WelcomeDialog::Choice::Exit) return;
    leftFromStart = true;
    view.SetClosing();
    session.CloseMainWindow();
  });
  QObject::connect(&window, &MainWindow::closeRequested, &view, [&] {
    windowClosed = true;
    view.SetClosing();
    session.CloseMainWindow();
  });
  for (;;) {
    try {
      if (v.IsHost) {
        AwaitJoiner(session, computer ? kComputerJoins : kAwaitingJoiner);
      } else {
        JoinHost(session, v.MyName);
        welcome.hide();
      }
      window.ShowHandAreas();
      SaveUser(v.User, game.settingsFolder);
      if (continuing != nullptr) ContinueGame(session, *continuing);
      StartNewGame(v);
      PlayGame(session);
    } catch (const GameEnded& ended) {
      if (ended.reason == GameEnded::Reason::JoinerLeftEarly) {
        // Nobody has played yet: the host waits for the next joiner.
        window.HideHandAreas();
        view.PeerBack();
        if (session.ReopenDoor()) continue;
        view.ShowSocketError(session.Connection().Failure(),
                             session.Connection().ErrorText().toStdString());
        return {ended.ExitCode(), false};
      }
      if (!leftFromStart) SaveUser(v.User, game.settingsFolder);
      KeepGameRecord(v, game);
      if (!KeepGameSummary(v, game.summaryFile, computer, std::time(nullptr)))
        TellSummaryNotKept(&window);
      if (ended.reason == GameEnded::Reason::TurnedAway)
        view.ShowSocketError(SocketFailure::TurnedAway, ended.report);
      if (ended.reason == GameEnded::Reason::BadVariant) view.ShowGameEnd(ended.report);
      return {ended.ExitCode(), leftFromStart || windowClosed};
    }
  }
}

// One game, or one try at starting one, after the start dialog's OK.
Outcome PlayOnce(Variables& v, MainWindow& window, WelcomeDialog& welcome,
                 const WindowedGame& game, bool computer, const Journal* continuing) {
  // Made before the link, so that it is gone after it: the opponent leaves
  // when the link closes, and its end is waited for.
  std::optional<ComputerOpponent> opponent;
  WindowView view(v, window);
  // The hint is for a game against the computer only: between two people
  // it would be a third player at one side of the table.
  if (computer) view.EnableHint();
  view.OfferGamesStatistics(game.summaryFile);
  Link link(v);
  if (v.IsHost) {
    // Against the computer: a free port that only this computer can reach.
    if (!link.Listen(computer ? 0 : game.port, computer)) {
      view.ShowSocketError(link.Failure(), link.ErrorText().toStdString());
      return {GameEnded{GameEnded::Reason::SocketError, {}}.ExitCode(), false};
    }
    welcome.hide();
    if (game.onListening) game.onListening(link.ListeningPort());
    if (computer) opponent.emplace(link.ListeningPort(), game.seed, Pacing::None(), continuing);
  } else {
    // Kept as typed; blanks around a computer name never belong to it.
    link.ConnectToHost(welcome.HostName().trimmed(), game.port);
  }

  QObject::connect(&link, &Link::ConnectionClosed, &view, &WindowView::PeerGone);

  Rng shuffle = ShuffleRng(game.seed);
  // The computer opponent is in this process: the pauses that keep pace with
  // a peer across the network are of no use.
  const Pacing pacing = computer ? game.pacing.WithoutTransport() : game.pacing;
  Session session(v, link, view, pacing, shuffle);
  JournalKeeper keeper(game.journalFolder, v.IsHost, computer);
  session.KeepJournal(&keeper);
  view.Connect(session);
  return Play(session, welcome, window, view, game, computer, continuing);
}

}  // namespace

int RunWindowedGame(const WindowedGame& game) {
  Variables v;
  LoadUser(v.User, game.settingsFolder);
  LoadConventions(v.Conv, game.settingsFolder);
  InitInbox(v);

  MainWindow window(v);
  window.FitScreenHeight(window.screen()->geometry().height());
  const QString placeReport = RestoreWindowPlace(window, game.settingsFolder);
  // However the game ends, the window's size and place are kept for next time.
  struct PlaceKeeper {
    const MainWindow& window;
    const std::filesystem::path& folder;
    ~PlaceKeeper() { SaveWindowPlace(window, folder); }
  } keeper{window, game.settingsFolder};
  window.show();
  if (!placeReport.isEmpty()) window.SetStatus(placeReport);

  WelcomeDialog welcome(v, v.User, &window);
  welcome.setWindowModality(Qt::ApplicationModal);
  QObject::connect(&welcome, &WelcomeDialog::preferencesRequested, &welcome, [&] {
    PreferencesDialog preferences(v.Conv, game.settingsFolder, &welcome);
    preferences.exec();
  });
  QObject::connect(&welcome, &WelcomeDialog::recordsRequested, &welcome, [&] {
    KeptGamesWindow records(v, game.recordsFolder, &welcome);
    records.exec();
  });
  QObject::connect(&welcome, &WelcomeDialog::statisticsRequested, &welcome, [&] {
    GamesStatisticsWindow statistics(v, game.summaryFile, &welcome);
    statistics.exec();
  });
  std::vector<Journal> journals = JournalsToOffer(game.journalFolder, &window);
  welcome.OfferToContinue(Offers(journals));
  CentreOnScreen(&welcome);
  welcome.show();
  if (game.onShown) game.onShown();

  // Game after game on the same table, until the player leaves from the
  // start dialog or closes the table. A failed connection is one more pass.
  int exitCode = 0;
  for (;;) {
    const WelcomeDialog::Choice choice = AwaitChoice(welcome);
    if (choice == WelcomeDialog::Choice::Exit) return exitCode;
    // An interrupted game goes on in the role it was played in.
    const Journal* continuing =
        choice == WelcomeDialog::Choice::Continue
            ? &journals.at(static_cast<std::size_t>(welcome.ContinueIndex()))
            : nullptr;
    const bool computer = continuing != nullptr ? continuing->Latest().AgainstComputer
                                                : choice == WelcomeDialog::Choice::Computer;
    WelcomeDialog::Choice role = choice;
    if (continuing != nullptr) {
      role = computer                        ? WelcomeDialog::Choice::Computer
             : continuing->Latest().IsHost ? WelcomeDialog::Choice::Host
                                            : WelcomeDialog::Choice::Join;
    }
    TakeChoice(v, welcome, role);
    const Conventions own = v.Conv;
    window.StartOver();
    const Outcome outcome = PlayOnce(v, window, welcome, game, computer, continuing);
    exitCode = outcome.exitCode;
    if (outcome.programEnds) return exitCode;
    ResetForNextGame(v, own);
    // "Попытка установить связь..." and the like no longer hold.
    window.SetStatus(QString());
    // A game played on or to its end changed what may be continued.
    journals = JournalsToOffer(game.journalFolder, &window);
    welcome.OfferToContinue(Offers(journals));
    welcome.Reopen();
  }
}

int RunWindowsProgram(const WindowedGame& game) {
  // Qt's own buttons and boxes (Да, Нет, Отмена) in Russian.
  QTranslator translator;
  if (translator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&translator);
  QApplication::setStyle(new ZoomedStyle);
  return RunWindowedGame(game);
}

}  // namespace tarvelin
