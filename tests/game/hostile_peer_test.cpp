// What a careless or hostile peer can do to a real instance over a raw
// socket: stray callers at the host's door, messages out of their place,
// tags split across segments, floods, names full of control bytes, and a
// connection that closes during a long pause.

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <cstring>

#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bot_pair.h"
#include "cutting_relay.h"
#include "cards/deck.h"
#include "core/seats.h"
#include "net/joiner_gate.h"
#include "net/splitter.h"
#include "raw_peer.h"
#include "scripted_player.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

const std::string kRefused = "Соперник прислал недопустимое сообщение.";
const std::string kSochiLine = "20;01100100112";
// A well-formed continue check: welcome only at the start of a continued game.
const QString kContinueCheck =
    "Kerbo032:00112233445566aa;00006:0123456789abcdef;00007:fedcba9876543210";

// A host whose player passes every time and otherwise plays as the computer.
struct PassingHost {
  Side side;
  Seen seen;
  Session* session = nullptr;

  explicit PassingHost(const std::string& conventions, Pacing pacing = Pacing::None()) {
    side.game.conventionsLine = conventions;
    side.game.pacing = pacing;
    side.game.name = "Хозяин";
    side.game.seed = 5;
    Script script;
    script.everyBid = kPass;
    UseScript(side.game, script, &seen, &session);
  }
};

// A raw joiner let in by the host and dealt the first deal: it is to bid.
bool JoinAndReceiveTheDeal(RawPeer& joiner, std::uint16_t port, const std::string& nameBytes) {
  if (!joiner.Connect(port) || !joiner.ReadUntil("Kerbo008:")) return false;
  joiner.SendBytes("Kerbo002:" + nameBytes);
  return joiner.ReadUntil("Kerbo008:", 2);
}

// The first deal of a host, seeded.
Variables SeededDeal() {
  Variables v;
  v.IsHost = true;
  v.DealerNo = kHostPlayer;
  SetSeats(v);
  MakeDeck(v);
  Rng rng(3);
  ShuffleDeck(v, rng);
  DealCards(v);
  return v;
}

// The messages of that deal; `broken` gives the dummy the host's own hand.
std::vector<std::string> DealMessages(bool broken) {
  const Variables v = SeededDeal();
  const Hand& dummy = broken ? v.HandCntr : HandAt(v, DummyPlace(v));
  return {"Kerbo002:Хозяин",
          "Kerbo003:" + EncodeCards(v.Deck),
          "Kerbo004:" + EncodeCards(v.HandCntr),
          "Kerbo005:" + EncodeCards(HandAt(v, PlaceOf(v, kJoinerPlayer))),
          "Kerbo006:" + EncodeCards(dummy),
          "Kerbo007:" + EncodeCards(v.Talon),
          "Kerbo008:"};
}

// Set for a copy of this test program that runs inside a network namespace
// of its own, where it may take the loopback down.
constexpr char kInPrivateNetwork[] = "TARVELIN_TEST_IN_PRIVATE_NETWORK";

// The loopback of this network namespace up or down; false when the system
// does not allow it.
bool SetLoopback(bool up) {
  const int descriptor = socket(AF_INET, SOCK_DGRAM, 0);
  if (descriptor < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool done = ioctl(descriptor, SIOCGIFFLAGS, &request) == 0;
  if (up) {
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
  } else {
    request.ifr_flags = static_cast<short>(request.ifr_flags & ~IFF_UP);
  }
  done = done && ioctl(descriptor, SIOCSIFFLAGS, &request) == 0;
  close(descriptor);
  return done;
}

// The arguments of unshare(1) that give a private network namespace here
// (plainly, or inside a user namespace of its own); empty when none does.
QStringList PrivateNetworkArguments() {
  for (const QStringList& arguments : {QStringList{"-n"}, QStringList{"-rn"}}) {
    QProcess probe;
    probe.start("unshare", arguments + QStringList{"true"});
    if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
        probe.exitCode() == 0)
      return arguments;
  }
  return {};
}

// Runs one test function of this program again inside a private network
// namespace, where it may take the loopback down, and passes on its lines
// that hold `shown`. Skips where the system makes no such namespace.
void RunInPrivateNetwork(const char* function, const char* shown) {
  const QStringList unshare = PrivateNetworkArguments();
  if (unshare.isEmpty()) QSKIP("this system makes no private network namespace (unshare -n or -rn)");
  QProcess inside;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kInPrivateNetwork, "1");
  inside.setProcessEnvironment(environment);
  inside.setProcessChannelMode(QProcess::MergedChannels);
  inside.start("unshare",
               unshare + QStringList{QCoreApplication::applicationFilePath(), function});
  const bool ended = inside.waitForFinished(240000);
  const QByteArray output = inside.readAll();
  if (!ended) inside.kill();
  QVERIFY2(ended && inside.exitCode() == 0, output.constData());
  for (const QByteArray& line : output.split('\n')) {
    if (line.contains(shown)) qInfo("%s", line.constData());
  }
}

// Callers that connect, say nothing, and call again as soon as they are
// dropped, on a thread of their own until they are stopped.
class SilentCallers {
 public:
  SilentCallers(std::uint16_t port, int count) {
    thread_ = QThread::create([this, port, count] { Run(port, count); });
    thread_->start();
  }
  ~SilentCallers() { Stop(); }

