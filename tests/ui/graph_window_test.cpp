// The statistics window, read off the rendered picture: the zero line, the
// black line of the points, the value box beside its end and the deal numbers
// under the graph.

#include "ui/sheet/graph_window.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <vector>

#include "core/variables.h"
#include "modal_answer.h"
#include "pixels.h"

using namespace tarvelin;
using test::IsDark;
using test::IsGreen;

namespace {

// A game after as many deals as `points` has values: the points at the end of
// each deal, as the sheet records them (element k is the start of deal k).
Variables AfterDeals(const std::vector<int>& points) {
  Variables v;
  v.Connected = true;
  v.DealNo = static_cast<std::int16_t>(points.size() + 1);
  v.History.Resize(v.DealNo);
  for (std::size_t deal = 0; deal < points.size(); ++deal) {
    v.History.Set(static_cast<int>(deal) + 2, static_cast<std::int16_t>(points[deal]));
  }
  return v;
}

struct OpenGraph {
  std::unique_ptr<GraphWindow> window;
  QFrame* area = nullptr;
  QRect inner;   // the drawing surface inside the area's border
  QImage image;  // the area as drawn

  explicit OpenGraph(Variables& v) : window(std::make_unique<GraphWindow>(v)) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    area = window->findChild<QFrame*>("pctGraph");
    QVERIFY(area != nullptr);
    inner = area->contentsRect();
    image = area->grab().toImage();
  }

  int W() const { return inner.width(); }
  int H() const { return inner.height(); }

  // Heights below are measured from the top of the drawing surface.
  std::optional<double> ZeroLineAt(int x) const {
    const auto middle =
        test::BandMiddle(image, inner.left() + x, inner.top(), inner.bottom(), IsGreen);
    if (!middle) return std::nullopt;
    return *middle - inner.top();
  }
  std::optional<double> LineAt(int x) const {
    const auto middle =
        test::BandMiddle(image, inner.left() + x, inner.top(), inner.bottom(), IsDark);
    if (!middle) return std::nullopt;
    return *middle - inner.top();
  }
  // The highest and lowest rows of the black line, and its rightmost column.
  std::vector<int> BlackRows() const {
    std::vector<int> rows = test::RowsWith(image, inner, IsDark);
    for (int& row : rows)
      row -= inner.top();
    return rows;
  }
  int RightEndOfLine() const {
    for (int x = inner.right(); x >= inner.left(); --x) {
      if (test::BandMiddle(image, x, inner.top(), inner.bottom(), IsDark)) return x - inner.left();
    }
    return -1;
  }

  QFrame* ValueBox() const { return window->findChild<QFrame*>("pctVist"); }
  QString Value() const { return window->findChild<QLabel*>("labVist")->text(); }
  // The box's top, from the top of the drawing surface.
  int ValueBoxTop() const { return ValueBox()->y() - area->y() - inner.top(); }

  // Where the numbers printed under the graph begin, from the left of the
  // drawing surface.
  std::vector<std::pair<int, int>> Numbers() const {
    const QImage whole = window->grab().toImage();
    const QRect strip(0, area->geometry().bottom() + 1, window->width(),
                      window->fontMetrics().height());
    return test::InkRuns(whole, strip, IsDark);
  }
  std::vector<int> NumbersStartAt() const {
    std::vector<int> starts;
    for (const auto& run : Numbers())
      starts.push_back(run.first - area->x() - inner.left());
    return starts;
  }
  int Blank() const { return window->fontMetrics().horizontalAdvance(QLatin1Char(' ')); }
};

// A number printed at x begins after its blank, and a glyph keeps a pixel or
// two of its own margin.
bool PrintedAt(int start, double x, int blank) { return start >= x && start <= x + blank + 4; }

}  // namespace

class GraphWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // After the first deal with 0 points the scale runs from 500 to -400: a
  // flat line at 5/9 of the height from the left edge to the middle.
  void aFlatFirstDeal() {
    Variables v = AfterDeals({0});
    OpenGraph graph(v);
    const double zero = 5.0 / 9.0 * graph.H();
    const auto zeroLine = graph.ZeroLineAt(graph.W() * 9 / 10);
    QVERIFY(zeroLine);
    QVERIFY2(qAbs(*zeroLine - zero) <= 1.0, qPrintable(QString::number(*zeroLine)));

    const auto line = graph.LineAt(graph.W() / 4);
    QVERIFY(line);
    QVERIFY(qAbs(*line - zero) <= 1.5);
    QVERIFY(qAbs(graph.RightEndOfLine() - graph.W() / 2) <= 2);
    QVERIFY(!graph.LineAt(graph.W() * 3 / 4));

    QVERIFY(graph.ValueBox()->isVisible());
    QCOMPARE(graph.Value(), QStringLiteral("0"));
    QVERIFY(qAbs(graph.ValueBoxTop() - zero) <= 2);

    const std::vector<int> numbers = graph.NumbersStartAt();
    QCOMPARE(numbers.size(), std::size_t{2});
    QVERIFY(PrintedAt(numbers[0], 0, graph.Blank()));
    QVERIFY(PrintedAt(numbers[1], graph.W() / 2.0, graph.Blank()));
  }

  // Points -30, 15, 40: the scale runs from 50 to -40.
  void pointsBelowAndAboveZero() {
    Variables v = AfterDeals({-30, 15, 40});
    OpenGraph graph(v);
    const double ninth = graph.H() / 9.0;
    const auto zeroLine = graph.ZeroLineAt(graph.W() - 3);
    QVERIFY(zeroLine);
    QVERIFY(qAbs(*zeroLine - 5 * ninth) <= 1.0);

    const std::vector<int> black = graph.BlackRows();
    QVERIFY(!black.empty());
    QVERIFY2(qAbs(black.front() - ninth) <= 2, qPrintable(QString::number(black.front())));
    QVERIFY2(qAbs(black.back() - 8 * ninth) <= 2, qPrintable(QString::number(black.back())));
    QVERIFY(qAbs(graph.RightEndOfLine() - graph.W() * 3 / 4) <= 2);

    QCOMPARE(graph.Value(), QStringLiteral("40"));
    QVERIFY(qAbs(graph.ValueBoxTop() - ninth) <= 2);

    const std::vector<int> numbers = graph.NumbersStartAt();
    QCOMPARE(numbers.size(), std::size_t{4});
    for (int deal = 1; deal <= 4; ++deal) {
      QVERIFY2(PrintedAt(numbers[deal - 1], (deal - 1) * graph.W() / 4.0, graph.Blank()),
               qPrintable(QString::number(deal)));
    }
  }

  // Always ahead: the unwritten starting zeros keep zero on the scale.
  void alwaysAheadStillShowsTheZeroLine() {
    Variables v = AfterDeals({5, 20, 35, 60});
    OpenGraph graph(v);
    const auto zeroLine = graph.ZeroLineAt(graph.W() - 3);
    QVERIFY(zeroLine);
    QVERIFY(*zeroLine < graph.H() - 5);
    QVERIFY(graph.BlackRows().back() <= *zeroLine + 2);
    QCOMPARE(graph.Value(), QStringLiteral("60"));
  }

  void openedTwiceDrawsTheSamePicture() {
    Variables v = AfterDeals({-30, 15, 40, 10, -5});
    const QImage first = OpenGraph(v).window->grab().toImage();
    OpenGraph second(v);
    QCOMPARE(second.window->grab().toImage(), first);
    second.window->repaint();
    QCOMPARE(second.window->grab().toImage(), first);
  }

  // With many deals the numbers would run into each other; each one printed
  // stands apart from the next.
  void manyDealsKeepTheNumbersApart() {
    std::vector<int> points;
    for (int deal = 1; deal <= 60; ++deal)
      points.push_back((deal % 7) * 10 - 25);
    Variables v = AfterDeals(points);
    OpenGraph graph(v);
    const auto numbers = graph.Numbers();
    QVERIFY(numbers.size() >= 10);
    const int widest = graph.window->fontMetrics().horizontalAdvance(QStringLiteral("60"));
    for (const auto& [first, last] : numbers) {
      QVERIFY2(last - first < widest + 2,
               qPrintable(QStringLiteral("%1..%2").arg(first).arg(last)));
    }
  }

  void closingKeys_data() {
    QTest::addColumn<int>("key");  // 0: a click on "Закрыть"
    QTest::newRow("click") << 0;
    QTest::newRow("Enter") << int{Qt::Key_Return};
    QTest::newRow("Esc") << int{Qt::Key_Escape};
  }

  void closingKeys() {
    QFETCH(int, key);
    Variables v = AfterDeals({4, 8});
    OpenGraph graph(v);
    auto* close = graph.window->findChild<QPushButton*>("cmdClose");
    QCOMPARE(close->text(), QStringLiteral("Закрыть"));
    if (key == 0) {
      QTest::mouseClick(close, Qt::LeftButton);
    } else {
      QWidget* focus = graph.window->focusWidget();
      QTest::keyClick(focus ? focus : graph.window.get(), static_cast<Qt::Key>(key));
    }
    QVERIFY(!graph.window->isVisible());
  }

  void theConventionsKey() {
    Variables v = AfterDeals({4, 8});
    OpenGraph graph(v);
    test::ModalAnswer answers(graph.window.get(), QMessageBox::Ok);
    QWidget* focus = graph.window->focusWidget();
    QTest::keyClick(focus ? focus : graph.window.get(), Qt::Key_C);
    QCOMPARE(answers.Seen().size(), 1);
    QCOMPARE(answers.Seen()[0].title, QStringLiteral("Договоренности"));
    QVERIFY(graph.window->isVisible());
  }
};

QTEST_MAIN(GraphWindowTest)
#include "graph_window_test.moc"
