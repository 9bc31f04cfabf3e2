#include "ui/pictures/card_pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "cards/deck.h"
#include "ui/pictures/court_figures.h"
#include "ui/pictures/suit_shapes.h"

namespace tarvelin {
namespace {

constexpr QRectF kCardRect(0, 0, kCardWidth, kCardHeight);
constexpr qreal kCornerRadius = 4.5;
constexpr qreal kCentreX = kCardWidth / 2.0;
constexpr qreal kCentreY = kCardHeight / 2.0;

// The index sits in the strip of a card that stays in sight when the next
// card of a hand lies over it, 16 pixels to the right.
constexpr qreal kIndexStripWidth = 16;
constexpr qreal kIndexCentreX = kIndexStripWidth / 2.0;
constexpr qreal kIndexRankTop = 3.5;
constexpr qreal kIndexRankHeight = 12;
constexpr qreal kIndexRankMaxWidth = 13.5;
constexpr qreal kIndexSuitCentreY = 25.5;
constexpr qreal kIndexSuitHeight = 11.5;

// Pips of 7 to 10 lie between the two indices, in two columns and a centre
// one, from kPipTop to kPipBottom.
constexpr qreal kPipColumnOffset = 12;
constexpr qreal kPipTop = 16.5;
constexpr qreal kPipBottom = 79.5;
constexpr qreal kPipHeight = 12.5;

const QColor kPaper(255, 255, 255);
const QColor kEdge(110, 110, 110);
const QColor kGold(196, 160, 82);
const QColor kBackBlue(22, 50, 118);
const QColor kBackLight(112, 146, 214);
// The veil and hatch of a card that may not be played now.
const QColor kDimVeil(0, 0, 0, 120);
const QColor kDimHatch(255, 255, 255, 90);

std::optional<Card> CardOfKey(const QString& key) {
  // The 32 names, made once: a table shows many places every deal.
  static const QHash<QString, Card> kCards = [] {
    QHash<QString, Card> cards;
    for (std::int16_t suit = 1; suit <= 4; ++suit) {
      for (std::int16_t rank = 7; rank <= 14; ++rank) {
        const Card card{rank, suit, kHeld};
        cards.insert(QString::fromStdString(CardName(card)), card);
      }
    }
    return cards;
  }();
  const auto found = kCards.constFind(key);
  if (found == kCards.constEnd()) return std::nullopt;
  return *found;
}

// Russian indices: digits for 7 to 10, the initial letter of Валет, Дама,
// Король and Туз for the others.
QString RankMark(int rank) {
  static constexpr std::array<const char16_t*, 8> kMarks = {u"7", u"8", u"9", u"10",
                                                            u"В", u"Д", u"К", u"Т"};
  return QString::fromUtf16(kMarks[static_cast<std::size_t>(rank - 7)]);
}

// The rank mark as an outline whose capital height is `capHeight`, centred
// on x = 0 with its baseline on y = 0; "10" is narrowed to `maxWidth`.
QPainterPath RankGlyph(int rank, qreal capHeight, qreal maxWidth) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::Bold);
  font.setPixelSize(100);
  font.setLetterSpacing(QFont::PercentageSpacing, 90);
  QPainterPath glyph;
  glyph.addText(0, 0, font, RankMark(rank));
  const QRectF bounds = glyph.boundingRect();
  // A font that reports no capital height is measured by its digits instead.
  const qreal fontCapHeight = QFontMetricsF(font).capHeight();
  const qreal scale = capHeight / (fontCapHeight > 0 ? fontCapHeight : bounds.height());
  const qreal scaleX = std::min(scale, maxWidth / bounds.width());
  QTransform place;
  place.scale(scaleX, scale);
  place.translate(-bounds.center().x(), 0);
  return place.map(glyph);
}