  // Callers greeted by the host so far, reconnections included.
  int Greeted() const { return greeted_; }

  void Stop() {
    if (thread_ == nullptr) return;
    stop_ = true;
    thread_->quit();
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
  }

 private:
  void Run(std::uint16_t port, int count) {
    std::vector<std::unique_ptr<QTcpSocket>> callers;
    for (int i = 0; i < count; ++i) {
      callers.push_back(std::make_unique<QTcpSocket>());
      QTcpSocket* caller = callers.back().get();
      QObject::connect(caller, &QTcpSocket::readyRead, caller, [this, caller] {
        if (caller->readAll().contains("Kerbo008:")) ++greeted_;
      });
      QObject::connect(caller, &QTcpSocket::stateChanged, caller,
                       [this, caller, port](QAbstractSocket::SocketState state) {
                         if (state != QAbstractSocket::UnconnectedState || stop_) return;
                         QTimer::singleShot(0, caller, [caller, port] {
                           caller->connectToHost(QHostAddress::LocalHost, port);
                         });
                       });
      caller->connectToHost(QHostAddress::LocalHost, port);
    }
    // Until Stop() quits it (a quit that comes before keeps it from starting).
    QEventLoop().exec();
  }

  QThread* thread_ = nullptr;
  std::atomic<bool> stop_ = false;  // no calling again: the callers are being closed
  std::atomic<int> greeted_ = 0;
};

// Connects and waits for the greeting, trying again for a while: the host
// may be opening its door again, or may just have closed it on a caller
// that came first (dropping this connection with it).
bool ConnectWhenGreeted(RawPeer& peer, std::uint16_t port) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 10000) {
    peer.received.clear();
    if (peer.Connect(port) && peer.ReadUntil("Kerbo008:")) return true;
    peer.socket.abort();
    QThread::msleep(20);
  }
  return false;
}

}  // namespace

class HostilePeerTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Callers at the host's door that never become the joiner: each is dropped
  // without a word, and the real joiner that comes next (or at the same time)
  // plays a whole game.
  void aStrayCallerLeavesTheHostListening_data() {
    QTest::addColumn<QByteArray>("bytes");  // what the caller sends
    QTest::addColumn<bool>("waitsForGreeting");
    QTest::addColumn<bool>("joinerComesMeanwhile");
    QTest::newRow("connect and close") << QByteArray() << false << false;
    QTest::newRow("an HTTP request")
        << QByteArray("GET / HTTP/1.1\r\nHost: tarvelin\r\n\r\n") << false << false;
    QTest::newRow("silence until it is dropped") << QByteArray() << true << false;
    QTest::newRow("silence while the joiner comes") << QByteArray() << true << true;
    QTest::newRow("the step signal instead of a name") << QByteArray("Kerbo008:") << true << false;
    QTest::newRow("a name of control bytes only")
        << QByteArray("Kerbo002:\x01\x1b\x07") << true << false;
    QTest::newRow("a chat line instead of a name") << QByteArray("Kerbo028:hi") << true << false;
  }

  void aStrayCallerLeavesTheHostListening() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, waitsForGreeting);
    QFETCH(bool, joinerComesMeanwhile);
    Side host;
    host.game = QuickSide(true, 31);
    host.game.conventionsLine = "2;01100100112";
    const std::uint16_t port = host.StartHost();

    RawPeer caller;
    QVERIFY(caller.Connect(port));
    if (waitsForGreeting) {
      QVERIFY(caller.ReadUntil("Kerbo008:"));
      QCOMPARE(caller.received, QByteArray("Kerbo008:"));
    }
    if (!bytes.isEmpty()) caller.SendBytes(bytes.toStdString());
    if (bytes.isEmpty() && !waitsForGreeting) caller.socket.abort();

    Side joiner;
    joiner.game = QuickSide(false, 32);
    if (joinerComesMeanwhile) {
      joiner.StartJoiner(port);
    } else if (caller.socket.state() != QAbstractSocket::UnconnectedState) {
      QVERIFY2(caller.ClosedByTheOtherSide(10000), "the host did not drop the caller");
    }
    if (!joinerComesMeanwhile) joiner.StartJoiner(port);
    QVERIFY(host.Finish());
    QVERIFY(joiner.Finish());
    QCOMPARE(host.exitCode, 0);
    QCOMPARE(joiner.exitCode, 0);
    QVERIFY(host.ends.empty());
    QVERIFY2(caller.ClosedByTheOtherSide(10000), "the caller is still connected");
  }

  // Eight callers hold every place at the door, say nothing, and call again
  // the moment they are dropped. The real joiner still gets in, and the game
  // is played to its end.
  void silentCallersDoNotLockTheJoinerOut() {
    Side host;
    host.game = QuickSide(true, 33);
    host.game.conventionsLine = "2;01100100112";
    const std::uint16_t port = host.StartHost();
    SilentCallers callers(port, static_cast<int>(JoinerGate::kMaxCandidates));
    QElapsedTimer clock;
    clock.start();
    while (callers.Greeted() < static_cast<int>(JoinerGate::kMaxCandidates)) {
      QVERIFY2(clock.elapsed() < 10000, "the callers were not all greeted");
      QThread::msleep(10);
    }
    // Long enough for each of them to have answered, had it been a joiner.
    QThread::msleep(JoinerGate::kAnswerMilliseconds + 200);

    Side joiner;
    joiner.game = QuickSide(false, 34);
    joiner.StartJoiner(port);
    QVERIFY(joiner.Finish(60000));
    QVERIFY(host.Finish(60000));
    callers.Stop();
    QCOMPARE(joiner.exitCode, 0);
    QCOMPARE(host.exitCode, 0);
    QVERIFY(joiner.ends.empty());
    QVERIFY(host.ends.empty());
  }

  // Seven silent callers wait at the door, then the joiner calls, then an
  // eighth silent caller, before the joiner has been greeted. The door is
  // full: the newcomer may only take the place of a caller that has had its
  // time to answer the greeting, never that of one not yet greeted. The
  // joiner is greeted, names itself and is dealt.
  void theDoorNeverDropsACallerNotYetGreeted_data() {
    QTest::addColumn<bool>("silentPastTheirTime");
    QTest::newRow("the silent callers still have time to answer") << false;
    QTest::newRow("the silent callers have had their time") << true;
  }

  void theDoorNeverDropsACallerNotYetGreeted() {
    QFETCH(bool, silentPastTheirTime);
    // The host greets half a second after a call, as after every send.
    Pacing pacing = Pacing::None();
    pacing.afterSend = 0.5;
    PassingHost host(kSochiLine, pacing);
    const std::uint16_t port = host.side.StartHost();
    std::vector<std::unique_ptr<RawPeer>> silent;
    for (std::size_t i = 0; i + 1 < JoinerGate::kMaxCandidates; ++i) {
      silent.push_back(std::make_unique<RawPeer>());
      QVERIFY(silent.back()->Connect(port));
    }
    for (auto& caller : silent)
      QVERIFY(caller->ReadUntil("Kerbo008:"));
    if (silentPastTheirTime) QThread::msleep(JoinerGate::kAnswerMilliseconds + 200);

    RawPeer joiner;
    QVERIFY(joiner.Connect(port));
    QThread::msleep(100);
    RawPeer eighth;
    eighth.Connect(port);

    QVERIFY2(joiner.ReadUntil("Kerbo008:"), "the joiner was dropped before its greeting");
    joiner.Send("Kerbo002:Гость");
    QVERIFY2(joiner.ReadUntil("Kerbo008:", 2), "the joiner was not dealt");
    QVERIFY(joiner.received.contains("Kerbo030:" + QByteArray::fromStdString(kSochiLine)));
    joiner.Send("Kerbo014:");
    QVERIFY(host.side.Finish());
    QCOMPARE(host.side.exitCode, 2);
    QCOMPARE(host.side.ends,
             std::vector<std::string>{"Гость прерывает игру. Результат игры: ничья."});
  }

  // A host that takes the joiner's connection and drops it at once, for the
  // first `turnedAway` connections; then it greets, reads the name and plays
  // the start of a game until it leaves. The joiner says that the host is
  // busy, and tries again for its usual time meanwhile.
  void aJoinerTurnedAwayAtTheDoorSaysSoAndTriesAgain_data() {
    QTest::addColumn<int>("turnedAway");
    QTest::addColumn<QString>("report");
    QTest::newRow("always") << 1000 << QString::fromStdString(std::string(Session::kTurnedAway));
    QTest::newRow("the first two times")
        << 2 << "Хозяин прерывает игру. Результат игры: ничья.";
  }

  void aJoinerTurnedAwayAtTheDoorSaysSoAndTriesAgain() {
    QFETCH(int, turnedAway);
    QFETCH(QString, report);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    Side joiner;
    joiner.game = QuickSide(false, 42);
    joiner.game.connectRetrySeconds = 2;
    Seen seen;
    Session* session = nullptr;
    Script script;
    script.everyBid = kPass;
    UseScript(joiner.game, script, &seen, &session);
    joiner.StartJoiner(server.serverPort());

    int accepted = 0;
    std::unique_ptr<RawPeer> host;
    while (!host && server.waitForNewConnection(5000)) {
      QTcpSocket* socket = server.nextPendingConnection();
      if (++accepted <= turnedAway) {
        socket->abort();
        delete socket;
        continue;
      }
      host = std::make_unique<RawPeer>(socket);
    }
    if (host) {
      host->Send("Kerbo008:");
      QVERIFY(host->ReadUntil("Kerbo002:"));
      host->Send("Kerbo030:" + kSochiLine);
      for (const std::string& m : DealMessages(false))
        host->Send(m);
      host->Send("Kerbo014:");
    }
    QVERIFY(joiner.Finish(30000));
    QVERIFY2(accepted >= 2, "the joiner did not try again");
    QCOMPARE(joiner.exitCode, 2);
    QCOMPARE(joiner.ends, std::vector<std::string>{report.toStdString()});
  }

  // A caller names itself and then goes, or misbehaves, before the first
  // deal has been sent: nobody has played, so the host only waits again,
  // and the next joiner gets the game.
  void aJoinerLeavingBeforeTheFirstDealLeavesTheHostWaiting_data() {
    QTest::addColumn<QByteArray>("bytes");  // what the first caller writes at once
    QTest::addColumn<QString>("then");      // "close", "reset" or "stay"
    QTest::newRow("a name, then the connection closes") << QByteArray("Kerbo002:x") << "close";
    QTest::newRow("a name, then a reset") << QByteArray("Kerbo002:x") << "reset";
    QTest::newRow("a name and leaving from the sheet")
        << QByteArray("Kerbo002:xKerbo014:") << "stay";
    QTest::newRow("a name and the window closed")
        << QByteArray("Kerbo002:xKerbo015:") << "stay";
    QTest::newRow("a name and a bid before any deal")
        << QByteArray("Kerbo002:xKerbo009:-1") << "stay";
  }

  void aJoinerLeavingBeforeTheFirstDealLeavesTheHostWaiting() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, then);
    // The host pauses a little after each send, as it does in play, so the
    // caller's going arrives while the start of the game is being sent.
    Pacing pacing = Pacing::None();
    pacing.afterSend = 0.05;
    PassingHost host(kSochiLine, pacing);
    const std::uint16_t port = host.side.StartHost();

    RawPeer caller;
    QVERIFY(caller.Connect(port));
    QVERIFY(caller.ReadUntil("Kerbo008:"));
    caller.SendBytes(bytes.toStdString());
    if (then == "close") caller.socket.disconnectFromHost();
    if (then == "reset") caller.socket.abort();

    RawPeer joiner;
    QVERIFY2(ConnectWhenGreeted(joiner, port), "the host does not let the next joiner in");
    joiner.Send("Kerbo002:Гость");
    QVERIFY2(joiner.ReadUntil("Kerbo008:", 2), "the next joiner was not dealt");
    QVERIFY(joiner.received.contains("Kerbo030:" + QByteArray::fromStdString(kSochiLine)));
    joiner.Send("Kerbo014:");
    QVERIFY(host.side.Finish());
    QCOMPARE(host.side.exitCode, 2);
    QCOMPARE(host.side.ends,
             std::vector<std::string>{"Гость прерывает игру. Результат игры: ничья."});
  }

  // A raw joiner, let in and dealt the first deal, sends these messages one
  // by one. Chat and phrases are welcome; anything that cannot belong to the
  // game at that point ends it at once: the host closes the connection and
  // reports. "{host}" stands for a card of the host's hand, "{own}" for one
  // of the joiner's, "{talon}" for the talon's payload.
  void theHostRefusesWhatCannotBelongToTheGame_data() {
    QTest::addColumn<QString>("conventions");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("repeatLast");  // the last message so many times, in one write
    QTest::addColumn<QString>("report");
    const QString refused = QString::fromStdString(kRefused);
    const QString left = "Гость прерывает игру. Результат игры: ничья.";
    const QString sochi = QString::fromStdString(kSochiLine);
    QTest::newRow("chat, a phrase and a bid are welcome")
        << sochi << QStringList{"Kerbo028:привет", "Kerbo029:5", "Kerbo009:-1", "Kerbo014:"} << 1
        << left;
    QTest::newRow("conventions from the joiner")
        << sochi << QStringList{"Kerbo030:1;20000000000"} << 1 << refused;
    QTest::newRow("unasked acceptance of rest mine")
        << sochi << QStringList{"Kerbo020:"} << 1 << refused;
    QTest::newRow("unasked acceptance of no more mine")
        << sochi << QStringList{"Kerbo023:"} << 1 << refused;
    QTest::newRow("unasked acceptance of own game")
        << sochi << QStringList{"Kerbo026:"} << 1 << refused;
    QTest::newRow("a second bid out of turn")
        << sochi << QStringList{"Kerbo009:-1", "Kerbo009:-1"} << 1 << refused;
    QTest::newRow("a jump where jumps are forbidden")
        << "20;01100101112" << QStringList{"Kerbo009: 3"} << 1 << refused;
    QTest::newRow("a card during the bidding")
        << sochi << QStringList{"Kerbo010:{own}"} << 1 << refused;
    QTest::newRow("a card the joiner does not hold")
        << sochi << QStringList{"Kerbo009:-1", "Kerbo010:{host}"} << 1 << refused;
    QTest::newRow("the step signal without a card")
        << sochi << QStringList{"Kerbo009:-1", "Kerbo008:"} << 1 << refused;
    QTest::newRow("a talon from the joiner")
        << sochi << QStringList{"Kerbo007:{talon}"} << 1 << refused;
    QTest::newRow("an offer during the bidding")
        << sochi << QStringList{"Kerbo019:"} << 1 << refused;
    QTest::newRow("a contract without a bid")
        << sochi << QStringList{"Kerbo011: 5"} << 1 << refused;
    QTest::newRow("a phrase that does not exist")
        << sochi << QStringList{"Kerbo029:64"} << 1 << refused;
    QTest::newRow("a code that is never sent") << sochi << QStringList{"Kerbo016:"} << 1 << refused;
    QTest::newRow("a continue check during the bidding")
        << sochi << QStringList{kContinueCheck} << 1 << refused;
    QTest::newRow("a continue check after a bid")
        << sochi << QStringList{"Kerbo009:-1", kContinueCheck} << 1 << refused;
    QTest::newRow("bytes without a tag")
        << sochi << QStringList{"Kerbo009:-1", "hello"} << 1 << refused;
    // Each phrase is welcome, but 200,000 of them at once pass what may wait.
    QTest::newRow("a flood of phrases") << sochi << QStringList{"Kerbo029:5"} << 200000 << refused;
  }

  void theHostRefusesWhatCannotBelongToTheGame() {
    QFETCH(QString, conventions);
    QFETCH(QStringList, messages);
    QFETCH(int, repeatLast);
    QFETCH(QString, report);
    PassingHost host(conventions.toStdString());
    const std::uint16_t port = host.side.StartHost();
    RawPeer joiner;
    QVERIFY(JoinAndReceiveTheDeal(joiner, port, Utf8ToCp1251("Гость")));

    for (qsizetype i = 0; i < messages.size(); ++i) {
      std::string message = messages[i].toStdString();
      auto fill = [&message](const std::string& token, const std::string& value) {
        if (const std::size_t at = message.find(token); at != std::string::npos)
          message.replace(at, token.size(), value);
      };
      fill("{host}", joiner.LastPayload("Kerbo004:", 2));
      fill("{own}", joiner.LastPayload("Kerbo005:", 2));
      fill("{talon}", joiner.LastPayload("Kerbo007:", 4));
      if (i + 1 < messages.size() || repeatLast == 1) {
        joiner.Send(message);
        continue;
      }
      std::string flood;
      for (int n = 0; n < repeatLast; ++n)
        flood += message;
      joiner.SendBytes(flood);
    }

    QVERIFY(host.side.Finish());
    QCOMPARE(host.side.exitCode, 2);
    QCOMPARE(host.side.ends, std::vector<std::string>{report.toStdString()});
    QVERIFY2(joiner.ClosedByTheOtherSide(10000), "the host did not close the connection");
  }

  // The host declares 6 пик, the raw joiner whists and plays the dummy's card
  // that leads the first trick. Before it, it offers "Моих больше нет", the host refuses, and the joiner goes on.
  // The offers panel stays hidden until the next turn: another offer in the
  // same turn ends the game, a card is welcome.
  void aSecondOfferInOneTurnIsRefused_data() {
    QTest::addColumn<QString>("after");  // what the joiner sends after the refusal
    QTest::addColumn<QString>("report");
    QTest::newRow("another offer") << "Kerbo019:" << QString::fromStdString(kRefused);
    QTest::newRow("the same offer again") << "Kerbo022:" << QString::fromStdString(kRefused);
    QTest::newRow("the dummy's card")
        << "Kerbo010:{dummy}" << "Гость прерывает игру. Результат игры: ничья.";
  }

  void aSecondOfferInOneTurnIsRefused() {
    QFETCH(QString, after);
    QFETCH(QString, report);
    Side host;
    host.game = QuickSide(true, 5);
    host.game.name = "Хозяин";
    host.game.conventionsLine = kSochiLine;
    Seen seen;
    Session* session = nullptr;
    Script script;
    script.bids = {0};
    script.orders = {OrderChoice{0, false}};
    script.answers = {OfferAnswer::Refuse};
    UseScript(host.game, script, &seen, &session);
    const std::uint16_t port = host.StartHost();
    RawPeer joiner;
    QVERIFY(JoinAndReceiveTheDeal(joiner, port, Utf8ToCp1251("Гость")));

    joiner.Send("Kerbo009:-1");
    QVERIFY2(joiner.ReadUntil("Kerbo011:"), "the host ordered no game");
    QVERIFY(joiner.ReadUntil("Kerbo008:", 3));
    joiner.Send("Kerbo013:True");
    joiner.Send("Kerbo008:");
    joiner.Send("Kerbo022:");
    QVERIFY2(joiner.ReadUntil("Kerbo024:"), "the host did not refuse the offer");
    std::string message = after.toStdString();
    if (message.ends_with("{dummy}")) {
      message.replace(message.find("{dummy}"), 7, joiner.LastPayload("Kerbo006:", 2));
      joiner.Send(message);
      joiner.Send("Kerbo008:");
    } else {
      joiner.Send(message);
    }
    joiner.Send("Kerbo014:");

    QVERIFY(host.Finish());
    QCOMPARE(host.exitCode, 2);
    QCOMPARE(host.ends, std::vector<std::string>{report.toStdString()});
  }

  // A raw host against a real joiner whose player passes every time:
  // "{deal}" stands for a whole first deal, "{broken deal}" for one whose
  // dummy holds the host's cards, "name?" for reading the joiner's name.
  void theJoinerRefusesWhatCannotBelongToTheGame_data() {
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("report");
    const QString refused = QString::fromStdString(kRefused);
    const QString start = "Kerbo030:" + QString::fromStdString(kSochiLine);
    QTest::newRow("the whole start, then the host leaves")
        << QStringList{"Kerbo008:", "name?", start, "{deal}", "Kerbo014:"}
        << "Хозяин прерывает игру. Результат игры: ничья.";
    QTest::newRow("a name before the greeting") << QStringList{"Kerbo002:Хозяин"} << refused;
    QTest::newRow("conventions twice")
        << QStringList{"Kerbo008:", "name?", start, start} << refused;
    QTest::newRow("conventions of a fourth variant")
        << QStringList{"Kerbo008:", "name?", "Kerbo030:20;31100100112"} << refused;
    QTest::newRow("conventions with a field out of range")
        << QStringList{"Kerbo008:", "name?", "Kerbo030:20;01100100113"} << refused;
    QTest::newRow("a deal that is not a pack")
        << QStringList{"Kerbo008:", "name?", start, "{broken deal}"} << refused;
    QTest::newRow("a second bid out of turn")
        << QStringList{"Kerbo008:", "name?", start, "{deal}", "Kerbo009:-1", "Kerbo009:-1"}
        << refused;
    QTest::newRow("an answer nobody asked for")
        << QStringList{"Kerbo008:", "name?", start, "{deal}", "Kerbo026:"} << refused;
    QTest::newRow("a continue check once the game has begun")
        << QStringList{"Kerbo008:", "name?", start, "{deal}", kContinueCheck} << refused;
    QTest::newRow("a malformed continue check at the start")
        << QStringList{"Kerbo008:", "name?", "Kerbo032:00112233445566aa;0000x"} << refused;
  }

  void theJoinerRefusesWhatCannotBelongToTheGame() {
    QFETCH(QStringList, messages);
    QFETCH(QString, report);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    Side joiner;
    joiner.game = QuickSide(false, 41);
    Seen seen;
    Session* session = nullptr;
    Script script;
    script.everyBid = kPass;
    UseScript(joiner.game, script, &seen, &session);
    joiner.StartJoiner(server.serverPort());
    QVERIFY(server.waitForNewConnection(10000));
    RawPeer host(server.nextPendingConnection());

    for (const QString& message : messages) {
      if (message == "name?") {
        QVERIFY(host.ReadUntil("Kerbo002:"));
      } else if (message == "{deal}" || message == "{broken deal}") {
        for (const std::string& m : DealMessages(message == "{broken deal}"))
          host.Send(m);
      } else {
        host.Send(message.toStdString());
      }
    }
    QVERIFY(joiner.Finish());
    QCOMPARE(joiner.exitCode, 2);
    QCOMPARE(joiner.ends, std::vector<std::string>{report.toStdString()});
  }

  // The joiner's bid written in two pieces with a quiet spell between them,
  // shorter and longer than the time that ends a name or a chat line. The
  // host always gets the bid: it answers with its own.
  void aTagSplitAcrossSegmentsIsNeverLost_data() {
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("gapMilliseconds");
    for (int cut : {1, 4, 8, 9, 10}) {
      for (int gap : {40, 300, 1200}) {
        QTest::addRow("after %d bytes, %d ms", cut, gap) << cut << gap;
      }
    }
  }

  void aTagSplitAcrossSegmentsIsNeverLost() {
    QFETCH(int, cut);
    QFETCH(int, gapMilliseconds);
    PassingHost host(kSochiLine);
    const std::uint16_t port = host.side.StartHost();
    RawPeer joiner;
    QVERIFY(JoinAndReceiveTheDeal(joiner, port, Utf8ToCp1251("Гость")));

    const std::string bid = "Kerbo009:-1";
    joiner.Send(bid.substr(0, static_cast<std::size_t>(cut)));
    QTest::qWait(gapMilliseconds);
    joiner.Send(bid.substr(static_cast<std::size_t>(cut)));
    QVERIFY2(joiner.ReadUntil("Kerbo009:"), "the host never answered the bid");

    joiner.Send("Kerbo014:");
    QVERIFY(host.side.Finish());
    QCOMPARE(host.seen.bidTurns.size(), std::size_t(1));
    QCOMPARE(host.side.ends,
             std::vector<std::string>{"Гость прерывает игру. Результат игры: ничья."});
  }

  // Whole games of the three variants with chat and offers, played once
  // straight and once through a relay that cuts the stream both ways at
  // random points into pieces of 1 to 7 bytes: TCP may deliver a message in
  // any pieces, and every deal must come out the same. The messages of the
  // straight game are also cut into pieces of each length from 1 to 7 at
  // every position of their stream, and must be reassembled unchanged.
  void aStreamCutAnywhereGivesTheSameGame_data() {
    QTest::addColumn<QString>("conventions");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("Сочинка") << "3;01100100112" << quint64(71);
    QTest::newRow("Ленинградка") << "3;11101110112" << quint64(72);
    QTest::newRow("Ростов") << "3;20000110110" << quint64(73);
  }

  void aStreamCutAnywhereGivesTheSameGame() {
    QFETCH(QString, conventions);
    QFETCH(quint64, seed);
    auto side = [&](bool host) {
      HeadlessGame game = QuickSide(host, host ? seed : seed + 1000);
      if (host) game.conventionsLine = conventions.toStdString();
      game.style.offerChance = 0.1;
      game.style.chatChance = 0.1;
      game.style.replyChance = 0.3;
      // A value cut after its first digit waits for this quiet spell; the
      // relay's pieces must never come further apart than that.
      game.pacing.textQuiet = 0.3;
      return game;
    };
    auto lines = [](const SideResult& result) {
      std::vector<std::string> deals;
      for (const DealReport& deal : result.deals)
        deals.push_back(DealReportJson(deal));
      return deals;
    };
    const PairResult straight = PlayPair(side(true), side(false));
    std::optional<CuttingRelay> relay;
    const PairResult cut = PlayPair(side(true), side(false), 60000, [&](std::uint16_t port) {
      relay.emplace(port, seed);
      return relay->Port();
    });

    const QString ends = QString::fromStdString(
        (cut.host.ends.empty() ? std::string() : cut.host.ends[0]) + " / " +
        (cut.joiner.ends.empty() ? std::string() : cut.joiner.ends[0]));
    QVERIFY2(cut.host.exitCode == 0 && cut.joiner.exitCode == 0, qPrintable(ends));
    QCOMPARE(straight.host.exitCode, 0);
    QCOMPARE(cut.host.exitCode, 0);
    QCOMPARE(cut.joiner.exitCode, 0);
    QVERIFY(!straight.host.deals.empty());
    // Most messages went over in several pieces.
    const std::size_t messages = straight.host.received.size() + straight.joiner.received.size();
    qInfo("%zu messages, %ld pieces", messages, relay->Pieces());
    QVERIFY(relay->Pieces() > static_cast<long>(2 * messages));
    QCOMPARE(lines(cut.host), lines(straight.host));
    QCOMPARE(lines(cut.joiner), lines(straight.joiner));

    for (const std::vector<std::string>* messages :
         {&straight.host.received, &straight.joiner.received}) {
      std::string stream;
      for (const std::string& message : *messages)
        stream += Utf8ToCp1251(message);
      for (std::size_t length = 1; length <= 7; ++length) {
        for (std::size_t first = 0; first < length; ++first) {
          StreamSplitter splitter;
          std::vector<std::string> out;
          for (std::size_t pos = 0; pos < stream.size();) {
            const std::size_t size = pos == 0 && first > 0 ? first : length;
            for (std::string& m : splitter.Feed(std::string_view(stream).substr(pos, size)))
              out.push_back(Cp1251ToUtf8(m));
            pos += size;
          }
          if (std::optional<std::string> rest = splitter.Flush()) out.push_back(Cp1251ToUtf8(*rest));
          QVERIFY2(out == *messages,
                   qPrintable(QString("pieces of %1 bytes, the first of %2").arg(length).arg(first)));
        }
      }
    }
  }

  // The joiner's name, as it reaches the host's report on the terminal.
  void thePeersNameIsPrintedPlainAndShort_data() {
    QTest::addColumn<QByteArray>("nameBytes");  // Windows-1251
    QTest::addColumn<QString>("printed");
    QTest::newRow("ESC, BEL, CR and BS")
        << QByteArray("\x1b[31m\xC2\xE0\x07\r\xF1\x08\xFF") << "[31mВася";
    QTest::newRow("12,000 bytes") << QByteArray(12000, 'x') << QString(14, 'x');
    QTest::newRow("Cyrillic, 20 letters")
        << QByteArray::fromStdString(Utf8ToCp1251("АбвгдеёжзийклмнопрстУ")) << "Абвгдеёжзийклм";
  }

  void thePeersNameIsPrintedPlainAndShort() {
    QFETCH(QByteArray, nameBytes);
    QFETCH(QString, printed);
    PassingHost host(kSochiLine);
    const std::uint16_t port = host.side.StartHost();
    RawPeer joiner;
    QVERIFY(JoinAndReceiveTheDeal(joiner, port, nameBytes.toStdString()));
    joiner.Send("Kerbo014:");
    QVERIFY(host.side.Finish());
    QCOMPARE(host.side.ends, std::vector<std::string>{printed.toStdString() +
                                                      " прерывает игру. Результат игры: ничья."});
  }

  // Arguments that would only fail once the game has begun, and then on
  // the peer's side too, are refused at start-up with the usage.
  void badArgumentsStopTheProgramAtOnce_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("a negative pool")
        << QStringList{"--bot", "--host", "--conventions", "-5;01100100112"};
    QTest::newRow("a fourth variant")
        << QStringList{"--bot", "--host", "--conventions", "20;31100100112"};
    QTest::newRow("a field out of range")
        << QStringList{"--bot", "--host", "--conventions", "20;01100100113"};
    QTest::newRow("a name of control characters")
        << QStringList{"--bot", "--join", "127.0.0.1", "--name", "\x01\x1b\x07"};
  }

  void badArgumentsStopTheProgramAtOnce() {
    QFETCH(QStringList, arguments);
    const QString binary = qEnvironmentVariable("TARVELIN_BINARY");
    QVERIFY2(!binary.isEmpty(), "TARVELIN_BINARY is not set");
    QProcess program;
    // A port of its own, should the arguments be taken after all.
    program.start(binary, arguments + QStringList{"--port", "23011", "--no-pauses"});
    QVERIFY(program.waitForStarted(10000));
    const bool ended = program.waitForFinished(20000);
    if (!ended) program.kill();
    QVERIFY2(ended, "the program started a game");
    QCOMPARE(program.exitCode(), 1);
    QVERIFY(program.readAllStandardError().contains("Использование:"));
  }

  // The loopback goes down in the middle of a game, as a cable is pulled:
  // neither side hears a word from the other again. The system's probes and
  // its limit for unacknowledged bytes end both games with the usual report
  // of a lost connection, in about half a minute. Runs in a copy of this
  // program inside a private network namespace, where one may be made.
  void aSilentLinkIsNoticed() {
    if (!qEnvironmentVariableIsSet(kInPrivateNetwork)) {
      RunInPrivateNetwork("aSilentLinkIsNoticed", "Noticed after");
      return;
    }
    QVERIFY2(SetLoopback(true), "the loopback of the private network does not come up");
    Side host;
    host.game = QuickSide(true, 61);
    host.game.conventionsLine = "10;01100100112";
    QElapsedTimer silence;
    std::atomic<bool> pulled = false;
    host.game.onDeal = [&](const DealReport&) {
      if (pulled.exchange(true)) return;
      silence.start();
      SetLoopback(false);
    };
    Side joiner;
    joiner.game = QuickSide(false, 62);
    joiner.StartJoiner(host.StartHost());
    QVERIFY2(host.Finish(120000), "the host never noticed the silent link");
    const qint64 hostSeconds = silence.elapsed() / 1000;
    QVERIFY2(joiner.Finish(120000), "the joiner never noticed the silent link");
    qInfo("Noticed after %lld s (host) and %lld s (joiner)", hostSeconds,
          static_cast<long long>(silence.elapsed() / 1000));
    QVERIFY(pulled);
    QCOMPARE(host.exitCode, 2);
    QCOMPARE(joiner.exitCode, 2);
    QCOMPARE(host.ends.size(), std::size_t(1));
    QVERIFY2(host.ends[0].starts_with("Гость прерывает игру. "), host.ends[0].c_str());
    QCOMPARE(joiner.ends.size(), std::size_t(1));
    QVERIFY2(joiner.ends[0].starts_with("Хозяин прерывает игру. "), joiner.ends[0].c_str());
  }

  // The loopback goes down for three seconds after the first deal and comes
  // back, as a router that restarts or a cable plugged in again: the
  // system's probes and its limit for unacknowledged bytes are far longer,
  // so nothing is lost and every deal of the game is played.
  void aShortOutageLeavesTheGameRunning() {
    if (!qEnvironmentVariableIsSet(kInPrivateNetwork)) {
      RunInPrivateNetwork("aShortOutageLeavesTheGameRunning", "Deals played");
      return;
    }
    QVERIFY2(SetLoopback(true), "the loopback of the private network does not come up");
    Side host;
    host.game = QuickSide(true, 63);
    host.game.conventionsLine = "6;01100100112";
    std::atomic<int> hostDeals = 0;
    std::atomic<bool> pulled = false;
    host.game.onDeal = [&](const DealReport&) {
      ++hostDeals;
      if (!pulled.exchange(true)) SetLoopback(false);
    };
    Side joiner;
    joiner.game = QuickSide(false, 64);
    std::atomic<int> joinerDeals = 0;
    joiner.game.onDeal = [&](const DealReport&) { ++joinerDeals; };
    joiner.StartJoiner(host.StartHost());
    QTRY_VERIFY_WITH_TIMEOUT(pulled, 60000);
    QThread::sleep(3);
    QVERIFY2(SetLoopback(true), "the loopback did not come back");

    QVERIFY2(host.Finish(120000), "the host's game did not end");
    QVERIFY2(joiner.Finish(120000), "the joiner's game did not end");
    qInfo("Deals played: %d (host), %d (joiner)", int(hostDeals), int(joinerDeals));
    QCOMPARE(host.exitCode, 0);
    QCOMPARE(joiner.exitCode, 0);
    QVERIFY(host.ends.empty());
    QVERIFY(joiner.ends.empty());
    QVERIFY(hostDeals > 1);
    QCOMPARE(int(joinerDeals), int(hostDeals));
  }

  // The pauses after the bidding and after a trick last a thousand seconds
  // here: the host ends all the same once the joiner has gone.
  void aClosedConnectionCutsAPauseShort() {
    Pacing slow = Pacing::None();
    slow.afterBidding = 1000;
    slow.afterTrick = 1000;
    PassingHost host(kSochiLine, slow);
    const std::uint16_t port = host.side.StartHost();
    RawPeer joiner;
    QVERIFY(JoinAndReceiveTheDeal(joiner, port, Utf8ToCp1251("Гость")));
    joiner.Send("Kerbo009:-1");
    QVERIFY(joiner.ReadUntil("Kerbo009:"));  // the host passes too and pauses
    joiner.socket.abort();
    QVERIFY2(host.side.Finish(20000), "the host kept pausing");
    QCOMPARE(host.side.exitCode, 2);
    QCOMPARE(host.side.ends,
             std::vector<std::string>{"Гость прерывает игру. Результат игры: ничья."});
  }
};

QTEST_GUILESS_MAIN(HostilePeerTest)
#include "hostile_peer_test.moc"
