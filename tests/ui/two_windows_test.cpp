// Two players at the windows, each in a process of its own as on two
// computers, play a whole game over loopback: deal after deal, the host's
// "Продолжить" waiting for the joiner's, to the sheet that ends the game,
// with a message from the joiner on the way.

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

std::uint16_t FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

QString RobotPlayer() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/ui_robot_player");
}

struct Outcome {
  QMap<QString, QString> fields;  // of the last line: "exit=0 sheets=7 gameover=1 boxes=..."
  QStringList talk;               // what the other player said
};

Outcome Summary(QProcess& process) {
  const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  Outcome outcome;
  for (const QString& line : out.split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("talk: "))) outcome.talk.append(line.mid(6));
  }
  QMap<QString, QString>& fields = outcome.fields;
  const QString last = out.section(QLatin1Char('\n'), -1);
  for (const QString& part : last.split(QLatin1Char(' '))) {
    const qsizetype equals = part.indexOf(QLatin1Char('='));
    if (equals > 0) fields.insert(part.left(equals), part.mid(equals + 1));
  }
  return outcome;
}

}  // namespace

class TwoWindowsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aWholeGameBetweenTwoWindowedPlayers() {
    QTemporaryDir hostSettings;
    QTemporaryDir joinerSettings;
    const QString port = QString::number(FreePort());
    QProcess host;
    QProcess joiner;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    joiner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(RobotPlayer(), {"host", port, hostSettings.path(), "4"});
    QVERIFY(host.waitForStarted());
    // The windowed joiner tries once, as a player does: only once the host listens.
    while (!host.canReadLine() && host.waitForReadyRead(30000)) {
    }
    QCOMPARE(host.readLine().trimmed(), QByteArray("listening"));
    joiner.start(RobotPlayer(), {"join", port, joinerSettings.path()});
    QVERIFY(joiner.waitForStarted());

    const int limit = 400000;
    QVERIFY2(host.waitForFinished(limit), "the host did not finish");
    QVERIFY2(joiner.waitForFinished(limit), "the joiner did not finish");
    const Outcome hostOutcome = Summary(host);
    const QMap<QString, QString>& hostEnd = hostOutcome.fields;
    const QMap<QString, QString> joinerEnd = Summary(joiner).fields;

    QCOMPARE(hostEnd.value("exit"), "0");
    QCOMPARE(joinerEnd.value("exit"), "0");
    // Both went through every deal's sheet, and both saw the game end there.
    QVERIFY(hostEnd.value("sheets").toInt() >= 2);
    QCOMPARE(joinerEnd.value("sheets"), hostEnd.value("sheets"));
    QCOMPARE(hostEnd.value("gameover"), "1");
    QCOMPARE(joinerEnd.value("gameover"), "1");
    QCOMPARE(hostOutcome.talk, QStringList{"Сообщение: Привет от гостя!"});
  }
};

QTEST_MAIN(TwoWindowsTest)
#include "two_windows_test.moc"
