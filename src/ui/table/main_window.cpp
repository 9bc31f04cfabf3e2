/*
 * Builds the card table window: a board widget fills the window, and a fixed-shape table widget
 * holding the hand panels, talon, trick, counters, offers, stock message and "Далее" link lies
 * centred on it. Everything is laid out in twips at zoom 1. Any window resize runs FitZoom, which
 * picks the largest zoom at which the whole table fits, scales the table and status bar, and
 * recentres the table. The zoom keys never set the zoom directly: ResizeForZoom resizes the window
 * and the resulting resizeEvent does the rest. The window only relays clicks and keys as signals,
 * reading the shared Variables just for the connection state and the common keys.
 */
#include "ui/table/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmapCache>
#include <QScreen>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QtMath>
#include <algorithm>
#include <array>

#include "core/variables.h"
#include "net/catalogue.h"
#include "ui/common/game_keys.h"
#include "ui/common/text_picture.h"
#include "ui/table/hand_panel.h"
#include "ui/common/link_label.h"
#include "ui/common/live_resize.h"
#include "ui/table/misere_grid.h"
#include "ui/table/offer_panel.h"
#include "ui/table/takes_panel.h"
#include "ui/table/talon_panel.h"
#include "ui/table/trick_panel.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"
#include "ui/common/zoom.h"
#include "ui/table/card_place.h"

namespace tarvelin {

namespace {

// Layout of the card table, in twips. The size is the table's inside: the
// window manager adds its frame around it, so nothing is covered.
constexpr int kWidth = 8085;
// This height includes the status bar; the table itself is 7185 - 375 = 6810 twips high.
constexpr int kHeight = 7185;
constexpr int kStatusBarHeight = 375;
constexpr QPoint kAreaLeft{120, 120};
constexpr QPoint kAreaRight{4440, 120};
constexpr QPoint kAreaCntr{2280, 4680};
constexpr int kHandPlaces = 10;
constexpr int kDiscardPlaces = 12;
constexpr TwipsBox kStockMessage{105, 3240, 2565, 0};  // height fitted to the text
constexpr TwipsBox kNext{120, 4320, 7815, 255};
// The trick and the three hands: what the play needs in sight.
constexpr TwipsBox kPlayArea{120, 120, 7815, 6615};

// The steps of Ctrl+Plus and Ctrl+Minus.
constexpr std::array<qreal, 10> kZoomSteps = {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4, 5};
// Cards drawn for a large zoom at a pixel ratio of 2 take about a megabyte
// each; the cache holds the whole pack, plain and dimmed, and its back at
// that size with room to spare for the sizes passed through in a resize.
constexpr int kPictureCacheKilobytes = 96 * 1024;

const QColor kTableGreen(0, 128, 0);
const QColor kWhite(255, 255, 255);

// Only a screen exactly this high loses the status bar.
constexpr int kSmallScreenHeight = 480;

// The offer slots of the standard phrases and of a free-text message.
constexpr int kPhraseSlot = 4;
constexpr int kMessageSlot = 5;

// The string_view's own length is used, so the text needs no terminating null.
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
  // The window paints its cloth itself (see paintEvent), all of it.
  setAttribute(Qt::WA_OpaquePaintEvent);

  // The board fills the window; the table lies centred on it at the zoom.
  board_ = new QWidget(this);
  board_->setObjectName(QStringLiteral("board"));
  // The board is resized after the window, so the table is recentred on the board's own resize.
  board_->installEventFilter(this);
  setCentralWidget(board_);
  auto* area = new QWidget(board_);
  area->setObjectName(QStringLiteral("table"));
  area->setFont(UiFont(kCaptionPoints));
  table_ = area;
  SetWindowZoom(this, 1);
  // The limit is only ever raised, so a larger limit set elsewhere stays.
  if (QPixmapCache::cacheLimit() < kPictureCacheKilobytes)
    QPixmapCache::setCacheLimit(kPictureCacheKilobytes);
  liveResize_ = new LiveResize(this);
  follower_ = new ZoomFollower(this);
  follower_->SetZoomKeys([this](const QKeyEvent& key) { return ZoomKey(key); });

