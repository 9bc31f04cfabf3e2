#pragma once

#include <array>
#include <string>

#include "cards/bids.h"
#include "core/seats.h"
#include "net/dispatcher.h"
#include "net/socket_failure.h"
#include "scoring/sheet.h"

namespace tarvelin {

// The decisions the local player makes by clicking on the table while the
// deal flow waits (and keeps handling the peer's messages).
enum class LocalTurn {
  DismissTalon,   // "Далее" under the talon
  Discard,        // choose two cards, then "Далее"
  PlayOwnCard,    // a card of the bottom hand, or an offer
  PlayDummyCard,  // the defender plays the dummy's card, or offers
};

struct OrderChoice {
  float game = 0;             // the ordered game, 0..24 (ignored with withoutThree)
  bool withoutThree = false;  // "Без трех без вистов"
};

enum class SheetChoice { Continue, Leave };

// What a click on the table does. The session implements it; the windows call
// it from their click handlers, the computer player from TakeTurn.
class TableActions {
 public:
  virtual ~TableActions() = default;

  // A card of the bottom row: plays it, or while discarding chooses it.
  virtual void ClickCntrCard(int k) = 0;
  // A card of the dummy's hand (the defender plays it on the dummy's turn).
  virtual void ClickDummyCard(Place place, int k) = 0;
  // "Далее" after two cards have been chosen for the discard.
  virtual void ClickDiscardNext() = 0;
  // An offer slot of the panel (0..2: "Остальные мои", "Моих больше нет",
  // "Своя игра"); does nothing for a hidden slot.
  virtual void MakeOffer(int slot) = 0;
  virtual bool OfferAvailable(int slot) const = 0;
  // Chat: the text trimmed (nothing is sent when empty), and a standard phrase.
  virtual void SendChat(const std::string& text) = 0;
  virtual void SendPhrase(int number) = 0;
  // A click anywhere on the table: the pause after the bidding or after a
  // trick ends at once. Local only; a player without a table never clicks.
  virtual void ClickTable() {}
};

// Everything the deal flow shows to the local player or asks of him. The
// windows implement it; the computer player implements it without a window.
// Implementations read the game state they were given at construction; the
// flow calls them after it has changed the state.
class GameView : public PeerView {
 public:
  // Name labels: plain names by the seats, or names with their bids.
  virtual void ShowPlayerNames() = 0;
  virtual void ShowBids() = 0;
  virtual void HighlightPlayer(Place place) = 0;
  virtual void ClearHighlight() = 0;

  // The twelve cards of the discard, and the discard's "Далее" link.
  virtual void ShowHandWithTalon() = 0;
  virtual void ShowDiscardNext(bool visible) = 0;
  // The trick places drawn as they are (empty after a trick).
  virtual void ShowEmptyTable() = 0;

  // Who takes the talon for what, and the talon itself until its "Далее".
  virtual void ShowStockMessage(const std::string& text) = 0;
  virtual void HideStockMessage() = 0;
  virtual void ShowTalon() = 0;
  virtual bool TalonShown() const = 0;

  virtual void ShowMisereGrid(const Hand& declarerHand) = 0;
  // The trick counters and the name of the game (Contract, BidCntr).
  virtual void ShowTrickArea() = 0;

  // The offer panel: six slots, each with its code ("Kerbo019:" ...).
  virtual void SetupOffers(const std::array<std::string, 6>& codes) = 0;
  virtual void HideOfferSlot(int slot) = 0;
  virtual void ShowOfferPanel(bool visible) = 0;
  // End of deal: table, misere grid, counters and offers go.
  virtual void HideDealAreas() = 0;

  virtual void SetStatus(const std::string& text) = 0;
  virtual void SaveStatus() = 0;
  virtual void SetBusy(bool busy) = 0;

  // Modal decisions. ChooseBid returns a bid that takes effect (see
  // BidButtonTakesEffect); the flow checks it again.
  virtual float ChooseBid(const BidOptions& options) = 0;
  virtual OrderChoice ChooseOrder(const OrderOptions& options) = 0;
  virtual bool ChooseWhist() = 0;

  // Called on every pass of a wait for a local click. The windows do nothing
  // here (the player clicks); the computer player acts through `actions`.
  virtual void TakeTurn(LocalTurn turn, TableActions& actions) = 0;
  // The wait for that click is over (the card played, the deal settled).
  virtual void TurnEnded() {}

  // The score sheet after its computation; returns when the player continues
  // or has decided to leave (after confirming, when the game is not over).
  virtual TextHeight SheetTextMeasure() = 0;
  virtual SheetChoice ShowScoreSheet(const SheetResult& result) = 0;
  // The deal has been scored, before it is kept in the journal: a side that
  // stops between the two plays the deal again, so a reported deal is never
  // missing from what follows it (the headless player's report).
  virtual void DealScored(const SheetResult&) {}

  // The final report ("Игра закончена") and the socket error box; the
  // description is the toolkit's own text of the failure.
  virtual void ShowGameEnd(const std::string& report) = 0;
  // Why an interrupted game cannot be continued; the game does not start.
  virtual void ShowNotContinued(const std::string& text) { ShowGameEnd(text); }
  virtual void ShowSocketError(SocketFailure failure, const std::string& description) = 0;
  // A file of the game (its journal, its record) could not be written: a
  // full disk, a folder that cannot be written. The game goes on, and the
  // next deal tries again; an empty text: the journal is written again.
  virtual void ShowKeepingProblem(const std::string& problem) { (void)problem; }
};

}  // namespace tarvelin
