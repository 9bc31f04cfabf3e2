// Not a test: plays a whole game through the windows on a real display (Xvfb)
// against the computer player, pool by pool to "Игра закончена", and saves
// pictures of the whole screen: the score sheet in the middle of the game,
// the statistics window opened from it, and the sheet at the end. Run by
// scripts/sheet_screenshots.sh.
//   ui_sheet_screenshots [picture folder] [pool length]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "bot_peer.h"
#include "settings/settings_files.h"
#include "table_robot.h"
#include "ui/play/windowed_game.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// The sheet is photographed once this many deals have been played.
constexpr int kMiddleDeal = 6;

QWidget* Modal(const char* name) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal->objectName() == QLatin1String(name) ? modal : nullptr;
}

void Press(QWidget* window, const char* button) {
  auto* target = window->findChild<QPushButton*>(QString::fromLatin1(button));
  // Later, not inside the robot's look: the graph opens in an event loop of its own.
  QTimer::singleShot(0, target, [target] { target->click(); });
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  const int poolLength = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10;
  QDir().mkpath(folder);

  QTemporaryDir settings;
  Conventions conventions;
  conventions.Pool = static_cast<std::int16_t>(poolLength);
  SaveConventions(conventions, settings.path().toStdString());

  BotPeer bot(false);
  bot.game.name = "Вася";
  RobotPlan plan;
  plan.name = QStringLiteral("Андрей");
  plan.continueAfterDeal = QList<bool>(500, true);
  TableRobot robot(plan);

  enum class Step { Middle, Graph, End, Done };
  Step step = Step::Middle;
  QElapsedTimer still;
  // Each picture waits a moment with everything held still, so that the
  // display has painted it.
  const auto photograph = [&](const char* file) {
    if (!still.isValid()) still.start();
    if (still.elapsed() < 400) return false;
    still.invalidate();
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(file);
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
    return true;
  };
  robot.holdStill = [&](QWidget*) {
    QWidget* sheet = Modal("frmResult");
    switch (step) {
      case Step::Middle:
        if (sheet == nullptr || robot.Log().sheets + 1 < kMiddleDeal) return false;
        if (photograph("sheet-middle.png")) {
          Press(sheet, "cmdStat");
          step = Step::Graph;
        }
        return true;
      case Step::Graph:
        if (QWidget* graph = Modal("frmGraph")) {
          if (photograph("graph.png")) {
            Press(graph, "cmdClose");
            step = Step::End;
          }
          return true;
        }
        return sheet != nullptr;  // the graph is on its way
      case Step::End:
        if (sheet == nullptr || sheet->windowTitle() != QStringLiteral("Игра закончена")) {
          return false;
        }
        if (!photograph("sheet-end.png")) return true;
        step = Step::Done;
        return false;
      case Step::Done:
        return false;
    }
    return false;
  };

  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.port = 0;
  game.pacing = Pacing::None();
  game.seed = 17;
  bot.JoinWhenListening(game);
  const int exitCode = RunWindowsProgram(game);
  bot.Finish();
  std::printf("%d deals, exit code %d, the computer player's %d\n", robot.Log().sheets, exitCode,
              bot.exitCode);
  return step == Step::Done ? 0 : 1;
}
