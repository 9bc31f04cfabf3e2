#include "ui/table/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

#include "core/variables.h"
#include "net/catalogue.h"
#include "ui/common/game_keys.h"
#include "ui/table/hand_panel.h"
#include "ui/common/link_label.h"
#include "ui/table/misere_grid.h"
#include "ui/table/offer_panel.h"
#include "ui/table/takes_panel.h"
#include "ui/table/talon_panel.h"
#include "ui/table/trick_panel.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"

namespace tarvelin {

namespace {

// Layout of the card table, in twips. The size is the table's inside: the
// window manager adds its frame around it, so nothing is covered.
constexpr int kWidth = 8085;
constexpr int kHeight = 7185;
constexpr int kStatusBarHeight = 375;
constexpr QPoint kAreaLeft{120, 120};
constexpr QPoint kAreaRight{4440, 120};
constexpr QPoint kAreaCntr{2280, 4680};
constexpr int kHandPlaces = 10;
constexpr int kDiscardPlaces = 12;
constexpr TwipsBox kStockMessage{105, 3240, 2565, 0};  // height fitted to the text
constexpr TwipsBox kNext{120, 4320, 7815, 255};

const QColor kTableGreen(0, 128, 0);
const QColor kWhite(255, 255, 255);

constexpr int kSmallScreenHeight = 480;

// The offer slots of the standard phrases and of a free-text message.
constexpr int kPhraseSlot = 4;
constexpr int kMessageSlot = 5;

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MainWindow::MainWindow(Variables& v, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      v_(v) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Тарвелин"));
  setFont(UiFont(kCaptionPoints));
  QPalette table = palette();
  table.setColor(QPalette::Window, kTableGreen);
  setPalette(table);
  setAutoFillBackground(true);

  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("table"));
  setCentralWidget(area);

  left_ = new HandPanel(QStringLiteral("Left"), kHandPlaces, Qt::AlignLeft, area);
  right_ = new HandPanel(QStringLiteral("Right"), kHandPlaces, Qt::AlignRight, area);
  cntr_ = new HandPanel(QStringLiteral("Cntr"), kDiscardPlaces, Qt::AlignHCenter, area);
  left_->move(TwipsPoint(kAreaLeft.x(), kAreaLeft.y()));
  right_->move(TwipsPoint(kAreaRight.x(), kAreaRight.y()));
  cntr_->move(TwipsPoint(kAreaCntr.x(), kAreaCntr.y()));
  connect(cntr_, &HandPanel::cardClicked, this, &MainWindow::cntrCardClicked);
  connect(left_, &HandPanel::cardClicked, this,
          [this](int index) { Q_EMIT sideCardClicked(Place::Left, index); });
  connect(right_, &HandPanel::cardClicked, this,
          [this](int index) { Q_EMIT sideCardClicked(Place::Right, index); });

  talon_ = new TalonPanel(area);
  connect(talon_, &TalonPanel::nextClicked, this, [this] {
    talon_->hide();
    RestoreStatus();
  });
  trick_ = new TrickPanel(area);
  misere_ = new MisereGrid(area);
  takes_ = new TakesPanel(area);
  offers_ = new OfferPanel(area);
  connect(offers_, &OfferPanel::slotClicked, this, &MainWindow::offerSlotClicked);
  connect(offers_, &OfferPanel::historyClicked, this, &MainWindow::historyRequested);

  stockMessage_ = new QLabel(area);
  stockMessage_->setObjectName(QStringLiteral("labStockMessage"));
  stockMessage_->setGeometry(kStockMessage.Rect());
  stockMessage_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  stockMessage_->setWordWrap(true);
  stockMessage_->setTextFormat(Qt::PlainText);
  QPalette white = stockMessage_->palette();
  white.setColor(QPalette::WindowText, kWhite);
  stockMessage_->setPalette(white);

  next_ = new LinkLabel(QStringLiteral("Далее"), Qt::AlignHCenter, area);
  next_->setObjectName(QStringLiteral("labNext"));
  next_->setGeometry(kNext.Rect());
  connect(next_, &LinkLabel::clicked, this, &MainWindow::discardNextClicked);

  for (QWidget* hidden : std::initializer_list<QWidget*>{
           left_, right_, cntr_, talon_, trick_, misere_, takes_, offers_, stockMessage_, next_})
    hidden->hide();

  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(false);
  bar->setFixedHeight(Px(kStatusBarHeight));
  // The toolkit's own colours, so the bar reads as a strip under the table.
  QPalette plain = bar->palette();
  plain.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
  bar->setPalette(plain);
  bar->setAutoFillBackground(true);
  status_ = new QLabel(bar);
  status_->setObjectName(QStringLiteral("StatusBarText"));
  status_->setTextFormat(Qt::PlainText);
  bar->addWidget(status_, 1);

