/*
 * Draws a placeholder card face at the given device pixel ratio: a rounded rectangle in logical
 * units with the key as wrapped text, blue for the back key and white otherwise.
 */
#include "ui/card_pictures.h"

#include <QPainter>

namespace tarvelin {

// First cut: a white card with its name; the drawn faces replace it.
QPixmap CardPicture(const QString& key, qreal devicePixelRatio) {
  if (key.isEmpty()) return {};
  // Sized in device pixels, so a ratio of 2 makes a pixmap twice as wide and high for the same
  // logical card.
  QPixmap picture(qRound(kCardWidth * devicePixelRatio), qRound(kCardHeight * devicePixelRatio));
  picture.setDevicePixelRatio(devicePixelRatio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::black);
  painter.setBrush(key == CardBackKey() ? QColor(30, 60, 150) : QColor(Qt::white));
  painter.drawRoundedRect(QRectF(0.5, 0.5, kCardWidth - 1, kCardHeight - 1), 4, 4);
  painter.drawText(QRect(4, 4, kCardWidth - 8, kCardHeight - 8), Qt::AlignLeft | Qt::TextWordWrap,
                   key);
  return picture;
}

}  // namespace tarvelin
