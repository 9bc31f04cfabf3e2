/*
 * Runs a computer player whose decisions come from a strategy thinker in place of the plain
 * player's rules. Each Show and Choose call first passes what the seat now sees to
 * strategy::Observe, so knowledge_ follows the table. ChooseDiscard asks for a full order plan and
 * keeps it in plan_, and the next ChooseOrder uses that plan up. PlayTurn keeps one decision for
 * each deal and play count, because it may be called again within the same wait. Where a planned
 * choice cannot be carried out, the plain ComputerPlayer decides instead.
 */
#include "game/strong_player.h"

#include <array>

#include "cards/play.h"

namespace tarvelin {

namespace {

// Sets the plain player's chances of offering and chatting to zero, so offers come only from the
// thinker's play decisions.
ComputerStyle Quiet() {
  ComputerStyle style;
  style.offerChance = 0;
  style.chatChance = 0;
  return style;
}

// The offer the other player makes, by the text the offer window shows.
std::optional<strategy::Offer> OfferOf(const std::string& text) {
  if (text.starts_with("Остальные")) return strategy::Offer::RestMine;
  if (text.starts_with("Моих")) return strategy::Offer::NoMore;
  if (text.starts_with("Своя")) return strategy::Offer::OwnGame;
  return std::nullopt;
}

}  // namespace

// The thinker is seeded with a value drawn from the decisions generator.
StrongPlayer::StrongPlayer(const Variables& v, Rng decisions, Rng chat, strategy::Effort effort,
                           strategy::Thinking thinking)
    : ComputerPlayer(v, decisions, chat, Quiet()),
      thinkingSeed_(decisions()),
      thinker_(strategy::MakeThinker(thinking, thinkingSeed_, effort)) {}

void StrongPlayer::See(strategy::Sight sight, Place place) {
  strategy::Observe(knowledge_, v_, sight, place);
}

// A hand shown face down adds only what is public.
void StrongPlayer::ShowHand(Place place, bool faceDown) {
  See(faceDown ? strategy::Sight::Public : strategy::Sight::HandFaceUp, place);
}

void StrongPlayer::ShowTable(Place top) { See(strategy::Sight::CardPlayed, top); }

void StrongPlayer::ShowBids() { See(strategy::Sight::Public); }

// The plain player's talon handling runs first, then the talon is added to the knowledge.
void StrongPlayer::ShowTalon() {
  ComputerPlayer::ShowTalon();
  See(strategy::Sight::Talon);
}

void StrongPlayer::ShowMisereGrid(const Hand&) { See(strategy::Sight::MisereGrid); }

float StrongPlayer::ChooseBid(const BidOptions& options) {
  See(strategy::Sight::Public);
  return thinker_->Bid(knowledge_, options);
}

void StrongPlayer::ChooseDiscard(TableActions& actions) {
  See(strategy::Sight::Public);
  plan_ = thinker_->Order(knowledge_, AllowedOrders(v_));
  // Goes through all 12 cards of the hand with talon and clicks each card whose discard mark
  // disagrees with the plan, so that the marks end up matching the plan.
  for (int k = 0; k < 12; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const bool wanted =
        (plan_->discard & strategy::Bit(strategy::IndexOf(v_.HandWithTalon[i]))) != 0;
    if (wanted != (v_.DiscardMarks[i] != 0)) actions.ClickCntrCard(k);
  }
  // The discard is confirmed only when exactly two cards are marked.
  if (ChosenDiscards(v_) != 2) {
    // Not the two planned cards: let the plain player finish the choice.
    ComputerPlayer::ChooseDiscard(actions);
    return;
  }
  actions.ClickDiscardNext();
}

OrderChoice StrongPlayer::ChooseOrder(const OrderOptions& options) {
  if (plan_) {
    const strategy::OrderPlan plan = *plan_;
    // The plan is cleared before use, so it is never applied to a later order.
    plan_.reset();
    if (plan.withoutThree && options.WithoutThreeShown) return {plan.game, true};
    const int game = static_cast<int>(plan.game);
    // The planned game is taken only when it lies in 0 to 24 and is enabled in options.Game.
    // Otherwise the plain player chooses.
    if (!plan.withoutThree && game >= 0 && game < 25 &&
        options.Game[static_cast<std::size_t>(game)])
      return {plan.game, false};
  }
  return ComputerPlayer::ChooseOrder(options);
}

bool StrongPlayer::ChooseWhist() {
  See(strategy::Sight::Public);
  return thinker_->Whist(knowledge_);
}

OfferAnswer StrongPlayer::AskOffer(const std::string&, const std::string& text) {
  See(strategy::Sight::Public);
  const std::optional<strategy::Offer> offer = OfferOf(text);
  // Offer text that starts with none of the three known words is refused without asking the
  // thinker.
  if (!offer) return OfferAnswer::Refuse;
  return thinker_->Accept(knowledge_, *offer) ? OfferAnswer::Accept : OfferAnswer::Refuse;
}

void StrongPlayer::PlayTurn(LocalTurn turn, TableActions& actions) {
  See(strategy::Sight::Public);
  // The thinker is asked again only for a new deal or once another card has been played. Repeated
  // calls for the same position reuse lastTurn_.
  if (!lastTurn_ || lastTurnDeal_ != knowledge_.dealNo ||
      lastTurnPlays_ != knowledge_.plays.size()) {
    std::array<bool, 3> available{};
    // Slots 0 to 2 are the offers, and their current availability is passed in.
    for (int slot = 0; slot < 3; ++slot)
      available[static_cast<std::size_t>(slot)] = actions.OfferAvailable(slot);
    lastTurn_ = thinker_->Play(knowledge_, available);
    lastTurnDeal_ = knowledge_.dealNo;
    lastTurnPlays_ = knowledge_.plays.size();
  }
  // The cached offer is made only while its slot is still available. Once it has been made and the
  // slot is no longer available, the same cached decision leads to playing the card instead.
  if (lastTurn_->offer && actions.OfferAvailable(static_cast<int>(*lastTurn_->offer))) {
    awaitingAnswer_ = true;
    actions.MakeOffer(static_cast<int>(*lastTurn_->offer));
    return;
  }
  ClickCard(turn, lastTurn_->card, actions);
}

// The seat's own hand is used for PlayOwnCard, and the dummy's place for any other turn.
void StrongPlayer::ClickCard(LocalTurn turn, int card, TableActions& actions) {
  const Place place = turn == LocalTurn::PlayOwnCard ? Place::Cntr : DummyPlace(v_);
  const Hand& hand = HandAt(v_, place);
  const std::array<bool, 10>& playable = PlayableAt(v_, place);
  int chosen = -1;
  for (int k = 0; k < 10; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (hand[i].Mark != kHeld || !playable[i]) continue;
    // The first held, playable card is the default, replaced by the one matching the planned
    // index. With playable cards at 2 and 5 where 5 matches, 5 is clicked; if nothing matches, 2
    // is clicked.
    if (chosen < 0 || strategy::IndexOf(hand[i]) == card) chosen = k;
  }
  // When no card is both held and playable, nothing is clicked.
  if (chosen < 0) return;
  if (place == Place::Cntr) {
    actions.ClickCntrCard(chosen);
  } else {
    actions.ClickDummyCard(place, chosen);
  }
}

}  // namespace tarvelin
