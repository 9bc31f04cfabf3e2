#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/random.h"
#include "strategy/card_set.h"
#include "strategy/knowledge.h"

namespace tarvelin::strategy {

// One way the cards the local player cannot see may lie, consistent with
// everything he has seen.
struct World {
  // Each place's ten cards, the played ones included. In a game the
  // declarer's are those he kept; before the order, those he was dealt.
  std::array<CardSet, kPlaceCount> hands{};
  CardSet talon = 0;
  double weight = 1;
};

// Before the talon is shown: the other player's hand, the dummy's and the
// talon, dealt at random from the cards the local player does not hold; a few
// talons with a few deals of the other hands each, the worlds of one talon
// next to each other (a declarer knows the talon when he orders, but not how
// the rest lies).
std::vector<World> DealWorldsByTalon(const Knowledge& k, Rng& rng, int talons, int splits);

// The talon shown, the declarer's hand not yet: the twenty unseen cards dealt
// at random between the other player and the dummy, as they were dealt.
std::vector<World> TalonWorlds(const Knowledge& k, Rng& rng, int count);

// During the play. Every hand seen: that one world. A defender who has not
// seen the declarer's hand: each pair of the twelve unseen cards the declarer
// may have discarded, given the cards he has played and the suits he has
// shown void, weighted by how likely a declarer is to discard them; the most
// likely `count`. An all-pass deal: the other player's hand drawn at random
// from the unseen cards outside the suits he has shown void.
std::vector<World> PlayWorlds(const Knowledge& k, Rng& rng, int count);

// During the play: every world consistent with what the local player has
// seen, each once: every discard the declarer may have made, or in an
// all-pass deal every hand the other player may still hold. Nothing when
// there are more than `limit` of them, or when the unseen cards lie some
// other way (nothing the rules allow leads there). The defender's worlds are
// weighted as in PlayWorlds; an all-pass deal's all weigh the same.
std::optional<std::vector<World>> EveryPlayWorld(const Knowledge& k, std::size_t limit);

// The cards of the whole pack.
constexpr CardSet kPack = kFullPack;

}  // namespace tarvelin::strategy
