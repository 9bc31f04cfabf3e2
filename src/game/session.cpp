#include "game/session.h"

#include "cards/bids.h"
#include "cards/play.h"
#include "core/end_game.h"
#include "net/catalogue.h"
#include "net/codec.h"
#include "net/dispatcher.h"
#include "net/inbox.h"
#include "net/phrases.h"
#include "scoring/sheet.h"

namespace tarvelin {

namespace {

int Milliseconds(double seconds) { return static_cast<int>(seconds * 1000 + 0.5); }

bool IsOfferCode(std::string_view code) {
  return code == tag::kOfferRestMine || code == tag::kOfferNoMore || code == tag::kOfferOwnGame;
}

}  // namespace

Session::Session(Variables& v, Link& link, GameView& view, Pacing pacing, Rng& shuffleRng)
    : v_(v), link_(link), view_(view), pacing_(pacing), shuffleRng_(shuffleRng) {
  // The host greets its caller after the pause that follows every send.
  link_.SetGreetingDelay(Milliseconds(pacing_.afterSend));
  link_.SetQuietTime(Milliseconds(pacing_.textQuiet));
}

void Session::SendMessage(const std::string& message) {
  if (sendFailed_) return;
  v_.OutMessage = message;
  v_.SendDone = false;
  const bool sent = link_.Write(message);
  v_.SendDone = false;
  if (!sent) {
    sendFailed_ = true;
    return;
  }
  RecordTalk(v_, v_.MyName, message);
  Pause(pacing_.afterSend);
}

void Session::Send(std::string_view message) {
  SendMessage(std::string(message));
  if (sendFailed_) ConnectionLost();
}

void Session::PauseUntil(double seconds, const std::function<bool()>& extraStop) {
  view_.SetBusy(true);
  tarvelin::Pause(
      seconds, [this, &extraStop] { return extraStop() || link_.IsClosed() || link_.HasFailed(); });
  view_.SetBusy(false);
}

void Session::Pause(double seconds) {
  if (seconds <= 0) return;
  PauseUntil(seconds, [] { return false; });
}

void Session::WatchedPause(double seconds) {
  if (seconds <= 0) return;
  watchedPause_ = true;
  if (seconds >= Pacing::kUntilClick) {
    // The player ends it: no busy pointer, and the status says how.
    view_.SaveStatus();
    view_.SetStatus("Щелкните по столу, чтобы продолжить.");
    tarvelin::Pause(seconds, [this] {
      return !watchedPause_ || closeRequested_ || link_.IsClosed() || link_.HasFailed();
    });
    view_.RestoreStatus();
  } else {
    PauseUntil(seconds, [this] { return !watchedPause_; });
  }
  watchedPause_ = false;
}

void Session::ClickTable() { watchedPause_ = false; }

bool Session::ProcessInbox() {
  const std::size_t index = FirstWaitingEntry(v_);
  if (index >= v_.Inbox.size()) return false;
  if (!admission_.Admit(v_, v_.Inbox[index].Text)) RefusePeer();
  return tarvelin::ProcessInbox(v_, view_, *this);
}

void Session::WaitPass() {
  if (ProcessInbox()) {
    DispatchPendingEvents();
  } else {
    WaitForEvents();
  }
}

void Session::EndIfLinkGone() {
  if (closeRequested_) Leave(GameEnded::Reason::LocalLeave);
  if (link_.Flooded()) RefusePeer();
  if (link_.HasFailed()) {
    const std::string description = link_.ErrorText().toStdString();
    view_.ShowSocketError(link_.Failure(), description);
    throw GameEnded{GameEnded::Reason::SocketError, description};
  }
  // The peer's last messages are still handled before the game ends: its
  // final step may be what this side is waiting for. That holds too when a
  // send of this side (a chat reply, say) found the peer already gone after
  // its last card of the game.
  if ((sendFailed_ || link_.IsClosed()) && !HasWaitingMessage(v_)) ConnectionLost();
}

void Session::WaitForPeer(PeerStep step) {
  view_.SetBusy(true);
  Expect(step);
  v_.PeerDone = false;
  WaitUntil([this] { return v_.PeerDone; });
  Expect(PeerStep::None);
  view_.SetBusy(false);
  v_.PeerDone = false;
}

void Session::CheckPeer() {
  if (v_.PeerQuit) EndGame();
  if (v_.LinkLost) ConnectionLost();
}

void Session::EndIfPeerGone() {
  EndIfLinkGone();
  if (link_.IsClosed()) ConnectionLost();
}

void Session::EndGame() {
  EndIfBeforePlay();
  EndWithReport(GameEnded::Reason::PeerLeft);
}

void Session::ConnectionLost() {
  // A link cut off for flooding is the peer's doing, not a lost line.
  if (link_.Flooded()) RefusePeer();
  EndIfBeforePlay();
  EndWithReport(GameEnded::Reason::LinkLost);
}

void Session::EndIfBeforePlay() {
  if (playBegun_) return;
  view_.SetBusy(false);
  if (v_.IsHost) {
    link_.Close();
    throw GameEnded{GameEnded::Reason::JoinerLeftEarly, {}};
  }
  throw GameEnded{GameEnded::Reason::TurnedAway, std::string(kTurnedAway)};
}

void Session::HearOutTheJoiner() {
  DispatchPendingEvents();  // what has come by now, a close included
  Expect(PeerStep::None);
  // Only chat and phrases fit before the deal; ProcessInbox refuses the rest.
  while (ProcessInbox()) {
  }
  CheckPeer();
  if (sendFailed_ || link_.IsClosed() || link_.Flooded()) ConnectionLost();
}

bool Session::ReopenDoor() {
  ForgetPeer();
  return link_.ListenAgain();
}

void Session::ForgetPeer() {
  admission_ = Admission{};
  sendFailed_ = false;
  playBegun_ = false;
  v_.Connected = false;
  v_.PeerDone = false;
  v_.PeerQuit = false;
  v_.LinkLost = false;
  v_.OpponentName.clear();
  // A check of a caller that has gone must not stand for the next one's.
  v_.PeerContinueCheck.reset();
  if (!v_.IsHost) v_.ConventionsReceived = false;
  InitInbox(v_);
}

void Session::SendCallerAway() {
  link_.Close();
  EndIfBeforePlay();
  // Only reached once play has begun, where a caller cannot be sent away.
  RefusePeer();
}

void Session::EndWithReport(GameEnded::Reason reason) {
  view_.SetBusy(false);
  const std::string report = EndGameText(v_.OpponentName, ResultPoints(v_));
  view_.ShowGameEnd(report);
  throw GameEnded{reason, report};
}

void Session::RefusePeer() {
  // The peer hears of it at once; the report waits for the player.
  link_.Close();
  if (v_.IsHost) EndIfBeforePlay();
  view_.SetBusy(false);
  const std::string report(kPeerMisbehaved);
  view_.ShowGameEnd(report);
  throw GameEnded{GameEnded::Reason::ProtocolError, report};
}

void Session::Leave(GameEnded::Reason reason) {
  view_.SetBusy(false);
  throw GameEnded{reason, {}};
}

void Session::CloseMainWindow() {
  if (MaxBid(v_.BidLeft, v_.BidCntr, v_.BidRight) != kNoBid) {
    SendMessage(std::string(tag::kWindowClosed));
  }
  closeRequested_ = true;
}

void Session::SetupOffers(const std::array<std::string, 6>& codes) {
  offerCodes_ = codes;
  for (std::size_t slot = 0; slot < codes.size(); ++slot) {
    offerShown_[slot] = codes[slot] != tag::kEmptySlot;
  }
  view_.SetupOffers(codes);
}

void Session::HideOfferSlot(int slot) {
  if (slot < 0 || slot >= static_cast<int>(offerShown_.size())) return;
  offerShown_[static_cast<std::size_t>(slot)] = false;
  view_.HideOfferSlot(slot);
}

void Session::SendPlayedCard(const Card& card) {
  SendMessage(std::string(tag::kCard) + EncodeCard(card));
  SendMessage(std::string(tag::kDone));
}

void Session::ClickCntrCard(int k) {
  // Once an offer is accepted the deal is over, though the flow may not have
  // left its wait yet: a card now would reach the peer after the deal.
  if (v_.CardPlayed || v_.DealSettled || k < 0) return;
  if (v_.Discarding) {
    if (awaited_ != LocalTurn::Discard || k >= static_cast<int>(v_.HandWithTalon.size())) return;
    const bool twoChosen = ToggleDiscardMark(v_, k);
    view_.ShowHandWithTalon();
    view_.ShowDiscardNext(twoChosen);
    return;
  }
  if (awaited_ != LocalTurn::PlayOwnCard || !CanPlayCntr(v_, k)) return;
  view_.ShowOfferPanel(false);
  const Card card = v_.HandCntr[static_cast<std::size_t>(k)];
  const MisereStrike strike = PlayCntrCard(v_, k);
  view_.ShowHand(Place::Cntr, false);
  view_.ShowTable(Place::Cntr);
  if (strike.StrikeCard) view_.MisereStrikeCard(strike.StruckCard);
  if (strike.StrikeSuit != 0) view_.MisereStrikeSuit(strike.StrikeSuit);
  SendPlayedCard(card);
}

void Session::ClickDummyCard(Place place, int k) {
  if (awaited_ != LocalTurn::PlayDummyCard || v_.DealSettled || !CanPlayDummy(v_, place, k)) {
    return;
  }
  view_.ShowOfferPanel(false);
  const Card card = HandAt(v_, place)[static_cast<std::size_t>(k)];
  PlayDummyCard(v_, place, k);
  view_.ShowHand(place, false);
  view_.ShowTable(place);
  SendPlayedCard(card);
}

void Session::ClickDiscardNext() {
  if (!v_.Discarding || ChosenDiscards(v_) != 2) return;
  view_.ShowDiscardNext(false);
  v_.Discarding = false;
}

bool Session::OfferAvailable(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(offerCodes_.size())) return false;
  const auto index = static_cast<std::size_t>(slot);
  return !offeredThisTurn_ && offerShown_[index] && IsOfferCode(offerCodes_[index]);
}

void Session::MakeOffer(int slot) {
  const bool cardTurn = awaited_ == LocalTurn::PlayOwnCard || awaited_ == LocalTurn::PlayDummyCard;
  if (!cardTurn || !OfferAvailable(slot) || v_.CardPlayed || v_.DealSettled) return;
  const std::string code = offerCodes_[static_cast<std::size_t>(slot)];
  // A refused offer cannot be made again in this deal.
  HideOfferSlot(slot);
  offeredThisTurn_ = true;
  view_.SetHandEnabled(false);
  view_.ShowOfferPanel(false);
  view_.SaveStatus();
  view_.SetStatus("Ожидание ответа игрока " + v_.OpponentName + ".");
  admission_.OfferSent(code);
  SendMessage(code);
}

void Session::SendChat(const std::string& text) {
  const std::string trimmed = TrimBlanks(text);
  if (trimmed.empty()) return;
  SendMessage(std::string(tag::kChat) + DefuseTags(trimmed));
}

void Session::SendPhrase(int number) {
  if (number < 0 || number >= kPhraseCount) return;
  SendMessage(std::string(tag::kPhrase) + std::to_string(number));
}

}  // namespace tarvelin
