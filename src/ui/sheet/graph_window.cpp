#include "ui/sheet/graph_window.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/variables.h"
#include "settings/numbers.h"
#include "ui/common/make_button.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"

namespace tarvelin {

namespace {

// --- Layout, in twips ---------------------------------------------------------

constexpr int kWindowWidth = 8895;
constexpr int kWindowHeight = 6975;
constexpr TwipsBox kGraph{120, 120, 7935, 6015};
constexpr TwipsBox kValueBox{8160, 5880, 615, 255};  // its top follows the graph's end
constexpr TwipsBox kCloseButton{7560, 6480, 1215, 375};

// The graph area's border, in pixels; the graph is drawn inside it.
constexpr int kGraphBorder = 2;
constexpr int kLineWidth = 2;

const QColor kZeroLineColour(0, 128, 0);
const QColor kFrameColour(128, 128, 128);

// --- The picture ----------------------------------------------------------------

// The graph of the points over an area of width × height pixels. Any step
// whose arithmetic fails (no deal yet, a height beyond the 16-bit range) is
// left out and the drawing goes on with the next.
struct Plot {
  std::optional<qreal> zeroY;  // the zero line's height, not rounded
  std::vector<QPoint> path;    // the black line, point by point
};

class GraphScale {
 public:
  GraphScale(const PointsHistory& history, int dealNo, int width, int height)
      : history_(history), dealNo_(dealNo), width_(width), height_(height) {
    // The unwritten elements hold 0, so the range always takes in zero.
    int highest = Points(-1);
    int lowest = highest;
    for (int i = 0; i <= dealNo_; ++i) {
      highest = std::max(highest, Points(i));
      lowest = std::min(lowest, Points(i));
    }
    // A flat graph gets a fixed scale with zero a little below the middle.
    top_ = highest == lowest ? 500 : highest + 10;
    bottom_ = highest == lowest ? -400 : lowest - 10;
  }

  int Points(int index) const { return index <= history_.LastIndex() ? history_.At(index) : 0; }
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }
  qreal Height(int points) const {
    return height_ * (1.0 - static_cast<qreal>(points - bottom_) / (top_ - bottom_));
  }
  // Deal index i stands at (i - 1) / N of the width: the starting 0 (index 1)
  // at the left edge, the points after the last deal at (N - 1) / N.
  std::optional<int> X(int index) const {
    if (dealNo_ == 0) return std::nullopt;
    return RoundToInteger(static_cast<qreal>(index - 1) * width_ / dealNo_);
  }
  std::optional<int> Y(int index) const { return RoundToInteger(Height(Points(index))); }

  Plot Draw() const {
    Plot plot;
    plot.zeroY = Height(0);
    if (const auto y = Y(-1)) plot.path.emplace_back(0, *y);
    for (int i = 0; i <= dealNo_; ++i) {
      const auto x = X(i);
      const auto y = Y(i);
      if (x && y) plot.path.emplace_back(*x, *y);
    }
    return plot;
  }

 private:
  const PointsHistory& history_;
  int dealNo_;
  int width_;
  int height_;
  int top_ = 0;
  int bottom_ = 0;
};

// The vertical scale's lines and numbers.
constexpr int kMostScaleLines = 8;
const QColor kScaleLineColour(225, 225, 225);
const QColor kScaleTextColour(140, 140, 140);

}  // namespace

// pctGraph: the sunken picture place the graph is drawn in.
class GraphArea : public QFrame {
 public:
  GraphArea(const Variables& v, QWidget* parent) : QFrame(parent), v_(v) {
    setObjectName(QStringLiteral("pctGraph"));
    setAccessibleName(QStringLiteral("График очков по сдачам"));
    // A thin grey frame and a white margin round the drawing surface.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setContentsMargins(kGraphBorder - 1, kGraphBorder - 1, kGraphBorder - 1, kGraphBorder - 1);
    SetTextColour(this, kFrameColour);
  }