  left_ = new HandPanel(QStringLiteral("Left"), kHandPlaces, Qt::AlignLeft, area);
  right_ = new HandPanel(QStringLiteral("Right"), kHandPlaces, Qt::AlignRight, area);
  // The bottom panel gets twelve places so it can also hold the discard.
  cntr_ = new HandPanel(QStringLiteral("Cntr"), kDiscardPlaces, Qt::AlignHCenter, area);
  left_->move(TwipsPoint(kAreaLeft.x(), kAreaLeft.y()));
  right_->move(TwipsPoint(kAreaRight.x(), kAreaRight.y()));
  cntr_->move(TwipsPoint(kAreaCntr.x(), kAreaCntr.y()));
  // These are taken after the moves and at zoom 1, so they serve as the panels' zoom-1 rectangles.
  for (HandPanel* panel : {left_, right_, cntr_})
    SetDesignGeometry(panel, panel->geometry());
  connect(cntr_, &HandPanel::cardClicked, this, &MainWindow::cntrCardClicked);
  connect(left_, &HandPanel::cardClicked, this,
          [this](int index) { Q_EMIT sideCardClicked(Place::Left, index); });
  connect(right_, &HandPanel::cardClicked, this,
          [this](int index) { Q_EMIT sideCardClicked(Place::Right, index); });

  talon_ = new TalonPanel(area);
  // Hiding the talon brings back the status text that ShowTalon saved.
  connect(talon_, &TalonPanel::nextClicked, this, [this] {
    talon_->hide();
    RestoreStatus();
  });
  trick_ = new TrickPanel(area);
  takes_ = new TakesPanel(area);
  connect(takes_, &TakesPanel::clicked, this, &MainWindow::lastTrickRequested);
  offers_ = new OfferPanel(area);
  connect(offers_, &OfferPanel::slotClicked, this, &MainWindow::offerSlotClicked);
  connect(offers_, &OfferPanel::historyClicked, this, &MainWindow::historyRequested);

  stockMessage_ = new PictureLabel(area);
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
  next_->SetWhiteBold();
  connect(next_, &LinkLabel::clicked, this, &MainWindow::discardNextClicked);

  // Everything starts hidden; the Show methods bring the parts in as the game reaches them.
  for (QWidget* hidden : std::initializer_list<QWidget*>{
           left_, right_, cntr_, talon_, trick_, takes_, offers_, stockMessage_, next_})
    hidden->hide();

  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(false);
  bar->setFixedHeight(Px(kStatusBarHeight));
  // The toolkit's own colours, so the bar reads as a strip under the table.
  QPalette plain = bar->palette();
  // Without this the bar would inherit the green of the window palette set above.
  plain.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
  bar->setPalette(plain);
  bar->setAutoFillBackground(true);
  status_ = new PictureLabel(bar);
  status_->setObjectName(QStringLiteral("StatusBarText"));
  status_->setTextFormat(Qt::PlainText);
  bar->addWidget(status_, 1);
  doorNote_ = new QLabel(bar);
  doorNote_->setObjectName(QStringLiteral("StatusBarDoorNote"));
  doorNote_->setTextFormat(Qt::PlainText);
  // Selectable so the player can copy the text and pass it on.
  doorNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  doorNote_->hide();
  bar->addPermanentWidget(doorNote_);
  warning_ = new QLabel(bar);
  warning_->setObjectName(QStringLiteral("StatusBarWarning"));
  warning_->setTextFormat(Qt::PlainText);
  QPalette red = warning_->palette();
  red.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
  warning_->setPalette(red);
  warning_->hide();
  bar->addPermanentWidget(warning_);

