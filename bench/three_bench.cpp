// The computer player of the game for three: how long a decision takes, and
// how often its card as declarer is a double-dummy best card in the critical
// positions of the last five tricks (positions where the cards it may play
// are not all worth the same with every hand open).
//
//   three_bench [DEALS] [SEED]
//
// Deals are played by three computer players at the program's own strength,
// dealers in turn, each deal on its own (no pool). Prints the decision times
// (thread CPU: median, 99%, largest), the critical positions seen and the
// share played best, and the machine's load.

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/three_game.h"
#include "measures.h"
#include "strategy/solver.h"

namespace {

using namespace tarvelin;
using namespace tarvelin::three;

// The values of every legal card of the declarer, all hands open; the
// declarer's tricks from here on.
std::vector<strategy::CardValue> OpenValues(const Deal& deal, strategy::Solver& solver) {
  strategy::Table table;
  const bool misere = deal.contract == kMisere;
  table.goal = misere ? strategy::Goal::Misere : strategy::Goal::Game;
  table.trump = misere ? strategy::kNoTrump : TrumpOf(deal);
  table.seats = kPlayers;
  table.hands = deal.hands;
  table.counted = deal.declarer;
  table.leader = deal.leader;
  table.played = deal.trickCards;
  for (int k = 0; k < deal.trickCards; ++k)
    table.trick[static_cast<std::size_t>(k)] =
        deal.trick[static_cast<std::size_t>((deal.leader + k) % kPlayers)];
  return solver.Values(table);
}

}  // namespace

int main(int argc, char* argv[]) {
  const int deals = argc > 1 ? std::atoi(argv[1]) : 200;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  std::array<ThreePlayer, kPlayers> players{ThreePlayer(Rng(seed * 3 + 1)),
                                            ThreePlayer(Rng(seed * 3 + 2)),
                                            ThreePlayer(Rng(seed * 3 + 3))};
  strategy::Solver judge(18);
  Rng shuffle(seed);
  Conventions conventions;
  std::vector<double> times;
  int critical = 0;
  int best = 0;
  int played = 0;
  for (int n = 0; n < deals; ++n) {
    Deal deal = StartDeal(conventions, n % kPlayers, 0, ShuffledPack(shuffle));
    while (deal.stage != Stage::Over) {
      const bool declarerCard = deal.stage == Stage::Playing && deal.turn == deal.declarer &&
                                std::popcount(deal.hands[static_cast<std::size_t>(deal.turn)]) <= 5;
      std::vector<strategy::CardValue> values;
      if (declarerCard) values = OpenValues(deal, judge);
      const double start = bench::ThreadCpuSeconds();
      TakeTurn(deal, players);
      times.push_back(bench::ThreadCpuSeconds() - start);
      if (!declarerCard || values.size() < 2) continue;
      const bool misere = deal.contract == kMisere;
      int top = values.front().tricks;
      bool differ = false;
      for (const auto& value : values) {
        differ = differ || value.tricks != values.front().tricks;
        top = misere ? std::min(top, value.tricks) : std::max(top, value.tricks);
      }
      if (!differ) continue;
      ++critical;
      const int card = deal.plays.back().second;
      for (const auto& value : values)
        if (value.card == card && value.tricks == top) ++best;
    }
    if (deal.ending == Ending::Played) ++played;
  }
  std::printf("deals %d (played out %d), decisions %zu\n", deals, played, times.size());
  std::printf("decision CPU seconds: median %.4f, 99%% %.4f, largest %.4f\n",
              bench::Percentile(times, 0.5), bench::Percentile(times, 0.99),
              bench::Percentile(times, 1.0));
  std::printf("declarer's critical positions in the last five tricks: %d, best card %d (%.1f%%)\n",
              critical, best, critical ? 100.0 * best / critical : 0.0);
  std::printf("load average %.2f\n", bench::LoadAverage());
  return 0;
}
