#include "ui/common/zoom.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QtMath>

namespace tarvelin {

namespace {

constexpr const char* kZoom = "tarvelinZoom";
constexpr const char* kDesignRect = "tarvelinDesignRect";
constexpr const char* kDesignFontSize = "tarvelinDesignFontSize";
constexpr const char* kPlacedBeside = "tarvelinPlacedBeside";

qreal OwnZoom(const QWidget* widget) {
  const QVariant zoom = widget->property(kZoom);
  return zoom.isValid() ? zoom.toReal() : 1.0;
}

// A font's size in its own unit: pixels when it has them, else points.
qreal FontSize(const QFont& font) {
  return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

QFont WithSize(QFont font, qreal size) {
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, qRound(size)));
  } else {
    font.setPointSizeF(std::max<qreal>(1, size));
  }
  return font;
}

// A rectangle at `zoom` brought back to zoom 1, each number rounded.
QRect Unzoomed(const QRect& zoomed, qreal zoom) {
  return {qRound(zoomed.left() / zoom), qRound(zoomed.top() / zoom), qRound(zoomed.width() / zoom),
          qRound(zoomed.height() / zoom)};
}

// The toolkit's own parts of a composite control (scroll bars, viewports, the
// tab bar) are placed by that control; the layouts' controls by the layout.
bool PlacedByOthers(const QWidget* widget) {
  if (widget->objectName().startsWith(QLatin1String("qt_"))) return true;
  const QWidget* parent = widget->parentWidget();
  return parent != nullptr && parent->layout() != nullptr;
}

void ScaleFont(QWidget* widget, qreal oldZoom, qreal zoom, bool always) {
  if (!always && !widget->testAttribute(Qt::WA_SetFont)) return;
  QVariant design = widget->property(kDesignFontSize);
  if (!design.isValid()) {
    design = FontSize(widget->font()) / oldZoom;
    widget->setProperty(kDesignFontSize, design);
  }
  widget->setFont(WithSize(widget->font(), design.toReal() * zoom));
}

void ScaleChildren(QWidget* parent, qreal oldZoom, qreal zoom);

// One control and what it holds, from the zoom it has to `zoom`.
void ScaleControl(QWidget* child, qreal oldZoom, qreal zoom) {
  if (PlacedByOthers(child)) {
    // A size of its own (a box's least width for a long text, a fixed
    // height) the layout keeps to: it grows with the zoom like the text.
    if (!child->objectName().startsWith(QLatin1String("qt_"))) {
      const qreal step = zoom / oldZoom;
      if (child->minimumWidth() == child->maximumWidth()) {
        child->setFixedWidth(Zoomed(child->minimumWidth(), step));
      } else if (child->minimumWidth() > 0) {
        child->setMinimumWidth(Zoomed(child->minimumWidth(), step));
      }
      if (child->minimumHeight() == child->maximumHeight()) {
        child->setFixedHeight(Zoomed(child->minimumHeight(), step));
      } else if (child->minimumHeight() > 0) {
        child->setMinimumHeight(Zoomed(child->minimumHeight(), step));
      }
    }
  } else {
    QVariant design = child->property(kDesignRect);
    if (!design.isValid()) {
      design = Unzoomed(child->geometry(), oldZoom);
      child->setProperty(kDesignRect, design);
    }
    const QRect place = Zoomed(design.toRect(), zoom);
    // A fixed width or height is the layout's too: it follows the zoom.
    if (child->minimumWidth() == child->maximumWidth()) child->setFixedWidth(place.width());
    if (child->minimumHeight() == child->maximumHeight()) child->setFixedHeight(place.height());
    child->setGeometry(place);
  }
  ScaleFont(child, oldZoom, zoom, false);
  ScaleChildren(child, oldZoom, zoom);
}

void ScaleChildren(QWidget* parent, qreal oldZoom, qreal zoom) {
  for (QObject* object : parent->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    // A window of its own follows the zoom when it is shown.
    if (child != nullptr && !child->isWindow()) ScaleControl(child, oldZoom, zoom);
  }
}

// The window that `widget` belongs to, following the parents of windows too.
bool BelongsTo(const QWidget* widget, const QWidget* owner) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (w == owner) return true;
  }
  return false;
}

// A window placed at the centre of the screen while the table stands
// elsewhere opens over the table instead, as far from its centre as it was
// from the screen's. One placed beside the table on purpose stays there.
QPoint OverTheTable(const QWidget* window, const QWidget* mainWindow) {
  QPoint centre = window->geometry().center();
  if (window->property(kPlacedBeside).toBool() || !mainWindow->isVisible()) return centre;
  // Over the table's middle already: where its owner put it.
  const QRect table = mainWindow->geometry();
  const QRect middle =
      table.adjusted(table.width() / 4, table.height() / 4, -table.width() / 4, -table.height() / 4);
  if (middle.contains(centre)) return centre;
  const QScreen* screen = window->screen();
  const QPoint screenCentre = screen != nullptr ? screen->availableGeometry().center() : centre;
  return mainWindow->geometry().center() + (centre - screenCentre);
}

