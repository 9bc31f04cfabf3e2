#include "ui/play/windowed_game.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <memory>
#include <optional>

#include "core/random.h"
#include "core/variables.h"
#include "game/computer_opponent.h"
#include "game/deal_flow.h"
#include "game/game_ended.h"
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

namespace tarvelin {

namespace {

void CentreOnScreen(QWidget& window) {
  QRect frame = window.frameGeometry();
  frame.moveCenter(window.screen()->availableGeometry().center());
  window.move(frame.topLeft());
}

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
void TakeChoice(Variables& v, const WelcomeDialog& welcome, bool host) {
  v.User.UserName = welcome.Name().toStdString();
  v.User.LastRoleHost = host;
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
    const std::filesystem::path path = JournalPath(folder, host);
    JournalRead read = ReadJournal(path);
    if (read.Status == JournalStatus::Read && read.Contents.Latest().IsHost == host) {
      journals.push_back(std::move(read.Contents));
    } else if (read.Status != JournalStatus::Missing) {
      const JournalStatus status =
          read.Status == JournalStatus::Read ? JournalStatus::Damaged : read.Status;
      QMessageBox box(QMessageBox::Warning, QStringLiteral("Прерванная игра"),
                      QString::fromStdString(JournalProblemText(status, SetAsideJournal(path))),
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
    offers.append({QString::fromStdString(ContinueCaption(latest)),
                   QString::fromStdString(latest.MyName), latest.IsHost});
  }
  return offers;
}

// From the connection to the end of the game; returns the exit code.
int Play(Session& session, WelcomeDialog& welcome, MainWindow& window, WindowView& view,
         const WindowedGame& game, const Journal* continuing) {
  Variables& v = session.State();
  // "Выход" while joining ends the program with nothing saved; closing the
  // main window saves the user file and tells the peer when a bid stands.
  bool leftFromStart = false;
  QObject::connect(&welcome, &WelcomeDialog::chosen, &welcome, [&](WelcomeDialog::Choice chosen) {
    if (chosen != WelcomeDialog::Choice::Exit) return;
    leftFromStart = true;
    view.SetClosing();
    session.CloseMainWindow();
  });
  QObject::connect(&window, &MainWindow::closeRequested, &window, [&] {
    view.SetClosing();
    session.CloseMainWindow();
  });
  try {
    if (v.IsHost) {
      AwaitJoiner(session);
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
    if (!leftFromStart) SaveUser(v.User, game.settingsFolder);
    if (ended.reason == GameEnded::Reason::BadVariant) view.ShowGameEnd(ended.report);
    return ended.ExitCode();
  }
}

}  // namespace

int RunWindowedGame(const WindowedGame& game) {
  Variables v;
  LoadUser(v.User, game.settingsFolder);
  LoadConventions(v.Conv, game.settingsFolder);
  InitInbox(v);

  MainWindow window(v);
  window.FitScreenHeight(window.screen()->geometry().height());
  CentreOnScreen(window);
  window.show();

  WelcomeDialog welcome(v, v.User, &window);
  welcome.setWindowModality(Qt::ApplicationModal);
  QObject::connect(&welcome, &WelcomeDialog::preferencesRequested, &welcome, [&] {
    PreferencesDialog preferences(v.Conv, game.settingsFolder, &welcome);
    preferences.exec();
  });
  const std::vector<Journal> journals = JournalsToOffer(game.journalFolder, &window);
  welcome.OfferToContinue(Offers(journals));
  CentreOnScreen(welcome);
  welcome.show();
  if (game.onShown) game.onShown();

  const WelcomeDialog::Choice choice = AwaitChoice(welcome);
  if (choice == WelcomeDialog::Choice::Exit) return 0;
  const Journal* continuing = choice == WelcomeDialog::Choice::Continue
                                  ? &journals.at(static_cast<std::size_t>(welcome.ContinueIndex()))
                                  : nullptr;
  const bool computer = continuing != nullptr ? continuing->Latest().AgainstComputer
                                              : choice == WelcomeDialog::Choice::Computer;
  const bool host = continuing != nullptr ? continuing->Latest().IsHost
                                          : choice != WelcomeDialog::Choice::Join;
  TakeChoice(v, welcome, host);

  // Made before the link, so that it is gone after it: the opponent leaves
  // when the link closes, and its end is waited for.
  std::optional<ComputerOpponent> opponent;
  WindowView view(v, window);
  Link link(v);
  if (v.IsHost) {
    // Against the computer: a free port that only this computer can reach.
    if (!link.Listen(computer ? 0 : game.port, computer)) {
      view.ShowSocketError(link.Failure(), link.ErrorText().toStdString());
      return GameEnded{GameEnded::Reason::SocketError, {}}.ExitCode();
    }
    welcome.hide();
    if (game.onListening) game.onListening(link.ListeningPort());
    if (computer) opponent.emplace(link.ListeningPort(), game.seed, game.pacing, continuing);
  } else {
    // Kept as typed; blanks around a computer name never belong to it.
    link.ConnectToHost(welcome.HostName().trimmed(), game.port);
  }

  QObject::connect(&link, &Link::ConnectionClosed, &view, &WindowView::PeerGone);

  Rng shuffle = ShuffleRng(game.seed);
  Session session(v, link, view, game.pacing, shuffle);
  JournalKeeper keeper(
      game.journalFolder.empty() ? std::filesystem::path() : JournalPath(game.journalFolder, host),
      computer);
  session.KeepJournal(&keeper);
  view.Connect(session);
  return Play(session, welcome, window, view, game, continuing);
}

int RunWindowsProgram(const WindowedGame& game) {
  // Qt's own buttons and boxes (Да, Нет, Отмена) in Russian.
  QTranslator translator;
  if (translator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&translator);
  return RunWindowedGame(game);
}

}  // namespace tarvelin
