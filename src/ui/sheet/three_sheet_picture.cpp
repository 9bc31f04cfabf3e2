#include "ui/sheet/three_sheet_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <functional>

#include "ui/common/typeface.h"

namespace tarvelin {

namespace {

using three::kPlayers;

const QColor kPaper(255, 255, 240);
const QColor kInk(0, 0, 128);
const QColor kLines(90, 90, 90);

// The totals a cell went through: one after each deal that changed it.
std::vector<std::int64_t> Totals(const std::vector<three::DealReport>& deals,
                                 const std::function<std::int64_t(const three::Score&)>& of) {
  std::vector<std::int64_t> totals;
  std::int64_t last = 0;
  for (const three::DealReport& report : deals) {
    const std::int64_t now = of(report.sheet);
    if (now != last || (totals.empty() && now != 0)) totals.push_back(now);
    last = now;
  }
  return totals;
}

// A chain too long for its place loses its oldest totals: the latest is the
// one that counts.
QString Fitted(const QString& chain, const QFontMetricsF& metrics, qreal room) {
  if (metrics.horizontalAdvance(chain) <= room) return chain;
  QStringList parts = chain.split(QLatin1Char('.'));
  while (parts.size() > 1) {
    parts.removeFirst();
    const QString shorter = QStringLiteral("…") + parts.join(QLatin1Char('.'));
    if (metrics.horizontalAdvance(shorter) <= room) return shorter;
  }
  return parts.value(0);
}

// Text in a box, turned by `angle` degrees about the box's centre (the side
// sectors are written along their strips).
void WriteInBox(QPainter& painter, const QRectF& box, qreal angle, const QString& text) {
  if (text.isEmpty()) return;
  painter.save();
  painter.translate(box.center());
  painter.rotate(angle);
  const bool turned = angle != 0;
  const QSizeF size = turned ? QSizeF(box.height(), box.width()) : box.size();
  const QRectF local(-size.width() / 2, -size.height() / 2, size.width(), size.height());
  painter.drawText(local, Qt::AlignCenter,
                   Fitted(text, QFontMetricsF(painter.font()), local.width() - 4));
  painter.restore();
}

}  // namespace

ThreeSheetPicture::ThreeSheetPicture(const std::vector<three::DealReport>& deals,
                                     const std::array<std::string, kPlayers>& names,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("picSheet"));
  if (!deals.empty()) poolLength_ = deals.back().deal.conventions.Pool;
  for (int p = 0; p < kPlayers; ++p) {
    const auto s = static_cast<std::size_t>(p);
    names_[s] = QString::fromStdString(names[s]);
    cells_.pool[s] = Chain(Totals(deals, [s](const three::Score& sc) { return sc.pool[s]; }));
    cells_.mountain[s] =
        Chain(Totals(deals, [s](const three::Score& sc) { return sc.mountain[s]; }));
    for (int q = 0; q < kPlayers; ++q) {
      if (q == p) continue;
      const auto t = static_cast<std::size_t>(q);
      cells_.whists[s][t] =
          Chain(Totals(deals, [s, t](const three::Score& sc) { return sc.whists[s][t]; }));
    }
  }
  QStringList spoken;
  for (int p = 0; p < kPlayers; ++p) {
    const auto s = static_cast<std::size_t>(p);
    spoken << QStringLiteral("%1: пуля %2, гора %3").arg(names_[s], cells_.pool[s].isEmpty() ? QStringLiteral("0") : cells_.pool[s], cells_.mountain[s].isEmpty() ? QStringLiteral("0") : cells_.mountain[s]);
  }
  setAccessibleName(QStringLiteral("Пулька"));
  setAccessibleDescription(spoken.join(QStringLiteral("; ")));
}

QString ThreeSheetPicture::Chain(const std::vector<std::int64_t>& totals) {
  QStringList parts;
  for (std::int64_t total : totals)
    parts << QString::number(total);
  return parts.join(QLatin1Char('.'));
}

QString ThreeSheetPicture::CellText(const QString& cell) const {
  const QStringList words = cell.split(QLatin1Char(' '));
  const auto seat = [&words](int i) { return static_cast<std::size_t>(words.value(i).toInt()); };
  if (words.value(0) == QLatin1String("pool")) return cells_.pool.at(seat(1));
  if (words.value(0) == QLatin1String("mountain")) return cells_.mountain.at(seat(1));
  if (words.value(0) == QLatin1String("whists")) return cells_.whists.at(seat(1)).at(seat(3));
  return {};
}

