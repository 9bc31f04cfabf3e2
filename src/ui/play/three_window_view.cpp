/*
 * Drives the three-player game's table window for the game logic, which calls ShowDeal, the Choose
 * methods, Watch and ShowSheet. Each Choose method sets awaiting_ and the fields it needs, then
 * runs WaitUntil, which processes events until a handler connected to MainWindow's signals stores
 * the answer. A close request makes every wait throw GameEnded. drawn_ records which card index
 * lies at each shown position of each place, so clicks, turn marks and hints can map positions
 * back to cards. deal_ holds the latest deal, which hints and refusal messages read.
 */
#include "ui/play/three_window_view.h"

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <algorithm>
#include <bit>

#include "cards/bids.h"
#include "cards/deck.h"
#include "core/variables.h"
#include "game/game_ended.h"
#include "net/event_wait.h"
#include "ui/common/link_label.h"
#include "ui/common/twips.h"
#include "ui/dialogs/game_select_dialog.h"
#include "ui/dialogs/trade_dialog.h"
#include "ui/dialogs/whist_dialog.h"
#include "ui/pictures/card_pictures.h"
#include "ui/play/window_view.h"
#include "ui/sheet/three_sheet_window.h"
#include "ui/table/main_window.h"
#include "ui/table/takes_panel.h"

namespace tarvelin {

using three::Cards;
using three::CardBit;
using three::Deal;
using three::Stage;

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The card's picture key ("Туз черв") from its index in the rules of three.
Card CardOf(int card) {
  // The index packs the rank in its low three bits and the suit above them: card 13 (binary 1101)
  // gives rank (13 & 7) + 7 = 12 and suit (13 >> 3) + 1 = 2.
  return Card{static_cast<std::int16_t>((card & 7) + 7), static_cast<std::int16_t>((card >> 3) + 1),
              kHeld};
}
QString FaceKey(int card) { return Text(CardName(CardOf(card))); }

// The cards as a face-up hand is drawn: spades, diamonds, clubs, hearts.
std::vector<int> Sorted(Cards cards) {
  std::vector<int> list = three::CardList(cards);
  // The stable sort keeps CardList's order among cards with equal SortKey.
  std::stable_sort(list.begin(), list.end(),
                   [](int a, int b) { return SortKey(CardOf(a)) < SortKey(CardOf(b)); });
  return list;
}

QString SuitPlural(int suit) {
  static const std::array<QString, 4> kPlurals = {QStringLiteral("пики"), QStringLiteral("трефы"),
                                                  QStringLiteral("бубны"),
                                                  QStringLiteral("черви")};
  // Indexes by the suit number as it stands, so 0 gives пики and 3 черви.
  return kPlurals[static_cast<std::size_t>(suit)];
}

// Under the left hand, as in the game against the computer.
constexpr TwipsBox kHintLink{240, 2400, 1800, 255};
// Each side hand has ten places; a computer holding the talon shows ten backs.
constexpr int kSidePlaces = 10;

// At the end of the deal every hand lies open as it was played from, so the
// player sees the whole deal.
Cards ShownCards(const Deal& deal, int seat) {
  const auto s = static_cast<std::size_t>(seat);
  // The talon stays apart from the declarer's hand until he discards.
  if (deal.stage == Stage::Ordering && seat == deal.declarer) return deal.hands[s] & ~deal.talon;
  if (deal.stage != Stage::Over) return deal.hands[s];
  // The hand the declarer played from is his dealt cards plus the talon, minus the two he
  // discarded.
  if (seat == deal.declarer) return (deal.dealt[s] | deal.talon) & ~deal.discard;
  return deal.dealt[s];
}

// Later code compares the window's status with this exact text to tell whether the last-trick note
// is still showing before restoring the earlier status.
const QString kLastTrickStatus =
    QStringLiteral("Последняя взятка. Щелкните счетчик взяток или нажмите П, чтобы вернуться.");

}  // namespace

