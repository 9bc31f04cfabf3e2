/*
 * Caches text as a pixmap of only its letters, drawn again only when its look changes, and
 * stretched rather than redrawn during a resize drag when only the font size differs.
 * TextPicture::Draw chooses among reuse, stretch and Render; PictureLabel uses it for plain-text
 * labels and leaves every other case to QLabel.
 */
#include "ui/common/text_picture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

#include "ui/common/live_resize.h"

namespace tarvelin {

namespace {

// Room around the letters' layout box for antialiased edges and overhangs.
constexpr int kBleed = 2;

// A font's size in its own unit: pixels when it has them, else points.
qreal FontSize(const QFont& font) {
  // pixelSize is not positive for a font set in points.
  return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

}  // namespace

bool TextPicture::Draw(QPainter& painter, const QRect& box, int flags, const QString& text,
                       const QFont& font, const QColor& color, bool mayStretch) {
  if (text.isEmpty() || box.isEmpty()) return false;
  const QPaintDevice* device = painter.device();
  const Look look{text,  font,
                  color, box.size(),
                  flags, PixelRatioOf(painter),
                  QSize(device->logicalDpiX(), device->logicalDpiY())};
  // Same look as the cached one: the picture is copied at its stored offset with no text drawn.
  if (look == look_ && !picture_.isNull()) {
    painter.drawPixmap(box.topLeft() + at_, picture_);
    return false;
  }
  if (mayStretch && Stretches(look)) {
    // The letters grow with the font, and so does their place in the box.
    const qreal scale = FontSize(look.font) / FontSize(look_.font);
    const QRectF place(QPointF(box.topLeft()) + QPointF(at_) * scale,
                       picture_.deviceIndependentSize() * scale);
    painter.drawPixmap(place, picture_, QRectF(picture_.rect()));
    return true;
  }
  Render(look, device);
  if (!picture_.isNull()) painter.drawPixmap(box.topLeft() + at_, picture_);
  return false;
}

bool TextPicture::Stretches(const Look& look) const {
  // Stretching needs a picture and every part of the look but the font size to match.
  if (picture_.isNull() || look.text != look_.text || look.color != look_.color ||
      look.flags != look_.flags || look.ratio != look_.ratio || look.dpi != look_.dpi)
    return false;
  QFont sized = look.font;
  // The new font given the old size must equal the old font, so only the size differs; a positive
  // old size keeps the division in Draw sound.
  if (look_.font.pixelSize() > 0) {
    sized.setPixelSize(look_.font.pixelSize());
  } else {
    sized.setPointSizeF(look_.font.pointSizeF());
  }
  return sized == look_.font && FontSize(look_.font) > 0;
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
  // The image holds ratio times the logical size: a 40x12 part at ratio 1.5 gives 60x18 pixels.
  QImage image(qRound(part.width() * look.ratio), qRound(part.height() * look.ratio),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(look.ratio);
  constexpr qreal kInchesPerMetre = 1 / 0.0254;
  // The device's logical DPI is carried over so point-sized fonts get the same pixel size; 96 dpi
  // becomes 3780 dots per metre.
  image.setDotsPerMeterX(qRound(look.dpi.width() * kInchesPerMetre));
  image.setDotsPerMeterY(qRound(look.dpi.height() * kInchesPerMetre));
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setFont(look.font);
    painter.setPen(look.color);
    // The text is laid out in the full box as on the device, but only the part lands in the image.
    painter.translate(-part.topLeft());
    painter.drawText(box, look.flags, look.text);
  }
  picture_ = QPixmap::fromImage(image);
}

void PictureLabel::paintEvent(QPaintEvent* event) {
  const bool richText =
      textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
  // Rich text, pixmaps, frames, indents, the disabled look and buddies fall back to QLabel's own
  // painting.
  if (richText || !pixmap().isNull() || frameWidth() > 0 || indent() > 0 || !isEnabled() ||
      buddy() != nullptr) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) |
                    (wordWrap() ? Qt::TextWordWrap : 0);
  if (picture_.Draw(painter, box, flags, text(), font(), palette().color(foregroundRole()),
                    InLiveResize(this)))
    NoteStretched(this);
}

}  // namespace tarvelin
