#include "ui/play/window_view.h"

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <algorithm>
#include <numeric>

#include "cards/bids.h"
#include "cards/deck.h"
#include "net/catalogue.h"
#include "ui/common/link_label.h"
#include "ui/common/twips.h"
#include "ui/pictures/card_pictures.h"
#include "ui/dialogs/game_select_dialog.h"
#include "ui/table/main_window.h"
#include "ui/table/misere_grid.h"
#include "ui/table/offer_panel.h"
#include "ui/sheet/score_sheet_window.h"
#include "ui/dialogs/socket_error_text.h"
#include "ui/table/takes_panel.h"
#include "ui/talk/history_window.h"
#include "ui/talk/talk_windows.h"
#include "ui/dialogs/trade_dialog.h"
#include "ui/dialogs/whist_dialog.h"

namespace tarvelin {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString FaceKey(const Card& card) { return Text(CardName(card)); }

// The indexes of `cards` in the order a face-up hand is drawn: spades,
// diamonds, clubs, hearts, each from the 7 up; played cards keep their place
// in that order and leave a gap.
template <std::size_t N>
std::vector<int> SortedOrder(const std::array<Card, N>& cards) {
  std::vector<int> order(N);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&cards](int a, int b) {
    return SortKey(cards[static_cast<std::size_t>(a)]) <
           SortKey(cards[static_cast<std::size_t>(b)]);
  });
  return order;
}

std::vector<int> DealtOrder(std::size_t n) {
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

std::size_t Slot(Place place) { return static_cast<std::size_t>(place); }

}  // namespace

WindowView::WindowView(Variables& v, MainWindow& window) : v_(v), window_(window) {
  for (auto& order : drawnOrder_)
    order = DealtOrder(10);
}

// The pointer is the application's: it must not stay busy after the game.
WindowView::~WindowView() { SetBusy(false); }

void WindowView::Connect(TableActions& actions) {
  actions_ = &actions;
  connect(&window_, &MainWindow::cntrCardClicked, this, &WindowView::OnCntrCard);
  connect(&window_, &MainWindow::sideCardClicked, this, &WindowView::OnSideCard);
  connect(&window_, &MainWindow::discardNextClicked, this,
          [this] { actions_->ClickDiscardNext(); });
  connect(&window_, &MainWindow::offerSlotClicked, this, &WindowView::OnOfferSlot);
  // Any click on the table, a card's included, ends a pause the player
  // watches.
  for (auto clicked : {&MainWindow::tableClicked, &MainWindow::discardNextClicked})
    connect(&window_, clicked, this, [this] { actions_->ClickTable(); });
  connect(&window_, &MainWindow::cntrCardClicked, this, [this] { actions_->ClickTable(); });
  connect(&window_, &MainWindow::sideCardClicked, this, [this] { actions_->ClickTable(); });
  connect(&window_, &MainWindow::historyRequested, this, [this] {
    if (closing_) return;
    HistoryWindow history(v_, &window_);
    RunModal(history);
  });
}

void WindowView::OnCntrCard(int place) {
  if (v_.Discarding) {
    if (place >= 0 && place < static_cast<int>(discardOrder_.size()))
      actions_->ClickCntrCard(discardOrder_[static_cast<std::size_t>(place)]);
    return;
  }
  const std::vector<int>& order = drawnOrder_[Slot(Place::Cntr)];
  if (place >= 0 && place < static_cast<int>(order.size()))
    actions_->ClickCntrCard(order[static_cast<std::size_t>(place)]);
}

void WindowView::OnSideCard(Place place, int index) {
  const std::vector<int>& order = drawnOrder_[Slot(place)];
  if (index >= 0 && index < static_cast<int>(order.size()))
    actions_->ClickDummyCard(place, order[static_cast<std::size_t>(index)]);
}

void WindowView::OnOfferSlot(int slot) {
  if (closing_) return;
  // What a slot does is its code: an empty slot does nothing, and the session
  // takes an offer only while the slot still stands.
  const QString code = window_.Offers().Code(slot);
  if (code == Text(std::string(tag::kChat))) {
    ComposeMessage(&window_, [this](const std::string& text) { actions_->SendChat(text); });
  } else if (code == Text(std::string(tag::kPhrase))) {
    ChoosePhrase(&window_, v_, [this](int number) { actions_->SendPhrase(number); });
  } else {
    actions_->MakeOffer(slot);
  }
}

