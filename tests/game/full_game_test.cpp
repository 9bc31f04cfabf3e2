// Whole games between two computer players, each instance on its own thread
// over loopback TCP, without pauses: every deal's totals must mirror, the
// points must be exact negatives, and every game must reach its end.

#include <QtTest>
#include <algorithm>
#include <random>

#include "bot_pair.h"
#include "settings/record_file.h"
#include "game/record_text.h"
#include "mirror.h"
#include "settings/conventions.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// A conventions line with every field drawn at random, and a short pool.
std::string RandomConventionsLine(std::mt19937& rng) {
  auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  std::string line = std::to_string(2 + pick(6)) + ";";
  for (int values : {3, 5, 3, 3, 2, 2, 2, 2, 2, 2, 3})
    line += std::to_string(pick(values));
  return line;
}

ComputerStyle Talkative() {
  ComputerStyle style;
  style.offerChance = 0.08;
  style.chatChance = 0.05;
  style.replyChance = 0.3;
  return style;
}

GameRecord HandsSorted(GameRecord game) {
  for (DealRecord& deal : game.Deals) {
    for (Hand& hand : deal.Dealt) {
      std::sort(hand.begin(), hand.end(), [](const Card& a, const Card& b) {
        return std::pair(a.Suit, a.Rank) < std::pair(b.Suit, b.Rank);
      });
    }
  }
  return game;
}

}  // namespace

class FullGameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyDealMirrorsAndTheGameEnds_data() {
    QTest::addColumn<QString>("conventions");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("Сочинка, standard") << "6;01100100112" << quint64(11);
    QTest::newRow("Ленинградка, standard") << "6;11101110112" << quint64(12);
    QTest::newRow("Ростов, standard") << "6;20000110110" << quint64(13);
    std::mt19937 rng(2026);
    for (int i = 0; i < 12; ++i) {
      const std::string line = RandomConventionsLine(rng);
      QTest::newRow(("random " + line).c_str()) << QString::fromStdString(line) << quint64(100 + i);
    }
  }

  void everyDealMirrorsAndTheGameEnds() {
    QFETCH(QString, conventions);
    QFETCH(quint64, seed);
    HeadlessGame host = QuickSide(true, seed);
    host.conventionsLine = conventions.toStdString();
    host.style = Talkative();
    HeadlessGame joiner = QuickSide(false, seed + 1000);
    joiner.style = Talkative();

    const PairResult result = PlayPair(host, joiner);

    QCOMPARE(result.host.exitCode, 0);
    QCOMPARE(result.joiner.exitCode, 0);
    QVERIFY(!result.host.deals.empty());
    const QString problem = MirrorProblem(result.host.deals, result.joiner.deals);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    for (const SideResult* side : {&result.host, &result.joiner}) {
      QVERIFY(!side->received.empty());
      const QString offers = SecondOfferProblem(side->received);
      QVERIFY2(offers.isEmpty(), qPrintable(offers));
    }

    Conventions agreed;
    ConventionsFromText(agreed, conventions.toStdString());
    const DealReport& last = result.host.deals.back();
    QVERIFY(last.gameOver);
    QCOMPARE(last.myPula, agreed.Pool);
    QCOMPARE(last.opponentPula, agreed.Pool);
    for (std::size_t i = 0; i + 1 < result.host.deals.size(); ++i) {
      QVERIFY(!result.host.deals[i].gameOver);
    }
    // Every deal counts its own ten tricks: all of them when it is played or
    // settled by an agreement, none when the game is not whisted.
    for (const DealReport& deal : result.host.deals) {
      const bool played = deal.contract == kPass || deal.whisting;
      QCOMPARE(deal.ourTakes + deal.opponentTakes, played ? 10 : 0);
    }
    // A deal played out carries its verdict, on both sides alike, counting
    // the declarer's tricks as the deal was settled (offers included).
    for (std::size_t i = 0; i < result.host.deals.size(); ++i) {
      const DealReport& deal = result.host.deals[i];
      const bool playedOut = deal.contract != kPass && deal.whisting;
      QCOMPARE(deal.dd.has_value(), playedOut);
      if (!deal.dd) continue;
      const int declared = *deal.declarerIsMe ? deal.ourTakes : deal.opponentTakes;
      QCOMPARE(deal.dd->taken, declared);
      QVERIFY(deal.dd->best >= 0 && deal.dd->best <= 10);
      QVERIFY(i < result.joiner.deals.size());
      QVERIFY(result.joiner.deals[i].dd.has_value());
      QCOMPARE(result.joiner.deals[i].dd->best, deal.dd->best);
      QCOMPARE(result.joiner.deals[i].dd->taken, deal.dd->taken);
    }
    QVERIFY(result.host.ends.empty());
    QVERIFY(result.joiner.ends.empty());
  }

  // Each side keeps its own record of the game for the window "Записи":
  // deal by deal both hold the same cards, bids, play and points, and the
  // points are the host's, with the sign each side's own sheet gives them.
  void bothSidesRecordEveryDealAlike() {
    struct Kept {
      const Variables* v = nullptr;
      GameRecord game;
      std::vector<std::int16_t> myPoints;  // by the side's own sheet, each deal
    };
    Kept hostKept;
    Kept joinerKept;
    auto keep = [](HeadlessGame& side, Kept& kept) {
      const ComputerStyle style = side.style;
      side.makePlayer = [&kept, style](const Variables& v, Rng decisions, Rng chat) {
        kept.v = &v;
        return std::make_unique<ComputerPlayer>(v, decisions, chat, style);
      };
      side.onDeal = [&kept](const DealReport& report) {
        kept.game = kept.v->Record;
        kept.myPoints.push_back(report.points);
      };
    };
    HeadlessGame host = QuickSide(true, 21);
    host.conventionsLine = "6;01100100112";
    HeadlessGame joiner = QuickSide(false, 1021);
    keep(host, hostKept);
    keep(joiner, joinerKept);

    const PairResult result = PlayPair(host, joiner);
    QCOMPARE(result.host.exitCode, 0);
    QCOMPARE(result.joiner.exitCode, 0);

    const std::vector<const DealRecord*> hostDeals = FinishedDeals(hostKept.game);
    const std::vector<const DealRecord*> joinerDeals = FinishedDeals(joinerKept.game);
    QCOMPARE(hostDeals.size(), hostKept.myPoints.size());
    QCOMPARE(joinerDeals.size(), hostDeals.size());
    // Each side keeps the hands in the order its table showed them.
    QCOMPARE(RecordToText(HandsSorted(joinerKept.game)), RecordToText(HandsSorted(hostKept.game)));
    bool anyPoints = false;
    for (std::size_t i = 0; i < hostDeals.size(); ++i) {
      QCOMPARE(hostDeals[i]->HostPoints, hostKept.myPoints[i]);
      QCOMPARE(joinerDeals[i]->HostPoints, static_cast<std::int16_t>(-joinerKept.myPoints[i]));
      QCOMPARE(DealSummary(joinerKept.game, *joinerDeals[i]),
               DealSummary(hostKept.game, *hostDeals[i]));
      anyPoints = anyPoints || hostDeals[i]->HostPoints != 0;
    }
    QVERIFY(anyPoints);  // a game where the sign could show
  }

  // The same seeds give the same game, chat and offers included.
  void aSeededGameIsReproducible() {
    auto play = [] {
      HeadlessGame host = QuickSide(true, 7);
      host.conventionsLine = "5;01100100112";
      host.style = Talkative();
      HeadlessGame joiner = QuickSide(false, 8);
      joiner.style = Talkative();
      std::vector<std::string> lines;
      for (const DealReport& deal : PlayPair(host, joiner).host.deals) {
        lines.push_back(DealReportJson(deal));
      }
      return lines;
    };
    const std::vector<std::string> first = play();
    QVERIFY(!first.empty());
    QCOMPARE(play(), first);
  }
};

QTEST_GUILESS_MAIN(FullGameTest)
#include "full_game_test.moc"
