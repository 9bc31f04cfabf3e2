// Not a test: plays two deals through the windows on a real display (Xvfb)
// against the computer player and saves a picture of the whole screen at
// the moments worth looking at: the start dialog, the bidding, the talon,
// the discard, a misere in play, a trick in progress, the open hands at the
// end of a deal and the start dialog come back after the game. Run by scripts/table_screenshots.sh; a second argument
// "WIDTHxHEIGHT" sets the table window's size.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <set>

#include "bot_peer.h"
#include "table_robot.h"
#include "ui/play/windowed_game.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

int CardsOnTrick(QWidget* main) {
  int cards = 0;
  for (const char* name : {"imgTableLeft", "imgTableRight", "imgTableCntr"}) {
    auto* place = main->findChild<CardPlace*>(QString::fromLatin1(name));
    if (place->isVisibleTo(main) && !place->Key().isEmpty()) ++cards;
  }
  return cards;
}

int CardsHeld(QWidget* main, const QString& place) {
  int cards = 0;
  for (int i = 0; i < 10; ++i) {
    auto* card = main->findChild<CardPlace*>(QStringLiteral("imgCard%1(%2)").arg(place).arg(i));
    if (!card->Key().isEmpty()) ++cards;
  }
  return cards;
}

bool Visible(QWidget* main, const char* name) {
  QWidget* widget = main->findChild<QWidget*>(QString::fromLatin1(name));
  return widget != nullptr && widget->isVisibleTo(main);
}

QString ModalName() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? modal->objectName() : QString();
}

QString Status(QWidget* main) {
  return main->findChild<QLabel*>(QStringLiteral("StatusBarText"))->text();
}

struct Moment {
  const char* file;
  std::function<bool(QWidget* main)> reached;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);
  // The table's window size, "WIDTHxHEIGHT"; else the size of a first start.
  QSize windowSize;
  if (argc > 2) {
    const QStringList parts = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
    if (parts.size() == 2) windowSize = QSize(parts[0].toInt(), parts[1].toInt());
  }

  std::set<std::size_t> taken;
  QElapsedTimer still;

  QTemporaryDir settings;
  BotPeer bot(false);
  bot.script.bids = {kPass, 0};
  bot.script.whists = {true};
  RobotPlan plan;
  plan.name = QStringLiteral("Андрей");
  plan.bids = {"cmdMisere", "cmdPass"};
  plan.continueAfterDeal = {true, false};
  TableRobot robot(plan);
  const std::vector<Moment> moments = {
      {"1-start.png", [](QWidget*) { return ModalName() == "frmWelcome"; }},
      {"2-bidding.png", [](QWidget*) { return ModalName() == "frmTrade"; }},
      {"3-talon.png", [](QWidget* main) { return Visible(main, "pctStockArea"); }},
      {"4-discard.png", [](QWidget* main) { return Visible(main, "labNext"); }},
      {"5-misere.png",
       [](QWidget* main) {
         return Visible(main, "pctMisereArea") && CardsHeld(main, "Cntr") <= 7 &&
                CardsOnTrick(main) >= 1;
       }},
      {"6-sheet.png", [](QWidget*) { return ModalName() == "frmResult"; }},
      {"7-trick.png",
       [](QWidget* main) {
         return !Visible(main, "pctMisereArea") && Visible(main, "pctGameArea") &&
                CardsOnTrick(main) == 2 && CardsHeld(main, "Cntr") <= 8 &&
                Status(main).startsWith("Ваш ход");
       }},
      {"8-whist.png", [](QWidget*) { return ModalName() == "frmWhist"; }},
      // After the game: the start dialog again over an empty table, with the
      // game to continue offered under the roles.
      {"9-start-again.png",
       [&robot](QWidget*) { return ModalName() == "frmWelcome" && robot.Log().welcomes >= 1; }},
  };
  // Each moment is held still for a little while, so that everything is
  // painted on the display before the picture is taken.
  QString lastStatus;
  bool sized = false;
  robot.holdStill = [&](QWidget* main) {
    if (!sized && windowSize.isValid()) {
      sized = true;
      main->showNormal();
      main->setGeometry(QRect(QPoint(0, 0), windowSize));
      std::printf("window %dx%d at %d,%d\n", main->width(), main->height(), main->x(), main->y());
    }
    if (Status(main) != lastStatus) {
      lastStatus = Status(main);
      std::printf("  %s\n", qPrintable(lastStatus));
      std::fflush(stdout);
    }
    for (std::size_t i = 0; i < moments.size(); ++i) {
      if (taken.count(i) != 0 || !moments[i].reached(main)) continue;
      if (!still.isValid()) still.start();
      if (still.elapsed() < 400) return true;
      const QString file = folder + QLatin1Char('/') + QString::fromLatin1(moments[i].file);
      QGuiApplication::primaryScreen()->grabWindow(0).save(file);
      std::printf("%s\n", qPrintable(file));
      taken.insert(i);
      still.invalidate();
      return false;
    }
    return false;
  };

  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.journalFolder = settings.filePath(QStringLiteral("journals")).toStdString();
  game.port = 0;
  game.seed = 5;
  Pacing pacing = Pacing::None();
  pacing.afterTrick = 0.3;
  game.pacing = pacing;
  bot.game.name = "Борис";
  bot.JoinWhenListening(game);
  // As the program runs it: Qt's own buttons in Russian, the zoomed style.
  const int exitCode = RunWindowsProgram(game);
  bot.Finish();
  std::printf("%zu of %zu pictures, exit code %d\n", taken.size(), moments.size(), exitCode);
  return taken.size() == moments.size() ? 0 : 1;
}
