// Not a test: plays a deal through the windows on a real display (Xvfb)
// against the computer player, which declares, sends a message and offers
// "Остальные мои", and saves a picture of the whole screen at the moments of
// the talk: the offers panel, the conventions box (C), the phrases (T), the
// message box (M), a message received and an offer received. Run by
// scripts/talk_screenshots.sh; a second argument "WIDTHxHEIGHT" sets the
// table window's size.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <functional>
#include <set>

#include "bot_peer.h"
#include "table_robot.h"
#include "ui/play/windowed_game.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

QWidget* Modal() { return QApplication::activeModalWidget(); }

QString ModalTitle() { return Modal() != nullptr ? Modal()->windowTitle() : QString(); }

QString ModalName() { return Modal() != nullptr ? Modal()->objectName() : QString(); }

bool YourTurn(QWidget* main) {
  return main->findChild<QLabel*>(QStringLiteral("StatusBarText"))->text().startsWith("Ваш ход");
}

bool OffersShown(QWidget* main) {
  return main->findChild<QWidget*>(QStringLiteral("pctOfferArea"))->isVisibleTo(main);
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
  if (argc > 2) {
    const QStringList parts = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
    if (parts.size() == 2) windowSize = QSize(parts[0].toInt(), parts[1].toInt());
  }

  const std::vector<Moment> moments = {
      {"1-message-received.png",
       [](QWidget*) { return ModalName() == "frmOffer" && ModalTitle() == "Сообщение"; }},
      {"2-offer-received.png",
       [](QWidget*) { return ModalName() == "frmOffer" && ModalTitle().endsWith("предлагает:"); }},
      {"3-offers-panel.png",
       [](QWidget* main) { return Modal() == nullptr && YourTurn(main) && OffersShown(main); }},
      {"4-conventions-box.png", [](QWidget*) { return ModalTitle() == "Договоренности"; }},
      {"5-phrases.png", [](QWidget*) { return ModalName() == "frmStdChat"; }},
      {"6-message-box.png",
       [](QWidget*) { return qobject_cast<QInputDialog*>(Modal()) != nullptr; }},
  };
  std::set<std::size_t> taken;
  QElapsedTimer still;

  QTemporaryDir settings;
  BotPeer bot(false);
  bot.script.bids = {0};
  bot.script.orders = {OrderChoice{0, false}};
  bot.script.offerAtDeal = {{1, 0}};
  bot.script.chats = {
      {"Привет! <b>Сыграем</b> ещё одну пульку после этой? Сдаю я, а ты "
       "считаешь, как в прошлый раз."}};
  RobotPlan plan;
  plan.name = QStringLiteral("Андрей");
  plan.bids = {"cmdPass"};
  plan.continueAfterDeal = {false};
  TableRobot robot(plan);

  // Each moment is held still for a little while, so that everything is
  // painted on the display before the picture is taken.
  bool sized = false;
  robot.holdStill = [&](QWidget* main) {
    if (!sized && windowSize.isValid()) {
      sized = true;
      main->showNormal();
      main->setGeometry(QRect(QPoint(0, 0), windowSize));
    }
    for (std::size_t i = 0; i < moments.size(); ++i) {
      if (taken.count(i) != 0 || !moments[i].reached(main)) continue;
      if (!still.isValid()) still.start();
      if (still.elapsed() < 400) return true;
      const QString file = folder + QLatin1Char('/') + QString::fromLatin1(moments[i].file);
      QGuiApplication::primaryScreen()->grabWindow(0).save(file);
      std::printf("%s\n", qPrintable(file));
      taken.insert(i);
      still.invalidate();
      return false;
    }
    return false;
  };
  // The message is read and closed, the offer refused; the phrase and the
  // message of the local player go out.
  robot.answerFirst = [](QWidget* modal) {
    if (modal->objectName() == QLatin1String("frmOffer")) {
      modal->findChild<QPushButton*>(QStringLiteral("cmdDiscard"))->click();
      return true;
    }
    if (modal->objectName() == QLatin1String("frmStdChat")) {
      auto* list = modal->findChild<QListWidget*>(QStringLiteral("lstMessages"));
      list->setCurrentRow(21);
      modal->findChild<QPushButton*>(QStringLiteral("cmdSend"))->click();
      return true;
    }
    if (auto* input = qobject_cast<QInputDialog*>(modal)) {
      input->setTextValue(QStringLiteral("Хожу с бубей."));
      input->accept();
      return true;
    }
    return false;
  };
  // Once the offers panel is on the picture: C, T and M in turn.
  int keys = 0;
  robot.actFirst = [&](QWidget* main) {
    if (taken.count(2) == 0 || keys >= 3 || !YourTurn(main)) return false;
    const Qt::Key key = std::array{Qt::Key_C, Qt::Key_T, Qt::Key_M}[keys++];
    QTest::keyClick(main, key);
    return true;
  };

  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.port = 0;
  game.seed = 5;
  Pacing pacing = Pacing::None();
  pacing.afterTrick = 0.3;
  game.pacing = pacing;
  bot.game.name = "Борис";
  bot.JoinWhenListening(game);
  // As the program runs it: Qt's own buttons in Russian.
  const int exitCode = RunWindowsProgram(game);
  bot.Finish();
  std::printf("%zu of %zu pictures, exit code %d\n", taken.size(), moments.size(), exitCode);
  return taken.size() == moments.size() ? 0 : 1;
}
