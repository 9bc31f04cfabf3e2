#include "strategy/worlds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cards/bids.h"
#include "strategy/hand_estimate.h"

namespace tarvelin::strategy {

namespace {

std::vector<int> CardsOf(CardSet set) {
  std::vector<int> cards;
  for (CardSet rest = set; rest; rest &= rest - 1)
    cards.push_back(Lowest(rest));
  return cards;
}

// `count` cards of `pool` at random (all of them when it holds fewer).
CardSet Draw(CardSet pool, int count, Rng& rng) {
  std::vector<int> cards = CardsOf(pool);
  CardSet drawn = 0;
  for (int i = 0; i < count && !cards.empty(); ++i) {
    const auto pick = static_cast<std::size_t>(RandomBelow(rng, static_cast<int>(cards.size())));
    drawn |= Bit(cards[pick]);
    cards[pick] = cards.back();
    cards.pop_back();
  }
  return drawn;
}

CardSet SuitsOf(unsigned suits) {
  CardSet set = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    if (suits & (1u << suit)) set |= SuitMask(suit);
  }
  return set;
}

// The hands the local player has seen whole, his own among them.
World SeenHands(const Knowledge& k) {
  World world;
  for (std::size_t place = 0; place < kPlaceCount; ++place) {
    if (k.wholeHandSeen[place]) world.hands[place] = k.seen[place];
  }
  world.hands[Index(Place::Cntr)] = k.ownTen;
  if (k.talonSeen) world.talon = k.talon;
  return world;
}

// The defender's view of the declarer's hand: the twelve cards outside his
// own and the dummy's, less a discard that the play so far allows; the most
// likely `count`.
std::vector<World> DiscardWorlds(const Knowledge& k, const World& seen, Place declarer, int count) {
  CardSet elsewhere = 0;
  for (std::size_t place = 0; place < kPlaceCount; ++place) {
    if (place != Index(declarer)) elsewhere |= seen.hands[place];
  }
  const CardSet twelve = kPack & ~elsewhere;
  const CardSet played = k.playedBy[Index(declarer)];
  // Unplayed cards of a suit he has shown void must have gone in the discard.
  const CardSet mustGo = twelve & ~played & SuitsOf(k.voids[Index(declarer)]);
  const int strain = k.contract == kMisere       ? kMisereStrain
                     : TrumpSuit(k.contract) > 0 ? TrumpSuit(k.contract) - 1
                                                 : kNoTrumpStrain;
  const CardSet others = ~twelve;
  std::vector<World> worlds;
  double best = -1e9;
  const CardSet free = twelve & ~played;
  for (CardSet first = free; first; first &= first - 1) {
    for (CardSet second = first & (first - 1); second; second &= second - 1) {
      const CardSet pair = Bit(Lowest(first)) | Bit(Lowest(second));
      if ((mustGo & ~pair) != 0) continue;
      World world = seen;
      world.hands[Index(declarer)] = twelve & ~pair;
      world.weight = HandScore(twelve & ~pair, strain, others);
      best = std::max(best, world.weight);
      worlds.push_back(world);
    }
  }
  // A declarer keeps what serves his game: the further a discard falls behind
  // the best one, the less likely it is.
  for (World& world : worlds)
    world.weight = std::exp(-1.5 * (best - world.weight));
  std::stable_sort(worlds.begin(), worlds.end(),
                   [](const World& a, const World& b) { return a.weight > b.weight; });
  if (static_cast<int>(worlds.size()) > count) worlds.resize(static_cast<std::size_t>(count));
  return worlds;
}

// C(n, r), or more than `limit` when it exceeds it.
std::size_t Combinations(int n, int r, std::size_t limit) {
  if (r < 0 || r > n) return 0;
  std::size_t ways = 1;
  for (int i = 1; i <= r; ++i) {
    ways = ways * static_cast<std::size_t>(n - r + i) / static_cast<std::size_t>(i);
    if (ways > limit) return limit + 1;
  }
  return ways;
}

// Every way the other player of an all-pass deal may hold his unplayed cards:
// the `need` cards he has not shown, out of `allowed`.
std::optional<std::vector<World>> EveryAllPassWorld(const Knowledge& k, const World& seen,
                                                    std::size_t limit) {
  const Place other = k.OpponentPlace();
  const CardSet known = k.seen[Index(other)];
  const std::vector<int> allowed =
      CardsOf(kPack & ~k.ownTen & ~known & ~SuitsOf(k.voids[Index(other)]));
  const int need = 10 - Count(known);
  const int n = static_cast<int>(allowed.size());
  if (need < 0 || need > n || Combinations(n, need, limit) > limit) return std::nullopt;
  std::vector<World> worlds;
  // The chosen positions in `allowed`, stepped through in lexicographic order.
  std::vector<int> pick(static_cast<std::size_t>(need));
  for (int i = 0; i < need; ++i)
    pick[static_cast<std::size_t>(i)] = i;
  while (true) {
    World world = seen;
    world.hands[Index(other)] = known;
    for (int i : pick)
      world.hands[Index(other)] |= Bit(allowed[static_cast<std::size_t>(i)]);
    worlds.push_back(world);
    int i = need - 1;
    while (i >= 0 && pick[static_cast<std::size_t>(i)] == n - need + i)
      --i;
    if (i < 0) break;
    ++pick[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < need; ++j)
      pick[static_cast<std::size_t>(j)] = pick[static_cast<std::size_t>(j - 1)] + 1;
  }
  return worlds;
}

}  // namespace

