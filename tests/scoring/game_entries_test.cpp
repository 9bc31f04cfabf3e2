/*
 * Checks WriteGameEntries for contract deals under each variant. A table gives the contract, the
 * declarer's tricks, how the deal ended and the conventions that matter, with the expected entries
 * for declarer and defender. Each row is written twice: once on an instance whose local player
 * declared, and once where the opponent did. Both must add the same four amounts to the matching
 * columns over starting totals of 100. Separate tests cover a checked ten after a concession and
 * an unknown variant.
 */
#include <gtest/gtest.h>

#include "core/bid.h"
#include "scoring/entries.h"
#include "two_instances.h"

namespace tarvelin {
namespace {

using testing::SixTotals;
using testing::TotalsOf;

// Contracts on the bid scale.
constexpr float k6S = 0;
// The scale has five steps per level, so 7S is 5, 8S is 10 and 10S is 20. The suits of a level
// take offsets within it, e.g. 8C is 11 and 8NT is 14.
constexpr float k7S = 5;
constexpr float k7H = 8;
constexpr float k8S = 10;
constexpr float k8C = 11;
constexpr float k8NT = 14;
constexpr float k9D = 17;
constexpr float k9NT = 19;
constexpr float k10S = 20;

// Played sets Whisting. The other two leave it false, and WithoutThree also sets the flag of that
// name.
enum class Outcome { Played, NotWhisted, WithoutThree };

// The deal's entries stated for its two players.
struct Entries {
  // The two columns left out, the declarer's whists and the defender's pool, must not change on
  // either instance.
  int DeclarerPool = 0;
  int DeclarerMountain = 0;
  int DefenderWhists = 0;
  int DefenderMountain = 0;
};

struct GameRow {
  const char* Name;
  std::int16_t Variacy;
  float Contract;
  std::int16_t DeclarerTricks;
  Outcome How;
  // With seven tricks on a six, the defender's missing trick costs 2 on his mountain when
  // responsible and 1 when half-responsible.
  std::int16_t Whist;  // 0 responsible, 1 half-responsible
  // A checked ten writes no whists. Down one leaves 10 on the declarer's mountain, while the
  // whisted Sochi ten down one also writes 20 whists.
  std::int16_t Ten;    // 0 whisted, 1 checked
  // The Rostov rows name 0, 1 and 2 ConsolationTen, ConsolationFifteen and ConsolationByGame.
  // Eight clubs down one writes 28, 33 and 24 whists to the defender under them.
  std::int16_t Consolation;
  Entries Expected;
};

// Every total starts away from zero, so that a total set instead of added to
// shows.
constexpr SixTotals kBefore{100, 100, 100, 100, 100, 100};

// BidCntr holds the contract only on the declarer's instance and kPass on the other. The ten
// tricks split between OurTakes and OpponentTakes by side.
Variables DealOnInstance(const GameRow& row, bool localDeclares) {
  Variables v;
  v.Conv.Variacy = row.Variacy;
  v.Conv.Whist = row.Whist;
  v.Conv.Ten = row.Ten;
  v.Conv.Consolation = row.Consolation;
  v.Contract = row.Contract;
  v.BidCntr = localDeclares ? row.Contract : kPass;
  // Deals not played give the declarer 0 tricks, so the defender gets all ten here. The expected
  // entries show these counts play no part: SochiSixNotWhisted still writes 2 to the declarer's
  // pool.
  const std::int16_t defenderTricks = static_cast<std::int16_t>(10 - row.DeclarerTricks);
  v.OurTakes = localDeclares ? row.DeclarerTricks : defenderTricks;
  v.OpponentTakes = localDeclares ? defenderTricks : row.DeclarerTricks;
  v.Whisting = row.How == Outcome::Played;
  v.WithoutThree = row.How == Outcome::WithoutThree;
  testing::SetTotals(v, kBefore);
  return v;
}

// Failures name the row rather than dump its bytes.
void PrintTo(const GameRow& row, std::ostream* os) { *os << row.Name; }

class GameEntriesTest : public ::testing::TestWithParam<GameRow> {};

// Example SochiSixDownTwo: four tricks on a six puts 4 on the declarer's mountain and 16 on the
// defender's whists.
TEST_P(GameEntriesTest, DeclarersInstanceWritesTheDealFromHisSide) {
  const GameRow& row = GetParam();
  Variables v = DealOnInstance(row, true);
  WriteGameEntries(v);
  // The defender is the opponent here, so his entries go to the opponent's columns. My whists and
  // the opponent's pool must stay at 100.
  const Entries& e = row.Expected;
  // My whists, pool, mountain; the opponent's whists, pool, mountain.
  const SixTotals expected{0, e.DeclarerPool,    e.DeclarerMountain, e.DefenderWhists,
                           0, e.DefenderMountain};
  EXPECT_EQ(testing::Difference(TotalsOf(v), kBefore), expected);
}

TEST_P(GameEntriesTest, DefendersInstanceWritesTheSameDealFromHisSide) {
  const GameRow& row = GetParam();
  Variables v = DealOnInstance(row, false);
  WriteGameEntries(v);
  const Entries& e = row.Expected;
  // The same amounts swap halves. The defender's entries land in my columns, and the declarer's
  // pool and mountain in the opponent's.
  const SixTotals expected{e.DefenderWhists,  0, e.DefenderMountain, 0, e.DeclarerPool,
                           e.DeclarerMountain};
  EXPECT_EQ(testing::Difference(TotalsOf(v), kBefore), expected);
}

constexpr Outcome kPlayed = Outcome::Played;
constexpr Outcome kNotWhisted = Outcome::NotWhisted;
constexpr Outcome kWithoutThree = Outcome::WithoutThree;

// Entries: declarer's pool, declarer's mountain, defender's whists, defender's
// mountain.
const GameRow kGameRows[] = {
    {"SochiSixMadeExactly", kSochi, k6S, 6, kPlayed, 0, 1, 2, {2, 0, 8, 0}},
    {"SochiSixOvertrickResponsible", kSochi, k6S, 7, kPlayed, 0, 1, 2, {2, 0, 6, 2}},
    {"SochiSixOvertrickHalfResponsible", kSochi, k6S, 7, kPlayed, 1, 1, 2, {2, 0, 6, 1}},
    {"SochiSixDownTwo", kSochi, k6S, 4, kPlayed, 0, 1, 2, {0, 4, 16, 0}},
    {"SochiSevenHeartsDownTwo", kSochi, k7H, 5, kPlayed, 0, 1, 2, {0, 8, 24, 0}},
    {"SochiEightNoTrumpClean", kSochi, k8NT, 10, kPlayed, 0, 1, 2, {6, 0, 0, 6}},
    {"SochiNineNoTrumpOneWhistTrick", kSochi, k9NT, 9, kPlayed, 0, 1, 2, {8, 0, 8, 0}},
    {"LeningradSevenHeartsDownTwo", kLeningrad, k7H, 5, kPlayed, 1, 1, 2, {0, 16, 56, 0}},
    {"LeningradNineDiamondsCleanResponsible", kLeningrad, k9D, 10, kPlayed, 0, 1, 2, {8, 0, 0, 16}},
    {"LeningradNineDiamondsCleanHalfResponsible",
     kLeningrad,
     k9D,
     10,
     kPlayed,
     1,
     1,
     2,
     {8, 0, 0, 8}},
    {"RostovEightClubsDownOneConsolationTen", kRostov, k8C, 7, kPlayed, 1, 1, 0, {0, 6, 28, 0}},
    {"RostovEightClubsDownOneConsolationFifteen", kRostov, k8C, 7, kPlayed, 1, 1, 1, {0, 6, 33, 0}},
    {"RostovEightClubsDownOneConsolationByGame", kRostov, k8C, 7, kPlayed, 1, 1, 2, {0, 6, 24, 0}},
    {"RostovSevenDownOneConsolationByGame", kRostov, k7S, 6, kPlayed, 1, 1, 2, {0, 4, 20, 0}},
    {"SochiTenWhistedDownOne", kSochi, k10S, 9, kPlayed, 0, 0, 2, {0, 10, 20, 0}},
    {"LeningradTenWhistedDownOne", kLeningrad, k10S, 9, kPlayed, 0, 0, 2, {0, 20, 40, 0}},
    {"RostovTenWhistedDownOneConsolationFifteen",
     kRostov,
     k10S,
     9,
     kPlayed,
     0,
     0,
     1,
     {0, 10, 25, 0}},
    {"SochiTenCheckedDownOne", kSochi, k10S, 9, kPlayed, 0, 1, 2, {0, 10, 0, 0}},
    {"RostovTenCheckedDownOne", kRostov, k10S, 9, kPlayed, 0, 1, 0, {0, 10, 0, 0}},
    {"SochiTenMade", kSochi, k10S, 10, kPlayed, 0, 1, 2, {10, 0, 0, 0}},
    {"LeningradTenMade", kLeningrad, k10S, 10, kPlayed, 0, 0, 2, {10, 0, 0, 0}},
    {"RostovTenMade", kRostov, k10S, 10, kPlayed, 0, 0, 0, {10, 0, 0, 0}},
    {"SochiMisereTwoTricks", kSochi, kMisere, 2, kPlayed, 0, 1, 2, {0, 20, 0, 0}},
    {"RostovMisereTwoTricks", kRostov, kMisere, 2, kPlayed, 0, 1, 0, {0, 20, 0, 0}},
    {"LeningradMisereTwoTricks", kLeningrad, kMisere, 2, kPlayed, 0, 1, 2, {0, 40, 0, 0}},
    {"SochiCleanMisere", kSochi, kMisere, 0, kPlayed, 0, 1, 2, {10, 0, 0, 0}},
    {"SochiSixNotWhisted", kSochi, k6S, 0, kNotWhisted, 0, 1, 2, {2, 0, 4, 0}},
    {"LeningradSevenSpadesNotWhisted", kLeningrad, k7S, 0, kNotWhisted, 0, 1, 2, {4, 0, 8, 0}},
    {"SochiEightNotWhisted", kSochi, k8S, 0, kNotWhisted, 0, 1, 2, {6, 0, 0, 0}},
    {"SochiEightSpadesWithoutThree", kSochi, k8S, 0, kWithoutThree, 0, 1, 2, {0, 18, 0, 0}},
    {"LeningradEightSpadesWithoutThree", kLeningrad, k8S, 0, kWithoutThree, 0, 1, 2, {0, 36, 0, 0}},
    // Ростов leaves these two open; they take the Сочинка amounts.
    {"RostovTenNotWhisted", kRostov, k10S, 0, kNotWhisted, 0, 0, 0, {10, 0, 0, 0}},
    {"RostovTenWithoutThree", kRostov, k10S, 0, kWithoutThree, 0, 0, 0, {0, 30, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Deals, GameEntriesTest, ::testing::ValuesIn(kGameRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// A checked ten is played even after "Без трех без вистов": the deal's
// entries are those of the game played, not of the concession.
TEST(GameEntries, CheckedTenAfterWithoutThreeIsScoredAsPlayed) {
  // Totals start at their defaults, zero as the next test shows, so MyGora and MyPula are
  // absolute. Nine tricks on a checked ten write the down-one mountain of 10, not the 30 a
  // concession on a ten writes.
  Variables v;
  v.Conv.Variacy = kSochi;
  v.Conv.Ten = 1;
  v.Contract = k10S;
  v.BidCntr = k10S;
  v.OurTakes = 9;
  v.OpponentTakes = 1;
  v.Whisting = true;
  v.WithoutThree = true;
  WriteGameEntries(v);
  EXPECT_EQ(v.MyGora, 10);
  EXPECT_EQ(v.MyPula, 0);
}

// Variacy 3 matches none of the variants in the tables. Even a six down two must leave every total
// at zero.
TEST(GameEntries, UnknownVariantWritesNothing) {
  Variables v;
  v.Conv.Variacy = 3;
  v.Contract = k6S;
  v.BidCntr = k6S;
  v.OurTakes = 4;
  v.OpponentTakes = 6;
  v.Whisting = true;
  WriteGameEntries(v);
  EXPECT_EQ(TotalsOf(v), (SixTotals{0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace tarvelin
