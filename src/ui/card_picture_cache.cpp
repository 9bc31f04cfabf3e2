/*
 * Hands out card pixmaps drawn by CardPicture, keeping one per key, and empties the whole cache
 * whenever a different device pixel ratio is asked for.
 */
#include "ui/card_picture_cache.h"

#include "ui/card_pictures.h"

namespace tarvelin {

const QPixmap& CardPictureCache::Picture(const QString& key, qreal devicePixelRatio) {
  if (!qFuzzyCompare(devicePixelRatio, ratio_)) {
    pictures_.clear();
    ratio_ = devicePixelRatio;
  }
  auto found = pictures_.find(key);
  if (found == pictures_.end()) found = pictures_.insert(key, CardPicture(key, devicePixelRatio));
  return *found;
}

}  // namespace tarvelin
