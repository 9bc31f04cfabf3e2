// The main window as the deal flow draws it and as the player clicks it: the
// real window, the real view and a session whose link goes nowhere.

#include <QAccessible>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "cards/play.h"
#include "cards/seated.h"
#include "game/session.h"
#include "net/inbox.h"
#include "net/link.h"
#include "table_fixture.h"
#include "table_view.h"
#include "ui/common/link_label.h"
#include "ui/table/main_window.h"
#include "ui/common/twips.h"
#include "ui/play/window_view.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face != nullptr ? face->text(QAccessible::Name) : QStringLiteral("(none)");
}

QColor TextColor(QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

}  // namespace

class CardTableTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Who may click which card, and when; the hands as they stand afterwards.
  void clicksOnTheCards_data() {
    QTest::addColumn<bool>("localDeclares");
    QTest::addColumn<int>("turnNo");
    QTest::addColumn<int>("awaited");  // LocalTurn, or -1: the flow waits for the peer
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("cntr");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("trick");  // left, right, bottom
    const QString cntr = "7S 8S 9D TD JC QC KC AC QH AH";
    const QString dummy = "9S TS JS QS KS AS 7H 8H 9H TH";
    const int own = int(LocalTurn::PlayOwnCard);
    const int ofDummy = int(LocalTurn::PlayDummyCard);
    QTest::newRow("the declarer clicks the dummy")
        << true << 0 << -1 << QStringList{"imgCardLeft(0)"} << cntr << dummy << "-- -- --";
    QTest::newRow("the defender clicks the declarer's cards")
        << false << 0 << ofDummy << QStringList{"imgCardRight(0)", "imgCardRight(9)"} << cntr
        << dummy << "-- -- --";
    QTest::newRow("the defender plays the dummy's card")
        << false << 0 << ofDummy << QStringList{"imgCardLeft(1)"} << cntr
        << "9S -- JS QS KS AS 7H 8H 9H TH"
        << "TS -- --";
    QTest::newRow("the defender clicks his own card on the dummy's turn")
        << false << 0 << ofDummy << QStringList{"imgCardCntr(0)"} << cntr << dummy << "-- -- --";
    QTest::newRow("a second card while the first is pending")
        << false << 1 << own << QStringList{"imgCardCntr(9)", "imgCardCntr(0)"}
        << "7S 8S 9D TD JC QC KC AC QH --" << dummy << "-- -- AH";
    QTest::newRow("own card outside the flow's wait")
        << false << 1 << -1 << QStringList{"imgCardCntr(2)"} << cntr << dummy << "-- -- --";
  }

  void clicksOnTheCards() {
    QFETCH(bool, localDeclares);
    QFETCH(int, turnNo);
    QFETCH(int, awaited);
    QFETCH(QStringList, clicks);
    QFETCH(QString, cntr);
    QFETCH(QString, left);
    QFETCH(QString, trick);
    Table table(localDeclares);
    table.v.TurnNo = static_cast<std::int16_t>(turnNo);
    std::optional<LocalTurn> turn;
    if (awaited >= 0) turn = LocalTurn(awaited);
    table.ClickWhileAwaited(turn, [&] {
      for (const QString& name : clicks)
        ClickCard(table.Find(name));
    });

    QCOMPARE(HandShown(&table.window, "Cntr"), cntr);
    QCOMPARE(HandShown(&table.window, "Left"), left);
    const QString shownTrick = KeyNotation(CardAt(&table.window, "imgTableLeft")->Key()) + " " +
                               KeyNotation(CardAt(&table.window, "imgTableRight")->Key()) + " " +
                               KeyNotation(CardAt(&table.window, "imgTableCntr")->Key());
    QCOMPARE(shownTrick, trick);
  }

  // The discard: twelve cards drawn sorted, at most two raised, "Далее" only
  // with exactly two; the cards the player raised are the ones discarded.
  void choosingTheDiscard() {
    Table table(true);
    Variables& v = table.v;
    v.Contract = kNoBid;
    v.HandWithTalon = ParseArray<12>("AH 7S QD 9C TS 8H KD 7C JS 9D 8C QS");
    v.DiscardMarks.fill(0);
    table.view.ShowHandWithTalon();
    QCOMPARE(HandShown(&table.window, "Cntr", 12), "7S TS JS QS 9D QD KD 7C 8C 9C 8H AH");
    v.Discarding = true;

    auto raised = [&table] {
      QStringList up;
      for (int i = 0; i < 12; ++i) {
        CardPlace* card = CardAt(&table.window, QStringLiteral("imgCardCntr(%1)").arg(i));
        if (card->y() == Px(120))
          up.append(KeyNotation(card->Key()));
        else if (card->y() != Px(360))
          up.append("?");
      }
      return up.join(' ');
    };
    auto next = qobject_cast<LinkLabel*>(table.Find("labNext"));
    auto click = [&table](int place) {
      ClickCard(table.Find(QStringLiteral("imgCardCntr(%1)").arg(place)));
    };
    QList<std::pair<QString, bool>> seen;
    table.ClickWhileAwaited(LocalTurn::Discard, [&] {
      click(4);
      seen.append({raised(), next->isVisible()});
      click(11);
      seen.append({raised(), next->isVisible()});
      click(0);  // a third card is not taken
      seen.append({raised(), next->isVisible()});
      click(4);  // un-choosing one hides "Далее" again
      seen.append({raised(), next->isVisible()});
      click(1);
      seen.append({raised(), next->isVisible()});
      ClickAt(next, next->rect().center());
    });

    const QList<std::pair<QString, bool>> expected = {
        {"9D", false}, {"9D AH", true}, {"9D AH", true}, {"AH", false}, {"TS AH", true}};
    QCOMPARE(seen, expected);
    QVERIFY(!v.Discarding);
    QVERIFY(!next->isVisible());
    SplitDiscard(v);
    QCOMPARE(QString::fromStdString(Notation(v.Discard)), "AH TS");
  }

  // A face-down hand keeps the order it was dealt in and its gaps.
  void faceDownHandKeepsItsGaps() {
    Table table;
    for (std::size_t i : {1, 4, 8})
      table.v.HandRight[i].Mark = kPlayed;
    table.view.ShowHand(Place::Right, true);
    QCOMPARE(HandShown(&table.window, "Right"), "## -- ## ## -- ## ## ## -- ##");
    for (int i = 0; i < 10; ++i) {
      CardPlace* card = CardAt(&table.window, QStringLiteral("imgCardRight(%1)").arg(i));
      QCOMPARE(card->pos(), TwipsPoint(120 + 240 * i, 120));
    }
  }

  // Face up: spades, diamonds, clubs, hearts, each from the 7; a played card
  // leaves its gap in that order.
  void faceUpHandIsSorted() {
    Table table;
    table.v.HandLeft = ParseHand("AH 7S QD* 9C TS 8H KD 7C JS 9D");
    table.view.ShowHand(Place::Left, false);
    QCOMPARE(HandShown(&table.window, "Left"), "7S TS JS 9D -- KD 7C 9C 8H AH");
  }

  // The declarer's cards and the two discards in their columns; a card out
  // of play struck through, and a whole column once the suit is not followed.
  void misereGrid() {
    Table table;
    table.v.HandRight = ParseHand("7S 8S* 9S 7D TD 7C 8C 9C 7H 8H");
    table.v.Discard = {ParseCard("AS"), ParseCard("KH")};
    table.view.ShowMisereGrid(table.v.HandRight);
    table.window.show();

    auto cell = [&table](const char* column, int rank) {
      return qobject_cast<QLabel*>(
          table.Find(QStringLiteral("labMisere%1(%2)").arg(column).arg(rank)));
    };
    auto shown = [&](const char* column) {
      QStringList ranks;
      for (int rank = 7; rank <= 14; ++rank) {
        QLabel* label = cell(column, rank);
        if (!label->isVisible()) continue;
        ranks.append(label->text().trimmed() + (label->font().strikeOut() ? "~" : ""));
      }
      return ranks.join(' ');
    };
    QVERIFY(table.Find("pctMisereArea")->isVisible());
    QCOMPARE(shown("Spade"), "7 8~ 9 Т");
    QCOMPARE(shown("Diamond"), "7 10");
    QCOMPARE(shown("Club"), "7 8 9");
    QCOMPARE(shown("Heart"), "7 8 К");

    table.view.MisereStrikeCard(ParseCard("TD"));
    table.view.MisereStrikeSuit(4);
    QCOMPARE(shown("Diamond"), "7 10~");
    QCOMPARE(shown("Heart"), "7~ 8~ К~");
    QCOMPARE(cell("Heart", 13)->accessibleDescription(), "вне игры");
    QCOMPARE(AccessibleName(cell("Heart", 13)), "Король черв");
  }

  void nameLabelHighlight() {
    Table table;
    table.view.HighlightPlayer(Place::Left);
    const QColor white(255, 255, 255);
    QCOMPARE(TextColor(table.Find("labNameLeft")), white);
    QVERIFY(TextColor(table.Find("labNameCntr")) != white);
    QVERIFY(TextColor(table.Find("labNameRight")) != white);
    table.view.ClearHighlight();
    QVERIFY(TextColor(table.Find("labNameLeft")) != white);
  }

  // Names come from the peer: markup in them is shown as the characters
  // typed, on the name label, in the talon message and in the report box.
  void aNameHoldingMarkupIsShownLiterally() {
    Table table;
    table.v.OpponentName = "<b>Вася</b>";
    table.view.ShowBids();
    auto* name = qobject_cast<QLabel*>(table.Find("labNameRight"));
    QCOMPARE(name->text(), "<b>Вася</b>: 7 пик");
    QCOMPARE(name->textFormat(), Qt::PlainText);
    table.view.ShowStockMessage(table.v.OpponentName + " берет прикуп на 7 пик");
    QCOMPARE(qobject_cast<QLabel*>(table.Find("labStockMessage"))->textFormat(), Qt::PlainText);
    // The rendered label holds more ink than the bold name alone would.
    QLabel plain(QStringLiteral("Вася: 7 пик"));
    plain.setFont(name->font());
    QVERIFY(name->sizeHint().width() > plain.sizeHint().width());
  }

  void namesAndBidsOnTheLabels() {
    Table table;
    table.v.BidCntr = kNoBid;
    table.v.BidRight = 0;
    table.view.ShowBids();
    QCOMPARE(qobject_cast<QLabel*>(table.Find("labNameLeft"))->text(), "Болван: пас");
    QCOMPARE(qobject_cast<QLabel*>(table.Find("labNameRight"))->text(), "Вася: 6 пик");
    QCOMPARE(qobject_cast<QLabel*>(table.Find("labNameCntr"))->text(), "Петя: ");
    table.view.ShowPlayerNames();
    QCOMPARE(qobject_cast<QLabel*>(table.Find("labNameLeft"))->text(), "Болван");
  }

  // The talon asks for "Далее" in the status bar and gives the old text back.
  void talonUntilItsNext() {
    Table table;
    table.v.Talon = {ParseCard("QS"), ParseCard("7H")};
    table.view.SetStatus("Ожидание слова игрока Вася.");
    table.view.ShowTalon();
    QVERIFY(table.view.TalonShown());
    QCOMPARE(KeyNotation(CardAt(&table.window, "imgCardStock(0)")->Key()), "QS");
    QCOMPARE(KeyNotation(CardAt(&table.window, "imgCardStock(1)")->Key()), "7H");
    QCOMPARE(table.window.StatusText(), "Щелкните Далее.");
    QWidget* next = table.Find("labStockNext");
    ClickAt(next, next->rect().center());
    QVERIFY(!table.view.TalonShown());
    QCOMPARE(table.window.StatusText(), "Ожидание слова игрока Вася.");
  }

  // The card played last lies over the others where they overlap, and the
  // player's own card is never covered by more than a strip at its sides.
  void lastCardOnTopOfTheTrick() {
    Table table;
    table.v.TableLeft = ParseCard("QS");
    table.v.TableRight = ParseCard("7H");
    table.v.TableCntr = ParseCard("AS");
    QWidget* area = table.Find("pctGameArea");
    auto* left = table.Find("imgTableLeft");
    auto* right = table.Find("imgTableRight");
    auto* cntr = table.Find("imgTableCntr");
    // Where the player's card meets each of the others.
    const QList<QPoint> overlaps = {(left->geometry() & cntr->geometry()).center(),
                                    (right->geometry() & cntr->geometry()).center()};
    for (Place top : {Place::Left, Place::Cntr, Place::Right}) {
      table.view.ShowTable(top);
      QVERIFY(area->isVisible());
      const char* expected = top == Place::Left ? "QS" : top == Place::Cntr ? "AS" : "7H";
      for (int i = 0; i < overlaps.size(); ++i) {
        if ((top == Place::Left && i == 1) || (top == Place::Right && i == 0)) continue;
        // The uppermost of the cards that cover the point.
        CardPlace* topmost = nullptr;
        for (QObject* child : area->children()) {
          auto* card = qobject_cast<CardPlace*>(child);
          if (card != nullptr && card->geometry().contains(overlaps[i])) topmost = card;
        }
        QVERIFY(topmost != nullptr);
        QCOMPARE(KeyNotation(topmost->Key()), QString(expected));
      }
    }
    for (QWidget* other : {left, right}) {
      const int covered = (other->geometry() & cntr->geometry()).width();
      QVERIFY2(covered * 5 < cntr->width(), qPrintable(QString::number(covered)));
    }
  }

  void trickCounters_data() {
    QTest::addColumn<float>("contract");
    QTest::addColumn<bool>("localDeclares");
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("oursRed");
    QTest::addColumn<bool>("opponentsRed");
    QTest::newRow("the local player declares") << 5.0f << true << "7 пик" << true << false;
    QTest::newRow("the other player declares") << 14.5f << false << "мизер" << false << true;
    QTest::newRow("all-pass") << -1.0f << false << "распасовка" << false << false;
  }

  void trickCounters() {
    QFETCH(float, contract);
    QFETCH(bool, localDeclares);
    QFETCH(QString, game);
    QFETCH(bool, oursRed);
    QFETCH(bool, opponentsRed);
    Table table(localDeclares);
    table.v.Contract = contract;
    table.v.BidCntr = localDeclares ? contract : kPass;
    table.v.OurTakes = 3;
    table.v.OpponentTakes = 4;
    table.view.ShowTrickArea();
    table.view.ShowTakes();
    QVERIFY(table.Find("pctTakesArea")->isVisible());
    QCOMPARE(qobject_cast<QLabel*>(table.Find("labGame"))->text(), game);
    QCOMPARE(qobject_cast<QLabel*>(table.Find("labOurTakes"))->text(), "3");
    QCOMPARE(qobject_cast<QLabel*>(table.Find("labOpponentTakes"))->text(), "4");
    const QColor red(255, 0, 0);
    QCOMPARE(TextColor(table.Find("labOurTakes")) == red, oursRed);
    QCOMPARE(TextColor(table.Find("labOpponentTakes")) == red, opponentsRed);
  }

  // Assistive technology reads each card place by its card, "Рубашка" for a
  // back, nothing for an empty place; and the status bar by its text.
  void accessibleNames() {
    Table table;
    table.v.HandRight[3].Mark = kPlayed;
    table.view.ShowHand(Place::Right, true);
    QCOMPARE(AccessibleName(table.Find("imgCardCntr(9)")), "Туз черв");
    QCOMPARE(AccessibleName(table.Find("imgCardLeft(0)")), "9 пик");
    QCOMPARE(AccessibleName(table.Find("imgCardRight(0)")), "Рубашка");
    QCOMPARE(AccessibleName(table.Find("imgCardRight(3)")), "");
    QCOMPARE(AccessibleName(table.Find("labNameRight")), "Вася");
    table.view.SetStatus("Ваш ход.");
    QCOMPARE(AccessibleName(table.window.statusBar()), "Ваш ход.");
    table.view.SetupOffers(
        {"Kerbo019:", "Kerbo022:", "Kerbo025:", "Kerbo016:", "Kerbo029:", "Kerbo028:"});
    QCOMPARE(AccessibleName(table.Find("labOffer(2)")), "3. Своя игра");
  }

  // The offers panel: captions by code, the empty slot hidden, and a click
  // on an offer makes it (the slot goes, the hands wait for the answer).
  void offerSlots() {
    Table table;
    table.v.TurnNo = 1;
    table.session.SetupOffers(
        {"Kerbo019:", "Kerbo016:", "Kerbo016:", "Kerbo016:", "Kerbo029:", "Kerbo028:"});
    table.view.ShowOfferPanel(true);
    QStringList captions;
    for (int slot = 0; slot < 6; ++slot) {
      auto* link = qobject_cast<LinkLabel*>(table.Find(QStringLiteral("labOffer(%1)").arg(slot)));
      if (link->isVisible()) captions.append(link->text());
    }
    QCOMPARE(captions, (QStringList{"1. Остальные мои", "5. Фраза", "6. Сообщение"}));

    QWidget* offer = table.Find("labOffer(0)");
    table.ClickWhileAwaited(LocalTurn::PlayOwnCard,
                            [&] { ClickAt(offer, QPoint(4, offer->height() / 2)); });
    QVERIFY(!offer->isVisible());
    QVERIFY(!table.Find("pctOfferArea")->isVisible());
    QVERIFY(!table.Find("pctAreaCntr")->isEnabled());
    QCOMPARE(table.window.StatusText(), "Ожидание ответа игрока Вася.");
  }
};

QTEST_MAIN(CardTableTest)
#include "card_table_test.moc"
