/*
 * Draws one of three statistics pictures in a single widget: game results as bars or, past about
 * one bar per three pixels, as spread-and-mean columns; running averages of the points given as
 * declarer and as defender; and played and made counts per contract level. ShowResults, ShowGiven
 * and ShowLevels each store their data, switch kind_ and ask for a repaint. paintEvent then does
 * the shared work (frame, title, value range, scale labels, zero line) before the branch for the
 * current kind. The helpers Running and Columns turn long series into something a few hundred
 * pixels can show.
 */
#include "ui/sheet/statistics_plot.h"

#include <QDateTime>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/common/zoom.h"

namespace tarvelin {

namespace {

const QColor kFrame(128, 128, 128);
const QColor kZeroLine(0, 128, 0);
const QColor kWon(0, 150, 0);
const QColor kLost(200, 0, 0);
const QColor kDrawn(120, 120, 120);
const QColor kDeclarer(30, 80, 200);
const QColor kDefender(220, 120, 0);
const QColor kPlayed(190, 190, 190);
const QColor kMade(0, 150, 0);
const QColor kNoData(128, 128, 128);

// Converts the stored seconds since the epoch to local time and shows only the day, month and
// year.
QString Date(std::time_t when) {
  return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(when)).toString(QStringLiteral("dd.MM.yyyy"));
}

// Whole values print without a decimal point, so 3.0 gives "3"; any other value keeps one decimal,
// so 2.4 gives "2.4".
QString Number(double value) {
  return std::abs(value - std::round(value)) < 1e-9 ? QString::number(static_cast<long long>(std::round(value)))
                                                    : QString::number(value, 'f', 1);
}

// The vertical scale of a plot area: a value's height in pixels.
struct Scale {
  // The plot area and the range it spans. paintEvent always has high at least 1 and low at most 0,
  // so high - low is never zero.
  QRectF area;
  double low = 0;
  double high = 1;
  // Larger values stand higher. With low -10, high 30 and an area from y 20 to y 120, value 0
  // lands at 120 - 10/40 * 100 = 95.
  double Y(double value) const {
    return area.bottom() - (value - low) / (high - low) * area.height();
  }
};

// The running average of the last `count` values before and at each one.
std::vector<double> Running(const std::vector<int>& values, int count) {
  // The window's sum adds each new value and drops the one `count` places back, and divides by how
  // many values it holds. For {2, 4, 6} and count 2 this gives 2, 3 and 5.
  std::vector<double> averages;
  double sum = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    sum += values[i];
    if (i >= static_cast<std::size_t>(count)) sum -= values[i - static_cast<std::size_t>(count)];
    averages.push_back(sum / static_cast<double>(std::min<std::size_t>(i + 1, static_cast<std::size_t>(count))));
  }
  return averages;
}

// Many more values than pixels are drawn a column at a time: the lowest, the
// highest and the mean of the values that fall in each pixel column, so the
// picture costs the same for ten games as for ten thousand.
struct Column {
  qreal x = 0;
  double low = 0;
  double high = 0;
  double mean = 0;
};

template <typename Value>
std::vector<Column> Columns(const std::vector<Value>& values, const QRectF& area) {
  // Each value goes into exactly one bucket, and no bucket is empty because buckets never exceeds
  // count. With 10 values and 4 pixels the buckets cover indices [0,2), [2,5), [5,7) and [7,10).
  // An empty series gives no columns.
  std::vector<Column> columns;
  const std::size_t count = values.size();
  const auto pixels = static_cast<std::size_t>(std::max<qreal>(1, area.width()));
  const std::size_t buckets = std::min(count, pixels);
  for (std::size_t b = 0; b < buckets; ++b) {
    const std::size_t first = b * count / buckets;
    const std::size_t last = (b + 1) * count / buckets;
    Column column;
    column.low = column.high = values[first];
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) {
      column.low = std::min<double>(column.low, values[i]);
      column.high = std::max<double>(column.high, values[i]);
      sum += values[i];
    }
    column.mean = sum / static_cast<double>(last - first);
    // The first bucket sits on the area's left edge and the last on its right edge; a single
    // bucket stays at the left.
    column.x = buckets > 1 ? area.left() + area.width() * static_cast<qreal>(b) / static_cast<qreal>(buckets - 1)
                           : area.left();
    columns.push_back(column);
  }
  return columns;
}

}  // namespace

