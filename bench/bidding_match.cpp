// A duplicate match between two computer players, for their bidding: the
// same seeded deals twice, the players' seats swapped, so the cards' luck
// cancels. Each deal is the first deal of a game (an empty score sheet), the
// first player hosting (dealing) at the first table and the second at the
// other.
//
// Mode a: from the end of the bidding the deal is settled by best play with
// every hand open: the declarer's best discard and order, the defender
// whisting when that serves him, the tricks of best play (misere and all-pass
// deals too), scored by the game's own entries and score sheet.
// Mode b: the same deals played out by the two computer players for real,
// each side an instance of its own over loopback, as two programs would.
//
// Prints per variant and mode: the first player's net points per deal (its
// points at both tables, in whists) with a 95% confidence interval; and for
// each player the contracts it declared and how many failed on best play
// (overbids), underbids, misere called and caught, costly whist decisions
// (mode b), and the share of all-pass deals at its tables.
//
//   bidding_match [--deals N] [--seed S] [--variants 012] [--mode a|b|ab]
//                 [--first strong] [--second reference] [--threads T]
//                 [--pool P] [--conventions LINE] [--quick] [--list]

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cards/bids.h"
#include "game/headless.h"
#include "game/strong_player.h"
#include "measures.h"
#include "settings/conventions.h"
#include "strategy/duplicate_deal.h"

using namespace tarvelin;
using strategy::Thinking;

namespace {

struct Options {
  int deals = 2000;
  std::uint64_t seed = 1;
  std::string variants = "012";
  std::string modes = "a";
  Thinking first = Thinking::Strong;
  Thinking second = Thinking::Reference;
  int threads = 2;
  int pool = 20;
  std::optional<std::string> conventions;  // instead of each variant's standard ones
  bool quick = false;                      // the players think much less (tests of the bench)
  bool list = false;                       // one line per table
};

const char* ThinkingName(Thinking t) { return t == Thinking::Strong ? "strong" : "reference"; }

// The standard conventions of each variant after the pool length.
const char* const kStandardLines[] = {";01100100112", ";11101110112", ";20000110110"};
const char* const kVariantNames[] = {"Сочинка", "Ленинградка", "Ростов"};

std::uint64_t DealSeed(const Options& o, int deal) {
  return o.seed * 1000003u + static_cast<std::uint64_t>(deal);
}
// The joiner draws its decisions from a seed of its own.
std::uint64_t JoinerSeed(std::uint64_t dealSeed) { return dealSeed + 7777; }

// The first output of the decision stream of a headless player with this
// seed: the thinker's own seed, as the program makes it.
std::uint64_t ThinkerSeed(std::uint64_t seed) {
  std::seed_seq decisionSeed{seed, std::uint64_t{2}};
  Rng decisions(decisionSeed);
  return decisions();
}

// One table of one deal, seen from the host.
struct TableResult {
  bool firstHosts = true;
  int hostPoints = 0;
  float contract = kPass;  // kPass all-pass
  std::int16_t declarerNo = -1;
  bool withoutThree = false;
  bool whisted = false;
  bool failed = false;                // the contract fails on best play
  bool underbid = false;              // declarer: two levels more; all-pass: a passer makes a game
  std::array<bool, 3> passerMakes{};  // all-pass: player 1 or 2 could have made a game
  bool misereCaught = false;
  bool costlyWhist = false;
  bool defenderChose = false;  // the whist was the defender's choice
};

// What best play says about each player's cards in one deal, solved once for
// all variants and both tables.
class DealFacts {
 public:
  DealFacts(const Variables& dealt, strategy::Solver& solver) : dealt_(dealt), solver_(solver) {}

  const strategy::DeclarerChances& Chances(std::int16_t player, bool misere) {
    const int key = player * 2 + (misere ? 1 : 0);
    auto found = chances_.find(key);
    if (found == chances_.end())
      found = chances_.emplace(key, strategy::SolveDeclarer(dealt_, player, misere, solver_)).first;
    return found->second;
  }
  bool MakesGame(std::int16_t player) {
    auto found = makesGame_.find(player);
    if (found == makesGame_.end())
      found = makesGame_.emplace(player, strategy::MakesGame(dealt_, player, 6, solver_)).first;
    return found->second;
  }

