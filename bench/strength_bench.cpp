// The strong computer player's strength and speed: whole games, each side an
// instance of its own on its own thread over loopback without pauses, in the
// three variants with their standard conventions. Against the random player
// (the strong one hosting every other game) and against itself (the two seats
// swapped every other game, figures taken from the first strong player).
//
// Prints per variant and pairing: games won, mean points per game, contracts
// made as declarer, sound whists; and for every decision of the strong
// player the median, 99th percentile and worst time (a turn of the play that
// ends in an offer counts as an offer, not as a card).
//
//   strength_bench [--games N] [--pool P] [--seed S] [--pairing random|self|both]
//                  [--variants 012]

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "cards/bids.h"
#include "game/headless.h"
#include "game/strong_player.h"
#include "measures.h"
#include "scoring/entries.h"
#include "scoring/sheet.h"
#include "settings/conventions.h"

using namespace tarvelin;

namespace {

enum Kind { kBid, kDiscard, kOrder, kWhist, kCard, kOffer, kAnswer, kKinds };
const char* const kKindNames[kKinds] = {"bid",  "discard", "order",       "whist",
                                        "card", "offer",   "offer answer"};

// Decision times of all strong players, in seconds of their thread's CPU.
class DecisionClock {
 public:
  void Add(Kind kind, double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    times_[kind].push_back(seconds);
  }
  std::vector<double> Times(int kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (kind >= 0) return times_[kind];
    std::vector<double> all;
    for (const auto& times : times_)
      all.insert(all.end(), times.begin(), times.end());
    return all;
  }

 private:
  std::mutex mutex_;
  std::vector<double> times_[kKinds];
};

// The strong player, each decision timed.
class TimedStrongPlayer : public StrongPlayer {
  template <typename Decision>
  auto Timed(Kind kind, Decision decision) {
    const double start = bench::ThreadCpuSeconds();
    auto result = decision();
    clock_.Add(kind, bench::ThreadCpuSeconds() - start);
    return result;
  }

  // A turn of the play ends in a card or in an offer made instead; an offer
  // is what proving a claim costs, so it is timed apart.
  void TimedPlayTurn(LocalTurn turn, TableActions& actions) {
    const double start = bench::ThreadCpuSeconds();
    StrongPlayer::TakeTurn(turn, actions);
    clock_.Add(awaitingAnswer_ ? kOffer : kCard, bench::ThreadCpuSeconds() - start);
  }

 public:
  TimedStrongPlayer(const Variables& v, Rng decisions, Rng chat, DecisionClock& clock)
      : StrongPlayer(v, decisions, chat), clock_(clock) {}

  float ChooseBid(const BidOptions& options) override {
    return Timed(kBid, [&] { return StrongPlayer::ChooseBid(options); });
  }
  OrderChoice ChooseOrder(const OrderOptions& options) override {
    return Timed(kOrder, [&] { return StrongPlayer::ChooseOrder(options); });
  }
  bool ChooseWhist() override {
    return Timed(kWhist, [&] { return StrongPlayer::ChooseWhist(); });
  }
  OfferAnswer AskOffer(const std::string& caption, const std::string& text) override {
    return Timed(kAnswer, [&] { return StrongPlayer::AskOffer(caption, text); });
  }
  void TakeTurn(LocalTurn turn, TableActions& actions) override {
    // Passes of the wait while an offer awaits its answer decide nothing.
    if (turn == LocalTurn::DismissTalon || awaitingAnswer_) {
      StrongPlayer::TakeTurn(turn, actions);
      return;
    }
    if (turn != LocalTurn::Discard) {
      TimedPlayTurn(turn, actions);
      return;
    }
    Timed(kDiscard, [&] {
      StrongPlayer::TakeTurn(turn, actions);
      return 0;
    });
  }

