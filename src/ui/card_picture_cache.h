#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

namespace tarvelin {

// The card pictures of one window, drawn once per key at the screen's device
// pixel ratio and kept until the ratio changes (the window moved to another
// screen).
class CardPictureCache {
 public:
  const QPixmap& Picture(const QString& key, qreal devicePixelRatio);

 private:
  qreal ratio_ = 0;
  QHash<QString, QPixmap> pictures_;
};

}  // namespace tarvelin
