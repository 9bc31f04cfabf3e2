// Whole deals through the real main window and its dialogs, the clicks
// delivered with QTest, against the computer player on another thread over a
// loopback socket.

#include <QTemporaryDir>
#include <QtTest>

#include "bot_peer.h"
#include "table_robot.h"
#include "ui/play/windowed_game.h"

using namespace tarvelin;
using namespace tarvelin::test;

class WholeDealTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Deal 1: the bot passes, the window's player bids 6♠, discards, orders and
  // plays his ten cards; the bot whists. Deal 2: the window's player passes,
  // the bot declares, and the window's player whists and plays both his own
  // and the dummy's cards. Then he leaves from the sheet. With a pause after
  // each trick the player keeps clicking his cards while it lasts: nothing
  // may be played then.
  void declaringThenDefending_data() {
    QTest::addColumn<double>("trickPause");
    QTest::newRow("no pauses") << 0.0;
    QTest::newRow("clicks during the pause after a trick") << 0.05;
  }

  void declaringThenDefending() {
    QFETCH(double, trickPause);
    QTemporaryDir settings;
    BotPeer bot(false);
    bot.script.bids = {kPass, 0};
    bot.script.whists = {true};
    RobotPlan plan;
    plan.bids = {"lowest", "cmdPass"};
    plan.continueAfterDeal = {true, false};
    TableRobot robot(plan);
    // Between two people there is no hint on the table.
    bool hintShown = false;
    robot.holdStill = [&hintShown](QWidget* main) {
      hintShown = hintShown || main->findChild<QWidget*>(QStringLiteral("labHint")) != nullptr;
      return false;
    };

    WindowedGame game;
    game.settingsFolder = settings.path().toStdString();
    game.port = 0;
    game.pacing = Pacing::None();
    game.pacing.afterTrick = trickPause;
    game.seed = 3;
    bot.JoinWhenListening(game);
    const int exitCode = RunWindowedGame(game);
    QVERIFY(bot.Finish());

    QCOMPARE(exitCode, 0);
    QVERIFY(!hintShown);
    const RobotLog& log = robot.Log();
    QVERIFY(log.statuses.contains("Ожидание подключения второго игрока..."));
    QVERIFY(log.statuses.contains("Снесите две карты."));
    QCOMPARE(log.orderTitles, QStringList{"Заказ игры"});
    QCOMPARE(log.sheets, 2);
    QCOMPARE(log.dummyCardsPlayed, 10);
    QCOMPARE(log.cardsPlayed, 30);
    QCOMPARE(log.takesAtSheet, (QList<int>{10, 10}));
    QCOMPARE(log.openCardsAtSheet, (QList<int>{30, 30}));

    // The other side saw the same two deals, mirrored, and the player leave.
    QCOMPARE(bot.deals.size(), std::size_t(2));
    QCOMPARE(bot.deals[0].declarerIsMe, std::optional<bool>(false));
    QCOMPARE(bot.deals[1].declarerIsMe, std::optional<bool>(true));
    QCOMPARE(bot.deals[0].opponentTakes, log.ourTakesAtSheet[0]);
    QCOMPARE(bot.deals[1].opponentTakes, log.ourTakesAtSheet[1]);
    QCOMPARE(bot.exitCode, 2);
    QCOMPARE(bot.ends.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(bot.ends[0]).startsWith("Игрок прерывает игру. "));
  }
};

QTEST_MAIN(WholeDealTest)
#include "whole_deal_test.moc"
