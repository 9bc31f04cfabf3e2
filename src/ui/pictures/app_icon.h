#pragma once

#include <QIcon>

namespace tarvelin {

// The program's icon for its windows: the same drawing the desktop shows in
// its menu, rendered sharp at the sizes window decorations and task bars ask
// for. Needs a QGuiApplication.
QIcon AppIcon();

}  // namespace tarvelin
