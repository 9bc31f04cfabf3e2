// What a careless or hostile peer can do to a real instance over a raw
// socket: stray callers at the host's door, messages out of their place,
// tags split across segments, floods, names full of control bytes, and a
// connection that closes during a long pause.

#include <QTcpServer>
#include <QtTest>

#include "bot_pair.h"
#include "cards/deck.h"
#include "core/seats.h"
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
