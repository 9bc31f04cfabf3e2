// Not a test: plays a few deals of the game for three through the windows on
// a real display (Xvfb) and saves a picture of the whole screen at the
// moments worth looking at: the start dialog, the bidding, the talon, the
// discard, a whist, a trick in progress, the open deal under the sheet, and
// the sheet after several deals. Run by scripts/three_screenshots.sh; a
// second argument "WIDTHxHEIGHT" sets the table window's size, "max"
// maximises it.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <algorithm>
#include <set>

#include "table_robot.h"
#include "ui/play/windowed_game.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

int CardsOnTrick(QWidget* main) {
  int cards = 0;
  for (const char* name : {"imgTableLeft", "imgTableRight", "imgTableCntr"}) {
    auto* place = main->findChild<CardPlace*>(QString::fromLatin1(name));
    if (place->isVisibleTo(main) && !place->Key().isEmpty()) ++cards;
  }
  return cards;
}

bool Visible(QWidget* main, const char* name) {
  QWidget* widget = main->findChild<QWidget*>(QString::fromLatin1(name));
  return widget != nullptr && widget->isVisibleTo(main);
}

QString ModalName() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? modal->objectName() : QString();
}

QString Status(QWidget* main) {
  return main->findChild<QLabel*>(QStringLiteral("StatusBarText"))->text();
}

struct Moment {
  const char* file;
  std::function<bool(QWidget* main)> reached;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);
  QSize windowSize;
  const bool maximise = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("max");
  if (argc > 2 && !maximise) {
    const QStringList parts = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
    if (parts.size() == 2) windowSize = QSize(parts[0].toInt(), parts[1].toInt());
  }

  std::set<std::size_t> taken;
  QElapsedTimer still;
  QTemporaryDir settings;
  RobotPlan plan;
  plan.name = QStringLiteral("Андрей");
  plan.three = true;
  // Passes first, so that a computer declares and the player is asked to
  // whist; then the lowest game at each word.
  plan.bids = QStringList(6, QStringLiteral("cmdPass")) + QStringList(40, QStringLiteral("lowest"));
  plan.continueAfterDeal = {true, true, true, true, true, false};
  TableRobot robot(plan);
  const std::vector<Moment> moments = {
      {"three-1-start.png", [](QWidget*) { return ModalName() == "frmWelcome"; }},
      {"three-2-bidding.png", [](QWidget*) { return ModalName() == "frmTrade"; }},
      {"three-3-talon.png", [](QWidget* main) { return Visible(main, "pctStockArea"); }},
      {"three-4-discard.png", [](QWidget* main) { return Visible(main, "labNext"); }},
      {"three-5-whist.png", [](QWidget*) { return ModalName() == "frmWhist"; }},
      {"three-6-trick.png",
       [](QWidget* main) {
         return CardsOnTrick(main) == 2 && Status(main).startsWith("Ваш ход");
       }},
      {"three-7-sheet.png", [](QWidget*) { return ModalName() == "frmResult"; }},
      {"three-8-sheet-later.png",
       [&robot](QWidget*) { return ModalName() == "frmResult" && robot.Log().sheets >= 4; }},
      {"three-9-records.png", [](QWidget*) { return ModalName() == "frmRecord"; }},
      {"three-10-verdict.png", [](QWidget*) { return ModalName() == "frmVerdict"; }},
      {"three-11-graph.png", [](QWidget*) { return ModalName() == "frmGraph"; }},
  };
  // At the later sheet its windows are opened once each, and closed once
  // their pictures are taken.
  QStringList opened;
  robot.answerFirst = [&](QWidget* modal) {
    const QString name = modal->objectName();
    if (name == QLatin1String("frmRecord") || name == QLatin1String("frmVerdict") ||
        name == QLatin1String("frmGraph")) {
      const bool pictured = std::any_of(taken.begin(), taken.end(), [&](std::size_t i) {
        return QString::fromLatin1(moments[i].file).contains(
            name == QLatin1String("frmRecord")    ? QStringLiteral("records")
            : name == QLatin1String("frmVerdict") ? QStringLiteral("verdict")
                                                  : QStringLiteral("graph"));
      });
      if (pictured) modal->findChild<QAbstractButton*>(QStringLiteral("cmdClose"))->click();
      return true;
    }
    if (name != QLatin1String("frmResult") || robot.Log().sheets < 4) return false;
    for (const char* button : {"cmdRecord", "cmdVerdict", "cmdStat"}) {
      if (opened.contains(QString::fromLatin1(button))) continue;
      opened.append(QString::fromLatin1(button));
      QMetaObject::invokeMethod(
          modal->findChild<QAbstractButton*>(QString::fromLatin1(button)), "click",
          Qt::QueuedConnection);
      return true;
    }
    return false;
  };
  bool sized = false;
  robot.holdStill = [&](QWidget* main) {
    if (!sized && (windowSize.isValid() || maximise)) {
      sized = true;
      if (maximise) {
        main->showMaximized();
      } else {
        main->showNormal();
        main->setGeometry(QRect(QPoint(0, 0), windowSize));
      }
    }
    for (std::size_t i = 0; i < moments.size(); ++i) {
      if (taken.count(i) != 0 || !moments[i].reached(main)) continue;
      if (!still.isValid()) still.start();
      if (still.elapsed() < 400) return true;
      const QString file = folder + QLatin1Char('/') + QString::fromLatin1(moments[i].file);
      QGuiApplication::primaryScreen()->grabWindow(0).save(file);
      std::printf("%s\n", qPrintable(file));
      std::fflush(stdout);
      taken.insert(i);
      still.invalidate();
      return false;
    }
    return false;
  };

  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.journalFolder = settings.filePath(QStringLiteral("journals")).toStdString();
  game.seed = 5;
  Pacing pacing = Pacing::None();
  pacing.afterTrick = 0.3;
  game.pacing = pacing;
  const int exitCode = RunWindowsProgram(game);
  std::printf("%zu of %zu pictures, exit code %d\n", taken.size(), moments.size(), exitCode);
  return taken.size() == moments.size() ? 0 : 1;
}
