#include "ui/help/help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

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

bool OpenHelp(const QString& page) {
  const QString folder = HelpFolder();
  if (folder.isEmpty()) return false;
  const QString path = folder + QLatin1Char('/') + page;
  if (!QFileInfo::exists(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace tarvelin
