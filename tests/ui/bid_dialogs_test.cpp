// The bidding, order and whist dialogs: which buttons can be pressed, what a
// press leaves behind, the jump rule that keeps the dialog open, the taller
// order dialog with "Без трех без вистов", their place on the screen, and the
// keys.

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "cards/bids.h"
#include "core/seats.h"
#include "ui/dialogs/game_select_dialog.h"
#include "ui/dialogs/trade_dialog.h"
#include "ui/common/twips.h"
#include "ui/dialogs/whist_dialog.h"

using namespace tarvelin;

namespace {

QPushButton* Button(QWidget* dialog, const QString& name) {
  auto* button = dialog->findChild<QPushButton*>(name);
  if (button == nullptr) qFatal("no button %s", qPrintable(name));
  return button;
}

// The game buttons that can be pressed, as "19-24" or "0-24" or "".
QString EnabledGames(QWidget* dialog) {
  QList<int> games;
  for (int i = 0; i < 25; ++i) {
    if (Button(dialog, QStringLiteral("cmdTrade(%1)").arg(i))->isEnabled()) games.append(i);
  }
  if (games.isEmpty()) return {};
  for (int i = 1; i < games.size(); ++i) {
    if (games[i] != games[i - 1] + 1) return QStringLiteral("gaps");
  }
  return QStringLiteral("%1-%2").arg(games.first()).arg(games.last());
}

// The host's first deal: the joiner (right) has spoken, the host is to bid.
Variables BiddingTable(float joinerBid, std::int16_t tradeJumps) {
  Variables v;
  v.IsHost = true;
  v.DealerNo = 1;
  SetSeats(v);
  v.BidLeft = kPass;  // the dummy
  v.BidRight = joinerBid;
  v.BidTurns = 2;
  v.Conv.TradeJumps = tradeJumps;
  return v;
}

QPoint ScreenCentre(QWidget* dialog) { return dialog->screen()->availableGeometry().center(); }

}  // namespace

class BidDialogsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void tradeEnablesTheAllowedBids_data() {
    QTest::addColumn<float>("joinerBid");
    QTest::addColumn<int>("bidTurns");
    QTest::addColumn<QString>("games");
    QTest::addColumn<bool>("misere");
    QTest::newRow("first speaker of the deal") << kNoBid << 1 << "0-24" << true;
    QTest::newRow("after 9♥") << 18.0f << 2 << "19-24" << false;
    QTest::newRow("after misere") << kMisere << 2 << "15-24" << false;
    QTest::newRow("after 6♠, own first word") << 0.0f << 2 << "1-24" << true;
    QTest::newRow("after 6♠, second round") << 0.0f << 4 << "1-24" << false;
  }

  void tradeEnablesTheAllowedBids() {
    QFETCH(float, joinerBid);
    QFETCH(int, bidTurns);
    QFETCH(QString, games);
    QFETCH(bool, misere);
    Variables v = BiddingTable(joinerBid, 0);
    v.BidTurns = static_cast<std::int16_t>(bidTurns);
    TradeDialog dialog(v, AllowedBids(v), nullptr);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Торговля"));
    QCOMPARE(EnabledGames(&dialog), games);
    QCOMPARE(Button(&dialog, "cmdMisere")->isEnabled(), misere);
    QVERIFY(Button(&dialog, "cmdPass")->isEnabled());
  }

  void tradeButtonsLeaveTheirBid_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<float>("bid");
    QTest::newRow("pass") << "cmdPass" << kPass;
    QTest::newRow("misere") << "cmdMisere" << kMisere;
    QTest::newRow("7 бубен") << "cmdTrade(7)" << 7.0f;
    QTest::newRow("10 без козыря") << "cmdTrade(24)" << 24.0f;
  }

  void tradeButtonsLeaveTheirBid() {
    QFETCH(QString, button);
    QFETCH(float, bid);
    Variables v = BiddingTable(kNoBid, 0);
    TradeDialog dialog(v, AllowedBids(v), nullptr);
    dialog.show();
    QTest::mouseClick(Button(&dialog, button), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Bid(), bid);
  }

  // Jumps forbidden, the joiner said 6♦: 7♠ is not taken and the dialog
  // stays; 6♥, the next game up, is.
  void aJumpLeavesTheTradeDialogOpen() {
    Variables v = BiddingTable(2, 1);
    TradeDialog dialog(v, AllowedBids(v), nullptr);
    dialog.show();
    QCOMPARE(EnabledGames(&dialog), QStringLiteral("3-24"));

    QTest::mouseClick(Button(&dialog, "cmdTrade(5)"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(Button(&dialog, "cmdTrade(3)"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.Bid(), 3.0f);
  }

  // Won with 7♠: 7♠ and up can be ordered; "Без трех без вистов", when the
  // conventions allow it, makes the dialog one button taller and orders 7♠
  // without three.
  void orderAfterWinningWithSevenSpades_data() {
    QTest::addColumn<bool>("withoutThreeAllowed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<float>("game");
    QTest::addColumn<bool>("withoutThree");
    QTest::newRow("allowed, Без трех") << true << "cmdWo3WoWhist" << 5.0f << true;
    QTest::newRow("allowed, 8♠") << true << "cmdTrade(10)" << 10.0f << false;
    QTest::newRow("forbidden, 7♠") << false << "cmdTrade(5)" << 5.0f << false;
  }

  void orderAfterWinningWithSevenSpades() {
    QFETCH(bool, withoutThreeAllowed);
    QFETCH(QString, button);
    QFETCH(float, game);
    QFETCH(bool, withoutThree);
    Variables v = BiddingTable(kPass, 0);
    v.BidCntr = 5;
    v.Conv.Wo3WoWhist = withoutThreeAllowed ? 0 : 1;
    GameSelectDialog dialog(v, AllowedOrders(v), nullptr);
    dialog.show();

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Заказ игры"));
    QCOMPARE(EnabledGames(&dialog), QStringLiteral("5-24"));
    QCOMPARE(Button(&dialog, "cmdWo3WoWhist")->isVisible(), withoutThreeAllowed);
    QCOMPARE(dialog.height(), Px(withoutThreeAllowed ? 2775 + 375 : 2775));
    QTest::mouseClick(Button(&dialog, button), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.Choice().game, game);
    QCOMPARE(dialog.Choice().withoutThree, withoutThree);
  }

  void whistButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("whists");
    QTest::newRow("Вист") << "cmdWhist" << true;
    QTest::newRow("Пас") << "cmdPass" << false;
  }

  void whistButtons() {
    QFETCH(QString, button);
    QFETCH(bool, whists);
    Variables v;
    WhistDialog dialog(v, nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Вист"));
    QTest::mouseClick(Button(&dialog, button), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.Whists(), whists);
  }

  // The bidding and order dialogs stand 500 twips above the screen's centre,
  // the whist dialog at it.
  void placesOnTheScreen() {
    Variables v = BiddingTable(kNoBid, 0);
    TradeDialog trade(v, AllowedBids(v), nullptr);
    QCOMPARE(trade.frameGeometry().center() + QPoint(0, Px(500)), ScreenCentre(&trade));
    v.BidCntr = 5;
    GameSelectDialog order(v, AllowedOrders(v), nullptr);
    QCOMPARE(order.frameGeometry().center() + QPoint(0, Px(500)), ScreenCentre(&order));
    WhistDialog whist(v, nullptr);
    QCOMPARE(whist.frameGeometry().center(), ScreenCentre(&whist));
  }

  // Only the dialog's own buttons close it: no close box, and neither Esc
  // nor a close request from the window manager ends it.
  void noWayOutButTheButtons() {
    Variables v;
    WhistDialog dialog(v, nullptr);
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    dialog.close();
    QVERIFY(dialog.isVisible());
  }

  // C shows the conventions box, but only once the other player is there.
  void keyCShowsTheConventionsOnceConnected_data() {
    QTest::addColumn<bool>("connected");
    QTest::newRow("before any message from the peer") << false;
    QTest::newRow("connected") << true;
  }

  void keyCShowsTheConventionsOnceConnected() {
    QFETCH(bool, connected);
    Variables v = BiddingTable(kNoBid, 0);
    v.Connected = connected;
    TradeDialog dialog(v, AllowedBids(v), nullptr);
    dialog.show();
    QString shown;
    QTimer::singleShot(0, [&shown] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->windowTitle();
        box->accept();
      }
    });
    QTest::keyClick(&dialog, Qt::Key_C);
    QCoreApplication::processEvents();
    QCOMPARE(shown, connected ? QStringLiteral("Договоренности") : QString());
    QVERIFY(dialog.isVisible());
  }
};

QTEST_MAIN(BidDialogsTest)
#include "bid_dialogs_test.moc"
