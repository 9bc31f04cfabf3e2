#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QString>

#include "ui/common/pixel_ratio.h"

namespace tarvelin {

// One piece of text drawn once as a picture of just its letters, then only
// copied while nothing about it changes. Glyphs as large as a zoomed table's
// are beyond the toolkit's glyph cache: without the picture every repaint
// would outline and fill each letter anew.
class TextPicture {
 public:
  // Draws `text` as drawText would in `box` with `flags`, in `font` and `color`.
  // With `mayStretch` (the window's edge is being dragged, see LiveResize) the
  // picture drawn for another size of the same text is stretched to this one
  // instead; true when it was.
  bool Draw(QPainter& painter, const QRect& box, int flags, const QString& text, const QFont& font,
            const QColor& color, bool mayStretch = false);

 private:
  struct Look {
    QString text;
    QFont font;
    QColor color;
    QSize size;
    int flags = 0;
    qreal ratio = 0;
    QSize dpi;  // a font in points is as large as on the device it is copied to
    bool operator==(const Look&) const = default;
  };
  void Render(const Look& look, const QPaintDevice* device);
  // The picture drawn for `look_` fits `look` but for the size of the font.
  bool Stretches(const Look& look) const;

  Look look_;
  QPixmap picture_;
  QPoint at_;  // the picture's place in the box
};

// A label of plain text drawn through a TextPicture; anything else (rich
// text, a picture, a frame, a disabled label) is drawn as by any label.
class PictureLabel : public QLabel {
  Q_OBJECT

 public:
  explicit PictureLabel(QWidget* parent = nullptr) : QLabel(parent) {}
  PictureLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TextPicture picture_;
};

}  // namespace tarvelin