void DrawCardBlank(QPainter& painter, const QColor& fill) {
  painter.setPen(QPen(kEdge, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(kCardRect.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
}

// Top left, and the same turned round in the bottom right corner.
void DrawIndex(QPainter& painter, const Card& card) {
  const QPainterPath rank = RankGlyph(card.Rank, kIndexRankHeight, kIndexRankMaxWidth);
  for (const bool upsideDown : {false, true}) {
    painter.save();
    if (upsideDown) {
      painter.translate(kCardWidth, kCardHeight);
      painter.rotate(180);
    }
    painter.fillPath(rank.translated(kIndexCentreX, kIndexRankTop + kIndexRankHeight),
                     SuitColor(card.Suit));
    DrawSuit(painter, card.Suit, {kIndexCentreX, kIndexSuitCentreY}, kIndexSuitHeight);
    painter.restore();
  }
}

// Where the pips of a rank lie: column -1, 0 or 1, and the height as a share
// of the way from the top row to the bottom one.
struct Pip {
  int column;
  qreal row;
};

std::vector<Pip> PipLayout(int rank) {
  std::vector<Pip> pips;
  const int rows = rank >= 9 ? 4 : 3;
  for (int row = 0; row < rows; ++row) {
    for (const int column : {-1, 1}) {
      pips.push_back({column, row / qreal(rows - 1)});
    }
  }
  switch (rank) {
    case 7:
      pips.push_back({0, 0.25});
      break;
    case 8:
      pips.push_back({0, 0.25});
      pips.push_back({0, 0.75});
      break;
    case 9:
      pips.push_back({0, 0.5});
      break;
    case 10:
      pips.push_back({0, 1 / 6.0});
      pips.push_back({0, 5 / 6.0});
      break;
  }
  return pips;
}

void DrawPips(QPainter& painter, const Card& card) {
  for (const Pip& pip : PipLayout(card.Rank)) {
    const QPointF centre(kCentreX + pip.column * kPipColumnOffset,
                         kPipTop + pip.row * (kPipBottom - kPipTop));
    DrawSuit(painter, card.Suit, centre, kPipHeight, pip.row > 0.5);
  }
}

// A large symbol in a fine gold ring with four small lozenges on it.
void DrawAce(QPainter& painter, int suit) {
  const QPointF centre(kCentreX, kCentreY);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kGold, 0.9));
  painter.drawEllipse(centre, 22.5, 22.5);
  painter.setPen(QPen(kGold, 0.5));
  painter.drawEllipse(centre, 20.5, 20.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kGold);
  for (int quarter = 0; quarter < 4; ++quarter) {
    painter.save();
    painter.translate(centre);
    painter.rotate(45 + quarter * 90);
    painter.drawPolygon(QPolygonF(
        {QPointF(0, -19.5), QPointF(1.6, -21.5), QPointF(0, -23.5), QPointF(-1.6, -21.5)}));
    painter.restore();
  }
  DrawSuit(painter, suit, centre, 30);
}

void DrawFace(QPainter& painter, const Card& card) {
  DrawCardBlank(painter, kPaper);
  if (card.Rank <= 10) {
    DrawPips(painter, card);
  } else if (card.Rank == 14) {
    DrawAce(painter, card.Suit);
  } else {
    DrawCourtFigure(painter, card.Rank, card.Suit);
  }
  DrawIndex(painter, card);
}

// A lattice of fine light lines over deep blue with a dot in every mesh,
// framed in white, with a rosette in the middle.
void DrawBack(QPainter& painter) {
  DrawCardBlank(painter, kPaper);
  const QRectF field = kCardRect.adjusted(4, 4, -4, -4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBackBlue);
  painter.drawRoundedRect(field, 2.5, 2.5);

  painter.save();
  painter.setClipRect(field);
  // Lines at 45 degrees kMesh apart, one pair crossing at the centre so the
  // pattern is symmetric; a dot sits in the middle of every mesh.
  constexpr qreal kMesh = 5;
  const QPointF centre(kCentreX, kCentreY);
  const qreal h = field.height();
  const int lines = qCeil((field.width() / 2 + h / 2) / kMesh);
  painter.setPen(QPen(kBackLight, 0.6));
  for (int i = -lines; i <= lines; ++i) {
    const QPointF through(centre.x() + i * kMesh, centre.y());
    painter.drawLine(through - QPointF(h, h), through + QPointF(h, h));
    painter.drawLine(through - QPointF(h, -h), through + QPointF(h, -h));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(190, 206, 240));
  const int rows = qCeil(h / kMesh);
  const int columns = qCeil(field.width() / 2 / kMesh);
  for (int row = -rows; row <= rows; ++row) {
    const qreal y = centre.y() + row * kMesh / 2;
    const qreal shift = row % 2 == 0 ? kMesh / 2 : 0;
    for (int column = -columns; column <= columns; ++column) {
      painter.drawEllipse(QPointF(centre.x() + shift + column * kMesh, y), 0.55, 0.55);
    }
  }
  painter.restore();

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kPaper, 0.8));
  painter.drawRoundedRect(field.adjusted(2, 2, -2, -2), 1.5, 1.5);

  painter.setPen(QPen(kPaper, 0.9));
  painter.setBrush(kBackBlue);
  painter.drawEllipse(centre, 13, 13);
  painter.setPen(QPen(kBackLight, 0.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 11.2, 11.2);
  painter.setPen(Qt::NoPen);
  for (int petal = 0; petal < 16; ++petal) {
    const bool large = petal % 2 == 0;
    painter.save();
    painter.translate(centre);
    painter.rotate(petal * 22.5);
    painter.setBrush(large ? kBackLight : kPaper);
    if (large) {
      painter.drawEllipse(QPointF(0, -5.6), 2.1, 4.4);
    } else {
      painter.drawEllipse(QPointF(0, -7.2), 0.9, 1.9);
    }
    painter.restore();
  }
  painter.setBrush(kPaper);
  painter.drawEllipse(centre, 2.2, 2.2);
  painter.setBrush(kBackBlue);
  painter.drawEllipse(centre, 0.9, 0.9);
}

