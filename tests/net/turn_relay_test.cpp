#include "net/turn_relay.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "net/event_wait.h"
#include "net/router_door.h"

namespace tarvelin {
namespace {

constexpr int kWatchdogMilliseconds = 15000;
const std::string kUser = "alice";
const std::string kPassword = "тайна-42";

bool WaitUntil(const std::function<bool()>& condition, int milliseconds = kWatchdogMilliseconds) {
  QDeadlineTimer watchdog(milliseconds);
  while (!condition()) {
    if (watchdog.hasExpired()) return false;
    Pause(0.01);
  }
  return true;
}

std::uint16_t FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// coturn on the loopback, as the players would run it: long-term logins,
// TCP only. `serverRelay` is the option the help asks for.
class Coturn {
 public:
  struct Options {
    bool serverRelay = true;
    int maxLifetime = 0;  // 0: the server's own
    int staleNonce = 0;   // 0: nonces never age
  };

  explicit Coturn(Options options) {
    port_ = FreePort();
    QStringList args{QStringLiteral("-n"),
                     QStringLiteral("--listening-ip=127.0.0.1"),
                     QStringLiteral("--relay-ip=127.0.0.1"),
                     QStringLiteral("--listening-port=%1").arg(port_),
                     QStringLiteral("--lt-cred-mech"),
                     QStringLiteral("--realm=tarvelin.test"),
                     QStringLiteral("--user=%1:%2").arg(QString::fromStdString(kUser), QString::fromStdString(kPassword)),
                     QStringLiteral("--userdb=%1/turndb").arg(dir_.path()),
                     QStringLiteral("--pidfile=%1/turnserver.pid").arg(dir_.path()),
                     QStringLiteral("--no-udp"),
                     QStringLiteral("--no-tls"),
                     QStringLiteral("--no-dtls"),
                     QStringLiteral("--no-udp-relay"),
                     QStringLiteral("--no-cli"),
                     QStringLiteral("--allow-loopback-peers"),
                     QStringLiteral("--log-file=stdout"),
                     QStringLiteral("--simple-log")};
    if (options.serverRelay) args << QStringLiteral("--server-relay");
    if (options.maxLifetime > 0)
      args << QStringLiteral("--max-allocate-lifetime=%1").arg(options.maxLifetime);
    if (options.staleNonce > 0) args << QStringLiteral("--stale-nonce=%1").arg(options.staleNonce);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStandardPaths::findExecutable(QStringLiteral("turnserver")), args);
    // Ready once its TCP listener takes a connection (what it prints is
    // buffered on the way here).
    ready_ = WaitUntil([this] {
      if (process_.state() == QProcess::NotRunning) return true;
      QTcpSocket probe;
      probe.connectToHost(QHostAddress::LocalHost, port_);
      return probe.waitForConnected(200);
    }) && process_.state() == QProcess::Running;
  }
  ~Coturn() {
    process_.terminate();
    process_.waitForFinished(3000);
  }
  bool Ready() const { return ready_; }
  std::uint16_t Port() const { return port_; }
  QByteArray Log() { return log_ += process_.readAll(); }

 private:
  QTemporaryDir dir_;
  QProcess process_;
  QByteArray log_;
  std::uint16_t port_ = 0;
  bool ready_ = false;
};

RelaySettings ServerOf(const Coturn& coturn, const std::string& password = kPassword) {
  return {"127.0.0.1", coturn.Port(), kUser, password};
}

// What came to the host through the relay.
struct Arrivals {
  std::vector<std::unique_ptr<QTcpSocket>> sockets;
};

bool WaitAllocated(TurnRelay& relay) {
  return WaitUntil([&relay] {
    return relay.CurrentState() == TurnRelay::State::Allocated ||
           relay.CurrentState() == TurnRelay::State::Failed;
  }) && relay.CurrentState() == TurnRelay::State::Allocated;
}

// A friend's plain TCP connection to the relayed address.
std::unique_ptr<QTcpSocket> Dial(const QString& relayed) {
  auto socket = std::make_unique<QTcpSocket>();
  const int colon = relayed.lastIndexOf(u':');
  socket->connectToHost(relayed.left(colon), relayed.mid(colon + 1).toUShort());
  return socket;
}

QByteArray ReadAtLeast(QTcpSocket& socket, qsizetype bytes) {
  QByteArray read;
  WaitUntil([&] {
    read += socket.readAll();
    return read.size() >= bytes;
  });
  return read;
}

class TurnRelayTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("turnserver")).isEmpty())
      QSKIP("coturn is not installed (scripts/install-deps.sh installs it)");
  }

  // A friend who only speaks TCP reaches the host through the relay; what he
  // sends at once, before the host has bound his connection, is not lost.
  void carriesBytesBothWays() {
    Coturn coturn({});
    QVERIFY(coturn.Ready());
    TurnRelay relay(ServerOf(coturn));
    Arrivals arrivals;
    relay.OnPeer([&arrivals](QTcpSocket* socket) { arrivals.sockets.emplace_back(socket); });
    relay.Start();
    QVERIFY2(WaitAllocated(relay), qPrintable(relay.Problem() + " " + relay.Detail()));
    QVERIFY(relay.RelayedAddress().startsWith(QStringLiteral("127.0.0.1:")));

    auto peer = Dial(relay.RelayedAddress());
    QVERIFY(peer->waitForConnected(5000));
    peer->write("Kerbo002:Петя");
    QVERIFY(WaitUntil([&] { return !arrivals.sockets.empty(); }));
    QTcpSocket& host = *arrivals.sockets.front();
    QCOMPARE(ReadAtLeast(host, 13), QByteArray("Kerbo002:Петя"));
    host.write("Kerbo008:");
    QCOMPARE(ReadAtLeast(*peer, 9), QByteArray("Kerbo008:"));
  }

  void refusedLoginIsToldPlainly() {
    Coturn coturn({});
    QVERIFY(coturn.Ready());
    TurnRelay relay(ServerOf(coturn, "не тот"));
    relay.Start();
    QVERIFY(WaitUntil([&] { return relay.CurrentState() == TurnRelay::State::Failed; }));
    QVERIFY2(relay.Problem().contains(QStringLiteral("не принял имя пользователя или пароль")),
             qPrintable(relay.Problem()));
    QVERIFY(relay.RelayedAddress().isEmpty());
  }

  void silentServerIsToldPlainly() {
    TurnRelay relay(RelaySettings{"127.0.0.1", FreePort(), kUser, kPassword});
    relay.Start();
    QVERIFY(WaitUntil([&] { return relay.CurrentState() == TurnRelay::State::Failed; }));
    QVERIFY2(relay.Problem().contains(QStringLiteral("не отвечает")), qPrintable(relay.Problem()));
  }

  // The server grants a few seconds and its nonces age within one: the
  // allocation outlives its first lifetime only when the refresh gets
  // through after a stale-nonce answer. (coturn grants its usual lifetime
  // to a refresh, so one is enough.)
  void refreshKeepsTheAllocationPastItsLifetime() {
    Coturn coturn({true, 4, 1});
    QVERIFY(coturn.Ready());
    TurnRelay relay(ServerOf(coturn));
    relay.SetLifetimeSeconds(4);
    relay.Start();
    QVERIFY(WaitAllocated(relay));
    Pause(9.0);
    QCOMPARE(relay.CurrentState(), TurnRelay::State::Allocated);
    QVERIFY(relay.Refreshes() >= 1);
    // The relayed port still takes callers (coturn closes it with the
    // allocation).
    auto peer = Dial(relay.RelayedAddress());
    QVERIFY(peer->waitForConnected(5000));
  }

  // Released, the relayed address takes nobody any more.
  void releaseEndsTheAllocation() {
    Coturn coturn({});
    QVERIFY(coturn.Ready());
    auto relay = std::make_unique<TurnRelay>(ServerOf(coturn));
    relay->Start();
    QVERIFY(WaitAllocated(*relay));
    const QString relayed = relay->RelayedAddress();
    relay.reset();
    Pause(0.5);
    auto peer = Dial(relayed);
    QVERIFY(!peer->waitForConnected(2000) || peer->waitForDisconnected(3000));
  }

  // The host's door asks the relay beside the router: the relayed address
  // comes last of all, after the computer's own; a refused login is the
  // reason instead.
  void doorOffersTheRelayedAddressLast_data() {
    QTest::addColumn<QString>("password");
    QTest::newRow("login taken") << QString::fromStdString(kPassword);
    QTest::newRow("login refused") << QStringLiteral("не тот");
  }
  void doorOffersTheRelayedAddressLast() {
    QFETCH(QString, password);
    Coturn coturn({});
    QVERIFY(coturn.Ready());
    RouterDoor door;
    door.SetRelay(ServerOf(coturn, password.toStdString()));
    door.Open(FreePort());
    QVERIFY(WaitUntil([&] { return door.Settled(); }));
    QVERIFY(!door.Offered().empty());
    const bool refused = password.toStdString() != kPassword;
    const auto& last = door.Offered().back();
    QCOMPARE(last.kind == OfferedAddress::Kind::Relay, !refused);
    const auto relayed = std::count_if(door.Offered().begin(), door.Offered().end(),
                                       [](const OfferedAddress& a) { return a.kind == OfferedAddress::Kind::Relay; });
    QCOMPARE(relayed, refused ? 0 : 1);
    const bool told = std::any_of(door.Missing().begin(), door.Missing().end(), [](const QString& reason) {
      return reason.contains(QStringLiteral("не принял имя пользователя или пароль"));
    });
    QCOMPARE(told, refused);
    if (!refused) QCOMPARE(last.note, QStringLiteral("через сервер-посредник"));
  }

  // Why the help asks for "server-relay": without it coturn lets nobody
  // through to a TCP allocation whose owner could not name him in advance.
  void withoutServerRelayTheFriendIsRefused() {
    Coturn coturn({false, 0, 0});
    QVERIFY(coturn.Ready());
    TurnRelay relay(ServerOf(coturn));
    Arrivals arrivals;
    relay.OnPeer([&arrivals](QTcpSocket* socket) { arrivals.sockets.emplace_back(socket); });
    relay.Start();
    QVERIFY(WaitAllocated(relay));
    auto peer = Dial(relay.RelayedAddress());
    const bool connected = peer->waitForConnected(3000);
    if (connected) QVERIFY(peer->waitForDisconnected(5000) || peer->state() != QAbstractSocket::ConnectedState);
    QVERIFY(arrivals.sockets.empty());
  }
};

}  // namespace
}  // namespace tarvelin

QTEST_GUILESS_MAIN(tarvelin::TurnRelayTest)
#include "turn_relay_test.moc"
