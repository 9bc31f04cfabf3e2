// Painting the whole card table in play (three hands, the trick, the misere
// grid, the counters, the offers panel, the status bar) into a 2560 x 1440
// picture at device pixel ratios 1 and 2: thread CPU time per frame, median
// and worst. "repaint" paints the same size again (card pictures cached);
// "resize" changes the window's size by a few pixels every frame (the time
// includes the new layout), so the
// zoom changes and every card is drawn anew, as while the player drags the
// window's edge. "bare" is the floor: the empty green window of that size.
//
//   table_paint [--frames N]
// Run with QT_QPA_PLATFORM=offscreen (or on any display).

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/variables.h"
#include "measures.h"
#include "ui/table/main_window.h"

namespace {

using namespace tarvelin;

const QStringList kHand = {"7 пик", "8 пик", "9 бубен", "10 бубен", "Валет треф",
                           "Дама треф", "Король треф", "Туз треф", "Дама черв", "Туз черв"};

void ShowPlay(MainWindow& window) {
  window.ShowHandAreas();
  window.ShowHand(Place::Cntr, kHand);
  window.ShowHand(Place::Left, kHand);
  QStringList backs;
  for (int i = 0; i < 10; ++i)
    backs.append(QStringLiteral("Рубашка"));
  window.ShowHand(Place::Right, backs);
  window.ShowTrick("7 пик", "8 пик", "Туз черв", Place::Cntr);
  window.ShowMisereGrid();
  window.ShowTakesArea();
  window.ShowOfferPanel(true);
  window.SetStatus(QStringLiteral("Ваш ход."));
}

struct Figures {
  double median = 0;
  double worst = 0;
};

Figures Measure(MainWindow& window, qreal ratio, bool resizing, int frames) {
  const QSize size(2560, 1440);
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  std::vector<double> times;
  for (int frame = 0; frame < frames; ++frame) {
    // A resize frame counts the new layout too, not only the painting.
    const double start = bench::ThreadCpuSeconds();
    if (resizing) {
      window.resize(size - QSize(0, 8 * (frame % 40)));
      QApplication::sendPostedEvents();
    }
    window.render(&image);
    times.push_back((bench::ThreadCpuSeconds() - start) * 1000);
  }
  return {bench::Percentile(times, 0.5), bench::Percentile(times, 1.0)};
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  int frames = 200;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
  }
  Variables v;
  MainWindow window(v);
  ShowPlay(window);
  window.resize(2560, 1440);
  window.show();
  QApplication::processEvents();
  std::printf("load average %.2f; zoom %.3f; %d frames each\n", bench::LoadAverage(), window.Zoom(),
              frames);
  // The floor: the bare green window of the same size, nothing on it.
  {
    Variables empty;
    MainWindow bare(empty);
    bare.resize(2560, 1440);
    bare.show();
    QApplication::processEvents();
    for (const qreal ratio : {1.0, 2.0}) {
      const Figures figures = Measure(bare, ratio, false, frames);
      std::printf("ratio %.0f %-8s median %6.2f ms  worst %6.2f ms\n", ratio, "bare", figures.median,
                  figures.worst);
    }
  }
  for (const qreal ratio : {1.0, 2.0}) {
    for (const bool resizing : {false, true}) {
      window.resize(2560, 1440);
      QApplication::sendPostedEvents();
      const Figures figures = Measure(window, ratio, resizing, frames);
      std::printf("ratio %.0f %-8s median %6.2f ms  worst %6.2f ms\n", ratio,
                  resizing ? "resize" : "repaint", figures.median, figures.worst);
    }
  }
  return 0;
}
