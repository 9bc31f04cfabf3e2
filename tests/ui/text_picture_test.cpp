// Text drawn once as a picture looks as the toolkit's own label draws it, at
// small and large sizes, both pixel ratios, any alignment and wrapped; and it
// follows every change of the text, the font or the colour.

#include <QLabel>
#include <QtTest>

#include "ui/common/text_picture.h"

using namespace tarvelin;

namespace {

QImage Rendered(QWidget& widget, qreal ratio) {
  QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(QColor(0, 128, 0));
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// A size above 0 is in pixels; below 0, in points (the screen's DPI turns
// them into pixels).
void Dress(QLabel& label, const QString& text, int size, Qt::Alignment alignment, bool wrap,
           QSize box) {
  label.setText(text);
  QFont font(QStringLiteral("DejaVu Sans"));
  if (size > 0) {
    font.setPixelSize(size);
  } else {
    font.setPointSize(-size);
  }
  font.setBold(true);
  label.setFont(font);
  label.setAlignment(alignment);
  label.setWordWrap(wrap);
  QPalette colors = label.palette();
  colors.setColor(QPalette::WindowText, Qt::white);
  label.setPalette(colors);
  label.resize(box);
}

}  // namespace

class TextPictureTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void looksAsTheToolkitsLabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 2.0}) {
      QTest::addRow("small centred @%g", ratio)
          << "Взятки" << 11 << int(Qt::AlignCenter) << false << ratio;
      QTest::addRow("large left @%g", ratio)
          << "6 треф" << 70 << int(Qt::AlignLeft | Qt::AlignVCenter) << false << ratio;
      QTest::addRow("large right bottom @%g", ratio)
          << "Болван" << 48 << int(Qt::AlignRight | Qt::AlignBottom) << false << ratio;
      QTest::addRow("wrapped @%g", ratio)
          << "Андрей берет прикуп на 10 без козыря" << 30 << int(Qt::AlignHCenter | Qt::AlignTop)
          << true << ratio;
      QTest::addRow("in points @%g", ratio)
          << "Ваш ход." << -20 << int(Qt::AlignLeft | Qt::AlignVCenter) << false << ratio;
      QTest::addRow("wider than its box @%g", ratio)
          << "Ожидание подключения второго игрока" << 40 << int(Qt::AlignLeft) << false << ratio;
    }
  }
  void looksAsTheToolkitsLabel() {
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(int, alignment);
    QFETCH(bool, wrap);
    QFETCH(qreal, ratio);
    const QSize size(420, 150);
    QLabel plain;
    PictureLabel picture;
    Dress(plain, text, pixelSize, Qt::Alignment(alignment), wrap, size);
    Dress(picture, text, pixelSize, Qt::Alignment(alignment), wrap, size);
    const QImage expected = Rendered(plain, ratio);
    const QImage drawn = Rendered(picture, ratio);
    // The letters are there at all (a blank picture would pass a blank label).
    QImage cloth(expected.size(), expected.format());
    cloth.setDevicePixelRatio(ratio);
    cloth.fill(QColor(0, 128, 0));
    QVERIFY(expected != cloth);
    QCOMPARE(drawn, expected);
  }

  void followsEveryChange() {
    PictureLabel label;
    Dress(label, QStringLiteral("0"), 40, Qt::AlignCenter, false, {120, 60});
    const QImage zero = Rendered(label, 1);
    label.setText(QStringLiteral("1"));
    const QImage one = Rendered(label, 1);
    QVERIFY(one != zero);
    QPalette colors = label.palette();
    colors.setColor(QPalette::WindowText, Qt::red);
    label.setPalette(colors);
    const QImage red = Rendered(label, 1);
    QVERIFY(red != one);
    QFont larger = label.font();
    larger.setPixelSize(50);
    label.setFont(larger);
    QVERIFY(Rendered(label, 1) != red);
    // Back to the first look: the same pixels as then.
    label.setText(QStringLiteral("0"));
    label.setPalette(QPalette(Qt::white));
    Dress(label, QStringLiteral("0"), 40, Qt::AlignCenter, false, {120, 60});
    QCOMPARE(Rendered(label, 1), zero);
  }
};

QTEST_MAIN(TextPictureTest)
#include "text_picture_test.moc"
