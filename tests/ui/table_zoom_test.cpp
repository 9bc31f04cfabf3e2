// The table at any window size: one picture at the zoom that fits, centred,
// every item inside the window and none over another; the dialogs opened over
// it at the same zoom and on the screen; the zoom keys; the window's size and
// place kept between runs.

#include <QCheckBox>
#include <QInputDialog>
#include <QRadioButton>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "core/variables.h"
#include "ui/common/twips.h"
#include "ui/common/link_label.h"
#include "ui/common/typeface.h"
#include "ui/common/zoom.h"
#include "ui/dialogs/trade_dialog.h"
#include "ui/pictures/card_pictures.h"
#include "ui/table/card_place.h"
#include "ui/table/main_window.h"
#include "ui/table/window_place.h"

using namespace tarvelin;

namespace {

const QStringList kHand = {"7 пик", "8 пик", "9 бубен", "10 бубен", "Валет треф",
                           "Дама треф", "Король треф", "Туз треф", "Дама черв", "Туз черв"};

// The items shown at one moment of a deal, by the panels that hold them.
enum class Moment { Play, Talon, Discard };

QStringList ShowMoment(MainWindow& window, Moment moment) {
  window.ShowHandAreas();
  window.ShowHand(Place::Cntr, kHand);
  window.ShowHand(Place::Left, kHand);
  window.ShowHand(Place::Right, kHand);
  switch (moment) {
    case Moment::Play:
      window.ShowTrick("7 пик", "8 пик", "Туз черв", Place::Cntr);
      window.ShowMisereGrid();
      window.ShowTakesArea();
      window.ShowOfferPanel(true);
      return {"pctAreaLeft", "pctAreaRight", "pctAreaCntr",  "pctGameArea",
              "pctMisereArea", "pctTakesArea", "pctOfferArea", "StatusBar"};
    case Moment::Talon:
      window.ShowStockMessage("Андрей берет прикуп на 10 без козыря");
      window.ShowTalon("7 пик", "8 пик");
      return {"pctAreaLeft",  "pctAreaRight",     "pctAreaCntr",
              "pctStockArea", "labStockMessage", "StatusBar"};
    case Moment::Discard: {
      QList<bool> raised(12, false);
      raised[3] = raised[7] = true;
      window.ShowDiscardHand(kHand + QStringList{"Туз бубен", "Туз пик"}, raised);
      window.ShowDiscardNext(true);
      return {"pctAreaLeft", "pctAreaRight", "pctAreaCntr", "labNext", "StatusBar"};
    }
  }
  return {};
}

QRect InWindow(QWidget* window, QWidget* item) {
  return {item->mapTo(window, QPoint(0, 0)), item->size()};
}

}  // namespace

class TableZoomTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // While the window's edge is dragged the cards may be stretched from the
  // last size; once the size stands still every card is drawn sharp for it,
  // the same pixels as its picture made for that size.
  void theCardsAreSharpOnceTheSizeStandsStill() {
    Variables v;
    MainWindow window(v);
    ShowMoment(window, Moment::Play);
    window.resize(1000, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int step = 1; step <= 6; ++step) {
      window.resize(1000 + 37 * step, 900 + 31 * step);
      QApplication::sendPostedEvents();
      window.repaint();
    }
    auto* card = window.findChild<CardPlace*>("imgCardCntr(9)");
    const qreal ratio = window.devicePixelRatioF();
    const QImage sharp = CardPicture(card->Key(), card->size(), ratio).toImage();
    // The middle of the face: the rounded corners show what lies under them.
    const QRect middle(card->width() / 4, card->height() / 4, card->width() / 2,
                       card->height() / 2);
    const QRect middlePixels(middle.topLeft() * ratio, middle.size() * ratio);
    auto shownMiddle = [&] { return card->grab().toImage().copy(middlePixels); };
    QTRY_COMPARE_WITH_TIMEOUT(shownMiddle().convertToFormat(QImage::Format_RGB32),
                              sharp.copy(middlePixels).convertToFormat(QImage::Format_RGB32), 3000);
  }

  // The letters too: stretched while the edge is dragged, and on the screen
  // drawn anew for their size once it stands still (what the window shows,
  // not a picture made for the test).
  void theTextIsSharpOnceTheSizeStandsStill() {
    Variables v;
    MainWindow window(v);
    ShowMoment(window, Moment::Play);
    window.SetName(Place::Cntr, QStringLiteral("Игрок: 6 пик"));
    window.resize(1000, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(400);  // the size of the first showing stands still
    auto* name = window.findChild<QLabel*>("labNameCntr");
    auto shown = [&] {
      const QRect place(name->mapTo(&window, QPoint()), name->size());
      return window.screen()->grabWindow(window.winId()).toImage().copy(place);
    };
    for (int step = 1; step <= 6; ++step) {
      window.resize(1000 + 37 * step, 900 + 31 * step);
      QApplication::sendPostedEvents();
      window.repaint();
    }
    const QImage dragged = shown();
    QTest::qWait(600);
    const QImage settled = shown();
    window.repaint();  // the window drawn whole for its size, as it stands
    const QImage sharp = shown();
    QVERIFY(!sharp.isNull());
    QVERIFY2(dragged != sharp, "the letters were drawn anew during the drag");
    QVERIFY(settled == sharp);
  }

  void layoutAtEverySize_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("moment");
    const QList<std::pair<const char*, QSize>> sizes = {{"539x479", {539, 479}},
                                                        {"1280x1024", {1280, 1024}},
                                                        {"2560x1440", {2560, 1440}},
                                                        {"tall", {620, 1500}},
                                                        {"wide", {2400, 560}}};
    for (const auto& [name, size] : sizes) {
      QTest::addRow("%s play", name) << size << int(Moment::Play);
      QTest::addRow("%s talon", name) << size << int(Moment::Talon);
      QTest::addRow("%s discard", name) << size << int(Moment::Discard);
    }
  }
  void layoutAtEverySize() {
    QFETCH(QSize, size);
    QFETCH(int, moment);
    Variables v;
    MainWindow window(v);
    const QStringList items = ShowMoment(window, Moment(moment));
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), size);

    // The zoom is the one that fits the whole table.
    const qreal zoom = std::min(size.width() / 539.0, size.height() / 479.0);
    QVERIFY2(qAbs(window.Zoom() - zoom) < 0.01, qPrintable(QString::number(window.Zoom())));
    auto* card = window.findChild<CardPlace*>("imgCardCntr(9)");
    QVERIFY(qAbs(card->width() - kCardWidth * zoom) <= 1);
    QVERIFY(qAbs(card->height() - kCardHeight * zoom) <= 1);
    auto* name = window.findChild<QLabel*>("labNameCntr");
    QVERIFY(qAbs(name->font().pixelSize() - 11 * zoom) <= 1);

    // Centred: the green margins on both sides are equal.
    QWidget* table = window.findChild<QWidget*>("table");
    const QRect tableRect = InWindow(&window, table);
    QVERIFY(qAbs(tableRect.left() - (window.width() - tableRect.right() - 1)) <= 1);

    const QRect inside = window.rect();
    QList<QRect> placed;
    for (const QString& item : items) {
      QWidget* widget = window.findChild<QWidget*>(item);
      QVERIFY2(widget != nullptr && widget->isVisible(), qPrintable(item));
      const QRect rect = InWindow(&window, widget);
      QVERIFY2(inside.contains(rect), qPrintable(item));
      for (qsizetype i = 0; i < placed.size(); ++i)
        QVERIFY2(!rect.intersects(placed[i]), qPrintable(item + " over " + items[i]));
      placed.append(rect);
    }
    // Every control shown on the table lies inside the window too.
    for (QWidget* widget : table->findChildren<QWidget*>()) {
      if (!widget->isVisible()) continue;
      QVERIFY2(inside.contains(InWindow(&window, widget)), qPrintable(widget->objectName()));
    }
  }

  // The misere grid is made when first shown, whatever the zoom is by then;
  // it has the zoom's size and letters, and follows the next zoom.
  void aGridMadeLateTakesTheZoom() {
    Variables v;
    MainWindow window(v);
    window.resize(1280, 1024);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.findChild<QWidget*>("pctMisereArea") == nullptr);
    window.ShowMisereGrid();
    for (const QSize size : {QSize(1280, 1024), QSize(2560, 1440)}) {
      window.resize(size);
      QTRY_COMPARE(window.size(), size);
      const qreal zoom = window.Zoom();
      QWidget* grid = window.findChild<QWidget*>("pctMisereArea");
      QVERIFY(grid != nullptr && grid->isVisible());
      QVERIFY2(qAbs(grid->width() - 2535 / 15.0 * zoom) <= 1, qPrintable(QString::number(zoom)));
      QVERIFY(qAbs(grid->height() - 2295 / 15.0 * zoom) <= 1);
      auto* ace = window.findChild<QLabel*>("labMisereClub(14)");
      QVERIFY(qAbs(ace->y() - (360 + 7 * 240) / 15.0 * zoom) <= 1);
      QVERIFY(qAbs(ace->font().pixelSize() - UiFont(kCaptionPoints + 1).pixelSize() * zoom) <= 1);
    }
  }

  // A control put on the table once it is zoomed (the hint link) takes the
  // table's zoom once, not on top of the zoomed font it would inherit there.
  void aControlPlacedLateTakesTheZoomOnce() {
    Variables v;
    MainWindow window(v);
    window.resize(1280, 1024);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qreal zoom = window.Zoom();
    QVERIFY(zoom > 1.5);
    auto* link = new LinkLabel(QStringLiteral("Подсказка"), Qt::AlignLeft, &window);
    const int designSize = link->font().pixelSize();
    window.PlaceOnTable(link, QRect(8, 300, 80, 17));
    QVERIFY2(qAbs(link->font().pixelSize() - designSize * zoom) <= 1,
             qPrintable(QString::number(link->font().pixelSize())));
    QVERIFY(qAbs(link->height() - 17 * zoom) <= 1);
  }

  // The window paints its cloth itself, leaving out what the cards cover:
  // rendered over a colour the table never shows, no pixel of it is left, at
  // every moment, size and pixel ratio, dimmed and focused cards included.
  void everyPixelIsPainted_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("moment");
    QTest::addColumn<qreal>("ratio");
    const QList<std::pair<const char*, QSize>> sizes = {
        {"539x479", {539, 479}}, {"1280x1024", {1280, 1024}}, {"wide", {2400, 560}}};
    for (const auto& [name, size] : sizes) {
      for (const qreal ratio : {1.0, 2.0}) {
        QTest::addRow("%s play @%g", name, ratio) << size << int(Moment::Play) << ratio;
        QTest::addRow("%s talon @%g", name, ratio) << size << int(Moment::Talon) << ratio;
        QTest::addRow("%s discard @%g", name, ratio) << size << int(Moment::Discard) << ratio;
      }
    }
  }
  void everyPixelIsPainted() {
    QFETCH(QSize, size);
    QFETCH(int, moment);
    QFETCH(qreal, ratio);
    Variables v;
    MainWindow window(v);
    ShowMoment(window, Moment(moment));
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Dimmed cards and the keyboard's frame draw over the pictures.
    for (CardPlace* card : window.findChildren<CardPlace*>(QRegularExpression("^imgCardLeft")))
      card->SetTurnMarks(true, false);
    auto* focused = window.findChild<CardPlace*>("imgCardCntr(4)");
    focused->SetTurnMarks(false, true);
    focused->setFocus();

    const QColor never(255, 0, 255);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(never);
    // No background from the toolkit: only what the window paints itself.
    window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int unpainted = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == never) ++unpainted;
      }
    }
    QCOMPARE(unpainted, 0);
  }

  // A dialog opened over the table has the table's zoom: its size, its
  // controls and its text, and it lies wholly on the screen.
  void dialogsFollowTheZoom() {
    Variables v;
    MainWindow window(v);
    window.resize(window.SizeAt(1.5));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(qAbs(window.Zoom() - 1.5) < 0.01);
    BidOptions options;
    options.Game.fill(true);
    TradeDialog dialog(v, options, &window);
    const QSize design = dialog.size();
    auto* pass = dialog.findChild<QWidget*>("cmdPass");
    const QRect passDesign = pass->geometry();
    const int fontDesign = pass->font().pixelSize();
    dialog.show();
    const qreal zoom = window.Zoom();
    QVERIFY(qAbs(dialog.width() - design.width() * zoom) <= 1);
    QVERIFY(qAbs(dialog.height() - design.height() * zoom) <= 1);
    QVERIFY(qAbs(pass->x() - passDesign.x() * zoom) <= 1);
    QVERIFY(qAbs(pass->width() - passDesign.width() * zoom) <= 1);
    QVERIFY(qAbs(pass->font().pixelSize() - fontDesign * zoom) <= 1);
    QVERIFY(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
    dialog.hide();

    // A window laid out by the toolkit (an input box) grows with its text.
    QInputDialog input(&window);
    input.setLabelText(QStringLiteral("Введите сообщение:"));
    input.setFont(UiFont(kCaptionPoints));
    const int inputDesign = input.font().pixelSize();
    input.show();
    auto* label = input.findChild<QLabel*>();
    QVERIFY(label != nullptr);
    QVERIFY2(qAbs(label->font().pixelSize() - inputDesign * zoom) <= 1,
             qPrintable(QString::number(label->font().pixelSize())));
    QVERIFY(input.width() >= label->sizeHint().width());
    input.hide();
  }

  // Ctrl+Plus and Ctrl+Minus step the window's zoom, never below the
  // table's own size and never past the screen; Ctrl+0 goes back to it.
  // The boxes of option buttons and check boxes, scroll bars, button icons
  // and the layouts' margins grow with the window's zoom like its text; at
  // zoom 1 they are the toolkit's.
  void indicatorsFollowTheZoom() {
    ZoomedStyle style;
    QWidget plain;
    auto* plainOption = new QRadioButton(&plain);
    QWidget zoomed;
    SetWindowZoom(&zoomed, 2.5);
    auto* zoomedOption = new QRadioButton(&zoomed);
    auto* zoomedBox = new QCheckBox(&zoomed);
    const QStyle* toolkit = QApplication::style();
    for (const QStyle::PixelMetric metric :
         {QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_IndicatorHeight,
          QStyle::PM_ScrollBarExtent, QStyle::PM_ButtonIconSize, QStyle::PM_LayoutLeftMargin}) {
      const int base = toolkit->pixelMetric(metric, nullptr, plainOption);
      QCOMPARE(style.pixelMetric(metric, nullptr, plainOption), base);
      QCOMPARE(style.pixelMetric(metric, nullptr, zoomedOption), qRound(base * 2.5));
      QCOMPARE(style.pixelMetric(metric, nullptr, zoomedBox), qRound(base * 2.5));
    }
    // Others are left as they are.
    QCOMPARE(style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, zoomedBox),
             toolkit->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, zoomedBox));
  }

  void zoomKeys() {
    Variables v;
    MainWindow window(v);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.Zoom(), 1.0);
    QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(window.Zoom(), 1.0);
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(qAbs(window.Zoom() - 1.25) < 0.01);
    QCOMPARE(window.size(), window.SizeAt(1.25));
    for (int i = 0; i < 10; ++i)
      QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(window.screen()->availableGeometry().size().boundedTo(window.size()) ==
            window.size());
    QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window.Zoom(), 1.0);
    QCOMPARE(window.size(), QSize(539, 479));
  }

  // With a dialog open over the table the zoom keys still work, pressed in
  // the dialog, and the open dialog follows the new zoom at once, as it
  // does when the window is resized.
  void anOpenDialogFollowsAChangeOfZoom() {
    Variables v;
    MainWindow window(v);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BidOptions options;
    options.Game.fill(true);
    TradeDialog dialog(v, options, &window);
    const QSize design = dialog.size();
    auto* pass = dialog.findChild<QWidget*>("cmdPass");
    const QRect passDesign = pass->geometry();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), design);

    QTest::keyClick(pass, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(qAbs(window.Zoom() - 1.25) < 0.01);
    QVERIFY(qAbs(dialog.width() - design.width() * 1.25) <= 1);
    QVERIFY(qAbs(pass->x() - passDesign.x() * 1.25) <= 1);

    window.resize(window.SizeAt(2));
    QVERIFY(qAbs(window.Zoom() - 2) < 0.01);
    QVERIFY(qAbs(dialog.height() - design.height() * 2) <= 1);
    QVERIFY(qAbs(pass->width() - passDesign.width() * 2) <= 1);

    QTest::keyClick(&dialog, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window.Zoom(), 1.0);
    QCOMPARE(dialog.size(), design);
    QCOMPARE(pass->geometry(), passDesign);
  }

  // The window's size and place are kept in ".window"; the first start
  // fills two thirds of the screen's height at least the table's size; a
  // damaged file is set aside with a message and never read again.
  void windowPlaceFile() {
    QTemporaryDir folder;
    const std::filesystem::path settings = folder.path().toStdString();
    Variables v;
    {
      MainWindow window(v);
      QVERIFY(RestoreWindowPlace(window, settings).isEmpty());
      const QRect room = window.screen()->availableGeometry();
      QVERIFY(window.height() >= 479);
      QVERIFY(window.height() >= qRound(room.height() * 2.0 / 3) - 1 || window.height() == 479);
      QVERIFY(room.contains(window.geometry()));
      window.setGeometry(30, 40, 700, 600);
      QVERIFY(SaveWindowPlace(window, settings));
    }
    {
      MainWindow window(v);
      QVERIFY(RestoreWindowPlace(window, settings).isEmpty());
      QCOMPARE(window.geometry(), QRect(30, 40, 700, 600));
    }
    std::ofstream(settings / ".window") << "30 forty 700 600 0\r\n";
    {
      MainWindow window(v);
      const QString report = RestoreWindowPlace(window, settings);
      QVERIFY(report.contains("поврежден"));
      QVERIFY(std::filesystem::exists(settings / ".window.damaged"));
      QVERIFY(!std::filesystem::exists(settings / ".window"));
      QVERIFY(window.width() >= 539);
    }
  }
};

QTEST_MAIN(TableZoomTest)
#include "table_zoom_test.moc"
