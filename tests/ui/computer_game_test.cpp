// "Играть с компьютером": the player hosts on a free port of the loopback and
// the computer opponent "Компьютер" joins on a thread of its own; the game is
// the ordinary one. However the player ends it, the opponent ends too and
// RunWindowedGame returns only once it has.

#include <QTemporaryDir>
#include <QtTest>

#include "cards/deck.h"
#include "core/seats.h"
#include "game/game_journal.h"
#include "settings/record_file.h"
#include "game/record_text.h"
#include "settings/conventions.h"
#include "settings/journal.h"
#include "table_robot.h"
#include "settings/settings_files.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/play/windowed_game.h"
#include "ui/table/main_window.h"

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

// A state after two deals against the computer, as a journal keeps it.
JournalEntry KeptAfterTwoDeals() {
  JournalEntry kept;
  kept.GameId = "0c0ffee00c0ffee0";
  kept.AgainstComputer = true;
  kept.MyName = "Игрок";
  kept.OpponentName = "Компьютер";
  StandardConventions(kept.Conv, kSochi);
  kept.DealNo = 3;
  kept.DealerNo = 1;
  kept.History = {0, 0, 0, 0, 0};
  return kept;
}

// The cards of a deal dealt by the host of `kept` from a pack of its own.
std::string DealtFrom(const JournalEntry& kept, std::uint64_t seed) {
  Variables v;
  v.IsHost = kept.IsHost;
  v.DealerNo = kept.DealerNo;
  SetSeats(v);
  MakeDeck(v);
  std::seed_seq sequence{seed};
  Rng rng(sequence);
  ShuffleDeck(v, rng);
  DealCards(v);
  return DealtText(v);
}

int CountOf(const QStringList& texts, const QString& part) {
  int count = 0;
  for (const QString& text : texts)
    count += text.contains(part) ? 1 : 0;
  return count;
}

