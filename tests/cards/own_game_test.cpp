/*
 * Tests OwnGameImpossible, which reports when the tricks taken so far already rule out the
 * contract's exact result, from the local side's point of view as declarer or as defender.
 */
#include <gtest/gtest.h>

#include "cards/play.h"

namespace tarvelin {
namespace {

TEST(OwnGameImpossible, WhenEitherSideHasMoreThanTheContractLeavesIt) {
  struct Row {
    const char* name;
    float contract;
    bool localDeclares;
    std::int16_t ours, theirs;
    bool impossible;
  };
  // Going by the row names, the declarer side may take no more than the contract's trick count and
  // the defenders no more than the rest of ten. Example for a seven: the defenders' third trick
  // still fits, but their fourth is over. A misere fails at the declarer's first trick.
  const Row rows[] = {
      {"six, declaring, on course", 0, true, 6, 4, false},
      {"six, declaring, seventh trick", 4, true, 7, 0, true},
      {"six, declaring, defenders' fifth", 2, true, 3, 5, true},
      {"six, defending, on course", 0, false, 4, 6, false},
      {"six, defending, our fifth", 0, false, 5, 0, true},
      {"six, defending, declarer's seventh", 3, false, 0, 7, true},
      {"seven, declaring, defenders' third", 5, true, 7, 3, false},
      {"seven, declaring, defenders' fourth", 9, true, 0, 4, true},
      {"seven, defending, declarer's eighth", 5, false, 0, 8, true},
      {"eight, declaring, defenders' third", 12, true, 0, 3, true},
      {"eight, defending, declarer's eighth", 14, false, 2, 8, false},
      {"nine, declaring, on course", 15, true, 9, 1, false},
      {"nine, declaring, tenth trick", 19, true, 10, 0, true},
      {"nine, defending, our second", 17, false, 2, 0, true},
      {"ten, declaring, nine of nine", 20, true, 9, 0, false},
      {"ten, declaring, defenders' first", 24, true, 0, 1, true},
      {"ten, defending, our first", 22, false, 1, 0, true},
      {"ten, defending, none yet", 22, false, 0, 9, false},
      {"misere, declaring, none taken", 14.5f, true, 0, 9, false},
      {"misere, declaring, first trick", 14.5f, true, 1, 0, true},
      {"misere, defending, declarer's first", 14.5f, false, 0, 1, true},
      {"misere, defending, all ours", 14.5f, false, 9, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v;
    v.Contract = row.contract;
    // The local side declares exactly when its own bid equals the contract.
    v.BidCntr = row.localDeclares ? row.contract : kPass;
    v.OurTakes = row.ours;
    v.OpponentTakes = row.theirs;
    EXPECT_EQ(OwnGameImpossible(v), row.impossible);
  }
}

TEST(OwnGameImpossible, NeverInAnAllPassDealOrWithoutAContract) {
  // With the contract at kPass or kNoBid nothing is ever impossible, even with all ten tricks
  // taken.
  for (float contract : {kPass, kNoBid}) {
    Variables v;
    v.Contract = contract;
    v.BidCntr = kPass;
    v.OurTakes = 10;
    EXPECT_FALSE(OwnGameImpossible(v)) << contract;
  }
}

}  // namespace
}  // namespace tarvelin