// --- Hands and table ------------------------------------------------------------

void WindowView::ShowHand(Place place, bool faceDown) {
  See(faceDown ? strategy::Sight::Public : strategy::Sight::HandFaceUp, place);
  const Hand& hand = HandAt(v_, place);
  // The local hand is always open; the flow has sorted it.
  const bool back = faceDown && place != Place::Cntr;
  std::vector<int>& order = drawnOrder_[Slot(place)];
  order = back ? DealtOrder(hand.size()) : SortedOrder(hand);
  QStringList keys;
  for (int index : order) {
    const Card& card = hand[static_cast<std::size_t>(index)];
    if (card.Mark != kHeld) {
      keys.append(QString());
    } else {
      keys.append(back ? CardBackKey() : FaceKey(card));
    }
  }
  window_.ShowHand(place, keys);
}

void WindowView::ShowHandWithTalon() {
  discardOrder_ = SortedOrder(v_.HandWithTalon);
  QStringList keys;
  QList<bool> raised;
  for (int index : discardOrder_) {
    const auto i = static_cast<std::size_t>(index);
    const Card& card = v_.HandWithTalon[i];
    keys.append(card.Mark == kHeld ? FaceKey(card) : QString());
    raised.append(v_.DiscardMarks[i] == -1);
  }
  window_.ShowDiscardHand(keys, raised);
}

void WindowView::ShowDiscardNext(bool visible) { window_.ShowDiscardNext(visible); }

void WindowView::ShowTrick(std::optional<Place> top) {
  auto key = [](const Card& card) { return card.Mark == kHeld ? FaceKey(card) : QString(); };
  window_.ShowTrick(key(v_.TableLeft), key(v_.TableRight), key(v_.TableCntr), top);
}

void WindowView::ShowTable(Place top) {
  See(strategy::Sight::CardPlayed, top);
  ShowTrick(top);
}

void WindowView::ShowEmptyTable() { ShowTrick(std::nullopt); }

void WindowView::ShowTalon() {
  See(strategy::Sight::Talon);
  window_.ShowTalon(FaceKey(v_.Talon[0]), FaceKey(v_.Talon[1]));
}

bool WindowView::TalonShown() const { return window_.TalonShown() && !closing_; }

void WindowView::ShowStockMessage(const std::string& text) { window_.ShowStockMessage(Text(text)); }

void WindowView::HideStockMessage() { window_.HideStockMessage(); }

// --- Misere grid and trick counters -----------------------------------------------

void WindowView::ShowMisereGrid(const Hand& declarerHand) {
  See(strategy::Sight::MisereGrid);
  MisereGrid& grid = window_.Misere();
  grid.Clear();
  for (const Card& card : declarerHand)
    grid.ShowCard(card.Rank, card.Suit, card.Mark != kHeld);
  for (const Card& card : v_.Discard)
    grid.ShowCard(card.Rank, card.Suit, false);
  window_.ShowMisereGrid();
}

void WindowView::MisereStrikeCard(const Card& card) {
  window_.Misere().StrikeCard(card.Rank, card.Suit);
}

void WindowView::MisereStrikeSuit(std::int16_t suit) { window_.Misere().StrikeSuit(suit); }

void WindowView::ShowTrickArea() {
  TakesPanel::Declarer declarer = TakesPanel::Declarer::None;
  QString game = QStringLiteral("распасовка");
  if (v_.Contract != kPass) {
    game = Text(BidName(v_.Contract));
    declarer = LocalIsDeclarer(v_) ? TakesPanel::Declarer::Ours : TakesPanel::Declarer::Opponents;
  }
  window_.Takes().ShowGame(game, declarer);
  window_.ShowTakesArea();
}

void WindowView::ShowTakes() { window_.Takes().ShowTakes(v_.OurTakes, v_.OpponentTakes); }

// --- Names and status ---------------------------------------------------------------

QString WindowView::PlainName(Place place) const {
  const std::int16_t player = PlayerAt(v_, place);
  if (player == kDummy) return QStringLiteral("Болван");
  return Text(player == LocalPlayer(v_) ? v_.MyName : v_.OpponentName);
}

void WindowView::ShowPlayerNames() {
  for (Place place : {Place::Cntr, Place::Left, Place::Right})
    window_.SetName(place, PlainName(place));
}