// The hint link and the F2 shortcut are created on the window but are deleted by this view's
// destructor, so they last only as long as this game.
ThreeWindowView::ThreeWindowView(Variables& v, MainWindow& window, std::uint64_t seed)
    : v_(v), window_(window), seed_(seed) {
  connect(&window_, &MainWindow::cntrCardClicked, this, &ThreeWindowView::OnCntrCard);
  connect(&window_, &MainWindow::sideCardClicked, this, &ThreeWindowView::OnSideCard);
  connect(&window_, &MainWindow::discardNextClicked, this, [this] {
    clicked_ = true;
    // Next finishes the discard only while discarding with exactly two cards raised; every click
    // still sets clicked_, so it can end a Watch pause.
    if (awaiting_ == Awaiting::Discard && std::popcount(discard_) == 2) discardDone_ = true;
  });
  connect(&window_, &MainWindow::tableClicked, this, [this] { clicked_ = true; });
  connect(&window_, &MainWindow::lastTrickRequested, this, &ThreeWindowView::ToggleLastTrick);
  connect(&window_, &MainWindow::closeRequested, this, &ThreeWindowView::SetClosing);

  auto* link = new LinkLabel(QStringLiteral("Подсказка"), Qt::AlignLeft | Qt::AlignVCenter,
                             &window_);
  link->setObjectName(QStringLiteral("labHint"));
  link->setToolTip(QStringLiteral("Что сделал бы компьютер на вашем месте (F2)"));
  window_.PlaceOnTable(link, kHintLink.Rect());
  connect(link, &QAbstractButton::clicked, this, &ThreeWindowView::ShowHint);
  auto* key = new QShortcut(QKeySequence(Qt::Key_F2), &window_);
  connect(key, &QShortcut::activated, this, &ThreeWindowView::ShowHint);
  hintLink_ = link;
  hintKey_ = key;
}

// The pointer is the application's, and the hint belongs to this game.
ThreeWindowView::~ThreeWindowView() {
  // Restores the override cursor if a hint was still marked as thinking when the view is
  // destroyed.
  SetThinking(false);
  delete hintLink_;
  delete hintKey_;
}

void ThreeWindowView::SetClosing() { closing_ = true; }

void ThreeWindowView::EndIfClosing() const {
  // The throw unwinds out of whatever wait or dialog the game was in.
  if (closing_) throw GameEnded{GameEnded::Reason::LocalLeave, {}};
}

template <typename Done>
void ThreeWindowView::WaitUntil(Done done) {
  // `done` is checked before each round of events, and closing is checked after every wait and
  // again after the loop. A close that arrives with the same events that made `done` true still
  // ends the game.
  while (!done()) {
    EndIfClosing();
    WaitForEvents();
  }
  EndIfClosing();
}

Place ThreeWindowView::PlaceOfSeat(int seat) const {
  // Seat 0 is the player at the centre, 1 the left and 2 the right; any other number also falls to
  // the centre.
  switch (seat) {
    case 1:
      return Place::Left;
    case 2:
      return Place::Right;
    default:
      return Place::Cntr;
  }
}

void ThreeWindowView::SeatNames(const std::array<std::string, three::kPlayers>& names) {
  names_ = names;
  for (int seat = 0; seat < three::kPlayers; ++seat)
    window_.SetName(PlaceOfSeat(seat), Text(names_[static_cast<std::size_t>(seat)]));
}

// --- The table ------------------------------------------------------------------------------

void ThreeWindowView::ShowDeal(const Deal& deal) {
  deal_ = deal;
  // A new deal ends the last-trick view, but the earlier status returns only if the last-trick
  // note is still showing, so any status set in between is kept.
  if (showingLast_) {
    showingLast_ = false;
    if (window_.StatusText() == kLastTrickStatus) window_.SetStatus(statusBeforeLast_);
  }
  DrawNames(deal);
  for (int seat = 0; seat < three::kPlayers; ++seat)
    DrawHand(deal, seat);
  DrawTrick(deal);
  DrawTakes(deal);
  if (deal.stage == Stage::Over) {
    window_.Highlight(std::nullopt);
  } else {
    window_.Highlight(PlaceOfSeat(deal.turn));
  }
  // MarkTurn comes after the hands are drawn because it reads the card lists DrawHand just stored
  // in drawn_.
  MarkTurn();
}

