#pragma once

#include <QString>
#include <string>

class QFontMetrics;

namespace tarvelin {

// Text that came from the peer (a name), made safe to show: decoded from
// UTF-8, control characters dropped, at most `maxLength` characters. Show it
// with Qt::PlainText, never as markup.
QString PeerText(const std::string& text, int maxLength = 64);

// `text` cut with an ellipsis where it would not fit `width` pixels.
QString ElidedToWidth(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace tarvelin
