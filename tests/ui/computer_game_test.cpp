// "Играть с компьютером": the player hosts on a free port of the loopback and
// the computer opponent "Компьютер" joins on a thread of its own; the game is
// the ordinary one. However the player ends it, the opponent ends too and
// RunWindowedGame returns only once it has.

#include <QTemporaryDir>
#include <QtTest>

#include "settings/conventions.h"
#include "settings/journal.h"
#include "table_robot.h"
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

  // A game against the computer interrupted after two deals is offered at the
  // start and goes on with deal 3 from the kept sheet: the computer continues
  // from its side of the same journal.
  void anInterruptedGameAgainstTheComputerGoesOn() {
    QTemporaryDir settings;
    QTemporaryDir data;
    JournalEntry kept;
    kept.GameId = "0c0ffee00c0ffee0";
    kept.AgainstComputer = true;
    kept.MyName = "Игрок";
    kept.OpponentName = "Компьютер";
    StandardConventions(kept.Conv, kSochi);
    kept.DealNo = 3;
    kept.DealerNo = 1;
    kept.MyPula = 4;
    kept.OpponentVist = 8;
    kept.Sheet[kColMyPula] = {"4", 4};
    kept.Sheet[kColOpponentVist] = {"8", 8};
    kept.History = {0, 0, 0, 0, 6};
    Journal journal;
    journal.Record(kept);
    const std::filesystem::path path = JournalPath(data.path().toStdString(), true);
    QVERIFY(WriteJournal(path, journal));

    RobotPlan plan;
    plan.startOption = QStringLiteral("optContinue(0)");
    plan.bids = {"lowest"};
    plan.continueAfterDeal = {false};
    TableRobot robot(plan);
    WindowedGame game = QuickGame(settings);
    game.journalFolder = data.path().toStdString();

    QCOMPARE(RunWindowedGame(game), 0);

    QCOMPARE(robot.Log().sheets, 1);
    const JournalRead after = ReadJournal(path);
    QCOMPARE(after.Status, JournalStatus::Read);
    QCOMPARE(after.Contents.Entries.size(), std::size_t(2));
    QVERIFY(after.Contents.Entries[0] == kept);
    const JournalEntry& next = after.Contents.Latest();
    QCOMPARE(next.DealNo, std::int16_t(4));
    QCOMPARE(next.History.at(4), std::int16_t(6));  // the points before deal 3, as kept
    QVERIFY(next.MyPula >= 4 && next.OpponentVist >= 8);
  }
};

QTEST_MAIN(ComputerGameTest)
#include "computer_game_test.moc"
