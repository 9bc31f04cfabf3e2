// The player's turn on the table: which cards are dimmed, what the status bar
// says when a card may not be played, the last trick seen again, a whole
// trick played from the keyboard, and the question before closing a game.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <QSignalSpy>
#include <QtTest>

#include "modal_box.h"
#include "table_fixture.h"
#include "table_view.h"
#include "ui/table/card_place.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// The cards of a hand drawn dimmed, in the order they are drawn.
QString DimmedCards(QWidget* window, const QString& place) {
  QStringList dimmed;
  for (int i = 0; i < 10; ++i) {
    CardPlace* card = CardAt(window, QStringLiteral("imgCard%1(%2)").arg(place).arg(i));
    if (card->Dimmed()) dimmed.append(KeyNotation(card->Key()));
  }
  return dimmed.join(' ');
}

QString TrickShown(QWidget* window) {
  return KeyNotation(CardAt(window, "imgTableLeft")->Key()) + " " +
         KeyNotation(CardAt(window, "imgTableRight")->Key()) + " " +
         KeyNotation(CardAt(window, "imgTableCntr")->Key());
}

// Puts a card of the peer (the right place, the declarer) on the trick.
void PeerPlays(Table& table, const char* card) {
  table.v.TurnNo = 2;
  ApplyPeerCard(table.v, ParseCard(card));
  table.view.ShowHand(Place::Right, true);
  table.view.ShowTable(Place::Right);
}

}  // namespace

class TableTurnTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The defender's table: the dummy at the left, the declarer (7 пик) at the
  // right. On the player's turn the cards he may not play are dimmed, a click
  // on one plays nothing and the status bar says why.
  void unplayableCards_data() {
    QTest::addColumn<int>("awaited");
    QTest::addColumn<QString>("cntr");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("leadSuit");
    QTest::addColumn<QString>("place");  // the hand whose card is clicked
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("dimmedCntr");
    QTest::addColumn<QString>("dimmedLeft");
    QTest::addColumn<QString>("status");
    const int own = int(LocalTurn::PlayOwnCard);
    const int ofDummy = int(LocalTurn::PlayDummyCard);
    const QString dummy = "9S TS JS QS KS AS 7H 8H 9H TH";
    QTest::newRow("must follow suit")
        << own << "7S 8S 9D TD JC QC KC AC QH AH" << dummy << 3 << "Cntr" << "imgCardCntr(0)"
        << "7S 8S JC QC KC AC QH AH" << "" << "Нужно ходить в масть: бубны.";
    QTest::newRow("must follow hearts")
        << own << "7S 8S 9D TD JC QC KC AC QH AH" << dummy << 4 << "Cntr" << "imgCardCntr(2)"
        << "7S 8S 9D TD JC QC KC AC" << "" << "Нужно ходить в масть: черви.";
    QTest::newRow("must trump, no hearts")
        << own << "7S 8S 9D TD JC QC KC AC 7D 8D" << dummy << 4 << "Cntr" << "imgCardCntr(4)"
        << "7D 8D 9D TD JC QC KC AC" << "" << "Нужно бить козырем.";
    QTest::newRow("dummy's turn: the dummy must trump")
        << ofDummy << "7S 8S 9D TD JC QC KC AC QH AH" << dummy << 2 << "Left" << "imgCardLeft(6)"
        << "" << "7H 8H 9H TH" << "Нужно бить козырем.";
    QTest::newRow("dummy's turn: own card clicked")
        << ofDummy << "7S 8S 9D TD JC QC KC AC QH AH" << dummy << 0 << "Cntr" << "imgCardCntr(0)"
        << "" << "" << "Сейчас ход Болвана: сыграйте карту из его руки.";
  }
  void unplayableCards() {
    QFETCH(int, awaited);
    QFETCH(QString, cntr);
    QFETCH(QString, left);
    QFETCH(int, leadSuit);
    QFETCH(QString, place);
    QFETCH(QString, clicked);
    QFETCH(QString, dimmedCntr);
    QFETCH(QString, dimmedLeft);
    QFETCH(QString, status);
    Table table;
    Variables& v = table.v;
    v.HandCntr = ParseHand(cntr.toStdString());
    v.HandLeft = ParseHand(left.toStdString());
    v.LeadSuit = static_cast<std::int16_t>(leadSuit);
    const bool dummyTurn = LocalTurn(awaited) == LocalTurn::PlayDummyCard;
    v.TurnNo = dummyTurn ? 0 : 1;
    if (dummyTurn) {
      MarkPlayableDummy(v);
    } else {
      MarkPlayableCntr(v);
    }
    table.view.ShowHand(Place::Cntr, false);
    table.view.ShowHand(Place::Left, false);
    table.view.SetStatus("Ваш ход.");

    QString seenCntr, seenLeft, seenStatus;
    table.ClickWhileAwaited(LocalTurn(awaited), [&] {
      seenCntr = DimmedCards(&table.window, "Cntr");
      seenLeft = DimmedCards(&table.window, "Left");
      ClickCard(table.Find(clicked));
      seenStatus = table.window.StatusText();
    });
    QCOMPARE(seenCntr, dimmedCntr);
    QCOMPARE(seenLeft, dimmedLeft);
    QCOMPARE(seenStatus, status);
    QVERIFY(!v.CardPlayed);
    QCOMPARE(TrickShown(&table.window), "-- -- --");
    // Once the turn is over nothing stays dimmed.
    QCOMPARE(DimmedCards(&table.window, place), "");
  }

  // The trick just taken can be seen again, by the key G or a click on the
  // counters, until the next trick is taken too: the one who took it may
  // lead at once.
  void lastTrick() {
    Table table;
    Variables& v = table.v;
    table.window.ShowTakesArea();
    v.TableLeft = ParseCard("9S");
    v.TableRight = ParseCard("AS");
    v.TableCntr = ParseCard("7S");
    table.view.ShowTable(Place::Cntr);
    for (Card* card : {&v.TableLeft, &v.TableRight, &v.TableCntr})
      card->Mark = kPlayed;
    v.LeadSuit = 0;
    table.view.ShowEmptyTable();
    table.view.SetStatus("Ваш ход.");
    QCOMPARE(TrickShown(&table.window), "-- -- --");

    QTest::keyClick(&table.window, Qt::Key_G);
    QCOMPARE(TrickShown(&table.window), "9S AS 7S");
    QVERIFY(table.window.StatusText().startsWith("Последняя взятка."));
    QTest::keyClick(&table.window, Qt::Key_G);
    QCOMPARE(TrickShown(&table.window), "-- -- --");
    QCOMPARE(table.window.StatusText(), "Ваш ход.");

    QWidget* counters = table.Find("pctTakesArea");
    QTest::mouseClick(counters, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(TrickShown(&table.window), "9S AS 7S");
    // The next trick begins: its card is shown at once, and the old trick
    // can still be seen.
    PeerPlays(table, "7D");
    QCOMPARE(TrickShown(&table.window), "-- 7D --");
    QCOMPARE(table.window.StatusText(), "Ваш ход.");
    QTest::keyClick(&table.window, Qt::Key_G);
    QCOMPARE(TrickShown(&table.window), "9S AS 7S");
    QTest::keyClick(&table.window, Qt::Key_G);
    QCOMPARE(TrickShown(&table.window), "-- 7D --");
    // Once that trick is taken, it is the one seen again.
    v.TableRight.Mark = kPlayed;
    table.view.ShowEmptyTable();
    QTest::keyClick(&table.window, Qt::Key_G);
    QCOMPARE(TrickShown(&table.window), "-- 7D --");
  }

  // A whole trick from the keyboard: the defender leads from the dummy with
  // the arrows and Enter, the declarer answers, the defender follows suit
  // with Tab and Space. The keyboard reaches only the cards that may be
  // played, never a face-down card.
  void keyboardPlaysATrick() {
    Table table;
    Variables& v = table.v;
    // A peer on the loopback that takes the cards sent and says nothing.
    QTcpServer peer;
    QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
    table.link.ConnectToHost(QStringLiteral("127.0.0.1"), peer.serverPort());
    QTRY_VERIFY(table.link.IsConnected() && peer.hasPendingConnections());
    std::unique_ptr<QTcpSocket> peerSocket(peer.nextPendingConnection());
    table.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window));
    QStringList reached;
    auto focused = [] { return qobject_cast<CardPlace*>(QApplication::focusWidget()); };
    auto press = [&](Qt::Key key) {
      QTest::keyClick(QApplication::focusWidget(), key);
      if (CardPlace* card = focused()) reached.append(card->objectName());
    };

    v.TurnNo = 0;
    MarkPlayableDummy(v);
    table.ClickWhileAwaited(LocalTurn::PlayDummyCard, [&] {
      QVERIFY(focused() != nullptr);
      QCOMPARE(focused()->objectName(), "imgCardLeft(0)");
      press(Qt::Key_Right);
      press(Qt::Key_Right);
      press(Qt::Key_Left);
      QTest::keyClick(focused(), Qt::Key_Return);
    });
    QCOMPARE(reached, QStringList({"imgCardLeft(1)", "imgCardLeft(2)", "imgCardLeft(1)"}));
    QCOMPARE(TrickShown(&table.window), "TS -- --");

    v.CardPlayed = false;
    EnableAllCards(v);
    PeerPlays(table, "7C");  // no spades: any card
    v.TurnNo = 1;
    v.LeadSuit = 1;
    MarkPlayableCntr(v);
    reached.clear();
    table.ClickWhileAwaited(LocalTurn::PlayOwnCard, [&] {
      for (int i = 0; i < 6; ++i)
        press(Qt::Key_Tab);
      QTest::keyClick(focused(), Qt::Key_Space);
    });
    // Only the two spades, round and round; the links of the table are not
    // on show, and the declarer's backs are never reached.
    QCOMPARE(reached.mid(0, 4), QStringList({"imgCardCntr(1)", "imgCardCntr(0)",
                                             "imgCardCntr(1)", "imgCardCntr(0)"}));
    QCOMPARE(TrickShown(&table.window), "TS 7C 7S");
    QVERIFY(v.CardPlayed);
  }

  // The discard from the keyboard: the focus stays on the card just chosen,
  // the arrows reach all twelve, and "Далее" follows Enter.
  void keyboardDiscards() {
    Table table(true);
    Variables& v = table.v;
    table.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window));
    v.Contract = kNoBid;
    v.HandWithTalon = ParseArray<12>("AH 7S QD 9C TS 8H KD 7C JS 9D 8C QS");
    v.DiscardMarks.fill(0);
    v.Discarding = true;
    table.view.ShowHandWithTalon();
    QStringList focusAfterChoice;
    table.ClickWhileAwaited(LocalTurn::Discard, [&] {
      auto focusedName = [] { return QApplication::focusWidget()->objectName(); };
      QCOMPARE(focusedName(), "imgCardCntr(0)");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);  // round to the last
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
      focusAfterChoice.append(focusedName());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      focusAfterChoice.append(focusedName());
      QCOMPARE(table.window.StatusText(), "Щелкните Далее.");
      // Tab leaves the cards for "Далее", the only other control in sight.
      QWidget* next = table.Find("labNext");
      for (int i = 0; i < 12 && QApplication::focusWidget() != next; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
      QTest::keyClick(next, Qt::Key_Return);
    });
    QCOMPARE(focusAfterChoice, QStringList({"imgCardCntr(11)", "imgCardCntr(1)"}));
    QVERIFY(!v.Discarding);
    SplitDiscard(v);
    QCOMPARE(QString::fromStdString(Notation(v.Discard)), "AH TS");
  }

  // Closing the window during a game asks first, with "Нет" the default;
  // before the connection it closes at once.
  void closeQuestion_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("answer");  // QMessageBox::StandardButton, 0: Enter
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Enter keeps the game") << true << 0 << true << false;
    QTest::newRow("Нет") << true << int(QMessageBox::No) << true << false;
    QTest::newRow("Да") << true << int(QMessageBox::Yes) << true << true;
    QTest::newRow("not connected") << false << 0 << false << true;
  }
  void closeQuestion() {
    QFETCH(bool, connected);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    Variables v;
    v.Connected = connected;
    MainWindow window(v);
    window.show();
    QSignalSpy closing(&window, &MainWindow::closeRequested);
    QString question;
    QMessageBox::StandardButton byDefault = QMessageBox::NoButton;
    ModalWatch watch([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box != nullptr);
      question = box->text();
      byDefault = box->standardButton(box->defaultButton());
      if (answer == 0) {
        QTest::keyClick(box, Qt::Key_Return);
      } else {
        box->button(QMessageBox::StandardButton(answer))->click();
      }
    });
    window.close();
    QCOMPARE(closing.count(), closes ? 1 : 0);
    QCOMPARE(watch.Handled(), asked ? 1u : 0u);
    if (asked) {
      QCOMPARE(question, "Прервать игру?");
      QCOMPARE(byDefault, QMessageBox::No);
    }
  }
};

QTEST_MAIN(TableTurnTest)
#include "table_turn_test.moc"
