// Shows one window of the game with sample contents and saves a picture of
// it, to look at the windows as a player sees them (run it under a display):
//
//   ui_window_gallery <window> <picture.png> [table size]
//
// windows: preferences-variacy, preferences-pool, preferences-game,
// preferences-pass, conventions, offer, message, phrase, long-message,
// phrases, history, message-box, help, verdict, record (in the middle of a
// deal's play), sheet, welcome, kept (the kept games of a temporary folder
// holding two); and "retry", the whole screen when the start dialog has come
// back after a failed connection (the error box beside it is saved as
// <picture>-error.png). "help" and "history" are shown over the table, whose
// size may be given as WIDTHxHEIGHT or "max" (maximised); the picture is
// then of the whole screen.

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QPixmap>
#include <QTabBar>
#include <QTimer>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>
#include <filesystem>

#include "core/variables.h"
#include "settings/conventions.h"
#include "ui/dialogs/conventions_box.h"
#include "ui/common/zoom.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/help/help.h"
#include "ui/play/windowed_game.h"
#include "ui/table/main_window.h"
#include "ui/talk/history_window.h"
#include "ui/talk/offer_window.h"
#include "ui/talk/talk_windows.h"
#include "ui/talk/phrases_window.h"
#include "ui/dialogs/preferences_dialog.h"
#include "scoring/sheet.h"
#include "strategy/known_deals.h"
#include "ui/sheet/record_window.h"
#include "ui/sheet/score_sheet_window.h"
#include "ui/sheet/verdict_window.h"
#include "settings/record_file.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/sheet/kept_games_window.h"

using namespace tarvelin;