// Renders at logical size times the ratio, so the toolkit shows it 1:1 on a
// high-DPI screen instead of stretching a 71 x 96 picture.
template <typename Draw>
QPixmap Render(QSize logical, qreal devicePixelRatio, Draw draw) {
  const QSize physical(qRound(logical.width() * devicePixelRatio),
                       qRound(logical.height() * devicePixelRatio));
  QImage image(physical, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One scale for both directions, the card centred: a place a pixel wider
    // or taller than the card's proportions (its edges are rounded to the
    // zoom) would otherwise stretch every line, and the toolkit strokes a
    // stretched pen some ten times slower.
    const qreal scale = std::min(physical.width() / qreal(kCardWidth),
                                 physical.height() / qreal(kCardHeight));
    painter.translate((physical.width() - kCardWidth * scale) / 2,
                      (physical.height() - kCardHeight * scale) / 2);
    painter.scale(scale, scale);
    draw(painter);
  }
  image.setDevicePixelRatio(devicePixelRatio);
  return QPixmap::fromImage(image);
}

QString CacheKey(QStringView kind, const QString& key, QSize logicalSize, qreal devicePixelRatio) {
  return QStringLiteral("tarvelin-%1:%2:%3x%4@%5")
      .arg(kind, key, QString::number(logicalSize.width()), QString::number(logicalSize.height()),
           QString::number(devicePixelRatio, 'g', 6));
}

}  // namespace

bool HasCardPicture(const QString& key) {
  return key == CardBackKey() || CardOfKey(key).has_value();
}

QPixmap CardPicture(const QString& key, qreal devicePixelRatio) {
  return CardPicture(key, QSize(kCardWidth, kCardHeight), devicePixelRatio);
}

QPixmap CardPicture(const QString& key, QSize logicalSize, qreal devicePixelRatio) {
  if (devicePixelRatio <= 0 || logicalSize.isEmpty()) return {};
  const QString cacheKey = CacheKey(u"card", key, logicalSize, devicePixelRatio);
  QPixmap picture;
  if (QPixmapCache::find(cacheKey, &picture)) return picture;

  if (key == CardBackKey()) {
    picture = Render(logicalSize, devicePixelRatio, [](QPainter& painter) { DrawBack(painter); });
  } else if (const std::optional<Card> card = CardOfKey(key)) {
    picture = Render(logicalSize, devicePixelRatio, [&](QPainter& painter) { DrawFace(painter, *card); });
  } else {
    return {};
  }
  QPixmapCache::insert(cacheKey, picture);
  return picture;
}

QPixmap DimmedCardPicture(const QString& key, QSize logicalSize, qreal devicePixelRatio) {
  const QPixmap face = CardPicture(key, logicalSize, devicePixelRatio);
  if (face.isNull()) return face;
  const QString cacheKey = CacheKey(u"dimmed", key, logicalSize, devicePixelRatio);
  QPixmap picture;
  if (QPixmapCache::find(cacheKey, &picture)) return picture;

  QImage image = face.toImage();
  image.setDevicePixelRatio(1);
  {
    // Drawn in the picture's own pixels: the hatch's lines lie as far apart,
    // for the card's size, at every pixel ratio.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = image.width() / qreal(kCardWidth);
    QPainterPath card;
    card.addRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius * scale,
                        kCornerRadius * scale);
    painter.fillPath(card, kDimVeil);
    QBrush hatch(kDimHatch, Qt::BDiagPattern);
    hatch.setTransform(QTransform::fromScale(scale, scale));
    painter.fillPath(card, hatch);
  }
  image.setDevicePixelRatio(devicePixelRatio);
  picture = QPixmap::fromImage(image);
  QPixmapCache::insert(cacheKey, picture);
  return picture;
}

}  // namespace tarvelin
