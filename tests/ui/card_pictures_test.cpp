#include "ui/pictures/card_pictures.h"

#include <QImage>
#include <QPixmapCache>
#include <QtTest>

#include "cards/deck.h"

namespace tarvelin {
namespace {

struct Face {
  Card card;
  QString key;
};

std::vector<Face> AllFaces() {
  std::vector<Face> faces;
  for (std::int16_t suit = 1; suit <= 4; ++suit) {
    for (std::int16_t rank = 7; rank <= 14; ++rank) {
      const Card card{rank, suit, kHeld};
      faces.push_back({card, QString::fromStdString(CardName(card))});
    }
  }
  return faces;
}

QStringList AllKeys() {
  QStringList keys;
  for (const Face& face : AllFaces())
    keys << face.key;
  keys << CardBackKey();
  return keys;
}

QImage Pixels(const QString& key, qreal ratio = 1) {
  return CardPicture(key, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Clearly red to the eye: no dark, grey, gold or skin tone passes.
bool IsRed(QRgb pixel) {
  const int r = qRed(pixel);
  return qAlpha(pixel) > 200 && r > 140 && qGreen(pixel) < r / 2 && qBlue(pixel) < r / 2;
}

int RedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      count += IsRed(image.pixel(x, y));
  }
  return count;
}

// Pixels that look different, not merely a shade apart after anti-aliasing.
int VisiblyDifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int distance = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                           std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
      count += distance > 96;
    }
  }
  return count;
}

// The part of a card that stays in sight in a hand, where the next card lies
// 240 twips (16 pixels) further right.
constexpr int kVisibleStrip = 16;

}  // namespace

class CardPicturesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyKeyGivesACardSizedPictureAtTheRatio_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("physical");
    QTest::newRow("ordinary screen") << qreal(1) << QSize(71, 96);
    QTest::newRow("high-DPI screen") << qreal(2) << QSize(142, 192);
    QTest::newRow("ratio 1.5") << qreal(1.5) << QSize(107, 144);
    QTest::newRow("ordinary screen again after the others") << qreal(1) << QSize(71, 96);
  }
  void everyKeyGivesACardSizedPictureAtTheRatio() {
    QFETCH(qreal, ratio);
    QFETCH(QSize, physical);
    const QStringList keys = AllKeys();
    QCOMPARE(keys.size(), 33);
    for (const QString& key : keys) {
      const QPixmap picture = CardPicture(key, ratio);
      QVERIFY2(!picture.isNull(), qPrintable(key));
      QCOMPARE(picture.size(), physical);
      QCOMPARE(picture.devicePixelRatio(), ratio);
      QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(kCardWidth, kCardHeight));
    }
  }

  void allPicturesDiffer_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("ordinary screen") << qreal(1);
    QTest::newRow("high-DPI screen") << qreal(2);
  }
  void allPicturesDiffer() {
    QFETCH(qreal, ratio);
    const QStringList keys = AllKeys();
    std::vector<QImage> images;
    for (const QString& key : keys)
      images.push_back(Pixels(key, ratio));
    for (std::size_t i = 0; i < images.size(); ++i) {
      for (std::size_t j = i + 1; j < images.size(); ++j) {
        QVERIFY2(images[i] != images[j], qPrintable(keys[i] + " / " + keys[j]));
      }
    }
  }

  void redSuitsAreRedAndBlackSuitsHaveNoRed_data() {
    QTest::addColumn<int>("suit");
    QTest::addColumn<bool>("red");
    QTest::newRow("пик") << 1 << false;
    QTest::newRow("треф") << 2 << false;
    QTest::newRow("бубен") << 3 << true;
    QTest::newRow("черв") << 4 << true;
  }
  void redSuitsAreRedAndBlackSuitsHaveNoRed() {
    QFETCH(int, suit);
    QFETCH(bool, red);
    for (std::int16_t rank = 7; rank <= 14; ++rank) {
      const QString key = QString::fromStdString(CardName({rank, std::int16_t(suit), kHeld}));
      const QImage image = Pixels(key);
      // Red where a hand shows it, in the index; not one red pixel on a black card.
      const int redInStrip = RedPixels(image.copy(0, 0, kVisibleStrip, image.height()));
      if (red) {
        QVERIFY2(redInStrip >= 20, qPrintable(key));
      } else {
        QVERIFY2(RedPixels(image) == 0, qPrintable(key));
      }
    }
  }

  void theBackHasNoRedAndIsNotPlain() {
    const QImage back = Pixels(CardBackKey());
    QCOMPARE(RedPixels(back), 0);
    // A pattern: the middle of the back holds many colours, not one fill.
    QSet<QRgb> colours;
    const QImage field = back.copy(10, 10, kCardWidth - 20, kCardHeight - 20);
    for (int y = 0; y < field.height(); ++y) {
      for (int x = 0; x < field.width(); ++x)
        colours.insert(field.pixel(x, y));
    }
    QVERIFY(colours.size() > 10);
  }

  void unknownKeyGivesNullPicture_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("empty") << QString() << qreal(1);
    QTest::newRow("rank alone") << QStringLiteral("Туз") << qreal(1);
    QTest::newRow("no such rank") << QStringLiteral("6 пик") << qreal(1);
    QTest::newRow("lower case") << QStringLiteral("туз черв") << qreal(1);
    QTest::newRow("trailing blank") << QStringLiteral("7 бубен ") << qreal(2);
    QTest::newRow("back in lower case") << QStringLiteral("рубашка") << qreal(1);
    QTest::newRow("Latin letters") << QStringLiteral("Ace of spades") << qreal(1);
    QTest::newRow("a known key at ratio 0") << QStringLiteral("Туз черв") << qreal(0);
  }
  void unknownKeyGivesNullPicture() {
    QFETCH(QString, key);
    QFETCH(qreal, ratio);
    QVERIFY(CardPicture(key, ratio).isNull());
  }

  // Ten cards of a hand overlap, only the left strip of each in sight: any
  // two faces must tell apart there, at both ratios.
  void indexStripTellsEveryTwoFacesApart_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("ordinary screen") << qreal(1);
    QTest::newRow("high-DPI screen") << qreal(2);
  }
  void indexStripTellsEveryTwoFacesApart() {
    QFETCH(qreal, ratio);
    const std::vector<Face> faces = AllFaces();
    const int stripWidth = qRound(kVisibleStrip * ratio);
    std::vector<QImage> strips;
    for (const Face& face : faces) {
      const QImage image = Pixels(face.key, ratio);
      strips.push_back(image.copy(0, 0, stripWidth, image.height()));
    }
    // A handful of pixels could be an edge shading; a glyph is many more.
    const int enough = qRound(12 * ratio * ratio);
    for (std::size_t i = 0; i < faces.size(); ++i) {
      for (std::size_t j = i + 1; j < faces.size(); ++j) {
        const int differing = VisiblyDifferentPixels(strips[i], strips[j]);
        QVERIFY2(differing >= enough, qPrintable(QStringLiteral("%1 / %2: %3 pixels")
                                                     .arg(faces[i].key, faces[j].key)
                                                     .arg(differing)));
      }
    }
  }

  void aPictureIsDrawnOnceAndKept() {
    const QPixmap first = CardPicture(QStringLiteral("Дама треф"), 2);
    QCOMPARE(CardPicture(QStringLiteral("Дама треф"), 2).cacheKey(), first.cacheKey());
    QPixmapCache::clear();
    const QPixmap redrawn = CardPicture(QStringLiteral("Дама треф"), 2);
    QVERIFY(redrawn.cacheKey() != first.cacheKey());
    QCOMPARE(redrawn.toImage(), first.toImage());
  }

  // A card that may not be played: the same card, darker, hatched, its
  // rounded corners still clear, at every pixel ratio and size.
  void aDimmedCardIsDarkHatchedAndKeepsItsCorners_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("size");
    QTest::newRow("1x card size") << 1.0 << QSize(kCardWidth, kCardHeight);
    QTest::newRow("2x card size") << 2.0 << QSize(kCardWidth, kCardHeight);
    QTest::newRow("2x zoomed") << 2.0 << QSize(213, 288);
  }
  void aDimmedCardIsDarkHatchedAndKeepsItsCorners() {
    QFETCH(qreal, ratio);
    QFETCH(QSize, size);
    const QString key = QStringLiteral("7 бубен");
    const QImage face = CardPicture(key, size, ratio).toImage();
    const QImage dimmed = DimmedCardPicture(key, size, ratio).toImage();
    QCOMPARE(dimmed.size(), face.size());
    QCOMPARE(dimmed.devicePixelRatio(), ratio);
    QCOMPARE(dimmed.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(dimmed.pixelColor(dimmed.width() - 1, dimmed.height() - 1).alpha(), 0);
    // Between the pips the paper is white on the face; dimmed it is darker,
    // in two tones (veil and hatch) along a row.
    const int y = face.height() / 2;
    QSet<QRgb> tones;
    for (int x = face.width() / 3; x < face.width() * 2 / 3; ++x) {
      if (face.pixelColor(x, y) != QColor(Qt::white)) continue;
      QVERIFY(qGray(dimmed.pixel(x, y)) < 200);
      tones.insert(dimmed.pixel(x, y));
    }
    QVERIFY2(tones.size() >= 2, "no hatch");
  }
};

}  // namespace tarvelin

QTEST_MAIN(tarvelin::CardPicturesTest)
#include "card_pictures_test.moc"
