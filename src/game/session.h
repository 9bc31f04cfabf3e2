#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/variables.h"
#include "game/game_ended.h"
#include "game/game_journal.h"
#include "game/game_view.h"
#include "game/pacing.h"
#include "net/admission.h"
#include "net/event_wait.h"
#include "net/link.h"

namespace tarvelin {

// One instance's running game: its state, its connection, its view, and the
// waits the deal flow is built from. Lives on one thread; nothing in it is
// shared with another instance.
//
// The waits never spin: a pass that finds nothing to handle sleeps in the
// event loop until a socket, timer or window event arrives. Each pass handles
// at most one received message, and only one that fits the game at that
// point (Admission); anything else ends the game with kPeerMisbehaved. A
// closed connection ends every wait: a pause at once, a wait for the peer
// once its last messages have been handled.
class Session final : public MessageSender, public TableActions {
 public:
  Session(Variables& v, Link& link, GameView& view, Pacing pacing, Rng& shuffleRng);

  Variables& State() { return v_; }
  GameView& View() { return view_; }
  Link& Connection() { return link_; }
  const Pacing& Pauses() const { return pacing_; }
  Rng& ShuffleRng() { return shuffleRng_; }

  // Sends one message, waits until it has gone out, then pauses. Never
  // throws: window handlers send too. A failure is remembered, and the next
  // wait ends the game with the ConnectionLost report once the peer's last
  // messages have been handled.
  void SendMessage(const std::string& message) override;
  // The deal flow's send: ends the game at once when the send failed.
  void Send(std::string_view message);

  // Dispatches events for that long, with the busy pointer; ends early once
  // the connection is gone (there is nobody left to keep pace with).
  void Pause(double seconds);
  // A pause the player watches (the bids, a trick's cards): the same, but a
  // click on the table ends it at once.
  void WatchedPause(double seconds);
  // The oldest waiting message, checked, to the dispatcher; whether there
  // was one.
  bool ProcessInbox();

  // What the peer may send next (see Admission).
  void Expect(PeerStep step) { admission_.Expect(v_, step); }
  // Until the peer's message that ends this step has been handled.
  void WaitForPeer(PeerStep step);
  // Until done() holds, checking the peer's flags and the link on every pass.
  template <typename Done>
  void WaitUntil(Done done) {
    while (!done()) {
      CheckPeer();
      EndIfLinkGone();
      WaitPass();
    }
  }
  // Until done() holds, giving the view a chance to act (the computer player)
  // and handling the peer's messages (chat, offer answers) meanwhile.
  // The table's clicks count only here, and only for this turn.
  template <typename Done>
  void WaitLocal(LocalTurn turn, Done done) {
    awaited_ = turn;
    offeredThisTurn_ = false;
    while (!done()) {
      EndIfLinkGone();
      view_.TakeTurn(turn, *this);
      if (done()) break;
      // The turn may have sent, and the send may have found the connection
      // gone: no event would come to wake the wait.
      EndIfLinkGone();
      WaitPass();
    }
    awaited_.reset();
    view_.TurnEnded();
  }

  // Where the state after each finished deal is kept; none: nowhere.
  void KeepJournal(JournalKeeper* keeper) { journal_ = keeper; }
  JournalKeeper* Keeper() const { return journal_; }
  // Called at the start of every deal, before the host shuffles, with the
  // deal's number (the headless player's per-deal draws).
  void OnDealStart(std::function<void(std::int16_t dealNo)> listener) {
    dealStart_ = std::move(listener);
  }
  void DealStarting() {
    if (dealStart_) dealStart_(v_.DealNo);
  }

