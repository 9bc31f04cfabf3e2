#pragma once

#include <QFont>

namespace tarvelin {

// The font the windows' twips layouts are drawn for: a narrow sans serif of
// 11 pixels, so that the captions fit their fixed places as they were laid
// out. Where DejaVu Sans Condensed is missing, a narrow or plain sans serif
// stands in, and captions that would not fit are made smaller (see
// SetWrappedCaptions).
inline QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                    QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

}  // namespace tarvelin
