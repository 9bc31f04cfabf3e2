#pragma once

#include <QFont>
#include <QObject>
#include <QProxyStyle>
#include <QRect>
#include <functional>

class QKeyEvent;
class QWidget;

namespace tarvelin {

// The table and every window opened over it are drawn at one zoom factor: the
// twips layouts times the zoom. The factor belongs to the main window (a
// property of it); a window finds it through its parents, so a new window
// follows the zoom without being told.
//
// Layouts are built at zoom 1 with the twips helpers; ApplyZoom then scales
// the controls' places and fonts. A control moved while zoomed is moved
// through SetDesignGeometry, so the next zoom starts from its real place.

// The zoom of the window that holds `widget`: 1 when none is set.
qreal ZoomOf(const QWidget* widget);
// Remembers the zoom on `window` for itself and its children to find.
void SetWindowZoom(QWidget* window, qreal zoom);

// A length, a point or a rectangle of the zoom-1 layout at `zoom`. Edges are
// rounded, not sizes, so neighbours neither overlap nor leave a gap.
int Zoomed(int length, qreal zoom);
QRect Zoomed(const QRect& design, qreal zoom);

// Places a control by its zoom-1 geometry at its window's zoom.
void SetDesignGeometry(QWidget* widget, const QRect& design);
// A control's zoom-1 geometry (its own geometry divided by the zoom when it
// was never placed through the helpers above).
QRect DesignGeometry(const QWidget* widget);
// Sets a control's font by its zoom-1 size at its window's zoom.
void SetDesignFont(QWidget* widget, const QFont& design);

// A control made after its window was zoomed (its own and its children's
// places and fonts given in the zoom-1 layout): puts it at the zoom of the
// window it lies in.
void ZoomNewControl(QWidget* control);

// Scales the children of `root` (and the fonts of the tree) from the zoom
// they have to `zoom`. Children placed by a layout are left to it. The root's
// own size is its caller's.
void ApplyZoom(QWidget* root, qreal zoom);

// Opens every window that belongs to `mainWindow` at its zoom: scales it once
// when it is shown (its own layout or its twips places and size, and its
// fonts) and keeps it wholly on the screen. A window centred on the screen
// while the table stands elsewhere opens over the table. Lives as long as the
// main window.
//
// The windows already open follow a change of the zoom (FollowZoom), and the
// zoom keys reach the main window from any of its windows (SetZoomKeys), a
// modal dialog's too.
class ZoomFollower : public QObject {
 public:
  explicit ZoomFollower(QWidget* mainWindow);
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Brings every open window of the main window to its zoom.
  void FollowZoom();
  // A key pressed in another window of the main window goes here first;
  // true when it changed the zoom (Ctrl+Plus, Ctrl+Minus, Ctrl+0).
  void SetZoomKeys(std::function<bool(const QKeyEvent&)> keys) { zoomKeys_ = std::move(keys); }

 private:
  QWidget* mainWindow_;
  std::function<bool(const QKeyEvent&)> zoomKeys_;
};

// The toolkit's style with what it sizes in fixed pixels (the boxes of check
// boxes and option buttons, scroll bars, icons on buttons, the margins and
// spacing of layouts) scaled with the zoom of the window they are in, so they
// keep their proportions beside zoomed text.
class ZoomedStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

// A window placed beside the table on purpose: the follower leaves its place.
void MarkPlacedBeside(QWidget* window);

// Moves a top-level window by its frame so that it lies wholly within the
// available area of its screen (as far as its size allows).
void KeepOnScreen(QWidget* window);
// The top left corner nearest `at` that puts a frame of `size` wholly within
// `room`; one larger than the room starts at its top left.
QPoint WithinRoom(QPoint at, const QSize& size, const QRect& room);

}  // namespace tarvelin
