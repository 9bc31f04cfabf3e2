#include "ui/pictures/suit_shapes.h"

#include <QPainter>
#include <QTransform>
#include <initializer_list>

namespace tarvelin {
namespace {

// One cubic Bézier piece of the right half of a symbol.
struct Piece {
  QPointF control1;
  QPointF control2;
  QPointF end;
};

QPointF Mirrored(QPointF p) { return {-p.x(), p.y()}; }

// Every symbol is symmetric about the vertical axis: its right half runs from
// `top` on the axis down to the last piece's end, also on the axis, and the
// left half is the same pieces mirrored and walked back.
QPainterPath SymmetricShape(QPointF top, std::initializer_list<Piece> rightHalf) {
  QPainterPath path(top);
  for (const Piece& piece : rightHalf)
    path.cubicTo(piece.control1, piece.control2, piece.end);
  const Piece* pieces = rightHalf.begin();
  for (auto i = static_cast<int>(rightHalf.size()) - 1; i >= 0; --i) {
    const QPointF start = i > 0 ? pieces[i - 1].end : top;
    path.cubicTo(Mirrored(pieces[i].control2), Mirrored(pieces[i].control1), Mirrored(start));
  }
  path.closeSubpath();
  return path;
}

// The flared stem shared by spades and clubs, from `topY` down to the foot.
QPainterPath Stem(qreal topY) {
  return SymmetricShape({0, topY}, {{{0.015, topY}, {0.03, topY}, {0.045, topY}},
                                    {{0.05, 0.36}, {0.1, 0.46}, {0.21, 0.5}},
                                    {{0.14, 0.5}, {0.07, 0.5}, {0, 0.5}}});
}

QPainterPath Spade() {
  const QPainterPath blade = SymmetricShape({0, -0.5}, {{{0.1, -0.33}, {0.49, -0.17}, {0.49, 0.08}},
                                                        {{0.49, 0.24}, {0.38, 0.31}, {0.26, 0.31}},
                                                        {{0.15, 0.31}, {0.06, 0.25}, {0, 0.15}}});
  return blade.united(Stem(0.05));
}

QPainterPath Club() {
  constexpr qreal kLeaf = 0.235;
  QPainterPath leaves;
  leaves.addEllipse(QPointF(0, -0.5 + kLeaf), kLeaf, kLeaf);
  leaves.addEllipse(QPointF(-0.265, 0.05), kLeaf, kLeaf);
  leaves.addEllipse(QPointF(0.265, 0.05), kLeaf, kLeaf);
  leaves.addEllipse(QPointF(0, -0.02), 0.12, 0.12);
  leaves.setFillRule(Qt::WindingFill);
  return leaves.simplified().united(Stem(0.02));
}

QPainterPath Diamond() {
  return SymmetricShape({0, -0.5}, {{{0.11, -0.31}, {0.25, -0.13}, {0.37, 0}},
                                    {{0.25, 0.13}, {0.11, 0.31}, {0, 0.5}}});
}

QPainterPath Heart() {
  return SymmetricShape({0, -0.29}, {{{0.03, -0.43}, {0.13, -0.5}, {0.25, -0.5}},
                                     {{0.39, -0.5}, {0.5, -0.39}, {0.5, -0.2}},
                                     {{0.5, 0.07}, {0.16, 0.28}, {0, 0.5}}});
}

}  // namespace

QPainterPath SuitShape(int suit) {
  switch (suit) {
    case 1:
      return Spade();
    case 2:
      return Club();
    case 3:
      return Diamond();
    case 4:
      return Heart();
    default:
      return {};
  }
}

bool IsRedSuit(int suit) { return suit == 3 || suit == 4; }

QColor SuitColor(int suit) { return IsRedSuit(suit) ? QColor(206, 17, 38) : QColor(24, 24, 32); }

void DrawSuit(QPainter& painter, int suit, QPointF centre, qreal height, bool upsideDown) {
  QTransform place;
  place.translate(centre.x(), centre.y());
  place.scale(height, height);
  if (upsideDown) place.rotate(180);
  painter.fillPath(place.map(SuitShape(suit)), SuitColor(suit));
}

}  // namespace tarvelin
