/*
 * Builds the shared font with its size fixed in pixels, and colours a control's text through its
 * palette.
 */
#include "ui/common/typeface.h"

#include <QWidget>
#include <QtMath>

namespace tarvelin {

QFont UiFont(double points, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  // Example: 8.25 points becomes 11 pixels.
  font.setPixelSize(qRound(points * 96.0 / 72.0));
  font.setBold(bold);
  return font;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

}  // namespace tarvelin
