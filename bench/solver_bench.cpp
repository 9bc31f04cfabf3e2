// The double-dummy solver on whole deals: each of N random deals is solved
// from the first lead with a cleared table, a quarter each as a trump game, a
// no-trump game, a misere and an all-pass deal. Prints the median, 99th
// percentile and worst time per deal and the positions searched per second.
// Times are the thread's CPU time, so that other work on the machine does not
// count; the wall time and the load average are printed beside them.
//
//   solver_bench [--deals N] [--seed S]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "measures.h"
#include "strategy/solver.h"

using namespace tarvelin::strategy;

namespace {

struct Kind {
  const char* name;
  Goal goal;
  bool trumps;
};

constexpr Kind kKinds[] = {{"trumps", Goal::Game, true},
                           {"no trumps", Goal::Game, false},
                           {"misere", Goal::Misere, false},
                           {"all-pass", Goal::AllPass, false}};

Table RandomDeal(const Kind& kind, std::mt19937_64& rng) {
  std::vector<int> pack(32);
  for (int i = 0; i < 32; ++i)
    pack[static_cast<std::size_t>(i)] = i;
  std::shuffle(pack.begin(), pack.end(), rng);
  Table table;
  table.goal = kind.goal;
  table.seats = kind.goal == Goal::AllPass ? 2 : 3;
  table.trump = kind.trumps ? static_cast<int>(rng() % 4) : kNoTrump;
  for (int seat = 0; seat < table.seats; ++seat) {
    for (int k = 0; k < 10; ++k)
      table.hands[static_cast<std::size_t>(seat)] |=
          Bit(pack[static_cast<std::size_t>(seat * 10 + k)]);
  }
  table.counted = static_cast<int>(rng() % static_cast<unsigned>(table.seats));
  // In a game the dummy leads the first trick: the seat after the dealer.
  table.leader = static_cast<int>(rng() % static_cast<unsigned>(table.seats));
  return table;
}

double CpuMs() { return tarvelin::bench::ThreadCpuSeconds() * 1e3; }

struct Figures {
  std::vector<double> ms;
  std::uint64_t nodes = 0;
};

void Print(const char* name, const Figures& f) {
  double total = 0;
  for (double t : f.ms)
    total += t;
  std::printf(
      "%-10s %5zu deals: median %7.3f ms, 99%% %8.3f ms, worst %8.3f ms, mean %7.3f ms, "
      "%.2f M positions/s\n",
      name, f.ms.size(), tarvelin::bench::Percentile(f.ms, 0.5),
      tarvelin::bench::Percentile(f.ms, 0.99), *std::max_element(f.ms.begin(), f.ms.end()),
      total / static_cast<double>(f.ms.size()), static_cast<double>(f.nodes) / total / 1000.0);
}

}  // namespace

int main(int argc, char* argv[]) {
  int deals = 1000;
  unsigned long long seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--deals") deals = std::atoi(argv[i + 1]);
    if (arg == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  std::mt19937_64 rng(seed);
  Solver solver;
  Figures all;
  const double loadBefore = tarvelin::bench::LoadAverage();
  const auto wallStart = std::chrono::steady_clock::now();
  Figures byKind[4];
  for (int n = 0; n < deals; ++n) {
    const int k = n % 4;
    const Table table = RandomDeal(kKinds[k], rng);
    solver.ClearTable();
    const std::uint64_t before = solver.Nodes();
    const double start = CpuMs();
    volatile int tricks = solver.Solve(table);
    (void)tricks;
    const double ms = CpuMs() - start;
    const std::uint64_t nodes = solver.Nodes() - before;
    all.ms.push_back(ms);
    all.nodes += nodes;
    byKind[k].ms.push_back(ms);
    byKind[k].nodes += nodes;
  }
  for (int k = 0; k < 4; ++k)
    Print(kKinds[k].name, byKind[k]);
  Print("all", all);
  double cpu = 0;
  for (double t : all.ms)
    cpu += t;
  const double wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
          .count();
  std::printf("CPU %.0f ms in %.0f ms of wall time; load average %.2f before, %.2f after\n", cpu,
              wall, loadBefore, tarvelin::bench::LoadAverage());
  std::printf("targets: median under 5 ms, worst under 100 ms\n");
  return 0;
}
