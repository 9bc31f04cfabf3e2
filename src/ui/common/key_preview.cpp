/*
 * Installs one shared event filter on a window and on its existing children that hands each key
 * press to a handler first and swallows the keys it takes.
 */
#include "ui/common/key_preview.h"

#include <QKeyEvent>
#include <QWidget>

namespace tarvelin {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), handler_(std::move(handler)) {}

void KeyPreview::Install(QWidget* window, Handler handler) {
  auto* preview = new KeyPreview(window, std::move(handler));
  window->installEventFilter(preview);
  // Controls created after this call get no filter.
  for (QWidget* control : window->findChildren<QWidget*>()) {
    control->installEventFilter(preview);
  }
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && handler_(*static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvelin
