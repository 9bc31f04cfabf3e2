// The keys of the card table: every key puts the phrase and the message on
// slots 4 and 5; H shows the peer's messages again; M and T open the message
// and the phrases once connected; C shows the conventions once connected.

#include <QSignalSpy>
#include <QtTest>

#include "core/variables.h"
#include "modal_box.h"
#include "ui/common/link_label.h"
#include "ui/table/main_window.h"
#include "ui/table/offer_panel.h"
#include "widgets.h"

using namespace tarvelin;
using namespace tarvelin::test;

class MainWindowKeysTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void anyKeyPutsThePhraseAndTheMessageOnSlotsFourAndFive() {
    Variables v;
    MainWindow window(v);
    window.show();
    window.Offers().SetupSlot(4, QStringLiteral("Kerbo016:"));
    window.Offers().SetupSlot(5, QStringLiteral("Kerbo016:"));
    QTest::keyClick(&window, Qt::Key_Z);
    QCOMPARE(Child<LinkLabel>(&window, "labOffer(4)")->text(), QStringLiteral("5. Фраза"));
    QCOMPARE(Child<LinkLabel>(&window, "labOffer(5)")->text(), QStringLiteral("6. Сообщение"));
    QCOMPARE(window.Offers().Code(4), QStringLiteral("Kerbo029:"));
    QCOMPARE(window.Offers().Code(5), QStringLiteral("Kerbo028:"));
  }

  // M and T act as a click on slot 5 and slot 4, and only once connected.
  // The Russian layout gives Ь and Е on the same keys.
  void messageAndPhraseKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("slot");  // -1: nothing happens
    QTest::newRow("M") << int(Qt::Key_M) << true << 5;
    QTest::newRow("Ь on the M key") << 0x042c << true << 5;
    QTest::newRow("T") << int(Qt::Key_T) << true << 4;
    QTest::newRow("Е on the T key") << 0x0415 << true << 4;
    QTest::newRow("M before the connection") << int(Qt::Key_M) << false << -1;
    QTest::newRow("T before the connection") << int(Qt::Key_T) << false << -1;
    QTest::newRow("another letter") << int(Qt::Key_X) << true << -1;
  }
  void messageAndPhraseKeys() {
    QFETCH(int, key);
    QFETCH(bool, connected);
    QFETCH(int, slot);
    Variables v;
    v.Connected = connected;
    MainWindow window(v);
    window.show();
    QSignalSpy clicked(&window, &MainWindow::offerSlotClicked);
    // Sent as the keyboard reports it: QTest::keyClick takes Latin keys only.
    QTest::sendKeyEvent(QTest::Click, &window, static_cast<Qt::Key>(key), QString(),
                        Qt::NoModifier);
    if (slot < 0) {
      QCOMPARE(clicked.count(), 0);
    } else {
      QCOMPARE(clicked.count(), 1);
      QCOMPARE(clicked.first().first().toInt(), slot);
    }
  }

  // L, or Д of the Russian layout, and "7. История" of the offers panel ask
  // for the message history, connected or not.
  void theMessageHistory_data() {
    QTest::addColumn<int>("key");  // 0: the panel's link
    QTest::newRow("L") << int(Qt::Key_L);
    QTest::newRow("Д on the L key") << 0x0414;
    QTest::newRow("7. История") << 0;
  }
  void theMessageHistory() {
    QFETCH(int, key);
    Variables v;
    MainWindow window(v);
    window.show();
    window.ShowOfferPanel(true);
    QSignalSpy asked(&window, &MainWindow::historyRequested);
    QSignalSpy slots(&window, &MainWindow::offerSlotClicked);
    if (key == 0) {
      auto* link = Child<LinkLabel>(&window, "labHistory");
      QCOMPARE(link->text(), QStringLiteral("7. История"));
      QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    } else {
      QTest::sendKeyEvent(QTest::Click, &window, static_cast<Qt::Key>(key), QString(),
                          Qt::NoModifier);
    }
    QCOMPARE(asked.count(), 1);
    QCOMPARE(slots.count(), 0);
  }

  void hShowsThePeersMessagesAgain_data() {
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("not yet connected") << false;
  }
  void hShowsThePeersMessagesAgain() {
    QFETCH(bool, connected);
    Variables v;
    v.Connected = connected;
    v.ShowAllMessages = 0;
    MainWindow window(v);
    window.show();
    QTest::keyClick(&window, Qt::Key_H);
    QCOMPARE(v.ShowAllMessages, std::int16_t(1));
  }

  void cShowsTheConventionsOnceConnected_data() {
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("not yet connected") << false;
  }
  void cShowsTheConventionsOnceConnected() {
    QFETCH(bool, connected);
    Variables v;
    v.Connected = connected;
    MainWindow window(v);
    window.show();
    BoxWatch box(&window);
    QTest::keyClick(&window, Qt::Key_C);
    QCOMPARE(box.Seen().opened, connected);
    if (connected) QCOMPARE(box.Seen().title, QStringLiteral("Договоренности"));
  }
};

QTEST_MAIN(MainWindowKeysTest)
#include "main_window_keys_test.moc"
