// F1 opens the program's own help window, at the page of the window where it
// was pressed; the links, back and forward work; there is one help window at
// a time, and it outlives the modal window it was opened from.

#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QtTest>
#include <functional>
#include <memory>

#include "cards/bids.h"
#include "core/seats.h"
#include "core/variables.h"
#include "scoring/sheet.h"
#include "ui/dialogs/game_select_dialog.h"
#include "ui/dialogs/preferences_dialog.h"
#include "ui/dialogs/trade_dialog.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/dialogs/whist_dialog.h"
#include "ui/help/help_window.h"
#include "ui/sheet/graph_window.h"
#include "ui/sheet/score_sheet_window.h"
#include "ui/table/main_window.h"
#include "ui/talk/history_window.h"
#include "ui/talk/offer_window.h"
#include "ui/talk/phrases_window.h"
#include "widgets.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

HelpWindow* OpenHelpWindow() {
  HelpWindow* found = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() != QLatin1String("frmHelp") || !window->isVisible()) continue;
    if (found != nullptr) qFatal("more than one help window");
    found = static_cast<HelpWindow*>(window);
  }
  return found;
}

void CloseHelp() {
  if (HelpWindow* help = OpenHelpWindow()) {
    help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A click in the middle of the first link to `href` on the page.
void ClickLink(QTextBrowser* browser, const QString& href) {
  for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().anchorHref() != href) continue;
      QTextCursor cursor(browser->document());
      cursor.setPosition(fragment.position() + fragment.length() / 2);
      const QPoint at = browser->cursorRect(cursor).center();
      QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      return;
    }
  }
  qFatal("no link to %s", qPrintable(href));
}

// One game window of each kind, as the game opens it.
struct Scene {
  Variables v;
  QTemporaryDir settings;
  std::unique_ptr<QWidget> window;
};

using MakeWindow = std::function<void(Scene&)>;

void Bidding(Variables& v) {
  v.IsHost = true;
  v.DealerNo = 1;
  SetSeats(v);
  v.BidLeft = kPass;
  v.BidRight = kNoBid;
  v.BidTurns = 1;
}

// Where the anchor `name` stands in the browser's view, from its top; -1
// when the page has no such anchor.
int AnchorTop(QTextBrowser* browser, const QString& name) {
  for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (!it.fragment().charFormat().anchorNames().contains(name)) continue;
      QTextCursor cursor(browser->document());
      cursor.setPosition(it.fragment().position());
      return browser->cursorRect(cursor).top();
    }
  }
  return -1;
}

}  // namespace

Q_DECLARE_METATYPE(MakeWindow)

class HelpWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { CloseHelp(); }

  void f1OpensThePageOfTheWindow_data() {
    QTest::addColumn<MakeWindow>("make");
    QTest::addColumn<QString>("page");
    QTest::newRow("card table") << MakeWindow([](Scene& s) {
      s.window = std::make_unique<MainWindow>(s.v);
    }) << "index.html";
    QTest::newRow("start dialog") << MakeWindow([](Scene& s) {
      s.window = std::make_unique<WelcomeDialog>(s.v, s.v.User, nullptr);
    }) << "index.html#start";
    QTest::newRow("bidding") << MakeWindow([](Scene& s) {
      Bidding(s.v);
      s.window = std::make_unique<TradeDialog>(s.v, AllowedBids(s.v), nullptr);
    }) << "index.html#bidding";
    QTest::newRow("order") << MakeWindow([](Scene& s) {
      Bidding(s.v);
      s.v.BidCntr = 5;
      s.window = std::make_unique<GameSelectDialog>(s.v, AllowedOrders(s.v), nullptr);
    }) << "index.html#talon";
    QTest::newRow("whist") << MakeWindow([](Scene& s) {
      s.window = std::make_unique<WhistDialog>(s.v, nullptr);
    }) << "index.html#whist";
    QTest::newRow("score sheet") << MakeWindow([](Scene& s) {
      ++s.v.DealNo;
      const SheetResult sheet = UpdateSheet(s.v, ScoreSheetWindow::TextMeasure());
      s.window = std::make_unique<ScoreSheetWindow>(s.v, sheet);
    }) << "index.html#sheet";
    QTest::newRow("graph") << MakeWindow([](Scene& s) {
      s.window = std::make_unique<GraphWindow>(s.v);
    }) << "index.html#sheet";
    QTest::newRow("conventions") << MakeWindow([](Scene& s) {
      s.window = std::make_unique<PreferencesDialog>(s.v.Conv, s.settings.path().toStdString());
    }) << "conventions.html";
    QTest::newRow("offer or message") << MakeWindow([](Scene& s) {
      auto window = std::make_unique<OfferWindow>(s.v);
      window->SetMessage(QStringLiteral("Сообщение"), QStringLiteral("Привет"), true, true);
      s.window = std::move(window);
    }) << "contacting.html";
    QTest::newRow("phrases") << MakeWindow([](Scene& s) {
      s.window = std::make_unique<PhrasesWindow>(s.v, [](int) {});
    }) << "phrases.html";
    QTest::newRow("message history") << MakeWindow([](Scene& s) {
      s.window = std::make_unique<HistoryWindow>(s.v);
    }) << "contacting.html#history";
  }

  void f1OpensThePageOfTheWindow() {
    QFETCH(MakeWindow, make);
    QFETCH(QString, page);
    Scene scene;
    make(scene);
    scene.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));
    QVERIFY(OpenHelpWindow() == nullptr);

    QTest::keyClick(scene.window.get(), Qt::Key_F1);

    HelpWindow* help = OpenHelpWindow();
    QVERIFY(help != nullptr);
    QCOMPARE(help->CurrentPage(), page);
    // The page itself is there, not an empty browser.
    QVERIFY(!Child<QTextBrowser>(help, "txtHelp")->toPlainText().isEmpty());
    QVERIFY(help->windowTitle().startsWith(QStringLiteral("Справка — ")));
  }

  // Over a zoomed table F1 opens the help at a readable size, about half
  // the screen's height at least, with the heading of the window's section
  // at the top of the page.
  void opensReadableAtItsSection_data() {
    QTest::addColumn<qreal>("zoom");
    QTest::newRow("the table's own size") << 1.0;
    QTest::newRow("the table twice as large") << 2.0;
  }
  void opensReadableAtItsSection() {
    QFETCH(qreal, zoom);
    Variables v;
    MainWindow window(v);
    window.resize(window.SizeAt(zoom));
    window.show();
    Bidding(v);
    TradeDialog trade(v, AllowedBids(v), &window);
    trade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&trade));
    QTest::keyClick(&trade, Qt::Key_F1);

    HelpWindow* help = OpenHelpWindow();
    QVERIFY(help != nullptr);
    QCOMPARE(help->CurrentPage(), QStringLiteral("index.html#bidding"));
    const QRect room = help->screen()->availableGeometry();
    QVERIFY2(help->height() >= room.height() / 2,
             qPrintable(QStringLiteral("%1 of %2").arg(help->height()).arg(room.height())));
    auto* browser = Child<QTextBrowser>(help, "txtHelp");
    const int line = browser->fontMetrics().height();
    QTRY_VERIFY2(AnchorTop(browser, "bidding") >= 0 && AnchorTop(browser, "bidding") < 2 * line,
                 qPrintable(QString::number(AnchorTop(browser, "bidding"))));
  }

  // A link leads to another page; back and forward retrace the way; F1 again
  // reuses the window.
  void linksBackAndForward() {
    Variables v;
    MainWindow window(v);
    window.show();
    QTest::keyClick(&window, Qt::Key_F1);
    HelpWindow* help = OpenHelpWindow();
    QVERIFY(help != nullptr);
    auto* browser = Child<QTextBrowser>(help, "txtHelp");
    auto* back = Child<QPushButton>(help, "cmdBack");
    auto* forward = Child<QPushButton>(help, "cmdForward");
    QVERIFY(!back->isEnabled());

    ClickLink(browser, QStringLiteral("phrases.html"));
    QCOMPARE(help->CurrentPage(), QStringLiteral("phrases.html"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Знал бы прикуп")));
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(help->CurrentPage(), QStringLiteral("index.html"));
    QVERIFY(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(help->CurrentPage(), QStringLiteral("phrases.html"));

    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(OpenHelpWindow(), help);
    QCOMPARE(help->CurrentPage(), QStringLiteral("index.html"));
  }

  // Opened from a modal dialog the help window can be used while the dialog
  // is up (it lives under it), and it stays open beside the table when the
  // dialog closes.
  void outlivesTheModalDialog() {
    Variables v;
    MainWindow window(v);
    window.show();
    auto whist = std::make_unique<WhistDialog>(v, &window);
    whist->show();
    QVERIFY(QTest::qWaitForWindowExposed(whist.get()));
    QCOMPARE(QApplication::activeModalWidget(), whist.get());

    QTest::keyClick(whist.get(), Qt::Key_F1);
    HelpWindow* help = OpenHelpWindow();
    QVERIFY(help != nullptr);
    QCOMPARE(help->parentWidget(), whist.get());

    whist.reset();
    QCOMPARE(OpenHelpWindow(), help);
    QCOMPARE(help->parentWidget(), &window);
    QCOMPARE(help->CurrentPage(), QStringLiteral("index.html#whist"));
  }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
