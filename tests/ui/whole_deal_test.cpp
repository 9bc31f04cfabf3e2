// Whole deals through the real main window and its dialogs, the clicks
// delivered with QTest, against the computer player on another thread over a
// loopback socket.

#include <QTemporaryDir>
#include <QtTest>

#include "bot_peer.h"
#include "table_robot.h"
#include "ui/play/windowed_game.h"
#include "ui/table/card_place.h"
#include "ui/table/main_window.h"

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

  // The dialogs of a deal (the bid, the order, the whist) open over the
  // middle of the cloth: none of them covers a card of the player's own
  // hand, at the table's smallest size, at its size on a first start and
  // maximised.
  void theDealDialogsLeaveTheHandInSight_data() {
    QTest::addColumn<QString>("size");
    QTest::newRow("smallest") << "smallest";
    QTest::newRow("first start") << "first start";
    QTest::newRow("maximised") << "maximised";
  }

  void theDealDialogsLeaveTheHandInSight() {
    QFETCH(QString, size);
    QTemporaryDir settings;
    BotPeer bot(false);
    bot.script.bids = {kPass, 0};
    bot.script.whists = {true};
    RobotPlan plan;
    plan.bids = {"lowest", "cmdPass"};
    plan.continueAfterDeal = {true, false};
    TableRobot robot(plan);
    QStringList seen;
    QStringList covered;
    robot.answerFirst = [&](QWidget* modal) {
      auto* main = qobject_cast<MainWindow*>(modal->parentWidget());
      if (main == nullptr) return false;
      if (qobject_cast<WelcomeDialog*>(modal) != nullptr && robot.Log().welcomes == 0) {
        if (size == "smallest") main->resize(main->SizeAt(1));
        if (size == "maximised") main->showMaximized();
        return false;
      }
      const QString name = modal->objectName();
      if (name != "frmTrade" && name != "frmGameSel" && name != "frmWhist") return false;
      if (!seen.contains(name)) seen << name;
      QRect hand;
      for (int i = 0; i < 12; ++i) {
        auto* card = main->findChild<CardPlace*>(QStringLiteral("imgCardCntr(%1)").arg(i));
        if (card->isVisible() && !card->Key().isEmpty())
          hand |= QRect(card->mapToGlobal(QPoint()), card->size());
      }
      if (modal->frameGeometry().intersects(hand) && !covered.contains(name)) covered << name;
      return false;
    };

    WindowedGame game;
    game.settingsFolder = settings.path().toStdString();
    game.port = 0;
    game.pacing = Pacing::None();
    game.seed = 3;
    bot.JoinWhenListening(game);
    QCOMPARE(RunWindowedGame(game), 0);
    QVERIFY(bot.Finish());
    QCOMPARE(seen, (QStringList{"frmTrade", "frmGameSel", "frmWhist"}));
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(", ")));
  }
};

QTEST_MAIN(WholeDealTest)
#include "whole_deal_test.moc"
