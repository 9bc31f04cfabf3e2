#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/random.h"
#include "core/variables.h"
#include "game/deal_report.h"
#include "game/game_view.h"

namespace tarvelin {

// How the computer player behaves; every choice is random among the legal
// ones, weighted by these chances.
struct ComputerStyle {
  double passChance = 0.35;    // on its turn to bid, before the level is weighed
  double misereChance = 0.03;  // when misere may be bid
  double whistChance = 0.6;
  double withoutThreeChance = 0.1;  // when "Без трех без вистов" is allowed
  double offerChance = 0.02;        // per card turn
  double acceptChance = 0.5;        // of the peer's offers
  double chatChance = 0.01;         // per card turn: a chat line or a phrase
  double replyChance = 0.2;         // to the peer's chat line
};

// A player without a window: draws nothing and makes every decision of the
// local player by itself, legally. Reproducible: `decisions` drives the game
// decisions, `chat` the chat (whose timing depends on the peer), so a seeded
// game plays the same deals whatever the peer chats.
//
// Subclasses (the tests' scripted players) override the decisions.
class ComputerPlayer : public GameView {
 public:
  using DealListener = std::function<void(const DealReport&)>;
  using EndListener = std::function<void(const std::string&)>;

  ComputerPlayer(const Variables& v, Rng decisions, Rng chat, ComputerStyle style = {});

  // After every deal's score sheet computation; and the final report or the
  // socket error text.
  void OnDeal(DealListener listener) { onDeal_ = std::move(listener); }
  void OnEnd(EndListener listener) { onEnd_ = std::move(listener); }
  // A fresh stream for the game decisions from here on.
  void ReseedDecisions(Rng decisions) { decisions_ = std::move(decisions); }

  // PeerView.
  void ShowHand(Place, bool) override {}
  void ShowTable(Place) override {}
  void MisereStrikeCard(const Card&) override {}
  void MisereStrikeSuit(std::int16_t) override {}
  void ShowTakes() override {}
  OfferAnswer AskOffer(const std::string& caption, const std::string& text) override;
  void SetHandEnabled(bool enabled) override;
  void ShowOfferAnswer(const std::string&, const std::string&) override {}
  void RestoreStatus() override {}
  MessageWindowResult ShowMessage(const std::string& caption, const std::string& text,
                                  bool canReply, std::int16_t showAllMessages) override;
  void Beep() override {}

  // GameView.
  void ShowPlayerNames() override {}
  void ShowBids() override {}
  void HighlightPlayer(Place) override {}
  void ClearHighlight() override {}
  void ShowHandWithTalon() override {}
  void ShowDiscardNext(bool) override {}
  void ShowEmptyTable() override {}
  void ShowStockMessage(const std::string&) override {}
  void HideStockMessage() override {}
  void ShowTalon() override { talonShown_ = true; }
  bool TalonShown() const override { return talonShown_; }
  void ShowMisereGrid(const Hand&) override {}
  void ShowTrickArea() override {}
  void SetupOffers(const std::array<std::string, 6>&) override {}
  void HideOfferSlot(int) override {}
  void ShowOfferPanel(bool) override {}
  void HideDealAreas() override {}
  void SetStatus(const std::string&) override {}
  void SaveStatus() override {}
  void SetBusy(bool) override {}
  float ChooseBid(const BidOptions& options) override;
  OrderChoice ChooseOrder(const OrderOptions& options) override;
  bool ChooseWhist() override;
  void TakeTurn(LocalTurn turn, TableActions& actions) override;
  TextHeight SheetTextMeasure() override { return LineHeightMeasure; }
  SheetChoice ShowScoreSheet(const SheetResult& result) override;
  void DealScored(const SheetResult& result) override;
  void ShowGameEnd(const std::string& report) override;
  void ShowSocketError(SocketFailure failure, const std::string& description) override;

 protected:
  // A card turn: chat now and then, offer now and then, else play a card.
  virtual void PlayTurn(LocalTurn turn, TableActions& actions);
  virtual void ChooseDiscard(TableActions& actions);
  bool Chance(double probability);
  int Below(int n) { return RandomBelow(decisions_, n); }

  const Variables& v_;
  ComputerStyle style_;
  Rng decisions_;
  Rng chat_;
  bool talonShown_ = false;
  bool awaitingAnswer_ = false;  // an offer of ours is waiting for its answer

 private:
  void MaybeChat(TableActions& actions);

  DealListener onDeal_;
  EndListener onEnd_;
};

}  // namespace tarvelin
