/*
 * A modal game dialog: centred on its owner's screen, grown to fit a question above its controls,
 * Esc honoured only when allowed, Enter passed to the default handling and other keys to the
 * shared handler.
 */
#include "ui/dialogs/game_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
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
  // Centres on the owner's screen when there is one, else on the dialog's own.
  QScreen* where = parentWidget() != nullptr ? parentWidget()->screen() : screen();
  const QRect area = where->availableGeometry();
  QRect frame = frameGeometry();
  frame.moveCenter(area.center());
  frame.translate(0, -Px(raiseTwips));
  move(frame.topLeft());
}

void GameDialog::ShowQuestion(const QString& text) {
  constexpr int kLeastWidth = 3375;  // twips: the bidding dialog's width
  constexpr int kMargin = 240;
  constexpr int kGap = 120;
  const QRect before = geometry();
  // Never narrower than 3375 twips, which is 225 pixels.
  const int width = std::max(before.width(), Px(kLeastWidth));
  auto* question = new QLabel(text, this);
  question->setObjectName(QStringLiteral("labQuestion"));
  question->setTextFormat(Qt::PlainText);
  question->setWordWrap(true);
  question->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  const int textWidth = width - 2 * Px(kMargin);
  const int textHeight = question->heightForWidth(textWidth);
  // Existing controls slide down by the question's height plus the gap, and right by half the
  // added width so they stay centred.
  const QPoint shift((width - before.width()) / 2, textHeight + Px(kGap));
  for (QObject* child : children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control != nullptr && control != question && !control->isWindow())
      control->move(control->pos() + shift);
  }
  question->setGeometry(Px(kMargin), Px(kGap), textWidth, textHeight);
  setFixedSize(width, before.height() + shift.y());
  QRect after = geometry();
  after.moveCenter(before.center());
  // geometry() excludes the frame while move() takes the frame's corner, so the offset between
  // them is subtracted to keep the old centre.
  move(after.topLeft() - (geometry().topLeft() - pos()));
}

void GameDialog::keyPressEvent(QKeyEvent* event) {
  if (escCloses_ && event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  // Enter and Space still press the focused button.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QDialog::keyPressEvent(event);
    return;
  }
  HandleCommonKey(this, *event, v_, helpPage_);
}

// Ignored, so the window manager's close never ends the dialog.
void GameDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace tarvelin