  // The table widget excludes the status bar, while the window's minimum includes it, so the
  // window can never go below zoom 1 with the bar shown.
  table_->resize(TwipsSize(kWidth, kHeight - kStatusBarHeight));
  setMinimumSize(TwipsSize(kWidth, kHeight));
  resize(TwipsSize(kWidth, kHeight));
}

void MainWindow::ShowHandAreas() {
  left_->show();
  right_->show();
  cntr_->show();
}

void MainWindow::StartOver() {
  HideHandAreas();
  SetHandEnabled(true);
  HideDealAreas();
  talon_->hide();
  HideStockMessage();
  ShowDiscardNext(false);
  Highlight(std::nullopt);
  SetStatus(QString());
  SetWarning(QString());
  SetDoorNote(QString());
}

void MainWindow::HideHandAreas() {
  left_->hide();
  right_->hide();
  cntr_->hide();
}

void MainWindow::FitScreenHeight(int screenHeight) {
  const bool fits = screenHeight != kSmallScreenHeight;
  statusBar()->setVisible(fits);
  // The minimum must follow DesignHeight, which changes with the bar's visibility. Resizing at the
  // current zoom then refits the window to the new height.
  setMinimumSize(TwipsSize(kWidth, DesignHeight()));
  resize(SizeAt(zoom_));
}

// The table's height in twips with the status bar under it, when shown.
int MainWindow::DesignHeight() const {
  // isVisibleTo gives the right answer even before the window itself is shown.
  return statusBar()->isVisibleTo(this) ? kHeight : kHeight - kStatusBarHeight;
}

QSize MainWindow::SizeAt(qreal zoom) const {
  return {Zoomed(Px(kWidth), zoom), Zoomed(Px(DesignHeight()), zoom)};
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The live-resize tracker hears of every size change before the zoom is refitted.
  liveResize_->Resized();
  FitZoom();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == board_ && event->type() == QEvent::Resize) CentreTable();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::paintEvent(QPaintEvent* event) {
  // The green cloth, but not where a card will cover it whole: at a large
  // zoom the cards are a good part of the window, and painting the cloth
  // under them only to cover it again is most of a full repaint's cost.
  QPainter painter(this);
  // During a live resize the whole region is filled, skipping the walk over the cards.
  if (InLiveResize(this)) {
    painter.fillRect(event->rect(), kTableGreen);
    return;
  }
  QRegion cloth = event->region();
  // Each card's opaque part is mapped into window coordinates and cut out of the cloth. Empty
  // places and the rounded corners' band stay in the region, so green shows there.
  for (const CardPlace* card : table_->findChildren<CardPlace*>()) {
    const QRegion solid = card->SolidPart();
    if (!solid.isEmpty()) cloth -= solid.translated(card->mapTo(this, QPoint()));
  }
  for (const QRect& part : cloth)
    painter.fillRect(part, kTableGreen);
}

void MainWindow::FitZoom() {
  // A window exactly SizeAt(1.5) gives 1.5 on both axes. A wider window is held back by its
  // height, and CentreTable then leaves equal green margins at the sides.
  const qreal zoom = std::min(width() / qreal(Px(kWidth)), height() / qreal(Px(DesignHeight())));
  // While the table has no "tarvelinZoom" property this test fails, so the first fit runs even
  // when the zoom is still the initial 1.
  if (qFuzzyCompare(zoom, zoom_) && table_->property("tarvelinZoom").isValid()) return;
  // A window reported at zero size would give zoom 0; the floor keeps the zoom positive.
  zoom_ = std::max<qreal>(zoom, 0.1);
  SetWindowZoom(this, zoom_);
  QStatusBar* bar = statusBar();
  // The status bar is not under table_, so ApplyZoom does not reach it; its height and fonts are
  // scaled here instead.
  bar->setFixedHeight(Zoomed(Px(kStatusBarHeight), zoom_));
  SetDesignFont(status_, UiFont(kCaptionPoints));
  SetDesignFont(warning_, UiFont(kCaptionPoints));
  ApplyZoom(table_, zoom_);
  // The table's size always leaves out the bar, whether the bar is shown or not.
  table_->resize(Zoomed(Px(kWidth), zoom_), Zoomed(Px(kHeight - kStatusBarHeight), zoom_));
  CentreTable();
  // The dialogs and windows open over the table grow and shrink with it.
  follower_->FollowZoom();
}

void MainWindow::PlaceOnTable(QWidget* control, const QRect& design) {
  // The font it was made with is its zoom-1 font: once on the table it
  // would inherit the table's zoomed one.
  const QFont designFont = control->font();
  control->setParent(table_);
  SetDesignFont(control, designFont);
  SetDesignGeometry(control, design);
  control->show();
}

void MainWindow::CentreTable() {
  QRect place = table_->rect();
  place.moveCenter(board_->rect().center());
  // Clamped at 0 so that, on a board smaller than the table, the table's top-left corner stays in
  // sight.
  table_->move(std::max(0, place.left()), std::max(0, place.top()));
}

void MainWindow::ResizeForZoom(qreal zoom) {
  // A maximized or full-screen window is put back to normal first, or the resize would not take.
  if (isMaximized() || isFullScreen()) showNormal();
  // A zoom below 1 becomes 1, since the window's minimum size is the table at zoom 1.
  QSize size = SizeAt(std::max<qreal>(zoom, 1));
  if (const QScreen* where = screen()) {
    // Never larger than the screen's room, frame included.
    const QSize room = where->availableGeometry().size() - (frameGeometry().size() - this->size());
    const qreal fits = std::min(room.width() / qreal(Px(kWidth)),
                                room.height() / qreal(Px(DesignHeight())));
    // If the requested size does not fit, the largest zoom that fits is used, but never below 1.
    // For example, asking for 5 on a screen that fits 2.3 gives SizeAt(2.3).
    if (size.width() > room.width() || size.height() > room.height())
      size = SizeAt(std::max<qreal>(1, fits));
  }
  resize(size);
  // KeepOnScreen runs only for a shown window.
  if (isVisible()) KeepOnScreen(this);
}

void MainWindow::ZoomIn() {
  // The 0.01 margin skips a step the zoom already sits on. For example, zoom 1.2499 goes to 1.5,
  // not 1.25, and at 5 or above the zoom stays at 5.
  const auto next = std::find_if(kZoomSteps.begin(), kZoomSteps.end(),
                                 [this](qreal step) { return step > zoom_ + 0.01; });
  ResizeForZoom(next != kZoomSteps.end() ? *next : kZoomSteps.back());
}

void MainWindow::ZoomOut() {
  const auto below = std::find_if(kZoomSteps.rbegin(), kZoomSteps.rend(),
                                  [this](qreal step) { return step < zoom_ - 0.01; });
  ResizeForZoom(below != kZoomSteps.rend() ? *below : 1);
}

void MainWindow::ZoomReset() { ResizeForZoom(1); }

bool MainWindow::ZoomKey(const QKeyEvent& event) {
  if (!(event.modifiers() & Qt::ControlModifier)) return false;
  switch (event.key()) {
    case Qt::Key_Plus:
    // Equal also counts as Plus, for layouts where Plus needs Shift.
    case Qt::Key_Equal:
      ZoomIn();
      return true;
    case Qt::Key_Minus:
      ZoomOut();
      return true;
    case Qt::Key_0:
      ZoomReset();
      return true;
    default:
      return false;
  }
}

QRect MainWindow::GlobalRect(int left, int top, int width, int height) const {
  // The twips box is scaled to the current zoom in table pixels, then only its corner is mapped to
  // screen coordinates.
  const QRect local = Zoomed(TwipsRect(left, top, width, height), zoom_);
  return {table_->mapToGlobal(local.topLeft()), local.size()};
}

QRect MainWindow::PlayArea() const {
  return GlobalRect(kPlayArea.left, kPlayArea.top, kPlayArea.width, kPlayArea.height);
}

HandPanel* MainWindow::Panel(Place place) const {
  switch (place) {
    case Place::Left:
      return left_;
    case Place::Right:
      return right_;
    case Place::Cntr:
      // Cntr, and any value outside the three, gets the bottom panel.
      break;
  }
  return cntr_;
}

void MainWindow::SetName(Place place, const QString& text) { Panel(place)->SetName(text); }

void MainWindow::Highlight(std::optional<Place> place) {
  // Every panel is set each time; nullopt matches none, so all three lose the highlight.
  for (Place each : {Place::Cntr, Place::Left, Place::Right})
    Panel(each)->SetHighlighted(place == each);
}

void MainWindow::ShowHand(Place place, const QStringList& keys) { Panel(place)->ShowCards(keys); }

void MainWindow::ShowDiscardHand(const QStringList& keys, const QList<bool>& raised) {
  cntr_->ShowDiscardCards(keys, raised);
}

void MainWindow::ShowDiscardNext(bool visible) { next_->setVisible(visible); }

void MainWindow::SetTurnMarks(Place place, const QList<bool>& dimmed,
                              const QList<bool>& keyboard) {
  HandPanel* panel = Panel(place);
  panel->SetTurnMarks(dimmed, keyboard);
  QWidget* focus = focusWidget();
  // The focus is free when there is none, when it is on the window itself, or when it is on a
  // card.
  const bool free = focus == nullptr || focus == this || qobject_cast<CardPlace*>(focus) != nullptr;
  // Focus on a card that is still visible and reachable also stays, so only a lost or
  // no-longer-reachable focus moves to the panel's first reachable card.
  if (!free || (focus != nullptr && focus->focusPolicy() != Qt::NoFocus && focus->isVisible()))
    return;
  if (CardPlace* first = panel->FirstKeyboardCard()) first->setFocus(Qt::OtherFocusReason);
}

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
  // With no `top` the cards keep their current stacking.
  if (top) trick_->BringToFront(*top);
  trick_->show();
}

