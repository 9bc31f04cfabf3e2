// Start-up of the card table against the toolkit's floor: the time from
// starting a process until its windows are on the screen, and the process's
// peak memory at that moment, for the game (main window and start dialog, as
// the program starts them) and for a bare Qt Widgets window of the same size
// built here. Each is started several times, alternately; the medians and
// their ratios are printed.
//
// Also the CPU time of a windowed host that waits for its joiner: it must
// sleep, not spin.
//
//   table_start [--rounds N] [--idle-seconds S]
// Run on the display to measure (a desktop, Xvfb) or with
// QT_QPA_PLATFORM=offscreen.

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "net/event_wait.h"
#include "ui/pictures/app_icon.h"
#include "ui/play/windowed_game.h"

namespace {

using namespace tarvelin;

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The resident memory now by kind, in kilobytes: the heap and other private
// memory, mapped files (the libraries' code and data, fonts), and shared
// memory (the windows' pictures handed to the display).
struct Resident {
  long anonymous = 0;
  long files = 0;
  long shared = 0;
};

Resident ResidentNow() {
  Resident resident;
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return resident;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    long kilobytes = 0;
    if (std::sscanf(line, "RssAnon: %ld", &kilobytes) == 1) resident.anonymous = kilobytes;
    if (std::sscanf(line, "RssFile: %ld", &kilobytes) == 1) resident.files = kilobytes;
    if (std::sscanf(line, "RssShmem: %ld", &kilobytes) == 1) resident.shared = kilobytes;
  }
  std::fclose(status);
  return resident;
}

// Every top-level window exposed and painted once; then the report.
[[noreturn]] void ReportShown() {
  auto allExposed = [] {
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    return std::all_of(windows.begin(), windows.end(),
                       [](QWindow* w) { return !w->isVisible() || w->isExposed(); });
  };
  while (!allExposed())
    WaitForEvents();
  DispatchPendingEvents();
  const Resident resident = ResidentNow();
  // The size of the main window (the game's table, or the bare window).
  QSize size;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && (size.isEmpty() || top->objectName() == QLatin1String("frmMain")))
      size = top->size();
  }
  std::printf("shown %ld %.4f %ld %ld %ld %d %d\n", PeakKilobytes(), CpuSeconds(),
              resident.anonymous, resident.files, resident.shared, size.width(), size.height());
  std::fflush(stdout);
  std::_Exit(0);
}

int TableChild(int argc, char* argv[], const char* settings) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(AppIcon());
  WindowedGame game;
  game.settingsFolder = settings;
  game.onShown = [] { ReportShown(); };
  return RunWindowsProgram(game);
}

// The floor: an empty window of the table's size on this screen (as the
// table opens on a first start), or the same with one line of text (which
// brings in the font system every window with text needs).
int BareChild(int argc, char* argv[], bool withText, QSize size) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(size);
  if (withText) new QLabel(QStringLiteral("Добро пожаловать в Тарвелин."), &window);
  window.show();
  ReportShown();
}

// A host that has named itself and waits for a joiner who never comes.
int IdleHostChild(int argc, char* argv[], const char* settings, double seconds) {
  QApplication app(argc, argv);
  WindowedGame game;
  game.settingsFolder = settings;
  game.port = 0;
  game.onShown = [] {
    QTimer::singleShot(0, [] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != QLatin1String("frmWelcome")) continue;
        top->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("Хозяин"));
        top->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
      }
    });
  };
  game.onListening = [seconds](std::uint16_t) {
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(static_cast<int>(seconds * 1000), [cpuBefore, wall] {
      std::printf("idle %.3f %.3f\n", CpuSeconds() - cpuBefore, wall.elapsed() / 1000.0);
      std::fflush(stdout);
      std::_Exit(0);
    });
  };
  return RunWindowsProgram(game);
}

struct Start {
  double milliseconds = 0;
  long kilobytes = 0;
  double cpuMilliseconds = 0;  // the child's own, less troubled by a busy machine
  Resident resident;
  QSize size;  // of the main window
};

// Starts this program as a child and waits for its report line.
QByteArray RunChild(const QStringList& arguments, double* milliseconds) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  child.start(QCoreApplication::applicationFilePath(), arguments);
  if (!child.waitForStarted(10000)) return {};
  QByteArray line;
  while (!line.endsWith('\n') && child.waitForReadyRead(60000))
    line += child.readAllStandardOutput();
  if (milliseconds != nullptr) *milliseconds = clock.nsecsElapsed() / 1e6;
  child.waitForFinished(10000);
  return line.trimmed();
}

