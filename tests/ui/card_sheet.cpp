// Renders every card picture into PNG files for looking at them: the 33
// pictures in one sheet and a hand of ten overlapping cards as the table
// shows it, each at device pixel ratios 1 and 2.
//   card_sheet <output folder>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "cards/deck.h"
#include "ui/pictures/card_pictures.h"

namespace {

using namespace tarvelin;

const QColor kTable(0, 128, 0);
constexpr int kMargin = 8;
constexpr int kGap = 6;
// Cards of a hand lie 240 twips apart.
constexpr int kHandStep = 16;

QImage Canvas(QSize logical, qreal ratio) {
  QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(kTable);
  return image;
}

QImage Sheet(qreal ratio) {
  constexpr int kColumns = 8;
  const QSize logical(2 * kMargin + kColumns * kCardWidth + (kColumns - 1) * kGap,
                      2 * kMargin + 5 * kCardHeight + 4 * kGap);
  QImage image = Canvas(logical, ratio);
  QPainter painter(&image);
  for (std::int16_t suit = 1; suit <= 4; ++suit) {
    for (std::int16_t rank = 7; rank <= 14; ++rank) {
      const QString key = QString::fromStdString(CardName({rank, suit, kHeld}));
      painter.drawPixmap(kMargin + (rank - 7) * (kCardWidth + kGap),
                         kMargin + (suit - 1) * (kCardHeight + kGap), CardPicture(key, ratio));
    }
  }
  painter.drawPixmap(kMargin, kMargin + 4 * (kCardHeight + kGap),
                     CardPicture(CardBackKey(), ratio));
  return image;
}

// A hand face up as the bottom place shows it, and below it a hand face down.
QImage HandPicture(qreal ratio) {
  std::vector<Card> hand = {{7, 1, kHeld},  {10, 1, kHeld}, {13, 1, kHeld}, {9, 3, kHeld},
                            {12, 3, kHeld}, {8, 2, kHeld},  {11, 2, kHeld}, {14, 2, kHeld},
                            {10, 4, kHeld}, {14, 4, kHeld}};
  SortHand(hand);
  const int count = static_cast<int>(hand.size());
  const QSize logical(2 * kMargin + (count - 1) * kHandStep + kCardWidth,
                      2 * kMargin + 2 * kCardHeight + kGap);
  QImage image = Canvas(logical, ratio);
  QPainter painter(&image);
  for (int i = 0; i < count; ++i) {
    const int left = kMargin + i * kHandStep;
    painter.drawPixmap(left, kMargin,
                       CardPicture(QString::fromStdString(CardName(hand[i])), ratio));
    painter.drawPixmap(left, kMargin + kCardHeight + kGap, CardPicture(CardBackKey(), ratio));
  }
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: card_sheet <output folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) return 1;
  for (const int ratio : {1, 2}) {
    const QString suffix = QStringLiteral("_%1x.png").arg(ratio);
    if (!Sheet(ratio).save(folder.filePath(QStringLiteral("cards") + suffix)) ||
        !HandPicture(ratio).save(folder.filePath(QStringLiteral("hand") + suffix))) {
      return 1;
    }
  }
  return 0;
}
