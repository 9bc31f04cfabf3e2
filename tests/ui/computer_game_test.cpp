// "Играть с компьютером": the player hosts on a free port of the loopback and
// the computer opponent "Компьютер" joins on a thread of its own; the game is
// the ordinary one. However the player ends it, the opponent ends too and
// RunWindowedGame returns only once it has.

#include <QTemporaryDir>
#include <QtTest>

#include "table_robot.h"
#include "settings/settings_files.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/play/windowed_game.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

WindowedGame QuickGame(const QTemporaryDir& settings) {
  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.pacing = Pacing::None();
  game.seed = 17;
  return game;
}

bool Waited(const RobotLog& log, const QString& what) {
  return log.statuses.contains(what + QStringLiteral("Компьютер."));
}

}  // namespace

class ComputerGameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A whole deal against the computer, then "Выход" from the score sheet.
  void aDealAgainstTheComputer() {
    QTemporaryDir settings;
    RobotPlan plan;
    plan.computer = true;
    plan.bids = {"lowest"};
    plan.continueAfterDeal = {false};
    TableRobot robot(plan);
    WindowedGame game = QuickGame(settings);
    std::uint16_t listened = 0;
    game.onListening = [&listened](std::uint16_t port) { listened = port; };

    QCOMPARE(RunWindowedGame(game), 0);

    // Not the game port: a free one.
    QVERIFY(listened != 0 && listened != 21111);
    QCOMPARE(robot.Log().sheets, 1);
    QVERIFY2(Waited(robot.Log(), "Ожидание слова игрока "),
             qPrintable(robot.Log().statuses.join(" | ")));
    QCOMPARE(robot.Log().takesAtSheet.value(0), 10);
    // Nobody is awaited: the computer sits down at once.
    QVERIFY(!robot.Log().statuses.contains(QStringLiteral("Ожидание подключения второго игрока...")));
    // The choice is remembered for the next start, as such.
    UserRecord user;
    LoadUser(user, settings.path().toStdString());
    QVERIFY(user.LastRoleComputer);
    Variables next;
    WelcomeDialog welcome(next, user, nullptr);
    QVERIFY(welcome.findChild<QRadioButton*>(QStringLiteral("optGameStart(2)"))->isChecked());
  }

  // The main window closed in the middle of the bidding or of the play.
  void closingTheWindowEndsTheComputerToo_data() {
    QTest::addColumn<QString>("closeAt");
    QTest::newRow("at the player's word") << "Ваше слово.";
    QTest::newRow("while the computer thinks") << "Ожидание слова игрока Компьютер.";
  }

  void closingTheWindowEndsTheComputerToo() {
    QFETCH(QString, closeAt);
    QTemporaryDir settings;
    RobotPlan plan;
    plan.computer = true;
    plan.closeAtStatus = closeAt;
    TableRobot robot(plan);

    QCOMPARE(RunWindowedGame(QuickGame(settings)), 0);

    QVERIFY(robot.Log().statuses.contains(closeAt));
    QCOMPARE(robot.Log().sheets, 0);
  }
};

QTEST_MAIN(ComputerGameTest)
#include "computer_game_test.moc"
