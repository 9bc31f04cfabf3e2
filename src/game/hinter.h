#pragma once

#include <cstdint>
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
// player's seat, in a short Russian sentence, and the cards it names: the
// card to play, or the two to discard.
struct Hint {
  std::string text;
  std::optional<Card> card;
  strategy::CardSet discard = 0;
};

// "Подсказка" in a game against the computer. It sees what the local player
// is shown, by the same drawing calls the computer player's knowledge is
// gathered from, and never reads the game state beyond that: the state of a
// host holds every hand. Each hint is thought out afresh by the strong
// player's advisor, whose every decision draws from a generator seeded by the
// seed, the deal and the moment: the same sight gives the same hint however
// the unseen cards lie, and it is the very decision a computer player with
// this seed would make in the local player's seat.
class Hinter {
 public:
  explicit Hinter(strategy::Effort effort = {}, std::uint64_t seed = 0);

  void See(const Variables& v, strategy::Sight sight, Place place = Place::Cntr);
  Hint Suggest(const Variables& v, HintMoment moment);

  const strategy::Knowledge& Knows() const { return knowledge_; }

 private:
  strategy::Knowledge knowledge_;
  strategy::Effort effort_;
  std::uint64_t seed_;
};

// The moment of the local player's decision the state is waiting for during
// the play or the discard; none when it waits for nothing of his.
std::optional<HintMoment> CardMoment(const Variables& v);

}  // namespace tarvelin
