#include "ui/common/live_resize.h"

#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace tarvelin {

namespace {

// A size that has stood this long ends a drag of the window's edge.
constexpr int kSettleMilliseconds = 150;

constexpr const char* kResizing = "tarvelinLiveResize";
constexpr const char* kStretched = "tarvelinStretched";

}  // namespace

LiveResize::LiveResize(QWidget* window) : QObject(window), window_(window) {
  settle_ = new QTimer(this);
  settle_->setSingleShot(true);
  settle_->setInterval(kSettleMilliseconds);
  connect(settle_, &QTimer::timeout, this, &LiveResize::Settled);
}

void LiveResize::Resized() {
  // A new size before the last one has stood still: a drag. Standing still
  // is counted in the event loop's time, so a frame that takes long to draw
  // (a slow computer, a huge screen) does not end the drag by itself.
  if (settle_->isActive()) window_->setProperty(kResizing, true);
  settle_->start();
}

void LiveResize::Settled() {
  window_->setProperty(kResizing, QVariant());
  // Only a window that showed a stretched picture is drawn again.
  if (!window_->property(kStretched).isValid()) return;
  window_->setProperty(kStretched, QVariant());
  window_->update();
}

bool InLiveResize(const QWidget* widget) { return widget->window()->property(kResizing).isValid(); }

void NoteStretched(const QWidget* widget) {
  QWidget* window = widget->window();
  if (!window->property(kStretched).isValid()) window->setProperty(kStretched, true);
}

}  // namespace tarvelin