 private:
  const Variables& dealt_;
  strategy::Solver& solver_;
  std::map<int, strategy::DeclarerChances> chances_;
  std::map<int, bool> makesGame_;
};

int BestTricks(const strategy::DeclarerChances& c) {
  return *std::max_element(c.tricks.begin(), c.tricks.end());
}

// Overbid, underbid and misere figures of a contract, from the declarer's
// tricks with best play.
void JudgeContract(TableResult& r, DealFacts& facts, int declarerTricks) {
  if (r.contract == kMisere) {
    r.failed = r.misereCaught = declarerTricks > 0;
    return;
  }
  const int level = GameLevel(r.contract);
  r.failed = r.withoutThree || declarerTricks < level;
  r.underbid = BestTricks(facts.Chances(r.declarerNo, false)) >= level + 2;
}

void JudgeAllPass(TableResult& r, DealFacts& facts) {
  for (std::int16_t player : {kHostPlayer, kJoinerPlayer}) {
    r.passerMakes[static_cast<std::size_t>(player)] = facts.MakesGame(player);
  }
}

TableResult SettledTable(const Options& o, const Variables& dealt, std::uint64_t dealSeed,
                         bool firstHosts, DealFacts& facts, strategy::Solver& solver) {
  const strategy::Effort effort = o.quick ? strategy::Effort::Quick() : strategy::Effort{};
  auto host = strategy::MakeThinker(firstHosts ? o.first : o.second, ThinkerSeed(dealSeed), effort);
  auto joiner = strategy::MakeThinker(firstHosts ? o.second : o.first,
                                      ThinkerSeed(JoinerSeed(dealSeed)), effort);
  const strategy::Auction auction = strategy::RunAuction(dealt, *host, *joiner);
  strategy::DeclarerChances chances;
  if (!auction.AllPass()) chances = facts.Chances(auction.declarerNo, auction.winning == kMisere);
  const strategy::Settlement s = strategy::Settle(dealt, auction, chances, solver);
  TableResult r;
  r.firstHosts = firstHosts;
  r.hostPoints = s.hostPoints;
  r.contract = s.contract;
  r.declarerNo = s.declarerNo;
  r.withoutThree = s.withoutThree;
  r.whisted = s.whisted;
  if (auction.AllPass()) {
    JudgeAllPass(r, facts);
  } else {
    JudgeContract(r, facts, s.declarerTricks);
  }
  return r;
}

// --- Mode b: the deal played out for real ------------------------------------

// The computer player of one table: leaves after the first deal.
class OneDealPlayer : public StrongPlayer {
 public:
  OneDealPlayer(const Variables& v, Rng decisions, Rng chat, strategy::Effort effort,
                Thinking thinking)
      : StrongPlayer(v, decisions, chat, effort, thinking) {}
  SheetChoice ShowScoreSheet(const SheetResult&) override { return SheetChoice::Leave; }
};

HeadlessGame Side(const Options& o, bool host, std::uint64_t seed, Thinking thinking,
                  const std::string& line) {
  HeadlessGame side;
  side.host = host;
  side.joinHost = "127.0.0.1";
  side.seed = seed;
  side.name = ThinkingName(thinking);
  side.pacing = Pacing::None();
  side.connectRetrySeconds = 10;
  if (host) side.conventionsLine = line;
  const strategy::Effort effort = o.quick ? strategy::Effort::Quick() : strategy::Effort{};
  side.makePlayer = [effort, thinking](const Variables& v, Rng decisions, Rng chat) {
    return std::make_unique<OneDealPlayer>(v, decisions, chat, effort, thinking);
  };
  return side;
}

// The host's report of the one deal, over loopback, each side on its thread.
std::optional<DealReport> PlayTable(HeadlessGame host, HeadlessGame joiner) {
  std::promise<std::uint16_t> listening;
  std::future<std::uint16_t> port = listening.get_future();
  std::optional<DealReport> report;
  host.port = 0;
  host.onListening = [&listening](std::uint16_t p) { listening.set_value(p); };
  host.onDeal = [&report](const DealReport& r) {
    if (!report) report = r;
  };
  QThread* hostThread = QThread::create([&] { RunHeadlessGame(host); });
  QThread* joinerThread = QThread::create([&] {
    joiner.port = port.get();
    RunHeadlessGame(joiner);
  });
  hostThread->start();
  joinerThread->start();
  hostThread->wait();
  joinerThread->wait();
  delete hostThread;
  delete joinerThread;
  return report;
}

std::optional<TableResult> PlayedTable(const Options& o, const std::string& line,
                                       const Conventions& conv, std::uint64_t dealSeed,
                                       bool firstHosts, DealFacts& facts) {
  const Thinking hostThinking = firstHosts ? o.first : o.second;
  const Thinking joinerThinking = firstHosts ? o.second : o.first;
  const std::optional<DealReport> report =
      PlayTable(Side(o, true, dealSeed, hostThinking, line),
                Side(o, false, JoinerSeed(dealSeed), joinerThinking, line));
  if (!report) return std::nullopt;
  TableResult r;
  r.firstHosts = firstHosts;
  r.hostPoints = report->points;
  r.contract = report->contract;
  if (report->contract == kPass) {
    JudgeAllPass(r, facts);
    return r;
  }
  r.declarerNo = *report->declarerIsMe ? kHostPlayer : kJoinerPlayer;
  r.withoutThree = report->withoutThree;
  r.whisted = report->whisting;
  const bool misere = report->contract == kMisere;
  const strategy::DeclarerChances& best = facts.Chances(r.declarerNo, misere);
  // Played out: the tricks of best play with the discard he made; otherwise
  // with his best discard.
  const int bestTricks =
      report->dd ? report->dd->best
      : misere   ? best.misere
                 : best.tricks[static_cast<std::size_t>(static_cast<int>(report->contract) % 5)];
  JudgeContract(r, facts, bestTricks);
  if (misere)
    r.misereCaught = (*report->declarerIsMe ? report->ourTakes : report->opponentTakes) > 0;
  r.defenderChose = !misere && !(report->contract >= 20 && conv.Ten == 1) && !r.withoutThree;
  if (r.defenderChose) {
    const int level = GameLevel(report->contract);
    // Whisted a game that makes with tricks to spare, or passed one that fails.
    r.costlyWhist = r.whisted ? bestTricks > level : bestTricks < level;
  }
  return r;
}

}  // namespace

