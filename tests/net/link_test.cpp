#include "net/link.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "fake_peer_view.h"
#include "net/codec.h"
#include "net/dispatcher.h"
#include "net/event_wait.h"
#include "net/inbox.h"
#include "net/message_stream.h"
#include "settings/conventions.h"

namespace tarvelin {
namespace {

// Every wait on the peer gives up after this long, so a hang fails the test.
constexpr int kWatchdogMilliseconds = 15000;

// Runs the thread's events until the condition holds; false when the watchdog
// ran out first.
bool WaitUntil(const std::function<bool()>& condition) {
  QDeadlineTimer watchdog(kWatchdogMilliseconds);
  while (!condition()) {
    if (watchdog.hasExpired()) {
      return false;
    }
    Pause(0.005);
  }
  return true;
}

std::vector<std::string> WaitingTexts(const Variables& v) {
  std::vector<std::string> texts;
  for (std::size_t i = FirstWaitingEntry(v); i < v.Inbox.size(); ++i) {
    texts.push_back(v.Inbox[i].Text);
  }
  return texts;
}

// The texts one per line, for readable failure reports.
QString Lines(const std::vector<std::string>& texts) {
  QString lines;
  for (const std::string& text : texts) {
    lines += QString::fromStdString(text) + '\n';
  }
  return lines;
}

std::size_t WaitingCount(const Variables& v) { return v.Inbox.size() - FirstWaitingEntry(v); }

QByteArray Bytes(std::string_view text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// One message of every kind, the last one a name that could always go on.
std::vector<std::string> Catalogue() {
  return {
      "Kerbo008:",
      "Kerbo002:Вася",
      "Kerbo030:20;01100100112",
      "Kerbo003:B482A392C4C1E1D371D272E2E374C3C284A4D1739493A2A1839181E4B2B1D4B3",
      "Kerbo004:72E2E374C3C284A4D173",
      "Kerbo005:9493A2A1839181E4B2B1",
      "Kerbo006:B482A392C4C1E1D371D2",
      "Kerbo007:D4B3",
      "Kerbo009: 1",
      "Kerbo009: 14.5",
      "Kerbo009:-1",
      "Kerbo010:C3",
      "Kerbo011: 14.5",
      "Kerbo012:7172",
      "Kerbo013:True",
      "Kerbo013:False",
      "Kerbo014:",
      "Kerbo015:",
      "Kerbo019:",
      "Kerbo020:",
      "Kerbo021:",
      "Kerbo022:",
      "Kerbo023:",
      "Kerbo024:",
      "Kerbo025:",
      "Kerbo026:",
      "Kerbo027:",
      "Kerbo028:Привет, Вася! Ёлки-палки, 100%",
      "Kerbo029:21",
      "Kerbo031:",
      "Kerbo002:Ёжик в тумане",
  };
}

// A host Link with a joiner Link connected to it, each with its own state.
// The host lets the joiner in once it has answered the greeting with its
// name; both inboxes are then emptied.
struct Pair {
  Pair() {
    InitInbox(hostState);
    InitInbox(joinerState);
    host.SetGreetingDelay(0);
  }
  bool Connect() {
    if (!host.Listen(0)) {
      return false;
    }
    joiner.ConnectToHost("localhost", host.ListeningPort());
    if (!WaitUntil([&] { return WaitingCount(joinerState) == 1; })) return false;
    if (WaitingTexts(joinerState) != std::vector<std::string>{"Kerbo008:"}) return false;
    if (!joiner.Write("Kerbo002:Гость")) return false;
    if (!WaitUntil([&] { return host.IsConnected() && WaitingCount(hostState) == 1; })) {
      return false;
    }
    InitInbox(hostState);
    InitInbox(joinerState);
    return true;
  }
  Variables hostState;
  Variables joinerState;
  Link host{hostState};
  Link joiner{joinerState};
};

// Sends the dispatcher's answers over a Link.
class LinkSender : public MessageSender {
 public:
  explicit LinkSender(Link& link) : link_(link) {}
  void SendMessage(const std::string& message) override { link_.Write(message); }

 private:
  Link& link_;
};

}  // namespace

class LinkTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Both ends of a game connection ask the system to notice a silent death:
  // probes after a quiet spell, and a limit for unacknowledged bytes.
  void bothEndsWatchForASilentLink() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    auto* calling = new QTcpSocket;
    calling->connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(calling->waitForConnected(5000));
    QVERIFY(server.waitForNewConnection(5000));
    QObject owner;
    MessageStream accepted(server.nextPendingConnection(), &owner);
    MessageStream called(calling, &owner);
    for (MessageStream* stream : {&accepted, &called}) {
      const auto descriptor = static_cast<int>(stream->Socket().socketDescriptor());
      auto option = [descriptor](int level, int name) {
        int value = -1;
        socklen_t size = sizeof value;
        getsockopt(descriptor, level, name, &value, &size);
        return value;
      };
      // The figures the README and the help give the player: probes after
      // 10 s of quiet, every 5 s, 3 of them; 30 s for unacknowledged bytes.
      QCOMPARE(option(SOL_SOCKET, SO_KEEPALIVE), 1);
      QCOMPARE(option(IPPROTO_TCP, TCP_KEEPIDLE), 10);
      QCOMPARE(option(IPPROTO_TCP, TCP_KEEPINTVL), 5);
      QCOMPARE(option(IPPROTO_TCP, TCP_KEEPCNT), 3);
      QCOMPARE(option(IPPROTO_TCP, TCP_USER_TIMEOUT), 30000);
    }
  }

