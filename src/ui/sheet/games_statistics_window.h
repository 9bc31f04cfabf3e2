#pragma once

#include <QFileSystemWatcher>
#include <QString>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <vector>

#include "core/game_summary.h"
#include "scoring/statistics.h"
#include "ui/dialogs/game_dialog.h"

class QComboBox;
class QLabel;

namespace tarvelin {

class StatisticsPlot;

// "Статистика игр": the figures over every kept game of the player, filtered
// by variant, opponent and period, with plots of the games' results, of the
// tricks given away per deal and of the contracts made by level. It follows
// the summary file: a game that ends while the window is open (in this
// program or another one of the same player) is counted as soon as its line
// is written. Changes nothing but what the player exports.
class GamesStatisticsWindow : public GameDialog {
  Q_OBJECT

 public:
  GamesStatisticsWindow(Variables& v, std::filesystem::path summaryFile, QWidget* parent = nullptr);

  // The figures shown, under the filters chosen.
  const Statistics& Figures() const { return figures_; }
  GameFilter Filter() const;
  // Every game of the filter as a CSV file, written whole or not at all.
  bool ExportCsv(const std::filesystem::path& file) const;

 private:
  void ReadNewGames();
  void FillOpponents();
  void Recount();
  void AskAndExport();

  std::filesystem::path file_;
  std::vector<GameSummary> games_;
  std::uintmax_t readUpTo_ = 0;
  int damagedLines_ = 0;
  bool unreadable_ = false;
  QFileSystemWatcher watcher_;
  Statistics figures_;

  QComboBox* variant_ = nullptr;
  QComboBox* opponent_ = nullptr;
  QComboBox* period_ = nullptr;
  QLabel* text_ = nullptr;
  QLabel* problem_ = nullptr;
  StatisticsPlot* results_ = nullptr;
  StatisticsPlot* given_ = nullptr;
  StatisticsPlot* levels_ = nullptr;
};

}  // namespace tarvelin
