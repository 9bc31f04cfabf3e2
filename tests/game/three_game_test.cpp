// Whole games for three played by three computer players, each deal's JSON
// line checked by an independent reading of the rules; and the same through
// the program's command line.

#include <QProcess>
#include <QTest>

#include "game/three_game.h"
#include "settings/conventions.h"
#include "three_lines.h"

using namespace tarvelin;

class ThreeGameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void seededGamesFillTheirPools_data() {
    QTest::addColumn<QString>("conventions");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("Сочинка") << "4;01100100112" << quint64{1};
    QTest::newRow("Ленинградка, progression to the eight, repeated deal")
        << "4;11210111012" << quint64{2};
    QTest::newRow("Ростов, whisted ten, without three allowed") << "4;20000000000" << quint64{3};
  }

  void seededGamesFillTheirPools() {
    QFETCH(QString, conventions);
    QFETCH(quint64, seed);
    three::GameSetup setup;
    ConventionsFromText(setup.conventions, conventions.toStdString());
    setup.seed = seed;
    // A lighter player than the program's keeps the test quick; the rules
    // and the lines are the same.
    setup.effort = three::Effort{3, 2, 3};
    setup.dealLimit = 60;
    testing::ThreeLines lines(setup.conventions.Pool);
    std::vector<std::string> first;
    const bool filled = three::PlayGame(setup, [&](const three::DealReport& report) {
      const std::string line = three::DealJson(report);
      first.push_back(line);
      const QString why = lines.Check(QByteArray::fromStdString(line));
      QVERIFY2(why.isEmpty(), qPrintable(why + " in " + QString::fromStdString(line)));
    });
    QVERIFY(filled);
    QVERIFY(lines.GameOver());
    QVERIFY(lines.Deals() >= 2);
    // The same seed plays the same game again.
    std::vector<std::string> again;
    three::PlayGame(setup, [&](const three::DealReport& r) { again.push_back(three::DealJson(r)); });
    QCOMPARE(again, first);
  }

  void theProgramPlaysAGameForThree() {
    QProcess help;
    help.start(qEnvironmentVariable("TARVELIN_BINARY"), {"--help"});
    QVERIFY(help.waitForFinished(30000));
    QVERIFY(help.readAllStandardOutput().contains("--bot --three"));

    QProcess bot;
    bot.start(qEnvironmentVariable("TARVELIN_BINARY"),
              {"--bot", "--three", "--seed", "7", "--conventions", "2;01100100112"});
    QVERIFY(bot.waitForFinished(-1));
    QCOMPARE(bot.exitCode(), 0);
    testing::ThreeLines lines(2);
    for (const QByteArray& line : bot.readAllStandardOutput().split('\n')) {
      if (line.trimmed().isEmpty()) continue;
      const QString why = lines.Check(line);
      QVERIFY2(why.isEmpty(), qPrintable(why + " in " + QString::fromUtf8(line)));
    }
    QVERIFY(lines.GameOver());
  }

  void badOptionsAreRefused() {
    QProcess bot;
    bot.start(qEnvironmentVariable("TARVELIN_BINARY"), {"--bot", "--three", "--host"});
    QVERIFY(bot.waitForFinished(30000));
    QCOMPARE(bot.exitCode(), 1);
  }
};

QTEST_GUILESS_MAIN(ThreeGameTest)
#include "three_game_test.moc"
