// The standard phrases window: the phrase the player picks goes out as its
// number, by "Отправить" or a double click; nothing goes out otherwise.

#include "ui/talk/phrases_window.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <vector>

#include "core/variables.h"
#include "modal_box.h"
#include "net/phrases.h"
#include "widgets.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// Looks the phrase list up by its object name "lstMessages" on every call rather than keeping a
// pointer; each helper and check below goes through it.
QListWidget* List(PhrasesWindow& window) { return Child<QListWidget>(&window, "lstMessages"); }

// Clicks the line that reads `phrase`, as the player finds it on screen.
QPoint PlaceOf(PhrasesWindow& window, const QString& phrase) {
  // Exact matching keeps a phrase from matching a longer line that starts the same way, such as
  // the two "Мизера парами ходят" lines in the data rows.
  const QList<QListWidgetItem*> found = List(window)->findItems(phrase, Qt::MatchExactly);
  // No match, or more than one, stops the whole test run instead of failing one case, because a
  // click at a guessed place would test nothing.
  if (found.size() != 1) qFatal("the phrase list has no line \"%s\"", qPrintable(phrase));
  // Scrolling comes first because a line out of view, such as the last phrase sending 63, has a
  // rectangle outside the viewport, and a click there would miss it.
  List(window)->scrollToItem(found.front());
  // The centre of the line in viewport coordinates, which is what the mouse events need because
  // they are sent to the viewport.
  return List(window)->visualItemRect(found.front()).center();
}

void ClickPhrase(PhrasesWindow& window, const QString& phrase) {
  // The click goes to the viewport, the widget that receives the list's mouse input, and not to
  // the list widget itself.
  QTest::mouseClick(List(window)->viewport(), Qt::LeftButton, {}, PlaceOf(window, phrase));
}

void DoubleClickPhrase(PhrasesWindow& window, const QString& phrase) {
  // The point is computed once so that both the single click and the double click land on the same
  // line.
  const QPoint where = PlaceOf(window, phrase);
  // A real double click starts with a press and release, so the line is selected before the
  // double-click event arrives.
  QTest::mouseClick(List(window)->viewport(), Qt::LeftButton, {}, where);
  QTest::mouseDClick(List(window)->viewport(), Qt::LeftButton, {}, where);
}

}  // namespace

// QTEST_MAIN runs each private slot as a test, and each slot ending in _data supplies the rows for
// the test of the same name.
class PhrasesWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theListShowsThePhrasesInTheirOrder() {
    Variables v;
    // The send callback ignores its number because this test checks only the title and the list
    // contents.
    PhrasesWindow window(v, [](int) {});
    QCOMPARE(window.windowTitle(), QStringLiteral("Фразы"));
    QCOMPARE(List(window)->count(), kPhraseCount);
    for (int k = 0; k < kPhraseCount; ++k) {
      // Line k must show entry k of PhraseList, which ties a line's place in the list to the
      // number it sends in the rows below.
      const std::string_view phrase = PhraseList()[static_cast<std::size_t>(k)];
      QCOMPARE(List(window)->item(k)->text().toStdString(), std::string(phrase));
    }
  }

  // Each row gives the text of the line to click, whether to double click it, and the one number
  // the callback must receive.
  void aPhraseGoesOutAsItsNumber_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("number");
    QTest::newRow("Сочи") << "Знал бы прикуп — жил бы в Сочи." << false << 21;
    QTest::newRow("capitals sort as small letters") << "ПОМОГИТЕЕЕЕ!" << false << 48;
    QTest::newRow("a point before a colon") << "Мизера парами ходят." << false << 30;
    QTest::newRow("the longer one after it")
        << "Мизера парами ходят: но только на одну руку." << false << 31;
    QTest::newRow("the first") << "А у меня в горе 3200, а мой сосед играет мизера." << false << 0;
    QTest::newRow("the last, by a double click")
        << "Я несу пику, и покойничек — пику." << true << 63;
    QTest::newRow("a double click sends at once") << "Ха-ха-ха!" << true << 60;
  }
  void aPhraseGoesOutAsItsNumber() {
    QFETCH(QString, phrase);
    QFETCH(bool, doubleClick);
    QFETCH(int, number);
    Variables v;
    std::vector<int> sent;
    // The callback records every number it gets, so both a missing send and a second send show up
    // in the comparison below.
    PhrasesWindow window(v, [&sent](int n) { sent.push_back(n); });
    // The window is shown so the list is laid out; item rectangles and mouse clicks need real
    // geometry.
    window.show();
    if (doubleClick) {
      DoubleClickPhrase(window, phrase);
    } else {
      ClickPhrase(window, phrase);
      // Selecting a line alone must not send anything; only the button may send.
      QVERIFY(sent.empty());
      ClickButton(Child<QPushButton>(&window, "cmdSend"));
    }
    // Exactly one entry is expected, so a double click must not send once for its first click and
    // again for the double click.
    QCOMPARE(sent, std::vector<int>{number});
    // Sending also closes the window.
    QVERIFY(!window.isVisible());
  }

  void nothingGoesOutWithoutAPhrase() {
    Variables v;
    std::vector<int> sent;
    PhrasesWindow window(v, [&sent](int n) { sent.push_back(n); });
    window.show();
    // "Отправить" with no line selected: nothing is sent and the window stays open.
    ClickButton(Child<QPushButton>(&window, "cmdSend"));
    QVERIFY(sent.empty());
    QVERIFY(window.isVisible());
  }

  void cancellingSendsNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Отмена") << false;
    QTest::newRow("Esc") << true;
  }
  void cancellingSendsNothing() {
    QFETCH(bool, escape);
    Variables v;
    std::vector<int> sent;
    PhrasesWindow window(v, [&sent](int n) { sent.push_back(n); });
    window.show();
    // A phrase is selected first, so the test shows that cancelling drops a pending choice, not
    // merely an empty one.
    ClickPhrase(window, QStringLiteral("Свои берутся."));
    if (escape) {
      // Esc goes to the list, which holds focus after the click, so the window has to act on a key
      // that was not sent to it directly.
      QTest::keyClick(List(window), Qt::Key_Escape);
    } else {
      ClickButton(Child<QPushButton>(&window, "cmdCancel"));
    }
    QVERIFY(sent.empty());
    QVERIFY(!window.isVisible());
  }

  // The list's type-ahead search would take the letter; the window sees it
  // first.
  void theKeyCOnTheListShowsTheConventions() {
    Variables v;
    // Connected is set before the window is built; this test covers only the connected case.
    v.Connected = true;
    PhrasesWindow window(v, [](int) {});
    window.show();
    ClickPhrase(window, QStringLiteral("Ой-ой!"));
    // The watch is created before the key press so that it records the box the key opens.
    BoxWatch box(&window);
    QTest::keyClick(List(window), Qt::Key_C);
    QVERIFY(box.Seen().opened);
    QCOMPARE(box.Seen().title, QStringLiteral("Договоренности"));
    // The selection still reads "Ой-ой!", so the letter did not move the current line by a search.
    QCOMPARE(List(window)->currentItem()->text(), QStringLiteral("Ой-ой!"));
  }
};

// The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(PhrasesWindowTest)
#include "phrases_window_test.moc"
