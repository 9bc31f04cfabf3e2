#include "ui/table/window_place.h"

#include <QDir>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>

#include "settings/file_store.h"
#include "ui/common/zoom.h"

namespace tarvelin {

namespace {

// The one line of the file is a few dozen bytes; a longer file is not ours.
constexpr std::size_t kMaxPlaceBytes = 1024;

// The table fills this much of the screen's height on the first start.
constexpr qreal kFirstStartShare = 2.0 / 3.0;

struct Place {
  QRect normal;
  bool maximised = false;
};

// Nothing when the line is not five whole numbers with a sensible size.
std::optional<Place> ParsePlace(const QString& line) {
  const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.size() != 5) return std::nullopt;
  std::array<int, 5> numbers{};
  for (int i = 0; i < 5; ++i) {
    bool ok = false;
    numbers[static_cast<std::size_t>(i)] = parts[i].toInt(&ok);
    if (!ok) return std::nullopt;
  }
  const auto [left, top, width, height, maximised] = numbers;
  if (width <= 0 || height <= 0 || width > 100000 || height > 100000) return std::nullopt;
  if (maximised != 0 && maximised != 1) return std::nullopt;
  return Place{QRect(left, top, width, height), maximised == 1};
}

QRect FirstStartPlace(const QWidget& window, const QRect& room) {
  const QSize least = window.minimumSize();
  const qreal zoom = std::max<qreal>(1, room.height() * kFirstStartShare / least.height());
  QSize size(qRound(least.width() * zoom), qRound(least.height() * zoom));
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
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  QString report;
  std::optional<Place> saved;
  const std::filesystem::path path = folder / kWindowPlaceFileName;
  const SmallFile file = ReadSmallFile(path, kMaxPlaceBytes);
  if (file.status != SmallFile::Status::Missing) {
    if (file.status == SmallFile::Status::Read) {
      const std::string& bytes = file.bytes;
      saved = ParsePlace(QString::fromUtf8(bytes.substr(0, bytes.find_first_of("\r\n"))).trimmed());
    }
    if (!saved) {
      const std::filesystem::path aside = SetAsideFile(path);
      report = aside.empty()
                   ? QStringLiteral("Файл размера окна поврежден, и отложить его под другим "
                                    "именем не удалось; окно открыто в обычном размере.")
                   : QStringLiteral("Файл размера окна поврежден и отложен как %1; окно открыто "
                                    "в обычном размере.")
                         .arg(QDir::toNativeSeparators(QString::fromStdString(aside.string())));
    }
  }
  const QRect place = saved ? OnScreen(saved->normal, window.minimumSize(), room)
                            : FirstStartPlace(window, room);
  window.setGeometry(place);
  if (saved && saved->maximised) window.setWindowState(window.windowState() | Qt::WindowMaximized);
  return report;
}

bool SaveWindowPlace(const QWidget& window, const std::filesystem::path& folder) {
  const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry()
                                                          : window.geometry();
  const QString line = QStringLiteral("%1 %2 %3 %4 %5\r\n")
                           .arg(normal.left())
                           .arg(normal.top())
                           .arg(normal.width())
                           .arg(normal.height())
                           .arg(window.isMaximized() ? 1 : 0);
  return WriteFileAtomically(folder / kWindowPlaceFileName, line.toStdString());
}

}  // namespace tarvelin