void MainWindow::ShowStockMessage(const QString& text) {
  stockMessage_->setText(text);
  // The height is measured at the label's current, zoomed width and divided by the zoom to get a
  // zoom-1 height. qCeil rounds up so the last line is not cut off: 58 px at zoom 1.5 gives 39.
  const int height = stockMessage_->heightForWidth(stockMessage_->width());
  SetDesignGeometry(stockMessage_, QRect(kStockMessage.Rect().topLeft(),
                                         QSize(Px(kStockMessage.width),
                                               qCeil(height / zoom_))));
  stockMessage_->show();
}

void MainWindow::HideStockMessage() { stockMessage_->hide(); }

void MainWindow::ShowTalon(const QString& first, const QString& second) {
  talon_->ShowCards(first, second);
  talon_->show();
  // The status is saved before being replaced, so "Далее" can restore it.
  SaveStatus();
  SetStatus(QStringLiteral("Щелкните Далее."));
}

// This stays true while the window itself is hidden or minimized.
bool MainWindow::TalonShown() const { return talon_->isVisibleTo(this); }

MisereGrid& MainWindow::Misere() const {
  // The grid is made after the table's zoom is already set, so ZoomNewControl brings it to the
  // current zoom. The mutable field lets a const method create it.
  if (misere_ == nullptr) {
    misere_ = new MisereGrid(table_);
    misere_->hide();
    ZoomNewControl(misere_);
  }
  return *misere_;
}

