#include "ui/help/help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "ui/help/help_window.h"

namespace tarvelin {

QString HelpFolder() {
  const QDir program(QCoreApplication::applicationDirPath());
  // A packaged program is built without the source tree's folder: it never
  // looks into the place it was built from.
  const QStringList candidates = {
      program.filePath(QStringLiteral("../share/tarvelin/help")),
      program.filePath(QStringLiteral("help")),
#ifdef TARVELIN_SOURCE_HELP_DIR
      QStringLiteral(TARVELIN_SOURCE_HELP_DIR),
#endif
  };
  for (const QString& folder : candidates) {
    if (QFileInfo::exists(folder + QStringLiteral("/index.html"))) {
      return QDir::cleanPath(folder);
    }
  }
  return {};
}

bool OpenHelp(QWidget* from, const QString& page) {
  const QString folder = HelpFolder();
  if (folder.isEmpty()) return false;
  const QString file = page.section(QLatin1Char('#'), 0, 0);
  if (!QFileInfo::exists(folder + QLatin1Char('/') + file)) return false;
  HelpWindow::Open(from, folder, page);
  return true;
}

}  // namespace tarvelin
