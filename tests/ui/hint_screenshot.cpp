// A picture of "Подсказка" against the computer, on a display (under Xvfb):
// the player's first turn to play, the hint asked for by its link on the
// table and shown in the status line.
//
//   ui_hint_screenshot <picture.png>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdio>

#include "table_robot.h"
#include "ui/play/windowed_game.h"
#include "ui/table/main_window.h"

using namespace tarvelin;
using namespace tarvelin::test;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("hint.png");
  QTemporaryDir settings;
  RobotPlan plan;
  plan.computer = true;
  plan.bids = {"lowest"};
  plan.continueAfterDeal = {false};
  TableRobot robot(plan);
  bool saved = false;
  QString asked;
  QElapsedTimer still;
  robot.holdStill = [&](QWidget* main) {
    auto* window = static_cast<MainWindow*>(main);
    if (saved) return false;
    auto* link = main->findChild<QAbstractButton*>(QStringLiteral("labHint"));
    const QString status = window->StatusText();
    if (asked.isEmpty()) {
      if (link == nullptr || !status.startsWith(QStringLiteral("Ваш ход"))) return false;
      asked = status;
      link->click();
      still.start();
      return true;
    }
    if (still.elapsed() < 500) return true;
    saved = QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s: %s\n", qPrintable(file), qPrintable(window->StatusText()));
    window->SetStatus(asked);  // the robot plays on its turn's text
    return false;
  };
  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.pacing = Pacing::None();
  game.pacing.afterTrick = 0.2;
  game.seed = 4;
  RunWindowsProgram(game);
  return saved ? 0 : 1;
}
