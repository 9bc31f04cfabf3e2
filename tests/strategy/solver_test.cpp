// The double-dummy solver: against an exhaustive minimax on random endings of
// every kind of deal, and on positions whose answers a player can work out.

#include "strategy/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace tarvelin::strategy {
namespace {

// --- Exhaustive search, written independently of the solver -------------------

Table Advance(const Table& table, int card, int& countedTook) {
  Table next = table;
  next.hands[static_cast<std::size_t>(table.ToMove())] &= ~Bit(card);
  next.trick[static_cast<std::size_t>(table.played)] = card;
  ++next.played;
  countedTook = 0;
  if (next.played < table.seats) return next;
  // Trumps first, then the led suit; the highest rank of that suit wins.
  const int led = SuitOf(next.trick[0]);
  int best = 0;
  for (int i = 1; i < table.seats; ++i) {
    const int card_i = next.trick[static_cast<std::size_t>(i)];
    const int best_card = next.trick[static_cast<std::size_t>(best)];
    const bool trumpI = table.trump != kNoTrump && SuitOf(card_i) == table.trump;
    const bool trumpBest = table.trump != kNoTrump && SuitOf(best_card) == table.trump;
    if (trumpI && !trumpBest) {
      best = i;
    } else if (trumpI == trumpBest && SuitOf(card_i) == SuitOf(best_card) && card_i > best_card) {
      best = i;
    } else if (!trumpI && !trumpBest && SuitOf(best_card) != led && SuitOf(card_i) == led) {
      best = i;
    }
  }
  next.leader = (table.leader + best) % table.seats;
  countedTook = next.leader == table.counted ? 1 : 0;
  next.played = 0;
  next.trick = {-1, -1, -1};
  return next;
}

CardSet Allowed(const Table& table) {
  const CardSet hand = table.hands[static_cast<std::size_t>(table.ToMove())];
  if (table.played == 0) return hand;
  if (CardSet follow = hand & SuitMask(SuitOf(table.trick[0]))) return follow;
  if (table.trump != kNoTrump) {
    if (CardSet trumps = hand & SuitMask(table.trump)) return trumps;
  }
  return hand;
}

bool Maximizes(const Table& table, int seat) {
  const bool counted = seat == table.counted;
  return table.goal == Goal::Game ? counted : !counted;
}

int Minimax(const Table& table) {
  const CardSet allowed = Allowed(table);
  if (allowed == 0) return 0;
  const bool maximizer = Maximizes(table, table.ToMove());
  int best = maximizer ? -1 : 100;
  for (CardSet rest = allowed; rest; rest &= rest - 1) {
    int took = 0;
    const int value = took + Minimax(Advance(table, Lowest(rest), took));
    best = maximizer ? std::max(best, value) : std::min(best, value);
  }
  return best;
}

// --- Random endings -----------------------------------------------------------

struct EndingKind {
  const char* name;
  Goal goal;
  bool trumps;
  unsigned seed;
};

// Each seat gets `tricks` cards; then a few cards of the current trick may
// already have been played.
Table RandomEnding(const EndingKind& kind, std::mt19937& rng) {
  Table table;
  table.goal = kind.goal;
  table.seats = kind.goal == Goal::AllPass ? 2 : 3;
  table.trump = kind.trumps ? static_cast<int>(rng() % 4) : kNoTrump;
  const int tricks = 1 + static_cast<int>(rng() % 5);
  std::vector<int> pack(32);
  for (int i = 0; i < 32; ++i)
    pack[static_cast<std::size_t>(i)] = i;
  std::shuffle(pack.begin(), pack.end(), rng);
  for (int seat = 0; seat < table.seats; ++seat) {
    for (int k = 0; k < tricks; ++k) {
      table.hands[static_cast<std::size_t>(seat)] |=
          Bit(pack[static_cast<std::size_t>(seat * tricks + k)]);
    }
  }
  table.counted = static_cast<int>(rng() % static_cast<unsigned>(table.seats));
  table.leader = static_cast<int>(rng() % static_cast<unsigned>(table.seats));
  const int alreadyPlayed = static_cast<int>(rng() % static_cast<unsigned>(table.seats));
  for (int i = 0; i < alreadyPlayed; ++i) {
    const CardSet allowed = Allowed(table);
    std::vector<int> cards;
    for (CardSet rest = allowed; rest; rest &= rest - 1)
      cards.push_back(Lowest(rest));
    const int card = cards[rng() % cards.size()];
    int took = 0;
    table = Advance(table, card, took);
  }
  return table;
}

class RandomEndings : public ::testing::TestWithParam<EndingKind> {};

TEST_P(RandomEndings, SolverAgreesWithExhaustiveSearch) {
  const EndingKind kind = GetParam();
  std::mt19937 rng(kind.seed);
  // One solver for all: positions stored for one ending must not mislead it
  // in another.
  Solver solver(12);
  for (int n = 0; n < 250; ++n) {
    const Table table = RandomEnding(kind, rng);
    const std::string where = "ending " + std::to_string(n) + ": " + SetText(table.hands[0]) +
                              " / " + SetText(table.hands[1]) + " / " + SetText(table.hands[2]);
    const int expected = Minimax(table);
    ASSERT_EQ(solver.Solve(table), expected) << where;
    ASSERT_TRUE(solver.Reaches(table, expected)) << where;
    ASSERT_FALSE(solver.Reaches(table, expected + 1)) << where;
    const std::vector<CardValue> values = solver.Values(table);
    ASSERT_EQ(static_cast<int>(values.size()), Count(Allowed(table))) << where;
    for (const CardValue& value : values) {
      int took = 0;
      const Table next = Advance(table, value.card, took);
      ASSERT_EQ(value.tricks, took + Minimax(next)) << where << ", card " << CardText(value.card);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomEndings,
                         ::testing::Values(EndingKind{"trumps", Goal::Game, true, 101},
                                           EndingKind{"no_trumps", Goal::Game, false, 202},
                                           EndingKind{"misere", Goal::Misere, false, 303},
                                           EndingKind{"all_pass", Goal::AllPass, false, 404}),
                         [](const ::testing::TestParamInfo<EndingKind>& info) {
                           return std::string(info.param.name);
                         });

// --- Positions with known answers -----------------------------------------------

Table ThreeHands(Goal goal, int trump, const char* declarer, const char* second,
                 const char* third) {
  Table table;
  table.goal = goal;
  table.trump = trump;
  table.hands = {ParseSet(declarer), ParseSet(second), ParseSet(third)};
  table.counted = 0;
  table.leader = 0;
  return table;
}

int ValueOf(const std::vector<CardValue>& values, const char* card) {
  const CardSet wanted = ParseSet(card);
  for (const CardValue& value : values) {
    if (Bit(value.card) == wanted) return value.tricks;
  }
  return -1;
}

// No trumps. The declarer holds A Q of hearts over the defender's K 7, and a
// small spade; the defender's only spade is the ace, the dummy has diamonds.
// Cashing the heart ace gives one trick more only; thrown in with the spade,
// the defender must lead a heart into the A Q.
TEST(KnownPositions, ThrowInMakesTheTenaceGood) {
  Solver solver;
  const Table table = ThreeHands(Goal::Game, kNoTrump, "7S AH QH", "AS KH 7H", "7D 8D 9D");
  EXPECT_EQ(solver.Solve(table), 2);
  const std::vector<CardValue> values = solver.Values(table);
  EXPECT_EQ(ValueOf(values, "7S"), 2);
  EXPECT_EQ(ValueOf(values, "AH"), 1);
  EXPECT_EQ(ValueOf(values, "QH"), 1);
}

// No trumps, four tricks. The defender guards the heart king with the seven and
// keeps two spades to get out with. On the club ace he must let one go: a
// heart, and the ace drops the king; a spade, and the seven of spades throws
// him in to lead a heart into the A Q. Any other start leaves him both.
TEST(KnownPositions, SqueezeOnTheClubAce) {
  Solver solver;
  const Table table =
      ThreeHands(Goal::Game, kNoTrump, "AC 7S AH QH", "KH 7H AS KS", "7D 8D 9D 10D");
  EXPECT_EQ(solver.Solve(table), 3);
  const std::vector<CardValue> values = solver.Values(table);
  EXPECT_EQ(ValueOf(values, "AC"), 3);
  EXPECT_EQ(ValueOf(values, "7S"), 2);
  EXPECT_EQ(ValueOf(values, "AH"), 2);
  EXPECT_EQ(ValueOf(values, "QH"), 1);
}

// Misere: wherever the defenders lead, the declarer has a lower card of the
// suit or none at all, and he never has to lead. The seven and nine of spades
// are safe against the eight: the seven goes under it, the nine under
// anything higher.
TEST(KnownPositions, MisereThatCannotBeCaught) {
  Solver solver;
  Table table;
  table.goal = Goal::Misere;
  table.hands = {ParseSet("7S 9S 7C 8C 9C 7D 8D 7H 8H 9H"),
                 ParseSet("8S 10S JS QS 10C JC QC 9D 10D 10H"),
                 ParseSet("KS AS KC AC JD QD KD AD JH QH")};
  table.counted = 0;
  for (int leader : {1, 2}) {
    table.leader = leader;
    EXPECT_EQ(solver.Solve(table), 0) << "lead from seat " << leader;
  }
}

// Misere caught: the defender leads the seven of hearts, his partner has no
// heart, and the declarer holds only higher hearts. Once, and only once: his
// next heart goes under the ten, his spade under the eight.
TEST(KnownPositions, MisereCaughtByALowCard) {
  Solver solver;
  Table table = ThreeHands(Goal::Misere, kNoTrump, "8H 9H 7S", "7H 10H 8S", "7D 8D 9D");
  table.leader = 1;
  EXPECT_EQ(solver.Solve(table), 1);
  EXPECT_EQ(ValueOf(solver.Values(table), "7H"), 1);
}

}  // namespace
}  // namespace tarvelin::strategy
