#pragma once

#include <QString>

namespace tarvelin {

// The folder of the help pages: share/tarvelin/help beside an installed
// program's bin/, a help/ folder next to the program, or the source tree's
// help/ when the program runs from its build folder. Empty when none exists.
QString HelpFolder();

// Opens one help page ("index.html", "conventions.html", "contacting.html",
// "phrases.html") with the desktop's viewer, without waiting for it. False
// when the page is missing or nothing could open it.
bool OpenHelp(const QString& page);

}  // namespace tarvelin
