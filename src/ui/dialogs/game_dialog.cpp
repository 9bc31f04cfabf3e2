#include "ui/dialogs/game_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include "ui/common/game_keys.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"

namespace tarvelin {

GameDialog::GameDialog(Variables& v, const QString& helpPage, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      v_(v),
      helpPage_(helpPage) {
  setModal(true);
  setFont(UiFont(kCaptionPoints));
}

void GameDialog::PlaceOnScreen(int raiseTwips) {
  QScreen* where = parentWidget() != nullptr ? parentWidget()->screen() : screen();
  const QRect area = where->availableGeometry();
  QRect frame = frameGeometry();
  frame.moveCenter(area.center());
  frame.translate(0, -Px(raiseTwips));
  move(frame.topLeft());
}

void GameDialog::keyPressEvent(QKeyEvent* event) {
  // Enter and Space still press the focused button.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QDialog::keyPressEvent(event);
    return;
  }
  HandleCommonKey(this, *event, v_, helpPage_);
}

void GameDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace tarvelin
