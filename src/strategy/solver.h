#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "strategy/card_set.h"

namespace tarvelin::strategy {

// What the tricks are played for.
enum class Goal {
  Game,     // the declarer wants tricks, the defender (with the dummy) too
  Misere,   // the declarer wants none; the defender wants him to take them
  AllPass,  // two hands, each player wants as few tricks as he can
};

// A position of the play with every hand known. Seats are numbered in turn
// order: seat i + 1 plays after seat i. In a game or a misere there are three
// seats (the declarer, the defender and the dummy in the order they sit); in
// an all-pass deal two.
struct Table {
  Goal goal = Goal::Game;
  int trump = kNoTrump;  // suit 0..3 of a trump game; kNoTrump otherwise
  int seats = 3;
  std::array<CardSet, 3> hands{};  // the cards each seat still holds
  // The seat whose tricks are counted: the declarer, or in an all-pass deal
  // either player. Every other seat plays against it.
  int counted = 0;
  int leader = 0;                        // who led the current trick (or leads now)
  std::array<int, 3> trick{-1, -1, -1};  // cards on the table, in play order
  int played = 0;                        // how many cards lie in the current trick

  int ToMove() const { return (leader + played) % seats; }
  // Tricks still to be decided, the current one included.
  int TricksLeft() const;
};

// The cards the seat to move may play: follow suit; void, trump in a trump
// game; otherwise anything.
CardSet LegalCards(const Table& table);

// The seat that wins a full trick led by `leader`.
int TrickWinner(const Table& table, const std::array<int, 3>& trick, int leader);

// The position after the seat to move plays `card`; `countedTook` tells
// whether that card completed a trick won by the counted seat.
Table AfterCard(const Table& table, int card, bool& countedTook);

// Whether the seat plays on the counted seat's side.
inline bool OnCountedSide(const Table& table, int seat) { return seat == table.counted; }

// Whether the seat wants the counted seat to take many tricks: the declarer of
// a game, the defenders of a misere, the other player of an all-pass deal.
bool WantsCountedTricks(const Table& table, int seat);

// A card of the seat to move and the counted seat's tricks from the position
// (the current trick included) when that card is played and both sides then
// play their best.
struct CardValue {
  int card = kNoCard;
  int tricks = 0;
};

// Double-dummy search: alpha-beta by null windows over the counted seat's
// tricks, with a transposition table of trick-start positions keyed by the
// cards' relative ranks (a position stands for every deal whose cards rank
// the same within each suit), cut-offs by sure tricks, move ordering, and
// touching cards tried once.
//
// One solver keeps its table between calls: positions of other deals with the
// same goal, trump and seating are found again, which pays off when many
// similar deals are solved one after the other. Not thread-safe; use one
// solver per thread.
class Solver {
 public:
  explicit Solver(int tableBits = 18);
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // The counted seat's tricks from the position on (current trick included);
  // with a cap, any number of tricks from the cap up reads as the cap, which
  // saves the search that tells them apart.
  int Solve(const Table& table, int cap = 10);
  // Whether the counted seat's tricks from the position on reach `tricks`.
  bool Reaches(const Table& table, int tricks);
  // Every legal card of the seat to move with its value; touching cards get
  // one search between them.
  std::vector<CardValue> Values(const Table& table);

  // Positions searched since the solver was made.
  std::uint64_t Nodes() const;
  void ClearTable();

 private:
  class Search;
  std::unique_ptr<Search> search_;
};

}  // namespace tarvelin::strategy
