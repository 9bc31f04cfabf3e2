/*
 * ViewOf copies from a Deal what one seat may know. That is the bidding, the play record and its
 * own dealt cards, with another hand only while it is open, the talon only once shown, and the
 * discard only for the declarer. DrawWorlds deals every card not yet placed into slots: one for
 * each hand not wholly known, and one for the two cards out of play. Each slot is filled up to its
 * size, never with a suit that hand showed out of, and never with a talon card unless the slot may
 * hold one. A draw that runs out of room is dropped and tried again.
 */
#include "strategy/three_view.h"

#include <algorithm>
#include <bit>

namespace tarvelin::three {

View ViewOf(const Deal& deal, int seat) {
  View view;
  view.me = seat;
  view.conventions = deal.conventions;
  view.dealer = deal.dealer;
  view.passesBefore = deal.passesBefore;
  view.stage = deal.stage;
  view.turn = deal.turn;
  view.bids = deal.bids;
  view.bidLog = deal.bidLog;
  view.declarer = deal.declarer;
  view.contract = deal.contract;
  view.whists = deal.whists;
  view.defendersOpen = deal.defendersOpen;
  const auto me = static_cast<std::size_t>(seat);
  view.dealt = deal.dealt[me];
  if (deal.talonShown) view.talon = deal.talon;
  if (seat == deal.declarer) view.discard = deal.discard;
  for (int p = 0; p < kPlayers; ++p) {
    const auto s = static_cast<std::size_t>(p);
    // A seat always sees its own hand whole. Other hands count as whole only while HandOpen says
    // so and the deal is not over.
    const bool open = p == seat || (deal.stage != Stage::Over && HandOpen(deal, p));
    view.wholeHand[s] = open;
    if (open) view.held[s] = deal.hands[s];
  }
  view.leader = deal.leader;
  view.trick = deal.trick;
  view.trickCards = deal.trickCards;
  view.plays = deal.plays;
  view.tricks = deal.tricks;
  view.playedBy = deal.playedBy;
  view.voids = deal.voids;
  return view;
}

namespace {

// capacity is how many cards the slot still takes, voids holds one bit per suit (bit SuitOfCard)
// that may not go there, and cards is what it has been given so far.
struct Slot {
  int capacity = 0;
  unsigned voids = 0;
  bool takesTalon = true;
  Cards cards = 0;
};

int HeldCount(const View& view, int p) {
  const auto s = static_cast<std::size_t>(p);
  // Before the play the declarer holds twelve cards until he discards.
  const int dealtCount = view.stage == Stage::Ordering && p == view.declarer ? 12 : 10;
  // For example, a declarer still ordering with nothing played holds 12, and a defender who has
  // played three cards holds 7.
  return dealtCount - std::popcount(view.playedBy[s]);
}

}  // namespace

std::vector<World> DrawWorlds(const View& view, Rng& rng, int count) {
  // Slots 0..2 the hands whose cards are not all known, slot 3 the two cards
  // out of play.
  std::array<Slot, 4> slots{};
  Cards known = 0;
  for (int p = 0; p < kPlayers; ++p) {
    const auto s = static_cast<std::size_t>(p);
    known |= view.playedBy[s];
    if (view.wholeHand[s]) {
      known |= view.held[s];
      continue;
    }
    slots[s].capacity = HeldCount(view, p);
    slots[s].voids = view.voids[s];
    // Once the talon is shown, its cards may go only to the declarer's hand. Slot 3 keeps
    // takesTalon true, so they may also lie among the discards.
    slots[s].takesTalon = p == view.declarer || view.talon == 0;
  }
  // Only a declarer past the order knows the two cards out of play, since they are his own
  // discard.
  const bool restKnown = view.me == view.declarer && view.stage != Stage::Ordering &&
                         view.stage != Stage::Bidding;
  if (restKnown) {
    known |= view.discard;
  } else if (!(view.stage == Stage::Ordering && view.declarer >= 0)) {
    slots[3].capacity = 2;
  }
  const Cards unseen = kAllCards & ~known;
  // The cards that can go to fewest slots are placed first.
  std::vector<int> cards = CardList(unseen);
  auto choices = [&](int card) {
    int n = 0;
    for (std::size_t s = 0; s < slots.size(); ++s) {
      if (slots[s].capacity == 0 || (slots[s].voids >> SuitOfCard(card) & 1u)) continue;
      if ((view.talon & CardBit(card)) && s < 3 && !slots[s].takesTalon) continue;
      ++n;
    }
    return n;
  };
  // The sort is stable, so cards that fit in equally many slots keep CardList order.
  std::stable_sort(cards.begin(), cards.end(),
                   [&](int a, int b) { return choices(a) < choices(b); });

  std::vector<World> worlds;
  constexpr int kTriesPerWorld = 20;
  // At most count × 20 attempts, so a view whose cards rarely fit returns fewer worlds instead of
  // looping.
  for (int tries = 0; static_cast<int>(worlds.size()) < count && tries < count * kTriesPerWorld;
       ++tries) {
    std::array<Slot, 4> left = slots;
    bool placed = true;
    for (int card : cards) {
      int room = 0;
      std::array<int, 4> weight{};
      for (std::size_t s = 0; s < left.size(); ++s) {
        if (left[s].capacity == 0 || (left[s].voids >> SuitOfCard(card) & 1u)) continue;
        if ((view.talon & CardBit(card)) && s < 3 && !left[s].takesTalon) continue;
        // Each slot is weighted by its free room. With rooms 7, 7 and 2, room is 16, and a pick of
        // 9 skips slot 0 (9 − 7 = 2) and lands in slot 1.
        weight[s] = left[s].capacity;
        room += weight[s];
      }
      // Earlier placements filled every slot this card may go to, so this world cannot be
      // completed.
      if (room == 0) {
        placed = false;
        break;
      }
      int pick = RandomBelow(rng, room);
      std::size_t s = 0;
      while (pick >= weight[s])
        pick -= weight[s++];
      left[s].cards |= CardBit(card);
      --left[s].capacity;
    }
    if (!placed) continue;
    World world;
    for (int p = 0; p < kPlayers; ++p) {
      const auto s = static_cast<std::size_t>(p);
      world.hands[s] = view.wholeHand[s] ? view.held[s] : left[s].cards;
    }
    world.rest = restKnown ? view.discard : left[3].cards;
    worlds.push_back(world);
  }
  return worlds;
}

}  // namespace tarvelin::three