StatisticsPlot::StatisticsPlot(const char* objectName, const QString& title, QWidget* parent)
    : QWidget(parent), title_(title) {
  setObjectName(QString::fromUtf8(objectName));
  setAccessibleName(title);
}

// Each Show call replaces what the widget shows and switches to that kind. The data is drawn only
// on the next paint.
void StatisticsPlot::ShowResults(std::vector<GamePoint> games) {
  kind_ = Kind::Results;
  games_ = std::move(games);
  update();
}

void StatisticsPlot::ShowGiven(std::vector<GivenPoint> deals) {
  kind_ = Kind::Given;
  deals_ = std::move(deals);
  update();
}

// Keeps one tally per declared level and puts the misère tally last, in the order the level names
// are drawn.
void StatisticsPlot::ShowLevels(const Statistics& figures) {
  kind_ = Kind::Levels;
  levels_.assign(figures.declared.begin(), figures.declared.end());
  levels_.push_back(figures.misere);
  update();
}

void StatisticsPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal zoom = ZoomOf(this);
  // The series pen is 1.5 pixels at zoom 1, rounded to a whole pixel and never below one.
  const qreal line = std::max<qreal>(1, std::round(1.5 * zoom));
  const QFontMetricsF metrics(font());
  const qreal gap = 4 * zoom;

  painter.fillRect(rect(), Qt::white);
  painter.setPen(QPen(kFrame, 1));
  // The half-pixel inset puts the one-pixel frame on pixel centres, so it stays sharp.
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(palette().color(QPalette::WindowText));
  const qreal titleHeight = QFontMetricsF(bold).height();
  painter.drawText(QPointF(gap + 2, gap + QFontMetricsF(bold).ascent()), title_);
  painter.setFont(font());

  // For levels, only tallies with games played count as data, so a set of all-zero tallies shows
  // the empty message.
  const std::size_t count = kind_ == Kind::Results ? games_.size()
                            : kind_ == Kind::Given ? deals_.size()
                                                   : static_cast<std::size_t>(std::count_if(
                                                         levels_.begin(), levels_.end(),
                                                         [](const Tally& t) { return t.played > 0; }));
  if (count == 0) {
    painter.setPen(kNoData);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Пока нет данных"));
    return;
  }

  // The values' range, with zero always in it.
  double low = 0;
  // Starting from 0 and 1 keeps zero on the scale and gives a flat or empty series a range it can
  // divide by.
  double high = 1;
  std::vector<double> declarer;
  std::vector<double> defender;
  if (kind_ == Kind::Results) {
    for (const GamePoint& g : games_) {
      low = std::min<double>(low, g.points);
      high = std::max<double>(high, g.points);
    }
  } else if (kind_ == Kind::Given) {
    std::vector<int> asDeclarer;
    std::vector<int> asDefender;
    for (const GivenPoint& d : deals_)
      (d.declarer ? asDeclarer : asDefender).push_back(d.given);
    declarer = Running(asDeclarer, kRunningDeals);
    defender = Running(asDefender, kRunningDeals);
    for (const std::vector<double>* series : {&declarer, &defender}) {
      for (double value : *series)
        high = std::max(high, std::ceil(value));
    }
  } else {
    for (const Tally& t : levels_)
      high = std::max<double>(high, t.played);
  }

  // The label column is as wide as the widest of the three texts the scale can show.
  const QString highText = Number(high);
  const QString lowText = Number(low);
  const qreal labelWidth =
      std::max({metrics.horizontalAdvance(highText), metrics.horizontalAdvance(lowText),
                metrics.horizontalAdvance(QStringLiteral("0"))});
  // The bars' counts stand above them.
  // and the scale's top label stands half above the area.
  const qreal top =
      gap + titleHeight + gap + (kind_ == Kind::Levels ? metrics.height() : metrics.height() / 2);
  // Three gaps on the right leave room past the last bar or point; the bottom keeps one text line
  // for the dates or level names.
  const QRectF area(gap + labelWidth + gap, top, width() - (gap + labelWidth + gap) - 3 * gap,
                    height() - top - metrics.height() - 2 * gap);
  // In a widget too small for a plot, only the frame and title are drawn.
  if (area.width() < 10 || area.height() < 10) return;
  const Scale scale{area, low, high};

  // The scale's ends and zero on the left, the zero line across.
  painter.setPen(palette().color(QPalette::WindowText));
  const auto leftLabel = [&](double value, const QString& text) {
    const qreal y = scale.Y(value);
    painter.drawText(QRectF(gap, y - metrics.height() / 2, labelWidth, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, text);
  };
  leftLabel(high, highText);
  // The low end gets its own label only when it goes below zero; otherwise it would repeat the "0"
  // label.
  if (low < 0) leftLabel(low, lowText);
  leftLabel(0, QStringLiteral("0"));
  painter.setPen(QPen(kZeroLine, std::max<qreal>(1, zoom)));
  painter.drawLine(QPointF(area.left(), scale.Y(0)), QPointF(area.right(), scale.Y(0)));

  const qreal baseline = area.bottom() + gap + metrics.ascent();
  // A key in the title's line, from the right edge leftwards.
  const qreal titleBaseline = gap + QFontMetricsF(bold).ascent();
  // Each key entry ends at `right` and returns the x where the next entry to its left may end, so
  // nested calls line up from right to left.
  const auto key = [&](qreal right, const QColor& colour, const QString& text) {
    const qreal textWidth = metrics.horizontalAdvance(text);
    const qreal left = right - textWidth - 14 * zoom;
    painter.fillRect(QRectF(left, titleBaseline - metrics.ascent() / 2 - 3 * zoom, 10 * zoom, 6 * zoom),
                     colour);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPointF(right - textWidth, titleBaseline), text);
    return left - 3 * gap;
  };
  painter.setPen(palette().color(QPalette::WindowText));
  const auto underLeft = [&](const QString& text) { painter.drawText(QPointF(area.left(), baseline), text); };
  const auto underRight = [&](const QString& text) {
    painter.drawText(QPointF(area.right() - metrics.horizontalAdvance(text), baseline), text);
  };

  if (kind_ == Kind::Results) {
    // A bar a game while they fit; a line through the results beyond that.
    const qreal step = area.width() / static_cast<qreal>(games_.size());
    // Every game keeps its own bar while bars are at least three zoomed pixels apart. With a
    // 300-pixel area and 50 games, step is 6, and each bar is 4.2 wide and starts 0.9 into its
    // slot.
    if (step >= 3 * zoom) {
      for (std::size_t i = 0; i < games_.size(); ++i) {
        const int points = games_[i].points;
        const qreal x = area.left() + step * static_cast<qreal>(i) + step * 0.15;
        // Wins rise from the zero line and losses hang below it. A game at zero still gets a bar
        // one line high, so it stays visible.
        const qreal top = scale.Y(std::max(points, 0));
        const qreal bottom = scale.Y(std::min(points, 0));
        const QColor colour = points > 0 ? kWon : points < 0 ? kLost : kDrawn;
        painter.fillRect(QRectF(x, top, step * 0.7, std::max<qreal>(bottom - top, line)), colour);
      }
    } else {
      // Too many games for a bar each: the spread of each pixel column's
      // games in grey, their mean in black.
      std::vector<int> points;
      for (const GamePoint& g : games_)
        points.push_back(g.points);
      const std::vector<Column> columns = Columns(points, area);
      painter.setPen(QPen(kPlayed, 1));
      QPolygonF means;
      for (const Column& c : columns) {
        painter.drawLine(QPointF(c.x, scale.Y(c.low)), QPointF(c.x, scale.Y(c.high)));
        means << QPointF(c.x, scale.Y(c.mean));
      }
      painter.setPen(QPen(Qt::black, std::max<qreal>(1, zoom)));
      painter.drawPolyline(means);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    // The first and last games' dates mark the ends of the time axis; a single game shows only one
    // date.
    underLeft(Date(games_.front().ended));
    if (games_.size() > 1) underRight(Date(games_.back().ended));
  } else if (kind_ == Kind::Given) {
    const auto drawSeries = [&](const std::vector<double>& series, const QColor& colour) {
      if (series.empty()) return;
      QPolygonF path;
      for (const Column& c : Columns(series, area))
        path << QPointF(c.x, scale.Y(c.mean));
      painter.setPen(QPen(colour, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      // A series with one column has no line to draw, so it is shown as a dot.
      if (path.size() == 1) {
        painter.drawEllipse(path.front(), line, line);
      } else {
        painter.drawPolyline(path);
      }
    };
    drawSeries(declarer, kDeclarer);
    drawSeries(defender, kDefender);
    // The key between the dates under the plot.
    const qreal keyWidth = metrics.horizontalAdvance(QStringLiteral("играющим вистующим")) + 40 * zoom;
    const auto bottomKey = [&](qreal left, const QColor& colour, const QString& text) {
      painter.fillRect(QRectF(left, baseline - metrics.ascent() / 2 - 3 * zoom, 10 * zoom, 6 * zoom), colour);
      painter.setPen(palette().color(QPalette::WindowText));
      painter.drawText(QPointF(left + 14 * zoom, baseline), text);
      return left + 14 * zoom + metrics.horizontalAdvance(text) + 3 * gap;
    };
    // The inner call draws the declarer entry and returns where the defender entry starts, so the
    // two entries run from left to right.
    bottomKey(bottomKey(area.center().x() - keyWidth / 2, kDeclarer, QStringLiteral("играющим")),
              kDefender, QStringLiteral("вистующим"));
    underLeft(Date(deals_.front().ended));
    if (deals_.size() > 1) underRight(Date(deals_.back().ended));
  } else {
    // Played and made side by side, the counts above, the level below.
    static const QStringList kNames = {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                       QStringLiteral("9"), QStringLiteral("10"),
                                       QStringLiteral("мизер")};
    key(key(width() - gap - 2, kMade, QStringLiteral("выполнено")), kPlayed,
        QStringLiteral("сыграно"));
    // Each level gets an equal slot. The played bar starts at 16% of the slot and the made bar at
    // 52%, and each bar is 32% of the slot wide.
    const qreal group = area.width() / static_cast<qreal>(levels_.size());
    for (std::size_t i = 0; i < levels_.size(); ++i) {
      const qreal left = area.left() + group * static_cast<qreal>(i);
      const qreal bar = group * 0.32;
      const auto drawBar = [&](qreal x, int value, const QColor& colour) {
        const qreal top = scale.Y(value);
        // A zero count draws no bar, but its number still stands on the zero line.
        if (value > 0) painter.fillRect(QRectF(x, top, bar, scale.Y(0) - top), colour);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(x - bar, top - metrics.height(), 3 * bar, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignBottom, QString::number(value));
      };
      drawBar(left + group * 0.16, levels_[i].played, kPlayed);
      drawBar(left + group * 0.52, levels_[i].made, kMade);
      painter.drawText(QRectF(left, area.bottom() + gap, group, metrics.height()),
                       Qt::AlignHCenter | Qt::AlignTop, kNames[static_cast<int>(i)]);
    }
  }
}

}  // namespace tarvelin
