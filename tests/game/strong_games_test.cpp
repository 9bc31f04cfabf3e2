// Whole games of the strong computer player, against the random one and
// against itself, in the three variants: every bid, order, card and offer it
// makes is checked against the rules on the way, every offer it makes is
// checked against the cards as they lie, the two instances' sheets mirror
// each other, and every game reaches its end.

#include <QtTest>
#include <atomic>
#include <memory>
#include <optional>

#include "bot_pair.h"
#include "cards/bids.h"
#include "cards/play.h"
#include "game/strong_player.h"
#include "mirror.h"
#include "strategy/positions.h"
#include "strategy/solver.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// Passes every click on, counting those the rules would not take.
class CheckedActions : public TableActions {
 public:
  CheckedActions(const Variables& v, TableActions& actions, std::atomic<int>& faults)
      : v_(v), actions_(actions), faults_(faults) {}

  void ClickCntrCard(int k) override {
    const bool legal = v_.Discarding ? k >= 0 && k < 12 : CanPlayCntr(v_, k);
    if (!legal) ++faults_;
    actions_.ClickCntrCard(k);
  }
  void ClickDummyCard(Place place, int k) override {
    if (!CanPlayDummy(v_, place, k)) ++faults_;
    actions_.ClickDummyCard(place, k);
  }
  void ClickDiscardNext() override {
    if (!v_.Discarding || ChosenDiscards(v_) != 2) ++faults_;
    actions_.ClickDiscardNext();
  }
  void MakeOffer(int slot) override {
    if (!actions_.OfferAvailable(slot)) ++faults_;
    offered_ = slot;
    actions_.MakeOffer(slot);
  }
  bool OfferAvailable(int slot) const override { return actions_.OfferAvailable(slot); }
  void SendChat(const std::string& text) override { actions_.SendChat(text); }
  void SendPhrase(int number) override { actions_.SendPhrase(number); }

  // The offer slot clicked, if any.
  std::optional<int> Offered() const { return offered_; }

 private:
  const Variables& v_;
  TableActions& actions_;
  std::atomic<int>& faults_;
  std::optional<int> offered_;
};

// The strong player's offers, and those among them that best play with
// every hand open would not bear out.
struct OfferCount {
  std::atomic<int> made{0};
  std::atomic<int> false_{0};
};

// Whether an offer of the local player comes true in the deal as it lies:
// the state holds every hand (the host dealt them, the joiner received them),
// and the solver plays the rest out with all of them open.
bool TrueAsDealt(const Variables& v, const strategy::Knowledge& k, int slot,
                 strategy::Solver& solver) {
  strategy::World dealt;
  for (Place place : {Place::Cntr, Place::Left, Place::Right})
    dealt.hands[strategy::Index(place)] = strategy::SetOf(HandAt(v, place));
  const strategy::Table table = strategy::PositionIn(k, dealt);
  const int left = table.TricksLeft();
  const int countedMore = solver.Solve(table);
  const bool localCounted = v.Contract == kPass || LocalIsDeclarer(v);
  const int ours = v.OurTakes + (localCounted ? countedMore : left - countedMore);
  switch (slot) {
    case 0:  // "Остальные мои"
      return ours == 10 - v.OpponentTakes;
    case 1:  // "Моих больше нет"
      return ours == v.OurTakes;
    case 2:  // "Своя игра"
      return (LocalIsDeclarer(v) ? ours : 10 - ours) == OwnGameTricks(v.Contract);
    default:
      return false;
  }
}
class CheckedStrongPlayer : public StrongPlayer {
 public:
  CheckedStrongPlayer(const Variables& v, Rng decisions, Rng chat, std::atomic<int>& faults,
                      OfferCount& offers)
      : StrongPlayer(v, decisions, chat, strategy::Effort::Quick()),
        faults_(faults),
        offers_(offers),
        solver_(16) {}

  float ChooseBid(const BidOptions& options) override {
    const float bid = StrongPlayer::ChooseBid(options);
    const int game = static_cast<int>(bid);
    const bool legal = bid == kPass || (bid == kMisere && options.Misere) ||
                       (bid == static_cast<float>(game) && game >= 0 && game < 25 &&
                        BidButtonTakesEffect(options, v_.Conv.TradeJumps, game));
    if (!legal) ++faults_;
    return bid;
  }
  OrderChoice ChooseOrder(const OrderOptions& options) override {
    const OrderChoice order = StrongPlayer::ChooseOrder(options);
    const int game = static_cast<int>(order.game);
    const bool legal = order.withoutThree ? options.WithoutThreeShown
                                          : game >= 0 && game < 25 && options.Game[game];
    if (!legal) ++faults_;
    return order;
  }
  void TakeTurn(LocalTurn turn, TableActions& actions) override {
    CheckedActions checked(v_, actions, faults_);
    StrongPlayer::TakeTurn(turn, checked);
    if (const std::optional<int> slot = checked.Offered()) {
      ++offers_.made;
      if (!TrueAsDealt(v_, Knows(), *slot, solver_)) ++offers_.false_;
    }
  }

