#pragma once

#include <QString>
#include <filesystem>

class QWidget;

namespace tarvelin {

// The main window's size and place between runs, in the file ".window" of
// the settings folder: one line "left top width height maximised" (the
// window's inside, in device-independent pixels; maximised 1 or 0).
inline constexpr const char* kWindowPlaceFileName = ".window";

// Puts the window where it was last time, kept on the screen and never
// smaller than its minimum; the first time (no file) it is centred and
// fills about two thirds of the screen's height. A damaged file is set aside
// as ".window.damaged" and the returned text says so (empty otherwise).
QString RestoreWindowPlace(QWidget& window, const std::filesystem::path& folder);

// Writes the window's normal size and place and whether it is maximised,
// atomically (see WriteFileAtomically). False when it could not.
bool SaveWindowPlace(const QWidget& window, const std::filesystem::path& folder);

}  // namespace tarvelin
