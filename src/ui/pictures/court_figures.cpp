/*
 * Draws the figure of a court card (ranks 11 to 13) inside a cream frame centred on the card. It
 * draws one half of the figure, clipped to the upper half of the frame, then draws the same half
 * again turned 180 degrees around the card's centre, so the figure reads the same both ways up.
 * Each half is built in a fixed order, with later parts covering earlier ones: hair, robe with
 * collar and badge, head, headwear by rank, and the object held in the hand. The robe and hair
 * colours come from a small palette chosen by the suit's colour and the rank. All coordinates are
 * relative to the card's centre, with y growing downwards.
 */
#include "ui/pictures/court_figures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "ui/pictures/card_pictures.h"
#include "ui/pictures/suit_shapes.h"

namespace tarvelin {
namespace {

// The frame between the two corner indices; the figure is drawn for its
// upper half around the card's centre and repeated upside down below.
constexpr qreal kHalfWidth = 18;
// On the 71 x 96 card this makes a 36 x 83 frame. Its left edge lies at 35.5 - 18 = 17.5, just
// past the 16-pixel index strip, and its top edge lies at 48 - 41.5 = 6.5.
constexpr qreal kHalfHeight = 41.5;
// The two halves meet on a slight diagonal, as on a printed court card.
constexpr qreal kDividerRise = 3.5;

const QColor kFrameFill(251, 246, 232);
const QColor kGold(214, 168, 58);
const QColor kGoldDark(150, 110, 30);
const QColor kSkin(246, 214, 186);
const QColor kInk(50, 36, 30);
const QColor kWhite(255, 255, 255);

// The colours that change from card to card: the robe and its shade by suit colour, the hair by
// rank.
struct Palette {
  QColor robe;
  QColor robeShade;
  QColor hair;
};

// Red suits get a crimson robe and the other suits a dark blue one. Rank 13 gets grey hair, rank
// 12 golden hair, and any other rank brown hair.
Palette PaletteOf(int rank, int suit) {
  const bool red = IsRedSuit(suit);
  Palette palette;
  palette.robe = red ? QColor(196, 24, 44) : QColor(34, 44, 78);
  palette.robeShade = red ? QColor(150, 14, 30) : QColor(20, 26, 48);
  palette.hair = rank == 13   ? QColor(190, 190, 196)
                 : rank == 12 ? QColor(204, 150, 60)
                              : QColor(110, 70, 38);
  return palette;
}

// Fills and outlines `path` in one call. Round caps and joins keep the thin outlines smooth at the
// sharp corners of crowns and collars.
void Fill(QPainter& painter, const QPainterPath& path, const QColor& fill,
          const QColor& outline = kInk, qreal width = 0.5) {
  painter.setBrush(fill);
  painter.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
}

// The hem at y = 4 lies below the dividing diagonal at every x the robe covers (at x = -16 the
// diagonal is at y ≈ 3.1). The clip therefore cuts the robe exactly along the seam, leaving no
// gap.
QPainterPath Robe() {
  QPainterPath robe(QPointF(-16, 4));
  robe.lineTo(-15, -8);
  robe.cubicTo(-14.5, -12, -12, -14, -8, -14.2);
  robe.lineTo(8, -14.2);
  robe.cubicTo(12, -14, 14.5, -12, 15, -8);
  robe.lineTo(16, 4);
  robe.closeSubpath();
  return robe;
}

// The king's ermine over the shoulders, the queen's lace, the jack's collar.
void DrawCollar(QPainter& painter, int rank) {
  if (rank == 13) {
    QPainterPath ermine(QPointF(-14.8, -8.5));
    ermine.cubicTo(-14, -12.5, -11, -14.2, -5, -14.2);
    ermine.lineTo(5, -14.2);
    ermine.cubicTo(11, -14.2, 14, -12.5, 14.8, -8.5);
    ermine.cubicTo(11, -10.8, 6, -11, 0, -10.8);
    ermine.cubicTo(-6, -11, -11, -10.8, -14.8, -8.5);
    Fill(painter, ermine, kWhite, QColor(200, 200, 200), 0.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    for (const qreal x : {-11.5, -6.0, 6.0, 11.5}) {
      // The outer two spots sit lower (y = -11) than the inner two (y = -12.4), following the
      // ermine's curved lower edge.
      painter.drawEllipse(QPointF(x, std::abs(x) > 10 ? -11 : -12.4), 0.55, 0.75);
    }
  } else if (rank == 12) {
    QPainterPath lace(QPointF(-8, -14.2));
    lace.lineTo(8, -14.2);
    // Four curves of 4 pixels each, running right to left: `right` takes the values 8, 4, 0 and
    // -4, and each curve ends at `right` - 4. The last one ends at (-8, -12.2), and closing the
    // path returns to the start at (-8, -14.2).
    for (int scallop = 0; scallop < 4; ++scallop) {
      const qreal right = 8 - 4 * scallop;
      lace.quadTo(right - 2, -9.5, right - 4, -12.2);
    }
    lace.closeSubpath();
    Fill(painter, lace, kWhite, kInk, 0.4);
    painter.setPen(QPen(kGold, 1));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. Running from 200 to 340 degrees passes through 270,
    // the bottom of the ellipse, so this is a gold arc hanging at the neck.
    painter.drawArc(QRectF(-3.2, -17.5, 6.4, 5), 200 * 16, 140 * 16);
  } else {
    // A V-shaped collar with a 3.5-pixel notch, its outer point at y = -7.5 and its inner point at
    // y = -10.5.
    QPainterPath collar(QPointF(-6, -14.2));
    collar.lineTo(0, -7.5);
    collar.lineTo(6, -14.2);
    collar.lineTo(3.5, -14.2);
    collar.lineTo(0, -10.5);
    collar.lineTo(-3.5, -14.2);
    collar.closeSubpath();
    Fill(painter, collar, kGold, kGoldDark);
  }
}

void DrawRobe(QPainter& painter, int rank, int suit, const Palette& palette) {
  // The robe first, then the central band and the collar over it. The badge comes last, so it lies
  // on top of the robe.
  Fill(painter, Robe(), palette.robe);
  QPainterPath band;
  band.addRect(QRectF(-1.5, -10.5, 3, 15));
  Fill(painter, band, kGold, kGoldDark, 0.4);
  DrawCollar(painter, rank);
  // The suit worn on the chest.
  QPainterPath badge;
  badge.addEllipse(QPointF(-8.5, -4.5), 3.8, 3.8);
  Fill(painter, badge, kWhite, kGoldDark, 0.7);
  DrawSuit(painter, suit, {-8.5, -4.5}, 4.8);
}

void DrawHair(QPainter& painter, int rank, const Palette& palette) {
  const QColor outline = palette.hair.darker(150);
  // Rank 12 has long hair reaching the shoulders at y = -13.5; the others have an ellipse behind
  // the head. Hair is drawn before the robe and head, so those cover all of it but its edges.
  if (rank == 12) {
    QPainterPath hair(QPointF(0, -30.5));
    hair.cubicTo(-6, -30.5, -7.5, -26, -7.5, -21);
    hair.cubicTo(-7.5, -17, -8.5, -15, -9, -13.5);
    hair.lineTo(9, -13.5);
    hair.cubicTo(8.5, -15, 7.5, -17, 7.5, -21);
    hair.cubicTo(7.5, -26, 6, -30.5, 0, -30.5);
    Fill(painter, hair, palette.hair, outline);
  } else {
    QPainterPath hair;
    hair.addEllipse(QPointF(0, -23.6), 6.6, 7);
    Fill(painter, hair, palette.hair, outline);
  }
}

void DrawHead(QPainter& painter, int rank, const Palette& palette) {
  QPainterPath neck;
  neck.addRect(QRectF(-2.2, -18, 4.4, 4));
  // The outline is in skin colour, so no ink line separates the neck from the face.
  Fill(painter, neck, kSkin, kSkin, 0.1);
  QPainterPath face;
  face.addEllipse(QPointF(0, -23), 5.6, 6.4);
  Fill(painter, face, kSkin);

  if (rank == 13) {
    QPainterPath beard(QPointF(-5.6, -23));
    beard.cubicTo(-5.6, -17, -3, -13, 0, -12);
    beard.cubicTo(3, -13, 5.6, -17, 5.6, -23);
    beard.cubicTo(4.5, -20, 2, -19.8, 0, -20.8);
    beard.cubicTo(-2, -19.8, -4.5, -20, -5.6, -23);
    Fill(painter, beard, palette.hair, palette.hair.darker(160));
  } else if (rank == 11) {
    QPainterPath fringe(QPointF(-5.8, -22.5));
    fringe.cubicTo(-6, -27.5, -3.5, -29.6, 0, -29.6);
    fringe.cubicTo(3.5, -29.6, 6, -27.5, 5.8, -22.5);
    fringe.cubicTo(4.5, -25.5, 1.5, -26.2, 0, -26.2);
    fringe.cubicTo(-1.5, -26.2, -4.5, -25.5, -5.8, -22.5);
    Fill(painter, fringe, palette.hair, palette.hair.darker(150));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kInk);
  painter.drawEllipse(QPointF(-2.1, -23.8), 0.65, 0.7);
  painter.drawEllipse(QPointF(2.1, -23.8), 0.65, 0.7);
  // Rank 13's beard covers the area from y = -20.8 down at the centre, where the mouth would be
  // drawn, so that rank has no mouth.
  if (rank != 13) {
    painter.setPen(QPen(QColor(170, 100, 90), 0.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(-1.1, -20), QPointF(1.1, -20));
  }
}

void DrawCrown(QPainter& painter, const Palette& palette) {
  QPainterPath crown(QPointF(-5.8, -28));
  crown.lineTo(-6.8, -36);
  crown.lineTo(-3.3, -32);
  crown.lineTo(0, -37.5);
  crown.lineTo(3.3, -32);
  crown.lineTo(6.8, -36);
  crown.lineTo(5.8, -28);
  crown.closeSubpath();
  Fill(painter, crown, kGold, kGoldDark);
  painter.setPen(QPen(kGoldDark, 0.4));
  painter.setBrush(kWhite);
  // Each pearl sits slightly above the tip it crowns, so it reads as resting on the point.
  for (const QPointF pearl : {QPointF(-6.8, -36.3), QPointF(0, -37.8), QPointF(6.8, -36.3)}) {
    painter.drawEllipse(pearl, 1.05, 1.05);
  }
  painter.setBrush(palette.robe);
  painter.drawEllipse(QPointF(0, -30), 1.2, 1.2);
}

void DrawQueensCrown(QPainter& painter, const Palette& palette) {
  QPainterPath crown(QPointF(-5, -28.6));
  crown.lineTo(-5.6, -33.5);
  crown.quadTo(-4, -31.5, -2.6, -33);
  crown.lineTo(0, -35.5);
  crown.lineTo(2.6, -33);
  crown.quadTo(4, -31.5, 5.6, -33.5);
  crown.lineTo(5, -28.6);
  crown.closeSubpath();
  Fill(painter, crown, kGold, kGoldDark);
  painter.setPen(QPen(kGoldDark, 0.4));
  painter.setBrush(kWhite);
  for (const QPointF pearl : {QPointF(-5.6, -33.8), QPointF(0, -35.8), QPointF(5.6, -33.8)}) {
    painter.drawEllipse(pearl, 0.85, 0.85);
  }
  painter.setBrush(palette.robe);
  painter.drawEllipse(QPointF(0, -30.6), 1, 1);
}

// The feather is drawn first, so the cap hides its root.
void DrawCap(QPainter& painter, const Palette& palette) {
  QPainterPath feather(QPointF(3, -31));
  feather.cubicTo(7, -37.5, 12, -38, 15.5, -35);
  feather.cubicTo(11.5, -34.8, 7.5, -33.5, 3, -30);
  Fill(painter, feather, kWhite, kInk.lighter(200), 0.4);
  QPainterPath cap(QPointF(-6.8, -27.5));
  cap.cubicTo(-7.8, -33.5, -2, -35.5, 2, -35);
  cap.cubicTo(6.5, -34.5, 8.5, -31, 6.8, -27.5);
  cap.closeSubpath();
  Fill(painter, cap, palette.robe, palette.robeShade);
  QPainterPath brim;
  brim.addRoundedRect(QRectF(-7.2, -29, 14.4, 2.4), 1.1, 1.1);
  Fill(painter, brim, kGold, kGoldDark);
}

// What each holds in his right hand: a sceptre, a flower, a halberd.
void DrawAttribute(QPainter& painter, int rank) {
  // The sceptre and halberd shafts start at y = 2, below the hand, and the flower stem starts at
  // the hand. The fist, drawn last, covers each of these where the hand holds it.
  const QPointF hand(12.2, -6);
  if (rank == 13) {
    painter.setPen(QPen(kGoldDark, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, 2), QPointF(12.8, -27));
    QPainterPath orb;
    orb.addEllipse(QPointF(12.8, -29.2), 2.3, 2.3);
    Fill(painter, orb, kGold, kGoldDark);
    painter.setPen(QPen(kGoldDark, 0.5));
    painter.drawLine(QPointF(12.8, -31.5), QPointF(12.8, -33.5));
    painter.drawLine(QPointF(11.8, -32.6), QPointF(13.8, -32.6));
  } else if (rank == 12) {
    painter.setPen(QPen(QColor(70, 120, 60), 0.9, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(hand, QPointF(13, -19));
    painter.setPen(QPen(kGoldDark, 0.4));
    painter.setBrush(kWhite);
    for (int petal = 0; petal < 5; ++petal) {
      painter.save();
      painter.translate(13, -21);
      painter.rotate(petal * 72);
      painter.drawEllipse(QPointF(0, -1.8), 1.3, 1.9);
      painter.restore();
    }
    painter.setBrush(kGold);
    painter.drawEllipse(QPointF(13, -21), 1.1, 1.1);
  } else {
    painter.setPen(QPen(QColor(120, 84, 40), 1.3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, 2), QPointF(12.6, -33));
    QPainterPath blade(QPointF(12.8, -31));
    blade.cubicTo(15, -31.5, 16.5, -30, 16.8, -27);
    blade.cubicTo(16.8, -25, 16, -24, 15.2, -23.5);
    blade.cubicTo(15, -25.5, 14, -26.5, 12.8, -26.5);
    blade.closeSubpath();
    // A second subpath, the spear point, sits above the shaft's top end at y = -33 and is filled
    // together with the blade.
    blade.moveTo(12.6, -38.5);
    blade.lineTo(14, -33);
    blade.lineTo(11.2, -33);
    blade.closeSubpath();
    Fill(painter, blade, QColor(210, 214, 222), kInk, 0.4);
  }
  QPainterPath fist;
  fist.addEllipse(hand, 1.9, 1.9);
  Fill(painter, fist, kSkin, kInk, 0.4);
}

// The order is what makes the parts overlap correctly: hair behind the robe, the face over the
// collar, headwear over the hair, and the held object in front of everything.
void DrawHalf(QPainter& painter, int rank, int suit, const Palette& palette) {
  DrawHair(painter, rank, palette);
  DrawRobe(painter, rank, suit, palette);
  DrawHead(painter, rank, palette);
  if (rank == 13) {
    DrawCrown(painter, palette);
  } else if (rank == 12) {
    DrawQueensCrown(painter, palette);
  } else {
    DrawCap(painter, palette);
  }
  DrawAttribute(painter, rank);
}

}  // namespace

void DrawCourtFigure(QPainter& painter, int rank, int suit) {
  const Palette palette = PaletteOf(rank, suit);
  const QRectF frame(-kHalfWidth, -kHalfHeight, 2 * kHalfWidth, 2 * kHalfHeight);
  // Saving and restoring the painter leaves the caller's transform, pen and brush as they were,
  // since the figure translates the origin to the card's centre.
  painter.save();
  painter.translate(kCardWidth / 2.0, kCardHeight / 2.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kFrameFill);
  painter.drawRect(frame);

  // The lower edge runs from (18, -3.5) to (-18, 3.5), through the centre. Turned 180 degrees,
  // this edge maps onto itself, so the two clipped halves meet exactly, with no overlap and no
  // gap.
  const QPolygonF upperHalf({QPointF(-kHalfWidth, -kHalfHeight), QPointF(kHalfWidth, -kHalfHeight),
                             QPointF(kHalfWidth, -kDividerRise),
                             QPointF(-kHalfWidth, kDividerRise)});
  for (const bool upsideDown : {false, true}) {
    painter.save();
    if (upsideDown) painter.rotate(180);
    QPainterPath clip;
    clip.addPolygon(upperHalf);
    // The clip is set after the rotation, so the same polygon clips the upper half first and the
    // lower half second.
    painter.setClipPath(clip);
    DrawHalf(painter, rank, suit, palette);
    painter.restore();
  }

  painter.setPen(QPen(kGoldDark, 0.8));
  // Drawn along the same diagonal after both halves, so it covers the seam where they meet.
  painter.drawLine(QPointF(-kHalfWidth, kDividerRise), QPointF(kHalfWidth, -kDividerRise));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(SuitColor(suit), 1));
  painter.drawRect(frame);
  painter.setPen(QPen(kGold, 0.6));
  painter.drawRect(frame.adjusted(1.5, 1.5, -1.5, -1.5));
  painter.restore();
}

}  // namespace tarvelin
