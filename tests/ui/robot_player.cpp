// Not a test by itself: one player at the windows, driven by the table robot,
// in a process of its own, so that two of them can play each other the way
// two people at two computers do. The host bids the lowest game at each
// word and the joiner always passes and whists, so every deal is a game
// played out; both go on from sheet to sheet until the game is over. The
// joiner writes the host a message at his first card.
//   ui_robot_player host PORT SETTINGS_FOLDER [POOL]
//   ui_robot_player join PORT SETTINGS_FOLDER
//   ui_robot_player computer 0 SETTINGS_FOLDER [POOL]   ("Играть с компьютером")
// The host prints "listening" once the joiner may connect. Prints what the
// other player said ("talk: <title>: <text>", one line
// each), then one line at the end:
//   exit=<code> sheets=<n> gameover=<0|1> boxes=<titles and texts>

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QString>
#include <cstdio>

#include "settings/settings_files.h"
#include "table_robot.h"
#include "ui/play/windowed_game.h"

using namespace tarvelin;
using namespace tarvelin::test;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  const QStringList roles = {QStringLiteral("host"), QStringLiteral("join"),
                             QStringLiteral("computer")};
  if (args.size() < 4 || !roles.contains(args[1])) {
    std::fprintf(stderr, "usage: ui_robot_player host|join|computer PORT SETTINGS_FOLDER [POOL]\n");
    return 1;
  }
  const bool computer = args[1] == QLatin1String("computer");
  const bool host = computer || args[1] == QLatin1String("host");

  WindowedGame game;
  game.settingsFolder = args[3].toStdString();
  game.port = static_cast<std::uint16_t>(args[2].toUInt());
  game.pacing = Pacing::None();
  game.seed = 11;
  game.onListening = [](std::uint16_t) {
    std::printf("listening\n");
    std::fflush(stdout);
  };
  if (host) {
    Conventions conventions;
    if (args.size() > 4) conventions.Pool = static_cast<std::int16_t>(args[4].toInt());
    SaveConventions(conventions, game.settingsFolder);
  }

  RobotPlan plan;
  plan.name = host ? QStringLiteral("Сдающий") : QStringLiteral("Гость");
  plan.host = host;
  plan.computer = computer;
  plan.hostName = QStringLiteral("127.0.0.1");
  if (host) plan.bids = QStringList(1000, QStringLiteral("lowest"));
  plan.whist = true;
  plan.continueAfterDeal = QList<bool>(1000, true);
  TableRobot robot(plan);
  bool wrote = false;
  if (!host) {
    robot.actFirst = [&wrote](QWidget* main) {
      const QString status = main->findChild<QLabel*>(QStringLiteral("StatusBarText"))->text();
      if (wrote || status != QStringLiteral("Ваш ход.")) return false;
      wrote = true;
      QTest::keyClick(main, Qt::Key_M);
      return true;
    };
    robot.answerFirst = [](QWidget* modal) {
      auto* input = qobject_cast<QInputDialog*>(modal);
      if (input == nullptr || input->windowTitle() != QStringLiteral("Сообщение")) return false;
      input->setTextValue(QStringLiteral("Привет от гостя!"));
      input->accept();
      return true;
    };
  }

  const int exitCode = RunWindowedGame(game);
  const RobotLog& log = robot.Log();
  for (const QString& said : log.peerTalk) std::printf("talk: %s\n", qPrintable(said));
  std::printf("exit=%d sheets=%d gameover=%d boxes=%s\n", exitCode, log.sheets,
              log.gameOverSheet ? 1 : 0, qPrintable(log.boxes.join(QStringLiteral(" | "))));
  return 0;
}
