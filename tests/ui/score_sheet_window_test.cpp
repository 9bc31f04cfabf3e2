// The score sheet window as a player sees it: the columns, the green values,
// the pool marks, the end of the game, and its buttons and keys.

#include "ui/sheet/score_sheet_window.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <array>
#include <memory>

#include "core/variables.h"
#include "modal_answer.h"
#include "pixels.h"
#include "scoring/sheet.h"

using namespace tarvelin;
using tarvelin::test::ModalAnswer;

namespace {

// The six totals in sheet order: my whists, pool, mountain, then the
// opponent's whists, pool, mountain.
using Totals = std::array<int, 6>;

// The history labels by SheetColumnIndex; "H" and "X" name the green value
// and the caption of the same column.
const std::array<const char*, kSheetColumnCount> kHistoryLabels{
    "labMyVist", "labMyPula", "labMyGora", "labOpponentGora", "labOpponentPula", "labOpponentVist"};

// Where each of the six totals shows on the sheet.
const std::array<SheetColumnIndex, 6> kTotalColumns{
    kColMyVist, kColMyPula, kColMyGora, kColOpponentVist, kColOpponentPula, kColOpponentGora};

// Each call to Deal sets all six totals and advances DealNo before computing the sheet, so
// successive calls on one Game build up a sheet history deal after deal.
struct Game {
  Variables v;

  // Starts as a connected host; the pool length goes into Conv.Pool, so the default of 20 is what
  // labTotalPula shows on an empty sheet.
  explicit Game(std::int16_t variant = kSochi, std::int16_t poolLength = 20) {
    v.IsHost = true;
    v.Connected = true;
    v.Conv.Variacy = variant;
    v.Conv.Pool = poolLength;
    v.MyName = "Алексей";
    v.OpponentName = "Вася";
  }

  // One deal ends with these totals and the sheet is computed, measured with
  // the window's own font.
  SheetResult Deal(const Totals& t) {
    // Totals follow the order of kTotalColumns, not of kHistoryLabels: t[3] is the opponent's
    // whists although their label comes last in the history order.
    v.MyVist = static_cast<std::int16_t>(t[0]);
    v.MyPula = static_cast<std::int16_t>(t[1]);
    v.MyGora = static_cast<std::int16_t>(t[2]);
    v.OpponentVist = static_cast<std::int16_t>(t[3]);
    v.OpponentPula = static_cast<std::int16_t>(t[4]);
    v.OpponentGora = static_cast<std::int16_t>(t[5]);
    // DealNo advances even when the totals repeat the previous deal, which is how a test makes a
    // deal where a total stays unchanged.
    ++v.DealNo;
    return UpdateSheet(v, ScoreSheetWindow::TextMeasure());
  }
};

// The sheet on the screen.
struct OpenSheet {
  // The unique_ptr owns the window, so it closes when the OpenSheet goes out of scope; the tests
  // open a new sheet for each deal inside its own block.
  std::unique_ptr<ScoreSheetWindow> window;

  // The window is shown and the constructor waits until it is exposed, so that grabbing pixels and
  // finding the focus widget work.
  OpenSheet(Variables& v, const SheetResult& sheet)
      : window(std::make_unique<ScoreSheetWindow>(v, sheet)) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  QLabel* Label(const QString& name) const {
    auto* label = window->findChild<QLabel*>(name);
    // A missing label aborts the whole run instead of returning null, so callers can use the
    // result directly.
    if (label == nullptr) qFatal("no label %s", qPrintable(name));
    return label;
  }
  QPushButton* Button(const QString& name) const {
    auto* button = window->findChild<QPushButton*>(name);
    if (button == nullptr) qFatal("no button %s", qPrintable(name));
    return button;
  }
  QString Text(const QString& name) const { return Label(name)->text(); }
  // What the window shows where a centred one-line label draws its text
  // (the label's box also covers lines of the sheet).
  QImage TextPicture(QLabel* label) const {
    // Only the text itself is grabbed, so the grab avoids the sheet lines that run through the
    // label's box.
    const QFontMetrics metrics = label->fontMetrics();
    const int width = metrics.horizontalAdvance(label->text());
    // The text line is centred vertically: a 30-pixel label with a 16-pixel font height gives top
    // 7, and the grab starts one row lower at 8.
    const int top = (label->height() - metrics.height()) / 2;
    // The height is ascent minus one, so the grab stops above the baseline and leaves out
    // descenders and whatever is drawn below them.
    const QRect text((label->width() - width) / 2, top + 1, width, metrics.ascent() - 1);
    // The rectangle is in the label's coordinates; shifting it by the label's position gives the
    // window coordinates that grab takes.
    return window->grab(text.translated(label->pos())).toImage();
  }
  // A key as the player presses it: to whatever has the focus.
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    // The key goes to the focused widget, so that default buttons and shortcuts respond as they
    // would for a real key press.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window.get();
    // Codes below 0x100 are Latin-1 and codes from Key_Escape up are Qt's special keys; QTest
    // handles both. A code such as 0x0421 (Cyrillic capital Es) falls between them and takes the
    // manual path below.
    if (key < 0x100 || key >= Qt::Key_Escape) {
      QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
      return;
    }
    // QTest only makes events for Latin keys; a Cyrillic one is built here.
    const QString text(QChar(static_cast<char16_t>(key)));
    // The event carries the letter as its text, so a handler that reads the text rather than the
    // key code still sees the Cyrillic letter.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    // sendEvent delivers at once, so the effect can be checked right after Press returns.
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
  }
};

}  // namespace

