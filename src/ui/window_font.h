#pragma once

#include <QFont>

namespace tarvelin {

// The game's windows are laid out in twips, so their text is sized in the
// same device-independent pixels: the platform's sans face at 11 pixels
// (8.25 points at 96 dots per inch) keeps every window's proportions whatever
// the desktop's font settings. High-DPI screens scale it with the window.
QFont WindowFont();
// The bold face of the names, the points and the pool length, by point size.
QFont BoldWindowFont(double points);

}  // namespace tarvelin
