#pragma once

#include <QPixmap>
#include <QString>

namespace tarvelin {

// Logical size of every card picture: 71 x 96 device-independent pixels.
constexpr int kCardWidth = 71;
constexpr int kCardHeight = 96;

// The key of the back of a card.
inline QString CardBackKey() { return QStringLiteral("Рубашка"); }

// The picture of one card, found by its CardName ("7 бубен", "Валет пик",
// "Туз черв") or by "Рубашка" for the back, drawn at the given device pixel
// ratio so that it stays sharp on high-DPI screens. An unknown key gives a
// null pixmap.
QPixmap CardPicture(const QString& key, qreal devicePixelRatio);
// Whether `key` names a card or the back, so that CardPicture draws it.
bool HasCardPicture(const QString& key);
// The same picture drawn for a card shown at `logicalSize` (the table's
// zoom): drawn anew at that size, never a scaled bitmap.
QPixmap CardPicture(const QString& key, QSize logicalSize, qreal devicePixelRatio);
// The same card darkened and hatched, for a card that may not be played now:
// it reads as "not now" by brightness and pattern, not by a colour some
// players cannot tell apart.
QPixmap DimmedCardPicture(const QString& key, QSize logicalSize, qreal devicePixelRatio);

}  // namespace tarvelin
