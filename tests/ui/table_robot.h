#pragma once

// A player made of QTest clicks. Every few milliseconds, on the windows'
// thread, it looks at what is on the screen (the open dialog, the status
// text, the cards) and does what a player would: types a name, bids, puts the
// talon away, discards, plays a card that the rules allow (it simply tries
// the cards of the hand from left to right: a card that may not be played
// stays where it is), answers the boxes. What it saw is kept for the tests.

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "table_view.h"
#include "ui/table/card_place.h"
#include "ui/common/link_label.h"
#include "ui/dialogs/welcome_dialog.h"

namespace tarvelin::test {

struct RobotPlan {
  QString name = QStringLiteral("Игрок");
  bool host = true;
  bool computer = false;  // "Играть с компьютером" instead
  bool three = false;     // "Играть втроем с двумя компьютерами" instead
  QString startOption;    // the objectName of another start option (a game to continue)
  QString hostName;       // what the joiner types into the host box
  // The bid of each turn: the objectName of the button to press in frmTrade
  // ("cmdPass", "cmdMisere", "cmdTrade(3)"), or "lowest" for the lowest game
  // that can be pressed. Turns beyond the list pass.
  QStringList bids;
  bool whist = true;
  // The score sheet of each deal: true "Продолжить", false "Выход".
  QList<bool> continueAfterDeal;
  // Closes the main window when the status comes to read this for the
  // closeAtStatusTime-th time.
  QString closeAtStatus;
  int closeAtStatusTime = 1;
  // "Выход" in the start dialog: at once, or while joining.
  bool exitAtStart = false;
  bool exitWhileJoining = false;
  // How many times the start dialog is answered with OK; when it comes back
  // after that many games (or failed tries), "Выход".
  int games = 1;
};

struct RobotLog {
  QStringList statuses;     // every status text, in order, without repeats
  QStringList boxes;        // "title: text" of every message box
  QStringList orderTitles;  // the order dialog appeared (its title)
  int cardsPlayed = 0;      // own cards and the dummy's
  int dummyCardsPlayed = 0;
  int sheets = 0;
  QList<int> takesAtSheet;  // ours + opponents' tricks shown when each sheet opened
  QList<int> ourTakesAtSheet;
  QList<int> openCardsAtSheet;  // faces shown in the three hands
  QStringList peerTalk;         // "title: text" of every offer or message of the peer
  bool gameOverSheet = false;   // a sheet came with "Продолжить" disabled: the game is over
  int welcomes = 0;             // times the start dialog was there to answer
};

class TableRobot {
 public:
  explicit TableRobot(RobotPlan plan) : plan_(std::move(plan)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }

  const RobotLog& Log() const { return log_; }
  // Asked before each look, with the main window: true makes the robot wait
  // and look again later (the screenshot tool holds a moment still).
  std::function<bool(QWidget* mainWindow)> holdStill;
  // Asked first with every modal window: true when the test has answered it
  // (windows the robot does not know, or answered its own way).
  std::function<bool(QWidget* modal)> answerFirst;
  // Asked at every look at the table while no window is open, before a card
  // is played: true when the test has acted instead (an offer, a key).
  std::function<bool(QWidget* mainWindow)> actFirst;

