#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace tarvelin {

// Lets a window see every key before its controls do: the game's letter keys
// must work wherever the focus is, even on a list box that would take C for
// its type-ahead search. The handler returns whether it took the key; a key it
// leaves goes on to the control as usual and, if the control ignores it, up
// through the control's parents, so the handler may see it once more for each
// of them and must act only on the keys it takes (or act idempotently).
//
// Installed on the window and on every control that exists at the time; the
// windows of the game build all their controls in their constructors.
class KeyPreview : public QObject {
 public:
  using Handler = std::function<bool(const QKeyEvent&)>;

  // The preview is owned by the window and lives as long as it does.
  static void Install(QWidget* window, Handler handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyPreview(QWidget* window, Handler handler);

  Handler handler_;
};

}  // namespace tarvelin
