/*
 * Turns bytes sent by the peer into displayable text, and shortens text to a pixel width.
 */
#include "ui/talk/plain_text.h"

#include <QFontMetrics>

namespace tarvelin {

QString PeerText(const std::string& text, int maxLength) {
  QString shown;
  for (const QChar c : QString::fromStdString(text)) {
    // The limit counts kept UTF-16 units, so dropped control characters use none of it.
    if (shown.size() >= maxLength) break;
    if (c.category() == QChar::Other_Control) continue;
    shown += c;
  }
  return shown;
}

QString ElidedToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  return metrics.elidedText(text, Qt::ElideRight, width);
}

}  // namespace tarvelin
