#pragma once

#include <QRect>

class QWidget;

namespace tarvelin {

// Moves a window that is about to open (laid out at zoom 1, to be shown at
// `zoom`) beside `inSight`: to its right, left, below or above, the first
// place where it fits wholly on the screen; when none does, into the corner
// of the screen where it covers the least of `inSight`.
void PlaceBeside(QWidget& window, const QRect& inSight, qreal zoom);

}  // namespace tarvelin