// Registered so that QList<Totals> can be a column in the pool test's data.
Q_DECLARE_METATYPE(Totals)

class ScoreSheetWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // With every total at zero nothing has moved, so every history and green value stays empty.
  void aFirstDealThatChangedNothingLeavesTheSheetEmpty() {
    Game game;
    OpenSheet sheet(game.v, game.Deal({0, 0, 0, 0, 0, 0}));
    for (const char* history : kHistoryLabels) {
      QCOMPARE(sheet.Text(history), QString());
      QCOMPARE(sheet.Text(history + QStringLiteral("H")), QString());
    }
    QCOMPARE(sheet.Text("labMyPoints"), QStringLiteral("0"));
    QCOMPARE(sheet.Text("labOpponentPoints"), QStringLiteral("0"));
    QCOMPARE(sheet.Text("labTotalPula"), QStringLiteral("20"));
    QCOMPARE(sheet.Text("labMyName"), QStringLiteral("Алексей"));
    QCOMPARE(sheet.Text("labOpponentName"), QStringLiteral("Вася"));
    QCOMPARE(sheet.window->windowTitle(), QStringLiteral("Пулька"));
    QVERIFY(sheet.Button("cmdContinue")->isEnabled());
    QVERIFY(sheet.Button("cmdContinue")->isDefault());
    // During the game the points are drawn in a dark colour with no red pixels; red appears only
    // at the end of the game.
    const QImage points = sheet.TextPicture(sheet.Label("labMyPoints"));
    QCOMPARE(test::CountPixels(points, points.rect(), test::IsRed), 0);
    QVERIFY(test::CountPixels(points, points.rect(), test::IsDark) > 0);
  }

  // One row per total, each paired with the caption its column shows.
  void aChangedTotalMovesIntoItsHistory_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("caption");
    const std::array<const char*, 6> names{"my whists",       "my pool",
                                           "my mountain",     "opponent's whists",
                                           "opponent's pool", "opponent's mountain"};
    const std::array<const char*, 6> captions{"Висты", "Пуля", "Гора", "Висты", "Пуля", "Гора"};
    for (int total = 0; total < 6; ++total) {
      QTest::newRow(names[total]) << total << QString::fromUtf8(captions[total]);
    }
  }

  // 0 → 4 → 10: first only the green 4, then the history "4." with the green
  // 10 right under it; an unchanged total then shows its whole history.
  void aChangedTotalMovesIntoItsHistory() {
    QFETCH(int, total);
    QFETCH(QString, caption);
    // kTotalColumns turns the index of the total into a sheet column, and kHistoryLabels turns
    // that column into the base name of its labels.
    const QString history = kHistoryLabels[kTotalColumns[total]];
    Game game;
    Totals totals{};

    // First deal: the total goes from 0 to 4, so only the green value shows and the history is
    // still empty.
    totals[total] = 4;
    {
      OpenSheet sheet(game.v, game.Deal(totals));
      QCOMPARE(sheet.Text(history), QString());
      QCOMPARE(sheet.Text(history + "H"), QStringLiteral("4"));
      QCOMPARE(sheet.Text(history + "X"), caption);
    }

    // Second deal: 4 moves into the history as "4." and the green value shows 10.
    totals[total] = 10;
    {
      OpenSheet sheet(game.v, game.Deal(totals));
      QCOMPARE(sheet.Text(history), QStringLiteral("4."));
      QCOMPARE(sheet.Text(history + "H"), QStringLiteral("10"));
      // Only this total changed, so every other column must have an empty green value.
      for (const char* other : kHistoryLabels) {
        if (other != history) QCOMPARE(sheet.Text(other + QStringLiteral("H")), QString());
      }
      // In the column the black history stands above the green value, one
      // line after the other.
      const QRect column = sheet.Label(history)->geometry();
      const QImage picture = sheet.window->grab().toImage();
      // Rows that hold dark or green pixels inside the history label's box; the last dark row must
      // come before the first green one, less than one line spacing above it.
      const std::vector<int> black = test::RowsWith(picture, column, test::IsDark);
      const std::vector<int> green = test::RowsWith(picture, column, test::IsGreen);
      QVERIFY(!black.empty());
      QVERIFY(!green.empty());
      QVERIFY(black.back() < green.front());
      QVERIFY(green.front() - black.back() < sheet.Label(history)->fontMetrics().lineSpacing());
    }

    {
      // The same totals a third time: the unchanged total shows its whole history, "4.\n10.", and
      // no green value.
      OpenSheet sheet(game.v, game.Deal(totals));
      QCOMPARE(sheet.Text(history), QStringLiteral("4.\n10."));
      QCOMPARE(sheet.Text(history + "H"), QString());
    }
  }

  void aPoolThatReachesTheLengthIsMarked_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<QList<Totals>>("deals");
    QTest::addColumn<QString>("myPool");
    QTest::addColumn<QString>("myPoolNow");
    QTest::addColumn<QString>("opponentPoolNow");
    QTest::addColumn<bool>("gameOver");
    // Сочинка: the three points over the length go to the opponent's pool.
    QTest::newRow("Sochi, one pool")
        << int{kSochi} << QList<Totals>{{0, 16, 0, 0, 6, 0}, {0, 23, 0, 0, 6, 0}} << "16."
        << "20>>"
        << "9" << false;
    // Ленинградка: both pools close at once.
    QTest::newRow("Leningrad, both pools")
        << int{kLeningrad} << QList<Totals>{{0, 25, 0, 0, 10, 0}, {0, 26, 0, 0, 14, 0}} << "25."
        << "20>>"
        << "20>>" << true;
  }

  void aPoolThatReachesTheLengthIsMarked() {
    QFETCH(int, variant);
    QFETCH(QList<Totals>, deals);
    QFETCH(QString, myPool);
    QFETCH(QString, myPoolNow);
    QFETCH(QString, opponentPoolNow);
    QFETCH(bool, gameOver);
    Game game(static_cast<std::int16_t>(variant));
    SheetResult result;
    // Each deal builds on the ones before it; only the last result is opened.
    for (const Totals& totals : deals)
      result = game.Deal(totals);
    {
      OpenSheet sheet(game.v, result);
      QCOMPARE(sheet.Text("labMyPula"), myPool);
      QCOMPARE(sheet.Text("labMyPulaH"), myPoolNow);
      QCOMPARE(sheet.Text("labOpponentPulaH"), opponentPoolNow);
      QCOMPARE(sheet.Button("cmdContinue")->isEnabled(), !gameOver);
    }
    // A finished game gets no further deal.
    if (gameOver) return;
    // The mark stays in the history.
    OpenSheet next(game.v, game.Deal(deals.back()));
    QCOMPARE(next.Text("labMyPula"), myPool + "\n" + myPoolNow + ".");
  }

  void theEndOfTheGameShowsTheFinalPointsInRed() {
    Game game;
    // The first deal leaves both pools short of 20; the second brings both to 20, which ends the
    // game.
    game.Deal({10, 12, 0, 0, 8, 4});
    OpenSheet sheet(game.v, game.Deal({10, 20, 0, 0, 20, 4}));
    QCOMPARE(sheet.window->windowTitle(), QStringLiteral("Игра закончена"));
    QVERIFY(!sheet.Button("cmdContinue")->isEnabled());
    QVERIFY(sheet.Button("cmdExit")->isEnabled());
    QVERIFY(sheet.Button("cmdStat")->isEnabled());
    const int myPoints = sheet.Text("labMyPoints").toInt();
    QVERIFY(myPoints > 0);  // the opponent's mountain counts for me
    QCOMPARE(sheet.Text("labOpponentPoints").toInt(), -myPoints);
    for (const char* points : {"labMyPoints", "labOpponentPoints"}) {
      const QImage picture = sheet.TextPicture(sheet.Label(points));
      QVERIFY2(test::CountPixels(picture, picture.rect(), test::IsRed) > 0, points);
      QCOMPARE(test::CountPixels(picture, picture.rect(), test::IsDark), 0);
    }
    // Enter cannot continue a finished game.
    sheet.Press(Qt::Key_Return);
    QVERIFY(sheet.window->Choice() != std::optional<SheetChoice>(SheetChoice::Continue));
  }

  // The confirmation is asked only while the game is still running and the peer is still there; in
  // the other two rows the window closes without asking.
  void leaving_data() {
    QTest::addColumn<bool>("gameOver");
    QTest::addColumn<bool>("peerQuit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("left");
    QTest::newRow("during the game, yes")
        << false << false << int{QMessageBox::Yes} << true << true;
    QTest::newRow("during the game, no") << false << false << int{QMessageBox::No} << true << false;
    QTest::newRow("the peer has left") << false << true << int{QMessageBox::No} << false << true;
    QTest::newRow("the game is over") << true << false << int{QMessageBox::No} << false << true;
  }

  void leaving() {
    QFETCH(bool, gameOver);
    QFETCH(bool, peerQuit);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, left);
    Game game;
    game.v.PeerQuit = peerQuit;
    const SheetResult result =
        game.Deal(gameOver ? Totals{0, 20, 0, 0, 20, 0} : Totals{4, 2, 0, 0, 0, 0});
    OpenSheet sheet(game.v, result);
    // Boxes opened by the window are answered with the row's button; the ones answered are
    // collected in Seen() and checked below.
    ModalAnswer answers(sheet.window.get(), static_cast<QMessageBox::StandardButton>(answer));
    QTest::mouseClick(sheet.Button("cmdExit"), Qt::LeftButton);
    // Lets the events from the click and from the answered box run before the window's state is
    // checked.
    QCoreApplication::processEvents();

    QCOMPARE(answers.Seen().size(), asked ? 1 : 0);
    if (asked) {
      QCOMPARE(answers.Seen()[0].title, QStringLiteral("Выход"));
      QCOMPARE(answers.Seen()[0].text,
               QStringLiteral("Вы уверены в том, что хотите закончить игру?"));
    }
    QCOMPARE(sheet.window->isVisible(), !left);
    if (left) {
      QCOMPARE(sheet.window->Choice(), std::optional<SheetChoice>(SheetChoice::Leave));
    } else {
      QCOMPARE(sheet.window->Choice(), std::optional<SheetChoice>());
    }
  }

  void keysAndTheContinueButton_data() {
    QTest::addColumn<int>("key");  // 0: a click on "Продолжить"
    QTest::addColumn<bool>("continues");
    QTest::newRow("click") << 0 << true;
    QTest::newRow("Enter") << int{Qt::Key_Return} << true;
    QTest::newRow("Esc") << int{Qt::Key_Escape} << false;
    QTest::newRow("a letter") << int{Qt::Key_X} << false;
  }

  void keysAndTheContinueButton() {
    QFETCH(int, key);
    QFETCH(bool, continues);
    Game game;
    OpenSheet sheet(game.v, game.Deal({4, 2, 0, 0, 0, 0}));
    if (key == 0) {
      QTest::mouseClick(sheet.Button("cmdContinue"), Qt::LeftButton);
    } else {
      sheet.Press(key);
    }
    // A key or click that continues hides the window; one that doesn't leaves it open.
    QCOMPARE(sheet.window->isVisible(), !continues);
    if (continues) {
      QCOMPARE(sheet.window->Choice(), std::optional<SheetChoice>(SheetChoice::Continue));
    }
  }

  void theConventionsKey_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("shown");
    QTest::newRow("C") << true << int{Qt::Key_C} << int{Qt::NoModifier} << true;
    QTest::newRow("Shift+C") << true << int{Qt::Key_C} << int{Qt::ShiftModifier} << true;
    // 0x0421 is the code the Cyrillic Es gives on a Russian layout, and it must open the
    // conventions just as C does.
    QTest::newRow("С, Russian layout") << true << 0x0421 << int{Qt::NoModifier} << true;
    QTest::newRow("not connected") << false << int{Qt::Key_C} << int{Qt::NoModifier} << false;
  }

  void theConventionsKey() {
    QFETCH(bool, connected);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, shown);
    Game game;
    game.v.Connected = connected;
    OpenSheet sheet(game.v, game.Deal({4, 2, 0, 0, 0, 0}));
    ModalAnswer answers(sheet.window.get(), QMessageBox::Ok);
    sheet.Press(key, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents();
    QCOMPARE(answers.Seen().size(), shown ? 1 : 0);
    if (shown) QCOMPARE(answers.Seen()[0].title, QStringLiteral("Договоренности"));
    // Showing the conventions never closes the sheet.
    QVERIFY(sheet.window->isVisible());
  }

  void theStatisticsButtonOpensTheGraph() {
    Game game;
    game.Deal({4, 2, 0, 0, 0, 0});
    OpenSheet sheet(game.v, game.Deal({8, 2, 0, 0, 0, 0}));
    // NoButton only records the statistics window; the check is that it is the graph window titled
    // "Статистика" and that no choice is made.
    ModalAnswer answers(sheet.window.get(), QMessageBox::NoButton);
    QTest::mouseClick(sheet.Button("cmdStat"), Qt::LeftButton);
    QCOMPARE(answers.Seen().size(), 1);
    QCOMPARE(answers.Seen()[0].objectName, QStringLiteral("frmGraph"));
    QCOMPARE(answers.Seen()[0].title, QStringLiteral("Статистика"));
    QVERIFY(sheet.window->isVisible());
    QCOMPARE(sheet.window->Choice(), std::optional<SheetChoice>());
  }

  void historiesAlwaysFitTheirColumns_data() {
    QTest::addColumn<int>("variant");
    QTest::newRow("Sochi") << int{kSochi};
    QTest::newRow("Leningrad") << int{kLeningrad};
    QTest::newRow("Rostov") << int{kRostov};
  }

  // Every total changes in every deal of a long game: the trimming, measured
  // in the window's font, keeps each history and its green value inside the
  // column, above the caption.
  void historiesAlwaysFitTheirColumns() {
    QFETCH(int, variant);
    // A pool of 900 keeps the game going: after 24 deals my pool is 24*3=72 and the opponent's is
    // 96.
    Game game(static_cast<std::int16_t>(variant), 900);
    for (int deal = 1; deal <= 24; ++deal) {
      // Every total grows with each deal, so every column gets a new history line every time.
      const Totals totals{deal * 7, deal * 3, deal * 2, deal * 5, deal * 4, deal};
      OpenSheet sheet(game.v, game.Deal(totals));
      for (const char* history : kHistoryLabels) {
        QLabel* current = sheet.Label(history + QStringLiteral("H"));
        QLabel* caption = sheet.Label(history + QStringLiteral("X"));
        QVERIFY2(!current->text().isEmpty(), history);
        // The bottom of the green value's text line. QRect::bottom is top+height-1, hence the +1
        // allowance; the value must also end above the caption.
        const int bottom = current->y() + current->fontMetrics().height();
        QVERIFY2(bottom <= sheet.Label(history)->geometry().bottom() + 1,
                 qPrintable(QStringLiteral("%1 after deal %2").arg(history).arg(deal)));
        QVERIFY(bottom < caption->y());
      }
    }
  }

  void thePeersNameIsPlainText() {
    Game game;
    // The markup must show as literal text; the control characters at the end are expected to be
    // removed from the label.
    game.v.OpponentName = "<b>Вася</b>\a\r\n";
    OpenSheet sheet(game.v, game.Deal({0, 0, 0, 0, 0, 0}));
    QCOMPARE(sheet.Label("labOpponentName")->textFormat(), Qt::PlainText);
    QCOMPARE(sheet.Text("labOpponentName"), QStringLiteral("<b>Вася</b>"));
  }
};

QTEST_MAIN(ScoreSheetWindowTest)
#include "score_sheet_window_test.moc"
