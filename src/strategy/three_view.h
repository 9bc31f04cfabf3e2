#pragma once

// What one player of the game for three may know of a deal: his own cards, the
// bidding, the talon once the declarer took it face up, his own discard when
// he declares, hands laid open, and every card played. A computer player of
// the game for three decides from this alone, so it never uses a card it has
// not seen; the two defenders share nothing but what lies on the table.

#include <array>
#include <utility>
#include <vector>

#include "cards/three_deal.h"

namespace tarvelin::three {

struct View {
  int me = 0;
  Conventions conventions;
  int dealer = 0;
  int passesBefore = 0;
  Stage stage = Stage::Bidding;
  int turn = 0;

  std::array<float, kPlayers> bids{kNoBid, kNoBid, kNoBid};
  std::vector<std::pair<int, float>> bidLog;
  int declarer = -1;
  float contract = kNoBid;
  std::array<WhistWord, kPlayers> whists{};
  bool defendersOpen = false;

  Cards dealt = 0;  // my ten as dealt
  Cards talon = 0;  // once shown
  Cards discard = 0;  // my own, when I declare
  // Each seat's cards held now that I know of, and whether that is its whole
  // hand (mine always; the others when laid open).
  std::array<Cards, kPlayers> held{};
  std::array<bool, kPlayers> wholeHand{};

  int leader = 0;
  std::array<int, kPlayers> trick{-1, -1, -1};
  int trickCards = 0;
  std::vector<std::pair<int, int>> plays;
  std::array<int, kPlayers> tricks{};
  std::array<Cards, kPlayers> playedBy{};
  std::array<unsigned, kPlayers> voids{};

  friend bool operator==(const View&, const View&) = default;
};

// What `seat` may know of the deal now.
View ViewOf(const Deal& deal, int seat);

// Each seat's cards held now in one way the unseen cards may lie, consistent
// with the view: hands of the right size, no card of a suit a hand showed out
// of, the talon's cards only with the declarer or among his discards. The
// two cards out of play (the discard, or the all-pass talon) are `rest`.
struct World {
  std::array<Cards, kPlayers> hands{};
  Cards rest = 0;
};
// Up to `count` worlds drawn at random; fewer when the cards are hard to
// place. Every world holds the cards that are known where they are.
std::vector<World> DrawWorlds(const View& view, Rng& rng, int count);

}  // namespace tarvelin::three
