// Shows one window of the game with sample contents and saves a picture of
// it, to look at the windows as a player sees them (run it under a display):
//
//   ui_window_gallery <window> <picture.png>
//
// windows: preferences-variacy, preferences-pool, preferences-game,
// preferences-pass, conventions, offer, message, phrase, long-message,
// phrases, verdict, record (in the middle of a deal's play), sheet, welcome,
// kept (the kept games of a temporary folder holding two).

#include <QApplication>
#include <QPixmap>
#include <QTabBar>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "core/variables.h"
#include "settings/conventions.h"
#include "ui/dialogs/conventions_box.h"
#include "ui/talk/offer_window.h"
#include "ui/talk/phrases_window.h"
#include "ui/dialogs/preferences_dialog.h"
#include "scoring/sheet.h"
#include "strategy/known_deals.h"
#include "ui/sheet/record_window.h"
#include "ui/sheet/score_sheet_window.h"
#include "ui/sheet/verdict_window.h"
#include "game/record_file.h"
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
  DealRecord six = HostsGame(4);
  six.Number = 2;
  PlayCards(six, "10D JD AD  AS 9C 8H  KS 10C 9H  QS JC 10H  JS QC JH  10S KC QH"
                 "  9S AC KH  8S 9D QD  7S 8D KD  7H 7D AH");
  six.Takes = {0, 9, 1};
  six.HostPoints = 4;
  game.Deals.push_back(six);
  return game;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: ui_window_gallery <window> <picture.png>\n");
    return 2;
  }
  const QString what = QString::fromLocal8Bit(argv[1]);
  const QString file = QString::fromLocal8Bit(argv[2]);
  Variables v;
  v.Connected = true;
  v.OpponentName = "Гость";
  StandardConventions(v.Conv, kRostov);

  if (what.startsWith(QStringLiteral("preferences-"))) {
    const QStringList tabs = {"variacy", "pool", "game", "pass"};
    PreferencesDialog dialog(v.Conv, std::filesystem::temp_directory_path() / "tarvelin-gallery");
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
  if (what == QStringLiteral("welcome")) {
    WelcomeDialog dialog(v, v.User, nullptr);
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
  if (what == QStringLiteral("phrases")) {
    PhrasesWindow window(v, [](int) {});
    window.show();
    SaveLater(&window, file);
    return app.exec();
  }
  OfferWindow window(v);
  if (what == QStringLiteral("offer")) {
    window.SetOffer(QStringLiteral("Гость предлагает:"), QStringLiteral("Остальные взятки - мои."));
  } else if (what == QStringLiteral("message")) {
    window.SetMessage(QStringLiteral("Сообщение"),
                      QStringLiteral("<b>Привет!</b> Сыграем ещё одну пульку?"), true, true);
  } else if (what == QStringLiteral("phrase")) {
    window.SetMessage(QStringLiteral("Фраза"), QStringLiteral("Знал бы прикуп - жил бы в Сочи."),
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