// The name label of the computer's side of the table, with its word if any.
QString ComputerLabel(QWidget* main) {
  for (const char* place : {"labNameLeft", "labNameRight"}) {
    const QString text = main->findChild<QLabel*>(QString::fromLatin1(place))->text();
    if (text.startsWith(QStringLiteral("Компьютер"))) return text;
  }
  return {};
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
    QTemporaryDir records;
    game.recordsFolder = records.path().toStdString();
    std::uint16_t listened = 0;
    game.onListening = [&listened](std::uint16_t port) { listened = port; };

    QCOMPARE(RunWindowedGame(game), 0);

    // Not the game port: a free one.
    QVERIFY(listened != 0 && listened != 21111);
    QCOMPARE(robot.Log().sheets, 1);
    QVERIFY2(Waited(robot.Log(), "Ожидание слова игрока "),
             qPrintable(robot.Log().statuses.join(" | ")));
    QCOMPARE(robot.Log().takesAtSheet.value(0), 10);
    // Nobody is awaited: the computer sits down at once.
    QVERIFY(!robot.Log().statuses.contains(QStringLiteral("Ожидание подключения второго игрока...")));
    // The choice is remembered for the next start, as such.
    UserRecord user;
    LoadUser(user, settings.path().toStdString());
    QVERIFY(user.LastRoleComputer);
    Variables next;
    WelcomeDialog welcome(next, user, nullptr);
    QVERIFY(welcome.findChild<QRadioButton*>(QStringLiteral("optGameStart(2)"))->isChecked());

    // The game is kept for "Записи", and reads back whole.
    const auto kept = KeptRecords(game.recordsFolder);
    QCOMPARE(kept.size(), std::size_t(1));
    const LoadedRecord loaded = LoadRecord(kept[0]);
    QVERIFY2(loaded.record.has_value(), loaded.problem.c_str());
    QCOMPARE(loaded.record->HostName, std::string("Игрок"));
    QCOMPARE(loaded.record->JoinerName, std::string("Компьютер"));
    QCOMPARE(FinishedDeals(*loaded.record).size(), std::size_t(1));
    const DealRecord& deal = *FinishedDeals(*loaded.record)[0];
    QCOMPARE(deal.Takes[1] + deal.Takes[2], 10);
    QVERIFY(!deal.Bids.empty());
    if (deal.PlayedOut() && !deal.Settled) QCOMPARE(deal.Plays.size(), std::size_t(30));
  }

  // The words said stay on the name labels until play begins: the player
  // reads the computer's word while he decides his own, and the last words
  // (often the computer's "пас") while the talon lies open.
  void theWordsSaidStayUntilPlayBegins() {
    QTemporaryDir settings;
    RobotPlan plan;
    plan.computer = true;
    for (int turn = 0; turn < 40; ++turn)
      plan.bids.append(QStringLiteral("lowest"));
    plan.continueAfterDeal = {true, true, false};
    TableRobot robot(plan);
    QStringList atOwnWord, atTalon, atPlay;
    robot.answerFirst = [&](QWidget* modal) {
      if (modal->objectName() == QLatin1String("frmTrade"))
        atOwnWord.append(ComputerLabel(modal->parentWidget()));
      return false;
    };
    robot.actFirst = [&](QWidget* main) {
      if (main->findChild<QWidget*>(QStringLiteral("labStockNext"))->isVisibleTo(main)) {
        atTalon.append(ComputerLabel(main) + QStringLiteral(" / ") +
                       main->findChild<QLabel*>(QStringLiteral("labNameCntr"))->text());
      } else if (static_cast<MainWindow*>(main)->StatusText() == QStringLiteral("Ваш ход.")) {
        atPlay.append(ComputerLabel(main));
      }
      return false;
    };

    QCOMPARE(RunWindowedGame(QuickGame(settings)), 0);

    QCOMPARE(robot.Log().sheets, 3);
    const QRegularExpression word(QStringLiteral("Компьютер: \\S.*"));
    QVERIFY2(atOwnWord.indexOf(word) >= 0, qPrintable(atOwnWord.join(" | ")));
    QVERIFY(!atTalon.isEmpty());
    for (const QString& labels : atTalon) {
      QVERIFY2(labels.contains(QRegularExpression(
                   QStringLiteral("^Компьютер: \\S.* / Игрок: \\S"))),
               qPrintable(labels));
    }
    // Once the cards are played, the labels name the players only.
    QVERIFY(!atPlay.isEmpty());
    for (const QString& label : atPlay)
      QCOMPARE(label, QStringLiteral("Компьютер"));
  }

  // "Подсказка" on the player's first turn to play names a card he holds
  // (or the dummy's, when he plays it), in the status line.
  void aHintOnThePlayersTurn() {
    QTemporaryDir settings;
    RobotPlan plan;
    plan.computer = true;
    plan.bids = {"lowest"};
    plan.continueAfterDeal = {false};
    TableRobot robot(plan);
    QString hint;
    bool linkShown = false;
    bool raised = false;
    robot.holdStill = [&](QWidget* main) {
      auto* link = main->findChild<QAbstractButton*>(QStringLiteral("labHint"));
      linkShown = linkShown || (link != nullptr && link->isVisible());
      auto* window = static_cast<MainWindow*>(main);
      const QString status = window->StatusText();
      const bool turn = status == QStringLiteral("Ваш ход.") ||
                        status == QStringLiteral("Ваш ход (от Болвана).");
      if (!hint.isEmpty() || !turn || link == nullptr) return false;
      link->click();
      hint = window->StatusText();
      // The card named stands raised in its hand.
      for (QWidget* card : main->findChildren<QWidget*>()) {
        if (card->objectName().startsWith(QStringLiteral("imgCard")) && card->isVisible() &&
            card->y() == 0)
          raised = true;
      }
      window->SetStatus(status);  // the robot plays on its turn's text
      return false;
    };

    QCOMPARE(RunWindowedGame(QuickGame(settings)), 0);

    QVERIFY(linkShown);
    QVERIFY(raised);
    QVERIFY2(hint.startsWith(QStringLiteral("Подсказка: ")) && hint.endsWith(QStringLiteral(".")),
             qPrintable(hint));
    QCOMPARE(robot.Log().sheets, 1);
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
    const std::filesystem::path path = JournalPath(data.path().toStdString(), true, kept.GameId);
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
    // The state the game went on from, now with the cards of deal 3.
    JournalEntry from = after.Contents.Entries[0];
    QVERIFY(!from.Dealt.empty());
    from.Dealt.clear();
    QVERIFY(from == kept);
    const JournalEntry& next = after.Contents.Latest();
    QCOMPARE(next.DealNo, std::int16_t(4));
    QCOMPARE(next.History.at(4), std::int16_t(6));  // the points before deal 3, as kept
    QVERIFY(next.MyPula >= 4 && next.OpponentVist >= 8);
  }

  // A deal cut off against the computer is dealt again with its cards: the
  // computer, continuing from the same journal, would refuse any others.
  void aCutDealAgainstTheComputerIsDealtAgain() {
    QTemporaryDir settings;
    QTemporaryDir data;
    JournalEntry kept = KeptAfterTwoDeals();
    kept.Dealt = DealtFrom(kept, 1234);
    Journal journal;
    journal.Record(kept);
    const std::filesystem::path path = JournalPath(data.path().toStdString(), true, kept.GameId);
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
    QCOMPARE(CountOf(robot.Log().boxes, QStringLiteral("другими картами")), 0);
    const JournalRead after = ReadJournal(path);
    QCOMPARE(after.Status, JournalStatus::Read);
    QCOMPARE(after.Contents.Entries.front().Dealt, kept.Dealt);
  }

  // A journal or record that cannot be written is told at once: in the
  // status line, and once in a box however many deals fail.
  void aFileThatCannotBeWrittenIsTold() {
    QTemporaryDir settings;
    QTemporaryDir blocker;
    QFile file(blocker.filePath("data"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    RobotPlan plan;
    plan.computer = true;
    plan.bids = {"lowest"};
    plan.continueAfterDeal = {true, true, false};
    TableRobot robot(plan);
    WindowedGame game = QuickGame(settings);
    game.journalFolder = (blocker.filePath("data") + "/tarvelin").toStdString();
    game.recordsFolder = (blocker.filePath("data") + "/records").toStdString();
    // What the status bar warns of, as the player would read it.
    QStringList warnings;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&warnings] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        const auto* label = top->findChild<QLabel*>(QStringLiteral("StatusBarWarning"));
        if (label != nullptr && label->isVisibleTo(top) && !warnings.contains(label->text()))
          warnings.append(label->text());
      }
    });
    look.start(5);

    QCOMPARE(RunWindowedGame(game), 0);

    QCOMPARE(robot.Log().sheets, 3);
    QCOMPARE(CountOf(robot.Log().boxes, QString::fromUtf8(kJournalNotWritten)), 1);
    QVERIFY2(warnings.contains(QString::fromUtf8(kJournalNotWritten)), qPrintable(warnings.join('|')));
    QCOMPARE(CountOf(robot.Log().boxes, QStringLiteral("для «Записи» не удалось сохранить")), 1);
  }

  // A folder that keeps as many interrupted games as it can: a new game asks
  // first, and once the player agrees takes the place of the game kept
  // longest ago; the others stay.
  void aNewGameAsksBeforePushingOutAnInterruptedOne() {
    QTemporaryDir settings;
    QTemporaryDir data;
    const std::filesystem::path folder = data.path().toStdString();
    std::vector<std::filesystem::path> kept;
    for (std::size_t n = 0; n < kMaxKeptJournals; ++n) {
      JournalEntry entry = KeptAfterTwoDeals();
      entry.GameId = "0c0ffee00c0ffe" + std::to_string(10 + n);
      Journal journal;
      journal.Record(entry);
      kept.push_back(JournalPath(folder, true, entry.GameId));
      QVERIFY(WriteJournal(kept.back(), journal));
      std::filesystem::last_write_time(
          kept.back(), std::filesystem::file_time_type::clock::now() -
                           std::chrono::hours(static_cast<int>(kMaxKeptJournals - n)));
    }
    RobotPlan plan;
    plan.computer = true;
    plan.bids = {"lowest"};
    plan.continueAfterDeal = {false};
    TableRobot robot(plan);
    WindowedGame game = QuickGame(settings);
    game.journalFolder = folder;

    QCOMPARE(RunWindowedGame(game), 0);

    QCOMPARE(CountOf(robot.Log().boxes, QStringLiteral("Начать новую игру?")), 1);
    QCOMPARE(robot.Log().sheets, 1);
    QVERIFY(!std::filesystem::exists(kept.front()));
    for (std::size_t n = 1; n < kept.size(); ++n)
      QVERIFY(std::filesystem::exists(kept[n]));
    QCOMPARE(KeptJournalCount(folder), kMaxKeptJournals);
  }
};

QTEST_MAIN(ComputerGameTest)
#include "computer_game_test.moc"
