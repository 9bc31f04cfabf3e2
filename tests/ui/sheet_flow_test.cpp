// The score sheet's buttons in a game through the windows: the windowed host
// against a joiner made of a raw socket over loopback, which speaks the wire
// by hand and so sees exactly what the host sends and when. In the one deal
// played, the joiner passes, the window's player declares 6♠ and the joiner
// does not whist, so the game counts without a card played.

#include <QElapsedTimer>
#include <QLabel>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>

#include "net/codec.h"
#include "settings/settings_files.h"
#include "table_robot.h"
#include "ui/play/windowed_game.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

const QString kWaitingForJoiner = QStringLiteral("Ожидание готовности игрока Гость.");

// The joiner's side, on its own thread with blocking reads. Each read gives
// up after a few seconds; a step that never came is named in `failedStep`
// and the joiner hangs up, which ends the host's game too.
class RawJoiner {
 public:
  enum class AfterDeal {
    PressContinue,    // wait until the host waits, then send 008
    WatchTillTheEnd,  // send nothing more, keep what arrives until the host hangs up
    Leave,            // "Выход" at once: 014, then as WatchTillTheEnd
  };

  RawJoiner(AfterDeal after, const std::atomic<bool>& hostWaits)
      : after_(after), hostWaits_(hostWaits) {}
  ~RawJoiner() {
    if (thread_ == nullptr) return;
    thread_->wait(20000);
    delete thread_;
  }

  void Start(quint16 port) {
    thread_ = QThread::create([this, port] { Run(port); });
    thread_->start();
  }
  bool Finish() { return thread_ != nullptr && thread_->wait(20000); }

  // What the host sent after the joiner's whist decision, the end of the deal.
  QByteArray afterDeal;
  QString failedStep;
  bool dealtBeforeContinue = false;
  bool nextDealStarted = false;

 private:
  void Run(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) {
      failedStep = QStringLiteral("connect");
      return;
    }
    if (Play(socket)) Finish(socket);
    socket.close();
  }

  bool Play(QTcpSocket& socket) {
    QByteArray received;
    if (!Await(socket, received, "Kerbo008:", 1, "the host's greeting")) return false;
    Send(socket, "Kerbo002:" + QByteArray::fromStdString(Utf8ToCp1251("Гость")));
    if (!Await(socket, received, "Kerbo008:", 2, "the dealing")) return false;
    // Whoever speaks first, the host handles this pass at the joiner's turn.
    Send(socket, "Kerbo009:-1");
    if (!Await(socket, received, "Kerbo011:", 1, "the contract") ||
        !Await(socket, received, "Kerbo008:", 3, "the end of the order")) {
      return false;
    }
    Send(socket, "Kerbo013:False");
    Send(socket, "Kerbo008:");
    return true;
  }

  void Finish(QTcpSocket& socket) {
    if (after_ == AfterDeal::Leave) Send(socket, "Kerbo014:");
    if (after_ != AfterDeal::PressContinue) {
      QElapsedTimer clock;
      clock.start();
      while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 15000) {
        if (socket.waitForReadyRead(100)) afterDeal += socket.readAll();
      }
      afterDeal += socket.readAll();
      return;
    }
    QElapsedTimer clock;
    clock.start();
    while (!hostWaits_ && clock.elapsed() < 10000) {
      if (socket.waitForReadyRead(20)) afterDeal += socket.readAll();
    }
    if (!hostWaits_) {
      failedStep = QStringLiteral("the host's wait for the joiner");
      return;
    }
    // A moment longer, to be sure the host goes no further by itself.
    if (socket.waitForReadyRead(300)) afterDeal += socket.readAll();
    dealtBeforeContinue = afterDeal.contains("Kerbo003:");
    Send(socket, "Kerbo008:");
    nextDealStarted = Await(socket, afterDeal, "Kerbo003:", 1, "the next deal");
  }

  bool Await(QTcpSocket& socket, QByteArray& received, const QByteArray& tag, int count,
             const char* step) {
    for (int i = 0; i < 100 && received.count(tag) < count; ++i) {
      if (socket.waitForReadyRead(50)) received += socket.readAll();
    }
    if (received.count(tag) >= count) return true;
    failedStep = QString::fromUtf8(step);
    return false;
  }

  static void Send(QTcpSocket& socket, const QByteArray& message) {
    socket.write(message);
    socket.waitForBytesWritten(5000);
  }

  AfterDeal after_;
  const std::atomic<bool>& hostWaits_;
  QThread* thread_ = nullptr;
};

// Watches the host's status line from the windows' thread.
class StatusWatch {
 public:
  StatusWatch(const QString& text, std::atomic<bool>& seen) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [text, &seen] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* status = top->findChild<QLabel*>(QStringLiteral("StatusBarText"));
        if (status != nullptr && status->text() == text) seen = true;
      }
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

