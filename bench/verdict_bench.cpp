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
#include "strategy/known_deals.h"
#include "strategy/verdict.h"

using namespace tarvelin;
using namespace tarvelin::strategy;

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
    const DealRecord deal = known_deals::RandomPlayedDeal(rng, contract);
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
