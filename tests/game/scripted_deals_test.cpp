// Deals steered into the situations that matter: the two computer players'
// decisions are fixed by scripts, the cards stay random.
//
// In the first deal the host deals: the joiner speaks first, the host second.

#include <QtTest>
#include <cstdlib>

#include "bot_pair.h"
#include "mirror.h"
#include "scripted_player.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

struct ScriptedPair {
  HeadlessGame host = QuickSide(true, 21);
  HeadlessGame joiner = QuickSide(false, 22);
  Seen hostSeen;
  Seen joinerSeen;
  Session* hostSession = nullptr;
  Session* joinerSession = nullptr;

  PairResult Play(const std::string& conventions, Script hostScript, Script joinerScript) {
    host.conventionsLine = conventions;
    UseScript(host, std::move(hostScript), &hostSeen, &hostSession);
    UseScript(joiner, std::move(joinerScript), &joinerSeen, &joinerSession);
    return PlayPair(host, joiner);
  }
};

const std::string kSochiLine = "20;01100100112";

int LowestGame(const BidOptions& options) {
  for (int i = 0; i < 25; ++i) {
    if (options.Game[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}

int GoraOfBoth(const DealReport& deal) { return deal.myGora + deal.opponentGora; }

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

class ScriptedDealsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The joiner's misere is overbid by the host's 9 пик: the bidding ends at
  // once, the misere turns into a pass, the host declares. The joiner then
  // leaves from the first sheet (014): the host ends with the report.
  void misereOverbidThenThePeerLeavesFromTheSheet() {
    ScriptedPair pair;
    Script host;
    host.bids = {15};
    host.orders = {OrderChoice{15, false}};
    Script joiner;
    joiner.bids = {kMisere};
    joiner.whists = {true};
    joiner.leaveAtDeal = 1;

    const PairResult result = pair.Play(kSochiLine, host, joiner);

    QCOMPARE(result.joiner.exitCode, 0);
    QCOMPARE(result.host.exitCode, 2);
    QCOMPARE(result.host.deals.size(), std::size_t(1));
    const QString problem = MirrorProblem(result.host.deals, result.joiner.deals);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const DealReport& deal = result.host.deals[0];
    QCOMPARE(deal.contract, 15.0f);
    QVERIFY(deal.declarerIsMe && *deal.declarerIsMe);
    QVERIFY(deal.whisting);
    QCOMPARE(deal.ourTakes + deal.opponentTakes, 10);
    // The host had one word, after the misere: misere itself was no longer
    // open to him.
    QCOMPARE(pair.hostSeen.bidTurns.size(), std::size_t(1));
    QVERIFY(!pair.hostSeen.bidTurns[0].options.Misere);
    QCOMPARE(result.host.ends.size(), std::size_t(1));
    QVERIFY(result.host.ends[0].rfind("Гость прерывает игру. ", 0) == 0);
  }

  // After a misere nobody may bid misere or anything up to 8 без козыря.
  void aMisereBidLeavesOnlyNineAndAbove() {
    ScriptedPair pair;
    Script host;
    host.everyBid = kPass;
    host.leaveAtDeal = 1;
    Script joiner;
    joiner.bids = {kMisere};
    const PairResult result = pair.Play(kSochiLine, host, joiner);

    QCOMPARE(result.host.exitCode, 0);
    QCOMPARE(result.joiner.exitCode, 2);
    const BidOptions& seen = pair.hostSeen.bidTurns.at(0).options;
    QVERIFY(!seen.Misere);
    for (int i = 0; i < 25; ++i)
      QCOMPARE(seen.Game[static_cast<std::size_t>(i)], i >= 15);
    const DealReport& deal = result.joiner.deals.at(0);
    QCOMPARE(deal.contract, kMisere);
    QVERIFY(deal.declarerIsMe && *deal.declarerIsMe);
    QVERIFY(deal.whisting);
  }

  // "Без трех без вистов" on 7 пик: no card is played, the declarer's
  // mountain grows by 12 on both sheets. The next deal, a 6 пик ordered
  // plainly by the same declarer, is whisted again: the defender gets the
  // whist dialog and the deal is played out. The defender leaves from that
  // deal's sheet.
  void withoutThreeWithoutWhists() {
    ScriptedPair pair;
    Script host;
    host.bids = {5, 0};
    host.orders = {OrderChoice{0, true}, OrderChoice{0, false}};
    Script joiner;
    joiner.everyBid = kPass;
    joiner.whists = {true};
    joiner.leaveAtDeal = 2;
    const PairResult result = pair.Play("20;01100100012", host, joiner);

    QCOMPARE(result.joiner.exitCode, 0);
    QCOMPARE(result.host.exitCode, 2);
    QCOMPARE(result.joiner.deals.size(), std::size_t(2));
    const DealReport& deal = result.joiner.deals[0];
    QCOMPARE(deal.contract, 5.0f);
    QVERIFY(deal.withoutThree);
    QVERIFY(!deal.whisting);
    QCOMPARE(deal.ourTakes + deal.opponentTakes, 0);
    QCOMPARE(deal.opponentGora, std::int16_t(12));
    QCOMPARE(deal.opponentPula, std::int16_t(0));

    const DealReport& next = result.joiner.deals[1];
    QCOMPARE(next.contract, 0.0f);
    QVERIFY(next.declarerIsMe && !*next.declarerIsMe);
    QVERIFY2(!next.withoutThree, "the flag of the deal before was kept");
    QCOMPARE(pair.joinerSeen.whistDeals, std::vector<int>{2});
    QVERIFY(next.whisting);
    QCOMPARE(next.ourTakes + next.opponentTakes, 10);
    const QString problem = MirrorProblem(result.host.deals, result.joiner.deals);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  // A ten-level game: under "Вистуется" the defender may pass (the declarer
  // writes 10 into his pool, no card is played); under "Проверяется" it is
  // always played out.
  void tenLevelGame_data() {
    QTest::addColumn<QString>("conventions");
    QTest::addColumn<bool>("played");
    QTest::newRow("Ten 0, the defender passes") << "20;01100000112" << false;
    QTest::newRow("Ten 1, always played") << "20;01100100112" << true;
  }

  void tenLevelGame() {
    QFETCH(QString, conventions);
    QFETCH(bool, played);
    ScriptedPair pair;
    Script host;
    host.bids = {20};
    host.orders = {OrderChoice{20, false}};
    host.leaveAtDeal = 1;
    Script joiner;
    joiner.everyBid = kPass;
    joiner.whists = {false};
    const PairResult result = pair.Play(conventions.toStdString(), host, joiner);

    const QString problem = MirrorProblem(result.host.deals, result.joiner.deals);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const DealReport& deal = result.host.deals.at(0);
    QCOMPARE(deal.contract, 20.0f);
    QCOMPARE(deal.whisting, played);
    QCOMPARE(deal.ourTakes + deal.opponentTakes, played ? 10 : 0);
    if (!played) QCOMPARE(deal.myPula, std::int16_t(10));
  }

  // An all-pass deal: the joiner leads and offers "Остальные мои" at once,
  // and again at every later turn while the offer is still on its panel.
  // Accepted, it takes all ten tricks on both sheets; refused, the offer is
  // gone for the rest of the deal, the deal is played out and the offering
  // side hears the refusal. Either way the next all-pass deal is played out
  // in full: an agreement ends only its own deal.
  void offerInAnAllPassDeal_data() {
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
  }

  void offerInAnAllPassDeal() {
    QFETCH(bool, accepted);
    ScriptedPair pair;
    Script host;
    host.everyBid = kPass;
    host.answers = {accepted ? OfferAnswer::Accept : OfferAnswer::Refuse};
    host.leaveAtDeal = 2;
    Script joiner;
    joiner.everyBid = kPass;
    joiner.offerAtDeal = {{1, 0}};
    joiner.repeatOffer = true;
    const PairResult result = pair.Play(kSochiLine, host, joiner);

    const QString problem = MirrorProblem(result.host.deals, result.joiner.deals);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const DealReport& deal = result.joiner.deals.at(0);
    QCOMPARE(deal.contract, kPass);
    QCOMPARE(deal.ourTakes + deal.opponentTakes, 10);
    QCOMPARE(pair.hostSeen.offersAsked,
             std::vector<std::string>{"Гость предлагает: Остальные взятки — мои."});
    if (accepted) {
      QCOMPARE(deal.ourTakes, std::int16_t(10));
      QCOMPARE(pair.joinerSeen.offerAnswers,
               std::vector<std::string>{
                   "Вы предложили: Остальные мои: Хозяин принимает ваше предложение."});
    } else {
      QCOMPARE(pair.joinerSeen.offerAnswers,
               std::vector<std::string>{
                   "Вы предложили: Остальные мои: Хозяин отклоняет ваше предложение."});
    }
    QCOMPARE(result.joiner.deals.size(), std::size_t(2));
    const DealReport& next = result.joiner.deals[1];
    QCOMPARE(next.contract, kPass);
    QVERIFY2(next.ourTakes + next.opponentTakes == 10, "the next deal ended early");
  }

  // Runs of all-pass deals under each way of passing the deal: who deals,
  // who leads (the player after the dealer), the lowest game the host may bid
  // and what a trick costs. All rows: Сочинка, the limited arithmetic
  // progression (x1, x2, x3, x3, ...), one point a trick.
  void allPassRuns_data() {
    QTest::addColumn<QString>("conventions");
    QTest::addColumn<QList<int>>("dealers");
    QTest::addColumn<QList<int>>("lowestGames");
    QTest::addColumn<QList<int>>("multipliers");
    QTest::addColumn<int>("feeInDeal3");
    // "По очереди" never starts the count again: deal 4 is the fourth in a
    // row. "Повторение до 3 раз" starts it again when the deal passes after the
    // third, so deal 4 is a first all-pass deal again, with no raised exit, and
    // the dealer of deal 3 pays the fee of three.
    QTest::newRow("По очереди, выход простой")
        << "20;01000100112" << QList<int>{1, 2, 1, 2} << QList<int>{0, 0, 0, 0}
        << QList<int>{1, 2, 3, 3} << 0;
    QTest::newRow("Повторение до 3 раз, выход усложненный")
        << "20;01110100112" << QList<int>{1, 1, 1, 2} << QList<int>{0, 5, 5, 0}
        << QList<int>{1, 2, 3, 1} << 3;
    QTest::newRow("Не переходит, выход ужесточенный")
        << "20;01220100112" << QList<int>{1, 1, 1, 1} << QList<int>{0, 5, 10, 10}
        << QList<int>{1, 2, 3, 3} << 0;
  }

  void allPassRuns() {
    QFETCH(QString, conventions);
    QFETCH(QList<int>, dealers);
    QFETCH(QList<int>, lowestGames);
    QFETCH(QList<int>, multipliers);
    QFETCH(int, feeInDeal3);
    ScriptedPair pair;
    Script host;
    host.everyBid = kPass;
    host.leaveAtDeal = 4;
    Script joiner;
    joiner.everyBid = kPass;
    const PairResult result = pair.Play(conventions.toStdString(), host, joiner);

    QCOMPARE(result.host.deals.size(), std::size_t(4));
    const QString problem = MirrorProblem(result.host.deals, result.joiner.deals);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The host has exactly one word in every deal.
    QList<int> seenDealers;
    QList<int> seenLowest;
    for (const BidTurnSeen& turn : pair.hostSeen.bidTurns) {
      seenDealers.append(turn.dealerNo);
      seenLowest.append(LowestGame(turn.options));
      QVERIFY(turn.options.Misere);
    }
    QCOMPARE(seenDealers, dealers);
    QCOMPARE(seenLowest, lowestGames);

    std::vector<int> hostLeads;
    std::vector<int> joinerLeads;
    for (int deal = 1; deal <= 4; ++deal) {
      (dealers[deal - 1] == kHostPlayer ? joinerLeads : hostLeads).push_back(deal);
    }
    QCOMPARE(pair.hostSeen.ledFirstTrick, hostLeads);
    QCOMPARE(pair.joinerSeen.ledFirstTrick, joinerLeads);

    DealReport before;
    for (int deal = 1; deal <= 4; ++deal) {
      const DealReport& after = result.host.deals[static_cast<std::size_t>(deal - 1)];
      const int m = multipliers[deal - 1];
      const int fee = deal == 3 ? feeInDeal3 : 0;
      const int zeroTakers = (after.ourTakes == 0) + (after.opponentTakes == 0);
      QCOMPARE(after.contract, kPass);
      QCOMPARE(GoraOfBoth(after) - GoraOfBoth(before),
               m * std::abs(after.ourTakes - after.opponentTakes) + fee);
      QCOMPARE(after.myPula + after.opponentPula - before.myPula - before.opponentPula,
               m * zeroTakers);
      before = after;
    }
  }

  // Conventions that name no known variant: both sides stop before dealing;
  // the joiner, whose own arguments were fine, blames the host's line.
  void anUnknownVariantEndsBothSides() {
    const PairResult result = PlayPair(
        [] {
          HeadlessGame host = QuickSide(true, 1);
          host.conventionsLine = "20;71100100112";
          return host;
        }(),
        QuickSide(false, 2));
    QCOMPARE(result.host.exitCode, 1);
    QCOMPARE(result.joiner.exitCode, 2);
    QVERIFY(result.host.deals.empty());
    QCOMPARE(result.joiner.ends,
             std::vector<std::string>{std::string(Session::kPeerMisbehaved)});
  }

  // The joiner's connection goes during its first card turn, just before it
  // makes an offer: the failed send ends its game at once (nothing else would
  // ever wake its wait), and the host ends with the report.
  void theConnectionGoesDuringALocalTurn() {
    ScriptedPair pair;
    Script host;
    host.everyBid = kPass;
    Script joiner;
    joiner.everyBid = kPass;
    joiner.dropLinkAtDeal = 1;
    const PairResult result = pair.Play(kSochiLine, host, joiner);

    QCOMPARE(result.joiner.exitCode, 2);
    QCOMPARE(result.host.exitCode, 2);
    QCOMPARE(result.joiner.ends,
             std::vector<std::string>{"Хозяин прерывает игру. Результат игры: ничья."});
    QCOMPARE(result.host.ends,
             std::vector<std::string>{"Гость прерывает игру. Результат игры: ничья."});
  }

  // The joiner closes its main window during the first deal, after the
  // bidding: the host is told (015) and ends with the report.
  void thePeerClosesItsWindowMidDeal() {
    ScriptedPair pair;
    Script host;
    host.bids = {0};
    host.orders = {OrderChoice{0, false}};
    Script joiner;
    joiner.everyBid = kPass;
    joiner.whists = {true};
    joiner.closeWindowAtDeal = 1;
    const PairResult result = pair.Play(kSochiLine, host, joiner);

    QCOMPARE(result.joiner.exitCode, 0);
    QCOMPARE(result.host.exitCode, 2);
    QVERIFY(result.host.deals.empty());
    QCOMPARE(result.host.ends.size(), std::size_t(1));
    QVERIFY(Contains(result.host.ends, "Гость прерывает игру. "));
  }
};

QTEST_GUILESS_MAIN(ScriptedDealsTest)
#include "scripted_deals_test.moc"
