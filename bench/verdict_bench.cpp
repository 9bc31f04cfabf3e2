// The verdict of a deal (the score sheet's "Разбор", the headless line's
// "dd"): N random deals, each played out with random legal cards (so that
// many cards cost tricks and each costly card sends the solver looking for a
// better one), a third each a trump game, a no-trump game and a misere, are
// judged from the opening lead with a solver of their own, as the program
// does. Prints the median, 99th percentile and worst CPU time per deal.
//
//   verdict_bench [--deals N] [--seed S]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "measures.h"
#include "strategy/card_set.h"
#include "strategy/positions.h"
#include "strategy/verdict.h"

using namespace tarvelin;
using namespace tarvelin::strategy;

namespace {

DealRecord RandomPlayedDeal(std::mt19937_64& rng, float contract) {
  std::vector<int> pack(32);
  for (int i = 0; i < 32; ++i)
    pack[static_cast<std::size_t>(i)] = i;
  std::shuffle(pack.begin(), pack.end(), rng);
  DealRecord deal;
  deal.Number = 1;
  deal.DealerNo = static_cast<std::int16_t>(1 + rng() % 2);
  for (std::size_t h = 0; h < 3; ++h) {
    for (std::size_t i = 0; i < 10; ++i)
      deal.Dealt[h][i] = CardAt(pack[h * 10 + i]);
  }
  deal.Talon = {CardAt(pack[30]), CardAt(pack[31])};
  deal.Discard = deal.Talon;
  deal.DeclarerNo = static_cast<std::int16_t>(1 + rng() % 2);
  deal.Contract = contract;
  deal.Whisting = true;

  const std::int16_t nonDealer = deal.DealerNo == 1 ? 2 : 1;
  const std::int16_t bySeat[3] = {0, nonDealer, deal.DealerNo};
  Table table;
  table.goal = GoalOf(contract);
  table.trump = TrumpOf(contract);
  for (int seat = 0; seat < 3; ++seat)
    table.hands[static_cast<std::size_t>(seat)] =
        SetOf(deal.Dealt[static_cast<std::size_t>(bySeat[seat])]);
  table.counted = GameSeatOf(deal, deal.DeclarerNo);
  int taken = 0;
  for (int n = 0; n < 30; ++n) {
    std::vector<int> choices;
    for (CardSet rest = LegalCards(table); rest; rest &= rest - 1)
      choices.push_back(Lowest(rest));
    const int card = choices[rng() % choices.size()];
    deal.Plays.push_back({bySeat[table.ToMove()], CardAt(card)});
    bool took = false;
    table = AfterCard(table, card, took);
    if (took) ++taken;
  }
  deal.Takes[static_cast<std::size_t>(deal.DeclarerNo)] = static_cast<std::int16_t>(taken);
  deal.Takes[static_cast<std::size_t>(3 - deal.DeclarerNo)] = static_cast<std::int16_t>(10 - taken);
  return deal;
}

}  // namespace

int main(int argc, char** argv) {
  int deals = 1000;
  unsigned long long seed = 22;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--deals") deals = std::atoi(argv[i + 1]);
    if (flag == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  std::mt19937_64 rng(seed);
  std::vector<double> ms;
  std::size_t losses = 0;
  int judged = 0;
  const double loadBefore = bench::LoadAverage();
  for (int d = 0; d < deals; ++d) {
    const int kind = d % 3;
    const float contract = kind == 2 ? kMisere
                                     : static_cast<float>(5 * static_cast<int>(rng() % 4) +
                                                          (kind == 0 ? static_cast<int>(rng() % 4) : 4));
    const DealRecord deal = RandomPlayedDeal(rng, contract);
    const double start = bench::ThreadCpuSeconds();
    const auto verdict = JudgeDeal(deal);
    ms.push_back((bench::ThreadCpuSeconds() - start) * 1e3);
    if (verdict) {
      ++judged;
      losses += verdict->losses.size();
    }
  }
  std::printf("verdict of %d random played deals (%d judged, %.1f costly cards a deal)\n", deals,
              judged, judged ? static_cast<double>(losses) / judged : 0.0);
  std::printf("  median %.2f ms, 99%% %.2f ms, worst %.2f ms (thread CPU time)\n",
              bench::Percentile(ms, 0.5), bench::Percentile(ms, 0.99),
              *std::max_element(ms.begin(), ms.end()));
  std::printf("  load average %.2f before, %.2f after\n", loadBefore, bench::LoadAverage());
  return judged == deals ? 0 : 1;
}
