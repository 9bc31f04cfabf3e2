// "Играть втроем с двумя компьютерами": the game for three through the card
// table, played by the test robot at the bottom seat; its journal, and a
// game cut off and continued; the sheet for three at two sizes.

#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/conventions.h"
#include "settings/settings_files.h"
#include "settings/three_journal.h"
#include "table_robot.h"
#include "game/three_table.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/play/windowed_game.h"
#include "ui/sheet/three_sheet_picture.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

WindowedGame QuickGame(const QTemporaryDir& settings, const QTemporaryDir& journals) {
  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.journalFolder = journals.path().toStdString();
  game.pacing = Pacing::None();
  game.seed = 23;
  return game;
}

// The player's hand each time he is asked to bid: the ten he was dealt.
class HandsAtBidding {
 public:
  explicit HandsAtBidding(TableRobot& robot) {
    robot.holdStill = [this](QWidget* main) {
      const QString status = main->findChild<QLabel*>(QStringLiteral("StatusBarText"))->text();
      if (status == QStringLiteral("Ваше слово.")) {
        const QString hand = HandShown(main, QStringLiteral("Cntr"));
        if (hands.isEmpty() || hands.last() != hand) hands.append(hand);
      }
      return false;
    };
  }
  QStringList hands;
};

bool Contains(const QStringList& texts, const QString& part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&part](const QString& text) { return text.contains(part); });
}

}  // namespace

class ThreeTableTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // One deal through the table, then "Выход" from the sheet.
  void aDealForThree() {
    QTemporaryDir settings;
    QTemporaryDir journals;
    RobotPlan plan;
    plan.three = true;
    plan.bids = {"lowest"};
    plan.continueAfterDeal = {false};
    TableRobot robot(plan);
    HandsAtBidding seen(robot);

    QCOMPARE(RunWindowedGame(QuickGame(settings, journals)), 0);

    const RobotLog& log = robot.Log();
    QCOMPARE(log.sheets, 1);
    QVERIFY2(log.statuses.contains(QStringLiteral("Ваше слово.")),
             qPrintable(log.statuses.join(" | ")));
    // The computers speak and are waited for by name.
    QVERIFY2(Contains(log.statuses, QStringLiteral("Ожидание слова игрока Левый.")),
             qPrintable(log.statuses.join(" | ")));
    // Ten cards dealt to the player, face up.
    QCOMPARE(seen.hands.value(0).count(QStringLiteral("--")), 0);
    QCOMPARE(seen.hands.value(0).count(QStringLiteral("##")), 0);
    // The sheet comes with the whole deal open on the table.
    QCOMPARE(log.openCardsAtSheet.value(0), 30);
    // Left early: the game is kept, its one deal written.
    const ThreeJournalRead kept =
        ReadThreeJournal(ThreeJournalPath(journals.path().toStdString()));
    QCOMPARE(kept.Status, ThreeJournalStatus::Read);
    QCOMPARE(kept.Contents.Deals.size(), std::size_t(1));
    QVERIFY(three::ReplayGame(kept.Contents).has_value());
    // The choice is remembered for the next start.
    UserRecord user;
    LoadUser(user, settings.path().toStdString());
    QVERIFY(user.LastRoleThree);
    Variables next;
    WelcomeDialog welcome(next, user, nullptr);
    QVERIFY(welcome.findChild<QRadioButton*>(QStringLiteral("optGameStart(3)"))->isChecked());
  }

  // The window closed in the play of the first deal; the next start offers
  // the game, and it goes on with the same cards.
  void aGameCutOffGoesOn() {
    QTemporaryDir settings;
    QTemporaryDir journals;
    QStringList before;
    {
      RobotPlan plan;
      plan.three = true;
      plan.closeAtStatus = QStringLiteral("Ваш ход.");
      TableRobot robot(plan);
      HandsAtBidding seen(robot);
      RunWindowedGame(QuickGame(settings, journals));
      before = seen.hands;
      QVERIFY(Contains(robot.Log().boxes, QStringLiteral("Прервать игру?")));
    }
    const ThreeJournalRead kept =
        ReadThreeJournal(ThreeJournalPath(journals.path().toStdString()));
    QCOMPARE(kept.Status, ThreeJournalStatus::Read);
    QVERIFY(!before.isEmpty());

    RobotPlan plan;
    plan.startOption = QStringLiteral("optContinue(0)");
    plan.continueAfterDeal = {false};
    TableRobot robot(plan);
    HandsAtBidding seen(robot);
    QCOMPARE(RunWindowedGame(QuickGame(settings, journals)), 0);
    QCOMPARE(robot.Log().sheets, 1);
    QVERIFY(!seen.hands.isEmpty());
    // The deal cut off is dealt again with the same cards.
    QCOMPARE(seen.hands.first(), before.last());
    QCOMPARE(ReadThreeJournal(ThreeJournalPath(journals.path().toStdString())).Contents.Deals.size(),
             kept.Contents.Deals.size() + 1);
  }

  // "Подсказка" (F2) on the player's turn to play names a card, raised in
  // his hand. The player passes, so the deal is played: a computer's game he
  // whists, or an all-pass deal.
  void aHintOnThePlayersTurn() {
    QTemporaryDir settings;
    QTemporaryDir journals;
    RobotPlan plan;
    plan.three = true;
    plan.continueAfterDeal = {false};
    TableRobot robot(plan);
    QString hint;
    bool raised = false;
    robot.holdStill = [&](QWidget* main) {
      auto* status = main->findChild<QLabel*>(QStringLiteral("StatusBarText"));
      const QString turn = status->text();
      if (!hint.isEmpty() || turn != QStringLiteral("Ваш ход.")) return false;
      hint = QStringLiteral("…");  // the hint is thought out in the event loop
      main->findChild<QAbstractButton*>(QStringLiteral("labHint"))->click();
      hint = status->text();
      for (int i = 0; i < 10; ++i) {
        QWidget* card = main->findChild<QWidget*>(QStringLiteral("imgCardCntr(%1)").arg(i));
        raised = raised || (card->isVisible() && card->y() == 0);
      }
      status->setText(turn);  // the robot plays on its turn's text
      return false;
    };
    QCOMPARE(RunWindowedGame(QuickGame(settings, journals)), 0);
    QVERIFY2(hint.startsWith(QStringLiteral("Подсказка: ")), qPrintable(hint));
    QVERIFY(raised);
  }

  // The sheet drawn at two sizes says the same and draws its lines and
  // entries over the whole of each.
  void theSheetAtTwoSizes() {
    three::GameSetup setup;
    setup.conventions.Pool = 4;
    setup.seed = 7;
    setup.effort = three::Effort{2, 1, 2};
    std::vector<three::DealReport> deals;
    three::PlayGame(setup, [&deals](const three::DealReport& report) { deals.push_back(report); });
    QVERIFY(deals.size() >= 2);
    const std::array<std::string, 3> names{"Игрок", "Левый", "Правый"};
    for (const QSize size : {QSize(608, 432), QSize(1216, 864)}) {
      ThreeSheetPicture picture(deals, names, nullptr);
      picture.resize(size);
      const QImage image = picture.grab().toImage();
      // Ink in each sector: the player's at the bottom, the others at the sides.
      const auto inked = [&image](const QRect& part) {
        int count = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
          for (int x = part.left(); x <= part.right(); ++x)
            count += qBlue(image.pixel(x, y)) > 100 && qRed(image.pixel(x, y)) < 80 ? 1 : 0;
        return count;
      };
      const int w = image.width();
      const int h = image.height();
      QVERIFY2(inked(QRect(w / 4, h * 3 / 4, w / 2, h / 4 - 1)) > 0, "bottom sector");
      QVERIFY2(inked(QRect(0, h / 8, w / 6, h * 3 / 4)) > 0, "left sector");
      QVERIFY2(inked(QRect(w * 5 / 6, h / 8, w / 6 - 1, h * 3 / 4)) > 0, "right sector");
    }
    // Each cell holds the chain of its totals, the last one the sheet's.
    ThreeSheetPicture picture(deals, names, nullptr);
    const three::Score& last = deals.back().sheet;
    for (int p = 0; p < 3; ++p) {
      const QString pool = picture.CellText(QStringLiteral("pool %1").arg(p));
      if (last.pool[static_cast<std::size_t>(p)] != 0)
        QVERIFY2(pool.endsWith(QString::number(last.pool[static_cast<std::size_t>(p)])),
                 qPrintable(pool));
    }
    QCOMPARE(ThreeSheetPicture::Chain({2, 6, 10}), QStringLiteral("2.6.10"));
  }
};

QTEST_MAIN(ThreeTableTest)
#include "three_table_test.moc"
