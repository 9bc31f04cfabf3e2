// The conventions dialog driven as the host would: clicks on its tabs,
// options and buttons, keys in the pool field; and the conventions box
// ("Договоренности") read from its message box.

#include "ui/dialogs/preferences_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <string>

#include "core/variables.h"
#include "modal_box.h"
#include "settings/conventions.h"
#include "settings/settings_files.h"
#include "ui/dialogs/conventions_box.h"
#include "widgets.h"

using namespace tarvelin;
using namespace tarvelin::test;

// Registering Conventions as a metatype lets it be a QTest data column and be read back with
// QFETCH in theConventionsBoxReadsAsTheDialogShows.
Q_DECLARE_METATYPE(Conventions)

namespace {

// Starts from a default Conventions and lets StandardConventions fill it for the variant; the
// tests use the result as the expected value.
Conventions Standard(std::int16_t variant) {
  Conventions c;
  StandardConventions(c, variant);
  return c;
}

// Each QTemporaryDir gives a fresh folder that is removed when the test ends, so no test sees a
// conventions file from another test.
std::filesystem::path Folder(const QTemporaryDir& dir) { return dir.path().toStdString(); }

// Binary mode with getline keeps the "\r" of the "\r\n" ending, which is why the expected file
// lines below end in "\r".
std::string FileLine(const std::filesystem::path& folder) {
  std::ifstream file(folder / kConventionsFileName, std::ios::binary);
  std::string line;
  std::getline(file, line);
  return line;
}

// Binary mode writes "\r\n" exactly as given, with no newline translation, and the temporary
// stream is flushed and closed at the end of the statement.
void WriteLine(const std::filesystem::path& folder, const std::string& line) {
  std::ofstream(folder / kConventionsFileName, std::ios::binary) << line << "\r\n";
}

// The option array name of each group, in the order of the conventions box.
const char* const kGroupNames[] = {"optVariacy",    "optPass", "optPassExit",   "optPassDeal",
                                   "optTakePass",   "opt10",   "optWhist",      "optTradeJumps",
                                   "optWo3WoWhist", "optHill", "optConsolation"};

// Options are named group(index), for example "optPass(4)"; Click below passes the same form of
// name.
QRadioButton* Option(QWidget* dialog, const char* group, int index) {
  return Child<QRadioButton>(dialog, QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(index));
}

// The caption of the selected option of a group, as it is read out.
QString SelectedCaption(QWidget* dialog, const char* group) {
  // Counts up from 0 until an index has no button, so a group must be numbered without gaps; a
  // group with nothing checked yields an empty string.
  for (int k = 0;; ++k) {
    QRadioButton* option =
        dialog->findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(k));
    if (option == nullptr) return {};
    if (option->isChecked()) return option->accessibleName();
  }
}

QString CurrentPage(PreferencesDialog& dialog) {
  // Returns the object name of the stack's current page, such as "pctPool", taken from the stacked
  // widget whose own object name is empty.
  return Child<QStackedWidget>(&dialog, "")->currentWidget()->objectName();
}

// The tab is clicked at its centre with the mouse, so the page changes through the tab bar the way
// a user's click would change it.
void ClickTab(PreferencesDialog& dialog, int index) {
  auto* tabs = Child<QTabBar>(&dialog, "tabPref");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// Takes any QAbstractButton, so it serves push buttons, the radio options and the "chkSave" box
// alike.
void Click(QWidget* dialog, const char* name) { ClickButton(Child<QAbstractButton>(dialog, name)); }

}  // namespace

class PreferencesDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row pairs a tab index with the object name of the page that tab must show.
  void opensOnTheFirstTabAndEachTabShowsItsPage_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("page");
    QTest::newRow("Пулька") << 1 << "pctPool";
    QTest::newRow("Игра") << 2 << "pctGame";
    QTest::newRow("Распасовка") << 3 << "pctPass";
    QTest::newRow("Разновидности again") << 0 << "pctVariacy";
  }
  void opensOnTheFirstTabAndEachTabShowsItsPage() {
    QFETCH(int, tab);
    QFETCH(QString, page);
    Conventions c;
    QTemporaryDir dir;
    PreferencesDialog dialog(c, Folder(dir));
    dialog.show();
    QCOMPARE(Child<QTabBar>(&dialog, "tabPref")->currentIndex(), 0);
    QCOMPARE(CurrentPage(dialog), QStringLiteral("pctVariacy"));
    // Another tab is clicked first so that the click on `tab` really changes the current tab; for
    // tab 0, already current on opening, the detour goes through tab 3.
    ClickTab(dialog, tab == 0 ? 3 : 0);
    ClickTab(dialog, tab);
    QCOMPARE(CurrentPage(dialog), page);
    // The page must also be visible, not just the current widget of the stack.
    QVERIFY(Child<QWidget>(&dialog, page)->isVisible());
  }

  // What a keystroke does to the pool field: digits, the blank and control
  // keys pass, every other character is dropped, and three is the most.
  void poolFieldFiltersKeystrokes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits") << "25"
                            << "25";
    QTest::newRow("Latin letters") << "2a5x"
                                   << "25";
    QTest::newRow("comma and minus") << "1,-2"
                                     << "12";
    QTest::newRow("Cyrillic letter") << "3ж0"
                                     << "30";
    QTest::newRow("blanks pass") << " 2 "
                                 << " 2 ";
    // "\b" reaches the field as a backspace that removes the "2", so typing "12\b3" leaves "13".
    QTest::newRow("backspace passes") << "12\b3"
                                      << "13";
    QTest::newRow("a fourth character is refused") << "1234"
                                                   << "123";
  }
  void poolFieldFiltersKeystrokes() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Conventions c;
    QTemporaryDir dir;
    PreferencesDialog dialog(c, Folder(dir));
    dialog.show();
    ClickTab(dialog, 1);
    auto* pool = Child<QLineEdit>(&dialog, "txtPool");
    // The field opens holding the pool from c, so it is cleared first; otherwise the typed text
    // would land after that value.
    pool->clear();
    // Keystrokes arrive one by one and pass through the filter; setText, used in the next test for
    // "pasted" text, goes around the filter.
    TypeText(pool, typed);
    QCOMPARE(pool->text(), shown);
  }

  // The pool field on OK. A text that is not a pool from 2 to 999 gives the
  // warning, brings the tab "Пулька" to the front and changes nothing.
  void poolFieldOnOk_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pool");  // 0: refused
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1") << "1" << 0;
    QTest::newRow("blanks only") << "  " << 0;
    QTest::newRow("pasted beyond the range") << "9e9" << 0;
    QTest::newRow("pasted letters") << "x20" << 0;
    QTest::newRow("2") << "2" << 2;
    // The blank inside is ignored when the text is read, so "2 5" is taken as 25.
    QTest::newRow("blank inside") << "2 5" << 25;
    QTest::newRow("leading blank") << " 25" << 25;
    // A leading zero is read as decimal, so "020" gives 20.
    QTest::newRow("leading zero") << "020" << 20;
    QTest::newRow("largest") << "999" << 999;
  }
  void poolFieldOnOk() {
    QFETCH(QString, text);
    QFETCH(int, pool);
    // Starting from the Leningrad standard gives known values, so every field but Pool can be
    // compared with them afterwards.
    Conventions c = Standard(kLeningrad);
    const Conventions before = c;
    QTemporaryDir dir;
    PreferencesDialog dialog(c, Folder(dir));
    dialog.show();
    // The test starts on tab 2, so a refused pool shows that the dialog brings tab 1 to the front
    // by itself.
    ClickTab(dialog, 2);
    Child<QLineEdit>(&dialog, "txtPool")->setText(text);
    // The watch exists before OK is clicked so that it can catch the warning box.
    BoxWatch warning;
    Click(&dialog, "cmdOK");
    // One wait covers both outcomes: it polls until the dialog has closed or a box has been seen.
    QTRY_VERIFY(!dialog.isVisible() || warning.Seen().opened);
    if (pool == 0) {
      QCOMPARE(warning.Seen().title, QStringLiteral("Ошибка"));
      QCOMPARE(warning.Seen().text, QStringLiteral("Неверное значение пули."));
      QCOMPARE(warning.Seen().icon, QMessageBox::Warning);
      QVERIFY(dialog.isVisible());
      QCOMPARE(Child<QTabBar>(&dialog, "tabPref")->currentIndex(), 1);
      QCOMPARE(CurrentPage(dialog), QStringLiteral("pctPool"));
      QCOMPARE(c, before);
      // A refused pool also leaves no conventions file in the folder.
      QVERIFY(!std::filesystem::exists(Folder(dir) / kConventionsFileName));
    } else {
      QVERIFY(!warning.Seen().opened);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(c.Pool, pool);
      // Pool is put back in a copy, so the comparison proves OK changed nothing but the pool.
      Conventions rest = c;
      rest.Pool = before.Pool;
      QCOMPARE(rest, before);
    }
  }

  // Selecting optVariacy(2) relabels the two optTakePass options, and selecting optVariacy(1)
  // gives back the first captions.
  void rostovRenamesTheAllPassTrickPrices() {
    Conventions c;
    QTemporaryDir dir;
    PreferencesDialog dialog(c, Folder(dir));
    dialog.show();
    // The lambda reads the accessible names at each call, so each comparison sees the captions as
    // they are at that moment.
    auto captions = [&dialog] {
      return QStringList{Option(&dialog, "optTakePass", 0)->accessibleName(),
                         Option(&dialog, "optTakePass", 1)->accessibleName()};
    };
    QCOMPARE(captions(), (QStringList{"1 в гору", "2 в гору"}));
    Click(&dialog, "optVariacy(2)");
    QCOMPARE(captions(), (QStringList{"5 вистов", "10 вистов"}));
    Click(&dialog, "optVariacy(1)");
    QCOMPARE(captions(), (QStringList{"1 в гору", "2 в гору"}));
    // The consolation stays open to every variant.
    QVERIFY(Child<QWidget>(&dialog, "fmeConsolation")->isEnabled());
  }

  // "По умолчанию" shows the standard Сочинка conventions; "Отмена" takes
  // them back, OK puts them in force.
  void defaultsTakeEffectOnlyOnOk_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("Отмена") << false;
    QTest::newRow("OK") << true;
  }
  void defaultsTakeEffectOnlyOnOk() {
    QFETCH(bool, ok);
    QTemporaryDir dir;
    // The file is written and loaded before the dialog opens, so the dialog starts from
    // conventions with optVariacy(2) selected, as checked next.
    WriteLine(Folder(dir), "30;20000110100");
    Conventions c;
    LoadConventions(c, Folder(dir));
    const Conventions loaded = c;
    PreferencesDialog dialog(c, Folder(dir));
    dialog.show();
    QVERIFY(Option(&dialog, "optVariacy", 2)->isChecked());
    Click(&dialog, "cmdDefault");
    // "По умолчанию" changes only the controls; c keeps the loaded values until OK.
    QCOMPARE(c, loaded);
    QVERIFY(Option(&dialog, "optVariacy", 0)->isChecked());
    QCOMPARE(Child<QLineEdit>(&dialog, "txtPool")->text(), QStringLiteral("20"));
    // On the cancel path the save box is cleared as well, and the file must still hold the line
    // written at the start.
    if (!ok) Click(&dialog, "chkSave");
    Click(&dialog, ok ? "cmdOK" : "cmdExit");
    QVERIFY(!dialog.isVisible());
    // OK leaves c at the Sochi standard and writes its text to the file; cancel leaves both as
    // they were loaded.
    QCOMPARE(c, ok ? Standard(kSochi) : loaded);
    QCOMPARE(FileLine(Folder(dir)),
             (ok ? ConventionsToText(Standard(kSochi)) : std::string("30;20000110100")) + "\r");
  }

  void cancelDropsTheEditsOfTheOptionsAndThePool() {
    Conventions c = Standard(kLeningrad);
    QTemporaryDir dir;
    PreferencesDialog dialog(c, Folder(dir));
    dialog.show();
    Click(&dialog, "optVariacy(2)");
    ClickTab(dialog, 1);
    Child<QLineEdit>(&dialog, "txtPool")->setText(QStringLiteral("35"));
    // Escape goes to the dialog itself and closes it; neither the variant click nor the pool edit
    // reaches c.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(c, Standard(kLeningrad));
  }

  // OK applies the options and the pool; only a ticked "Сохранить изменения"
  // writes the file.
  void okSavesOnlyWhenAsked_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("ticked") << true;
    QTest::newRow("cleared") << false;
  }
  void okSavesOnlyWhenAsked() {
    QFETCH(bool, save);
    QTemporaryDir dir;
    // Apart from the four fields changed below, the loaded conventions must equal the Leningrad
    // standard, as the comparison with expected requires.
    WriteLine(Folder(dir), "20;11101110112");
    Conventions c;
    LoadConventions(c, Folder(dir));
    PreferencesDialog dialog(c, Folder(dir));
    dialog.show();
    // The save box starts ticked, so the "cleared" row has to untick it.
    QVERIFY(Child<QCheckBox>(&dialog, "chkSave")->isChecked());
    Click(&dialog, "optVariacy(2)");
    ClickTab(dialog, 1);
    Child<QLineEdit>(&dialog, "txtPool")->setText(QStringLiteral("30"));
    Click(&dialog, "optHill(0)");
    ClickTab(dialog, 3);
    Click(&dialog, "optPass(4)");
    if (!save) Click(&dialog, "chkSave");
    Click(&dialog, "cmdOK");
    QVERIFY(!dialog.isVisible());
    Conventions expected = Standard(kLeningrad);
    expected.Pool = 30;
    expected.Variacy = kRostov;
    expected.Hill = 0;
    expected.Pass = 4;
    QCOMPARE(c, expected);
    // With saving ticked the file holds ConventionsToText of the new conventions; cleared, it
    // keeps the line written at the start.
    QCOMPARE(FileLine(Folder(dir)), (save ? ConventionsToText(expected) : "20;11101110112") + "\r");
  }

  // The standard conventions of the selected variant fill the options; OK
  // puts them in force, "Отмена" leaves the conventions as they were.
  void standardConventionsOfTheSelectedVariant_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("Отмена") << false;
    QTest::newRow("OK") << true;
  }
  void standardConventionsOfTheSelectedVariant() {
    QFETCH(bool, ok);
    Conventions c;
    // Pool 40 and Hill 0 differ from what the button shows (pool "20", optHill(1)), so the checks
    // below prove the button refilled them.
    c.Pool = 40;
    c.Hill = 0;
    const Conventions before = c;
    QTemporaryDir dir;
    PreferencesDialog dialog(c, Folder(dir));
    dialog.show();
    Click(&dialog, "optVariacy(1)");
    Click(&dialog, "cmdStandardConventions");
    // The button fills only the controls; c is untouched until OK.
    QCOMPARE(c, before);
    QCOMPARE(Child<QLineEdit>(&dialog, "txtPool")->text(), QStringLiteral("20"));
    QVERIFY(Option(&dialog, "optTakePass", 1)->isChecked());
    QVERIFY(Option(&dialog, "optWhist", 1)->isChecked());
    QVERIFY(Option(&dialog, "optHill", 1)->isChecked());
    Click(&dialog, ok ? "cmdOK" : "cmdExit");
    QCOMPARE(c, ok ? Standard(kLeningrad) : before);
  }

  // The pace after a trick against the computer is the player's own: shown
  // as given, written on OK only.
  void thePaceAfterATrick_data() {
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::newRow("a click chosen") << 0 << "optTrickPace(2)" << true << 2;
    QTest::newRow("a short pause chosen") << 2 << "optTrickPace(1)" << true << 1;
    QTest::newRow("cancelled") << 1 << "optTrickPace(2)" << false << 1;
  }
  void thePaceAfterATrick() {
    QFETCH(int, given);
    QFETCH(QString, clicked);
    QFETCH(bool, ok);
    QFETCH(int, result);
    Conventions c;
    QTemporaryDir dir;
    PreferencesDialog dialog(c, Folder(dir));
    // The dialog gets the address of this value and writes through it on OK, so it has to outlive
    // the dialog, as it does here.
    auto pace = static_cast<std::int16_t>(given);
    dialog.OfferTrickPace(&pace);
    dialog.show();
    // The option whose index equals the given pace is the one checked on opening.
    QVERIFY(Option(&dialog, "optTrickPace", given)->isChecked());
    ClickTab(dialog, 2);
    Click(&dialog, qPrintable(clicked));
    Click(&dialog, ok ? "cmdOK" : "cmdExit");
    // In the cancelled row the pace stays at the given value, 1, even though option 2 was clicked.
    QCOMPARE(int(pace), result);
  }

  // The page "Интернет": the relay as given, the password masked; OK takes
  // what was typed, a port that is no port keeps the dialog open on the page.
  void theRelayPage_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a server and its port") << " turn.example.org " << "3479" << true;
    // With no server the port is not checked, so "x" is accepted; the port check below runs only
    // when a server is given.
    QTest::newRow("no server, any port") << "" << "x" << true;
    QTest::newRow("port zero") << "turn.example.org" << "0" << false;
    QTest::newRow("port too big") << "turn.example.org" << "65536" << false;
    QTest::newRow("port not a number") << "turn.example.org" << "34a" << false;
  }
  void theRelayPage() {
    QFETCH(QString, server);
    QFETCH(QString, port);
    QFETCH(bool, taken);
    Conventions c;
    QTemporaryDir dir;
    PreferencesDialog dialog(c, Folder(dir));
    // The fields are server, port, user and password, in the order they are read back below.
    RelaySettings relay{"old.example.org", 3478, "alice", "secret"};
    const RelaySettings before = relay;
    dialog.OfferRelay(&relay);
    dialog.show();
    auto* tabs = Child<QTabBar>(&dialog, "tabPref");
    QCOMPARE(tabs->tabText(tabs->count() - 1), QStringLiteral("Интернет"));
    ClickTab(dialog, tabs->count() - 1);
    QCOMPARE(CurrentPage(dialog), QStringLiteral("pctInternet"));
    auto* password = Child<QLineEdit>(&dialog, "txtRelayPassword");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(password->text(), QStringLiteral("secret"));
    QCOMPARE(Child<QLineEdit>(&dialog, "txtRelayServer")->text(), QStringLiteral("old.example.org"));
    Child<QLineEdit>(&dialog, "txtRelayServer")->setText(server);
    Child<QLineEdit>(&dialog, "txtRelayPort")->setText(port);
    Child<QLineEdit>(&dialog, "txtRelayUser")->setText(QStringLiteral("петя"));
    password->setText(QStringLiteral("новый"));
    BoxWatch warning;
    Click(&dialog, "cmdOK");
    // One wait covers both outcomes: the dialog closing or a warning opening.
    QTRY_VERIFY(!dialog.isVisible() || warning.Seen().opened);
    if (!taken) {
      QVERIFY(dialog.isVisible());
      QCOMPARE(CurrentPage(dialog), QStringLiteral("pctInternet"));
      // A refused port leaves all four fields unchanged, including the user and password that were
      // typed correctly.
      QCOMPARE(relay, before);
      return;
    }
    QVERIFY(!warning.Seen().opened);
    // The server is stored trimmed, so " turn.example.org " becomes "turn.example.org".
    QCOMPARE(QString::fromStdString(relay.server), server.trimmed());
    // The port is stored as a number, so "3479" gives 3479.
    if (!server.trimmed().isEmpty()) QCOMPARE(int(relay.port), port.toInt());
    QCOMPARE(relay.user, std::string("петя"));
    QCOMPARE(relay.password, std::string("новый"));
  }

  // A value that has no option in the dialog cannot be shown: opening the
  // dialog puts the standard Сочинка conventions in force.
  void aValueWithoutAnOptionIsRepairedOnOpening_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("Pass 7") << "25;07100100112";
    QTest::newRow("variant 3") << "25;31100100112";
    QTest::newRow("Hill 2") << "25;01100100122";
  }
  void aValueWithoutAnOptionIsRepairedOnOpening() {
    QFETCH(QString, line);
    QTemporaryDir dir;
    WriteLine(Folder(dir), line.toStdString());
    Conventions c;
    LoadConventions(c, Folder(dir));
    // Loading keeps the pool of 25 from the line, so the repair is done by the dialog, not by
    // LoadConventions.
    QCOMPARE(c.Pool, std::int16_t(25));
    PreferencesDialog dialog(c, Folder(dir));
    // Building the dialog, even without showing it, replaces all of c with the Sochi standard, the
    // pool included.
    QCOMPARE(c, Standard(kSochi));
    QVERIFY(Option(&dialog, "optPass", 1)->isChecked());
    QVERIFY(Option(&dialog, "optHill", 1)->isChecked());
    // The pool field shows 20 and not the 25 that was loaded, because the whole set was replaced.
    QCOMPARE(Child<QLineEdit>(&dialog, "txtPool")->text(), QStringLiteral("20"));
  }

  void aFailedSaveWarnsAndTheNewConventionsStay() {
    QTemporaryDir dir;
    // A file where the settings folder should be: nothing can be written.
    const std::filesystem::path blocked = Folder(dir) / "blocked";
    // A plain file takes the name that the dialog gets as its folder, so writing the conventions
    // file under it fails.
    std::ofstream(blocked) << "x";
    Conventions c;
    PreferencesDialog dialog(c, blocked);
    dialog.show();
    Click(&dialog, "optVariacy(1)");
    BoxWatch warning;
    Click(&dialog, "cmdOK");
    QTRY_VERIFY(warning.Seen().opened);
    QCOMPARE(warning.Seen().title, QStringLiteral("Ошибка"));
    // Only the start of the text is checked, since the message may go on with more detail.
    QVERIFY(warning.Seen().text.startsWith(QStringLiteral("Невозможно сохранить настройки.")));
    QCOMPARE(warning.Seen().icon, QMessageBox::Warning);
    // After the warning the dialog still closes.
    QTRY_VERIFY(!dialog.isVisible());
    // The variant chosen with optVariacy(1) is in force even though saving failed.
    QCOMPARE(c.Variacy, kLeningrad);
  }

  // The box "Договоренности" names each convention by the caption of the
  // option the dialog shows for it.
  void theConventionsBoxReadsAsTheDialogShows_data() {
    QTest::addColumn<Conventions>("conventions");
    QTest::newRow("Сочинка") << Standard(kSochi);
    QTest::newRow("Ленинградка") << Standard(kLeningrad);
    QTest::newRow("Ростов") << Standard(kRostov);
    // Starting from the Rostov standard keeps the consolation line in the box while the other
    // groups take options away from the standard ones.
    Conventions mixed = Standard(kRostov);
    mixed.Pool = 7;
    mixed.Pass = 3;
    mixed.PassExit = 2;
    mixed.PassDeal = 1;
    mixed.TakePass = 1;
    mixed.Ten = 0;
    mixed.Whist = 0;
    mixed.TradeJumps = 1;
    mixed.Wo3WoWhist = 0;
    mixed.Hill = 0;
    mixed.Consolation = 1;
    QTest::newRow("Ростов, every other option") << mixed;
  }
  void theConventionsBoxReadsAsTheDialogShows() {
    QFETCH(Conventions, conventions);
    Variables v;
    v.Conv = conventions;
    BoxWatch watch;
    // The box is shown with no parent window; the watch records its title, icon and text.
    ShowConventions(nullptr, v);
    QVERIFY(watch.Seen().opened);
    QCOMPARE(watch.Seen().title, QStringLiteral("Договоренности"));
    QCOMPARE(watch.Seen().icon, QMessageBox::NoIcon);

    QTemporaryDir dir;
    // The dialog is built only to read its captions and pool field; it is never shown.
    PreferencesDialog dialog(v.Conv, Folder(dir));
    const QStringList labels = {"Разновидность: ",
                                "Распасовка: ",
                                "Выход из распасовки: ",
                                "Переход сдачи: ",
                                "За взятку на распасовке: ",
                                "Десятерная игра: ",
                                "Вист: ",
                                "Прыжки в торговле: ",
                                "Без трех без вистов: ",
                                "Гора: ",
                                "Консоляция: "};
    // The expected text comes from the dialog's own controls, so the box and the dialog must name
    // each value the same way.
    QString expected = "Длина пули: " + Child<QLineEdit>(&dialog, "txtPool")->text() + "\n";
    for (int g = 0; g < labels.size(); ++g) {
      // The consolation line, the last label, appears only for Rostov; for other variants the loop
      // stops before it.
      if (g == labels.size() - 1 && conventions.Variacy != kRostov) break;
      // labels and kGroupNames are in the same order, so entry g of each refers to the same group.
      expected += labels[g] + SelectedCaption(&dialog, kGroupNames[g]) + "\n";
    }
    QCOMPARE(watch.Seen().text, expected);
  }

  void theConventionsBoxOfTheStandardConventions_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("text");
    QTest::newRow("Сочинка") << int(kSochi)
                             << "Длина пули: 20\n"
                                "Разновидность: Сочинка\n"
                                "Распасовка: Ограниченная арифметическая прогрессия (x1, x2, x3, "
                                "x3, ...)\n"
                                "Выход из распасовки: Усложненный (6, 7, 7, 7)\n"
                                "Переход сдачи: По очереди\n"
                                "За взятку на распасовке: 1 в гору\n"
                                "Десятерная игра: Проверяется\n"
                                "Вист: Ответственный\n"
                                "Прыжки в торговле: Разрешены\n"
                                "Без трех без вистов: Запрещено\n"
                                "Гора: Не делится\n";
    QTest::newRow("Ростов") << int(kRostov)
                            << "Длина пули: 20\n"
                               "Разновидность: Ростов\n"
                               "Распасовка: Не прогрессирует\n"
                               "Выход из распасовки: Простой (6, 6, 6, 6)\n"
                               "Переход сдачи: По очереди\n"
                               "За взятку на распасовке: 5 вистов\n"
                               "Десятерная игра: Проверяется\n"
                               "Вист: Полуответственный\n"
                               "Прыжки в торговле: Разрешены\n"
                               "Без трех без вистов: Запрещено\n"
                               "Гора: Не делится\n"
                               "Консоляция: 10 вистов\n";
  }
  void theConventionsBoxOfTheStandardConventions() {
    QFETCH(int, variant);
    QFETCH(QString, text);
    Variables v;
    v.Conv = Standard(static_cast<std::int16_t>(variant));
    BoxWatch watch;
    ShowConventions(nullptr, v);
    QCOMPARE(watch.Seen().text, text);
    // The box uses plain text, so its lines appear as written with no rich-text markup applied.
    QCOMPARE(watch.Seen().format, Qt::PlainText);
  }
};

// The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(PreferencesDialogTest)
#include "preferences_dialog_test.moc"
