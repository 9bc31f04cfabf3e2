// Not a test: the start dialog on a real display (Xvfb) with interrupted
// games to continue, and what the player sees when a continue cannot be
// made. A journal of a game against "Андрей" is laid out, a damaged one
// beside it; the player continues as the host, and a computer player that
// starts a new game joins. Saves 1-damaged.png (the damaged journal set
// aside), 2-offer.png (the start dialog) and 3-refusal.png. Run by
// scripts/continue_screenshots.sh.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "bot_peer.h"
#include "settings/conventions.h"
#include "settings/journal.h"
#include "ui/play/windowed_game.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// A game of Сочинка against Андрей after 14 deals, as the host kept it.
Journal SampleJournal() {
  JournalEntry e;
  e.GameId = "5a17c0de0badf00d";
  e.IsHost = true;
  e.MyName = "Борис";
  e.OpponentName = "Андрей";
  StandardConventions(e.Conv, kSochi);
  e.DealNo = 15;
  e.DealerNo = 2;
  e.MyVist = 24;
  e.MyPula = 8;
  e.OpponentPula = 12;
  e.OpponentGora = 4;
  e.Sheet[kColMyVist] = {"8.\n24", 24};
  e.Sheet[kColMyPula] = {"4.\n8", 8};
  e.Sheet[kColOpponentPula] = {"6.\n12", 12};
  e.Sheet[kColOpponentGora] = {"4", 4};
  e.History.assign(17, 0);
  Journal journal;
  journal.Record(e);
  return journal;
}

QString ModalName() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? modal->objectName() : QString();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);
  QTemporaryDir settings;
  QTemporaryDir data;
  const std::filesystem::path dataFolder = data.path().toStdString();
  const Journal sample = SampleJournal();
  WriteJournal(JournalPath(dataFolder, true, sample.Latest().GameId), sample);
  QFile damaged(QString::fromStdString(JournalPath(dataFolder, false, "5a175a175a175a17").string()));
  damaged.open(QIODevice::WriteOnly);
  damaged.write("tarvelin-journal 1\nentry\ngame 5a17");
  damaged.close();

  // Each window is held still for a moment, so that it is painted before the
  // picture is taken; then its default button is pressed.
  struct Moment {
    const char* modal;
    const char* file;
    bool taken = false;
  };
  Moment moments[] = {{"DamagedJournal", "1-damaged.png"},
                      {"frmWelcome", "2-offer.png"},
                      {"NotContinued", "3-refusal.png"}};
  QElapsedTimer still;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (Moment& moment : moments) {
      if (moment.taken || ModalName() != QLatin1String(moment.modal)) continue;
      if (!still.isValid()) still.start();
      if (still.elapsed() < 500) return;
      const QString file = folder + QLatin1Char('/') + QString::fromLatin1(moment.file);
      QGuiApplication::primaryScreen()->grabWindow(0).save(file);
      std::printf("%s\n", qPrintable(file));
      moment.taken = true;
      still.invalidate();
      QWidget* modal = QApplication::activeModalWidget();
      const QString button = moment.modal == QLatin1String("frmWelcome") ? "cmdOK" : QString();
      for (QPushButton* b : modal->findChildren<QPushButton*>()) {
        if ((button.isEmpty() && b->isDefault()) || b->objectName() == button) {
          b->click();
          break;
        }
      }
      return;
    }
  });
  poll.start(100);

  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.journalFolder = dataFolder;
  game.port = 0;
  game.pacing = Pacing::None();
  BotPeer bot(false);
  bot.game.name = "Андрей";
  bot.JoinWhenListening(game);
  const int exitCode = RunWindowsProgram(game);
  bot.Finish();
  int taken = 0;
  for (const Moment& moment : moments)
    taken += moment.taken ? 1 : 0;
  std::printf("%d of 3 pictures, exit code %d, the computer's %d\n", taken, exitCode, bot.exitCode);
  return taken == 3 && exitCode == 1 ? 0 : 1;
}
