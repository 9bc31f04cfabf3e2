#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "scoring/statistics.h"

namespace tarvelin {

// One plot of "Статистика игр", drawn anew at the widget's size and font, so
// that it is as sharp at every zoom of the table as the text beside it: the
// result of each game over time, the tricks given away per deal over time, or
// the contracts declared and made by level.
class StatisticsPlot : public QWidget {
 public:
  StatisticsPlot(const char* objectName, const QString& title, QWidget* parent);

  void ShowResults(std::vector<GamePoint> games);
  void ShowGiven(std::vector<GivenPoint> deals);
  void ShowLevels(const Statistics& figures);

  // The given tricks are plotted as an average over this many deals before
  // each one, so that a trend shows through the luck of single deals.
  static constexpr int kRunningDeals = 20;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class Kind { Results, Given, Levels };
  Kind kind_ = Kind::Results;
  QString title_;
  std::vector<GamePoint> games_;
  std::vector<GivenPoint> deals_;
  std::vector<Tally> levels_;  // 6..10, then the misere
};

}  // namespace tarvelin
