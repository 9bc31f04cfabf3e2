/*
 * Turns the strong player's advisor into hints for the local player's seat. See passes each
 * drawing call to strategy::Observe, so the knowledge holds only what that seat has been shown,
 * and Suggest first adds the public view. Suggest then builds a new advisor from the seed and
 * effort and asks it for the decision the moment calls for. The answer becomes a Russian sentence,
 * together with the card to play or the two cards to discard. CardMoment reads the state to tell
 * whether the flow is waiting for the local player's own card or for the dummy's card.
 */
#include "game/hinter.h"

#include <array>

#include "cards/bids.h"
#include "cards/deck.h"
#include "strategy/card_set.h"

namespace tarvelin {

namespace {

std::string CardText(int index) { return CardName(strategy::CardAt(index)); }

// A card as the object of "снесите": "8 бубен", "короля бубен", so that two
// cards named together read in one case.
std::string CardToDiscard(int index) {
  // Court ranks 11 to 14 in the accusative case, indexed by Rank - 11; suits 1 to 4, indexed by
  // Suit - 1.
  static constexpr std::array<const char*, 4> kCourtWords = {"валета ", "даму ", "короля ",
                                                             "туза "};
  static constexpr std::array<const char*, 4> kSuitWords = {"пик", "треф", "бубен", "черв"};
  const Card card = strategy::CardAt(index);
  // Pip ranks, and any rank or suit outside the tables, keep the nominative CardName form, so the
  // indexes below stay in range.
  if (card.Rank < 11 || card.Rank > 14 || card.Suit < 1 || card.Suit > 4) return CardName(card);
  // Rank 13 with suit 3 gives "короля " + "бубен", that is "короля бубен".
  return std::string(kCourtWords[static_cast<std::size_t>(card.Rank - 11)]) +
         kSuitWords[static_cast<std::size_t>(card.Suit - 1)];
}

}  // namespace

Hinter::Hinter(strategy::Effort effort, std::uint64_t seed) : effort_(effort), seed_(seed) {}

void Hinter::See(const Variables& v, strategy::Sight sight, Place place) {
  strategy::Observe(knowledge_, v, sight, place);
}

Hint Hinter::Suggest(const Variables& v, HintMoment moment) {
  See(v, strategy::Sight::Public);
  strategy::Advisor advisor(seed_, effort_);
  switch (moment) {
    case HintMoment::Bid: {
      const float bid = advisor.Bid(knowledge_, AllowedBids(v));
      return {"Подсказка: " + BidName(bid) + ".", std::nullopt};
    }
    case HintMoment::Order: {
      const strategy::OrderPlan plan = advisor.Order(knowledge_, AllowedOrders(v));
      const std::string order =
          plan.withoutThree ? "без трех без вистов." : "закажите " + BidName(plan.game) + ".";
      // Once the two cards are down, only the order is left to advise.
      if (!v.Discarding) return {"Подсказка: " + order, std::nullopt};
      std::string text = "Подсказка: снесите ";
      bool first = true;
      // rest &= rest - 1 clears the lowest set bit, so the loop runs once per card in the discard
      // set and names them from the lowest index up, joined by " и ".
      for (strategy::CardSet rest = plan.discard; rest; rest &= rest - 1) {
        text += (first ? "" : " и ") + CardToDiscard(strategy::Lowest(rest));
        first = false;
      }
      return {text + "; " + order, std::nullopt, plan.discard};
    }
    case HintMoment::Whist:
      return {advisor.Whist(knowledge_) ? "Подсказка: вистовать." : "Подсказка: пас.", std::nullopt};
    case HintMoment::OwnCard:
    case HintMoment::DummyCard: {
      // Every offer slot is passed as unavailable, so the hint is always a card and never an
      // offer.
      const strategy::CardTurn turn = advisor.Play(knowledge_, {false, false, false});
      if (turn.card == strategy::kNoCard) return {"Подсказки нет.", std::nullopt};
      const std::string whose = moment == HintMoment::DummyCard ? " (от Болвана)" : "";
      return {"Подсказка: " + CardText(turn.card) + whose + ".", strategy::CardAt(turn.card)};
    }
  }
  return {"Подсказки нет.", std::nullopt};
}

std::optional<HintMoment> CardMoment(const Variables& v) {
  if (v.Contract == kNoBid || v.CardPlayed || v.DealSettled) return std::nullopt;
  if (v.TurnNo == LocalPlayer(v)) return HintMoment::OwnCard;
  // The local player defends when a game was ordered and his own bid is not the contract.
  const bool defends = v.Contract != kPass && v.BidCntr != v.Contract;
  // The dummy's card is the local player's to choose only when he defends and whists.
  if (v.TurnNo == kDummy && defends && v.Whisting) return HintMoment::DummyCard;
  return std::nullopt;
}

}  // namespace tarvelin
