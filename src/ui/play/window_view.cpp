#include "ui/play/window_view.h"

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <algorithm>
#include <numeric>

#include "cards/bids.h"
#include "cards/deck.h"
#include "cards/play.h"
#include "game/game_journal.h"
#include "ui/common/beside.h"
#include "ui/common/zoom.h"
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

// A bid's words stay on one line wherever the text wraps ("6 пик", never
// "6" over "пик").
QString KeepBidsWhole(QString text) {
  for (int game = 24; game >= 0; --game) {
    const QString name = Text(BidName(static_cast<float>(game)));
    text.replace(name, QString(name).replace(QLatin1Char(' '), QChar(0x00a0)));
  }
  return text;
}

// The suit one must play, as the status bar names it.
QString SuitPlural(std::int16_t suit) {
  switch (suit) {
    case 1:
      return QStringLiteral("пики");
    case 2:
      return QStringLiteral("трефы");
    case 3:
      return QStringLiteral("бубны");
    default:
      return QStringLiteral("черви");
  }
}

// The cloth between the names of the upper places and the top of the
// player's own cards, across the table (twips): where the dialogs of a deal
// open, so the player's hand stays in sight.
constexpr TwipsBox kFreeCloth{0, 1935, 8085, 2805};
// Between a dialog's frame and the player's cards.
constexpr int kClothGap = 60;

const QString kLastTrickStatus =
    QStringLiteral("Последняя взятка. Щелкните счетчик взяток или нажмите П, чтобы вернуться.");

}  // namespace

WindowView::WindowView(Variables& v, MainWindow& window) : v_(v), window_(window) {
  for (auto& order : drawnOrder_)
    order = DealtOrder(10);
}

// The pointer is the application's: it must not stay busy after the game.
// The hint's link and key go with the game: the next game, between two
// people or against the computer again, has none or its own.
WindowView::~WindowView() {
  SetBusy(false);
  delete hintLink_;
  delete hintKey_;
}

void WindowView::Connect(TableActions& actions) {
  actions_ = &actions;
  connect(&window_, &MainWindow::cntrCardClicked, this, &WindowView::OnCntrCard);
  connect(&window_, &MainWindow::sideCardClicked, this, &WindowView::OnSideCard);
  connect(&window_, &MainWindow::discardNextClicked, this,
          [this] { actions_->ClickDiscardNext(); });
  connect(&window_, &MainWindow::offerSlotClicked, this, &WindowView::OnOfferSlot);
  connect(&window_, &MainWindow::lastTrickRequested, this, &WindowView::ToggleLastTrick);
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
  if (showingLast_) ToggleLastTrick();
  if (v_.Discarding) {
    if (place >= 0 && place < static_cast<int>(discardOrder_.size()))
      actions_->ClickCntrCard(discardOrder_[static_cast<std::size_t>(place)]);
    return;
  }
  const std::vector<int>& order = drawnOrder_[Slot(Place::Cntr)];
  if (place < 0 || place >= static_cast<int>(order.size())) return;
  const int index = order[static_cast<std::size_t>(place)];
  if (ExplainRefusal(Place::Cntr, index)) return;
  const Card card = v_.HandCntr[static_cast<std::size_t>(index)];
  actions_->ClickCntrCard(index);
  if (v_.CardPlayed) window_.SetStatus(QStringLiteral("Вы сыграли: %1.").arg(FaceKey(card)));
}

void WindowView::OnSideCard(Place place, int index) {
  if (showingLast_) ToggleLastTrick();
  const std::vector<int>& order = drawnOrder_[Slot(place)];
  if (index < 0 || index >= static_cast<int>(order.size())) return;
  const int card = order[static_cast<std::size_t>(index)];
  if (ExplainRefusal(place, card)) return;
  const Card played = HandAt(v_, place)[static_cast<std::size_t>(card)];
  actions_->ClickDummyCard(place, card);
  if (v_.CardPlayed)
    window_.SetStatus(QStringLiteral("Болван сыграл: %1.").arg(FaceKey(played)));
}

bool WindowView::TurnOpen() const {
  return turn_ && *turn_ != LocalTurn::DismissTalon && !v_.CardPlayed && !v_.DealSettled;
}

