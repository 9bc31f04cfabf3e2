// The hint names the computer's own decision: two strong players play a few
// deals against each other, each with a hinter at its shoulder that is shown
// what the player is shown and seeded as the player's thinking is; at every
// bid, discard, order, whist and card the hint must name what the player then
// does. Decisions late in a deal come after many others, so a player whose
// choices depended on what it had thought before would part from the hint.

#include <QtTest>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "bot_pair.h"
#include "cards/bids.h"
#include "cards/deck.h"
#include "game/hinter.h"
#include "game/strong_player.h"
#include "strategy/card_set.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// Per kind of decision: how many were compared, and the first few that
// differed, for the message.
struct Comparisons {
  std::string table;  // the game being played
  std::mutex mutex;
  std::map<std::string, int> compared;
  std::vector<std::string> differences;

  void Note(const std::string& kind, bool same, const std::string& what) {
    const std::lock_guard lock(mutex);
    ++compared[kind];
    if (!same) differences.push_back(table + ", " + kind + ": " + what);
  }
};

// Remembers the cards a turn clicks, passing every click on.
class ClickRecorder : public TableActions {
 public:
  ClickRecorder(const Variables& v, TableActions& actions) : v_(v), actions_(actions) {}

  void ClickCntrCard(int k) override {
    const auto i = static_cast<std::size_t>(k);
    const Card& card = v_.Discarding ? v_.HandWithTalon[i] : v_.HandCntr[i];
    clicked_ ^= strategy::Bit(strategy::IndexOf(card));
    actions_.ClickCntrCard(k);
  }
  void ClickDummyCard(Place place, int k) override {
    clicked_ ^= strategy::Bit(strategy::IndexOf(HandAt(v_, place)[static_cast<std::size_t>(k)]));
    actions_.ClickDummyCard(place, k);
  }
  void ClickDiscardNext() override { actions_.ClickDiscardNext(); }
  void MakeOffer(int slot) override { actions_.MakeOffer(slot); }
  bool OfferAvailable(int slot) const override { return actions_.OfferAvailable(slot); }
  void SendChat(const std::string& text) override { actions_.SendChat(text); }
  void SendPhrase(int number) override { actions_.SendPhrase(number); }

  // The cards clicked (a card clicked twice is unclicked).
  strategy::CardSet Clicked() const { return clicked_; }

 private:
  const Variables& v_;
  TableActions& actions_;
  strategy::CardSet clicked_ = 0;
};

std::string CardsText(strategy::CardSet cards) {
  std::string text;
  for (strategy::CardSet rest = cards; rest; rest &= rest - 1)
    text += CardName(strategy::CardAt(strategy::Lowest(rest))) + " ";
  return text;
}

// A strong player with a hinter shown the same as the player and seeded as
// its thinking is; it leaves after `deals` deals.
class HintedStrongPlayer : public StrongPlayer {
 public:
  HintedStrongPlayer(const Variables& v, Rng decisions, Rng chat, int deals,
                     Comparisons& comparisons)
      : StrongPlayer(v, decisions, chat, strategy::Effort::Quick()),
        hinter_(strategy::Effort::Quick(), ThinkingSeed()),
        dealsLeft_(deals),
        comparisons_(comparisons) {}

  void ShowHand(Place place, bool faceDown) override {
    StrongPlayer::ShowHand(place, faceDown);
    hinter_.See(v_, faceDown ? strategy::Sight::Public : strategy::Sight::HandFaceUp, place);
  }
  void ShowTable(Place top) override {
    StrongPlayer::ShowTable(top);
    hinter_.See(v_, strategy::Sight::CardPlayed, top);
  }
  void ShowBids() override {
    StrongPlayer::ShowBids();
    hinter_.See(v_, strategy::Sight::Public);
  }
  void ShowTalon() override {
    StrongPlayer::ShowTalon();
    hinter_.See(v_, strategy::Sight::Talon);
  }
  void ShowMisereGrid(const Hand& declarerHand) override {
    StrongPlayer::ShowMisereGrid(declarerHand);
    hinter_.See(v_, strategy::Sight::MisereGrid);
  }