  GraphScale Scale() const {
    return {v_.History, v_.DealNo, contentsRect().width(), contentsRect().height()};
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inner = contentsRect();
    painter.fillRect(rect().adjusted(1, 1, -1, -1), Qt::white);
    painter.setClipRect(inner);
    painter.translate(inner.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);

    const GraphScale scale = Scale();
    DrawPointsScale(painter, scale, inner.width());
    const Plot plot = scale.Draw();
    if (plot.zeroY) {
      painter.setPen(QPen(kZeroLineColour, kLineWidth));
      painter.drawLine(QLineF(0, *plot.zeroY, inner.width(), *plot.zeroY));
    }
    painter.setPen(QPen(Qt::black, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (plot.path.size() == 1) {
      painter.drawPoint(plot.path.front());
    } else if (!plot.path.empty()) {
      painter.drawPolyline(plot.path.data(), static_cast<int>(plot.path.size()));
    }
  }

 private:
  // The vertical scale: faint lines at round numbers of points, each with
  // its number at the left edge, in grey so the graph itself stands out.
  void DrawPointsScale(QPainter& painter, const GraphScale& scale, int width) const {
    const int range = scale.Top() - scale.Bottom();
    if (range <= 0) return;
    // A step of 1, 2 or 5 times a power of ten, giving a handful of lines.
    int step = 1;
    for (int power = 1; range / step > kMostScaleLines; power *= 10) {
      for (int factor : {1, 2, 5}) {
        step = factor * power;
        if (range / step <= kMostScaleLines) break;
      }
    }
    const QFontMetrics metrics(font());
    const int first = scale.Bottom() >= 0 ? (scale.Bottom() + step - 1) / step * step
                                          : -(-scale.Bottom() / step * step);
    for (int points = first; points <= scale.Top(); points += step) {
      const qreal y = scale.Height(points);
      painter.setPen(QPen(kScaleLineColour, 1));
      painter.drawLine(QLineF(0, y, width, y));
      painter.setPen(kScaleTextColour);
      const qreal baseline = std::max<qreal>(metrics.ascent(), y - 2);
      painter.drawText(QPointF(3, baseline), QString::number(points));
    }
  }

  const Variables& v_;
};

GraphWindow::GraphWindow(Variables& v, QWidget* parent)
    : GameDialog(v, QStringLiteral("index.html#sheet"), parent) {
  setObjectName(QStringLiteral("frmGraph"));
  setWindowTitle(QStringLiteral("Статистика"));
  setAccessibleName(windowTitle());
  setFixedSize(TwipsSize(kWindowWidth, kWindowHeight));
  LetEscClose();

  graph_ = new GraphArea(v_, this);
  graph_->setGeometry(kGraph.Rect());

  valueBox_ = new QFrame(this);
  valueBox_->setObjectName(QStringLiteral("pctVist"));
  valueBox_->setFrameStyle(QFrame::Box | QFrame::Plain);
  valueBox_->setAutoFillBackground(true);
  QPalette white = valueBox_->palette();
  white.setColor(QPalette::Window, Qt::white);
  valueBox_->setPalette(white);
  valueBox_->setGeometry(kValueBox.Rect());
  valueBox_->hide();
  value_ = new QLabel(valueBox_);
  value_->setObjectName(QStringLiteral("labVist"));
  value_->setTextFormat(Qt::PlainText);
  value_->setAlignment(Qt::AlignCenter);
  value_->setAccessibleName(QStringLiteral("Ваши очки сейчас"));

  auto* close = MakeButton(this, "cmdClose", kCloseButton, QStringLiteral("Закрыть"));
  close->setDefault(true);
  close->setFocus();
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  PlaceValueBox();
  PlaceOnScreen(0);
}

void GraphWindow::PlaceValueBox() {
  const Plot plot = graph_->Scale().Draw();
  if (plot.path.empty()) return;
  value_->setText(QString::number(graph_->Scale().Points(v_.DealNo)));
  const int textWidth = value_->fontMetrics().horizontalAdvance(value_->text()) + 6;
  const QRect design = kValueBox.Rect();
  const int top = graph_->y() + graph_->contentsRect().top() + plot.path.back().y();
  valueBox_->setGeometry(design.left(), top, std::max(design.width(), textWidth), design.height());
  value_->setGeometry(valueBox_->contentsRect());
  valueBox_->show();
}

void GraphWindow::paintEvent(QPaintEvent*) {
  // The deal numbers on one line under the graph, each below its point, with
  // a blank before it (the minus sign of -1 in its place) and one after.
  // A number that would run into the one before is left out.
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics metrics(font());
  const GraphScale scale = graph_->Scale();
  const int left = graph_->x() + graph_->contentsRect().left();
  const int baseline = graph_->geometry().bottom() + 1 + metrics.ascent();
  std::optional<int> freeFrom;
  for (int j = -1; j <= v_.DealNo; ++j) {
    const auto x = scale.X(j);
    if (!x) continue;
    const QString number = j < 0 ? QString::number(j) : QLatin1Char(' ') + QString::number(j);
    const int start = left + *x;
    if (freeFrom && start < *freeFrom) continue;
    painter.drawText(QPoint(start, baseline), number + QLatin1Char(' '));
    freeFrom = start + metrics.horizontalAdvance(number);
  }
}

}  // namespace tarvelin
