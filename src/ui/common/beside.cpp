#include "ui/common/beside.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>

#include "ui/common/zoom.h"

namespace tarvelin {

namespace {

// A small gap between the window and what it must leave in sight.
constexpr int kGap = 8;

int Covered(const QRect& window, const QRect& inSight) {
  const QRect both = window.intersected(inSight);
  return both.isEmpty() ? 0 : both.width() * both.height();
}

}  // namespace

void PlaceBeside(QWidget& window, const QRect& inSight, qreal zoom) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  // The frame is not known before the window is shown: a title bar's height
  // is allowed for above it.
  const int title = std::max(0, window.frameGeometry().height() - window.height());
  const QSize size(qRound(window.width() * zoom), qRound(window.height() * zoom) + title);
  const int middleY = inSight.center().y() - size.height() / 2;
  const int middleX = inSight.center().x() - size.width() / 2;
  const std::array<QPoint, 4> beside = {
      QPoint(inSight.right() + 1 + kGap, middleY),
      QPoint(inSight.left() - kGap - size.width(), middleY),
      QPoint(middleX, inSight.bottom() + 1 + kGap),
      QPoint(middleX, inSight.top() - kGap - size.height()),
  };
  auto clampInto = [&](QPoint at) { return WithinRoom(at, size, room); };
  QPoint best = clampInto(beside[0]);
  int leastCovered = Covered(QRect(best, size), inSight);
  for (QPoint at : beside) {
    const QPoint placed = clampInto(at);
    const int covered = Covered(QRect(placed, size), inSight);
    if (covered < leastCovered) {
      best = placed;
      leastCovered = covered;
    }
  }
  // A window that only overlaps the edge of what is in sight stays beside
  // it; a corner of the screen, however free, may lie far from the table.
  if (leastCovered * 4 > size.width() * size.height()) {
    for (QPoint corner : {room.topLeft(), QPoint(room.right() + 1 - size.width(), room.top()),
                          QPoint(room.left(), room.bottom() + 1 - size.height()),
                          QPoint(room.right() + 1 - size.width(), room.bottom() + 1 - size.height())}) {
      const int covered = Covered(QRect(corner, size), inSight);
      if (covered < leastCovered) {
        best = corner;
        leastCovered = covered;
      }
    }
  }
  // The zoom keeps a placed window's centre: aim the centre of the zoomed one.
  const QPoint centre = best + QPoint(size.width() / 2, (size.height() + title) / 2);
  QRect geometry = window.geometry();
  geometry.moveCenter(centre);
  window.move(geometry.topLeft());
  MarkPlacedBeside(&window);
}

}  // namespace tarvelin