  // The checks made at the start of every deal and trick.
  void CheckPeer();
  // For a wait that handles no messages (the talon, the host's door): ends
  // the game at once when the connection is gone or the window was closed.
  void EndIfPeerGone();
  // The peer left (014): the report, then the end of the game.
  [[noreturn]] void EndGame();
  // 015, a failed send, or a connection that closed or broke.
  [[noreturn]] void ConnectionLost();
  // Ends the game without a report (game over, or the local player left).
  [[noreturn]] void Leave(GameEnded::Reason reason);
  // The peer sent what cannot belong to the game, or flooded: the connection
  // is dropped and the game ends with kPeerMisbehaved.
  [[noreturn]] void RefusePeer();

  static constexpr std::string_view kPeerMisbehaved = "Соперник прислал недопустимое сообщение.";
  static constexpr std::string_view kTurnedAway = "Сдающий занят или отказал в подключении.";

  // Until the first deal has been sent (host) or has come (joiner) nobody
  // has played: a joiner that leaves or misbehaves meanwhile only sends the
  // host back to its door (GameEnded::Reason::JoinerLeftEarly), and a joiner
  // whose connection goes is told that the host is busy or refused it
  // (GameEnded::Reason::TurnedAway, not shown yet: the caller may try again).
  bool PlayBegun() const { return playBegun_; }
  void BeginPlay() { playBegun_ = true; }
  // Host, before the step signal of the first deal: whatever the joiner has
  // sent so far is handled, and one that has gone or misbehaved is let go.
  void HearOutTheJoiner();
  // Host, after JoinerLeftEarly: listening again on the same port, the
  // joiner forgotten. False when the port cannot be had again.
  bool ReopenDoor();
  // Everything learnt from a peer that is gone before the game began.
  void ForgetPeer();
  // Host, before the first deal: this caller is not the joiner the host
  // waits for. Its connection is dropped and the host goes back to its door
  // (GameEnded::Reason::JoinerLeftEarly), without a report.
  [[noreturn]] void SendCallerAway();

  // The main window closed by the player: when a bid has been made in this
  // deal the peer is told ("Kerbo015:"); the game then ends at the next wait.
  void CloseMainWindow();

  // The offer panel's six codes for this deal.
  void SetupOffers(const std::array<std::string, 6>& codes);
  void HideOfferSlot(int slot);

  // TableActions.
  void ClickCntrCard(int k) override;
  void ClickDummyCard(Place place, int k) override;
  void ClickDiscardNext() override;
  void MakeOffer(int slot) override;
  bool OfferAvailable(int slot) const override;
  void SendChat(const std::string& text) override;
  void SendPhrase(int number) override;
  void ClickTable() override;

 private:
  // Pause and WatchedPause: events with the busy pointer until the time is up,
  // the connection is gone or `extraStop` says so.
  void PauseUntil(double seconds, const std::function<bool()>& extraStop);
  // One pass of a wait: a message if one is waiting, else sleep for events.
  void WaitPass();
  // The game cannot go on: the peer's connection is gone (and every message
  // it sent has been handled), a send failed, or the window was closed.
  void EndIfLinkGone();
  void SendPlayedCard(const Card& card);
  // The peer left or the link went: the same report either way.
  [[noreturn]] void EndWithReport(GameEnded::Reason reason);
  // Before the first deal the peer's leaving ends no game (see PlayBegun).
  void EndIfBeforePlay();

  Variables& v_;
  Link& link_;
  GameView& view_;
  Pacing pacing_;
  Rng& shuffleRng_;
  // What the flow waits for the local player to click, if anything: a
  // click at any other time (during a pause, between deals, before the
  // whist decision) plays nothing.
  std::optional<LocalTurn> awaited_;
  // The offers panel stays hidden after an offer until the player's next
  // turn, whatever the answer.
  bool offeredThisTurn_ = false;
  Admission admission_;
  bool sendFailed_ = false;
  bool watchedPause_ = false;  // while a WatchedPause lasts and no click ended it
  bool closeRequested_ = false;
  bool playBegun_ = false;
  std::array<std::string, 6> offerCodes_{};
  std::array<bool, 6> offerShown_{};
  JournalKeeper* journal_ = nullptr;
  std::function<void(std::int16_t)> dealStart_;
};

}  // namespace tarvelin
