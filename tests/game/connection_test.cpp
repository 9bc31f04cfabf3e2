// The start of a game and its endings on the connection: a host facing a
// hand-driven joiner over a raw socket, a port that is taken, a host that is
// not there.

#include <QTcpServer>
#include <QtTest>

#include "game/session.h"
#include "raw_peer.h"

using namespace tarvelin;
using namespace tarvelin::test;

class ConnectionTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The joiner names itself, receives the conventions and the first deal,
  // then its connection closes while the host waits for its bid: the host
  // reports with the joiner's name and ends.
  void aClosedConnectionEndsTheHostsWait() {
    Side host;
    host.game.pacing = Pacing::None();
    host.game.conventionsLine = "20;01100100112";
    const std::uint16_t port = host.StartHost();
    RawPeer joiner;
    QVERIFY(joiner.Connect(port));
    QVERIFY(joiner.ReadUntil("Kerbo008:"));
    joiner.Send("Kerbo002:Вася");
    QVERIFY(joiner.ReadUntil("Kerbo008:", 2));
    QVERIFY(joiner.received.contains("Kerbo030:20;01100100112"));
    QVERIFY(joiner.received.contains("Kerbo002:"));
    joiner.socket.close();

    QVERIFY(host.Finish(20000));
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
