// What a finished game leaves for the statistics: its summary from the
// player's side, with the tricks given away judged against best play, kept
// by both headless players of a whole game.

#include "game/game_summary.h"

#include <QtTest>
#include <stdlib.h>

#include <filesystem>

#include "bot_pair.h"
#include "settings/summary_file.h"
#include "strategy/known_deals.h"

using namespace tarvelin;

namespace {

namespace fs = std::filesystem;
using Declarer = SummaryDeal::Declarer;

// The host's six no trumps given away by the dummy's lead (best 4, taken 9),
// then an all-pass deal, in a game whose pools are full.
Variables FinishedGame(bool host) {
  Variables v;
  v.IsHost = host;
  v.MyName = host ? "Анна" : "Борис";
  v.OpponentName = host ? "Борис" : "Анна";
  v.Conv.Variacy = 1;
  v.Conv.Pool = 10;
  v.MyPula = v.OpponentPula = 10;
  DealRecord game = known_deals::GivenAwayByTheLead();
  game.HostPoints = 25;
  DealRecord allPass;
  allPass.Number = 2;
  allPass.DealerNo = 2;
  allPass.Contract = kPass;
  allPass.Takes = {0, 6, 4};
  allPass.HostPoints = -15;
  v.Record.Deals = {game, allPass};
  return v;
}

class GameSummaryTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each side sees the same deals from its own seat: who declared, its own
  // tricks and points, and the tricks its own cards gave away. Between them
  // the two sides' losses make up the difference between best play and the
  // tricks taken.
  void eachSideSeesTheGameFromItsSeat() {
    const GameSummary host = SummaryOfGame(FinishedGame(true), false, 1797000000);
    const GameSummary joiner = SummaryOfGame(FinishedGame(false), true, 1797000000);
    QVERIFY(host.over);
    QCOMPARE(host.variant, std::int16_t{1});
    QCOMPARE(host.opponentName, std::string("Борис"));
    QVERIFY(joiner.againstComputer);
    QCOMPARE(host.finalPoints, -15);
    QCOMPARE(joiner.finalPoints, 15);
    QCOMPARE(host.deals.size(), std::size_t{2});

    const SummaryDeal& declared = host.deals[0];
    const SummaryDeal& defended = joiner.deals[0];
    QCOMPARE(declared.declarer, Declarer::Me);
    QCOMPARE(defended.declarer, Declarer::Opponent);
    QCOMPARE(declared.contract, 4.0f);
    QCOMPARE(declared.declarerTricks, 9);
    QCOMPARE(defended.myTricks, 1);
    QCOMPARE(declared.pointsAfter, 25);
    QCOMPARE(defended.pointsAfter, -25);
    QVERIFY(declared.given.has_value() && defended.given.has_value());
    QCOMPARE(*defended.given - *declared.given, 9 - 4);
    QVERIFY(*defended.given >= 5);

    // An all-pass deal has no declarer and nothing judged.
    QCOMPARE(host.deals[1].declarer, Declarer::None);
    QCOMPARE(host.deals[1].myTricks, 6);
    QCOMPARE(joiner.deals[1].myTricks, 4);
    QVERIFY(!host.deals[1].given.has_value());
  }

  void aGameLeftEarlyIsNotOver() {
    Variables v = FinishedGame(true);
    v.OpponentPula = 4;
    QVERIFY(!SummaryOfGame(v, false, 1797000000).over);
    // A game without a finished deal leaves nothing.
    v.Record.Deals.clear();
    const fs::path file = fs::temp_directory_path() / "tarvelin-no-summary";
    fs::remove(file);
    QVERIFY(KeepGameSummary(v, file, false, 1797000000));
    QVERIFY(!fs::exists(file));
  }

  // Two headless players of one whole game each add their line, mirrored.
  void headlessPlayersKeepTheWholeGame() {
    std::string pattern = (fs::temp_directory_path() / "tarvelin-summary-game-XXXXXX").string();
    QVERIFY(mkdtemp(pattern.data()) != nullptr);
    const fs::path folder = pattern;
    HeadlessGame host = test::QuickSide(true, 11);
    HeadlessGame joiner = test::QuickSide(false, 12);
    host.conventionsLine = "4;01100100112";
    host.summaryFile = folder / "host";
    joiner.summaryFile = folder / "joiner";
    const test::PairResult result = test::PlayPair(host, joiner);
    QCOMPARE(result.host.exitCode, 0);

    const SummaryRead hostRead = ReadSummaries(host.summaryFile);
    const SummaryRead joinerRead = ReadSummaries(joiner.summaryFile);
    QCOMPARE(hostRead.games.size(), std::size_t{1});
    QCOMPARE(joinerRead.games.size(), std::size_t{1});
    const GameSummary& h = hostRead.games[0];
    const GameSummary& j = joinerRead.games[0];
    QVERIFY(h.over && j.over);
    QCOMPARE(h.finalPoints, result.host.deals.back().points);
    QCOMPARE(j.finalPoints, -h.finalPoints);
    QCOMPARE(h.deals.size(), result.host.deals.size());
    for (std::size_t i = 0; i < h.deals.size(); ++i) {
      const DealReport& report = result.host.deals[i];
      QCOMPARE(h.deals[i].contract, report.contract == kPass ? kPass : report.contract);
      QCOMPARE(h.deals[i].declarer == Declarer::Me, report.declarerIsMe.value_or(false));
      QCOMPARE(j.deals[i].declarer == Declarer::Me, report.declarerIsMe.has_value() && !*report.declarerIsMe);
      // Judged where the report has a verdict, on both sides.
      QCOMPARE(h.deals[i].given.has_value(), report.dd.has_value());
      QCOMPARE(j.deals[i].given.has_value(), report.dd.has_value());
    }
    fs::remove_all(folder);
  }
};

}  // namespace

QTEST_MAIN(GameSummaryTest)
#include "game_summary_test.moc"
