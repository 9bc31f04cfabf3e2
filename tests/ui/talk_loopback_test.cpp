// Offers, messages and phrases between the windows on this thread and the
// computer player on another, over a loopback socket: the window's player
// hosts and acts through QTest clicks and keys (the robot plays his cards).

#include <QInputDialog>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <algorithm>

#include "bot_peer.h"
#include "settings/conventions.h"
#include "settings/settings_files.h"
#include "table_robot.h"
#include "ui/common/link_label.h"
#include "ui/play/windowed_game.h"
#include "widgets.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

const QString kYourTurn = QStringLiteral("Ваш ход.");

// One game: the windows host, the computer player joins.
struct TalkGame {
  QTemporaryDir settings;
  BotPeer bot{false};
  RobotPlan plan;

  // Runs the game, played on this side by the test's robot (which looks at
  // the windows on its own timer); returns the window side's exit code once
  // both sides have ended.
  int Play() {
    WindowedGame game;
    game.settingsFolder = settings.path().toStdString();
    game.port = 0;
    game.pacing = Pacing::None();
    game.seed = 5;
    bot.JoinWhenListening(game);
    const int exitCode = RunWindowedGame(game);
    if (!bot.Finish()) qFatal("the computer player did not end");
    return exitCode;
  }
};

QString Status(QWidget* main) { return Child<QLabel>(main, "StatusBarText")->text(); }

LinkLabel* Slot(QWidget* main, int slot) {
  return Child<LinkLabel>(main, QStringLiteral("labOffer(%1)").arg(slot));
}

bool SlotShown(QWidget* main, int slot) { return Slot(main, slot)->isVisibleTo(main); }

void ClickSlot(QWidget* main, int slot) { ClickAt(Slot(main, slot), QPoint(4, 4)); }

int Takes(QWidget* main, const char* counter) {
  return Child<QLabel>(main, counter)->text().toInt();
}

// The place of the other player's hand on this table.
QString PeerPlace(QWidget* main) {
  return Child<QLabel>(main, "labNameLeft")->text().startsWith(QStringLiteral("Бот"))
             ? QStringLiteral("Left")
             : QStringLiteral("Right");
}

// Counts the turns of the window's player at his own cards: a turn is new
// when it is his move and a card has left his hand since the last one.
class TurnCounter {
 public:
  // True at the first look of a new turn.
  bool NewTurn(QWidget* main) {
    if (Status(main) != kYourTurn) return false;
    const int cards = static_cast<int>(10 - HandShown(main, "Cntr").count(QStringLiteral("--")));
    if (cards == cardsAtTurn_) return false;
    cardsAtTurn_ = cards;
    ++turns_;
    return true;
  }
  int Turns() const { return turns_; }
  // After an offer the same hand starts a new turn once the answer is in.
  void Restart() { cardsAtTurn_ = -1; }

 private:
  int cardsAtTurn_ = -1;
  int turns_ = 0;
};

}  // namespace

Q_DECLARE_METATYPE(OfferAnswer)

class TalkLoopbackTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The host opens "Настройки..." in the start dialog, chooses Ростов (the
  // other conventions stay) and a pool of 10 and confirms: the file keeps
  // them, the computer player plays under them, and C in the card table
  // shows them.
  void theConventionsSetInTheDialogGovernTheGame() {
    TalkGame talk;
    talk.bot.script.bids = {kPass};
    talk.bot.script.whists = {true};
    talk.plan.bids = {"lowest"};
    talk.plan.continueAfterDeal = {false};
    TableRobot robot(talk.plan);

    bool configured = false;
    QString conventionsShown;
    robot.answerFirst = [&](QWidget* modal) {
      if (modal->objectName() == QLatin1String("frmWelcome") && !configured) {
        ClickButton(Child<QPushButton>(modal, "cmdPreferences"));
        return true;
      }
      if (modal->objectName() == QLatin1String("frmPreferences")) {
        ClickButton(Child<QRadioButton>(modal, "optVariacy(2)"));
        auto* tabs = Child<QTabBar>(modal, "tabPref");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        auto* pool = Child<QLineEdit>(modal, "txtPool");
        pool->clear();
        TypeText(pool, QStringLiteral("10"));
        configured = true;
        ClickButton(Child<QPushButton>(modal, "cmdOK"));
        return true;
      }
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box != nullptr && box->windowTitle() == QStringLiteral("Договоренности")) {
        conventionsShown = box->text();
        box->accept();
        return true;
      }
      return false;
    };
    bool askedForConventions = false;
    robot.actFirst = [&](QWidget* main) {
      if (askedForConventions || Status(main) != kYourTurn) return false;
      askedForConventions = true;
      QTest::keyClick(main, Qt::Key_C);
      return true;
    };

    QCOMPARE(talk.Play(), 0);
    QVERIFY(configured);
    Conventions saved;
    LoadConventions(saved, talk.settings.path().toStdString());
    Conventions chosen;
    chosen.Variacy = kRostov;
    chosen.Pool = 10;
    QCOMPARE(QString::fromStdString(ConventionsToText(saved)),
             QString::fromStdString(ConventionsToText(chosen)));
    QCOMPARE(talk.bot.deals.front().variant, kRostov);
    QVERIFY(conventionsShown.startsWith("Длина пули: 10\nРазновидность: Ростов\n"));
  }

  // The window's player declares and offers "Остальные мои": refused, the
  // hand is enabled again and the slot stays hidden for the rest of the
  // deal; at his next card "Моих больше нет": accepted, the deal ends with
  // the tricks the offer gives. The next deal offers everything again.
  void theWindowsOffersRefusedThenAccepted() {
    TalkGame talk;
    talk.bot.script.bids = {kPass, kPass};
    talk.bot.script.whists = {true, true};
    talk.bot.script.answers = {OfferAnswer::Refuse, OfferAnswer::Accept};
    talk.plan.bids = {"lowest", "lowest"};
    talk.plan.continueAfterDeal = {true, false};
    TableRobot robot(talk.plan);

    struct Seen {
      QString statusWhileWaiting;
      bool slotHiddenWhileWaiting = false;
      bool handEnabledWhileWaiting = true;
      QString cardsBeforeClick, cardsAfterClick;
      bool handEnabledAgain = false, refusedSlotHidden = false;
      bool stillHiddenNextCard = false, otherOffersNextCard = false;
      int oursAtAcceptedOffer = -1;
      QString acceptance, cardsAtAcceptance, cardsAfterLateClick;
      bool firstSlotBackNextDeal = false;
    } seen;
    // The acceptance ends the deal: a card clicked at once after its box,
    // before the flow has left its wait, goes nowhere.
    robot.answerFirst = [&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr || !box->text().contains(QStringLiteral("принимает"))) return false;
      seen.acceptance = box->windowTitle() + ": " + box->text();
      QWidget* main = box->parentWidget()->window();
      seen.cardsAtAcceptance = HandShown(main, "Cntr");
      ClickButton(box->buttons().first());
      // Posted once the box is closed, so it runs with the next events the
      // flow lets through, before it sees that the deal is over.
      QMetaObject::invokeMethod(
          main,
          [&seen, main] {
            // Every card, as one of them at least may follow the lead.
            for (int place = 0; place < 10; ++place)
              ClickCard(CardAt(main, QStringLiteral("imgCardCntr(%1)").arg(place)));
            seen.cardsAfterLateClick = HandShown(main, "Cntr");
          },
          Qt::QueuedConnection);
      return true;
    };
    int step = 0;
    TurnCounter turns;
    robot.actFirst = [&](QWidget* main) {
      if (!turns.NewTurn(main)) return false;
      auto* hand = Child<QWidget>(main, "pctAreaCntr");
      switch (step++) {
        case 0:
          ClickSlot(main, 0);
          seen.statusWhileWaiting = Status(main);
          seen.slotHiddenWhileWaiting = Slot(main, 0)->isHidden();
          seen.handEnabledWhileWaiting = hand->isEnabled();
          // A card clicked while the answer is awaited stays in the hand.
          seen.cardsBeforeClick = HandShown(main, "Cntr");
          ClickCard(CardAt(main, "imgCardCntr(0)"));
          seen.cardsAfterClick = HandShown(main, "Cntr");
          turns.Restart();
          return true;
        case 1:
          // The refusal is in; the player goes on with a card.
          seen.handEnabledAgain = hand->isEnabled();
          seen.refusedSlotHidden = Slot(main, 0)->isHidden();
          return false;
        case 2:
          seen.stillHiddenNextCard = !SlotShown(main, 0);
          seen.otherOffersNextCard = SlotShown(main, 1) && SlotShown(main, 2);
          seen.oursAtAcceptedOffer = Takes(main, "labOurTakes");
          ClickSlot(main, 1);
          return true;
        case 3:
          seen.firstSlotBackNextDeal = SlotShown(main, 0);
          return false;
        default:
          return false;
      }
    };

    QCOMPARE(talk.Play(), 0);
    QVERIFY(step > 3);
    QCOMPARE(seen.statusWhileWaiting, QStringLiteral("Ожидание ответа игрока Бот."));
    QVERIFY(seen.slotHiddenWhileWaiting);
    QVERIFY(!seen.handEnabledWhileWaiting);
    QCOMPARE(seen.cardsAfterClick, seen.cardsBeforeClick);
    QVERIFY(seen.handEnabledAgain);
    QVERIFY(seen.refusedSlotHidden);
    QVERIFY(seen.stillHiddenNextCard);
    QVERIFY(seen.otherOffersNextCard);
    QVERIFY(seen.firstSlotBackNextDeal);
    const RobotLog& log = robot.Log();
    QVERIFY(log.boxes.contains("Вы предложили: Остальные мои: Бот отклоняет ваше предложение."));
    QCOMPARE(
        seen.acceptance,
        QStringLiteral("Вы предложили: Моих взяток больше нет: Бот принимает ваше предложение."));
    QCOMPARE(seen.cardsAfterLateClick, seen.cardsAtAcceptance);
    // "Моих больше нет": the offering side keeps its tricks, the other side
    // takes the rest; both sides count the same deal.
    QCOMPARE(log.ourTakesAtSheet.first(), seen.oursAtAcceptedOffer);
    QCOMPARE(log.takesAtSheet.first(), 10);
    QCOMPARE(talk.bot.deals.front().opponentTakes, seen.oursAtAcceptedOffer);
    QCOMPARE(talk.bot.deals.front().ourTakes, 10 - seen.oursAtAcceptedOffer);
    QCOMPARE(talk.bot.seen.offersAsked,
             (std::vector<std::string>{"Игрок предлагает: Остальные взятки — мои.",
                                       "Игрок предлагает: Моих взяток больше нет."}));
  }

  // The computer player declares and offers "Остальные мои" at its first
  // card; the window's player sees its hand open and answers in the offer
  // window.
  void theComputersOfferAnsweredInTheOfferWindow_data() {
    QTest::addColumn<OfferAnswer>("answer");
    QTest::newRow("Принять") << OfferAnswer::Accept;
    QTest::newRow("Отклонить") << OfferAnswer::Refuse;
  }
  void theComputersOfferAnsweredInTheOfferWindow() {
    QFETCH(OfferAnswer, answer);
    const bool accept = answer == OfferAnswer::Accept;
    TalkGame talk;
    talk.bot.script.bids = {0};
    talk.bot.script.orders = {OrderChoice{0, false}};
    talk.bot.script.offerAtDeal = {{1, 0}};
    talk.plan.bids = {"cmdPass"};
    talk.plan.whist = true;
    talk.plan.continueAfterDeal = {false};
    TableRobot robot(talk.plan);

    QString caption, text, offerersHand;
    int oursAtOffer = -1;
    int theirsAtOffer = -1;
    robot.answerFirst = [&](QWidget* modal) {
      if (modal->objectName() != QLatin1String("frmOffer")) return false;
      QWidget* main = modal->parentWidget()->window();
      caption = modal->windowTitle();
      text = Child<QTextEdit>(modal, "labOffer")->toPlainText();
      offerersHand = HandShown(main, PeerPlace(main));
      oursAtOffer = Takes(main, "labOurTakes");
      theirsAtOffer = Takes(main, "labOpponentTakes");
      ClickButton(Child<QPushButton>(modal, accept ? "cmdAccept" : "cmdDiscard"));
      return true;
    };

    QCOMPARE(talk.Play(), 0);
    QCOMPARE(caption, QStringLiteral("Бот предлагает:"));
    // Who offers what, and what it gives in tricks.
    QCOMPARE(text, QStringLiteral("Бот предлагает: Остальные взятки — мои. Ему достаются все "
                                  "оставшиеся взятки: %1.")
                       .arg(10 - oursAtOffer - theirsAtOffer));
    QVERIFY2(!offerersHand.contains(QStringLiteral("##")), qPrintable(offerersHand));
    const RobotLog& log = robot.Log();
    QCOMPARE(log.takesAtSheet.first(), 10);
    const std::string verdict = accept ? "принимает" : "отклоняет";
    QCOMPARE(talk.bot.seen.offerAnswers,
             std::vector<std::string>{"Вы предложили: Остальные мои: Игрок " + verdict +
                                      " ваше предложение."});
    if (accept) {
      // The tricks stop where they were: the offering side takes the rest.
      QCOMPARE(log.ourTakesAtSheet.first(), oursAtOffer);
      QCOMPARE(talk.bot.deals.front().ourTakes, 10 - oursAtOffer);
      QVERIFY(log.cardsPlayed < 20);
    } else {
      // The defender plays his own ten cards and the dummy's.
      QCOMPARE(log.cardsPlayed, 20);
    }
  }

  // "Своя игра" stands while the declarer can still take exactly six
  // tricks, and is withdrawn after the trick that makes it impossible.
  void ownGameWithdrawnOnceItCannotComeTrue() {
    TalkGame talk;
    talk.bot.script.bids = {kPass};
    talk.bot.script.whists = {true};
    talk.plan.bids = {"lowest"};
    talk.plan.continueAfterDeal = {false};
    TableRobot robot(talk.plan);

    struct Look {
      int ours, theirs;
      bool shown;
    };
    std::vector<Look> looks;
    TurnCounter turns;
    robot.actFirst = [&](QWidget* main) {
      if (turns.NewTurn(main)) {
        looks.push_back(
            {Takes(main, "labOurTakes"), Takes(main, "labOpponentTakes"), SlotShown(main, 2)});
      }
      return false;
    };

    QCOMPARE(talk.Play(), 0);
    QCOMPARE(looks.size(), std::size_t(10));
    for (const Look& look : looks) {
      const bool possible = look.ours <= 6 && look.theirs <= 4;
      QVERIFY2(look.shown == possible,
               qPrintable(QStringLiteral("%1:%2").arg(look.ours).arg(look.theirs)));
    }
    QVERIFY(looks.front().shown);
    QVERIFY(!looks.back().shown);
  }

  // Messages and phrases both ways. The computer player sends a message at
  // each of its cards: the first, holding markup, is shown as it stands and
  // the player clears "Показывать все сообщения."; the next are dropped until
  // he presses H. He sends two phrases (T) and a message (M).
  void messagesAndPhrasesBothWays() {
    TalkGame talk;
    talk.bot.script.bids = {kPass};
    talk.bot.script.whists = {true};
    const QStringList chats = {"<b>жирный</b> &amp; <i>курсив</i>",
                               "два",
                               "три",
                               "четыре",
                               "пять",
                               "шесть",
                               "семь",
                               "восемь"};
    for (const QString& chat : chats)
      talk.bot.script.chats.push_back({chat.toStdString()});
    talk.plan.bids = {"lowest"};
    talk.plan.continueAfterDeal = {false};
    TableRobot robot(talk.plan);

    QStringList events;  // "H", or the caption and text of a window shown
    bool firstShowAllTicked = false;
    QStringList history;  // "deal|sender|text" of each line of the message history
    robot.answerFirst = [&](QWidget* modal) {
      if (modal->objectName() == QLatin1String("frmHistory")) {
        auto* list = Child<QTableWidget>(modal, "lstHistory");
        for (int row = 0; row < list->rowCount(); ++row) {
          history.append(list->item(row, 0)->text() + "|" + list->item(row, 1)->text() + "|" +
                         list->item(row, 2)->text());
        }
        ClickButton(Child<QPushButton>(modal, "cmdClose"));
        return true;
      }
      if (modal->objectName() == QLatin1String("frmOffer")) {
        events.append(modal->windowTitle() + ": " +
                      Child<QTextEdit>(modal, "labOffer")->toPlainText());
        auto* showAll = Child<QCheckBox>(modal, "chkChat");
        if (events.size() == 1) {
          firstShowAllTicked = showAll->isVisible() && showAll->isChecked();
          ClickButton(showAll);
        }
        ClickButton(Child<QPushButton>(modal, "cmdDiscard"));
        return true;
      }
      if (modal->objectName() == QLatin1String("frmStdChat")) {
        const QString phrase =
            events.contains("T 1") ? "ПОМОГИТЕЕЕЕ!" : "Знал бы прикуп — жил бы в Сочи.";
        events.append(events.contains("T 1") ? "T 2" : "T 1");
        auto* list = Child<QListWidget>(modal, "lstMessages");
        list->setCurrentItem(list->findItems(phrase, Qt::MatchExactly).value(0));
        ClickButton(Child<QPushButton>(modal, "cmdSend"));
        return true;
      }
      if (auto* input = qobject_cast<QInputDialog*>(modal);
          input != nullptr && input->windowTitle() == QStringLiteral("Сообщение")) {
        TypeText(input->findChild<QLineEdit*>(), QStringLiteral("Привет <b>!</b>"));
        QTest::keyClick(input, Qt::Key_Return);
        return true;
      }
      return false;
    };
    TurnCounter turns;
    robot.actFirst = [&](QWidget* main) {
      if (!turns.NewTurn(main)) return false;
      switch (turns.Turns()) {
        case 1:
        case 2:
          QTest::keyClick(main, Qt::Key_T);
          break;
        case 3:
          events.append("H");
          QTest::keyClick(main, Qt::Key_H);
          break;
        case 4:
          QTest::keyClick(main, Qt::Key_M);
          break;
        case 6:
          ClickAt(Child<LinkLabel>(main, "labHistory"), QPoint(4, 4));
          break;
      }
      return false;
    };

    QCOMPARE(talk.Play(), 0);

    // The history holds both sides, in order, with the deal and the sender;
    // the other side's messages that were not shown are in it too.
    QVERIFY2(history.contains("1|Игрок|Знал бы прикуп — жил бы в Сочи."), qPrintable(history.join('\n')));
    QVERIFY(history.contains("1|Игрок|ПОМОГИТЕЕЕЕ!"));
    QVERIFY(history.contains("1|Игрок|Привет <b>!</b>"));
    QVERIFY(history.contains("1|Бот|" + chats[0]));
    QVERIFY(history.contains("1|Бот|" + chats[1]));
    QVERIFY(history.indexOf("1|Игрок|Знал бы прикуп — жил бы в Сочи.") <
            history.indexOf("1|Игрок|ПОМОГИТЕЕЕЕ!"));

    // The first message as it stands, then nothing until H, then all.
    QVERIFY(firstShowAllTicked);
    const QStringList shown = events.filter(QStringLiteral("Сообщение: "));
    QVERIFY(shown.size() >= 2);
    QCOMPARE(shown.first(), "Сообщение: " + chats.first());
    QVERIFY(events.indexOf(shown[1]) > events.indexOf("H"));
    const qsizetype resumed = chats.indexOf(shown[1].mid(QStringLiteral("Сообщение: ").size()));
    QVERIFY2(resumed >= 2, "no message was dropped");
    QStringList expected = {"Сообщение: " + chats.first()};
    for (qsizetype k = resumed; k < chats.size(); ++k)
      expected.append("Сообщение: " + chats[k]);
    QCOMPARE(shown, expected);

    // The other way: the phrases by their numbers, the message as typed.
    const std::vector<std::string>& received = talk.bot.received;
    auto got = [&received](const std::string& text) {
      return std::find(received.begin(), received.end(), text) != received.end();
    };
    QVERIFY(got("Kerbo029:21"));
    QVERIFY(got("Kerbo029:48"));
    QVERIFY(got("Kerbo028:Привет <b>!</b>"));
    QCOMPARE(talk.bot.seen.messages,
             (std::vector<std::string>{"Фраза: Знал бы прикуп — жил бы в Сочи.",
                                       "Фраза: ПОМОГИТЕЕЕЕ!", "Сообщение: Привет <b>!</b>"}));
  }
};

QTEST_MAIN(TalkLoopbackTest)
#include "talk_loopback_test.moc"
