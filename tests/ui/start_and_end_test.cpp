// How a game through the windows starts and ends: leaving from the start
// dialog, closing the main window with and without a bid in the deal, the
// other player leaving or his connection going while the player decides, a
// host that cannot be reached. The user file is
// written whenever the game has begun, and never when the player left from
// the start dialog.

#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>

#include "bot_peer.h"
#include "net/codec.h"
#include "settings/settings_files.h"
#include "table_robot.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/play/windowed_game.h"
#include "ui/table/hand_panel.h"
#include "ui/table/main_window.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

WindowedGame QuickGame(const QTemporaryDir& settings) {
  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.port = 0;
  game.pacing = Pacing::None();
  game.seed = 11;
  return game;
}

UserRecord SavedUser(const QTemporaryDir& settings) {
  UserRecord user;
  LoadUser(user, settings.path().toStdString());
  return user;
}

bool UserFileExists(const QTemporaryDir& settings) {
  return QFile::exists(settings.filePath(QString::fromLatin1(kUserFileName)));
}

// A joiner that speaks the wire by hand on a thread of its own: it names
// itself, passes when the cards are dealt, and hangs up once `hangUp` is set
// (or after ten seconds).
std::unique_ptr<QThread> HangingUpJoiner(std::uint16_t port, const std::atomic<bool>& hangUp) {
  std::unique_ptr<QThread> thread(QThread::create([port, &hangUp] {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) return;
    QByteArray received;
    const auto await = [&](int greetings) {
      for (int i = 0; i < 200 && received.count("Kerbo008:") < greetings; ++i) {
        if (socket.waitForReadyRead(50)) received += socket.readAll();
      }
    };
    await(1);
    socket.write("Kerbo002:" + QByteArray::fromStdString(Utf8ToCp1251("Гость")));
    await(2);
    socket.write("Kerbo009:-1");
    socket.waitForBytesWritten(5000);
    for (int i = 0; i < 1000 && !hangUp; ++i) socket.waitForReadyRead(10);
    socket.close();
  }));
  thread->start();
  return thread;
}

// What is wrong with a dialog's layout: a control that lies outside the
// dialog (or its frame) or is not shown, two controls that lie over each
// other.
QStringList LayoutProblems(QWidget* dialog) {
  QStringList problems;
  QList<QWidget*> controls;
  for (QObject* child : dialog->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control == nullptr || control->isWindow() || control->objectName().isEmpty() ||
        control->objectName().startsWith("qt_"))
      continue;
    controls.append(control);
    problems << LayoutProblems(control);  // the options within a frame
    if (!control->isVisible()) problems << control->objectName() + " hidden";
    if (!dialog->rect().contains(control->geometry()))
      problems << control->objectName() + " outside the dialog";
  }
  for (int i = 0; i < controls.size(); ++i) {
    for (int j = i + 1; j < controls.size(); ++j) {
      if (controls[i]->geometry().intersects(controls[j]->geometry()))
        problems << controls[i]->objectName() + " over " + controls[j]->objectName();
    }
  }
  return problems;
}

}  // namespace

class StartAndEndTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // "Выход" of the start dialog ends at once and saves nothing, also while
  // the joiner waits for a host that accepted but says nothing.
  void leavingFromTheStartDialog_data() {
    QTest::addColumn<bool>("whileJoining");
    QTest::newRow("before choosing") << false;
    QTest::newRow("while joining") << true;
  }

  void leavingFromTheStartDialog() {
    QFETCH(bool, whileJoining);
    QTemporaryDir settings;
    QTcpServer silentHost;
    QVERIFY(silentHost.listen(QHostAddress::LocalHost, 0));
    RobotPlan plan;
    plan.host = false;
    plan.hostName = "127.0.0.1";
    plan.exitAtStart = !whileJoining;
    plan.exitWhileJoining = whileJoining;
    TableRobot robot(plan);
    WindowedGame game = QuickGame(settings);
    game.port = silentHost.serverPort();

    QCOMPARE(RunWindowedGame(game), 0);
    QVERIFY(!UserFileExists(settings));
    QVERIFY(robot.Log().statuses.contains("Попытка установить связь со сдающим...") ==
            whileJoining);
  }

  // The joiner's window is closed: while the second deal is being dealt
  // nobody has bid, so the host is not told (it finds the connection gone);
  // once a bid stands, the host is told with "Kerbo015:". The user file is
  // written either way, with what the player typed. (Before the first deal
  // has been dealt nobody has played: the host only waits for another.)
  void closingTheMainWindow_data() {
    QTest::addColumn<QString>("closeAt");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("peerTold");
    QTest::addColumn<QString>("end");
    // The peer's final report. In the second deal the first has been scored:
    // Новичок's 6 пик, whisted by the peer, made two tricks of ten (four
    // down). In the first deal nothing has been scored yet.
    QTest::newRow("no bid in the deal")
        << "Идет раздача..." << 2 << false << "Новичок прерывает игру. Ваш выигрыш в вистах: 104.";
    QTest::newRow("a bid stands") << "Щелкните Далее." << 1 << true
                                  << "Новичок прерывает игру. Результат игры: ничья.";
  }

  void closingTheMainWindow() {
    QFETCH(QString, closeAt);
    QFETCH(int, time);
    QFETCH(bool, peerTold);
    QFETCH(QString, end);
    QTemporaryDir settings;
    BotPeer bot(true);
    // The dealing takes a moment, so that the player can close the window
    // while it lasts.
    bot.game.pacing.afterSend = 0.05;
    bot.game.conventionsLine = "20;01100100112";
    bot.script.bids = {kPass};
    std::uint16_t port = 0;
    bot.game.onListening = [&port](std::uint16_t p) { port = p; };
    bot.Start();
    QTRY_VERIFY(port != 0);

    RobotPlan plan;
    plan.name = "Новичок";
    plan.host = false;
    plan.hostName = "127.0.0.1";
    plan.bids = {"lowest"};
    plan.closeAtStatus = closeAt;
    plan.closeAtStatusTime = time;
    plan.continueAfterDeal = {true};
    TableRobot robot(plan);
    WindowedGame game = QuickGame(settings);
    game.port = port;

    QCOMPARE(RunWindowedGame(game), 0);
    QVERIFY(bot.Finish());
    QCOMPARE(bot.exitCode, 2);
    QCOMPARE(bot.toldOfClosedWindow, peerTold);
    QCOMPARE(bot.ends, std::vector<std::string>{end.toStdString()});
    // A closed table ends the program: no start dialog again.
    QCOMPARE(robot.Log().welcomes, 1);
    const UserRecord user = SavedUser(settings);
    QCOMPARE(user.UserName, std::string("Новичок"));
    QVERIFY(!user.LastRoleHost);
    QCOMPARE(user.LastHostName, std::string("127.0.0.1"));
  }

  // The other player leaves from his score sheet: after "Продолжить" the box
  // "Игра закончена" tells the result.
  void theOtherPlayerLeaves() {
    QTemporaryDir settings;
    BotPeer bot(false);
    bot.script.everyBid = kPass;
    bot.script.leaveAtDeal = 1;
    RobotPlan plan;
    plan.continueAfterDeal = {true};
    TableRobot robot(plan);
    WindowedGame game = QuickGame(settings);
    bot.JoinWhenListening(game);

    QCOMPARE(RunWindowedGame(game), 2);
    QVERIFY(bot.Finish());
    QCOMPARE(robot.Log().boxes.size(), 1);
    QVERIFY2(robot.Log().boxes[0].startsWith("Игра закончена: Бот прерывает игру. "),
             qPrintable(robot.Log().boxes[0]));
    QCOMPARE(SavedUser(settings).UserName, std::string("Игрок"));
    // After the report, the start dialog again, for another game.
    QCOMPARE(robot.Log().welcomes, 2);
  }

  // After a game the start dialog comes back whole at the table's zoom (a
  // row to continue the game added under the roles), over an empty table,
  // with the role the player chose selected, not the row to continue.
  void theStartDialogComesBackWholeOverAnEmptyTable_data() {
    QTest::addColumn<qreal>("zoom");
    QTest::newRow("the table's own size") << 1.0;
    QTest::newRow("the table twice as large") << 2.0;
  }

  void theStartDialogComesBackWholeOverAnEmptyTable() {
    QFETCH(qreal, zoom);
    QTemporaryDir settings;
    BotPeer bot(false);
    bot.script.everyBid = kPass;
    bot.script.leaveAtDeal = 1;
    RobotPlan plan;
    plan.continueAfterDeal = {true};
    TableRobot robot(plan);
    QStringList problems;
    QSize firstSize;
    QSize againSize;
    QString checked;
    bool looked = false;
    robot.answerFirst = [&](QWidget* modal) {
      auto* welcome = qobject_cast<WelcomeDialog*>(modal);
      if (welcome == nullptr || welcome->Chosen() != WelcomeDialog::Choice::None || looked)
        return false;
      auto* main = static_cast<MainWindow*>(welcome->parentWidget());
      if (robot.Log().welcomes == 0) {
        main->resize(main->SizeAt(zoom));
        firstSize = welcome->size();
        return false;
      }
      looked = true;
      againSize = welcome->size();
      problems = LayoutProblems(welcome);
      for (QRadioButton* option : welcome->findChildren<QRadioButton*>())
        if (option->isChecked()) checked = option->objectName();
      if (!welcome->findChild<QPushButton*>("cmdPreferences")->isEnabled())
        problems << "Настройки disabled";
      for (QWidget* shown : main->findChildren<QWidget*>()) {
        const QString name = shown->objectName();
        const bool deal = qobject_cast<HandPanel*>(shown) != nullptr ||
                          name == "pctTakesArea" || name == "pctGameArea";
        if (deal && shown->isVisible()) problems << "on the table: " + name;
      }
      return false;
    };
    WindowedGame game = QuickGame(settings);
    game.journalFolder = settings.filePath("journals").toStdString();
    bot.JoinWhenListening(game);

    QCOMPARE(RunWindowedGame(game), 2);
    QVERIFY(bot.Finish());
    QVERIFY(looked);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    QCOMPARE(checked, QStringLiteral("optGameStart(1)"));
    // As wide as at the start, and taller by the row to continue.
    QCOMPARE(againSize.width(), firstSize.width());
    // The design width, 6855 twips (wide enough for the way to start for three).
    QCOMPARE(firstSize.width(), qRound(457 * zoom));
    QVERIFY(againSize.height() > firstSize.height());
  }

  // The other player's connection goes while the player is choosing his bid:
  // the dialog closes by itself (no bid could reach him) and the report
  // comes at once, not after a bid made for nobody.
  void theConnectionGoesWhileThePlayerBids() {
    QTemporaryDir settings;
    std::atomic<bool> bidding{false};
    std::unique_ptr<QThread> joiner;
    RobotPlan plan;
    TableRobot robot(plan);
    robot.answerFirst = [&bidding](QWidget* modal) {
      if (modal->objectName() != QLatin1String("frmTrade")) return false;
      bidding = true;
      return true;  // the player thinks, and never answers
    };
    WindowedGame game = QuickGame(settings);
    game.onListening = [&](std::uint16_t port) { joiner = HangingUpJoiner(port, bidding); };

    QCOMPARE(RunWindowedGame(game), 2);
    QVERIFY(joiner->wait(10000));
    QVERIFY(bidding);
    QCOMPARE(robot.Log().boxes.size(), 1);
    QVERIFY2(robot.Log().boxes[0].contains(QStringLiteral("Гость прерывает игру.")),
             qPrintable(robot.Log().boxes[0]));
    QCOMPARE(robot.Log().welcomes, 2);
  }

  // A caller names itself and leaves before the first deal has been sent:
  // nobody has played, so the host's table goes back to waiting, with no
  // hands shown, and the next joiner gets the game. TARVELIN_SCREENSHOTS
  // names a folder for a picture of the table while it waits again.
  void aJoinerLeavingBeforeTheFirstDealLeavesTheTableWaiting() {
    QTemporaryDir settings;
    BotPeer bot(false);
    bot.script.everyBid = kPass;
    bot.script.leaveAtDeal = 1;
    RobotPlan plan;
    plan.continueAfterDeal = {true};
    TableRobot robot(plan);
    std::atomic<bool> callerGone{false};
    std::atomic<bool> seen{false};
    std::unique_ptr<QThread> caller;
    WindowedGame game = QuickGame(settings);
    game.onListening = [&](std::uint16_t port) {
      bot.game.port = port;
      caller.reset(QThread::create([port, &callerGone, &seen, &bot] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(5000) || !socket.waitForReadyRead(5000)) return;
        socket.write("Kerbo002:xKerbo014:");
        socket.waitForBytesWritten(5000);
        socket.waitForDisconnected(5000);
        callerGone = true;
        // The next joiner comes once the table has been looked at.
        for (int i = 0; i < 500 && !seen; ++i) QThread::msleep(10);
        bot.Start();
      }));
      caller->start();
    };
    bool handsHidden = false;
    QString status;
    robot.holdStill = [&](QWidget* main) {
      if (!callerGone || seen) return false;
      handsHidden = true;
      for (const HandPanel* hand : main->findChildren<HandPanel*>())
        handsHidden = handsHidden && !hand->isVisible();
      status = main->findChild<QLabel*>(QStringLiteral("StatusBarText"))->text();
      const QString folder = qEnvironmentVariable("TARVELIN_SCREENSHOTS");
      if (!folder.isEmpty()) main->grab().save(folder + "/waiting_again.png");
      seen = true;
      return false;
    };

    QCOMPARE(RunWindowedGame(game), 2);
    QVERIFY(caller->wait(10000));
    QVERIFY(bot.Finish());
    QVERIFY(seen);
    QVERIFY(handsHidden);
    QCOMPARE(status, QStringLiteral("Ожидание подключения второго игрока..."));
    QCOMPARE(robot.Log().boxes.size(), 1);
    QVERIFY2(robot.Log().boxes[0].startsWith("Игра закончена: Бот прерывает игру. "),
             qPrintable(robot.Log().boxes[0]));
  }

  // A connection that cannot be made: the socket error box, in Russian, and
  // then the start dialog again with the name, the role and the host name as
  // they were typed, for another try. Only its "Выход" ends the program.
  void aFailureOpensTheStartDialogAgain_data() {
    QTest::addColumn<bool>("host");
    QTest::addColumn<bool>("turnAway");  // the port's owner takes a caller and drops it
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<QString>("box");
    QTest::newRow("joining where nobody hosts")
        << false << false << "127.0.0.1"
        << "Ошибка соединения: Соединение отклонено: на этом компьютере никто не начал игру в "
           "качестве сдающего.";
    QTest::newRow("joining a host that turns the caller away")
        << false << true << "127.0.0.1" << "Ошибка соединения: Сдающий занят или отказал в подключении.";
    QTest::newRow("hosting on a taken port")
        << true << false << ""
        << "Ошибка соединения: Порт игры на этом компьютере уже занят: возможно, здесь уже "
           "начата игра в качестве сдающего.";
    QTest::newRow("joining a computer that does not exist")
        << false << false << "tarvelin-nosuch.invalid"
        << "Ошибка соединения: Компьютер с таким именем не найден в сети.";
  }

  void aFailureOpensTheStartDialogAgain() {
    QFETCH(bool, host);
    QFETCH(QString, hostName);
    QFETCH(bool, turnAway);
    QFETCH(QString, box);
    QTemporaryDir settings;
    QTcpServer occupant;
    QVERIFY(occupant.listen(QHostAddress::Any, 0));
    const quint16 port = occupant.serverPort();
    QObject::connect(&occupant, &QTcpServer::newConnection, &occupant, [&occupant] {
      while (QTcpSocket* caller = occupant.nextPendingConnection()) {
        caller->abort();
        caller->deleteLater();
      }
    });
    if (!host && !turnAway) occupant.close();
    RobotPlan plan;
    plan.name = QStringLiteral("Петя");
    plan.host = host;
    plan.hostName = hostName;
    TableRobot robot(plan);
    // The second time round: what the dialog shows, and what the host box
    // offers (then cancelled); then "Выход".
    QString nameShown;
    QString roleShown;
    QString hostOffered;
    bool looked = false;
    robot.answerFirst = [&](QWidget* modal) {
      auto* welcome = qobject_cast<WelcomeDialog*>(modal);
      if (auto* input = qobject_cast<QInputDialog*>(modal); input != nullptr && looked) {
        hostOffered = input->textValue();
        input->reject();
        return true;
      }
      if (welcome == nullptr || robot.Log().welcomes < 1 || looked ||
          welcome->Chosen() != WelcomeDialog::Choice::None)
        return false;
      looked = true;
      nameShown = welcome->findChild<QLineEdit*>(QStringLiteral("txtName"))->text();
      for (QRadioButton* option : welcome->findChildren<QRadioButton*>())
        if (option->isChecked()) roleShown = option->text();
      if (!host) QTest::mouseClick(welcome->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
      return !host;  // the joiner's dialog is answered by the robot next time
    };
    WindowedGame game = QuickGame(settings);
    game.port = port;

    QCOMPARE(RunWindowedGame(game), 2);
    QCOMPARE(robot.Log().boxes, QStringList{box});
    QVERIFY(looked);
    QCOMPARE(nameShown, QStringLiteral("Петя"));
    QCOMPARE(roleShown, host ? QStringLiteral("Начать игру в качестве сдающего")
                             : QStringLiteral("Подключиться к начатой игре"));
    QCOMPARE(hostOffered, hostName);
  }
};

QTEST_MAIN(StartAndEndTest)
#include "start_and_end_test.moc"
