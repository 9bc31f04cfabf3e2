/*
 * Forces the arrow pointer while a window is shown by pushing an override cursor on Show and
 * popping it on Hide or when the filter is destroyed.
 */
#include "ui/common/arrow_pointer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace tarvelin {

ArrowPointer::ArrowPointer(QWidget* window) : QObject(window) {}

ArrowPointer::~ArrowPointer() { Restore(); }

void ArrowPointer::Install(QWidget* window) {
  window->installEventFilter(new ArrowPointer(window));
}

void ArrowPointer::Restore() {
  // shown_ keeps pushes and pops paired, so a Hide without an earlier Show changes nothing.
  if (!shown_) return;
  QApplication::restoreOverrideCursor();
  shown_ = false;
}

bool ArrowPointer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && !shown_) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    shown_ = true;
  } else if (event->type() == QEvent::Hide) {
    Restore();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvelin
