#include "ui/play/windowed_game.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStringList>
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
#include "settings/record_file.h"
#include "game/record_text.h"
#include "game/session.h"
#include "game/three_table.h"
#include "net/event_wait.h"
#include "net/inbox.h"
#include "net/link.h"
#include "net/router_door.h"
#include "settings/journal.h"
#include "settings/relay_settings.h"
#include "settings/settings_files.h"
#include "settings/three_journal.h"
#include "ui/table/main_window.h"
#include "ui/dialogs/preferences_dialog.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/play/host_address_panel.h"
#include "ui/play/three_window_view.h"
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
  const bool three = choice == WelcomeDialog::Choice::Three;
  const bool host = computer || three || choice == WelcomeDialog::Choice::Host;
  v.User.UserName = welcome.Name().toStdString();
  v.User.LastRoleHost = host;
  v.User.LastRoleComputer = computer;
  v.User.LastRoleThree = three;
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
    OwnJournals read = ReadOwnJournals(folder, host);
    for (KeptJournal& kept : read.Games)
      journals.push_back(std::move(kept.Contents));
    for (const UnusableJournal& problem : read.Problems) {
      QMessageBox box(QMessageBox::Warning, QStringLiteral("Прерванная игра"),
                      QString::fromStdString(JournalProblemText(problem.Status, problem.SetAside)),
                      QMessageBox::Ok, parent);
      box.setObjectName(QStringLiteral("DamagedJournal"));
      box.exec();
    }
  }
  return journals;
}

// A new game in a folder that keeps as many interrupted games as it can:
// whether the player lets it push out the one kept longest ago.
bool MayGiveWay(const std::filesystem::path& folder, QWidget* parent) {
  const std::optional<KeptJournal> oldest = JournalToGiveWay(folder);
  if (!oldest) return true;
  QString which;
  if (!oldest->Contents.Entries.empty()) {
    which = QStringLiteral(" («%1», %2)")
                .arg(QString::fromStdString(ContinueTitle(oldest->Contents.Latest())),
                     QString::fromStdString(ContinueDetails(oldest->Contents.Latest())));
  }
  QMessageBox box(QMessageBox::Question, QStringLiteral("Прерванная игра"),
                  QStringLiteral("Прерванных игр сохранено столько, сколько помещается (%1). "
                                 "Новая игра займет место самой давней из них%2, и продолжить "
                                 "ту игру будет нельзя. Начать новую игру?")
                      .arg(kMaxKeptJournals)
                      .arg(which),
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  box.setObjectName(QStringLiteral("GiveWayJournal"));
  return box.exec() == QMessageBox::Yes;
}

// The game for three kept to be continued, when it can be: a journal that
// cannot be read or does not replay by the rules is set aside, and the player
// is told so.
std::optional<ThreeJournal> ThreeJournalToOffer(const std::filesystem::path& folder,
                                                QWidget* parent) {
  if (folder.empty()) return std::nullopt;
  const std::filesystem::path path = ThreeJournalPath(folder);
  ThreeJournalRead read = ReadThreeJournal(path);
  if (read.Status == ThreeJournalStatus::Missing) return std::nullopt;
  if (read.Status == ThreeJournalStatus::Read && three::ReplayGame(read.Contents))
    return std::move(read.Contents);
  // A journal that reads but breaks the rules is damaged too.
  const JournalStatus status =
      read.Status == JournalStatus::Read ? JournalStatus::Damaged : read.Status;
  const std::filesystem::path aside = SetAsideFile(path);
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Прерванная игра"),
                  QString::fromStdString(JournalProblemText(status, aside)), QMessageBox::Ok,
                  parent);
  box.setObjectName(QStringLiteral("DamagedJournal"));
  box.exec();
  return std::nullopt;
}

QList<WelcomeDialog::ContinueOffer> Offers(const std::vector<Journal>& journals,
                                           const std::optional<ThreeJournal>& three) {
  QList<WelcomeDialog::ContinueOffer> offers;
  for (const Journal& journal : journals) {
    const JournalEntry& latest = journal.Latest();
    offers.append({QString::fromStdString(ContinueTitle(latest)),
                   QString::fromStdString(ContinueDetails(latest)),
                   QString::fromStdString(latest.MyName), latest.IsHost,
                   latest.AgainstComputer});
  }
  if (three) {
    WelcomeDialog::ContinueOffer offer;
    offer.title = QStringLiteral("Продолжить игру втроем с двумя компьютерами");
    offer.details = QString::fromStdString(
        GameDetails(three->Conv, static_cast<int>(three->Deals.size())));
    offer.name = QString::fromStdString(three->MyName);
    offer.three = true;
    offers.append(offer);
  }
  return offers;
}

