// Both instances write every deal from their own side and compute their own
// sheet; whatever the conventions and the deals, the two sheets must show the
// same game: mirrored totals and columns, and points that are exact negatives.

#include <gtest/gtest.h>

#include "core/bid.h"
#include "core/random.h"
#include "scoring/entries.h"
#include "scoring/sheet.h"
#include "two_instances.h"

namespace tarvelin {
namespace {

// AllPass deals go through WriteAllPassEntries and every other kind through WriteGameEntries, as
// the loop chooses by Contract.
enum class DealKind { Played, NotWhisted, WithoutThree, Misere, AllPass };

// The span high - low + 1 counts both ends, so Pick(rng, 1, 2) passes 2 to RandomBelow.
int Pick(Rng& rng, int low, int high) { return low + RandomBelow(rng, high - low + 1); }

// Every convention is drawn independently. Pool lengths of 2 to 30 let many games end within the
// 40 deals allowed.
Conventions RandomConventions(Rng& rng) {
  Conventions conv;
  conv.Pool = static_cast<std::int16_t>(Pick(rng, 2, 30));
  conv.Variacy = static_cast<std::int16_t>(Pick(rng, 0, 2));
  conv.Pass = static_cast<std::int16_t>(Pick(rng, 0, 4));
  conv.PassExit = static_cast<std::int16_t>(Pick(rng, 0, 2));
  conv.PassDeal = static_cast<std::int16_t>(Pick(rng, 0, 2));
  conv.TakePass = static_cast<std::int16_t>(Pick(rng, 0, 1));
  conv.Ten = static_cast<std::int16_t>(Pick(rng, 0, 1));
  conv.Whist = static_cast<std::int16_t>(Pick(rng, 0, 1));
  conv.Wo3WoWhist = static_cast<std::int16_t>(Pick(rng, 0, 1));
  conv.Hill = static_cast<std::int16_t>(Pick(rng, 0, 1));
  conv.Consolation = static_cast<std::int16_t>(Pick(rng, 0, 2));
  return conv;
}

// Sets one deal on both instances as the deal flow leaves it.
DealKind PrepareDeal(Rng& rng, testing::TwoInstances& game) {
  const auto kind = static_cast<DealKind>(Pick(rng, 0, 4));
  const std::int16_t dealer = static_cast<std::int16_t>(Pick(rng, 1, 2));
  game.Host.DealerNo = game.Joiner.DealerNo = dealer;
  // An all-pass raises PassCount on both instances, so runs of them reach the later deals where
  // multipliers and dealer fees apply. A contract deal sets PassCount back to 0.
  if (kind == DealKind::AllPass) {
    const auto hostTricks = static_cast<std::int16_t>(Pick(rng, 0, 10));
    for (Variables* v : {&game.Host, &game.Joiner}) {
      ++v->PassCount;
      v->Contract = kPass;
      // The joiner takes the host's opponent count, so each side's counts mirror the other's and
      // sum to 10.
      v->OurTakes = v == &game.Host ? hostTricks : static_cast<std::int16_t>(10 - hostTricks);
      v->OpponentTakes = static_cast<std::int16_t>(10 - v->OurTakes);
    }
    return kind;
  }
  // Contracts run from 0 to 24 on the bid scale, or misère. The declarer's tricks are random only
  // when the deal is played out.
  const float contract = kind == DealKind::Misere ? kMisere : static_cast<float>(Pick(rng, 0, 24));
  const bool hostDeclares = Pick(rng, 0, 1) == 1;
  const auto declarerTricks = static_cast<std::int16_t>(
      kind == DealKind::Played || kind == DealKind::Misere ? Pick(rng, 0, 10) : 0);
  for (Variables* v : {&game.Host, &game.Joiner}) {
    // This is true on the instance whose local player declares, so only that instance holds the
    // contract in BidCntr.
    const bool declares = (v == &game.Host) == hostDeclares;
    v->PassCount = 0;
    v->Contract = contract;
    v->BidCntr = declares ? contract : kPass;
    v->OurTakes = declares ? declarerTricks : static_cast<std::int16_t>(10 - declarerTricks);
    v->OpponentTakes = static_cast<std::int16_t>(10 - v->OurTakes);
    v->Whisting = kind == DealKind::Played || kind == DealKind::Misere;
    v->WithoutThree = kind == DealKind::WithoutThree;
  }
  return kind;
}

// Compares each sheet column's text with its counterpart on the other sheet, each pair listed both
// ways.
void ExpectColumnsMirrored(const Variables& host, const Variables& joiner) {
  constexpr std::pair<SheetColumnIndex, SheetColumnIndex> kMirroredColumns[] = {
      {kColMyVist, kColOpponentVist}, {kColMyPula, kColOpponentPula},
      {kColMyGora, kColOpponentGora}, {kColOpponentGora, kColMyGora},
      {kColOpponentPula, kColMyPula}, {kColOpponentVist, kColMyVist},
  };
  for (const auto& [mine, theirs] : kMirroredColumns) {
    EXPECT_EQ(host.Sheet[mine].Text, joiner.Sheet[theirs].Text);
  }
}

TEST(Mirror, BothSheetsShowTheSameGame) {
  // A fixed seed makes failures repeatable, and SCOPED_TRACE names the game and deal.
  Rng rng(20240611);
  int gamesFinished = 0;
  int oddHalvings = 0;
  for (int gameNo = 0; gameNo < 300; ++gameNo) {
    const Conventions conv = RandomConventions(rng);
    testing::TwoInstances game(conv);
    for (int deal = 0; deal < 40; ++deal) {
      SCOPED_TRACE(::testing::Message() << "game " << gameNo << ", deal " << deal);
      PrepareDeal(rng, game);
      // Each instance writes the deal from its own Variables only, so agreement must come from the
      // entry rules themselves.
      for (Variables* v : {&game.Host, &game.Joiner}) {
        if (v->Contract == kPass) {
          WriteAllPassEntries(*v);
        } else {
          WriteGameEntries(*v);
        }
      }
      // Totals must already mirror after the entries are written, and UpdateSheet must keep them
      // mirrored.
      ASSERT_TRUE(testing::AreMirrored(game.Host, game.Joiner));

      // DealNo advances first. The history entry at the new DealNo must then be the exact negative
      // on the joiner.
      ++game.Host.DealNo;
      ++game.Joiner.DealNo;
      const SheetResult host = UpdateSheet(game.Host);
      const SheetResult joiner = UpdateSheet(game.Joiner);
      ASSERT_TRUE(testing::AreMirrored(game.Host, game.Joiner));
      ASSERT_EQ(host.MyPoints, -joiner.MyPoints);
      ASSERT_EQ(host.OpponentPoints, joiner.MyPoints);
      ASSERT_EQ(joiner.OpponentPoints, host.MyPoints);
      ASSERT_EQ(game.Host.History.At(game.Host.DealNo),
                -game.Joiner.History.At(game.Joiner.DealNo));
      // ResultPoints on the settled totals must match what UpdateSheet reported.
      ASSERT_EQ(ResultPoints(game.Host), host.MyPoints);
      ASSERT_EQ(ResultPoints(game.Joiner), joiner.MyPoints);
      ASSERT_EQ(host.GameOver, joiner.GameOver);
      ExpectColumnsMirrored(game.Host, game.Joiner);

      // Count the deals where each side halving on its own would have
      // disagreed, so the run is known to reach that case.
      const std::int64_t mountains = std::int64_t{game.Host.MyGora} - game.Host.OpponentGora;
      // Hill 0 halves the mountain. An odd difference is the case where each side rounding for
      // itself would split the sheets.
      oddHalvings += conv.Hill == 0 && mountains % 2 != 0 ? 1 : 0;
      // A game stops at its first GameOver, and both sides must report it on the same deal.
      if (host.GameOver) {
        ++gamesFinished;
        break;
      }
    }
  }
  // Ensures the random run really reached finished games and odd halvings, so the checks above
  // covered those paths.
  EXPECT_GT(gamesFinished, 50);
  EXPECT_GT(oddHalvings, 50);
}

}  // namespace
}  // namespace tarvelin