void WindowView::ShowBids() {
  See(strategy::Sight::Public);
  for (Place place : {Place::Cntr, Place::Left, Place::Right}) {
    window_.SetName(place,
                    PlainName(place) + QStringLiteral(": ") + Text(BidName(BidAt(v_, place))));
  }
}

void WindowView::HighlightPlayer(Place place) { window_.Highlight(place); }

void WindowView::ClearHighlight() { window_.Highlight(std::nullopt); }

void WindowView::SetStatus(const std::string& text) { window_.SetStatus(Text(text)); }

void WindowView::SaveStatus() { window_.SaveStatus(); }

void WindowView::RestoreStatus() { window_.RestoreStatus(); }

void WindowView::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

// --- Offers ----------------------------------------------------------------------------

void WindowView::SetupOffers(const std::array<std::string, 6>& codes) {
  for (std::size_t slot = 0; slot < codes.size(); ++slot)
    window_.Offers().SetupSlot(static_cast<int>(slot), Text(codes[slot]));
}

void WindowView::HideOfferSlot(int slot) { window_.Offers().HideSlot(slot); }

void WindowView::ShowOfferPanel(bool visible) { window_.ShowOfferPanel(visible); }

void WindowView::HideDealAreas() { window_.HideDealAreas(); }

void WindowView::SetHandEnabled(bool enabled) { window_.SetHandEnabled(enabled); }

OfferAnswer WindowView::AskOffer(const std::string& caption, const std::string& text) {
  if (AsksNothing()) return OfferAnswer::Refuse;
  return AskPeerOffer(&window_, v_, caption, text,
                      [this](QDialog& window) { return RunDecision(window); });
}

void WindowView::ShowOfferAnswer(const std::string& title, const std::string& text) {
  if (closing_) return;
  QMessageBox box(QMessageBox::Information, {}, {}, QMessageBox::Ok, &window_);
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(Text(title));
  box.setText(Text(text));
  RunModal(box);
}

MessageWindowResult WindowView::ShowMessage(const std::string& caption, const std::string& text,
                                            bool canReply, std::int16_t showAllMessages) {
  if (closing_) return MessageWindowResult{showAllMessages, std::nullopt};
  return ShowPeerMessage(&window_, v_, caption, text, canReply, showAllMessages);
}

void WindowView::Beep() { QApplication::beep(); }

// --- Dialogs -----------------------------------------------------------------------------

int WindowView::RunModal(QDialog& dialog) {
  const bool wasBusy = busy_;
  SetBusy(false);
  const int result = dialog.exec();
  SetBusy(wasBusy);
  return result;
}

int WindowView::RunDecision(QDialog& dialog) {
  decision_ = &dialog;
  const int result = RunModal(dialog);
  decision_ = nullptr;
  return result;
}

void WindowView::PeerGone() {
  peerGone_ = true;
  // done(), not reject(): the deal dialogs refuse Esc and the close box.
  if (decision_ != nullptr) decision_->done(QDialog::Rejected);
}

float WindowView::ChooseBid(const BidOptions& options) {
  if (AsksNothing()) return kPass;
  TradeDialog dialog(v_, options, &window_);
  AttachHint(dialog, HintMoment::Bid);
  if (RunDecision(dialog) != QDialog::Accepted) return kPass;
  return dialog.Bid();
}

OrderChoice WindowView::ChooseOrder(const OrderOptions& options) {
  const OrderChoice nothing{MaxBid(v_.BidLeft, v_.BidCntr, v_.BidRight), false};
  if (AsksNothing()) return nothing;
  GameSelectDialog dialog(v_, options, &window_);
  AttachHint(dialog, HintMoment::Order);
  if (RunDecision(dialog) != QDialog::Accepted) return nothing;
  return dialog.Choice();
}

bool WindowView::ChooseWhist() {
  if (AsksNothing()) return false;
  WhistDialog dialog(v_, &window_);
  AttachHint(dialog, HintMoment::Whist);
  if (RunDecision(dialog) != QDialog::Accepted) return false;
  return dialog.Whists();
}

void WindowView::TakeTurn(LocalTurn /*turn*/, TableActions& /*actions*/) {
  // The player acts by clicking; the flow only waits.
}

TextHeight WindowView::SheetTextMeasure() { return ScoreSheetWindow::TextMeasure(); }

SheetChoice WindowView::ShowScoreSheet(const SheetResult& result) {
  if (closing_) return SheetChoice::Leave;
  ScoreSheetWindow sheet(v_, result, &window_);
  RunModal(sheet);
  return sheet.Choice().value_or(SheetChoice::Leave);
}