// A seat's name with what it said: its bid while the bidding lasts, then
// the contract or its whist word.
void ThreeWindowView::DrawNames(const Deal& deal) {
  for (int seat = 0; seat < three::kPlayers; ++seat) {
    const auto s = static_cast<std::size_t>(seat);
    QString text = Text(names_[s]);
    QString said;
    if (deal.stage == Stage::Bidding) {
      // kNoBid means the seat has not spoken yet, so only its name is shown.
      if (deal.bids[s] != kNoBid) said = Text(BidName(deal.bids[s]));
    } else if (seat == deal.declarer) {
      said = deal.withoutThree ? QStringLiteral("без трех") : Text(BidName(deal.contract));
    } else if (deal.whists[s] != three::WhistWord::None) {
      said = Text(three::WhistWords(deal.whists[s]));
    }
    if (!said.isEmpty()) text += QStringLiteral(": ") + said;
    window_.SetName(PlaceOfSeat(seat), text);
  }
}

void ThreeWindowView::DrawHand(const Deal& deal, int seat) {
  const Place place = PlaceOfSeat(seat);
  const Cards held = ShownCards(deal, seat);
  const bool faceUp = seat == three::kPlayerSeat || three::HandOpen(deal, seat);
  // Face-down hands keep an empty list here, so clicks on their backs find no card.
  std::vector<int>& drawn = drawn_[static_cast<std::size_t>(place)];
  QStringList keys;
  if (faceUp) {
    drawn = Sorted(held);
    for (int card : drawn)
      keys.append(FaceKey(card));
  } else {
    drawn.clear();
    // A hand of more than ten cards, such as a computer's holding the talon, shows only ten backs.
    for (int i = 0; i < std::min(std::popcount(held), kSidePlaces); ++i)
      keys.append(CardBackKey());
  }
  // The hand lies from the left, its empty places after it.
  while (keys.size() < kSidePlaces)
    keys.append(QString());
  // The player's own twelve while he discards are drawn by DrawDiscard.
  if (place == Place::Cntr && awaiting_ == Awaiting::Discard) return;
  window_.ShowHand(place, keys);
}

void ThreeWindowView::DrawTrick(const Deal& deal) {
  // Outside play, an empty trick hides the areas; during play, an empty trick still shows its
  // empty places.
  if (deal.stage != Stage::Playing && deal.trickCards == 0) {
    window_.HideDealAreas();
    return;
  }
  std::array<QString, 3> keys;  // by Place
  for (int seat = 0; seat < three::kPlayers; ++seat) {
    const int card = deal.trick[static_cast<std::size_t>(seat)];
    keys[static_cast<std::size_t>(PlaceOfSeat(seat))] = card >= 0 ? FaceKey(card) : QString();
  }
  std::optional<Place> top;
  // Example: with leader 2 and two cards down, the last one came from seat (2 + 2 - 1) % 3 = 0, so
  // the centre card lies on top.
  if (deal.trickCards > 0) {
    // The card played last lies over the others.
    const int last = (deal.leader + deal.trickCards - 1) % three::kPlayers;
    top = PlaceOfSeat(last);
  }
  window_.ShowTrick(keys[static_cast<std::size_t>(Place::Left)],
                    keys[static_cast<std::size_t>(Place::Right)],
                    keys[static_cast<std::size_t>(Place::Cntr)], top);
}

