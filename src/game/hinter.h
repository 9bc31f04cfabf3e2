#pragma once

#include <optional>
#include <string>

#include "core/seats.h"
#include "core/variables.h"
#include "strategy/advisor.h"
#include "strategy/knowledge.h"

namespace tarvelin {

// The decisions a hint can be asked for.
enum class HintMoment { Bid, Order, Whist, OwnCard, DummyCard };

// A hint: what the strong computer player would choose in the local
// player's seat, in a short Russian sentence, and the card it names (for a
// card to play).
struct Hint {
  std::string text;
  std::optional<Card> card;
};

// "Подсказка" in a game against the computer. It sees what the local player
// is shown, by the same drawing calls the computer player's knowledge is
// gathered from, and never reads the game state beyond that: the state of a
// host holds every hand. Each hint is thought out afresh from a generator
// seeded by the deal and the moment, so the same sight gives the same hint,
// however the unseen cards lie.
class Hinter {
 public:
  explicit Hinter(strategy::Effort effort = {});

  void See(const Variables& v, strategy::Sight sight, Place place = Place::Cntr);
  Hint Suggest(const Variables& v, HintMoment moment);

  const strategy::Knowledge& Knows() const { return knowledge_; }

 private:
  strategy::Knowledge knowledge_;
  strategy::Effort effort_;
};

// The moment of the local player's decision the state is waiting for during
// the play or the discard; none when it waits for nothing of his.
std::optional<HintMoment> CardMoment(const Variables& v);

}  // namespace tarvelin