// --- Endings -------------------------------------------------------------------------------

void WindowView::ShowNotContinued(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, {}, {}, QMessageBox::Ok, &window_);
  box.setObjectName(QStringLiteral("NotContinued"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(QStringLiteral("Продолжение игры"));
  box.setText(Text(text));
  RunModal(box);
}

void WindowView::ShowGameEnd(const std::string& report) {
  QMessageBox box(QMessageBox::Information, {}, {}, QMessageBox::Ok, &window_);
  box.setObjectName(QStringLiteral("EndGame"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(QStringLiteral("Игра закончена"));
  box.setText(Text(report));
  RunModal(box);
}

void WindowView::ShowSocketError(SocketFailure failure, const std::string& /*description*/) {
  QMessageBox box(QMessageBox::Warning, {}, {}, QMessageBox::Ok, &window_);
  box.setObjectName(QStringLiteral("SocketError"));
  box.setWindowTitle(QStringLiteral("Ошибка соединения"));
  box.setText(SocketErrorText(failure));
  RunModal(box);
}

}  // namespace tarvelin

namespace tarvelin {

// --- Hint (a game against the computer) -------------------------------------------

namespace {

// Under the left hand, where nothing else lies during the play.
constexpr TwipsBox kHintLink{240, 2400, 1800, 255};

}  // namespace

void WindowView::See(strategy::Sight sight, Place place) {
  if (hinter_) hinter_->See(v_, sight, place);
}

void WindowView::EnableHint() {
  if (hinter_) return;
  hinter_ = std::make_unique<Hinter>();
  auto* link = new LinkLabel(QStringLiteral("Подсказка"), Qt::AlignLeft | Qt::AlignVCenter,
                             window_.centralWidget());
  link->setObjectName(QStringLiteral("labHint"));
  link->setGeometry(kHintLink.Rect());
  link->setToolTip(QStringLiteral("Что сделал бы компьютер на вашем месте (F2)"));
  link->show();
  connect(link, &QAbstractButton::clicked, this, &WindowView::ShowHint);
  auto* key = new QShortcut(QKeySequence(Qt::Key_F2), &window_);
  connect(key, &QShortcut::activated, this, &WindowView::ShowHint);
}

void WindowView::ShowHint() {
  if (!hinter_ || AsksNothing()) return;
  std::optional<HintMoment> moment = CardMoment(v_);
  if (v_.Discarding) moment = HintMoment::Order;
  if (!moment) {
    window_.SetStatus(QStringLiteral("Подсказка будет, когда настанет ваш ход."));
    return;
  }
  SetBusy(true);
  const Hint hint = hinter_->Suggest(v_, *moment);
  SetBusy(false);
  window_.SetStatus(Text(hint.text));
  if (hint.card) RaiseHintedCard(*moment == HintMoment::DummyCard ? DummyPlace(v_) : Place::Cntr, *hint.card);
}

// The card stands raised, as a chosen discard does, until its hand is drawn
// again (the next card played redraws it).
void WindowView::RaiseHintedCard(Place place, const Card& card) {
  const Hand& hand = HandAt(v_, place);
  const std::vector<int>& order = drawnOrder_[Slot(place)];
  for (std::size_t shown = 0; shown < order.size(); ++shown) {
    const Card& held = hand[static_cast<std::size_t>(order[shown])];
    if (held.Mark != kHeld || !SameCard(held, card)) continue;
    const QString panel = place == Place::Cntr   ? QStringLiteral("Cntr")
                          : place == Place::Left ? QStringLiteral("Left")
                                                 : QStringLiteral("Right");
    auto* picture =
        window_.findChild<QWidget*>(QStringLiteral("imgCard%1(%2)").arg(panel).arg(shown));
    if (picture != nullptr) picture->move(picture->x(), 0);
    return;
  }
}

void WindowView::AttachHint(QDialog& dialog, HintMoment moment) {
  if (!hinter_) return;
  auto* key = new QShortcut(QKeySequence(Qt::Key_F2), &dialog);
  connect(key, &QShortcut::activated, &dialog, [this, &dialog, moment] {
    SetBusy(true);
    const Hint hint = hinter_->Suggest(v_, moment);
    SetBusy(false);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Подсказка"), Text(hint.text),
                    QMessageBox::Ok, &dialog);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  });
}

}  // namespace tarvelin