namespace {

// One deal at both tables.
struct DealResult {
  bool done = false;
  std::array<TableResult, 2> tables;  // the first player hosting, then the second
};

// What one player did over the deals of a variant and mode.
struct Figures {
  int tables = 0;
  int declared = 0;
  int failed = 0;
  int underbids = 0;
  int miseres = 0;
  int caught = 0;
  int whistChoices = 0;
  int costlyWhists = 0;
  int allPass = 0;
};

// Which player (0 the first, 1 the second) sits as `playerNo` at a table.
int PlayerIndex(const TableResult& t, std::int16_t playerNo) {
  return (playerNo == kHostPlayer) == t.firstHosts ? 0 : 1;
}

void Tally(std::array<Figures, 2>& f, const TableResult& t) {
  for (Figures& figures : f)
    ++figures.tables;
  if (t.contract == kPass) {
    for (std::int16_t player : {kHostPlayer, kJoinerPlayer}) {
      Figures& figures = f[static_cast<std::size_t>(PlayerIndex(t, player))];
      ++figures.allPass;
      if (t.passerMakes[static_cast<std::size_t>(player)]) ++figures.underbids;
    }
    return;
  }
  Figures& declarer = f[static_cast<std::size_t>(PlayerIndex(t, t.declarerNo))];
  Figures& defender = f[static_cast<std::size_t>(1 - PlayerIndex(t, t.declarerNo))];
  ++declarer.declared;
  if (t.failed) ++declarer.failed;
  if (t.underbid) ++declarer.underbids;
  if (t.contract == kMisere) {
    ++declarer.miseres;
    if (t.misereCaught) ++declarer.caught;
  }
  if (t.defenderChose) {
    ++defender.whistChoices;
    if (t.costlyWhist) ++defender.costlyWhists;
  }
}

double Share(int part, int whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; }

void Report(const Options& o, int variant, char mode, const std::vector<DealResult>& results) {
  std::vector<double> net;
  std::array<Figures, 2> figures{};
  for (const DealResult& deal : results) {
    if (!deal.done) continue;
    // The first player's points at both tables: as the host at the first,
    // as the joiner (the host's points with the sign turned) at the second.
    net.push_back(deal.tables[0].hostPoints - deal.tables[1].hostPoints);
    for (const TableResult& table : deal.tables)
      Tally(figures, table);
  }
  const double n = static_cast<double>(net.size());
  double mean = 0;
  for (double d : net)
    mean += d;
  mean = n > 0 ? mean / n : 0;
  double spread = 0;
  for (double d : net)
    spread += (d - mean) * (d - mean);
  const double sd = n > 1 ? std::sqrt(spread / (n - 1)) : 0;
  const double half = n > 0 ? 1.96 * sd / std::sqrt(n) : 0;
  std::printf("%s, mode %c, %zu deals: %s minus %s %+.2f whists per deal, 95%% CI [%+.2f, %+.2f]\n",
              kVariantNames[variant], mode, net.size(), ThinkingName(o.first),
              ThinkingName(o.second), mean, mean - half, mean + half);
  for (int i = 0; i < 2; ++i) {
    const Figures& f = figures[static_cast<std::size_t>(i)];
    std::printf(
        "  %-9s declared %4d (%5.1f%% of tables), overbids %5.1f%% (%d), underbids %d, "
        "misere %d caught %d, ",
        ThinkingName(i == 0 ? o.first : o.second), f.declared, Share(f.declared, f.tables),
        Share(f.failed, f.declared), f.failed, f.underbids, f.miseres, f.caught);
    if (mode == 'b') {
      std::printf("costly whists %5.1f%% (%d of %d), ", Share(f.costlyWhists, f.whistChoices),
                  f.costlyWhists, f.whistChoices);
    } else {
      std::printf("whists by best play, ");
    }
    std::printf("all-pass %5.1f%%\n", Share(f.allPass, f.tables));
  }
  std::fflush(stdout);
}

void ListTable(int variant, char mode, int deal, const TableResult& t) {
  std::printf("%d %c %d %s host: contract %s declarer %d%s%s points %d%s\n", variant, mode, deal,
              t.firstHosts ? "first" : "second",
              t.contract == kPass ? "пас" : BidName(t.contract).c_str(), t.declarerNo,
              t.withoutThree ? " without three" : "", t.whisted ? " whisted" : "", t.hostPoints,
              t.failed ? " failed" : "");
}

std::optional<Options> ParseOptions(int argc, char* argv[]) {
  Options o;
  auto thinking = [](const std::string& word) -> std::optional<Thinking> {
    if (word == "strong") return Thinking::Strong;
    if (word == "reference") return Thinking::Reference;
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") {
      o.quick = true;
      continue;
    }
    if (arg == "--list") {
      o.list = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    if (arg == "--deals") {
      o.deals = std::atoi(value.c_str());
    } else if (arg == "--seed") {
      o.seed = std::strtoull(value.c_str(), nullptr, 10);
    } else if (arg == "--variants") {
      o.variants = value;
    } else if (arg == "--mode") {
      o.modes = value;
    } else if (arg == "--threads") {
      o.threads = std::max(1, std::atoi(value.c_str()));
    } else if (arg == "--pool") {
      o.pool = std::atoi(value.c_str());
    } else if (arg == "--conventions") {
      o.conventions = value;
    } else if (arg == "--first" && thinking(value)) {
      o.first = *thinking(value);
    } else if (arg == "--second" && thinking(value)) {
      o.second = *thinking(value);
    } else {
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const std::optional<Options> parsed = ParseOptions(argc, argv);
  if (!parsed) {
    std::fprintf(stderr,
                 "usage: bidding_match [--deals N] [--seed S] [--variants 012] [--mode a|b|ab] "
                 "[--first strong|reference] [--second strong|reference] [--threads T] "
                 "[--pool P] [--conventions LINE] [--quick] [--list]\n");
    return 1;
  }
  const Options o = *parsed;
  // The conventions of each variant played.
  std::vector<std::pair<int, std::string>> lines;
  if (o.conventions) {
    Conventions conv;
    ConventionsFromText(conv, *o.conventions);
    lines.emplace_back(conv.Variacy, *o.conventions);
  } else {
    for (char digit : o.variants) {
      const int variant = digit - '0';
      if (variant >= 0 && variant <= 2)
        lines.emplace_back(variant, std::to_string(o.pool) + kStandardLines[variant]);
    }
  }
  const std::string modes = o.modes;
  // results[line][mode][deal]
  std::vector<std::vector<std::vector<DealResult>>> results(
      lines.size(), std::vector<std::vector<DealResult>>(
                        modes.size(), std::vector<DealResult>(static_cast<std::size_t>(o.deals))));
  std::atomic<int> next{0};
  std::mutex progress;
  const auto start = std::chrono::steady_clock::now();
  const double loadBefore = bench::LoadAverage();
  auto worker = [&] {
    strategy::Solver solver;
    for (int deal = next++; deal < o.deals; deal = next++) {
      const std::uint64_t dealSeed = DealSeed(o, deal);
      Conventions firstConv;
      ConventionsFromText(firstConv, lines.front().second);
      // The cards do not depend on the conventions: what best play makes of
      // them is solved once for every variant.
      const Variables cards = strategy::DuplicateDeal(dealSeed, firstConv);
      DealFacts facts(cards, solver);
      for (std::size_t l = 0; l < lines.size(); ++l) {
        Conventions conv;
        ConventionsFromText(conv, lines[l].second);
        const Variables dealt = strategy::DuplicateDeal(dealSeed, conv);
        for (std::size_t m = 0; m < modes.size(); ++m) {
          DealResult& result = results[l][m][static_cast<std::size_t>(deal)];
          bool done = true;
          for (int table = 0; table < 2; ++table) {
            const bool firstHosts = table == 0;
            if (modes[m] == 'a') {
              result.tables[static_cast<std::size_t>(table)] =
                  SettledTable(o, dealt, dealSeed, firstHosts, facts, solver);
            } else {
              const std::optional<TableResult> played =
                  PlayedTable(o, lines[l].second, conv, dealSeed, firstHosts, facts);
              if (played) {
                result.tables[static_cast<std::size_t>(table)] = *played;
              } else {
                done = false;
              }
            }
          }
          result.done = done;
        }
      }
      if ((deal + 1) % 50 == 0) {
        std::lock_guard<std::mutex> lock(progress);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "deal %d, %.0f s\n", deal + 1, seconds);
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < o.threads; ++t)
    threads.emplace_back(worker);
  for (std::thread& t : threads)
    t.join();

  for (std::size_t l = 0; l < lines.size(); ++l) {
    for (std::size_t m = 0; m < modes.size(); ++m) {
      if (o.list) {
        for (int deal = 0; deal < o.deals; ++deal) {
          for (const TableResult& t : results[l][m][static_cast<std::size_t>(deal)].tables)
            ListTable(lines[l].first, modes[m], deal, t);
        }
      }
      Report(o, lines[l].first, modes[m], results[l][m]);
    }
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("seed %llu, %d threads, wall time %.0f s; load average %.2f before, %.2f after\n",
              static_cast<unsigned long long>(o.seed), o.threads, wall, loadBefore,
              bench::LoadAverage());
  return 0;
}
