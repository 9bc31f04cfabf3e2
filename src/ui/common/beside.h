#pragma once

#include <QRect>

class QWidget;

namespace tarvelin {

// Moves a window that is about to open (laid out at zoom 1, to be shown at
// `zoom`) beside `inSight`: to its right, left, below or above, the place
// kept on the screen that covers the least of `inSight`; only when that
// covers more than a quarter of the window, into the corner of the screen
// where it covers the least.
void PlaceBeside(QWidget& window, const QRect& inSight, qreal zoom);

}  // namespace tarvelin
