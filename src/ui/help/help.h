#pragma once

#include <QString>

class QWidget;

namespace tarvelin {

// The folder of the help pages: share/tarvelin/help beside an installed
// program's bin/, a help/ folder next to the program, or the source tree's
// help/ when the program runs from its build folder. Empty when none exists.
QString HelpFolder();

// Opens one help page ("index.html", "conventions.html", "contacting.html",
// "phrases.html", with an anchor if wanted: "index.html#bidding") in the
// program's help window, for the window `from` where F1 was pressed. False
// when the page is missing.
bool OpenHelp(QWidget* from, const QString& page);

}  // namespace tarvelin