 private:
  std::atomic<int>& faults_;
  OfferCount& offers_;
  strategy::Solver solver_;
};

void PlayStrong(HeadlessGame& side, std::atomic<int>& faults, OfferCount& offers) {
  side.makePlayer = [&faults, &offers](const Variables& v, Rng decisions, Rng chat) {
    return std::make_unique<CheckedStrongPlayer>(v, decisions, chat, faults, offers);
  };
}

// Every offer the strong player made holds in the deal as it lay; and it made
// some, or the check proves nothing.
void CheckOffers(const OfferCount& offers) {
  QVERIFY2(offers.made > 0, "the strong player made no offer in the whole game");
  QVERIFY2(offers.false_ == 0, qPrintable(QString("%1 of the strong player's %2 offers were false")
                                              .arg(offers.false_.load())
                                              .arg(offers.made.load())));
}

// A short pool of each variant with its standard conventions.
QString ShortPool(int variant) {
  const char* lines[] = {"3;01100100112", "3;11101110112", "3;20000110110"};
  return lines[variant];
}

// Generous: a whole game under the sanitizers, two players thinking on two
// shared cores.
constexpr int kGameWatchdogMs = 400000;

}  // namespace

class StrongGamesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void againstTheRandomPlayer_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("strongHosts");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("Сочинка, strong hosts") << 0 << true << quint64(301);
    QTest::newRow("Ленинградка, strong joins") << 1 << false << quint64(302);
    QTest::newRow("Ростов, strong hosts") << 2 << true << quint64(303);
  }

  void againstTheRandomPlayer() {
    QFETCH(int, variant);
    QFETCH(bool, strongHosts);
    QFETCH(quint64, seed);
    std::atomic<int> faults{0};
    OfferCount offers;
    HeadlessGame host = QuickSide(true, seed);
    HeadlessGame joiner = QuickSide(false, seed + 1);
    host.conventionsLine = ShortPool(variant).toStdString();
    PlayStrong(strongHosts ? host : joiner, faults, offers);

    const PairResult result = PlayPair(host, joiner, kGameWatchdogMs);

    QCOMPARE(result.host.exitCode, 0);
    QCOMPARE(result.joiner.exitCode, 0);
    const QString problem = MirrorProblem(result.host.deals, result.joiner.deals);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(!result.host.deals.empty() && result.host.deals.back().gameOver);
    QCOMPARE(faults.load(), 0);
    CheckOffers(offers);
    const SideResult& strong = strongHosts ? result.host : result.joiner;
    QVERIFY2(strong.deals.back().points > 0,
             qPrintable(QString("the strong player ends with %1").arg(strong.deals.back().points)));
  }

  void againstItself_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("Сочинка") << 0 << quint64(311);
    QTest::newRow("Ленинградка") << 1 << quint64(312);
    QTest::newRow("Ростов") << 2 << quint64(313);
  }

  void againstItself() {
    QFETCH(int, variant);
    QFETCH(quint64, seed);
    std::atomic<int> faults{0};
    OfferCount offers;
    HeadlessGame host = QuickSide(true, seed);
    HeadlessGame joiner = QuickSide(false, seed + 1);
    host.conventionsLine = ShortPool(variant).toStdString();
    PlayStrong(host, faults, offers);
    PlayStrong(joiner, faults, offers);

    const PairResult result = PlayPair(host, joiner, kGameWatchdogMs);

    QCOMPARE(result.host.exitCode, 0);
    QCOMPARE(result.joiner.exitCode, 0);
    const QString problem = MirrorProblem(result.host.deals, result.joiner.deals);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(!result.host.deals.empty() && result.host.deals.back().gameOver);
    QCOMPARE(faults.load(), 0);
    CheckOffers(offers);
    // Both play for real: somebody declares and plays a game now and then.
    const bool declared = std::any_of(result.host.deals.begin(), result.host.deals.end(),
                                      [](const DealReport& d) { return d.contract >= 0; });
    QVERIFY(declared);
  }

  // The same seeds give the same game, every decision of both sides included.
  void aSeededGameIsReproducible() {
    auto play = [] {
      std::atomic<int> faults{0};
      OfferCount offers;
      HeadlessGame host = QuickSide(true, 321);
      HeadlessGame joiner = QuickSide(false, 322);
      host.conventionsLine = "2;01100100112";
      PlayStrong(host, faults, offers);
      PlayStrong(joiner, faults, offers);
      std::vector<std::string> lines;
      for (const DealReport& deal : PlayPair(host, joiner, kGameWatchdogMs).host.deals)
        lines.push_back(DealReportJson(deal));
      return lines;
    };
    const std::vector<std::string> first = play();
    QVERIFY(!first.empty());
    QCOMPARE(play(), first);
  }
};

QTEST_GUILESS_MAIN(StrongGamesTest)
#include "strong_games_test.moc"
