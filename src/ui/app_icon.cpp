#include "ui/app_icon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tarvelin {

QIcon AppIcon() {
  // Drawn here rather than left to Qt's image plugins, so the icon does not
  // depend on an SVG plugin being installed beside the program.
  QSvgRenderer drawing(QStringLiteral(":/icons/tarvelin.svg"));
  QIcon icon;
  if (!drawing.isValid()) return icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter);
    painter.end();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace tarvelin
