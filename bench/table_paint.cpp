// Painting the whole card table in play (three hands, a dimmed hand, the
// trick, the misere grid, the counters, the offers panel, the status bar) in
// a 2560 x 1440 window at device pixel ratios 1 and 2: thread CPU time per
// frame, median and worst. Each ratio runs in a process of its own with the
// toolkit's scale factor set, so the window paints into its real backing
// store at that ratio, as on such a screen.
//
// "repaint" paints the same size again (pictures kept); "resize" gives the
// window a size it has not had before on every frame, so the zoom changes
// and every card and text is drawn anew, as while the player drags the
// window's edge (the time includes the new layout). "bare" and "bare resize"
// are the floor: the empty green window of the same size, painted and
// resized the same way (a new size costs the toolkit a new backing store).
//
//   table_paint [--frames N]
// Run with QT_QPA_PLATFORM=offscreen (or on any display).

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/variables.h"
#include "measures.h"
#include "ui/table/card_place.h"
#include "ui/table/main_window.h"

namespace {

using namespace tarvelin;

const QStringList kHand = {"7 пик", "8 пик", "9 бубен", "10 бубен", "Валет треф",
                           "Дама треф", "Король треф", "Туз треф", "Дама черв", "Туз черв"};
const QSize kSize(2560, 1440);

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
  // The player's turn: the cards that may not be played are dimmed.
  for (CardPlace* card : window.findChildren<CardPlace*>()) {
    if (card->objectName().startsWith(QLatin1String("imgCardCntr")))
      card->SetTurnMarks(!card->Key().endsWith(QStringLiteral("пик")), true);
  }
}

struct Figures {
  double median = 0;
  double worst = 0;
};

// Each resize frame takes a size of its own, 1 pixel less high than the last:
// a new zoom, nothing found drawn already.
Figures Measure(MainWindow& window, bool resizing, int frames) {
  std::vector<double> times;
  for (int frame = 0; frame < frames; ++frame) {
    const double start = bench::ThreadCpuSeconds();
    if (resizing) {
      window.resize(kSize - QSize(0, 1 + frame));
      QApplication::sendPostedEvents();
    }
    window.repaint();
    times.push_back((bench::ThreadCpuSeconds() - start) * 1000);
  }
  return {bench::Percentile(times, 0.5), bench::Percentile(times, 1.0)};
}

void Print(const char* ratio, const char* kind, const Figures& figures) {
  std::printf("ratio %s %-11s median %6.2f ms  worst %6.2f ms\n", ratio, kind, figures.median,
              figures.worst);
  std::fflush(stdout);
}

int MeasureHere(int frames) {
  const QByteArray ratio = qgetenv("QT_SCALE_FACTOR");
  {
    Variables empty;
    MainWindow bare(empty);
    bare.resize(kSize);
    bare.show();
    QApplication::processEvents();
    Print(ratio.constData(), "bare", Measure(bare, false, frames));
    Print(ratio.constData(), "bare resize", Measure(bare, true, frames));
  }
  Variables v;
  MainWindow window(v);
  ShowPlay(window);
  window.resize(kSize);
  window.show();
  QApplication::processEvents();
  if (window.size() != kSize || window.devicePixelRatio() != ratio.toDouble()) {
    std::fprintf(stderr, "the window is %dx%d at ratio %g\n", window.width(), window.height(),
                 window.devicePixelRatio());
    return 1;
  }
  Print(ratio.constData(), "repaint", Measure(window, false, frames));
  Print(ratio.constData(), "resize", Measure(window, true, frames));
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  int frames = 200;
  bool child = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--child") == 0) child = true;
  }
  if (child) {
    QApplication app(argc, argv);
    return MeasureHere(frames);
  }
  QCoreApplication app(argc, argv);
  std::printf("load average %.2f; 2560 x 1440; %d frames each\n", bench::LoadAverage(), frames);
  std::fflush(stdout);
  for (const char* ratio : {"1", "2"}) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(ratio));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--child"), QStringLiteral("--frames"), QString::number(frames)});
    if (!run.waitForFinished(-1) || run.exitCode() != 0) return 1;
  }
  return 0;
}
