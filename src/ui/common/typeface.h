#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace tarvelin {

// The typeface of every window: DejaVu Sans has the Cyrillic letters and the
// card suit symbols. Sizes are given in points at 96 dots per inch and set in
// device-independent pixels, so the fixed twips layouts fit on every screen.
QFont UiFont(double points, bool bold = false);

// Sets the colour of a control's text (and of what its children inherit).
void SetTextColour(QWidget* widget, const QColor& colour);

// The size of ordinary captions: labels, buttons, options.
constexpr double kCaptionPoints = 8.25;

}  // namespace tarvelin
