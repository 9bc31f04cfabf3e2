// Two homes behind two routers, built in network namespaces by
// two_homes.sh: the host in home A opens its port on router A, the joiner in
// home B reaches it from the other side of the "Internet"; where router A
// does not help, through the TURN server on the Internet. Needs root; the
// namespaces, miniupnpd and the programs are torn down by each test, also
// when it fails.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>
#include <memory>
#include <thread>

#include "raw_peer.h"

namespace {

QString Binary() { return qEnvironmentVariable("TARVELIN_BINARY"); }
QString Script() {
  return qEnvironmentVariable("TARVELIN_SOURCE_DIR") + QStringLiteral("/tests/net/two_homes.sh");
}

// Namespaces of this test run only: the process id keeps runs apart.
QString Prefix() { return QStringLiteral("th%1").arg(QCoreApplication::applicationPid()); }

constexpr char kConventions[] = "2;01100100112";
constexpr char kRouterAddress[] = "203.0.114.1";
constexpr char kRelayServer[] = "198.51.103.10:3478";

QString RunScript(const QStringList& arguments) {
  QProcess script;
  script.start(QStringLiteral("bash"), QStringList{Script()} + arguments);
  script.waitForFinished(60000);
  return QString::fromUtf8(script.readAllStandardOutput() + script.readAllStandardError());
}

// The homes for one test, gone with the object.
struct Homes {
  explicit Homes(const QString& way) {
    QProcess script;
    script.start(QStringLiteral("bash"), {Script(), QStringLiteral("up"), Prefix(), way});
    finished = script.waitForFinished(60000);
    ok = finished && script.exitCode() == 0;
    log = QString::fromUtf8(script.readAllStandardOutput() + script.readAllStandardError());
  }
  ~Homes() { RunScript({QStringLiteral("down"), Prefix()}); }
  QString Mappings() const { return RunScript({QStringLiteral("mappings"), Prefix()}); }
  bool finished = false;
  bool ok = false;
  QString log;
};

// One program in one namespace ("" for this one), its own settings folders.
struct Program {
  QProcess process;
  QTemporaryDir home;
  QByteArray out;
  // More of the environment (the relay's login).
  QList<std::pair<QString, QString>> environment;

  void Start(const QString& place, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) env.insert(name, value);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + "/config");
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + "/data");
    // miniupnpc reads the numbers of an HTTP answer with strtol from a buffer
    // without a closing NUL; strtol stops at the first non-digit, but the
    // sanitizer's strict string checks take it for a read past the buffer.
    QString sanitizer = env.value(QStringLiteral("ASAN_OPTIONS"));
    sanitizer.replace(QStringLiteral("strict_string_checks=1"), QStringLiteral("strict_string_checks=0"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer);
    process.setProcessEnvironment(env);
    // The reports on stderr go with the lines, for the failure messages.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (place.isEmpty()) {
      process.start(Binary(), arguments);
    } else {
      process.start(QStringLiteral("ip"), QStringList{"netns", "exec", Prefix() + "-" + place,
                                                      Binary()} + arguments);
    }
    if (!process.waitForStarted(10000)) out = process.errorString().toUtf8();
  }
  // Reads stdout until a line matches, or the time is out; the match.
  QRegularExpressionMatch AwaitLine(const QRegularExpression& pattern, int milliseconds = 20000) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      out += process.readAllStandardOutput();
      for (const QByteArray& line : out.split('\n')) {
        const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(line));
        if (match.hasMatch()) return match;
      }
      if (clock.elapsed() > milliseconds || process.state() == QProcess::NotRunning) return {};
      process.waitForReadyRead(200);
    }
  }
  bool Finish(int milliseconds) {
    const bool done = process.waitForFinished(milliseconds);
    out += process.readAllStandardOutput();
    return done;
  }
  // What a failure report should show: a sanitizer's report from its
  // start, or else the end of the output.
  QByteArray Tail() const {
    const qsizetype error = out.indexOf("ERROR:");
    return error >= 0 ? out.mid(error, 6000) : out.right(4000);
  }
  // The JSON lines of the deals, in order.
  QList<QByteArray> Deals() const {
    QList<QByteArray> deals;
    for (const QByteArray& line : out.split('\n'))
      if (line.startsWith("{\"deal\"")) deals.append(line);
    return deals;
  }
  ~Program() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(5000);
    }
  }
};

QStringList HostArguments(const QStringList& more = {}) {
  return QStringList{"--bot",      "--host", "--no-pauses",    "--seed",      "11",
                     "--strategy", "random", "--conventions", kConventions} +
         more;
}
QStringList JoinerArguments(const QString& address) {
  return {"--bot", "--join", address, "--no-pauses", "--seed", "12", "--strategy", "random"};
}

