#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace tarvelin {

// The four suit symbols as vector outlines, so a card looks the same on every
// system whatever its fonts. Suits are numbered as in Card: 1 пик, 2 треф,
// 3 бубен, 4 черв.

// The outline of a suit, one unit high, centred on the origin, point or stem
// downwards as printed on a card. Empty for a number outside 1..4.
QPainterPath SuitShape(int suit);

// Hearts and diamonds are red, spades and clubs black.
bool IsRedSuit(int suit);
QColor SuitColor(int suit);

// Fills the suit's outline `height` logical pixels high around `centre`,
// turned upside down for the lower half of a card.
void DrawSuit(QPainter& painter, int suit, QPointF centre, qreal height, bool upsideDown = false);

}  // namespace tarvelin
