#include "net/host_dialer.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QtTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <functional>
#include <optional>
#include <vector>

#include "net/event_wait.h"
#include "net/inbox.h"
#include "net/link.h"

namespace tarvelin {
namespace {

constexpr int kWatchdogMilliseconds = 15000;

bool WaitUntil(const std::function<bool()>& condition) {
  QDeadlineTimer watchdog(kWatchdogMilliseconds);
  while (!condition()) {
    if (watchdog.hasExpired()) return false;
    Pause(0.005);
  }
  return true;
}

// A port on 127.0.0.1 that takes no more connections and answers nothing:
// its backlog is full, so the kernel drops every new SYN, as a host behind
// a dead route would. Closed with the object.
class SilentPort {
 public:
  SilentPort() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
    ::listen(listener_, 0);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    for (int& filler : fillers_) {
      filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(filler, reinterpret_cast<sockaddr*>(&address), size);
    }
    Pause(0.2);  // the fillers' handshakes take the backlog
  }
  ~SilentPort() {
    for (int filler : fillers_) ::close(filler);
    ::close(listener_);
  }
  std::uint16_t Port() const { return port_; }

 private:
  int listener_ = -1;
  int fillers_[4] = {-1, -1, -1, -1};
  std::uint16_t port_ = 0;
};

struct Outcome {
  QTcpSocket* socket = nullptr;
  std::optional<SocketFailure> failure;
  QString text;
  bool Done() const { return socket != nullptr || failure.has_value(); }
};

HostDialer::Handlers Recording(Outcome& outcome) {
  return {[&outcome](QTcpSocket* socket) { outcome.socket = socket; },
          [&outcome](SocketFailure failure, const QString& text) {
            outcome.failure = failure;
            outcome.text = text;
          }};
}

class HostDialerTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A host listening on all interfaces is reached by every form the player
  // may type for this computer, IPv6 among them.
  void joinerReachesHostAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withPort");
    QTest::newRow("IPv6 in brackets with port") << "[::1]:%1" << true;
    QTest::newRow("bare IPv6, port from the settings") << "::1" << false;
    QTest::newRow("IPv6 in brackets, port from the settings") << "[::1]" << false;
    QTest::newRow("IPv4 with port") << "127.0.0.1:%1" << true;
    QTest::newRow("name with port") << "localhost:%1" << true;
    QTest::newRow("name") << "localhost" << false;
  }
  void joinerReachesHostAsTyped() {
    QFETCH(QString, typed);
    QFETCH(bool, withPort);
    Variables hostState;
    Variables joinerState;
    InitInbox(hostState);
    InitInbox(joinerState);
    Link host(hostState);
    host.SetGreetingDelay(0);
    QVERIFY(host.Listen(0));
    const std::uint16_t port = host.ListeningPort();
    Link joiner(joinerState);
    // Without a port in the text the default one is used; a port in the
    // text wins over a wrong default.
    joiner.ConnectToHost(withPort ? typed.arg(port) : typed, withPort ? port + 1 : port);
    QVERIFY2(WaitUntil([&] { return joiner.CurrentState() != Link::State::Connecting; }),
             "the joiner still connects");
    QVERIFY2(joiner.IsConnected(), qPrintable(joiner.ErrorText()));
    // The host's door greets it: the connection is the game's.
    QVERIFY(WaitUntil([&] { return joinerState.Inbox.size() == 2; }));
    QCOMPARE(QString::fromStdString(joinerState.Inbox[1].Text), QStringLiteral("Kerbo008:"));
    QVERIFY(joiner.Write("Kerbo002:Гость"));
    QVERIFY(WaitUntil([&] { return host.IsConnected(); }));
  }

  // The first address of a name may be dead (refusing, or silent); the next
  // one is tried and the joiner gets through.
  void nextAddressAfterADeadOne_data() {
    QTest::addColumn<bool>("silent");
    QTest::newRow("first refuses") << false;
    QTest::newRow("first never answers") << true;
  }
  void nextAddressAfterADeadOne() {
    QFETCH(bool, silent);
    std::optional<SilentPort> silentPort;
    QTcpServer refusing;  // only holds the port number, on the other family
    std::uint16_t port = 0;
    QHostAddress dead;
    QHostAddress live;
    if (silent) {
      silentPort.emplace();
      port = silentPort->Port();
      dead = QHostAddress::LocalHost;
      live = QHostAddress::LocalHostIPv6;
    } else {
      QVERIFY(refusing.listen(QHostAddress::LocalHost, 0));
      port = refusing.serverPort();
      refusing.close();  // 127.0.0.1 now refuses on that port
      dead = QHostAddress::LocalHost;
      live = QHostAddress::LocalHostIPv6;
    }
    QTcpServer server;
    QVERIFY2(server.listen(live, port), qPrintable(server.errorString()));
    Outcome outcome;
    HostDialer dialer(Recording(outcome), nullptr);
    dialer.DialAddresses({dead, live}, port);
    QVERIFY(WaitUntil([&] { return outcome.Done(); }));
    QVERIFY2(outcome.socket != nullptr, qPrintable(outcome.text));
    QCOMPARE(outcome.socket->peerAddress(), live);
    QCOMPARE(outcome.socket->state(), QAbstractSocket::ConnectedState);
  }

  // Nobody anywhere: one failure, and a refusal is told as such.
  void everyAddressRefusing() {
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    const std::uint16_t port = holder.serverPort();
    holder.close();
    Outcome outcome;
    int reports = 0;
    HostDialer dialer({[&](QTcpSocket*) { ++reports; },
                       [&](SocketFailure failure, const QString&) {
                         ++reports;
                         outcome.failure = failure;
                       }},
                      nullptr);
    dialer.DialAddresses({QHostAddress::LocalHost, QHostAddress::LocalHost}, port);
    QVERIFY(WaitUntil([&] { return outcome.Done(); }));
    QCOMPARE(*outcome.failure, SocketFailure::Refused);
    Pause(0.2);
    QCOMPARE(reports, 1);
  }

  // A text that is no address fails at once with the reason, before any
  // look-up.
  void badTextIsRefusedWithTheReason() {
    Variables joinerState;
    InitInbox(joinerState);
    Link joiner(joinerState);
    joiner.ConnectToHost(QStringLiteral("[2001:db8::7"), 21111);
    QVERIFY(WaitUntil([&] { return joiner.CurrentState() != Link::State::Connecting; }));
    QVERIFY(joiner.HasFailed());
    QVERIFY2(joiner.ErrorText().contains(QStringLiteral("скобк")), qPrintable(joiner.ErrorText()));
  }
};

}  // namespace
}  // namespace tarvelin

QTEST_GUILESS_MAIN(tarvelin::HostDialerTest)
#include "host_dialer_test.moc"
