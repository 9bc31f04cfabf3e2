// Saves "Статистика игр" over sample games as a picture, at the zoom of a
// table window of the given size: statistics_screenshot FILE.png [WIDTHxHEIGHT]
// (the table's own size when none is given). On a display it also saves the
// whole screen, frames and all, as FILE-screen.png.

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/variables.h"
#include "sample_summaries.h"
#include "settings/summary_file.h"
#include "ui/common/zoom.h"
#include "ui/sheet/games_statistics_window.h"
#include "ui/table/main_window.h"

using namespace tarvelin;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(new ZoomedStyle);
  if (argc < 2) {
    std::fprintf(stderr, "statistics_screenshot FILE.png [WIDTHxHEIGHT]\n");
    return 1;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarvelin-statistics-shot-" + std::to_string(::getpid()));
  const std::filesystem::path file = folder / "games-summary";
  for (const GameSummary& game : test::SampleSummaries(80, 1767225600))
    AppendSummary(file, game);

  Variables v;
  MainWindow window(v);
  if (argc > 2) {
    const QStringList size = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
    if (size.size() == 2) window.resize(size[0].toInt(), size[1].toInt());
  }
  window.show();
  GamesStatisticsWindow statistics(v, file, &window);
  QTimer::singleShot(2000, [&] {
    statistics.repaint();
    QApplication::sync();
    const QString picture = QString::fromLocal8Bit(argv[1]);
    statistics.grab().save(picture);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      QString whole = picture;
      whole.replace(QStringLiteral(".png"), QStringLiteral("-screen.png"));
      statistics.screen()->grabWindow(0).save(whole);
    }
    statistics.accept();
  });
  statistics.exec();
  std::filesystem::remove_all(folder);
  return 0;
}