// The counters: the player's side against the other. In a game his side is
// the declarer's or the defenders'; in an all-pass deal he counts alone.
void ThreeWindowView::DrawTakes(const Deal& deal) {
  // Before any card is played, the counters are left as they were; once plays exist, they keep
  // showing the deal's counts even after play ends.
  if (deal.stage != Stage::Playing && deal.plays.empty()) return;
  const bool allPass = deal.contract == kPass;
  int ours = deal.tricks[0];
  int theirs = deal.tricks[1] + deal.tricks[2];
  TakesPanel::Declarer declarer = TakesPanel::Declarer::None;
  if (!allPass) {
    const bool mine = deal.declarer == three::kPlayerSeat;
    const int declared = deal.tricks[static_cast<std::size_t>(deal.declarer)];
    // Example: declarer seat 1 with 6 tricks, seats 0 and 2 with 3 and 1; declared is 6 and
    // defended is 4, and the player defends, so ours is 4 and theirs is 6.
    const int defended = deal.tricks[0] + deal.tricks[1] + deal.tricks[2] - declared;
    ours = mine ? declared : defended;
    theirs = mine ? defended : declared;
    declarer = mine ? TakesPanel::Declarer::Ours : TakesPanel::Declarer::Opponents;
  }
  window_.Takes().ShowGame(Text(allPass ? std::string("распасовка") : BidName(deal.contract)),
                           declarer);
  window_.Takes().ShowTakes(ours, theirs);
  window_.ShowTakesArea();
}

void ThreeWindowView::DrawDiscard() {
  // The sorted order is saved so that a click's position can be mapped back to its card, and each
  // raised flag marks a card already chosen for discard.
  discardOrder_ = Sorted(hand12_);
  QStringList keys;
  QList<bool> raised;
  for (int card : discardOrder_) {
    keys.append(FaceKey(card));
    raised.append((discard_ & CardBit(card)) != 0);
  }
  window_.ShowDiscardHand(keys, raised);
  const bool two = std::popcount(discard_) == 2;
  window_.ShowDiscardNext(two);
  window_.SetStatus(two ? QStringLiteral("Щелкните Далее.") : QStringLiteral("Снесите две карты."));
  // Every card may be discarded: none dimmed, all reached by the keyboard.
  const auto count = static_cast<qsizetype>(discardOrder_.size());
  window_.SetTurnMarks(Place::Cntr, QList<bool>(count, false), QList<bool>(count, true));
}

// On the player's turn the cards he may not play are dimmed and the keyboard
// reaches the others; otherwise neither.
void ThreeWindowView::MarkTurn() {
  for (Place place : {Place::Cntr, Place::Left, Place::Right}) {
    // The centre is skipped while discarding because DrawDiscard set its marks.
    if (place == Place::Cntr && awaiting_ == Awaiting::Discard) continue;
    QList<bool> dimmed;
    QList<bool> keyboard;
    // The turn belongs to the place of the seat whose card is awaited, which may be a side hand
    // the player plays for; every other place gets empty lists, which clear its marks.
    const bool turn = awaiting_ == Awaiting::Card && PlaceOfSeat(cardSeat_) == place;
    if (turn) {
      for (int card : drawn_[static_cast<std::size_t>(place)]) {
        const bool playable = (legal_ & CardBit(card)) != 0;
        dimmed.append(!playable);
        keyboard.append(playable);
      }
    }
    window_.SetTurnMarks(place, dimmed, keyboard);
  }
}

void ThreeWindowView::OnCntrCard(int shown) {
  clicked_ = true;
  if (awaiting_ == Awaiting::Discard) {
    // Positions outside the drawn twelve are ignored.
    if (shown < 0 || shown >= static_cast<int>(discardOrder_.size())) return;
    const Cards card = CardBit(discardOrder_[static_cast<std::size_t>(shown)]);
    // A third card takes the place of neither: the player lowers one first.
    if ((discard_ & card) == 0 && std::popcount(discard_) == 2) return;
    // Toggles the card, raising it or lowering it again, and redraws the twelve with the new
    // count.
    discard_ ^= card;
    DrawDiscard();
    return;
  }
  OnCard(Place::Cntr, shown);
}

void ThreeWindowView::OnSideCard(Place place, int shown) {
  clicked_ = true;
  OnCard(place, shown);
}