  void hostAndJoinerExchangeTheWholeCatalogue() {
    Pair pair;
    QVERIFY(pair.Connect());
    QVERIFY(pair.host.ListeningPort() != 0);

    const std::vector<std::string> catalogue = Catalogue();
    for (const std::string& message : catalogue) {
      QVERIFY(pair.host.Write(message));
    }
    QVERIFY(WaitUntil([&] { return WaitingCount(pair.joinerState) >= catalogue.size(); }));
    Pause(0.1);  // anything surplus would have arrived by now
    QCOMPARE(Lines(WaitingTexts(pair.joinerState)), Lines(catalogue));

    const std::vector<std::string> answers = {"Kerbo002:Петя", "Kerbo009: 2", "Kerbo008:"};
    for (const std::string& message : answers) {
      QVERIFY(pair.joiner.Write(message));
    }
    QVERIFY(WaitUntil([&] { return WaitingCount(pair.hostState) >= answers.size(); }));
    QCOMPARE(Lines(WaitingTexts(pair.hostState)), Lines(answers));
  }

  void gluedAndSplitArrivalsFromARawPeer() {
    Variables state;
    InitInbox(state);
    Link host(state);
    host.SetQuietTime(60000);  // only tags and whole forms may end a message here
    QVERIFY(host.Listen(0));
    QTcpSocket peer;
    peer.connectToHost("127.0.0.1", host.ListeningPort());
    QVERIFY(WaitUntil([&] { return peer.bytesAvailable() > 0; }));
    QCOMPARE(peer.readAll(), QByteArray("Kerbo008:"));

    const std::vector<std::string> arrivals = {
        "Kerbo002:\xCF\xE5\xF2\xFF",          // the peer names itself ("Петя")
        "Kerbo010:C3Kerbo008:Kerbo009: 14.",  // glued, the last one cut
        "5Kerb",                              // misere, then a cut tag
        "o002:\xC2\xE0",                      // a name cut in the middle ("Ва")
        "\xF1\xFFKerbo013:Tr",                // ("ся")
        "ueKerbo0",
        "08:",
    };
    for (const std::string& arrival : arrivals) {
      peer.write(Bytes(arrival));
      peer.flush();
      DispatchPendingEvents();
    }
    const std::vector<std::string> expected = {
        "Kerbo002:Петя", "Kerbo010:C3",   "Kerbo008:", "Kerbo009: 14.5",
        "Kerbo002:Вася", "Kerbo013:True", "Kerbo008:"};
    QVERIFY(WaitUntil([&] { return WaitingCount(state) >= expected.size(); }));
    QCOMPARE(Lines(WaitingTexts(state)), Lines(expected));
  }