 private:
  static QWidget* MainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QLatin1String("frmMain")) return top;
    }
    return nullptr;
  }

  // A look runs as a posted call, not inside the timer's own handler: a click
  // may open a dialog or wait for the peer in a nested event loop, and the
  // timer (which Qt never fires inside its own handler) must keep looking
  // from there, as a player would.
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
    QWidget* main = MainWindow();
    if (main != nullptr && holdStill && holdStill(main)) return;
    if (main != nullptr) Note(main);
    if (QWidget* modal = QApplication::activeModalWidget()) {
      if (!answerFirst || !answerFirst(modal)) Answer(modal, main);
    } else if (main != nullptr && main->isVisible()) {
      if (!actFirst || !actFirst(main)) Play(main);
    }
  }

  void Note(QWidget* main) {
    auto* status = main->findChild<QLabel*>(QStringLiteral("StatusBarText"));
    if (status == nullptr) return;
    const QString text = status->text();
    if (log_.statuses.isEmpty() || log_.statuses.last() != text) log_.statuses.append(text);
    if (!plan_.closeAtStatus.isEmpty() && text == plan_.closeAtStatus && !closed_ &&
        log_.statuses.count(text) >= plan_.closeAtStatusTime) {
      closed_ = true;
      main->close();
    }
  }

  // Keystrokes of any text, Cyrillic included.
  static void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text)
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  template <typename T = QAbstractButton>
  static T* Child(QWidget* parent, const QString& name) {
    return parent->findChild<T*>(name);
  }

  void Answer(QWidget* modal, QWidget* main) {
    const QString name = modal->objectName();
    if (auto* welcome = qobject_cast<WelcomeDialog*>(modal)) {
      // Chosen: a game is being started (the joiner connects) until the
      // dialog is opened again.
      if (welcome->Chosen() != WelcomeDialog::Choice::None) {
        const bool joining = !Child(modal, QStringLiteral("cmdOK"))->isEnabled();
        if (joining && plan_.exitWhileJoining)
          QTest::mouseClick(Child(modal, QStringLiteral("cmdExit")), Qt::LeftButton);
        return;
      }
      ++log_.welcomes;
      if (plan_.exitAtStart || log_.welcomes > plan_.games) {
        QTest::mouseClick(Child(modal, QStringLiteral("cmdExit")), Qt::LeftButton);
        return;
      }
      const char* role = plan_.three      ? "optGameStart(3)"
                         : plan_.computer ? "optGameStart(2)"
                         : plan_.host     ? "optGameStart(1)"
                                          : "optGameStart(0)";
      Child(modal, plan_.startOption.isEmpty() ? QString::fromLatin1(role) : plan_.startOption)
          ->click();
      // A game to continue keeps the name it was played with.
      auto* nameBox = Child<QLineEdit>(modal, QStringLiteral("txtName"));
      if (nameBox->isEnabled()) {
        nameBox->clear();
        TypeText(nameBox, plan_.name);
      }
      QTest::mouseClick(Child(modal, QStringLiteral("cmdOK")), Qt::LeftButton);
    } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
      input->setTextValue(plan_.hostName);
      input->accept();
    } else if (name == QLatin1String("frmTrade")) {
      const QString bid = bidTurn_ < plan_.bids.size() ? plan_.bids[bidTurn_] : "cmdPass";
      ++bidTurn_;
      QAbstractButton* button =
          bid == QLatin1String("lowest") ? LowestGame(modal) : Child(modal, bid);
      QTest::mouseClick(button, Qt::LeftButton);
    } else if (name == QLatin1String("frmGameSel")) {
      log_.orderTitles.append(modal->windowTitle());
      QTest::mouseClick(LowestGame(modal), Qt::LeftButton);
    } else if (name == QLatin1String("frmWhist")) {
      QTest::mouseClick(Child(modal, QString::fromLatin1(plan_.whist ? "cmdWhist" : "cmdPass")),
                        Qt::LeftButton);
    } else if (name == QLatin1String("frmOpen")) {
      // The lone whister of the game for three plays his own cards only.
      QTest::mouseClick(Child(modal, QStringLiteral("cmdClosed")), Qt::LeftButton);
    } else if (name == QLatin1String("frmResult")) {
      AnswerSheet(modal, main);
    } else if (name == QLatin1String("frmOffer")) {
      AnswerPeerTalk(modal);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      log_.boxes.append(box->windowTitle() + QStringLiteral(": ") + box->text());
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      QAbstractButton* press = yes != nullptr ? yes : box->defaultButton();
      if (press == nullptr) press = box->buttons().value(0);
      QTest::mouseClick(press, Qt::LeftButton);
    }
  }

  // The peer's offers are accepted; a message is closed with "OK".
  void AnswerPeerTalk(QWidget* window) {
    const QString text = window->findChild<QTextEdit*>(QStringLiteral("labOffer"))->toPlainText();
    log_.peerTalk.append(window->windowTitle() + QStringLiteral(": ") + text);
    const bool offer = window->windowTitle().endsWith(QStringLiteral("предлагает:"));
    QTest::mouseClick(Child(window, QString::fromLatin1(offer ? "cmdAccept" : "cmdDiscard")),
                      Qt::LeftButton);
  }

  void AnswerSheet(QWidget* sheet, QWidget* main) {
    const int ours = TakesShown(main, "labOurTakes");
    log_.takesAtSheet.append(ours + TakesShown(main, "labOpponentTakes"));
    log_.ourTakesAtSheet.append(ours);
    int open = 0;
    for (const char* place : {"Cntr", "Left", "Right"}) {
      for (const QString& card : HandShown(main, QString::fromLatin1(place)).split(' '))
        open += card != QLatin1String("--") && card != QLatin1String("##") ? 1 : 0;
    }
    log_.openCardsAtSheet.append(open);
    // At the end of the game only "Выход" is left.
    const bool over = !Child(sheet, QStringLiteral("cmdContinue"))->isEnabled();
    log_.gameOverSheet = log_.gameOverSheet || over;
    const bool next = log_.sheets < plan_.continueAfterDeal.size() &&
                      plan_.continueAfterDeal[log_.sheets] && !over;
    ++log_.sheets;
    QTest::mouseClick(Child(sheet, QString::fromLatin1(next ? "cmdContinue" : "cmdExit")),
                      Qt::LeftButton);
  }

  static int TakesShown(QWidget* main, const char* name) {
    auto* label = main->findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text().toInt() : -1;
  }

  static QAbstractButton* LowestGame(QWidget* dialog) {
    for (int game = 0; game < 25; ++game) {
      auto* button = Child(dialog, QStringLiteral("cmdTrade(%1)").arg(game));
      if (button->isEnabled()) return button;
    }
    return nullptr;
  }

  void Play(QWidget* main) {
    auto* talonNext = Child<LinkLabel>(main, QStringLiteral("labStockNext"));
    if (talonNext->isVisibleTo(main)) {
      ClickAt(talonNext, talonNext->rect().center());
      return;
    }
    auto* discardNext = Child<LinkLabel>(main, QStringLiteral("labNext"));
    if (discardNext->isVisibleTo(main)) {
      ClickAt(discardNext, discardNext->rect().center());
      return;
    }
    if (Child<CardPlace>(main, QStringLiteral("imgCardCntr(11)"))->isVisibleTo(main)) {
      ChooseDiscard(main);
      return;
    }
    const QString status = main->findChild<QLabel*>(QStringLiteral("StatusBarText"))->text();
    if (status == QStringLiteral("Ваш ход.")) {
      if (PlayFrom(main, QStringLiteral("Cntr"))) ++log_.cardsPlayed;
    } else if (status == QStringLiteral("Ваш ход (от Болвана).")) {
      const QString dummy =
          main->findChild<QLabel*>(QStringLiteral("labNameLeft"))->text() == "Болван" ? "Left"
                                                                                      : "Right";
      if (PlayFrom(main, dummy)) {
        ++log_.cardsPlayed;
        ++log_.dummyCardsPlayed;
      }
    }
  }

  // The lowest card that is not raised yet, one click a look.
  static void ChooseDiscard(QWidget* main) {
    int lowered = 0;
    for (int i = 0; i < 12; ++i)
      lowered =
          std::max(lowered, Child<CardPlace>(main, QStringLiteral("imgCardCntr(%1)").arg(i))->y());
    for (int i = 0; i < 12; ++i) {
      auto* card = Child<CardPlace>(main, QStringLiteral("imgCardCntr(%1)").arg(i));
      if (card->y() == lowered) {
        ClickCard(card);
        return;
      }
    }
  }

  // Tries the cards of a hand from left to right; true when one was played.
  static bool PlayFrom(QWidget* main, const QString& place) {
    for (int i = 0; i < 10; ++i) {
      auto* card = Child<CardPlace>(main, QStringLiteral("imgCard%1(%2)").arg(place).arg(i));
      if (card->Key().isEmpty()) continue;
      ClickCard(card);
      if (card->Key().isEmpty()) return true;
    }
    return false;
  }

  RobotPlan plan_;
  RobotLog log_;
  QTimer timer_;
  bool posted_ = false;
  bool closed_ = false;
  int bidTurn_ = 0;
};

}  // namespace tarvelin::test