void ThreeWindowView::OnCard(Place place, int shown) {
  // Any card click first closes the last-trick view.
  if (showingLast_) ToggleLastTrick();
  // A card counts only while one is awaited and none has been chosen yet, so a second click before
  // ChooseCard returns is ignored.
  if (awaiting_ != Awaiting::Card || chosenCard_ >= 0) return;
  const std::vector<int>& drawn = drawn_[static_cast<std::size_t>(place)];
  if (shown < 0 || shown >= static_cast<int>(drawn.size())) return;
  const int card = drawn[static_cast<std::size_t>(shown)];
  // Clicks on a hand that is not due are refused; only a click on the centre hand gets a note
  // naming the seat whose card is due.
  if (place != PlaceOfSeat(cardSeat_)) {
    if (place == Place::Cntr)
      window_.SetStatus(QStringLiteral("Сейчас ход за игрока %1: сыграйте карту из его руки.")
                            .arg(Text(names_[static_cast<std::size_t>(cardSeat_)])));
    return;
  }
  if ((legal_ & CardBit(card)) == 0) {
    // If the seat holds none of the led suit, the refusal asks for a trump; otherwise it names the
    // suit to follow.
    const int lead = three::SuitOfCard(deal_.trick[static_cast<std::size_t>(deal_.leader)]);
    const bool mustTrump = (deal_.hands[static_cast<std::size_t>(cardSeat_)] &
                            three::SuitCards(lead)) == 0;
    window_.SetStatus(mustTrump ? QStringLiteral("Нужно бить козырем.")
                                : QStringLiteral("Нужно ходить в масть: %1.").arg(SuitPlural(lead)));
    return;
  }
  chosenCard_ = card;
}

void ThreeWindowView::ToggleLastTrick() {
  if (showingLast_) {
    showingLast_ = false;
    DrawTrick(deal_);
    if (window_.StatusText() == kLastTrickStatus) window_.SetStatus(statusBeforeLast_);
    return;
  }
  // The last trick taken: the three cards before the ones of the trick on
  // the table.
  const std::size_t played = deal_.plays.size() - static_cast<std::size_t>(deal_.trickCards);
  // Example: nine plays with none on the table give played = 9, and plays 6 to 8 form the last
  // trick; fewer than three plays mean no trick has been taken yet.
  if (played < 3) return;
  std::array<QString, 3> keys;
  for (std::size_t i = played - 3; i < played; ++i) {
    const auto [seat, card] = deal_.plays[i];
    keys[static_cast<std::size_t>(PlaceOfSeat(seat))] = FaceKey(card);
  }
  showingLast_ = true;
  // The current status is saved so that this method or ShowDeal can restore it when the view
  // closes.
  statusBeforeLast_ = window_.StatusText();
  window_.ShowTrick(keys[static_cast<std::size_t>(Place::Left)],
                    keys[static_cast<std::size_t>(Place::Right)],
                    keys[static_cast<std::size_t>(Place::Cntr)],
                    PlaceOfSeat(deal_.plays[played - 1].first));
  window_.SetStatus(kLastTrickStatus);
}

void ThreeWindowView::SetStatus(const std::string& text) { window_.SetStatus(Text(text)); }