// A game with at least one finished deal is kept for "Записи"; the player
// hears of a record that could not be written.
void KeepGameRecord(const Variables& v, const WindowedGame& game, WindowView& view) {
  if (game.recordsFolder.empty() || FinishedDeals(v.Record).empty()) return;
  if (KeepRecord(v.Record, game.recordsFolder, std::time(nullptr))) return;
  view.ShowKeepingProblem("Запись игры для «Записи» не удалось сохранить в папке " +
                          game.recordsFolder.string() + ".");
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
      if (continuing != nullptr) ContinueGame(session, {*continuing});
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
      KeepGameRecord(v, game, view);
      if (!KeepGameSummary(v, game.summaryFile, computer, std::time(nullptr)))
        view.ShowKeepingProblem("Итоги игры для статистики не удалось сохранить.");
      if (ended.reason == GameEnded::Reason::TurnedAway)
        view.ShowSocketError(SocketFailure::TurnedAway, ended.report);
      if (ended.reason == GameEnded::Reason::BadVariant) view.ShowGameEnd(ended.report);
      return {ended.ExitCode(), leftFromStart || windowClosed};
    }
  }
}

// A host's way in from the Internet and what the table shows of it until
// the joiner comes.
struct HostDoor {
  std::unique_ptr<RouterDoor> router;
  QPointer<HostAddressPanel> panel;
  MainWindow* window = nullptr;  // outlives the door
  ~HostDoor() {
    delete panel;
    if (window != nullptr) window->SetDoorNote(QString());
  }
};

// The address list lies over the upper middle of the table, at the size its
// lines need, and follows the window when it is resized.
void PlaceAddressPanel(HostAddressPanel& panel, const QWidget& board) {
  const QSize size = panel.sizeHint().boundedTo(board.size());
  panel.setGeometry((board.width() - size.width()) / 2, board.height() / 5, size.width(),
                    size.height());
}

void OpenDoor(HostDoor& door, MainWindow& window, Link& link, WindowView& view,
              const std::filesystem::path& settingsFolder) {
  door.router = std::make_unique<RouterDoor>();
  door.window = &window;
  // Read afresh for each game: the player may have changed it in the settings.
  RelaySettings relay;
  const std::string relayProblem = LoadRelaySettings(relay, settingsFolder);
  if (!relayProblem.empty()) view.ShowKeepingProblem(relayProblem);
  door.router->SetRelay(relay);
  door.router->OnRelayedPeer([&link](QTcpSocket* socket) { link.AdmitRelayed(socket); });
  QWidget* board = window.centralWidget();
  door.panel = new HostAddressPanel(board);
  RouterDoor* router = door.router.get();
  HostAddressPanel* panel = door.panel;
  router->OnChanged([router, panel, board, &window] {
    panel->Show(router->Offered(), router->Missing(), router->Settled());
    PlaceAddressPanel(*panel, *board);
    window.SetDoorNote(FriendAddressNote(router->Offered(), router->Missing(), router->Settled()));
  });
  panel->FollowResizeOf(board, [panel, board] { PlaceAddressPanel(*panel, *board); });
  // The joiner has come: the table is for the cards now.
  QObject::connect(&link, &Link::MessageReceived, panel, [panel, &window] {
    panel->hide();
    window.SetDoorNote(QString());
  });
  router->Open(link.ListeningPort());
  panel->show();
  panel->raise();
}

