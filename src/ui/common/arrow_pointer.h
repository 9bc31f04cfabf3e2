#pragma once

#include <QObject>

class QWidget;

namespace tarvelin {

// While the window is shown the mouse pointer is the plain arrow, whatever
// was set before (the busy pointer of a wait for the peer); when it hides,
// that earlier pointer comes back. Owned by the window.
class ArrowPointer : public QObject {
 public:
  static void Install(QWidget* window);
  ~ArrowPointer() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ArrowPointer(QWidget* window);
  void Restore();

  bool shown_ = false;
};

}  // namespace tarvelin