Start MeasureStart(const QString& kind, const QString& settings, QSize size) {
  Start start;
  const QByteArray line =
      RunChild({"--child", kind, settings, QString::number(size.width()),
                QString::number(size.height())},
               &start.milliseconds);
  const QList<QByteArray> words = line.split(' ');
  if (words.size() == 8 && words[0] == "shown") {
    start.kilobytes = words[1].toLong();
    start.cpuMilliseconds = words[2].toDouble() * 1000;
    start.resident = {words[3].toLong(), words[4].toLong(), words[5].toLong()};
    start.size = QSize(words[6].toInt(), words[7].toInt());
  }
  return start;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc >= 4 && QByteArray(argv[1]) == "--child") {
    const QByteArray kind = argv[2];
    if (kind == "table") return TableChild(argc, argv, argv[3]);
    const QSize size = argc >= 6 ? QSize(std::atoi(argv[4]), std::atoi(argv[5])) : QSize();
    if (kind == "bare") return BareChild(argc, argv, false, size);
    if (kind == "text") return BareChild(argc, argv, true, size);
    if (kind == "idle" && argc >= 5) return IdleHostChild(argc, argv, argv[3], std::atof(argv[4]));
    return 1;
  }

  QCoreApplication app(argc, argv);
  int rounds = 7;
  double idleSeconds = 5;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == "--rounds") rounds = std::max(1, args[i + 1].toInt());
    if (args[i] == "--idle-seconds") idleSeconds = args[i + 1].toDouble();
  }
  QTemporaryDir settings;  // no user or conventions file: a first start

  // A first start of the table, not counted, gives the size the bare
  // windows take (and warms the disk's cache for all three alike).
  const QSize size = MeasureStart("table", settings.path(), {}).size;
  if (size.isEmpty()) {
    std::fprintf(stderr, "the table did not report its start\n");
    return 1;
  }
  // Alternately, so that a busy moment of the machine falls on all three.
  const QStringList kinds = {"bare", "text", "table"};
  std::vector<std::vector<double>> milliseconds(kinds.size());
  std::vector<std::vector<long>> kilobytes(kinds.size());
  std::vector<std::vector<double>> cpu(kinds.size());
  std::vector<std::vector<long>> anonymous(kinds.size()), files(kinds.size()),
      shared(kinds.size());
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < kinds.size(); ++k) {
      const Start start = MeasureStart(kinds[k], settings.path(), size);
      if (start.kilobytes == 0) {
        std::fprintf(stderr, "%s did not report its start\n", qPrintable(kinds[k]));
        return 1;
      }
      milliseconds[k].push_back(start.milliseconds);
      kilobytes[k].push_back(start.kilobytes);
      cpu[k].push_back(start.cpuMilliseconds);
      anonymous[k].push_back(start.resident.anonymous);
      files[k].push_back(start.resident.files);
      shared[k].push_back(start.resident.shared);
    }
  }
  const char* names[] = {"bare Qt Widgets window", "the same with a line of text", "card table"};
  std::printf("the table opens at %dx%d; the bare windows take its size\n", size.width(),
              size.height());
  std::printf("median of %d starts              time to shown   peak memory   (CPU time)"
              "   resident: heap / files / shared\n",
              rounds);
  for (int k = 0; k < kinds.size(); ++k) {
    std::printf("  %-30s %8.1f ms   %8.1f MB   (%6.1f ms)   %6.1f / %5.1f / %5.1f MB\n", names[k],
                Median(milliseconds[k]), Median(kilobytes[k]) / 1024.0, Median(cpu[k]),
                Median(anonymous[k]) / 1024.0, Median(files[k]) / 1024.0,
                Median(shared[k]) / 1024.0);
  }
  for (int floor = 0; floor < 2; ++floor) {
    std::printf(
        "  table / %-23s %8.2f      %8.2f      (%6.2f)    target <= 1.15\n",
        floor == 0 ? "bare window" : "window with text",
        Median(milliseconds[2]) / Median(milliseconds[floor]),
        static_cast<double>(Median(kilobytes[2])) / static_cast<double>(Median(kilobytes[floor])),
        Median(cpu[2]) / Median(cpu[floor]));
  }

  const QByteArray idle =
      RunChild({"--child", "idle", settings.path(), QString::number(idleSeconds)}, nullptr);
  const QList<QByteArray> words = idle.split(' ');
  if (words.size() == 3 && words[0] == "idle") {
    const double cpu = words[1].toDouble(), wall = words[2].toDouble();
    std::printf("host waiting for a joiner: %.3f s CPU in %.1f s (%.2f%% of one core)\n", cpu, wall,
                100.0 * cpu / wall);
  } else {
    std::fprintf(stderr, "the waiting host did not report\n");
    return 1;
  }
  return 0;
}