const QRegularExpression kRouterLine(
    QStringLiteral(R"(^Адрес для друга: (\S+) \(через роутер, (UPnP|NAT-PMP)\))"));
const QRegularExpression kRelayLine(
    QStringLiteral(R"(^Адрес для друга: (\S+) \(через сервер-посредник\))"));

// A host in home A that asks the relay on the Internet too.
void StartRelayedHost(Program& host, const QString& password = QStringLiteral("secret")) {
  host.environment = {{QStringLiteral("TARVELIN_RELAY_USER"), QStringLiteral("alice")},
                      {QStringLiteral("TARVELIN_RELAY_PASSWORD"), password}};
  host.Start("a", HostArguments({"--relay", kRelayServer}));
}

// The same seeded game between two programs on this computer's loopback.
QList<QByteArray> LoopbackDeals(QList<QByteArray>& joinerDeals) {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const QString port = QString::number(probe.serverPort());
  probe.close();
  Program host;
  Program joiner;
  host.Start({}, HostArguments({"--port", port}));
  joiner.Start({}, JoinerArguments("127.0.0.1:" + port));
  host.Finish(120000);
  joiner.Finish(120000);
  joinerDeals = joiner.Deals();
  return host.Deals();
}

// Runs the calling thread in the namespace (a network namespace is the
// thread's own), so a peer made here connects from there.
bool EnterNamespace(const QString& name) {
  const QByteArray path = ("/var/run/netns/" + name).toUtf8();
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool entered = ::setns(fd, CLONE_NEWNET) == 0;
  ::close(fd);
  return entered;
}

}  // namespace

class TwoHomesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    if (::geteuid() != 0) QSKIP("Building the homes needs network namespaces, that is root.");
    QVERIFY2(!Binary().isEmpty(), "TARVELIN_BINARY is not set");
    for (const char* tool : {"ip", "nft", "miniupnpd", "turnserver"})
      QVERIFY2(!QStandardPaths::findExecutable(tool, {"/usr/sbin", "/sbin", "/usr/bin"}).isEmpty(),
               tool);
  }

  // The joiner in home B reaches the address the host offers, through the
  // port router A opened, straight to the host's IPv6 address (with a
  // router that helps with nothing), or through the IPv6 pinhole router A
  // opened in its firewall, and the game is the one played on the
  // loopback. Afterwards router A holds no mapping.
  void joinerPlaysThroughTheOfferedAddress_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("offeredLine");
    QTest::addColumn<QString>("address");
    QTest::newRow("mapped by the router")
        << "upnp" << kRouterLine.pattern() << QStringLiteral("%1:21111").arg(kRouterAddress);
    QTest::newRow("IPv6") << "closed"
                          << QStringLiteral(R"(^Адрес для друга: (\S+) \(IPv6, из Интернета)")
                          << QStringLiteral("[2001:db8:a::2]:21111");
    // Router A keeps out inbound IPv6 but for what miniupnpd opens.
    QTest::newRow("IPv6 through a pinhole")
        << "pinhole"
        << QStringLiteral(R"(^Адрес для друга: (\S+) \(IPv6, из Интернета, роутер открыл вход\))")
        << QStringLiteral("[2001:db8:a::2]:21111");
  }
  void joinerPlaysThroughTheOfferedAddress() {
    QFETCH(QString, way);
    QFETCH(QString, offeredLine);
    QFETCH(QString, address);
    if (loopbackHost_.isEmpty()) loopbackHost_ = LoopbackDeals(loopbackJoiner_);
    QVERIFY(!loopbackHost_.isEmpty());

    Homes homes(way);
    QVERIFY2(homes.ok, qPrintable(homes.log));
    Program host;
    host.Start("a", HostArguments({"--internet"}));
    const QRegularExpressionMatch offered = host.AwaitLine(QRegularExpression(offeredLine));
    QVERIFY2(offered.hasMatch(), host.out.constData());
    QCOMPARE(offered.captured(1), address);
    if (way == "upnp") QVERIFY2(homes.Mappings().contains("21111"), qPrintable(homes.Mappings()));

    Program joiner;
    joiner.Start("b", JoinerArguments(address));
    QVERIFY(joiner.Finish(120000));
    QVERIFY(host.Finish(30000));
    QVERIFY2(joiner.process.exitStatus() == QProcess::NormalExit &&
                 joiner.process.exitCode() == 0,
             joiner.Tail().constData());
    QVERIFY2(host.process.exitStatus() == QProcess::NormalExit && host.process.exitCode() == 0,
             host.Tail().constData());
    QCOMPARE(host.Deals(), loopbackHost_);
    QCOMPARE(joiner.Deals(), loopbackJoiner_);
    QVERIFY2(!homes.Mappings().contains("21111"), qPrintable(homes.Mappings()));
  }

  // A host that dies leaves the door open only until the lease runs out.
  void theLeaseClosesTheDoorAfterAKill() {
    Homes homes(QStringLiteral("upnp"));
    QVERIFY2(homes.ok, qPrintable(homes.log));
    Program host;
    host.Start("a", HostArguments({"--internet", "--lease", "12"}));
    QVERIFY2(host.AwaitLine(kRouterLine).hasMatch(), host.out.constData());
    host.process.kill();
    QVERIFY(host.Finish(5000));
    QVERIFY2(homes.Mappings().contains("21111"), qPrintable(homes.Mappings()));
    // The router cleans up on its own; the wait is bounded well past the lease.
    QElapsedTimer clock;
    clock.start();
    while (homes.Mappings().contains("21111") && clock.elapsed() < 40000) QTest::qWait(500);
    QVERIFY2(!homes.Mappings().contains("21111"), qPrintable(homes.Mappings()));
  }

  // No UPnP or NAT-PMP on the router, or the provider's shared NAT: the
  // host says why there is no address from outside. (Behind the provider's
  // NAT miniupnpd keeps its 100.64 address to itself and only says it has
  // no public one.)
  void theReasonIsShown_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("reason");
    QTest::newRow("router says nothing")
        << "closed" << "Роутер не разрешил открыть порт: он не отвечает на запросы UPnP и NAT-PMP";
    QTest::newRow("provider's NAT")
        << "provider" << "Роутер не разрешил открыть порт: у него нет своего адреса в Интернете";
  }
  void theReasonIsShown() {
    QFETCH(QString, way);
    QFETCH(QString, reason);
    Homes homes(way);
    QVERIFY2(homes.ok, qPrintable(homes.log));
    Program host;
    host.Start("a", HostArguments({"--internet"}));
    const QRegularExpressionMatch line =
        host.AwaitLine(QRegularExpression("^Нет адреса: " + QRegularExpression::escape(reason)));
    QVERIFY2(line.hasMatch(), host.out.constData());
    // The LAN address is still offered, and no address from outside.
    QVERIFY2(host.out.contains("Адрес для друга: 192.168.1.2:21111"), host.out.constData());
    const QRegularExpression anyRouterLine(kRouterLine.pattern(),
                                           QRegularExpression::MultilineOption);
    QVERIFY(!anyRouterLine.match(QString::fromUtf8(host.out)).hasMatch());
  }

  // A peer that speaks only the standard messages, by hand, joins through
  // the mapped address: greeted, named, given the conventions and a deal.
  void standardPeerJoinsThroughTheMapping() {
    Homes homes(QStringLiteral("upnp"));
    QVERIFY2(homes.ok, qPrintable(homes.log));
    Program host;
    host.Start("a", HostArguments({"--internet"}));
    const QRegularExpressionMatch offered = host.AwaitLine(kRouterLine);
    QVERIFY2(offered.hasMatch(), host.out.constData());

    bool entered = false;
    bool connected = false;
    bool greeted = false;
    bool dealt = false;
    std::thread peerThread([&] {
      entered = EnterNamespace(Prefix() + "-b");
      if (!entered) return;
      tarvelin::test::RawPeer peer;
      peer.socket.connectToHost(QString::fromLatin1(kRouterAddress), 21111);
      connected = peer.socket.waitForConnected(10000);
      if (!connected) return;
      greeted = peer.ReadUntil("Kerbo008:");
      peer.Send("Kerbo002:Гость");
      dealt = peer.ReadUntil("Kerbo030:") && peer.ReadUntil("Kerbo003:");
      peer.socket.abort();
    });
    peerThread.join();
    QVERIFY(entered);
    QVERIFY(connected);
    QVERIFY(greeted);
    QVERIFY(dealt);
  }

  // Router A helps with nothing, or sits behind the provider's NAT: the
  // host says why, offers its relayed address, and the whole game goes
  // through the relay as it went on the loopback.
  void relayCarriesTheGame_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no UPnP, no NAT-PMP")
        << "closed" << "Роутер не разрешил открыть порт: он не отвечает на запросы UPnP и NAT-PMP";
    QTest::newRow("provider's NAT")
        << "provider" << "Роутер не разрешил открыть порт: у него нет своего адреса в Интернете";
  }
  void relayCarriesTheGame() {
    QFETCH(QString, way);
    QFETCH(QString, reason);
    if (loopbackHost_.isEmpty()) loopbackHost_ = LoopbackDeals(loopbackJoiner_);
    QVERIFY(!loopbackHost_.isEmpty());

    Homes homes(way);
    QVERIFY2(homes.ok, qPrintable(homes.log));
    Program host;
    StartRelayedHost(host);
    const QRegularExpressionMatch offered = host.AwaitLine(kRelayLine);
    QVERIFY2(offered.hasMatch(), host.out.constData());
    QVERIFY2(offered.captured(1).startsWith(QStringLiteral("198.51.103.10:")), host.out.constData());
    QVERIFY2(host.AwaitLine(QRegularExpression("^Нет адреса: " + QRegularExpression::escape(reason)))
                 .hasMatch(),
             host.out.constData());

    Program joiner;
    joiner.Start("b", JoinerArguments(offered.captured(1)));
    QVERIFY(joiner.Finish(120000));
    QVERIFY(host.Finish(30000));
    QVERIFY2(joiner.process.exitStatus() == QProcess::NormalExit &&
                 joiner.process.exitCode() == 0,
             joiner.Tail().constData());
    QVERIFY2(host.process.exitStatus() == QProcess::NormalExit && host.process.exitCode() == 0,
             host.Tail().constData());
    QCOMPARE(host.Deals(), loopbackHost_);
    QCOMPARE(joiner.Deals(), loopbackJoiner_);
  }

  // A peer that speaks only the standard messages, over plain TCP, joins
  // at the relayed address: greeted, named, given the conventions and a deal.
  void standardPeerJoinsThroughTheRelay() {
    Homes homes(QStringLiteral("closed"));
    QVERIFY2(homes.ok, qPrintable(homes.log));
    Program host;
    StartRelayedHost(host);
    const QRegularExpressionMatch offered = host.AwaitLine(kRelayLine);
    QVERIFY2(offered.hasMatch(), host.out.constData());
    const QString relayed = offered.captured(1);
    const int colon = relayed.lastIndexOf(u':');

    bool entered = false;
    bool connected = false;
    bool greeted = false;
    bool dealt = false;
    std::thread peerThread([&] {
      entered = EnterNamespace(Prefix() + "-b");
      if (!entered) return;
      tarvelin::test::RawPeer peer;
      peer.socket.connectToHost(relayed.left(colon), relayed.mid(colon + 1).toUShort());
      connected = peer.socket.waitForConnected(10000);
      if (!connected) return;
      greeted = peer.ReadUntil("Kerbo008:");
      peer.Send("Kerbo002:Гость");
      dealt = peer.ReadUntil("Kerbo030:") && peer.ReadUntil("Kerbo003:");
      peer.socket.abort();
    });
    peerThread.join();
    QVERIFY(entered);
    QVERIFY(connected);
    QVERIFY(greeted);
    QVERIFY(dealt);
  }

  void refusedLoginIsToldPlainly() {
    Homes homes(QStringLiteral("closed"));
    QVERIFY2(homes.ok, qPrintable(homes.log));
    Program host;
    StartRelayedHost(host, QStringLiteral("wrong"));
    const QRegularExpressionMatch line = host.AwaitLine(QRegularExpression(
        QStringLiteral("^Нет адреса: Сервер-посредник %1 не принял имя пользователя или пароль")
            .arg(QRegularExpression::escape(kRelayServer))));
    QVERIFY2(line.hasMatch(), host.out.constData());
    QVERIFY(!host.out.contains("через сервер-посредник"));
  }

  // The relayed address dies with the host: coturn ends a TCP allocation
  // when its control connection goes, and the kernel closes that for a
  // killed program.
  void relayedAddressIsGoneAfterAKill() {
    Homes homes(QStringLiteral("closed"));
    QVERIFY2(homes.ok, qPrintable(homes.log));
    Program host;
    StartRelayedHost(host);
    const QRegularExpressionMatch offered = host.AwaitLine(kRelayLine);
    QVERIFY2(offered.hasMatch(), host.out.constData());
    const QString relayed = offered.captured(1);
    const int colon = relayed.lastIndexOf(u':');
    auto reachable = [&] {
      bool entered = false;
      bool connected = false;
      std::thread peerThread([&] {
        entered = EnterNamespace(Prefix() + "-b");
        if (!entered) return;
        QTcpSocket socket;
        socket.connectToHost(relayed.left(colon), relayed.mid(colon + 1).toUShort());
        connected = socket.waitForConnected(3000);
        socket.abort();
      });
      peerThread.join();
      return entered && connected;
    };
    QVERIFY(reachable());
    host.process.kill();
    QVERIFY(host.Finish(5000));
    QTest::qWait(500);
    QVERIFY2(!reachable(), qPrintable(RunScript({QStringLiteral("relay-log"), Prefix()}).right(3000)));
  }

 private:
  // The same seeded game on the loopback, played once for every case.
  QList<QByteArray> loopbackHost_;
  QList<QByteArray> loopbackJoiner_;
};

QTEST_GUILESS_MAIN(TwoHomesTest)
#include "two_homes_test.moc"