void ZoomWindow(QWidget* window, qreal zoom, const QWidget* mainWindow) {
  const qreal old = OwnZoom(window);
  const bool reZoom = window->property(kZoom).isValid();
  const bool placed = window->testAttribute(Qt::WA_Moved);
  const QPoint centre = OverTheTable(window, mainWindow);
  auto moveToCentre = [window, centre] {
    QRect frame = window->geometry();
    frame.moveCenter(centre);
    window->move(frame.topLeft());
    KeepOnScreen(window);
  };
  if (qFuzzyCompare(old, zoom)) {
    // Opened at this zoom: the next change of zoom finds it already zoomed.
    SetWindowZoom(window, zoom);
    if (placed && centre != window->geometry().center()) moveToCentre();
    return;
  }
  ApplyZoom(window, zoom);
  if (QLayout* layout = window->layout()) {
    layout->invalidate();
    layout->activate();
    if (window->testAttribute(Qt::WA_Resized) &&
        layout->sizeConstraint() != QLayout::SetFixedSize) {
      // A window given a size of its own (a help page, a list) keeps it:
      // shrunk to its layout's least it would be unreadable. It is scaled
      // when it first opens; one already open keeps its size for the new
      // zoom's text, as a window the player may have sized himself.
      QSize size = window->size();
      if (!reZoom) size = QSize(Zoomed(size.width(), zoom / old), Zoomed(size.height(), zoom / old));
      size = size.expandedTo(window->minimumSizeHint());
      if (const QScreen* screen = window->screen())
        size = size.boundedTo(screen->availableGeometry().size());
      window->resize(size);
    } else {
      window->adjustSize();
    }
  } else {
    const QSize design = Unzoomed(window->rect(), old).size();
    const QSize size(Zoomed(design.width(), zoom), Zoomed(design.height(), zoom));
    if (window->minimumSize() == window->maximumSize()) {
      window->setFixedSize(size);
    } else {
      window->setMinimumSize(Zoomed(window->minimumWidth(), zoom / old),
                             Zoomed(window->minimumHeight(), zoom / old));
      window->resize(size);
    }
  }
  if (placed) moveToCentre();
}

}  // namespace

qreal ZoomOf(const QWidget* widget) {
  // A window not yet zoomed is still laid out at zoom 1, whatever its owner's.
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const QVariant zoom = w->property(kZoom);
    if (zoom.isValid()) return zoom.toReal();
    if (w->isWindow()) break;
  }
  return 1.0;
}

void SetWindowZoom(QWidget* window, qreal zoom) { window->setProperty(kZoom, zoom); }

int Zoomed(int length, qreal zoom) { return qRound(length * zoom); }

QRect Zoomed(const QRect& design, qreal zoom) {
  const int left = Zoomed(design.left(), zoom);
  const int top = Zoomed(design.top(), zoom);
  const int right = Zoomed(design.left() + design.width(), zoom);
  const int bottom = Zoomed(design.top() + design.height(), zoom);
  return {left, top, right - left, bottom - top};
}

void SetDesignGeometry(QWidget* widget, const QRect& design) {
  widget->setProperty(kDesignRect, design);
  widget->setGeometry(Zoomed(design, ZoomOf(widget)));
}

QRect DesignGeometry(const QWidget* widget) {
  const QVariant design = widget->property(kDesignRect);
  if (design.isValid()) return design.toRect();
  return Unzoomed(widget->geometry(), ZoomOf(widget));
}

void SetDesignFont(QWidget* widget, const QFont& design) {
  widget->setProperty(kDesignFontSize, FontSize(design));
  widget->setFont(WithSize(design, FontSize(design) * ZoomOf(widget)));
}

void ZoomNewControl(QWidget* control) {
  const qreal zoom = ZoomOf(control->parentWidget());
  if (!qFuzzyCompare(zoom, 1)) ScaleControl(control, 1, zoom);
}

void ApplyZoom(QWidget* root, qreal zoom) {
  const qreal old = OwnZoom(root);
  // Built at that zoom already (a window at its own size): nothing to move.
  if (qFuzzyCompare(old, zoom)) {
    SetWindowZoom(root, zoom);
    return;
  }
  ScaleFont(root, old, zoom, true);
  ScaleChildren(root, old, zoom);
  SetWindowZoom(root, zoom);
}

ZoomFollower::ZoomFollower(QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow) {
  qApp->installEventFilter(this);
}

bool ZoomFollower::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::KeyPress && zoomKeys_) {
    // The main window answers its own keys; the key of a dialog or other
    // window of it is offered here once, before it goes to the control.
    QWidget* window = widget->window();
    return window != mainWindow_ && BelongsTo(window, mainWindow_) &&
           zoomKeys_(*static_cast<QKeyEvent*>(event));
  }
  if (event->type() != QEvent::Show) return false;
  if (widget->isWindow() && widget != mainWindow_ && BelongsTo(widget, mainWindow_))
    ZoomWindow(widget, ZoomOf(mainWindow_), mainWindow_);
  return false;
}

void ZoomFollower::FollowZoom() {
  const qreal zoom = ZoomOf(mainWindow_);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != mainWindow_ && window->isVisible() && BelongsTo(window, mainWindow_))
      ZoomWindow(window, zoom, mainWindow_);
  }
}

int ZoomedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  const int size = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_ScrollBarExtent:
    case PM_SmallIconSize:
    case PM_ButtonIconSize:
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin:
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
      return widget != nullptr ? Zoomed(size, ZoomOf(widget)) : size;
    default:
      return size;
  }
}

void MarkPlacedBeside(QWidget* window) { window->setProperty(kPlacedBeside, true); }

void KeepOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr) return;
  const QRect frame = window->frameGeometry();
  window->move(WithinRoom(frame.topLeft(), frame.size(), screen->availableGeometry()));
}

QPoint WithinRoom(QPoint at, const QSize& size, const QRect& room) {
  at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width())));
  at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - size.height())));
  return at;
}

}  // namespace tarvelin