void ThreeSheetPicture::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(rect(), kPaper);

  // Room outside the rectangle for the names.
  const qreal unit = std::min(width(), height()) / 30.0;
  const QRectF outer = QRectF(rect()).adjusted(2.2 * unit, unit, -2.2 * unit, -2.2 * unit);
  const QPointF centre = outer.center();
  // The bands from the edge inwards: whists, pool, mountain.
  const auto shrunk = [&](qreal factor) {
    return QRectF(centre.x() - outer.width() * factor / 2, centre.y() - outer.height() * factor / 2,
                  outer.width() * factor, outer.height() * factor);
  };
  const QRectF poolEdge = shrunk(0.74);
  const QRectF mountainEdge = shrunk(0.46);
  const qreal radius = std::min(outer.width(), outer.height()) * 0.085;

  QPen pen(kLines);
  pen.setWidthF(std::max<qreal>(1.0, unit / 8));
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  for (const QRectF& edge : {outer, poolEdge, mountainEdge})
    painter.drawRect(edge);
  // The three parting lines, from the circle to the bottom corners and to
  // the middle of the top edge.
  const QPointF bottomLeft = outer.bottomLeft();
  const QPointF bottomRight = outer.bottomRight();
  const QPointF topMiddle(centre.x(), outer.top());
  for (const QPointF& end : {bottomLeft, bottomRight, topMiddle})
    painter.drawLine(centre, end);
  // Each player's whists in two: the bottom strip at its middle, the side
  // strips at the upper corners.
  painter.drawLine(QPointF(centre.x(), poolEdge.bottom()), QPointF(centre.x(), outer.bottom()));
  painter.drawLine(poolEdge.topLeft(), outer.topLeft());
  painter.drawLine(poolEdge.topRight(), outer.topRight());
  painter.setBrush(kPaper);
  painter.drawEllipse(centre, radius, radius);

  QFont font = UiFont(10);
  font.setPixelSize(std::max(6, static_cast<int>(unit * 0.95)));
  painter.setFont(font);
  painter.setPen(kInk);
  painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                   Qt::AlignCenter, QString::number(poolLength_));

  const qreal whistBand = outer.bottom() - poolEdge.bottom();
  const qreal poolBand = poolEdge.bottom() - mountainEdge.bottom();
  const qreal sideWhist = poolEdge.left() - outer.left();
  const qreal sidePool = mountainEdge.left() - poolEdge.left();
  // The bottom sector: the player's.
  WriteInBox(painter, QRectF(poolEdge.left(), poolEdge.bottom(), centre.x() - poolEdge.left(), whistBand),
             0, cells_.whists[0][1]);
  WriteInBox(painter, QRectF(centre.x(), poolEdge.bottom(), poolEdge.right() - centre.x(), whistBand),
             0, cells_.whists[0][2]);
  WriteInBox(painter, QRectF(mountainEdge.left(), mountainEdge.bottom(), mountainEdge.width(), poolBand),
             0, cells_.pool[0]);
  const qreal mountainBand = mountainEdge.bottom() - centre.y() - radius;
  WriteInBox(painter,
             QRectF(centre.x() - mountainEdge.width() * 0.3, mountainEdge.bottom() - mountainBand * 0.6,
                    mountainEdge.width() * 0.6, mountainBand * 0.6),
             0, cells_.mountain[0]);
  // The left sector: written up the strip; its whists on the player below,
  // on the right-hand player along the top.
  const qreal sideTop = poolEdge.top();
  const qreal sideHeight = poolEdge.bottom() - poolEdge.top();
  WriteInBox(painter, QRectF(outer.left(), sideTop, sideWhist, sideHeight), -90, cells_.whists[1][0]);
  WriteInBox(painter, QRectF(poolEdge.left(), outer.top(), centre.x() - poolEdge.left(),
                             poolEdge.top() - outer.top()),
             0, cells_.whists[1][2]);
  WriteInBox(painter, QRectF(poolEdge.left(), mountainEdge.top(), sidePool, mountainEdge.height()), -90,
             cells_.pool[1]);
  const qreal sideMountain = centre.x() - radius - mountainEdge.left();
  // The side mountains are written near the outer line of their band, where
  // it is tallest (the parting line to the bottom corner runs below it).
  const QRectF leftMountain(mountainEdge.left(), mountainEdge.top() + mountainEdge.height() * 0.05,
                            sideMountain * 0.45, mountainEdge.height() * 0.7);
  WriteInBox(painter, leftMountain, -90, cells_.mountain[1]);
  // The right sector, written down its strip.
  WriteInBox(painter, QRectF(poolEdge.right(), sideTop, sideWhist, sideHeight), 90, cells_.whists[2][0]);
  WriteInBox(painter, QRectF(centre.x(), outer.top(), poolEdge.right() - centre.x(),
                             poolEdge.top() - outer.top()),
             0, cells_.whists[2][1]);
  WriteInBox(painter, QRectF(mountainEdge.right(), mountainEdge.top(), sidePool, mountainEdge.height()), 90,
             cells_.pool[2]);
  WriteInBox(painter,
             leftMountain.translated(mountainEdge.right() - sideMountain * 0.45 - mountainEdge.left(), 0),
             90, cells_.mountain[2]);

  // The names outside the rectangle, by their sectors.
  QFont bold = font;
  bold.setBold(true);
  painter.setFont(bold);
  WriteInBox(painter, QRectF(outer.left(), outer.bottom(), outer.width(), height() - outer.bottom()), 0,
             names_[0]);
  WriteInBox(painter, QRectF(0, outer.top(), outer.left(), outer.height()), -90, names_[1]);
  WriteInBox(painter, QRectF(outer.right(), outer.top(), width() - outer.right(), outer.height()), 90,
             names_[2]);
}

}  // namespace tarvelin
