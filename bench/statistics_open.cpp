// "Статистика игр" opened over many kept game summaries: the time from the
// window's making (the summary file read, the figures counted) until it has
// been painted once, in a fresh window each round.
//   statistics_open [--games 10000] [--rounds 9]

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/variables.h"
#include "measures.h"
#include "settings/summary_file.h"
#include "ui/sheet/games_statistics_window.h"
#include "ui/sample_summaries.h"  // tests/ui

using namespace tarvelin;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  int games = 10000;
  int rounds = 9;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--games") == 0) games = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atoi(argv[i + 1]);
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarvelin-statistics-bench-" + std::to_string(::getpid()));
  const std::filesystem::path file = folder / "games-summary";
  std::filesystem::create_directories(folder);
  {
    // Written at once: appending 10,000 lines one by one with a flush each
    // would time the disk, not the window.
    std::string text;
    for (const GameSummary& game : test::SampleSummaries(games, 1600000000))
      text += SummaryToLine(game) + "\n";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
  std::printf("%d summaries, %ju bytes\n", games, std::filesystem::file_size(file));

  Variables v;
  std::vector<double> seconds;
  std::vector<double> cpu;
  for (int round = 0; round < rounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = bench::ThreadCpuSeconds();
    GamesStatisticsWindow window(v, file);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    window.repaint();
    seconds.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    cpu.push_back(bench::ThreadCpuSeconds() - cpuStart);
    if (window.Figures().games == 0) return 1;
  }
  std::printf("open and paint: median %.3f s, worst %.3f s over %d rounds (target under 0.3 s)\n",
              bench::Percentile(seconds, 0.5), bench::Percentile(seconds, 1.0), rounds);
  std::printf("load average during the run: %.1f\n", bench::LoadAverage());
  std::printf("thread CPU time: median %.3f s, worst %.3f s\n", bench::Percentile(cpu, 0.5),
              bench::Percentile(cpu, 1.0));
  std::filesystem::remove_all(folder);
  return 0;
}
