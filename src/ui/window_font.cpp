#include "ui/window_font.h"

#include <QGuiApplication>
#include <cmath>

namespace tarvelin {

namespace {

// Points at 96 dots per inch, the resolution the twips layouts assume.
int PixelsOfPoints(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

}  // namespace

QFont WindowFont() {
  QFont font = QGuiApplication::font();
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(PixelsOfPoints(8.25));
  return font;
}

QFont BoldWindowFont(double points) {
  QFont font = WindowFont();
  font.setPixelSize(PixelsOfPoints(points));
  font.setBold(true);
  return font;
}

}  // namespace tarvelin
