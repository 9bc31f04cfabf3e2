/*
 * Draws a button as an underlined caption through a cached TextPicture, with a dotted focus frame
 * around the caption alone; clicks count only on the caption, and Enter clicks it as Space does.
 */
#include "ui/common/link_label.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include "ui/common/live_resize.h"
#include "ui/common/typeface.h"

namespace tarvelin {

LinkLabel::LinkLabel(const QString& caption, Qt::Alignment alignment, QWidget* parent)
    : QAbstractButton(parent), alignment_(alignment | Qt::AlignVCenter) {
  setText(caption);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  setCursor(Qt::PointingHandCursor);
  // Tab focus only: clicking the link does not move the focus to it.
  setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::SetWhiteBold() {
  SetTextColour(this, QColor(255, 255, 255));
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
}

QSize LinkLabel::sizeHint() const { return fontMetrics().size(Qt::TextSingleLine, text()); }

QRect LinkLabel::CaptionRect() const {
  return QStyle::alignedRect(layoutDirection(), alignment_, sizeHint(), rect());
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  // Enter follows the link as Space does.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

bool LinkLabel::hitButton(const QPoint& pos) const { return CaptionRect().contains(pos); }

void LinkLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // Draw returns true when it stretched an older picture during a resize drag, so the window is
  // marked to be drawn again sharp.
  if (picture_.Draw(painter, rect(), static_cast<int>(alignment_), text(), font(),
                    palette().color(QPalette::WindowText), InLiveResize(this)))
    NoteStretched(this);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(CaptionRect().adjusted(-2, 0, 1, -1));
  }
}

}  // namespace tarvelin