// One game, or one try at starting one, after the start dialog's OK.
Outcome PlayOnce(Variables& v, MainWindow& window, WelcomeDialog& welcome,
                 const WindowedGame& game, bool computer, const Journal* continuing,
                 bool giveWay) {
  // Made before the link, so that it is gone after it: the opponent leaves
  // when the link closes, and its end is waited for.
  std::optional<ComputerOpponent> opponent;
  WindowView view(v, window);
  // The hint is for a game against the computer only: between two people
  // it would be a third player at one side of the table.
  if (computer) view.EnableHint();
  view.OfferGamesStatistics(game.summaryFile);
  Link link(v);
  // After the link, so gone before it: the router's mapping is removed when
  // the game ends. The panel is the table's child.
  HostDoor door;
  if (v.IsHost) {
    // Against the computer: a free port that only this computer can reach.
    if (!link.Listen(computer ? 0 : game.port, computer)) {
      view.ShowSocketError(link.Failure(), link.ErrorText().toStdString());
      return {GameEnded{GameEnded::Reason::SocketError, {}}.ExitCode(), false};
    }
    welcome.hide();
    if (game.onListening) game.onListening(link.ListeningPort());
    if (computer) opponent.emplace(link.ListeningPort(), game.seed, Pacing::None(), continuing);
    if (!computer && game.internet) OpenDoor(door, window, link, view, game.settingsFolder);
  } else {
    // Kept as typed; blanks around a computer name never belong to it.
    link.ConnectToHost(welcome.HostName().trimmed(), game.port);
  }

  QObject::connect(&link, &Link::ConnectionClosed, &view, &WindowView::PeerGone);

  Rng shuffle = ShuffleRng(game.seed);
  // The computer opponent is in this process: the pauses that keep pace with
  // a peer across the network are of no use.
  Pacing pacing = computer ? game.pacing.WithoutTransport() : game.pacing;
  // Against the computer the player sets the pace after a trick himself
  // (where pauses are kept at all).
  if (computer && pacing.afterTrick > 0) pacing.afterTrick = TrickPause(v.User.TrickPace);
  Session session(v, link, view, pacing, shuffle);
  JournalKeeper keeper(game.journalFolder, v.IsHost, computer);
  keeper.GiveWayWhenFull(giveWay);
  session.KeepJournal(&keeper);
  view.Connect(session);
  return Play(session, welcome, window, view, game, computer, continuing);
}

// A game for three against the two computers, new or continued.
Outcome PlayThreeOnce(Variables& v, MainWindow& window, WelcomeDialog& welcome,
                      const WindowedGame& game, const std::optional<ThreeJournal>& continuing) {
  welcome.hide();
  // The close box asks before it ends a game, as in any game.
  v.Connected = true;
  // The key C shows the conventions the game is played by.
  if (continuing) v.Conv = continuing->Conv;
  std::uint64_t seed = 0;
  if (game.seed) {
    seed = *game.seed;
  } else {
    Rng entropy = EntropySeededRng();
    seed = entropy();
  }
  ThreeWindowView view(v, window, continuing ? continuing->Seed : seed);
  // The view is the connection's context: it goes with this game.
  bool windowClosed = false;
  QObject::connect(&window, &MainWindow::closeRequested, &view,
                   [&windowClosed] { windowClosed = true; });
  window.ShowHandAreas();
  SaveUser(v.User, game.settingsFolder);
  three::TableGame table;
  table.myName = v.MyName;
  table.conventions = v.Conv;
  table.seed = seed;
  table.wordPause = game.pacing.afterBidding > 0 ? 0.6 * game.pacing.afterBidding : 0;
  table.trickPause = game.pacing.afterTrick > 0 ? TrickPause(v.User.TrickPace) : 0;
  if (!game.journalFolder.empty()) table.journal = ThreeJournalPath(game.journalFolder);
  table.continuing = continuing;
  try {
    three::PlayTableGame(view, table);
  } catch (const GameEnded& ended) {
    SaveUser(v.User, game.settingsFolder);
    if (ended.reason == GameEnded::Reason::NotContinued) {
      QMessageBox box(QMessageBox::Warning, QStringLiteral("Продолжение игры"),
                      QString::fromStdString(ended.report), QMessageBox::Ok, &window);
      box.setObjectName(QStringLiteral("NotContinued"));
      box.exec();
    }
    return {ended.ExitCode(), windowClosed};
  }
  return {};
}

