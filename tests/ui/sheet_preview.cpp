// Shows the score sheet or the statistics window of a made-up Сочинка game,
// for looking at them on a real display:
//   sheet_preview middle|end|graph [milliseconds]
// The window stays up that long (5000 by default) and the program ends.

#include <QApplication>
#include <QTimer>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/variables.h"
#include "scoring/sheet.h"
#include "ui/sheet/graph_window.h"
#include "ui/sheet/score_sheet_window.h"

using namespace tarvelin;

namespace {

// The six totals after each deal: my whists, pool, mountain, then the
// opponent's whists, pool, mountain.
using Totals = std::array<int, 6>;

const std::vector<Totals> kMiddleOfGame{
    {0, 0, 0, 0, 0, 0},    {4, 0, 0, 0, 2, 0},     {4, 4, 0, 0, 2, 0},
    {4, 4, 0, 8, 2, 4},    {12, 4, 2, 8, 6, 4},    {12, 8, 2, 8, 6, 4},
    {20, 8, 2, 14, 10, 4}, {20, 12, 2, 14, 10, 8}, {30, 12, 6, 14, 14, 8},
};

const std::vector<Totals> kRestOfGame{
    {30, 16, 6, 22, 14, 8},
    {38, 16, 6, 22, 18, 18},
    {38, 20, 6, 30, 18, 18},
    {46, 20, 10, 30, 20, 18},
};

SheetResult PlayDeals(Variables& v, const std::vector<Totals>& deals) {
  SheetResult sheet;
  for (const Totals& t : deals) {
    v.MyVist = static_cast<std::int16_t>(t[0]);
    v.MyPula = static_cast<std::int16_t>(t[1]);
    v.MyGora = static_cast<std::int16_t>(t[2]);
    v.OpponentVist = static_cast<std::int16_t>(t[3]);
    v.OpponentPula = static_cast<std::int16_t>(t[4]);
    v.OpponentGora = static_cast<std::int16_t>(t[5]);
    ++v.DealNo;
    sheet = UpdateSheet(v, ScoreSheetWindow::TextMeasure());
  }
  return sheet;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "middle";
  const int milliseconds = argc > 2 ? std::stoi(argv[2]) : 5000;

  Variables v;
  v.IsHost = true;
  v.Connected = true;
  v.MyName = "Алексей";
  v.OpponentName = "Вася";
  SheetResult sheet = PlayDeals(v, kMiddleOfGame);
  if (mode == "end") sheet = PlayDeals(v, kRestOfGame);

  // exit, not quit: the sheet refuses to close, and quit asks the windows first.
  QTimer::singleShot(milliseconds, &app, [] { QCoreApplication::exit(0); });
  if (mode == "graph") {
    GraphWindow graph(v);
    graph.show();
    return app.exec();
  }
  if (mode != "middle" && mode != "end") {
    std::fprintf(stderr, "usage: sheet_preview middle|end|graph [milliseconds]\n");
    return 1;
  }
  ScoreSheetWindow window(v, sheet);
  window.show();
  return app.exec();
}
