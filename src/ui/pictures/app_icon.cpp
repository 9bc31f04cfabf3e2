#include "ui/pictures/app_icon.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tarvelin {

namespace {

// The sizes a window offers the desktop for its title bar, task bar and
// switcher (the menu entry has the drawing itself); any other size is drawn
// when asked for.
const QList<QSize> kSizes = {{16, 16}, {22, 22}, {24, 24},  {32, 32},
                             {48, 48}, {64, 64}, {128, 128}};

// Draws the icon at a size only when that size is first asked for, so that
// a program start pays for the sizes its windows use and no more.
class DrawnIconEngine : public QIconEngine {
 public:
  DrawnIconEngine() = default;
  DrawnIconEngine(const DrawnIconEngine& other) : QIconEngine(other) {}

  QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return kSizes; }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    auto found = drawn_.find(size);
    if (found == drawn_.end()) found = drawn_.insert(size, Draw(size));
    return *found;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device()->devicePixelRatioF();
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, picture);
  }

 private:
  static QPixmap Draw(const QSize& size) {
    QSvgRenderer drawing(QStringLiteral(":/icons/tarvelin.svg"));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
  }

  QHash<QSize, QPixmap> drawn_;
};

}  // namespace

QIcon AppIcon() {
  // Drawn here rather than left to Qt's image plugins, so the icon does not
  // depend on an SVG plugin being installed beside the program.
  if (!QFile::exists(QStringLiteral(":/icons/tarvelin.svg"))) return {};
  return QIcon(new DrawnIconEngine);
}

}  // namespace tarvelin