void ThreeWindowView::SetThinking(bool thinking) {
  // Qt override cursors stack, so repeated calls with the same value do nothing, and each set
  // stays paired with one restore.
  if (thinking == thinking_) return;
  thinking_ = thinking;
  if (thinking) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void ThreeWindowView::Watch(double seconds) {
  EndIfClosing();
  if (seconds <= 0) return;
  // clicked_ is cleared first, so only a click during this pause can end it early.
  clicked_ = false;
  Pause(seconds, [this] { return clicked_ || closing_; });
  EndIfClosing();
}

// --- The player's decisions ----------------------------------------------------------------

int ThreeWindowView::RunDecision(QDialog& dialog) {
  // The checks before and after the dialog let a close request end the game instead of acting on
  // the dialog's result.
  EndIfClosing();
  PlaceDialogOverCloth(dialog, window_);
  AttachHint(dialog);
  const int result = dialog.exec();
  EndIfClosing();
  return result;
}

float ThreeWindowView::ChooseBid(const Deal& /*deal*/, const three::BidChoices& choices) {
  BidOptions options;
  for (float game : choices.games)
    options.Game[static_cast<std::size_t>(game)] = true;
  options.Misere = choices.misere;
  options.Pass = choices.pass;
  TradeDialog dialog(v_, options, &window_);
  // A cancelled dialog counts as a pass.
  if (RunDecision(dialog) != QDialog::Accepted) return kPass;
  window_.SetStatus(QStringLiteral("Вы сказали: %1.").arg(Text(BidName(dialog.Bid()))));
  return dialog.Bid();
}

void ThreeWindowView::ShowTalon(const Deal& deal, const std::string& caption) {
  deal_ = deal;
  const std::vector<int> talon = three::CardList(deal.talon);
  window_.ShowStockMessage(Text(caption));
  window_.Highlight(PlaceOfSeat(deal.declarer));
  // at() throws if the talon lists fewer than two cards.
  window_.ShowTalon(FaceKey(talon.at(0)), FaceKey(talon.at(1)));
  // Waits until the window no longer reports the talon as shown.
  WaitUntil([this] { return !window_.TalonShown(); });
  window_.HideStockMessage();
}

Cards ThreeWindowView::ChooseDiscard(const Deal& deal) {
  deal_ = deal;
  // At this stage the declarer's hand includes the talon, so these are his twelve cards.
  hand12_ = deal.hands[static_cast<std::size_t>(deal.declarer)];
  discard_ = 0;
  discardDone_ = false;
  awaiting_ = Awaiting::Discard;
  DrawDiscard();
  WaitUntil([this] { return discardDone_; });
  awaiting_ = Awaiting::Nothing;
  window_.ShowDiscardNext(false);
  // The ten kept, as they will be played.
  Deal kept = deal;
  kept.hands[static_cast<std::size_t>(deal.declarer)] &= ~discard_;
  DrawHand(kept, three::kPlayerSeat);
  return discard_;
}

three::PlayerOrder ThreeWindowView::ChooseOrder(const Deal& deal) {
  OrderOptions options;
  // Every game from the contract's value up to 24 is offered, so the order cannot be lower than
  // the bid.
  for (int game = static_cast<int>(deal.contract); game < 25; ++game)
    options.Game[static_cast<std::size_t>(game)] = true;
  // Without-three is offered only when the deal's Wo3WoWhist convention is zero.
  options.WithoutThreeShown = deal.conventions.Wo3WoWhist == 0;
  GameSelectDialog dialog(v_, options, &window_);
  dialog.ShowQuestion(QStringLiteral("Ваша заявка: %1. Закажите игру не ниже ее.")
                          .arg(Text(BidName(deal.contract))));
  // Cancelling keeps the bid contract, without three off.
  if (RunDecision(dialog) != QDialog::Accepted) return {deal.contract, false};
  return {dialog.Choice().game, dialog.Choice().withoutThree};
}

three::WhistWord ThreeWindowView::ChooseWhist(const Deal& deal,
                                              const std::vector<three::WhistWord>& allowed) {
  const bool half = std::find(allowed.begin(), allowed.end(), three::WhistWord::HalfWhist) !=
                    allowed.end();
  WhistDialog dialog(v_, &window_, half);
  QString question = QStringLiteral("%1 играет %2.").arg(
      Text(names_[static_cast<std::size_t>(deal.declarer)]), Text(BidName(deal.contract)));
  // The question also repeats the most recent whist word said, if there is one.
  if (!deal.whistLog.empty()) {
    const auto [seat, word] = deal.whistLog.back();
    question += QStringLiteral(" %1: %2.").arg(Text(names_[static_cast<std::size_t>(seat)]),
                                               Text(three::WhistWords(word)));
  }
  dialog.ShowQuestion(question);
  if (RunDecision(dialog) != QDialog::Accepted) return three::WhistWord::Pass;
  // If the dialog reports both, half whist wins over whist; neither means pass.
  const three::WhistWord word = dialog.HalfWhist() ? three::WhistWord::HalfWhist
                                : dialog.Whists()   ? three::WhistWord::Whist
                                                    : three::WhistWord::Pass;
  window_.SetStatus(QStringLiteral("Вы сказали: %1.").arg(Text(three::WhistWords(word))));
  return word;
}

bool ThreeWindowView::ChooseOpen(const Deal& deal) {
  OpenDialog dialog(v_, &window_);
  dialog.ShowQuestion(QStringLiteral("Вы вистуете один против %1.")
                          .arg(Text(BidName(deal.contract))));
  if (RunDecision(dialog) != QDialog::Accepted) return false;
  return dialog.Open();
}

// legal_ holds the cards MarkTurn leaves bright and OnCard accepts, and `seat` may be another
// player's hand that the player plays for.
int ThreeWindowView::ChooseCard(const Deal& deal, int seat, Cards legal) {
  deal_ = deal;
  cardSeat_ = seat;
  legal_ = legal;
  chosenCard_ = -1;
  awaiting_ = Awaiting::Card;
  window_.SetStatus(seat == three::kPlayerSeat
                        ? QStringLiteral("Ваш ход.")
                        : QStringLiteral("Ваш ход (за игрока %1).")
                              .arg(Text(names_[static_cast<std::size_t>(seat)])));
  MarkTurn();
  WaitUntil([this] { return chosenCard_ >= 0; });
  awaiting_ = Awaiting::Nothing;
  // awaiting_ is already Nothing here, so this call clears the turn marks.
  MarkTurn();
  window_.SetStatus(QStringLiteral("Вы сыграли: %1.").arg(FaceKey(chosenCard_)));
  return chosenCard_;
}

bool ThreeWindowView::ShowSheet(const std::vector<three::DealReport>& deals) {
  // A close already requested skips the sheet and reports that the match does not continue.
  if (closing_) return false;
  ThreeSheetWindow sheet(v_, deals, names_, seed_, &window_);
  sheet.exec();
  return sheet.Continues();
}

void ThreeWindowView::ShowKeepingProblem(const std::string& problem) {
  window_.SetWarning(Text(problem));
}

// --- The hint ------------------------------------------------------------------------------

void ThreeWindowView::ShowHint() {
  if (closing_ || deal_.stage == Stage::Over) return;
  // The hint is the player's while any decision is awaited or while it is seat 0's turn.
  const bool ours = awaiting_ != Awaiting::Nothing || deal_.turn == three::kPlayerSeat;
  if (!ours) {
    window_.SetStatus(QStringLiteral("Подсказка будет, когда настанет ваш ход."));
    return;
  }
  // hinting_ keeps a second request from starting while a hint is being computed.
  if (hinting_) return;
  hinting_ = true;
  SetThinking(true);
  const three::Suggestion hint = three::Suggest(deal_, seed_, {});
  SetThinking(false);
  hinting_ = false;
  window_.SetStatus(Text(hint.text));
  // The card to play stands raised until its hand is drawn again.
  if (awaiting_ != Awaiting::Card || hint.card < 0) return;
  const Place place = PlaceOfSeat(cardSeat_);
  const std::vector<int>& drawn = drawn_[static_cast<std::size_t>(place)];
  // The hinted card is looked up by index in the drawn hand; nothing is raised if that hand does
  // not show it.
  const auto shown = std::find(drawn.begin(), drawn.end(), hint.card);
  if (shown != drawn.end()) window_.RaiseCard(place, static_cast<int>(shown - drawn.begin()));
}

void ThreeWindowView::AttachHint(QDialog& dialog) {
  // The shortcut is a child of the dialog and goes away with it. Its hint is for deal_, the deal
  // last passed in, and is shown as plain text so it appears exactly as written.
  auto* key = new QShortcut(QKeySequence(Qt::Key_F2), &dialog);
  connect(key, &QShortcut::activated, &dialog, [this, &dialog] {
    if (hinting_) return;
    hinting_ = true;
    SetThinking(true);
    const three::Suggestion hint = three::Suggest(deal_, seed_, {});
    SetThinking(false);
    hinting_ = false;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Подсказка"), Text(hint.text),
                    QMessageBox::Ok, &dialog);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  });
}

}  // namespace tarvelin