// On the open turn, whether the player plays a card from the hand at `place`:
// his own, or the dummy's when the dummy is to play.
bool WindowView::PlaysFrom(Place place) const {
  return (*turn_ == LocalTurn::PlayOwnCard && place == Place::Cntr) ||
         (*turn_ == LocalTurn::PlayDummyCard && PlayerAt(v_, place) == kDummy);
}

bool WindowView::ExplainRefusal(Place place, int index) {
  if (!TurnOpen() || *turn_ == LocalTurn::Discard) return false;
  if (index < 0 || index >= static_cast<int>(HandAt(v_, place).size())) return false;
  const Card& card = HandAt(v_, place)[static_cast<std::size_t>(index)];
  if (card.Mark != kHeld) return false;
  if (*turn_ == LocalTurn::PlayDummyCard && place == Place::Cntr) {
    window_.SetStatus(QStringLiteral("Сейчас ход Болвана: сыграйте карту из его руки."));
    return true;
  }
  if (!PlaysFrom(place)) return false;
  const std::optional<PlayBar> bar = WhyNotPlayable(v_, place, card);
  if (!bar) return false;
  window_.SetStatus(bar->Trump
                        ? QStringLiteral("Нужно бить козырем.")
                        : QStringLiteral("Нужно ходить в масть: %1.").arg(SuitPlural(bar->Suit)));
  return true;
}

void WindowView::MarkTurn(Place place) {
  QList<bool> dimmed;
  QList<bool> keyboard;
  if (TurnOpen()) {
    if (*turn_ == LocalTurn::Discard) {
      if (place == Place::Cntr && v_.Discarding) {
        for (int index : discardOrder_)
          keyboard.append(v_.HandWithTalon[static_cast<std::size_t>(index)].Mark == kHeld);
      }
    } else if (PlaysFrom(place)) {
      const Hand& hand = HandAt(v_, place);
      const std::array<bool, 10>& playable = PlayableAt(v_, place);
      for (int index : drawnOrder_[Slot(place)]) {
        const auto i = static_cast<std::size_t>(index);
        const bool held = hand[i].Mark == kHeld;
        dimmed.append(held && !playable[i]);
        keyboard.append(held && playable[i]);
      }
    }
  }
  window_.SetTurnMarks(place, dimmed, keyboard);
}

void WindowView::MarkAllTurns() {
  for (Place place : {Place::Cntr, Place::Left, Place::Right})
    MarkTurn(place);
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
  MarkTurn(place);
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
  MarkTurn(Place::Cntr);
}

void WindowView::ShowDiscardNext(bool visible) {
  window_.ShowDiscardNext(visible);
  if (!v_.Discarding) return;
  // The status follows the choice: two cards chosen ask for "Далее".
  if (visible) {
    window_.SetStatus(QStringLiteral("Щелкните Далее."));
  } else if (ChosenDiscards(v_) < 2) {
    window_.SetStatus(QStringLiteral("Снесите две карты."));
  } else {
    window_.SetStatus(QString());
  }
}

void WindowView::ShowTrick(std::optional<Place> top) {
  auto key = [](const Card& card) { return card.Mark == kHeld ? FaceKey(card) : QString(); };
  const TrickKeys keys{key(v_.TableLeft), key(v_.TableRight), key(v_.TableCntr)};
  auto empty = [](const TrickKeys& trick) {
    return std::all_of(trick.begin(), trick.end(), [](const QString& k) { return k.isEmpty(); });
  };
  // A trick taken off the table can be looked at again until the next one
  // is taken too: the one who won it may lead at once, before the player
  // has seen it.
  if (empty(keys) && !empty(trick_)) lastTrick_ = trick_;
  trick_ = keys;
  if (showingLast_) LeaveLastTrick();
  DrawTrick(keys, top);
}

void WindowView::DrawTrick(const TrickKeys& keys, std::optional<Place> top) {
  window_.ShowTrick(keys[0], keys[1], keys[2], top);
}

// The status of the last trick gives way to the one it covered, unless
// something newer has been said since.
void WindowView::LeaveLastTrick() {
  showingLast_ = false;
  if (window_.StatusText() == kLastTrickStatus) window_.SetStatus(statusBeforeLast_);
}