// A new game for three takes the place of the one kept: whether the player
// lets it.
bool MayReplaceThree(const std::optional<ThreeJournal>& kept, QWidget* parent) {
  if (!kept) return true;
  QMessageBox box(QMessageBox::Question, QStringLiteral("Прерванная игра"),
                  QStringLiteral("Прерванная игра втроем (%1) будет потеряна: сохраняется только "
                                 "одна такая игра. Начать новую игру?")
                      .arg(QString::fromStdString(
                          GameDetails(kept->Conv, static_cast<int>(kept->Deals.size())))),
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  box.setObjectName(QStringLiteral("ReplaceThreeJournal"));
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

int RunWindowedGame(const WindowedGame& game) {
  Variables v;
  const std::string userReport = LoadUser(v.User, game.settingsFolder);
  const std::string conventionsReport = LoadConventions(v.Conv, game.settingsFolder);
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
  // What was wrong with the settings files, in the status line.
  QStringList reports;
  for (const std::string& report : {userReport, conventionsReport})
    if (!report.empty()) reports << QString::fromStdString(report);
  if (!placeReport.isEmpty()) reports << placeReport;
  if (!reports.isEmpty()) window.SetStatus(reports.join(QLatin1Char(' ')));

  WelcomeDialog welcome(v, v.User, &window);
  welcome.setWindowModality(Qt::ApplicationModal);
  QObject::connect(&welcome, &WelcomeDialog::preferencesRequested, &welcome, [&] {
    PreferencesDialog preferences(v.Conv, game.settingsFolder, &welcome);
    std::int16_t pace = v.User.TrickPace;
    preferences.OfferTrickPace(&pace);
    RelaySettings relay;
    // A damaged file is set aside, and the page starts empty.
    const std::string relayProblem = LoadRelaySettings(relay, game.settingsFolder);
    if (!relayProblem.empty()) {
      QMessageBox box(QMessageBox::Warning, QStringLiteral("Ошибка"),
                      QString::fromStdString(relayProblem), QMessageBox::Ok, &welcome);
      box.exec();
    }
    const RelaySettings relayBefore = relay;
    preferences.OfferRelay(&relay);
    if (preferences.exec() != QDialog::Accepted) return;
    if (relay != relayBefore && !SaveRelaySettings(relay, game.settingsFolder)) {
      QMessageBox box(QMessageBox::Warning, QStringLiteral("Ошибка"),
                      QStringLiteral("Невозможно сохранить сервер-посредник: игра через Интернет "
                                     "обойдется без него."),
                      QMessageBox::Ok, &welcome);
      box.exec();
    }
    if (pace == v.User.TrickPace) return;
    v.User.TrickPace = pace;
    if (!SaveUser(v.User, game.settingsFolder)) {
      QMessageBox box(QMessageBox::Warning, QStringLiteral("Ошибка"),
                      QStringLiteral("Невозможно сохранить темп игры: он будет действовать только "
                                     "до завершения работы программы."),
                      QMessageBox::Ok, &welcome);
      box.exec();
    }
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
  std::optional<ThreeJournal> threeKept = ThreeJournalToOffer(game.journalFolder, &window);
  welcome.OfferToContinue(Offers(journals, threeKept));
  CentreOnScreen(&welcome);
  welcome.show();
  if (game.onShown) game.onShown();

  // Game after game on the same table, until the player leaves from the
  // start dialog or closes the table. A failed connection is one more pass.
  int exitCode = 0;
  for (;;) {
    const WelcomeDialog::Choice choice = AwaitChoice(welcome);
    if (choice == WelcomeDialog::Choice::Exit) return exitCode;
    // The game for three: the last offer to continue, or a new one.
    const bool continuesThree = choice == WelcomeDialog::Choice::Continue && threeKept &&
                                welcome.ContinueIndex() == static_cast<int>(journals.size());
    if (choice == WelcomeDialog::Choice::Three || continuesThree) {
      if (!continuesThree && !MayReplaceThree(threeKept, &welcome)) {
        welcome.Reopen();
        continue;
      }
      TakeChoice(v, welcome, WelcomeDialog::Choice::Three);
      const Conventions own = v.Conv;
      window.StartOver();
      const Outcome outcome = PlayThreeOnce(
          v, window, welcome, game, continuesThree ? threeKept : std::optional<ThreeJournal>());
      exitCode = outcome.exitCode;
      if (outcome.programEnds) return exitCode;
      ResetForNextGame(v, own);
      window.StartOver();
      journals = JournalsToOffer(game.journalFolder, &window);
      threeKept = ThreeJournalToOffer(game.journalFolder, &window);
      welcome.OfferToContinue(Offers(journals, threeKept));
      welcome.Reopen();
      continue;
    }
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
    // A new game that would push an interrupted one out starts only when the
    // player agrees; otherwise the start dialog stays.
    const bool giveWay = continuing == nullptr && JournalToGiveWay(game.journalFolder).has_value();
    if (giveWay && !MayGiveWay(game.journalFolder, &welcome)) {
      welcome.Reopen();
      continue;
    }
    TakeChoice(v, welcome, role);
    const Conventions own = v.Conv;
    window.StartOver();
    const Outcome outcome = PlayOnce(v, window, welcome, game, computer, continuing, giveWay);
    exitCode = outcome.exitCode;
    if (outcome.programEnds) return exitCode;
    ResetForNextGame(v, own);
    // The next game starts at an empty table: no hands, counters or contract
    // of the last one behind the start dialog, and no "Попытка установить
    // связь..." or the like in the status line.
    window.StartOver();
    // A game played on or to its end changed what may be continued.
    journals = JournalsToOffer(game.journalFolder, &window);
    threeKept = ThreeJournalToOffer(game.journalFolder, &window);
    welcome.OfferToContinue(Offers(journals, threeKept));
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