 private:
  DecisionClock& clock_;
};

struct Side {
  std::vector<DealReport> deals;
  int exitCode = -1;
};

// One game over loopback, each side on its own thread.
void PlayGame(HeadlessGame host, HeadlessGame joiner, Side& hostSide, Side& joinerSide) {
  std::promise<std::uint16_t> listening;
  std::future<std::uint16_t> port = listening.get_future();
  host.port = 0;
  host.onListening = [&listening](std::uint16_t p) { listening.set_value(p); };
  host.onDeal = [&hostSide](const DealReport& r) { hostSide.deals.push_back(r); };
  joiner.onDeal = [&joinerSide](const DealReport& r) { joinerSide.deals.push_back(r); };
  QThread* hostThread = QThread::create([&] { hostSide.exitCode = RunHeadlessGame(host); });
  QThread* joinerThread = QThread::create([&] {
    joiner.port = port.get();
    joinerSide.exitCode = RunHeadlessGame(joiner);
  });
  hostThread->start();
  joinerThread->start();
  hostThread->wait();
  joinerThread->wait();
  delete hostThread;
  delete joinerThread;
}

HeadlessGame Player(bool host, bool strong, std::uint64_t seed, DecisionClock& clock) {
  HeadlessGame side;
  side.host = host;
  side.joinHost = "127.0.0.1";
  side.seed = seed;
  side.name = strong ? "Сильный" : "Случайный";
  side.pacing = Pacing::None();
  side.connectRetrySeconds = 10;
  side.strategy = strong ? HeadlessGame::Strategy::Strong : HeadlessGame::Strategy::Random;
  if (strong) {
    side.makePlayer = [&clock](const Variables& v, Rng decisions, Rng chat) {
      return std::make_unique<TimedStrongPlayer>(v, decisions, chat, clock);
    };
  }
  return side;
}

// What the strong side's reports say about its play.
struct Figures {
  int games = 0;
  int won = 0;
  int unfinished = 0;
  long points = 0;
  int deals = 0;
  int declaredPlayed = 0;
  int made = 0;
  int whists = 0;
  int soundWhists = 0;
};

// A whist is sound when it scored at least what passing would have.
bool SoundWhist(const DealReport& before, const DealReport& deal, const Conventions& conv,
                bool isHost) {
  auto points = [&](bool whisting) {
    Variables v;
    v.IsHost = isHost;
    v.Conv = conv;
    v.MyVist = before.myVist;
    v.MyPula = before.myPula;
    v.MyGora = before.myGora;
    v.OpponentVist = before.opponentVist;
    v.OpponentPula = before.opponentPula;
    v.OpponentGora = before.opponentGora;
    v.Contract = deal.contract;
    v.BidCntr = kPass;
    v.Whisting = whisting;
    v.OurTakes = deal.ourTakes;
    v.OpponentTakes = deal.opponentTakes;
    WriteGameEntries(v);
    return ResultPoints(v);
  };
  return points(true) >= points(false);
}

void Tally(Figures& f, const std::vector<DealReport>& deals, const Conventions& conv, bool isHost) {
  ++f.games;
  if (deals.empty() || !deals.back().gameOver) {
    ++f.unfinished;
    return;
  }
  f.points += deals.back().points;
  if (deals.back().points > 0) ++f.won;
  DealReport before;
  for (const DealReport& deal : deals) {
    ++f.deals;
    const bool game = deal.contract >= 0;
    if (game && deal.declarerIsMe && *deal.declarerIsMe && deal.whisting) {
      ++f.declaredPlayed;
      const int level = GameLevel(deal.contract);
      if (deal.contract == kMisere ? deal.ourTakes == 0 : deal.ourTakes >= level) ++f.made;
    }
    const bool hisChoice =
        deal.contract != kMisere && !(deal.contract >= 20 && conv.Ten == 1) && !deal.withoutThree;
    if (game && deal.declarerIsMe && !*deal.declarerIsMe && deal.whisting && hisChoice) {
      ++f.whists;
      if (SoundWhist(before, deal, conv, isHost)) ++f.soundWhists;
    }
    before = deal;
  }
}

void Print(const char* name, const Figures& f) {
  auto share = [](int a, int b) { return b == 0 ? 0.0 : 100.0 * a / b; };
  std::printf(
      "%-28s %3d games (%d unfinished): won %5.1f%%, mean points %+8.1f, %5.1f deals/game, "
      "contracts made %5.1f%% (%d), sound whists %5.1f%% (%d)\n",
      name, f.games, f.unfinished, share(f.won, f.games - f.unfinished),
      f.games > f.unfinished ? static_cast<double>(f.points) / (f.games - f.unfinished) : 0.0,
      f.games > f.unfinished ? static_cast<double>(f.deals) / (f.games - f.unfinished) : 0.0,
      share(f.made, f.declaredPlayed), f.declaredPlayed, share(f.soundWhists, f.whists), f.whists);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  int games = 200;
  int pool = 10;
  std::uint64_t seed = 1;
  std::string pairing = "both";
  std::string variants = "012";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--games") games = std::atoi(argv[i + 1]);
    if (arg == "--pool") pool = std::atoi(argv[i + 1]);
    if (arg == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    if (arg == "--pairing") pairing = argv[i + 1];
    if (arg == "--variants") variants = argv[i + 1];
  }
  const char* kLines[] = {";01100100112", ";11101110112", ";20000110110"};
  const char* kNames[] = {"Сочинка", "Ленинградка", "Ростов"};
  DecisionClock clock;
  const double loadBefore = bench::LoadAverage();
  const auto wallStart = std::chrono::steady_clock::now();
  for (char variantDigit : variants) {
    const int variant = variantDigit - '0';
    if (variant < 0 || variant > 2) continue;
    const std::string line = std::to_string(pool) + kLines[variant];
    Conventions conv;
    ConventionsFromText(conv, line);
    for (bool self : {false, true}) {
      if (self && pairing == "random") continue;
      if (!self && pairing == "self") continue;
      Figures figures;
      for (int n = 0; n < games; ++n) {
        const bool strongHosts = n % 2 == 0;
        const std::uint64_t gameSeed =
            seed * 100000 + static_cast<std::uint64_t>(variant * 10000 + n);
        HeadlessGame host = Player(true, strongHosts || self, gameSeed, clock);
        HeadlessGame joiner = Player(false, !strongHosts || self, gameSeed + 7777, clock);
        host.conventionsLine = line;
        Side hostSide;
        Side joinerSide;
        PlayGame(host, joiner, hostSide, joinerSide);
        // Against itself, the figures are those of the player in the first
        // seat of the pairing: the host in even games, the joiner in odd.
        const bool firstIsHost = strongHosts;
        Tally(figures, firstIsHost ? hostSide.deals : joinerSide.deals, conv, firstIsHost);
      }
      const std::string name =
          std::string(kNames[variant]) + (self ? " strong vs strong" : " strong vs random");
      Print(name.c_str(), figures);
    }
  }
  for (int kind = -1; kind < kKinds; ++kind) {
    const std::vector<double> times = clock.Times(kind);
    std::printf("%-13s decisions: %6zu, median %.3f s, 99%% %.3f s, worst %.3f s\n",
                kind < 0 ? "all" : kKindNames[kind], times.size(), bench::Percentile(times, 0.5),
                bench::Percentile(times, 0.99),
                times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()));
  }
  std::printf("(decision times in CPU time of the player's thread)\n");
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("wall time %.0f s; load average %.2f before, %.2f after\n", wall, loadBefore,
              bench::LoadAverage());
  std::printf(
      "targets: won at least 95%% against random; decisions median under 0.3 s, "
      "99%% under 1 s\n");
  return 0;
}
