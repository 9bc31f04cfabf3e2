/*
 * Sizes and places the main window from the saved settings file, or picks a first-start size when
 * nothing was loaded. A saved rectangle is clipped to the screen's available area, then grown to
 * the window's minimum, then moved with WithinRoom. With no saved place, the window's minimum is
 * scaled to fill two thirds of the screen height and centred. SaveWindowPlace writes back the
 * unmaximised rectangle and the maximised flag.
 */
#include "ui/table/window_place.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "settings/settings_files.h"
#include "ui/common/zoom.h"

namespace tarvelin {

namespace {

// The table fills this much of the screen's height on the first start.
constexpr qreal kFirstStartShare = 2.0 / 3.0;

QRect FirstStartPlace(const QWidget& window, const QRect& room) {
  const QSize least = window.minimumSize();
  // The zoom never drops below 1; e.g. a 1080-pixel-high room and a 600 by 450 minimum give 720 /
  // 450 = 1.6, so 960 by 720.
  const qreal zoom = std::max<qreal>(1, room.height() * kFirstStartShare / least.height());
  QSize size(qRound(least.width() * zoom), qRound(least.height() * zoom));
  // Clipped to the room first, then grown back to the minimum, so on a small screen the minimum
  // wins.
  size = size.boundedTo(room.size()).expandedTo(least);
  QRect place(QPoint(), size);
  place.moveCenter(room.center());
  return place;
}

// Within the room as far as the size allows, never smaller than the minimum.
QRect OnScreen(QRect place, const QSize& least, const QRect& room) {
  place.setSize(place.size().boundedTo(room.size()).expandedTo(least));
  place.moveTopLeft(WithinRoom(place.topLeft(), place.size(), room));
  return place;
}

}  // namespace

QString RestoreWindowPlace(QWidget& window, const std::filesystem::path& folder) {
  const QScreen* screen = window.screen();
  // With no screen, a 1024 by 768 room is assumed.
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const LoadedWindowPlace loaded = LoadWindowPlace(folder);
  const std::optional<WindowPlace>& saved = loaded.place;
  const QRect place =
      saved ? OnScreen(QRect(saved->left, saved->top, saved->width, saved->height),
                       window.minimumSize(), room)
            : FirstStartPlace(window, room);
  window.setGeometry(place);
  // The geometry is set before maximising, so the restored rectangle is the one the window returns
  // to when unmaximised.
  if (saved && saved->maximised) window.setWindowState(window.windowState() | Qt::WindowMaximized);
  return QString::fromStdString(loaded.problem);
}

bool SaveWindowPlace(const QWidget& window, const std::filesystem::path& folder) {
  // Falls back to the current geometry when normalGeometry is not valid.
  const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry()
                                                          : window.geometry();
  return SaveWindowPlace(
      WindowPlace{normal.left(), normal.top(), normal.width(), normal.height(), window.isMaximized()},
      folder);
}

}  // namespace tarvelin
