#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/computer_player.h"
#include "strategy/knowledge.h"
#include "strategy/thinker.h"

namespace tarvelin {

// The computer opponent that plays real Preferans: it bids, discards, orders,
// whists, plays and offers by the strategy's reckoning. Its view of the game
// is what the drawing calls have shown it, gathered into a knowledge record;
// the state it was given at construction holds every hand on the joiner, and
// the strategy never reads it. This class only turns the strategy's choices
// into the clicks a player would make.
class StrongPlayer : public ComputerPlayer {
 public:
  // `thinking`: the strong player's own, or the reference kept to measure it
  // against.
  StrongPlayer(const Variables& v, Rng decisions, Rng chat, strategy::Effort effort = {},
               strategy::Thinking thinking = strategy::Thinking::Strong);

  // What the player is shown.
  void ShowHand(Place place, bool faceDown) override;
  void ShowTable(Place top) override;
  void ShowBids() override;
  void ShowTalon() override;
  void ShowMisereGrid(const Hand& declarerHand) override;

  // Its decisions.
  float ChooseBid(const BidOptions& options) override;
  OrderChoice ChooseOrder(const OrderOptions& options) override;
  bool ChooseWhist() override;
  OfferAnswer AskOffer(const std::string& caption, const std::string& text) override;

  // The knowledge the decisions are made from, and the seed its thinking
  // draws from: a hinter with that seed names its decisions (tests).
  const strategy::Knowledge& Knows() const { return knowledge_; }
  std::uint64_t ThinkingSeed() const { return thinkingSeed_; }

 protected:
  void PlayTurn(LocalTurn turn, TableActions& actions) override;
  void ChooseDiscard(TableActions& actions) override;

 private:
  void See(strategy::Sight sight, Place place = Place::Cntr);
  void ClickCard(LocalTurn turn, int card, TableActions& actions);

  strategy::Knowledge knowledge_;
  std::uint64_t thinkingSeed_;
  std::unique_ptr<strategy::Thinker> thinker_;
  std::optional<strategy::OrderPlan> plan_;
  // The last card turn worked out, kept while the position stays (an offer
  // refused brings the same turn back).
  std::optional<strategy::CardTurn> lastTurn_;
  std::size_t lastTurnPlays_ = 0;
  std::int16_t lastTurnDeal_ = -1;
};

}  // namespace tarvelin