void MainWindow::RaiseCard(Place place, int shown) { Panel(place)->RaiseCard(shown); }

void MainWindow::ShowMisereGrid() { Misere().show(); }

void MainWindow::ShowTakesArea() { takes_->show(); }

void MainWindow::ShowOfferPanel(bool visible) { offers_->setVisible(visible); }

void MainWindow::HideDealAreas() {
  trick_->hide();
  // The grid may never have been made.
  if (misere_ != nullptr) misere_->hide();
  takes_->hide();
  offers_->hide();
}

void MainWindow::SetStatus(const QString& text) {
  status_->setText(text);
  // What a screen reader announces for the bar.
  statusBar()->setAccessibleName(text);
}

QString MainWindow::StatusText() const { return status_->text(); }

void MainWindow::SetWarning(const QString& text) {
  warning_->setText(text);
  // Hidden when empty, so the empty label leaves no gap in the bar.
  warning_->setVisible(!text.isEmpty());
}

void MainWindow::SetDoorNote(const QString& text) {
  doorNote_->setText(text);
  doorNote_->setVisible(!text.isEmpty());
}

void MainWindow::SaveStatus() { savedStatus_ = status_->text(); }

// The text saved last is restored; it is empty if nothing was ever saved.
void MainWindow::RestoreStatus() { SetStatus(savedStatus_); }

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Whatever the deal, slots 4 and 5 hold the phrase and the message, so the
  // keys T and M always find them there.
  offers_->SetupSlot(kPhraseSlot, Latin1(tag::kPhrase));
  offers_->SetupSlot(kMessageSlot, Latin1(tag::kChat));
  if (ZoomKey(*event)) return;
  switch (GameKeyOf(*event)) {
    case GameKey::G:
      Q_EMIT lastTrickRequested();
      return;
    case GameKey::H:
      // H sets the flag to show all messages and does nothing else here.
      v_.ShowAllMessages = 1;
      return;
    case GameKey::M:
      // M and T ask for an offer slot only while connected.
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
  // Keys not handled above go to the common handler, with its help page, and only then to the base
  // class.
  if (!HandleCommonKey(this, *event, v_, QStringLiteral("index.html")))
    QMainWindow::keyPressEvent(event);
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  // The signal is emitted before the base class handles the press.
  Q_EMIT tableClicked();
  QMainWindow::mousePressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window stays until the game has ended; the game closes it.
  event->ignore();
  // With no connection there is no question; the request goes straight to the game.
  if (v_.Connected && !ConfirmClose()) return;
  Q_EMIT closeRequested();
}

// A game in progress is not left by a slip of the mouse: "Нет" is the default.
bool MainWindow::ConfirmClose() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Тарвелин"),
                  QStringLiteral("Прервать игру?"), QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName(QStringLiteral("CloseQuestion"));
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace tarvelin
