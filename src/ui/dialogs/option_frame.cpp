#include "ui/dialogs/option_frame.h"

#include <QPainter>

namespace tarvelin {

namespace {
// The caption starts this far from the frame's left edge.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;
}  // namespace

OptionFrame::OptionFrame(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
  setAccessibleName(caption);
}

void OptionFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  // An etched line: a dark one with a light one beside it.
  const QRect border = rect().adjusted(0, metrics.height() / 2, -2, -2);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(border);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(border.translated(1, 1));

  const QRect caption(kCaptionIndent, 0, metrics.horizontalAdvance(caption_) + 2 * kCaptionPadding,
                      metrics.height());
  painter.fillRect(caption, palette().window());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

}  // namespace tarvelin
