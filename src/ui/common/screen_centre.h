#pragma once

#include <QScreen>
#include <QWidget>

namespace tarvelin {

// Places a top-level window in the middle of its screen's free area.
inline void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr) return;
  QRect place = window->frameGeometry();
  place.moveCenter(screen->availableGeometry().center());
  window->move(place.topLeft());
}

}  // namespace tarvelin