  float ChooseBid(const BidOptions& options) override {
    const float bid = StrongPlayer::ChooseBid(options);
    const std::string hint = hinter_.Suggest(v_, HintMoment::Bid).text;
    comparisons_.Note("bid", hint == "Подсказка: " + BidName(bid) + ".",
                      hint + " / " + BidName(bid));
    return bid;
  }
  OrderChoice ChooseOrder(const OrderOptions& options) override {
    const OrderChoice order = StrongPlayer::ChooseOrder(options);
    const std::string hint = hinter_.Suggest(v_, HintMoment::Order).text;
    const std::string made = order.withoutThree
                                 ? "Подсказка: без трех без вистов."
                                 : "Подсказка: закажите " + BidName(order.game) + ".";
    comparisons_.Note("order", hint == made, hint + " / " + made);
    return order;
  }
  bool ChooseWhist() override {
    const bool whist = StrongPlayer::ChooseWhist();
    const std::string hint = hinter_.Suggest(v_, HintMoment::Whist).text;
    const std::string made = whist ? "Подсказка: вистовать." : "Подсказка: пас.";
    comparisons_.Note("whist", hint == made, hint + " / " + made);
    return whist;
  }
  SheetChoice ShowScoreSheet(const SheetResult& result) override {
    if (--dealsLeft_ <= 0) return SheetChoice::Leave;
    return StrongPlayer::ShowScoreSheet(result);
  }

 protected:
  void ChooseDiscard(TableActions& actions) override {
    const Hint hint = hinter_.Suggest(v_, HintMoment::Order);
    ClickRecorder recorder(v_, actions);
    StrongPlayer::ChooseDiscard(recorder);
    comparisons_.Note("discard", hint.discard == recorder.Clicked(),
                      hint.text + " / " + CardsText(recorder.Clicked()));
  }
  void PlayTurn(LocalTurn turn, TableActions& actions) override {
    const std::optional<HintMoment> moment = CardMoment(v_);
    const Hint hint = moment ? hinter_.Suggest(v_, *moment) : Hint{};
    ClickRecorder recorder(v_, actions);
    StrongPlayer::PlayTurn(turn, recorder);
    // An offer made instead of a card: the card comes once it is refused.
    if (recorder.Clicked() == 0) return;
    const bool same =
        hint.card && recorder.Clicked() == strategy::Bit(strategy::IndexOf(*hint.card));
    comparisons_.Note("card", same, hint.text + " / " + CardsText(recorder.Clicked()));
  }

 private:
  Hinter hinter_;
  int dealsLeft_;
  Comparisons& comparisons_;
};

// Generous: deals thought out twice over under the sanitizers, on two shared
// cores.
constexpr int kGameWatchdogMs = 600000;

// Seeded games, each variant with its standard conventions; the players
// leave after a few deals.
struct Table {
  const char* name;
  const char* conventions;
  std::uint64_t seed;
  int deals;
};
constexpr Table kTables[] = {
    {"Сочинка", "20;01100100112", 401, 6},
    {"Ленинградка", "20;11101110112", 402, 6},
    {"Ростов", "20;20000110110", 403, 6},
};

}  // namespace

class HintedGamesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theHintIsTheComputersDecision() {
    Comparisons comparisons;
    for (const Table& table : kTables) {
      HeadlessGame host = QuickSide(true, table.seed);
      HeadlessGame joiner = QuickSide(false, table.seed + 1);
      host.conventionsLine = table.conventions;
      const int deals = table.deals;
      for (HeadlessGame* side : {&host, &joiner}) {
        side->makePlayer = [deals, &comparisons](const Variables& v, Rng decisions, Rng chat) {
          return std::make_unique<HintedStrongPlayer>(v, decisions, chat, deals, comparisons);
        };
      }
      comparisons.table = table.name;
      const PairResult result = PlayPair(host, joiner, kGameWatchdogMs);
      QVERIFY2(!result.host.deals.empty(), table.name);
    }

    QString differences;
    for (const std::string& d : comparisons.differences)
      differences += QString::fromStdString(d) + "\n";
    QVERIFY2(comparisons.differences.empty(), qPrintable(differences));
    // Every kind of decision came up somewhere, or the table proves little.
    QString counts;
    for (const auto& [kind, count] : comparisons.compared)
      counts += QString("%1 %2; ").arg(QString::fromStdString(kind)).arg(count);
    qInfo("%s", qPrintable(counts));
    for (const char* kind : {"bid", "discard", "order", "whist", "card"})
      QVERIFY2(comparisons.compared[kind] > 0,
               qPrintable(QString(kind) + " never compared: " + counts));
  }
};

QTEST_GUILESS_MAIN(HintedGamesTest)
#include "hinted_games_test.moc"
