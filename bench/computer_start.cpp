// How soon a game against the computer gets going: the time from pressing
// "OK" in the start dialog ("Играть с компьютером") to the bidding dialog, and
// from "Продолжить" in the score sheet to the next deal's bidding dialog, over
// a number of deals played through the real windows with the game's own
// pauses, in one game or in several one after the other (each begun with OK). A small robot presses the buttons: it always passes, never whists
// and plays the first card the rules allow; between its moves it clicks the
// table, as an impatient player would.
//
//   computer_start [--deals N] [--games G]
// Run with QT_QPA_PLATFORM=offscreen or on a display.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "measures.h"
#include "ui/play/windowed_game.h"
#include "ui/table/card_place.h"

namespace {

using namespace tarvelin;

class Robot : public QObject {
 public:
  Robot(int deals, int games) : deals_(deals), games_(games) {
    clock_.start();
    qApp->installEventFilter(this);
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
    // Where the game stands, now and then: a run that stops moving shows it.
    progress_.setInterval(15000);
    QObject::connect(&progress_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      QWidget* main = MainWindow();
      auto* status = main != nullptr ? Child<QLabel>(main, "StatusBarText") : nullptr;
      std::fprintf(stderr, "deal %d, window %s, status \"%s\"\n", sheets_ + 1,
                   modal != nullptr ? qPrintable(modal->objectName()) : "-",
                   status != nullptr ? qPrintable(status->text()) : "-");
    });
    progress_.start();
  }

  const std::vector<double>& FromOk() const { return fromOk_; }
  const std::vector<double>& FromContinue() const { return fromContinue_; }

 protected:
  // The bidding dialog is timed when it is shown, not when the robot next
  // looks.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmTrade") &&
        started_ >= 0) {
      const double seconds = static_cast<double>(clock_.nsecsElapsed() - started_) / 1e9;
      (fromSheet_ ? fromContinue_ : fromOk_).push_back(seconds);
      std::fprintf(stderr, "%s %.3f s\n", fromSheet_ ? "Продолжить" : "OK", seconds);
      started_ = -1;
    }
    return false;
  }

 private:
  template <typename T = QAbstractButton>
  static T* Child(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
  }

  static QWidget* MainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QLatin1String("frmMain")) return top;
    return nullptr;
  }

  // Posted, so that a click that opens a nested loop does not stop the timer.
  void Tick() {
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(
        &timer_,
        [this] {
          posted_ = false;
          Look();
        },
        Qt::QueuedConnection);
  }

  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      if (QWidget* main = MainWindow(); main != nullptr && main->isVisible()) Play(main);
      return;
    }
    const QString name = modal->objectName();
    if (name == QLatin1String("frmWelcome")) {
      // Chosen: the game is starting; the dialog is not asking yet.
      if (modal->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->isEnabled() == false ||
          started_ >= 0 || (welcomed_ > 0 && !gameEnded_))
        return;
      if (welcomed_ >= games_ || sheets_ >= deals_) {
        Child(modal, "cmdExit")->click();
        return;
      }
      ++welcomed_;
      gameEnded_ = false;
      sheetsInGame_ = 0;
      Child<QLineEdit>(modal, "txtName")->setText(QStringLiteral("Игрок"));
      Child(modal, "optGameStart(2)")->click();
      Start(false);
      Child(modal, "cmdOK")->click();
    } else if (name == QLatin1String("frmTrade")) {
      Child(modal, "cmdPass")->click();
    } else if (name == QLatin1String("frmWhist")) {
      Child(modal, "cmdPass")->click();
    } else if (name == QLatin1String("frmResult")) {
      ++sheets_;
      ++sheetsInGame_;
      auto* next = Child(modal, "cmdContinue");
      const int dealsPerGame = (deals_ + games_ - 1) / games_;
      if (sheets_ < deals_ && sheetsInGame_ < dealsPerGame && next->isEnabled()) {
        Start(true);
        next->click();
      } else {
        gameEnded_ = true;
        Child(modal, "cmdExit")->click();
      }
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      (yes != nullptr ? yes : box->buttons().value(0))->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    }
  }

  void Start(bool fromSheet) {
    fromSheet_ = fromSheet;
    started_ = clock_.nsecsElapsed();
  }

  // "Далее" under the talon; the first card of the hand that the rules let
  // go; else a click on the table's cloth.
  static void Play(QWidget* main) {
    auto* talonNext = Child(main, "labStockNext");
    if (talonNext != nullptr && talonNext->isVisibleTo(main)) {
      talonNext->click();
      return;
    }
    const QString status = Child<QLabel>(main, "StatusBarText")->text();
    if (status == QStringLiteral("Ваш ход.")) {
      for (int i = 0; i < 10; ++i) {
        auto* card = main->findChild<CardPlace*>(QStringLiteral("imgCardCntr(%1)").arg(i));
        if (card == nullptr || card->Key().isEmpty()) continue;
        card->click();
        if (card->Key().isEmpty()) return;
      }
      return;
    }
    const QPointF cloth(main->width() / 2.0, main->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, cloth, main->mapToGlobal(cloth), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, cloth, main->mapToGlobal(cloth),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(main, &release);
  }

  int deals_;
  QElapsedTimer clock_;
  QTimer timer_;
  QTimer progress_;
  bool posted_ = false;
  int games_;
  int welcomed_ = 0;
  int sheetsInGame_ = 0;
  bool gameEnded_ = false;
  bool fromSheet_ = false;
  qint64 started_ = -1;
  int sheets_ = 0;
  std::vector<double> fromOk_;
  std::vector<double> fromContinue_;
};

void Report(const char* what, const std::vector<double>& times) {
  std::printf("%-34s n=%-3zu median %.3f s  90th %.3f s  worst %.3f s\n", what, times.size(),
              bench::Percentile(times, 0.5), bench::Percentile(times, 0.9),
              bench::Percentile(times, 1.0));
}

}  // namespace

int main(int argc, char* argv[]) {
  int deals = 20;
  int games = 1;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--deals") == 0) deals = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--games") == 0) games = std::atoi(argv[i + 1]);
  }
  QApplication app(argc, argv);
  QTemporaryDir settings;
  WindowedGame game;
  game.settingsFolder = settings.path().toStdString();
  game.seed = 5;
  Robot robot(deals, games);
  const double loadBefore = bench::LoadAverage();
  QElapsedTimer wall;
  wall.start();
  RunWindowedGame(game);
  std::printf("deals %d in %d games, %.1f s in all, load average %.2f before, %.2f after\n", deals, games,
              static_cast<double>(wall.elapsed()) / 1000.0, loadBefore, bench::LoadAverage());
  Report("OK to the bidding dialog:", robot.FromOk());
  std::vector<double> all = robot.FromOk();
  all.insert(all.end(), robot.FromContinue().begin(), robot.FromContinue().end());
  Report("Продолжить to the bidding dialog:", robot.FromContinue());
  Report("both together:", all);
  return 0;
}