// The windowed host with a pool of `poolLength`, playing against `joiner`.
int RunHost(const QTemporaryDir& settings, std::int16_t poolLength, RawJoiner& joiner) {
  Conventions conventions;
  conventions.Pool = poolLength;
  SaveConventions(conventions, settings.path().toStdString());
  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.port = 0;
  game.pacing = Pacing::None();
  game.seed = 5;
  game.onListening = [&joiner](std::uint16_t port) { joiner.Start(port); };
  return RunWindowedGame(game);
}

RobotPlan DeclaringHost(bool continueAfterTheDeal) {
  RobotPlan plan;
  plan.bids = {"lowest"};
  plan.continueAfterDeal = {continueAfterTheDeal};
  return plan;
}

}  // namespace

class SheetFlowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // "Продолжить" on the host: the status names the joiner, and the next deal
  // is dealt only once the joiner's 008 has come.
  void theHostWaitsForTheJoinersContinue() {
    QTemporaryDir settings;
    std::atomic<bool> hostWaits{false};
    StatusWatch watch(kWaitingForJoiner, hostWaits);
    RawJoiner joiner(RawJoiner::AfterDeal::PressContinue, hostWaits);
    TableRobot robot(DeclaringHost(true));

    // The joiner hangs up in the second deal: the host reports and ends.
    QCOMPARE(RunHost(settings, 20, joiner), 2);
    QVERIFY(joiner.Finish());
    QCOMPARE(joiner.failedStep, QString());
    QVERIFY(!joiner.dealtBeforeContinue);
    QVERIFY(joiner.nextDealStarted);
    QCOMPARE(robot.Log().sheets, 1);
    const QStringList& statuses = robot.Log().statuses;
    const qsizetype waiting = statuses.indexOf(kWaitingForJoiner);
    QVERIFY(waiting > statuses.indexOf(QStringLiteral("Нажмите кнопку Продолжить.")));
  }

  // The joiner leaves while the host's sheet is up: "Продолжить" brings the
  // report, with the points the sheet showed.
  void theReportAfterTheJoinerLeftGivesTheSheetsPoints() {
    QTemporaryDir settings;
    std::atomic<bool> unused{false};
    RawJoiner joiner(RawJoiner::AfterDeal::Leave, unused);
    TableRobot robot(DeclaringHost(true));
    QString sheetPoints;
    robot.holdStill = [&sheetPoints](QWidget*) {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && modal->objectName() == QLatin1String("frmResult"))
        sheetPoints = modal->findChild<QLabel*>(QStringLiteral("labMyPoints"))->text();
      return false;
    };

    QCOMPARE(RunHost(settings, 20, joiner), 2);
    QVERIFY(joiner.Finish());
    QCOMPARE(joiner.failedStep, QString());
    QVERIFY(sheetPoints.toInt() > 0);  // 6♠ made: two points of pool
    QCOMPARE(robot.Log().boxes,
             QStringList{QStringLiteral("Игра закончена: Гость прерывает игру. Ваш выигрыш в "
                                        "вистах: %1.")
                             .arg(sheetPoints)});
    QCOMPARE(joiner.afterDeal.count("Kerbo"), 0);
  }

  void leaving_data() {
    QTest::addColumn<int>("poolLength");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("quitMessages");
    QTest::newRow("during the game: asked, then 014")
        << 20 << QStringList{QStringLiteral("Выход: Вы уверены в том, что хотите закончить игру?")}
        << 1;
    // A pool of one is full after one game, and the excess fills the other.
    QTest::newRow("at the end of the game: neither") << 1 << QStringList{} << 0;
  }

  void leaving() {
    QFETCH(int, poolLength);
    QFETCH(QStringList, boxes);
    QFETCH(int, quitMessages);
    QTemporaryDir settings;
    std::atomic<bool> unused{false};
    RawJoiner joiner(RawJoiner::AfterDeal::WatchTillTheEnd, unused);
    TableRobot robot(DeclaringHost(false));

    QCOMPARE(RunHost(settings, static_cast<std::int16_t>(poolLength), joiner), 0);
    QVERIFY(joiner.Finish());
    QCOMPARE(joiner.failedStep, QString());
    QCOMPARE(robot.Log().sheets, 1);
    QCOMPARE(robot.Log().boxes, boxes);
    QCOMPARE(robot.Log().statuses.contains(QStringLiteral("Игра закончена.")), quitMessages == 0);
    QCOMPARE(joiner.afterDeal.count("Kerbo014:"), quitMessages);
    // Nothing else follows the deal: no next deal, no window-closed notice.
    QCOMPARE(joiner.afterDeal.count("Kerbo"), quitMessages);
    // The game is over either way; the start dialog comes back over the table.
    QCOMPARE(robot.Log().welcomes, 2);
  }
};

QTEST_MAIN(SheetFlowTest)
#include "sheet_flow_test.moc"
