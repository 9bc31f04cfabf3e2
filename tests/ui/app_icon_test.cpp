// The window icon: the installed drawing, sharp at the sizes a desktop asks
// for, and still the card table at the smallest of them.

#include "ui/pictures/app_icon.h"

#include <QApplication>
#include <QtTest>

namespace {

// Counts the pixels of an image that are mostly of one colour.
struct Colours {
  int red = 0;
  int green = 0;
  int white = 0;
};

Colours CountColours(const QImage& image) {
  Colours count;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() < 200) continue;
      if (c.red() > 170 && c.green() < 80 && c.blue() < 80) ++count.red;
      if (c.green() > c.red() + 30 && c.green() > c.blue() + 30) ++count.green;
      if (c.red() > 220 && c.green() > 220 && c.blue() > 200) ++count.white;
    }
  }
  return count;
}

}  // namespace

class AppIconTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void drawnAtEverySize_data() {
    QTest::addColumn<int>("size");
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
      QTest::addRow("%d px", size) << size;
    }
  }

  void drawnAtEverySize() {
    QFETCH(int, size);
    const QIcon icon = tarvelin::AppIcon();
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // The table's corners are rounded off; its middle is covered.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(size - 1, size - 1).alpha(), 0);
    QCOMPARE(image.pixelColor(size / 2, size / 2).alpha(), 255);
    // Green cloth, white cards and the red heart all show, even at 16 px.
    const Colours colours = CountColours(image);
    const int area = size * size;
    QVERIFY2(colours.green * 20 > area, "the cloth is hardly visible");
    QVERIFY2(colours.white * 10 > area, "the cards are hardly visible");
    QVERIFY2(colours.red * 100 > area, "the heart is hardly visible");
  }
};

QTEST_MAIN(AppIconTest)
#include "app_icon_test.moc"
