#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;

namespace tarvelin {

// Gives buttons, options or check boxes captions that may be longer than their
// fixed width: each caption is broken at blanks into lines that fit beside the
// indicator (or between a button's margins). When the lines cannot fit the
// control's height at its font, the font is made smaller, one size for all
// the given controls so that a group of options reads alike. The accessible
// name keeps each caption in one piece.
void SetWrappedCaptions(const QList<QAbstractButton*>& buttons, const QStringList& captions);

inline void SetWrappedCaption(QAbstractButton* button, const QString& caption) {
  SetWrappedCaptions({button}, {caption});
}

}  // namespace tarvelin