  setFixedSize(TwipsSize(kWidth, kHeight));
}

void MainWindow::ShowHandAreas() {
  left_->show();
  right_->show();
  cntr_->show();
}

void MainWindow::StartOver() {
  for (HandPanel* panel : {cntr_, left_, right_}) {
    panel->hide();
    panel->setEnabled(true);
  }
  HideDealAreas();
  talon_->hide();
  HideStockMessage();
  ShowDiscardNext(false);
  Highlight(std::nullopt);
  SetStatus(QString());
}

void MainWindow::HideHandAreas() {
  left_->hide();
  right_->hide();
  cntr_->hide();
}

void MainWindow::FitScreenHeight(int screenHeight) {
  const bool fits = screenHeight != kSmallScreenHeight;
  statusBar()->setVisible(fits);
  setFixedSize(TwipsSize(kWidth, fits ? kHeight : kHeight - kStatusBarHeight));
}

HandPanel* MainWindow::Panel(Place place) const {
  switch (place) {
    case Place::Left:
      return left_;
    case Place::Right:
      return right_;
    case Place::Cntr:
      break;
  }
  return cntr_;
}

void MainWindow::SetName(Place place, const QString& text) { Panel(place)->SetName(text); }

void MainWindow::Highlight(std::optional<Place> place) {
  for (Place each : {Place::Cntr, Place::Left, Place::Right})
    Panel(each)->SetHighlighted(place == each);
}

void MainWindow::ShowHand(Place place, const QStringList& keys) { Panel(place)->ShowCards(keys); }

void MainWindow::ShowDiscardHand(const QStringList& keys, const QList<bool>& raised) {
  cntr_->ShowDiscardCards(keys, raised);
}

void MainWindow::ShowDiscardNext(bool visible) { next_->setVisible(visible); }

void MainWindow::SetHandEnabled(bool enabled) {
  // The dummy's cards too: the defender may have offered on the dummy's turn.
  for (HandPanel* panel : {cntr_, left_, right_})
    panel->setEnabled(enabled);
}

void MainWindow::ShowTrick(const QString& left, const QString& right, const QString& cntr,
                           std::optional<Place> top) {
  trick_->ShowCard(Place::Left, left);
  trick_->ShowCard(Place::Right, right);
  trick_->ShowCard(Place::Cntr, cntr);
  if (top) trick_->BringToFront(*top);
  trick_->show();
}

void MainWindow::ShowStockMessage(const QString& text) {
  stockMessage_->setText(text);
  stockMessage_->resize(stockMessage_->width(),
                        stockMessage_->heightForWidth(stockMessage_->width()));
  stockMessage_->show();
}

void MainWindow::HideStockMessage() { stockMessage_->hide(); }

void MainWindow::ShowTalon(const QString& first, const QString& second) {
  talon_->ShowCards(first, second);
  talon_->show();
  SaveStatus();
  SetStatus(QStringLiteral("Щелкните Далее."));
}

bool MainWindow::TalonShown() const { return talon_->isVisibleTo(this); }

void MainWindow::ShowMisereGrid() { misere_->show(); }

void MainWindow::ShowTakesArea() { takes_->show(); }

void MainWindow::ShowOfferPanel(bool visible) { offers_->setVisible(visible); }

void MainWindow::HideDealAreas() {
  trick_->hide();
  misere_->hide();
  takes_->hide();
  offers_->hide();
}

void MainWindow::SetStatus(const QString& text) {
  status_->setText(text);
  // What a screen reader announces for the bar.
  statusBar()->setAccessibleName(text);
}

QString MainWindow::StatusText() const { return status_->text(); }

void MainWindow::SaveStatus() { savedStatus_ = status_->text(); }

void MainWindow::RestoreStatus() { SetStatus(savedStatus_); }

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Whatever the deal, slots 4 and 5 hold the phrase and the message, so the
  // keys T and M always find them there.
  offers_->SetupSlot(kPhraseSlot, Latin1(tag::kPhrase));
  offers_->SetupSlot(kMessageSlot, Latin1(tag::kChat));
  switch (GameKeyOf(*event)) {
    case GameKey::H:
      v_.ShowAllMessages = 1;
      return;
    case GameKey::M:
      if (v_.Connected) Q_EMIT offerSlotClicked(kMessageSlot);
      return;
    case GameKey::T:
      if (v_.Connected) Q_EMIT offerSlotClicked(kPhraseSlot);
      return;
    case GameKey::L:
      Q_EMIT historyRequested();
      return;
    default:
      break;
  }
  if (!HandleCommonKey(this, *event, v_, QStringLiteral("index.html")))
    QMainWindow::keyPressEvent(event);
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  Q_EMIT tableClicked();
  QMainWindow::mousePressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window stays until the game has ended; the game closes it.
  event->ignore();
  Q_EMIT closeRequested();
}

}  // namespace tarvelin
