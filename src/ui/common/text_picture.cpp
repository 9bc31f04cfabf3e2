#include "ui/common/text_picture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace tarvelin {

namespace {

// Room around the letters' layout box for antialiased edges and overhangs.
constexpr int kBleed = 2;

}  // namespace

void TextPicture::Draw(QPainter& painter, const QRect& box, int flags, const QString& text,
                       const QFont& font, const QColor& color) {
  if (text.isEmpty() || box.isEmpty()) return;
  const QPaintDevice* device = painter.device();
  const Look look{text,  font,
                  color, box.size(),
                  flags, PixelRatioOf(painter),
                  QSize(device->logicalDpiX(), device->logicalDpiY())};
  if (!(look == look_) || picture_.isNull()) Render(look, device);
  if (!picture_.isNull()) painter.drawPixmap(box.topLeft() + at_, picture_);
}

void TextPicture::Render(const Look& look, const QPaintDevice* device) {
  look_ = look;
  const QRect box(QPoint(), look.size);
  // Only the letters' part of the box, so that the copy blends no more than
  // the text covers.
  const QRect letters =
      QFontMetrics(look.font, device).boundingRect(box, look.flags, look.text);
  const QRect part = letters.adjusted(-kBleed, -kBleed, kBleed, kBleed) & box;
  at_ = part.topLeft();
  if (part.isEmpty()) {
    picture_ = QPixmap();
    return;
  }
  QImage image(qRound(part.width() * look.ratio), qRound(part.height() * look.ratio),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(look.ratio);
  constexpr qreal kInchesPerMetre = 1 / 0.0254;
  image.setDotsPerMeterX(qRound(look.dpi.width() * kInchesPerMetre));
  image.setDotsPerMeterY(qRound(look.dpi.height() * kInchesPerMetre));
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setFont(look.font);
    painter.setPen(look.color);
    painter.translate(-part.topLeft());
    painter.drawText(box, look.flags, look.text);
  }
  picture_ = QPixmap::fromImage(image);
}

void PictureLabel::paintEvent(QPaintEvent* event) {
  const bool richText =
      textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
  if (richText || !pixmap().isNull() || frameWidth() > 0 || indent() > 0 || !isEnabled() ||
      buddy() != nullptr) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) |
                    (wordWrap() ? Qt::TextWordWrap : 0);
  picture_.Draw(painter, box, flags, text(), font(), palette().color(foregroundRole()));
}

}  // namespace tarvelin