namespace {

// Saves the topmost modal window, or `window`, once everything is drawn.
void SaveLater(QWidget* window, const QString& file) {
  QTimer::singleShot(700, [window, file] {
    QWidget* shown = QApplication::activeModalWidget();
    if (shown == nullptr) shown = window;
    const bool saved = shown->grab().save(file);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
    QApplication::exit(saved ? 0 : 1);
  });
}

// A short game: an all-pass deal, then the no-trump six the dummy's first
// lead gave away, played to the end.
GameRecord SampleGame() {
  using namespace known_deals;
  GameRecord game;
  game.HostName = "Анна";
  game.JoinerName = "Гость";
  DealRecord allPass;
  allPass.Number = 1;
  allPass.DealerNo = 2;
  allPass.Contract = kPass;
  allPass.Dealt = HostsGame(4).Dealt;
  allPass.Talon = HostsGame(4).Talon;
  allPass.Bids = {{1, kPass}, {2, kPass}};
  allPass.Takes = {0, 3, 7};
  allPass.HostPoints = -3;
  game.Deals.push_back(allPass);
  DealRecord six = GivenAwayByTheLead();
  six.Number = 2;
  six.HostPoints = 4;
  game.Deals.push_back(six);
  return game;
}

// The start dialog answered as a joiner to a port where nobody listens; the
// error box, then the dialog that came back, are saved.
int Retry(const QString& file) {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 closedPort = probe.serverPort();
  probe.close();
  QTemporaryDir settings;
  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.port = closedPort;
  int welcomes = 0;
  QTimer driver;
  driver.setInterval(300);
  bool posted = false;
  // A look runs as a posted call: a click that opens a nested loop must not
  // stop the timer, which Qt never fires inside its own handler.
  const auto look = [&] {
    posted = false;
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* welcome = qobject_cast<WelcomeDialog*>(modal)) {
      if (welcome->Chosen() != WelcomeDialog::Choice::None) return;
      if (++welcomes == 2) {
        const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(file);
        std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
        welcome->findChild<QAbstractButton*>(QStringLiteral("cmdExit"))->click();
        return;
      }
      welcome->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("Петя"));
      welcome->findChild<QAbstractButton*>(QStringLiteral("optGameStart(0)"))->click();
      welcome->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
    } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
      input->setTextValue(QStringLiteral("localhost"));
      input->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QString errorFile = file;
      errorFile.replace(QStringLiteral(".png"), QStringLiteral("-error.png"));
      QGuiApplication::primaryScreen()->grabWindow(0).save(errorFile);
      box->buttons().value(0)->click();
    }
  };
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (posted) return;
    posted = true;
    QMetaObject::invokeMethod(&driver, look, Qt::QueuedConnection);
  });
  driver.start();
  return RunWindowedGame(game) == 2 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // As the program runs: the style whose fixed sizes follow the zoom.
  QApplication::setStyle(new ZoomedStyle);
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: ui_window_gallery <window> <picture.png>\n");
    return 2;
  }
  const QString what = QString::fromLocal8Bit(argv[1]);
  const QString file = QString::fromLocal8Bit(argv[2]);
  // "help" and "history" open over a table of that size ("max": maximised).
  const QString tableSize = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
  auto sizeTable = [&tableSize](MainWindow& table) {
    if (tableSize == QStringLiteral("max")) {
      table.showMaximized();
      return;
    }
    const QStringList parts = tableSize.split(QLatin1Char('x'));
    if (parts.size() == 2) table.resize(parts[0].toInt(), parts[1].toInt());
    table.show();
  };
  Variables v;
  v.Connected = true;
  v.OpponentName = "Гость";
  StandardConventions(v.Conv, kRostov);

  if (what.startsWith(QStringLiteral("preferences-"))) {
    const QStringList tabs = {"variacy", "pool", "game", "pass"};
    PreferencesDialog dialog(v.Conv, std::filesystem::temp_directory_path() / "tarvelin-gallery");
    std::int16_t pace = kTrickPaceSecond;
    dialog.OfferTrickPace(&pace);
    dialog.findChild<QTabBar*>(QStringLiteral("tabPref"))
        ->setCurrentIndex(static_cast<int>(tabs.indexOf(what.mid(12))));
    dialog.show();
    SaveLater(&dialog, file);
    return app.exec();
  }
  if (what == QStringLiteral("conventions")) {
    SaveLater(nullptr, file);
    ShowConventions(nullptr, v);
    return 0;
  }
  if (what == QStringLiteral("verdict") || what == QStringLiteral("record") ||
      what == QStringLiteral("sheet")) {
    v.Record = SampleGame();
    v.MyName = v.Record.HostName;
    v.OpponentName = v.Record.JoinerName;
  }
  if (what == QStringLiteral("verdict")) {
    VerdictWindow window(v, LastDealVerdictText(v));
    window.show();
    SaveLater(&window, file);
    return app.exec();
  }
  if (what == QStringLiteral("retry")) return Retry(file);
  if (what == QStringLiteral("history") || what == QStringLiteral("history-dropped")) {
    v.MyName = "Петя";
    // A long game's talk: the oldest lines no longer kept.
    if (what == QStringLiteral("history-dropped")) {
      for (std::size_t i = 0; i < TalkHistory::kMaxLines; ++i)
        v.Talk.Add({1, "Гость", "Строка " + std::to_string(i + 1)});
    }
    const TalkHistory latest = {{1, "Петя", "Привет! Сыграем до двадцати?"},
              {1, "Гость", "Давай. Только чур без мизеров :)"},
              {2, "Петя", "Знал бы прикуп — жил бы в Сочи."},
              {4, "Гость", "<b>Ой-ой!</b> Это было больно."},
              {4, "Гость", "Сообщение подлиннее, чтобы посмотреть, как строка переносится по "
                           "словам и не уходит за край окна: на распасах сначала забери своё, "
                           "а потом и всё остальное."},
              {5, "Петя", "ПОМОГИТЕЕЕЕ!"}};
    for (const TalkLine& line : latest)
      v.Talk.Add(line);
    MainWindow table(v);
    sizeTable(table);
    HistoryWindow window(v, &table);
    QTimer::singleShot(300, &window, [&window] { window.show(); });
    QTimer::singleShot(1000, [file] {
      const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(file);
      std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
      QApplication::exit(saved ? 0 : 1);
    });
    return app.exec();
  }
  if (what == QStringLiteral("record")) {
    RecordWindow window(v, v.Record, QStringLiteral("Записи"));
    window.Step(4);
    window.show();
    SaveLater(&window, file);
    return app.exec();
  }
  if (what == QStringLiteral("sheet")) {
    v.MyPula = 2;
    v.OpponentVist = 2;
    const SheetResult sheet = UpdateSheet(v, ScoreSheetWindow::TextMeasure());
    ScoreSheetWindow window(v, sheet);
    window.show();
    SaveLater(&window, file);
    return app.exec();
  }
  if (what == QStringLiteral("welcome") || what == QStringLiteral("welcome-continue")) {
    WelcomeDialog dialog(v, v.User, nullptr);
    if (what == QStringLiteral("welcome-continue")) {
      dialog.OfferToContinue({{QStringLiteral("Продолжить игру с игроком R&D"),
                               QStringLiteral("Сочинка, пуля 20, сыграно 14 раздач"),
                               QStringLiteral("Борис"), true}});
    }
    dialog.show();
    SaveLater(&dialog, file);
    return app.exec();
  }
  if (what == QStringLiteral("kept")) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarvelin-gallery-records";
    std::filesystem::remove_all(folder);
    GameRecord game = SampleGame();
    KeepRecord(game, folder, 1'800'000'000);
    game.Deals.pop_back();
    KeepRecord(game, folder, 1'800'003'600);
    KeptGamesWindow window(v, folder);
    window.show();
    SaveLater(&window, file);
    const int code = app.exec();
    std::filesystem::remove_all(folder);
    return code;
  }
  if (what == QStringLiteral("message-box")) {
    QTimer::singleShot(300, [] {
      if (auto* line = QApplication::activeModalWidget()->findChild<QLineEdit*>())
        line->setText(QStringLiteral("Хожу с бубей, как учили. Кто не рискует, тот не пьёт!"));
    });
    SaveLater(nullptr, file);
    ComposeMessage(nullptr, [](const std::string&) {});
    return 0;
  }
  if (what == QStringLiteral("help")) {
    MainWindow table(v);
    sizeTable(table);
    // F1 once the table stands at its size (a window manager maximises it
    // a moment after it is shown).
    QTimer::singleShot(1500, [&table] { OpenHelp(&table, QStringLiteral("index.html#bidding")); });
    // The picture once the help window has been on the screen a moment (a
    // slow build takes a while to lay its page out).
    auto* wait = new QTimer(&table);
    QElapsedTimer shown;
    QObject::connect(wait, &QTimer::timeout, [file, &shown] {
      QWidget* help = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("frmHelp") && top->isVisible()) help = top;
      }
      if (help == nullptr || help->windowHandle() == nullptr || !help->windowHandle()->isExposed())
        return;
      if (!shown.isValid()) shown.start();
      if (shown.elapsed() < 700) return;
      std::fprintf(stderr, "help %dx%d at %d,%d (least %dx%d)\n", help->width(), help->height(),
                   help->x(), help->y(), help->minimumSizeHint().width(),
                   help->minimumSizeHint().height());
      const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(file);
      std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
      QApplication::exit(saved ? 0 : 1);
    });
    wait->start(100);
    return app.exec();
  }
  if (what == QStringLiteral("phrases")) {
    PhrasesWindow window(v, [](int) {});
    window.show();
    SaveLater(&window, file);
    return app.exec();
  }
  OfferWindow window(v);
  if (what == QStringLiteral("offer")) {
    window.SetOffer(QStringLiteral("Гость предлагает:"), QStringLiteral("Остальные взятки — мои."));
  } else if (what == QStringLiteral("message")) {
    window.SetMessage(QStringLiteral("Сообщение"),
                      QStringLiteral("<b>Привет!</b> Сыграем ещё одну пульку?"), true, true);
  } else if (what == QStringLiteral("phrase")) {
    window.SetMessage(QStringLiteral("Фраза"), QStringLiteral("Знал бы прикуп — жил бы в Сочи."),
                      false, true);
  } else if (what == QStringLiteral("long-message")) {
    window.SetMessage(QStringLiteral("Сообщение"),
                      QStringLiteral("Длинное сообщение переносится по словам, а окно растёт "
                                     "вниз, не вширь. ")
                              .repeated(4) +
                          QStringLiteral("Ы").repeated(90),
                      true, false);
  } else {
    std::fprintf(stderr, "unknown window %s\n", argv[1]);
    return 2;
  }
  window.show();
  SaveLater(&window, file);
  return app.exec();
}