void WindowView::ToggleLastTrick() {
  if (showingLast_) {
    DrawTrick(trick_, std::nullopt);
    LeaveLastTrick();
    return;
  }
  if (!lastTrick_) return;
  showingLast_ = true;
  statusBeforeLast_ = window_.StatusText();
  DrawTrick(*lastTrick_, std::nullopt);
  window_.SetStatus(kLastTrickStatus);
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

void WindowView::ShowStockMessage(const std::string& text) {
  window_.ShowStockMessage(KeepBidsWhole(Text(text)));
}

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

void WindowView::ShowKeepingProblem(const std::string& problem) {
  const QString text = Text(problem);
  if (text == keepingProblem_) return;
  keepingProblem_ = text;
  window_.SetWarning(text);
  if (text.isEmpty() || !problemsTold_.insert(text).second) return;
  QMessageBox box(QMessageBox::Warning, {}, {}, QMessageBox::Ok, &window_);
  box.setObjectName(QStringLiteral("NotWritten"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(QStringLiteral("Запись игры"));
  QString advice = QStringLiteral(" Проверьте, есть ли место на диске и можно ли писать в папку.");
  if (problem == kJournalNotWritten) {
    advice += QStringLiteral(" Если игра прервется, продолжить ее будет нельзя. После следующей "
                             "раздачи запись будет сделана снова.");
  }
  box.setText(text + advice);
  RunModal(box);
}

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

void WindowView::HideDealAreas() {
  trick_ = {};
  lastTrick_.reset();
  showingLast_ = false;
  window_.HideDealAreas();
}

void WindowView::SetHandEnabled(bool enabled) { window_.SetHandEnabled(enabled); }

OfferAnswer WindowView::AskOffer(const std::string& caption, const std::string& text) {
  if (AsksNothing()) return OfferAnswer::Refuse;
  return AskPeerOffer(&window_, v_, caption, OfferText(caption, text),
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

// "Компьютер предлагает: Своя игра." and what the offer gives, in tricks.
std::string WindowView::OfferText(const std::string& caption, const std::string& offer) const {
  const int left = 10 - v_.OurTakes - v_.OpponentTakes;
  std::string text = caption + " " + offer;
  if (offer == "Остальные взятки — мои.") {
    text += " Ему достаются все оставшиеся взятки: " + std::to_string(left) + ".";
  } else if (offer == "Моих взяток больше нет.") {
    text += " Вам достаются все оставшиеся взятки: " + std::to_string(left) + ".";
  } else if (offer == "Своя игра." && v_.Contract != kMisere) {
    text += " Разыгрывающий берет ровно " + std::to_string(OwnGameTricks(v_.Contract)) +
            " взяток.";
  }
  return text;
}

// --- Dialogs -----------------------------------------------------------------------------

// A dialog of the deal opens over the free middle of the cloth, centred on
// the table, and never lower than the top of the player's own cards: he reads
// his hand while he decides. A dialog taller than the free cloth covers the
// upper hands' lower part (only backs, or the dummy's cards, while a dialog of
// the deal is open) rather than his.
void WindowView::PlaceOverCloth(QDialog& dialog) { PlaceDialogOverCloth(dialog, window_); }

void PlaceDialogOverCloth(QDialog& dialog, const MainWindow& window) {
  const qreal zoom = window.Zoom();
  const QRect cloth =
      window.GlobalRect(kFreeCloth.left, kFreeCloth.top, kFreeCloth.width, kFreeCloth.height);
  const int gap = Zoomed(Px(kClothGap), zoom);
  // The dialog is made at zoom 1 and drawn at the table's zoom once shown;
  // the window manager's frame is taken to be as the table's.
  const QSize size(Zoomed(dialog.width(), zoom), Zoomed(dialog.height(), zoom));
  const QRect table = window.geometry();
  const QRect framed = window.frameGeometry();
  const int frameHeight = framed.height() - table.height();
  const int outerHeight = size.height() + frameHeight;
  const int top = std::min(cloth.center().y() - outerHeight / 2,
                           cloth.bottom() - gap - outerHeight);
  // A window is moved by its frame's corner, and until it is on the screen
  // its frame is its inside: the zoom follower keeps this centre as it
  // scales the dialog, which puts the frame's top at `top`.
  const QPoint centre(cloth.center().x(), top + size.height() / 2);
  QRect place = dialog.geometry();
  place.moveCenter(centre);
  dialog.move(place.topLeft());
  MarkPlacedBeside(&dialog);
}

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
  PlaceOverCloth(dialog);
  AttachHint(dialog, HintMoment::Bid);
  if (RunDecision(dialog) != QDialog::Accepted) return kPass;
  // "Ваше слово." stands no longer than the player takes to say it.
  window_.SetStatus(QStringLiteral("Вы сказали: %1.").arg(Text(BidName(dialog.Bid()))));
  return dialog.Bid();
}

OrderChoice WindowView::ChooseOrder(const OrderOptions& options) {
  const OrderChoice nothing{MaxBid(v_.BidLeft, v_.BidCntr, v_.BidRight), false};
  if (AsksNothing()) return nothing;
  GameSelectDialog dialog(v_, options, &window_);
  dialog.ShowQuestion(KeepBidsWhole(QStringLiteral("Ваша заявка: %1. Закажите игру не ниже ее.")
                                        .arg(Text(BidName(v_.BidCntr)))));
  PlaceOverCloth(dialog);
  AttachHint(dialog, HintMoment::Order);
  if (RunDecision(dialog) != QDialog::Accepted) return nothing;
  return dialog.Choice();
}

bool WindowView::ChooseWhist() {
  if (AsksNothing()) return false;
  WhistDialog dialog(v_, &window_);
  dialog.ShowQuestion(KeepBidsWhole(QStringLiteral("%1 играет %2.")
                                        .arg(Text(v_.OpponentName), Text(BidName(v_.Contract)))));
  PlaceOverCloth(dialog);
  AttachHint(dialog, HintMoment::Whist);
  if (RunDecision(dialog) != QDialog::Accepted) return false;
  window_.SetStatus(dialog.Whists() ? QStringLiteral("Вы вистуете.")
                                    : QStringLiteral("Вы пасуете."));
  return dialog.Whists();
}

void WindowView::TakeTurn(LocalTurn turn, TableActions& /*actions*/) {
  // The player acts by clicking; the flow only waits. A new turn marks the
  // cards that may be played.
  if (turn_ == turn) return;
  turn_ = turn;
  MarkAllTurns();
}

void WindowView::TurnEnded() {
  turn_.reset();
  MarkAllTurns();
}

TextHeight WindowView::SheetTextMeasure() { return ScoreSheetWindow::TextMeasure(); }

SheetChoice WindowView::ShowScoreSheet(const SheetResult& result) {
  if (closing_) return SheetChoice::Leave;
  ScoreSheetWindow sheet(v_, result, &window_);
  if (!summaryFile_.empty()) sheet.OfferGamesStatistics(summaryFile_);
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
                             &window_);
  link->setObjectName(QStringLiteral("labHint"));
  link->setToolTip(QStringLiteral("Что сделал бы компьютер на вашем месте (F2)"));
  window_.PlaceOnTable(link, kHintLink.Rect());
  connect(link, &QAbstractButton::clicked, this, &WindowView::ShowHint);
  auto* key = new QShortcut(QKeySequence(Qt::Key_F2), &window_);
  connect(key, &QShortcut::activated, this, &WindowView::ShowHint);
  hintLink_ = link;
  hintKey_ = key;
}

void WindowView::ShowHint() {
  if (!hinter_ || AsksNothing()) return;
  std::optional<HintMoment> moment = CardMoment(v_);
  if (v_.Discarding) moment = HintMoment::Order;
  if (!moment) {
    window_.SetStatus(QStringLiteral("Подсказка будет, когда настанет ваш ход."));
    return;
  }
  const Hint hint = Suggest(*moment);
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
    window_.RaiseCard(place, static_cast<int>(shown));
    return;
  }
}

// The search takes a moment: the pointer says so while it runs.
Hint WindowView::Suggest(HintMoment moment) {
  SetBusy(true);
  const Hint hint = hinter_->Suggest(v_, moment);
  SetBusy(false);
  return hint;
}

void WindowView::AttachHint(QDialog& dialog, HintMoment moment) {
  if (!hinter_) return;
  auto* key = new QShortcut(QKeySequence(Qt::Key_F2), &dialog);
  connect(key, &QShortcut::activated, &dialog, [this, &dialog, moment] {
    const Hint hint = Suggest(moment);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Подсказка"), Text(hint.text),
                    QMessageBox::Ok, &dialog);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  });
}

}  // namespace tarvelin
