#pragma once

#include <QPainter>

namespace tarvelin {

// The pixels per logical pixel of what `painter` paints on: the screen's
// ratio, or a picture's when a window is grabbed. Pictures drawn for it are
// copied pixel for pixel, never scaled.
inline qreal PixelRatioOf(const QPainter& painter) {
  const qreal ratio = painter.deviceTransform().m11();
  return ratio > 0 ? ratio : 1;
}

}  // namespace tarvelin
