// The program itself, as other tools start it: two "--bot" processes play a
// game over loopback; a killed peer; bad arguments; "-unconfig"; the
// questions about the program.

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/resource.h>

#include "settings/convention_edges.h"

using namespace std::chrono_literals;

namespace {

QString Binary() { return qEnvironmentVariable("TARVELIN_BINARY"); }

QString SourceHelpFolder() {
  // Joins the source tree's path with "help" and normalises it; the "--help-folder" row escapes
  // this path and expects it as the program's whole output.
  return QDir::cleanPath(qEnvironmentVariable("TARVELIN_SOURCE_DIR") + "/help");
}

// Listening on port 0 lets the system choose a free port. The probe server is closed when it goes
// out of scope, so the host bot can then bind that number.
quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

struct Bot {
  QProcess process;

  // The environment is replaced only when a config home is given. Otherwise the process keeps any
  // environment the caller set on it beforehand, as the file-size test does.
  void Start(const QStringList& arguments, const QString& configHome = {}) {
    if (!configHome.isEmpty()) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("XDG_CONFIG_HOME", configHome);
      process.setProcessEnvironment(env);
    }
    process.start(Binary(), arguments);
    QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
  }

  bool Finish(int ms) { return process.waitForFinished(ms); }

  // Reads all of stdout at once, expecting one JSON object per line, and skips blank lines. A
  // single line that is not an object empties the whole result. Output already read is consumed,
  // so a second call finds nothing.
  QList<QJsonObject> Deals() {
    QList<QJsonObject> deals;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
      if (line.trimmed().isEmpty()) continue;
      QJsonParseError error;
      const QJsonDocument json = QJsonDocument::fromJson(line, &error);
      if (error.error != QJsonParseError::NoError || !json.isObject()) {
        qWarning("not a JSON object: %s", line.constData());
        return {};
      }
      deals.append(json.object());
    }
    return deals;
  }
};

}  // namespace

class ProgramTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QVERIFY2(!Binary().isEmpty(), "TARVELIN_BINARY is not set"); }

  void twoBotsPlayAWholeGame() {
    // Both bots get the same port: the host listens on it and the joiner connects to it over
    // loopback.
    const QString port = QString::number(FreePort());
    Bot host;
    Bot joiner;
    // "--no-pauses" keeps a whole game within the 60-second waits. Only the host takes
    // conventions; a joiner given them is a bad-argument row below.
    host.Start({"--bot", "--host", "--port", port, "--no-pauses", "--seed", "1", "--conventions",
                "4;01100100112", "--strategy", "random"});
    joiner.Start({"--bot", "--join", "127.0.0.1", "--port", port, "--no-pauses", "--seed", "2",
                  "--strategy", "random"});
    QVERIFY(host.Finish(60000));
    QVERIFY(joiner.Finish(60000));
    QCOMPARE(host.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.process.exitCode(), 0);
    QCOMPARE(joiner.process.exitCode(), 0);

    const QList<QJsonObject> hostDeals = host.Deals();
    const QList<QJsonObject> joinerDeals = joiner.Deals();
    QVERIFY(!hostDeals.isEmpty());
    QCOMPARE(hostDeals.size(), joinerDeals.size());
    for (int i = 0; i < hostDeals.size(); ++i) {
      const QJsonObject& h = hostDeals[i];
      const QJsonObject& j = joinerDeals[i];
      QCOMPARE(h["deal"].toInt(), i + 1);
      QCOMPARE(h["contract"].toDouble(), j["contract"].toDouble());
      // Each deal's points are zero-sum between the two sides, so the joiner's figure is the
      // host's negated.
      QCOMPARE(h["points"].toInt(), -j["points"].toInt());
      const QJsonObject ht = h["totals"].toObject();
      const QJsonObject jt = j["totals"].toObject();
      for (const char* kind : {"Vist", "Pula", "Gora"}) {
        // The totals mirror: for example, the host's "MyGora" must equal the joiner's
        // "OpponentGora", and likewise for Vist and Pula.
        QCOMPARE(ht[QString("My") + kind].toInt(), jt[QString("Opponent") + kind].toInt());
      }
      // Either both sides report no declarer, or each names a different one, since each reports
      // from its own seat.
      if (h["declarer"].isNull()) {
        QVERIFY(j["declarer"].isNull());
      } else {
        QVERIFY(h["declarer"].toString() != j["declarer"].toString());
      }
      // Both programs judge the same deal alike, and only a deal played out.
      QCOMPARE(h["dd"], j["dd"]);
      // The "dd" key is expected exactly when a declarer exists and is whisted; in every other
      // deal both sides omit it.
      const bool playedOut = !h["declarer"].isNull() && h["whisting"].toBool();
      QCOMPARE(h.contains("dd"), playedOut);
    }
    QVERIFY(hostDeals.last()["game_over"].toBool());
  }

  // The joiner's process dies in the middle of a deal: the host does not wait
  // for ever; it reports and exits with code 2.
  void aKilledPeerEndsTheGame() {
    const QString port = QString::number(FreePort());
    Bot host;
    Bot joiner;
    // Neither bot gets "--no-pauses", so deals run slowly enough for the kill to land mid-game.
    host.Start({"--bot", "--host", "--port", port, "--seed", "3", "--strategy", "random"});
    joiner.Start(
        {"--bot", "--join", "127.0.0.1", "--port", port, "--seed", "4", "--strategy", "random"});
    // Once the first deal is over the game has begun for both; with the
    // pauses on, the kill lands in the second deal.
    QVERIFY2(joiner.process.waitForReadyRead(120000), "the joiner never finished a deal");
    joiner.process.kill();
    QVERIFY(joiner.Finish(10000));
    QVERIFY(host.Finish(20000));
    // Exit code 2 marks a game ended by the peer, and the host's stderr must carry the
    // interruption report.
    QCOMPARE(host.process.exitCode(), 2);
    const QString report = QString::fromUtf8(host.process.readAllStandardError());
    QVERIFY2(report.contains(QString::fromUtf8("прерывает игру.")), qPrintable(report));
  }

  // A file-size limit below a journal's size: every journal write fails, and
  // the game is played to its end as with a full disk, not killed.
  void aFileSizeLimitDoesNotEndTheGame() {
    QTemporaryDir data;
    const QString port = QString::number(FreePort());
    Bot host;
    Bot joiner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Redirecting XDG_DATA_HOME to a temporary folder sends the host's journal writes there.
    env.insert("XDG_DATA_HOME", data.path());
    host.process.setProcessEnvironment(env);
    // The modifier runs in the child before the program starts, setting both the soft and hard
    // file-size limits to 100 bytes for the host only. Exceeding the limit raises SIGXFSZ, whose
    // default action kills the process, so the checks for NormalExit and code 0 show that the game
    // survived the failed writes.
    host.process.setChildProcessModifier([] {
      const rlimit limit{100, 100};
      setrlimit(RLIMIT_FSIZE, &limit);
    });
    host.Start({"--bot", "--host", "--port", port, "--no-pauses", "--seed", "5", "--conventions",
                "4;01100100112", "--strategy", "random"});
    joiner.Start({"--bot", "--join", "127.0.0.1", "--port", port, "--no-pauses", "--seed", "6",
                  "--strategy", "random"});
    QVERIFY(host.Finish(60000));
    QVERIFY(joiner.Finish(60000));

    QCOMPARE(host.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.process.exitCode(), 0);
    QCOMPARE(joiner.process.exitCode(), 0);
    // More than one deal shows that play went on past the first failed journal write.
    QVERIFY(host.Deals().size() > 1);
  }

  void badArgumentsGiveUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("neither host nor join") << QStringList{"--bot"};
    QTest::newRow("both") << QStringList{"--bot", "--host", "--join", "x"};
    // 70000 is above 65535, the largest TCP port.
    QTest::newRow("bad port") << QStringList{"--bot", "--host", "--port", "70000"};
    QTest::newRow("unknown option") << QStringList{"--bot", "--host", "--fast"};
    QTest::newRow("conventions on the joiner")
        << QStringList{"--bot", "--join", "x", "--conventions", "20;01100100112"};
    // Each field one past the largest value it may hold.
    for (const tarvelin::ConventionEdge& edge : tarvelin::kConventionEdges) {
      // Each convention field gets its own row, named after the field, so a failure points to the
      // field.
      QTest::newRow(qPrintable(QStringLiteral("conventions: ") + edge.field))
          << QStringList{"--bot", "--host", "--conventions", edge.firstInvalid};
    }
    QTest::newRow("host address unclosed bracket") << QStringList{"--bot", "--join", "[::1"};
    QTest::newRow("host address bad port") << QStringList{"--bot", "--join", "pc:99999"};
  }

  void badArgumentsGiveUsage() {
    QFETCH(QStringList, arguments);
    Bot bot;
    bot.Start(arguments);
    QVERIFY(bot.Finish(10000));
    // Every bad row must exit with code 1, print the usage text to stderr and write nothing to
    // stdout, where deal reports would go.
    QCOMPARE(bot.process.exitCode(), 1);
    const QString errors = QString::fromUtf8(bot.process.readAllStandardError());
    QVERIFY2(errors.contains(QString::fromUtf8("Использование:")), qPrintable(errors));
    QVERIFY(bot.process.readAllStandardOutput().isEmpty());
  }

  // Answered on stdout with exit code 0, before any window or connection.
  void questionsAboutTheProgram_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("pattern");
    // The usage pattern needs the heading first, then any number of lines, then the line showing
    // "tarvelin --version". The version pattern allows exactly one line: the name and a dotted
    // number.
    const QString usage = QString::fromUtf8("^Использование:\\n(.*\\n)*  tarvelin --version .*\\n");
    const QString version = QString::fromUtf8("^Тарвелин \\d+(\\.\\d+)+\\n$");
    QTest::newRow("--help") << QStringList{"--help"} << usage;
    QTest::newRow("-h") << QStringList{"-h"} << usage;
    // "--help" is answered even when the other options are invalid (port 0, no host or join).
    QTest::newRow("--help with bad bot options")
        << QStringList{"--bot", "--port", "0", "--help"} << usage;
    QTest::newRow("--version") << QStringList{"--version"} << version;
    // Run from the build, the program finds the pages of the source tree.
    QTest::newRow("--help-folder") << QStringList{"--help-folder"}
                                   << "^" + QRegularExpression::escape(SourceHelpFolder()) + "\\n$";
  }

  void questionsAboutTheProgram() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, pattern);
    Bot bot;
    bot.Start(arguments);
    QVERIFY(bot.Finish(10000));
    QCOMPARE(bot.process.exitCode(), 0);
    const QString output = QString::fromUtf8(bot.process.readAllStandardOutput());
    QVERIFY2(QRegularExpression(pattern).match(output).hasMatch(), qPrintable(output));
    // Every question must leave stderr empty.
    QCOMPARE(bot.process.readAllStandardError(), QByteArray());
  }

  // Creates both settings files under the temporary XDG_CONFIG_HOME, runs "-unconfig" with that
  // home, and expects exit code 1 with both files gone.
  void unconfigDeletesBothFiles() {
    QTemporaryDir home;
    const QString folder = home.path() + "/tarvelin";
    QVERIFY(QDir().mkpath(folder));
    // The names begin with a slash so they can be appended straight to the folder path.
    for (const char* name : {"/.convention", "/.user"}) {
      QFile file(folder + name);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("x\r\n");
    }
    Bot bot;
    bot.Start({"-unconfig"}, home.path());
    QVERIFY(bot.Finish(10000));
    QCOMPARE(bot.process.exitCode(), 1);
    QVERIFY(!QFile::exists(folder + "/.convention"));
    QVERIFY(!QFile::exists(folder + "/.user"));
  }
};

// QTEST_GUILESS_MAIN runs the slots with a QCoreApplication, so no window system is needed.
QTEST_GUILESS_MAIN(ProgramTest)
#include "program_test.moc"
