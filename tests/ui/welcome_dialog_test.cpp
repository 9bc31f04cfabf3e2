// The start dialog: the role of the last run preselected, a name of at most
// 14 characters, an empty name refused, the host box that may be cancelled,
// "Настройки..." for the host only, the dialog held while joining.

#include "ui/dialogs/welcome_dialog.h"

#include <QAccessible>
#include <QInputDialog>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QRegularExpression>
#include <QtTest>

#include "core/variables.h"
#include "ui/dialogs/option_frame.h"

using namespace tarvelin;

namespace {

template <typename T = QPushButton>
T* Child(QWidget* dialog, const char* name) {
  auto* child = dialog->findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) qFatal("no %s", name);
  return child;
}

UserRecord User(const char* name, bool host, const char* lastHost = "") {
  UserRecord user;
  user.UserName = name;
  user.LastRoleHost = host;
  user.LastHostName = lastHost;
  return user;
}

// Answers the host-name box once it is up: with a text, or cancels it. What
// the box offered first is kept.
struct HostBoxAnswer {
  QString offered;
  void Answer(std::optional<QString> text) {
    QTimer::singleShot(0, [this, text] {
      auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      offered = box->textValue();
      if (text) {
        box->setTextValue(*text);
        box->accept();
        CloseWarning(50);
      } else {
        box->reject();
      }
    });
  }
  // A warning that follows the box is read and closed; tried for a while,
  // since it opens only once the box has gone.
  QString warning;
  void CloseWarning(int triesLeft) {
    QTimer::singleShot(10, [this, triesLeft] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        warning = box->text();
        box->accept();
      } else if (triesLeft > 0) {
        CloseWarning(triesLeft - 1);
      }
    });
  }
};

}  // namespace

class WelcomeDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void loadsTheLastRun_data() {
    QTest::addColumn<bool>("lastHost");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("preferences");
    QTest::newRow("hosted last time") << true << "optGameStart(1)" << true;
    QTest::newRow("joined last time") << false << "optGameStart(0)" << false;
  }

  void loadsTheLastRun() {
    QFETCH(bool, lastHost);
    QFETCH(QString, checked);
    QFETCH(bool, preferences);
    Variables v;
    WelcomeDialog dialog(v, User("Вася", lastHost), nullptr);
    QCOMPARE(Child<QLineEdit>(&dialog, "txtName")->text(), QStringLiteral("Вася"));
    QVERIFY(dialog.findChild<QRadioButton*>(checked)->isChecked());
    QCOMPARE(Child(&dialog, "cmdPreferences")->isEnabled(), preferences);
  }

  void preferencesOnlyForTheHost() {
    Variables v;
    WelcomeDialog dialog(v, User("", true), nullptr);
    dialog.show();
    QSignalSpy asked(&dialog, &WelcomeDialog::preferencesRequested);
    Child<QRadioButton>(&dialog, "optGameStart(0)")->click();
    QVERIFY(!Child(&dialog, "cmdPreferences")->isEnabled());
    Child<QRadioButton>(&dialog, "optGameStart(1)")->click();
    QVERIFY(Child(&dialog, "cmdPreferences")->isEnabled());
    // Esc opens nothing and leaves the dialog as it is.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(asked.count(), 0);
    QCOMPARE(dialog.Chosen(), WelcomeDialog::Choice::None);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(Child(&dialog, "cmdPreferences"), Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
  }

  void nameOfAtMostFourteenCharacters() {
    Variables v;
    WelcomeDialog dialog(v, User("", true), nullptr);
    auto* name = Child<QLineEdit>(&dialog, "txtName");
    QTest::keyClicks(name, "Konstantinopolsky");
    QCOMPARE(name->text(), QStringLiteral("Konstantinopol"));
  }

  void anEmptyNameIsRefused() {
    Variables v;
    WelcomeDialog dialog(v, User("", true), nullptr);
    dialog.show();
    QTest::mouseClick(Child(&dialog, "cmdOK"), Qt::LeftButton);
    QCOMPARE(dialog.Chosen(), WelcomeDialog::Choice::None);
    QVERIFY(Child(&dialog, "cmdOK")->isEnabled());
  }

  void hostingNeedsOnlyTheName() {
    Variables v;
    WelcomeDialog dialog(v, User(" Петя ", false), nullptr);
    dialog.show();
    Child<QRadioButton>(&dialog, "optGameStart(1)")->click();
    QTest::mouseClick(Child(&dialog, "cmdOK"), Qt::LeftButton);
    QCOMPARE(dialog.Chosen(), WelcomeDialog::Choice::Host);
    QCOMPARE(dialog.Name(), QStringLiteral(" Петя "));  // blanks count
  }

  // Against the computer the player hosts, with his own conventions: no host
  // box, "Настройки..." open to him.
  void playingTheComputerNeedsOnlyTheName() {
    Variables v;
    WelcomeDialog dialog(v, User("Петя", false), nullptr);
    dialog.show();
    auto* computer = Child<QRadioButton>(&dialog, "optGameStart(2)");
    QCOMPARE(computer->text(), QStringLiteral("Играть с компьютером"));
    computer->click();
    QVERIFY(Child(&dialog, "cmdPreferences")->isEnabled());
    QTest::mouseClick(Child(&dialog, "cmdOK"), Qt::LeftButton);
    QCOMPARE(dialog.Chosen(), WelcomeDialog::Choice::Computer);
    QVERIFY(QApplication::activeModalWidget() == nullptr ||
            qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) == nullptr);
  }

  // The game for three is the player's too: his conventions, no host box;
  // the choice is preselected the next time.
  void playingForThreeNeedsOnlyTheName() {
    Variables v;
    WelcomeDialog dialog(v, User("Петя", false), nullptr);
    dialog.show();
    auto* three = Child<QRadioButton>(&dialog, "optGameStart(3)");
    QCOMPARE(three->text(), QStringLiteral("Играть втроем с двумя компьютерами"));
    three->click();
    QVERIFY(Child(&dialog, "cmdPreferences")->isEnabled());
    QTest::mouseClick(Child(&dialog, "cmdOK"), Qt::LeftButton);
    QCOMPARE(dialog.Chosen(), WelcomeDialog::Choice::Three);
    QVERIFY(QApplication::activeModalWidget() == nullptr ||
            qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) == nullptr);

    UserRecord user = User("Петя", true);
    user.LastRoleThree = true;
    WelcomeDialog again(v, user, nullptr);
    QVERIFY(Child<QRadioButton>(&again, "optGameStart(3)")->isChecked());
  }

  // A cancelled or blank host box stops the joining and leaves the dialog
  // as it was; a host name disables all but "Выход".
  void joiningAsksForTheHost_data() {
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<bool>("joins");
    QTest::newRow("cancelled") << std::optional<QString>() << false;
    QTest::newRow("blank") << std::optional<QString>("   ") << false;
    QTest::newRow("a computer") << std::optional<QString>("localhost") << true;
    QTest::newRow("an IPv6 address and port")
        << std::optional<QString>("[2001:db8::7]:21112") << true;
    QTest::newRow("no address") << std::optional<QString>("[2001:db8::7") << false;
  }

  void joiningAsksForTheHost() {
    QFETCH(std::optional<QString>, answer);
    QFETCH(bool, joins);
    Variables v;
    WelcomeDialog dialog(v, User("Вася", false, "stol-2"), nullptr);
    dialog.show();
    HostBoxAnswer box;
    box.Answer(answer);
    QTest::mouseClick(Child(&dialog, "cmdOK"), Qt::LeftButton);

    QCOMPARE(box.offered, QStringLiteral("stol-2"));
    QCOMPARE(dialog.Chosen(), joins ? WelcomeDialog::Choice::Join : WelcomeDialog::Choice::None);
    QCOMPARE(Child(&dialog, "cmdOK")->isEnabled(), !joins);
    QCOMPARE(Child<QLineEdit>(&dialog, "txtName")->isEnabled(), !joins);
    QCOMPARE(Child<OptionFrame>(&dialog, "fmeGameStart")->isEnabled(), !joins);
    QVERIFY(Child(&dialog, "cmdExit")->isEnabled());
    QVERIFY(dialog.isVisible());
    if (joins) QCOMPARE(dialog.HostName(), *answer);
    // Only a text that is no address is answered with the reason.
    const bool bad = answer && !joins && !answer->trimmed().isEmpty();
    QCOMPARE(box.warning.isEmpty(), !bad);
    if (bad) QVERIFY2(box.warning.contains(QStringLiteral("скобки")), qPrintable(box.warning));
  }

  void exitFromTheButtonOrTheCloseBox_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Выход") << false;
    QTest::newRow("close box") << true;
  }

  void exitFromTheButtonOrTheCloseBox() {
    QFETCH(bool, closeBox);
    Variables v;
    WelcomeDialog dialog(v, User("Вася", true), nullptr);
    dialog.show();
    if (closeBox) {
      dialog.close();
    } else {
      QTest::mouseClick(Child(&dialog, "cmdExit"), Qt::LeftButton);
    }
    QCOMPARE(dialog.Chosen(), WelcomeDialog::Choice::Exit);
  }

  // Interrupted games come as rows of their own, the first selected: the name
  // is the one the game was played with, the conventions are the game's, and
  // a game the player had joined asks for the host again.
  void anInterruptedGameIsOfferedInItsRole_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("asksForTheHost");
    QTest::newRow("hosted") << 0 << false;
    QTest::newRow("joined") << 1 << true;
  }

  void anInterruptedGameIsOfferedInItsRole() {
    QFETCH(int, row);
    QFETCH(bool, asksForTheHost);
    Variables v;
    WelcomeDialog dialog(v, User("Боря", true), nullptr);
    dialog.OfferToContinue(
        {{"Продолжить игру с игроком Андрей", "Сочинка, пуля 20, сыграно 14 раздач", "Борис", true},
         {"Продолжить игру с игроком Вася", "Ростов, пуля 10, сыграно 2 раздачи", "Бобо", false}});
    dialog.show();
    auto* name = Child<QLineEdit>(&dialog, "txtName");
    QVERIFY(Child<QRadioButton>(&dialog, "optContinue(0)")->isChecked());
    QCOMPARE(name->text(), QString("Борис"));
    QVERIFY(!name->isEnabled());
    QVERIFY(!Child(&dialog, "cmdPreferences")->isEnabled());

    Child<QRadioButton>(&dialog, qPrintable(QString("optContinue(%1)").arg(row)))->setChecked(true);
    HostBoxAnswer answer;
    if (asksForTheHost) answer.Answer(QString("stol"));
    Child(&dialog, "cmdOK")->click();

    QCOMPARE(dialog.Chosen(), WelcomeDialog::Choice::Continue);
    QCOMPARE(dialog.ContinueIndex(), row);
    QCOMPARE(dialog.Name(), row == 0 ? QString("Борис") : QString("Бобо"));
    QCOMPARE(dialog.HostName(), asksForTheHost ? QString("stol") : QString());
  }

  // An opponent's own name may hold brackets: the row shows it whole, and the
  // rules and deals below it.
  void anOpponentNameWithBracketsIsShownWhole() {
    Variables v;
    WelcomeDialog dialog(v, User("Боря", true), nullptr);
    dialog.OfferToContinue({{"Продолжить игру с игроком Вася (дом)",
                             "Сочинка, пуля 20, сыграно 14 раздач", "Борис", true}});
    QCOMPARE(Child<QRadioButton>(&dialog, "optContinue(0)")->text(),
             QString("Продолжить игру с игроком Вася (дом)"));
    QCOMPARE(Child<QLabel>(&dialog, "labContinue(0)")->text(),
             QString("Сочинка, пуля 20, сыграно 14 раздач"));
    QCOMPARE(Child<QLabel>(&dialog, "labContinueRole(0)")->text(),
             QString("Вы начинали игру, другой подключался"));
  }

  // Offered again after a game, the rows to continue leave the player's last
  // choice selected: the role he chose, the game he continued while it can
  // still be continued, else the role he played it in.
  void theLastChoiceStaysSelected_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("stillOffered");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("preferences");
    QTest::newRow("hosting") << "optGameStart(1)" << true << "optGameStart(1)" << true;
    QTest::newRow("joining") << "optGameStart(0)" << true << "optGameStart(0)" << false;
    QTest::newRow("the computer") << "optGameStart(2)" << true << "optGameStart(2)" << true;
    QTest::newRow("the game for three") << "optGameStart(3)" << true << "optGameStart(3)" << true;
    QTest::newRow("a game continued, offered still")
        << "optContinue(1)" << true << "optContinue(0)" << false;
    QTest::newRow("a game against the computer continued to its end")
        << "optContinue(1)" << false << "optGameStart(2)" << true;
  }
  void theLastChoiceStaysSelected() {
    QFETCH(QString, chosen);
    QFETCH(bool, stillOffered);
    QFETCH(QString, selected);
    QFETCH(bool, preferences);
    const WelcomeDialog::ContinueOffer withAndrei{"Продолжить игру с игроком Андрей",
                                                  "Сочинка, пуля 20, сыграно 14 раздач", "Борис",
                                                  true};
    const WelcomeDialog::ContinueOffer withComputer{
        "Продолжить игру с компьютером", "Ростов, пуля 10, сыграно 2 раздачи", "Боря", true, true};
    Variables v;
    WelcomeDialog dialog(v, User("Боря", false), nullptr);
    dialog.OfferToContinue({withAndrei, withComputer});
    dialog.show();
    Child<QRadioButton>(&dialog, qPrintable(chosen))->click();
    HostBoxAnswer box;
    box.Answer(QString("stol"));
    QTest::mouseClick(Child(&dialog, "cmdOK"), Qt::LeftButton);
    QVERIFY(dialog.Chosen() != WelcomeDialog::Choice::None);

    // The game is over: what may be continued now, then the dialog again.
    QList<WelcomeDialog::ContinueOffer> now{withComputer};
    if (!stillOffered) now = {withAndrei};
    dialog.OfferToContinue(now);
    dialog.Reopen();
    QVERIFY(Child<QRadioButton>(&dialog, qPrintable(selected))->isChecked());
    QCOMPARE(Child(&dialog, "cmdPreferences")->isEnabled(), preferences);
    QVERIFY(Child(&dialog, "cmdOK")->isEnabled());
    // A role's name box is the player's to type in, a game's is its own.
    QCOMPARE(Child<QLineEdit>(&dialog, "txtName")->isEnabled(), selected.startsWith("optGame"));
  }

  // An "&" of a name is a letter of the row, not a shortcut: the row reads
  // (to the eye and to a screen reader) as the name is written, and no
  // Alt key chooses it.
  void anAmpersandInTheNameIsShownAsWritten_data() {
    QTest::addColumn<QString>("opponent");
    QTest::newRow("inside") << "R&D";
    QTest::newRow("at the end") << "Вася&";
    QTest::newRow("doubled") << "A&&B";
  }

  void anAmpersandInTheNameIsShownAsWritten() {
    QFETCH(QString, opponent);
    Variables v;
    WelcomeDialog dialog(v, User("Боря", true), nullptr);
    const QString title = "Продолжить игру с игроком " + opponent;
    dialog.OfferToContinue({{title, "Сочинка, пуля 20, сыграно 14 раздач", "Борис", true}});
    dialog.show();
    auto* option = Child<QRadioButton>(&dialog, "optContinue(0)");
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(option);
    QVERIFY(seen != nullptr);
    QCOMPARE(seen->text(QAccessible::Name), title);
    QVERIFY2(option->shortcut().isEmpty(), qPrintable(option->shortcut().toString()));
  }

  // Going back to a new game gives the typed name back.
  void aNewGameAfterAContinueRowKeepsTheTypedName() {
    Variables v;
    WelcomeDialog dialog(v, User("Боря", true), nullptr);
    dialog.OfferToContinue(
        {{"Продолжить игру с компьютером", "Сочинка, пуля 20, сыграно 3 раздачи", "Борис", true}});
    Child<QRadioButton>(&dialog, "optGameStart(1)")->setChecked(true);
    auto* name = Child<QLineEdit>(&dialog, "txtName");
    QCOMPARE(name->text(), QString("Боря"));
    QVERIFY(name->isEnabled());
    QVERIFY(Child(&dialog, "cmdPreferences")->isEnabled());
    QVERIFY(!Child<QRadioButton>(&dialog, "optContinue(0)")->isChecked());
  }

  // Offered again before the next game: the rows of the last offer go, the
  // dialog shrinks back when nothing is left, and one row stays chosen.
  void theRowsAreOfferedAnewBeforeEachGame() {
    Variables v;
    WelcomeDialog dialog(v, User("Боря", true), nullptr);
    const QSize plain = dialog.size();
    dialog.OfferToContinue(
        {{"Продолжить игру с игроком Андрей", "Сочинка, пуля 20, сыграно 14 раздач", "Борис", true},
         {"Продолжить игру с игроком Вася", "Ростов, пуля 10, сыграно 2 раздачи", "Бобо", false}});
    dialog.OfferToContinue({{"Продолжить игру с игроком Андрей",
                             "Сочинка, пуля 20, сыграно 15 раздач", "Борис", true}});
    QCOMPARE(dialog.findChildren<QRadioButton*>(QRegularExpression("^optContinue")).size(), 1);
    QVERIFY(Child<QRadioButton>(&dialog, "optContinue(0)")->isChecked());
    QCOMPARE(dialog.ContinueIndex(), 0);

    dialog.OfferToContinue({});
    QVERIFY(dialog.findChildren<QRadioButton*>(QRegularExpression("^optContinue")).isEmpty());
    QCOMPARE(dialog.size(), plain);
    QCOMPARE(dialog.ContinueIndex(), -1);
    auto* name = Child<QLineEdit>(&dialog, "txtName");
    QVERIFY(name->isEnabled());
    QCOMPARE(name->text(), QString("Боря"));
    int chosen = 0;
    for (QRadioButton* option : dialog.findChildren<QRadioButton*>()) chosen += option->isChecked();
    QCOMPARE(chosen, 1);
  }
};

QTEST_MAIN(WelcomeDialogTest)
#include "welcome_dialog_test.moc"
