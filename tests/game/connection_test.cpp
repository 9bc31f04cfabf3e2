// The start of a game and its endings on the connection: a host facing a
// hand-driven joiner over a raw socket, a port that is taken, a host that is
// not there.

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>
#include <future>

#include "game/headless.h"
#include "game/session.h"
#include "net/codec.h"

using namespace tarvelin;

namespace {

// Reads until `text` has arrived (as Windows-1251 bytes), or gives up.
bool ReadUntil(QTcpSocket& socket, QByteArray& received, const QByteArray& text, int count = 1) {
  for (int i = 0; i < 200 && received.count(text) < count; ++i) {
    if (!socket.waitForReadyRead(100)) continue;
    received += socket.readAll();
  }
  return received.count(text) >= count;
}

struct HostThread {
  HeadlessGame game;
  int exitCode = -1;
  std::vector<std::string> ends;
  std::promise<std::uint16_t> listening;
  QThread* thread = nullptr;

  std::uint16_t Start() {
    game.host = true;
    game.port = 0;
    game.pacing = Pacing::None();
    game.conventionsLine = "20;01100100112";
    game.onListening = [this](std::uint16_t port) { listening.set_value(port); };
    game.onEnd = [this](const std::string& text) { ends.push_back(text); };
    std::future<std::uint16_t> port = listening.get_future();
    thread = QThread::create([this] { exitCode = RunHeadlessGame(game); });
    thread->start();
    return port.get();
  }

  bool Finish() {
    const bool done = thread->wait(20000);
    if (done) delete thread;
    return done;
  }
};

}  // namespace

class ConnectionTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The joiner names itself, receives the conventions and the first deal,
  // then its connection closes while the host waits for its bid: the host
  // reports with the joiner's name and ends.
  void aClosedConnectionEndsTheHostsWait() {
    HostThread host;
    const std::uint16_t port = host.Start();
    QTcpSocket joiner;
    joiner.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(joiner.waitForConnected(5000));
    QByteArray received;
    QVERIFY(ReadUntil(joiner, received, "Kerbo008:"));
    joiner.write(QByteArray::fromStdString("Kerbo002:" + Utf8ToCp1251("Вася")));
    QVERIFY(joiner.waitForBytesWritten(5000));
    QVERIFY(ReadUntil(joiner, received, "Kerbo008:", 2));
    QVERIFY(received.contains("Kerbo030:20;01100100112"));
    QVERIFY(received.contains("Kerbo002:"));
    joiner.close();

    QVERIFY(host.Finish());
    QCOMPARE(host.exitCode, 2);
    QCOMPARE(host.ends, std::vector<std::string>{"Вася прерывает игру. Результат игры: ничья."});
  }

  // Nobody joins, and the player closes the window: the host stops waiting
  // and ends without a report.
  void closingTheWindowEndsTheWaitForAJoiner() {
    HeadlessGame game;
    game.host = true;
    game.port = 0;
    game.pacing = Pacing::None();
    std::vector<std::string> ends;
    game.onEnd = [&ends](const std::string& text) { ends.push_back(text); };
    game.onSessionReady = [](Session& s) { QTimer::singleShot(50, [&s] { s.CloseMainWindow(); }); };
    QCOMPARE(RunHeadlessGame(game), 0);
    QVERIFY(ends.empty());
  }

  void aTakenPortIsASocketError() {
    QTcpServer squatter;
    QVERIFY(squatter.listen(QHostAddress::Any, 0));
    HeadlessGame game;
    game.host = true;
    game.port = squatter.serverPort();
    std::vector<std::string> ends;
    game.onEnd = [&ends](const std::string& text) { ends.push_back(text); };
    QCOMPARE(RunHeadlessGame(game), 2);
    QCOMPARE(ends.size(), std::size_t(1));
    QVERIFY(!ends[0].empty());
  }

  void noHostIsASocketError() {
    quint16 closedPort = 0;
    {
      QTcpServer probe;
      QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
      closedPort = probe.serverPort();
    }
    HeadlessGame game;
    game.host = false;
    game.joinHost = "127.0.0.1";
    game.port = closedPort;
    game.connectRetrySeconds = 0;
    std::vector<std::string> ends;
    game.onEnd = [&ends](const std::string& text) { ends.push_back(text); };
    QCOMPARE(RunHeadlessGame(game), 2);
    QCOMPARE(ends.size(), std::size_t(1));
    QVERIFY(!ends[0].empty());
  }
};

QTEST_GUILESS_MAIN(ConnectionTest)
#include "connection_test.moc"
