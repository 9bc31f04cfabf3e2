// "Записи" and "Разбор": the record of a game stepped through trick by trick,
// the costly cards marked, and the verdict of the deal just played.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <QTextBrowser>

#include "core/variables.h"
#include "strategy/known_deals.h"
#include "settings/record_file.h"
#include "ui/sheet/kept_games_window.h"
#include "ui/sheet/record_window.h"
#include "ui/sheet/verdict_window.h"

namespace tarvelin {
namespace {

using namespace known_deals;

// Two deals: an all-pass deal of two tricks, then the no-trump six given
// away by the dummy's first lead and played to the end.
Variables TwoDeals() {
  Variables v;
  v.Record.HostName = "Анна";
  v.Record.JoinerName = "Борис";
  DealRecord allPass;
  allPass.Number = 1;
  allPass.DealerNo = 2;
  allPass.Contract = kPass;
  allPass.Dealt = HostsGame(4).Dealt;
  allPass.Talon = HostsGame(4).Talon;
  allPass.Bids = {{1, kPass}, {2, kPass}};
  allPass.Plays = {{1, CardOf("7S")}, {2, CardOf("8H")}, {1, CardOf("AS")}, {2, CardOf("9H")}};
  allPass.Takes = {0, 2, 0};
  v.Record.Deals.push_back(allPass);
  DealRecord six = GivenAwayByTheLead();
  six.Number = 2;
  v.Record.Deals.push_back(six);
  return v;
}

}  // namespace

class RecordWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void stepsThroughADeal() {
    Variables v = TwoDeals();
    RecordWindow window(v, v.Record, QStringLiteral("Записи"));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("lstDeals"));
    auto* text = window.findChild<QTextBrowser*>(QStringLiteral("txtDeal"));
    auto* back = window.findChild<QPushButton*>(QStringLiteral("cmdBack"));
    auto* forward = window.findChild<QPushButton*>(QStringLiteral("cmdForward"));
    auto* step = window.findChild<QLabel*>(QStringLiteral("labStep"));
    QVERIFY(list && text && back && forward && step);

    // The last deal is shown first, before its first trick.
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(list->item(1)->text().startsWith(QStringLiteral("2. Сдает Анна. 6 без козыря")));
    QCOMPARE(step->text(), QStringLiteral("Взятка 0 из 10"));
    QVERIFY(!back->isEnabled());
    QVERIFY(text->toPlainText().contains(QStringLiteral("Болван")));
    QVERIFY(!text->toPlainText().contains(QStringLiteral("1. Болван")));

    for (int i = 0; i < 3; ++i)
      QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(step->text(), QStringLiteral("Взятка 3 из 10"));
    const QString three = text->toPlainText();
    QVERIFY(three.contains(QStringLiteral("3. Анна К♠")));
    QVERIFY(!three.contains(QStringLiteral("4. Анна")));
    // The dummy's lead gave five tricks away; a club would have kept them.
    QVERIFY2(three.contains(QStringLiteral("1. Болван 10♦ [ \u22125, лучше 9♣]")), qPrintable(three));
    QVERIFY(!three.contains(QStringLiteral("При лучшей игре")));

    window.Step(100);
    QCOMPARE(window.ShownTricks(), 10);
    QVERIFY(!forward->isEnabled());
    QVERIFY(text->toPlainText().contains(QStringLiteral("При лучшей игре: 4 взятки у играющего")));
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(step->text(), QStringLiteral("Взятка 9 из 10"));
    QVERIFY(!text->toPlainText().contains(QStringLiteral("При лучшей игре")));

    // Another deal starts from its beginning: an all-pass deal of two-card tricks.
    list->setCurrentRow(0);
    QCOMPARE(step->text(), QStringLiteral("Взятка 0 из 2"));
    window.Step(2);
    QVERIFY(text->toPlainText().contains(QStringLiteral("2. Анна Т♠, Борис 9♥ — берет Анна")));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Распасовка")));
  }

  // The kept games, the newest first; a damaged file is set aside and told.
  void keptGamesListed() {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    Variables v = TwoDeals();
    QVERIFY(KeepRecord(v.Record, folder, 1'800'000'000));
    v.Record.Deals.pop_back();
    QVERIFY(KeepRecord(v.Record, folder, 1'800'000'600));
    std::ofstream(folder / "2027-01-01_00-00-00.record") << "not a record\n";

    KeptGamesWindow window(v, folder);
    auto* list = window.findChild<QListWidget*>(QStringLiteral("lstGames"));
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    QVERIFY2(list->item(0)->text().endsWith(QStringLiteral("Анна и Борис, сдач: 1")),
             qPrintable(list->item(0)->text()));
    QVERIFY(list->item(1)->text().endsWith(QStringLiteral("сдач: 2")));
    QCOMPARE(window.Problems().size(), 1);
    QVERIFY(window.Problems()[0].contains(QStringLiteral("повреждена")));
    QVERIFY(std::filesystem::exists(folder / "2027-01-01_00-00-00.record.damaged"));
  }

  void verdictOfTheLastDeal() {
    Variables v = TwoDeals();
    const QString text = LastDealVerdictText(v);
    QVERIFY(text.startsWith(QStringLiteral("При лучшей игре: 4 взятки у играющего (заказано 6).\nСыграно: 9.")));
    VerdictWindow window(v, text);
    auto* label = window.findChild<QLabel*>(QStringLiteral("labVerdict"));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    v.Record.Deals.clear();
    QCOMPARE(LastDealVerdictText(v), QStringLiteral("Сдач еще не было."));
  }
};

}  // namespace tarvelin

QTEST_MAIN(tarvelin::RecordWindowTest)
#include "record_window_test.moc"
