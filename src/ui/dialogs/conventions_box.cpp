/*
 * Shows the conventions in a modal plain message box, after repairing them in place.
 */
#include "ui/dialogs/conventions_box.h"

#include <QMessageBox>

#include "core/variables.h"
#include "settings/convention_captions.h"

namespace tarvelin {

void ShowConventions(QWidget* parent, Variables& v) {
  RepairConventions(v.Conv);
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Договоренности"),
                  QString::fromStdString(ConventionsBoxText(v.Conv)), QMessageBox::Ok, parent);
  // Plain text, so the text is never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace tarvelin