  void lastOpenMessageIsTakenAfterTheQuietTime() {
    Pair pair;
    QVERIFY(pair.Connect());
    // A name can always go on: nothing but the settle time ends it.
    QVERIFY(pair.host.Write("Kerbo002:Вася"));
    QVERIFY(WaitUntil([&] { return WaitingCount(pair.joinerState) == 1; }));
    QCOMPARE(Lines(WaitingTexts(pair.joinerState)),
             Lines(std::vector<std::string>{"Kerbo002:Вася"}));
  }

  void peerClosingWhileTheOtherSideWaits() {
    Variables state;
    InitInbox(state);
    Link host(state);
    host.SetQuietTime(60000);  // the close itself must hand over the open message
    QVERIFY(host.Listen(0));
    {
      QTcpSocket peer;
      peer.connectToHost("127.0.0.1", host.ListeningPort());
      QVERIFY(WaitUntil([&] { return peer.bytesAvailable() > 0; }));
      // The name is ended by the next tag; with it the peer is let in.
      peer.write(Bytes(Utf8ToCp1251("Kerbo002:ПетяKerbo010:C3Kerbo028:до свидания")));
      peer.disconnectFromHost();
      QVERIFY(WaitUntil([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
    }
    // The waiting side: nothing but the event loop until the link is gone.
    bool watchdogFired = false;
    QTimer::singleShot(kWatchdogMilliseconds, [&] { watchdogFired = true; });
    while (!host.IsClosed() && !watchdogFired) {
      WaitForEvents();
    }
    QVERIFY(host.IsClosed());
    QCOMPARE(
        Lines(WaitingTexts(state)),
        Lines((std::vector<std::string>{"Kerbo002:Петя", "Kerbo010:C3", "Kerbo028:до свидания"})));
    QVERIFY(!host.Write("Kerbo008:"));
  }

  // The peer's Link goes away with its program, right after its last message.
  void peerProgramEndingClosesTheLink() {
    Pair pair;
    QVERIFY(pair.Connect());
    QVERIFY(pair.joiner.Write("Kerbo014:"));
    pair.joiner.Close();
    QVERIFY(WaitUntil([&] { return pair.host.IsClosed(); }));
    QCOMPARE(Lines(WaitingTexts(pair.hostState)), Lines(std::vector<std::string>{"Kerbo014:"}));
  }

  void secondJoinerIsRefused() {
    Pair pair;
    QVERIFY(pair.Connect());
    Variables otherState;
    Link other(otherState);
    other.ConnectToHost("127.0.0.1", pair.host.ListeningPort());
    QVERIFY(WaitUntil([&] { return other.HasFailed(); }));
    QVERIFY(!other.ErrorText().isEmpty());
    QVERIFY(pair.host.IsConnected());
    QVERIFY(pair.host.Write("Kerbo008:"));
    QVERIFY(WaitUntil([&] { return WaitingCount(pair.joinerState) == 1; }));
  }

  void connectionRefusedFailsWithAnErrorText() {
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const std::uint16_t freePort = probe.serverPort();
    probe.close();

    Variables state;
    Link joiner(state);
    joiner.ConnectToHost("127.0.0.1", freePort);
    QVERIFY(WaitUntil([&] { return joiner.HasFailed(); }));
    QVERIFY(!joiner.ErrorText().isEmpty());
    QVERIFY(!joiner.IsConnected());
    QVERIFY(!joiner.Write("Kerbo008:"));
  }

  // The kind of failure, which the windows put into the player's words.
  void failedConnectionsTellTheirKind_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("failure");
    QTest::newRow("nobody listens") << "127.0.0.1" << int(SocketFailure::Refused);
    QTest::newRow("no such computer")
        << "no-such-computer.invalid" << int(SocketFailure::HostNotFound);
  }

  void failedConnectionsTellTheirKind() {
    QFETCH(QString, host);
    QFETCH(int, failure);
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const std::uint16_t freePort = probe.serverPort();
    probe.close();

    Variables state;
    Link joiner(state);
    joiner.ConnectToHost(host, freePort);
    QVERIFY(WaitUntil([&] { return joiner.HasFailed(); }));
    QCOMPARE(int(joiner.Failure()), failure);
  }

  void portInUseFailsWithAnErrorText() {
    QTcpServer occupant;
    QVERIFY(occupant.listen(QHostAddress::Any, 0));
    Variables state;
    Link host(state);
    QVERIFY(!host.Listen(occupant.serverPort()));
    QVERIFY(host.HasFailed());
    QVERIFY(!host.ErrorText().isEmpty());
    QCOMPARE(host.Failure(), SocketFailure::PortTaken);
  }

  void writeNeedsAnOpenConnection() {
    Variables state;
    Link link(state);
    QVERIFY(!link.Write("Kerbo008:"));
    QVERIFY(link.Listen(0));
    QVERIFY(!link.Write("Kerbo008:"));
    QCOMPARE(link.CurrentState(), Link::State::Listening);
  }

  void pauseKeepsEventsRunningForTheWholeTime() {
    bool timerRan = false;
    QTimer::singleShot(10, [&] { timerRan = true; });
    QElapsedTimer clock;
    clock.start();
    Pause(0.05);
    QVERIFY(clock.elapsed() >= 50);
    QVERIFY(timerRan);
  }

  // The opening of a game, each instance on its own thread with its own Link
  // and state: the host's step signal, the joiner's name, the conventions.
  void twoInstancesOnTheirOwnThreads() {
    std::promise<std::uint16_t> portPromise;
    std::future<std::uint16_t> port = portPromise.get_future();
    Conventions hostConventions;
    StandardConventions(hostConventions, 1);
    hostConventions.Pool = 30;

    std::string hostSaw;
    bool hostOk = false;
    std::unique_ptr<QThread> hostThread(QThread::create([&] {
      Variables v;
      InitInbox(v);
      Link link(v);
      test::FakePeerView view;
      LinkSender sender(link);
      if (!link.Listen(0)) {
        portPromise.set_value(0);
        return;
      }
      portPromise.set_value(link.ListeningPort());
      // The link greets the caller ("Kerbo008:") and lets it in with its name.
      if (!WaitUntil([&] { return ProcessInbox(v, view, sender) && v.Connected; })) {
        return;
      }
      hostSaw = v.OpponentName;
      hostOk = link.Write("Kerbo030:" + ConventionsToText(hostConventions));
      WaitUntil([&] { return link.IsClosed(); });  // the joiner leaves first
    }));

    Conventions joinerGot;
    bool joinerOk = false;
    std::unique_ptr<QThread> joinerThread(QThread::create([&] {
      Variables v;
      InitInbox(v);
      Link link(v);
      test::FakePeerView view;
      LinkSender sender(link);
      link.ConnectToHost("localhost", port.get());
      v.PeerDone = false;
      if (!WaitUntil([&] {
            ProcessInbox(v, view, sender);
            return v.PeerDone;
          })) {
        return;
      }
      if (!link.Write("Kerbo002:" + DefuseTags("Вася"))) {
        return;
      }
      joinerOk = WaitUntil([&] {
        ProcessInbox(v, view, sender);
        return v.ConventionsReceived;
      });
      joinerGot = v.Conv;
    }));

    hostThread->start();
    joinerThread->start();
    QVERIFY(joinerThread->wait(QDeadlineTimer(2 * kWatchdogMilliseconds)));
    QVERIFY(hostThread->wait(QDeadlineTimer(2 * kWatchdogMilliseconds)));
    QVERIFY(hostOk);
    QVERIFY(joinerOk);
    QCOMPARE(hostSaw, std::string("Вася"));
    QVERIFY(joinerGot == hostConventions);
  }
};

}  // namespace tarvelin

QTEST_GUILESS_MAIN(tarvelin::LinkTest)
#include "link_test.moc"