std::vector<World> DealWorldsByTalon(const Knowledge& k, Rng& rng, int talons, int splits) {
  const Place other = k.OpponentPlace();
  const Place dummy = k.DummyPlace();
  std::vector<World> worlds;
  for (int t = 0; t < talons; ++t) {
    const CardSet talon = Draw(kPack & ~k.dealt, 2, rng);
    const CardSet rest = kPack & ~k.dealt & ~talon;
    for (int n = 0; n < splits; ++n) {
      World world;
      world.hands[Index(Place::Cntr)] = k.dealt;
      world.talon = talon;
      world.hands[Index(other)] = Draw(rest, 10, rng);
      world.hands[Index(dummy)] = rest & ~world.hands[Index(other)];
      worlds.push_back(world);
    }
  }
  return worlds;
}

std::vector<World> TalonWorlds(const Knowledge& k, Rng& rng, int count) {
  const Place other = k.OpponentPlace();
  const Place dummy = k.DummyPlace();
  std::vector<World> worlds;
  for (int n = 0; n < count; ++n) {
    World world;
    world.hands[Index(Place::Cntr)] = k.dealt;
    world.talon = k.talon;
    const CardSet pool = kPack & ~k.dealt & ~k.talon;
    world.hands[Index(other)] = Draw(pool, 10, rng);
    world.hands[Index(dummy)] = pool & ~world.hands[Index(other)];
    worlds.push_back(world);
  }
  return worlds;
}

std::vector<World> PlayWorlds(const Knowledge& k, Rng& rng, int count) {
  const World seen = SeenHands(k);
  std::vector<Place> hidden;
  for (Place place : {Place::Left, Place::Right}) {
    if (!k.wholeHandSeen[Index(place)]) hidden.push_back(place);
  }
  if (k.AllPass()) {
    // The dummy and the talon take no part: only the other player matters.
    const Place other = k.OpponentPlace();
    if (k.wholeHandSeen[Index(other)]) return {seen};
    const CardSet known = k.seen[Index(other)];
    const CardSet pool = kPack & ~k.ownTen & ~known;
    const CardSet allowed = pool & ~SuitsOf(k.voids[Index(other)]);
    std::vector<World> worlds;
    for (int n = 0; n < count; ++n) {
      World world = seen;
      world.hands[Index(other)] = known | Draw(allowed, 10 - Count(known), rng);
      worlds.push_back(world);
    }
    return worlds;
  }
  if (hidden.empty()) return {seen};
  if (hidden.size() == 1 && k.HasDeclarer() && hidden.front() == k.DeclarerPlace()) {
    std::vector<World> worlds = DiscardWorlds(k, seen, hidden.front(), count);
    if (!worlds.empty()) return worlds;
  }
  // Nothing the rules allow leads here; deal what is unseen at random.
  std::vector<World> worlds;
  for (int n = 0; n < count; ++n) {
    World world = seen;
    CardSet pool = kPack & ~seen.hands[0] & ~seen.hands[1] & ~seen.hands[2] & ~seen.talon;
    for (Place place : hidden) {
      const CardSet known = k.seen[Index(place)];
      world.hands[Index(place)] = known | Draw(pool & ~known, 10 - Count(known), rng);
      pool &= ~world.hands[Index(place)];
    }
    worlds.push_back(world);
  }
  return worlds;
}

std::optional<std::vector<World>> EveryPlayWorld(const Knowledge& k, std::size_t limit) {
  const World seen = SeenHands(k);
  if (k.AllPass()) {
    if (k.wholeHandSeen[Index(k.OpponentPlace())]) return std::vector<World>{seen};
    return EveryAllPassWorld(k, seen, limit);
  }
  std::vector<Place> hidden;
  for (Place place : {Place::Left, Place::Right}) {
    if (!k.wholeHandSeen[Index(place)]) hidden.push_back(place);
  }
  if (hidden.empty()) return std::vector<World>{seen};
  if (hidden.size() != 1 || !k.HasDeclarer() || hidden.front() != k.DeclarerPlace())
    return std::nullopt;
  std::vector<World> worlds =
      DiscardWorlds(k, seen, hidden.front(), std::numeric_limits<int>::max());
  if (worlds.empty() || worlds.size() > limit) return std::nullopt;
  return worlds;
}

}  // namespace tarvelin::strategy
