#pragma once

#include <QAbstractButton>

#include "ui/common/text_picture.h"

namespace tarvelin {

// An underlined caption that acts when clicked ("Далее", the offer slots). A
// button underneath, so the keyboard and assistive technology can press it
// too; its accessible name is its caption.
class LinkLabel : public QAbstractButton {
  Q_OBJECT

 public:
  LinkLabel(const QString& caption, Qt::Alignment alignment, QWidget* parent);

  // White and bold, so the link reads well on the table's green.
  void SetWhiteBold();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Only the caption itself is a link, not the blank width around it.
  bool hitButton(const QPoint& pos) const override;

 private:
  QRect CaptionRect() const;

  Qt::Alignment alignment_;
  TextPicture picture_;
};

}  // namespace tarvelin
