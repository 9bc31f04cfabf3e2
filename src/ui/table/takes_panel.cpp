/*
 * Builds the trick-count panel: a caption, two white circles and a white rounded rectangle, with
 * the two counter labels and the game's name label laid over them. The labels are created after
 * the shapes, so as later siblings they paint on top. ShowGame sets the name, shrinks its font to
 * fit and colours the declarer's counter red. ShowTakes sets both numbers. A left click released
 * inside the panel emits clicked.
 */
#include "ui/table/takes_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include "ui/common/pixel_ratio.h"
#include "ui/common/text_picture.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"
#include "ui/common/zoom.h"

namespace tarvelin {

namespace {

// Layout of the trick counters, in twips.
constexpr TwipsBox kPanel{120, 4680, 2055, 2055};
constexpr TwipsBox kCaption{120, 120, 1815, 255};
// The circle is 495 twips tall; its count label starts 120 twips lower and is 375 tall, so both
// end together.
constexpr TwipsBox kOpponentCircle{720, 360, 615, 495};
constexpr TwipsBox kOpponentCount{720, 480, 615, 375};
constexpr TwipsBox kGameShape{120, 960, 1815, 375};
// The name label spans the whole panel width, wider than its shape at kGameShape.
constexpr TwipsBox kGameName{0, 960, 2055, 375};
constexpr TwipsBox kOurCircle{720, 1440, 615, 495};
constexpr TwipsBox kOurCount{720, 1560, 615, 375};
constexpr double kCountPoints = 12;

const QColor kDeclarerRed(255, 0, 0);

// A white filled shape under a counter or the game's name.
class WhiteShape : public QWidget {
 public:
  enum class Kind { Circle, RoundedRectangle };
  // A plain widget that only paints; the kind picks an ellipse or a rounded rectangle.
  WhiteShape(Kind kind, const QString& name, const TwipsBox& box, QWidget* parent)
      : QWidget(parent), kind_(kind) {
    setObjectName(name);
    setGeometry(box.Rect());
  }

 protected:
  // Drawn once for its size and pixel ratio, then copied: a large
  // antialiased outline costs more than the copy on every repaint.
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    const qreal ratio = PixelRatioOf(painter);
    // The key holds the kind, size and pixel ratio, so shapes that differ in any of these never
    // share a cached picture.
    const QString key = QStringLiteral("tarvelin-shape:%1:%2x%3@%4")
                            .arg(static_cast<int>(kind_))
                            .arg(width())
                            .arg(height())
                            .arg(ratio);
    QPixmap picture;
    // On a miss, including after the cache has evicted the entry, the shape is drawn again and
    // stored.
    if (!QPixmapCache::find(key, &picture)) {
      picture = Draw(size(), ratio);
      QPixmapCache::insert(key, picture);
    }
    painter.drawPixmap(0, 0, picture);
  }

 private:
  QPixmap Draw(QSize logical, qreal ratio) const {
    // The image has device pixels; e.g. 615 by 495 logical at ratio 2 gives 1230 by 990.
    QImage image(qRound(logical.width() * ratio), qRound(logical.height() * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    // Once the image carries the ratio, the painter below works in logical units.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 80, 0), 1));
    painter.setBrush(Qt::white);
    // Inset by half a pixel, so the 1-pixel pen is not clipped at the image's edges.
    const QRectF area = QRectF(QPointF(), logical).adjusted(0.5, 0.5, -0.5, -0.5);
    if (kind_ == Kind::Circle) {
      painter.drawEllipse(area);
    } else {
      painter.drawRoundedRect(area, 8, 8);
    }
    painter.end();
    return QPixmap::fromImage(image);
  }

  Kind kind_;
};

QLabel* MakeLabel(const QString& name, const TwipsBox& box, Qt::Alignment alignment,
                  QWidget* parent) {
  auto* label = new PictureLabel(parent);
  label->setObjectName(name);
  label->setGeometry(box.Rect());
  label->setFont(UiFont(kCountPoints, true));
  label->setAlignment(alignment);
  return label;
}

}  // namespace

TakesPanel::TakesPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pctTakesArea"));
  setGeometry(kPanel.Rect());

  auto* caption = new PictureLabel(QStringLiteral("Взятки"), this);
  caption->setObjectName(QStringLiteral("labTakes"));
  caption->setGeometry(kCaption.Rect());
  caption->setFont(UiFont(kCaptionPoints, true));
  caption->setAlignment(Qt::AlignCenter);

  new WhiteShape(WhiteShape::Kind::Circle, QStringLiteral("shpOpponentTakes"), kOpponentCircle,
                 this);
  new WhiteShape(WhiteShape::Kind::RoundedRectangle, QStringLiteral("shpGame"), kGameShape, this);
  new WhiteShape(WhiteShape::Kind::Circle, QStringLiteral("shpOurTakes"), kOurCircle, this);
  // The counters' text stands in the circles' middle, as it would from the
  // label's top line.
  const Qt::Alignment counter = Qt::AlignHCenter | Qt::AlignTop;
  opponents_ = MakeLabel(QStringLiteral("labOpponentTakes"), kOpponentCount, counter, this);
  game_ = MakeLabel(QStringLiteral("labGame"), kGameName, Qt::AlignCenter, this);
  ours_ = MakeLabel(QStringLiteral("labOurTakes"), kOurCount, counter, this);
  opponents_->setAccessibleDescription(QStringLiteral("Взятки противника"));
  ours_->setAccessibleDescription(QStringLiteral("Ваши взятки"));
  setToolTip(QStringLiteral("Щелкните, чтобы посмотреть последнюю взятку (клавиша G, на русской раскладке П)."));
}

void TakesPanel::ShowGame(const QString& name, Declarer declarer) {
  // A long name ("10 без козыря") is set smaller so that it fits its shape.
  QFont font = UiFont(kCountPoints, true);
  // Six pixels are kept clear of the rectangle's width as room for its border.
  const int room = kGameShape.Rect().width() - 6;
  // Steps the pixel size down by one while the name is too wide, but stops at 9 even if it still
  // does not fit.
  while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(name) > room)
    font.setPixelSize(font.pixelSize() - 1);
  SetDesignFont(game_, font);
  game_->setText(name);
  // Whichever counter is not the declarer's takes the palette's button text colour; with
  // Declarer::None both do.
  const QColor normal = palette().color(QPalette::ButtonText);
  SetTextColour(ours_, declarer == Declarer::Ours ? kDeclarerRed : normal);
  SetTextColour(opponents_, declarer == Declarer::Opponents ? kDeclarerRed : normal);
}

// Accepting the press makes this panel receive the matching release.
void TakesPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TakesPanel::mouseReleaseEvent(QMouseEvent* event) {
  // The release must still be inside the panel, so dragging off before letting go cancels the
  // click.
  if (event->button() == Qt::LeftButton && rect().contains(event->pos())) Q_EMIT clicked();
}

void TakesPanel::ShowTakes(int ours, int opponents) {
  ours_->setNum(ours);
  opponents_->setNum(opponents);
}

}  // namespace tarvelin
