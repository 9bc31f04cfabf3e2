// Two players at the windows, each in a process of its own as on two
// computers, play a whole game over loopback: deal after deal, the host's
// "Продолжить" waiting for the joiner's, to the sheet that ends the game.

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

// The final line of a robot player: "exit=0 sheets=7 gameover=1 boxes=...".
QMap<QString, QString> Summary(QProcess& process) {
  const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  QMap<QString, QString> fields;
  const QString last = out.section(QLatin1Char('\n'), -1);
  for (const QString& part : last.split(QLatin1Char(' '))) {
    const qsizetype equals = part.indexOf(QLatin1Char('='));
    if (equals > 0) fields.insert(part.left(equals), part.mid(equals + 1));
  }
  return fields;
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
    joiner.start(RobotPlayer(), {"join", port, joinerSettings.path()});
    QVERIFY(joiner.waitForStarted());

    const int limit = 400000;
    QVERIFY2(host.waitForFinished(limit), "the host did not finish");
    QVERIFY2(joiner.waitForFinished(limit), "the joiner did not finish");
    const QMap<QString, QString> hostEnd = Summary(host);
    const QMap<QString, QString> joinerEnd = Summary(joiner);

    QCOMPARE(hostEnd.value("exit"), "0");
    QCOMPARE(joinerEnd.value("exit"), "0");
    // Both went through every deal's sheet, and both saw the game end there.
    QVERIFY(hostEnd.value("sheets").toInt() >= 2);
    QCOMPARE(joinerEnd.value("sheets"), hostEnd.value("sheets"));
    QCOMPARE(hostEnd.value("gameover"), "1");
    QCOMPARE(joinerEnd.value("gameover"), "1");
  }
};

QTEST_MAIN(TwoWindowsTest)
#include "two_windows_test.moc"
