#pragma once

#include <QString>
#include <filesystem>

class QWidget;

namespace tarvelin {

// Puts the window where it was last time, kept on the screen and never
// smaller than its minimum; the first time (no file) it is centred and
// fills about two thirds of the screen's height. The file is the settings
// folder's ".window" (LoadWindowPlace); a damaged one is set aside and the
// returned text says so (empty otherwise).
QString RestoreWindowPlace(QWidget& window, const std::filesystem::path& folder);

// Writes the window's normal size and place and whether it is maximised,
// atomically (see WriteFileAtomically). False when it could not.
bool SaveWindowPlace(const QWidget& window, const std::filesystem::path& folder);

}  // namespace tarvelin
