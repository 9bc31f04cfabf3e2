#pragma once

#include <QObject>

class QTimer;
class QWidget;

namespace tarvelin {

// While the player drags the table's edge the window takes a new size every
// frame, and with it a new zoom. Drawing every card and every letter anew for
// each of those sizes would slow the drag below the screen's pace, so the
// pictures drawn last are stretched to the new size meanwhile (a little
// blurred), and the window is drawn sharp once the size has stood still a
// moment. This watcher, owned by the window, tells one from the other.
class LiveResize : public QObject {
 public:
  explicit LiveResize(QWidget* window);

  // The window has a new size.
  void Resized();

 private:
  void Settled();

  QWidget* window_;
  QTimer* settle_;
};

// Whether the window that holds `widget` is being dragged to a new size, so
// that a picture drawn for an earlier size may be stretched to this one.
bool InLiveResize(const QWidget* widget);
// `widget` showed a stretched picture: its window is drawn again, sharp, once
// the size stands still.
void NoteStretched(const QWidget* widget);

}  // namespace tarvelin
