/*
 * Checks the seating helpers against a table of the four cases of dealer and host or joiner table.
 * SetSeats places the players from IsHost and DealerNo. PlayerAt, PlaceOf, DummyPlace,
 * LocalPlayer, NonDealer and NextPlayer are then compared with that table. NextPlace and the
 * per-place accessors are tested without seating.
 */
#include "core/seats.h"

#include <gtest/gtest.h>

namespace tarvelin {
namespace {

struct SeatRow {
  const char* name;
  std::int16_t dealerNo;
  bool isHost;
  std::int16_t cntr, left, right;
};

// Each row gives the player at centre, left and right. The local player is at the centre in every
// row: 1 on the host's table and 2 on the joiner's.
const SeatRow kSeatRows[] = {
    {"host deals, host's table", 1, true, 1, 0, 2},
    {"host deals, joiner's table", 1, false, 2, 1, 0},
    {"joiner deals, host's table", 2, true, 1, 2, 0},
    {"joiner deals, joiner's table", 2, false, 2, 0, 1},
};

Variables Seated(const SeatRow& row) {
  Variables v;
  v.IsHost = row.isHost;
  v.DealerNo = row.dealerNo;
  // Seats of the previous deal, which SetSeats must replace entirely.
  v.TagCntr = 9;
  v.TagLeft = 9;
  v.TagRight = 9;
  SetSeats(v);
  return v;
}

TEST(SetSeats, FollowsTheSeatTable) {
  for (const SeatRow& row : kSeatRows) {
    SCOPED_TRACE(row.name);
    const Variables v = Seated(row);
    EXPECT_EQ(PlayerAt(v, Place::Cntr), row.cntr);
    EXPECT_EQ(PlayerAt(v, Place::Left), row.left);
    EXPECT_EQ(PlayerAt(v, Place::Right), row.right);
    // PlaceOf must undo PlayerAt for all three players in the row.
    EXPECT_EQ(PlaceOf(v, row.left), Place::Left);
    EXPECT_EQ(PlaceOf(v, row.right), Place::Right);
    EXPECT_EQ(PlaceOf(v, row.cntr), Place::Cntr);
    EXPECT_EQ(DummyPlace(v), row.left == kDummy ? Place::Left : Place::Right);
    EXPECT_EQ(LocalPlayer(v), row.cntr);
  }
}

TEST(NextPlayer, RunsDealerDummyNonDealerOnBothTables) {
  for (const SeatRow& row : kSeatRows) {
    SCOPED_TRACE(row.name);
    const Variables v = Seated(row);
    const std::int16_t dealer = row.dealerNo;
    const std::int16_t nonDealer = NonDealer(v);
    EXPECT_EQ(nonDealer, dealer == 1 ? 2 : 1);
    // On both tables and with either dealer, play runs dealer, dummy, non-dealer and back to the
    // dealer.
    EXPECT_EQ(NextPlayer(v, dealer), kDummy);
    EXPECT_EQ(NextPlayer(v, kDummy), nonDealer);
    EXPECT_EQ(NextPlayer(v, nonDealer), dealer);
  }
}

TEST(NextPlace, GoesCentreLeftRight) {
  EXPECT_EQ(NextPlace(Place::Cntr), Place::Left);
  EXPECT_EQ(NextPlace(Place::Left), Place::Right);
  EXPECT_EQ(NextPlace(Place::Right), Place::Cntr);
}

// Each accessor returns a reference to that place's field, so a write through it changes only that
// field. A default Variables suffices because no seating is involved.
TEST(PlaceAccess, ReachesTheFieldsOfEachPlace) {
  Variables v;
  BidAt(v, Place::Cntr) = 1;
  BidAt(v, Place::Left) = 2;
  BidAt(v, Place::Right) = 3;
  EXPECT_EQ(v.BidCntr, 1);
  EXPECT_EQ(v.BidLeft, 2);
  EXPECT_EQ(v.BidRight, 3);
  HandAt(v, Place::Left)[0].Rank = 7;
  HandAt(v, Place::Right)[0].Rank = 8;
  HandAt(v, Place::Cntr)[0].Rank = 9;
  EXPECT_EQ(v.HandLeft[0].Rank, 7);
  EXPECT_EQ(v.HandRight[0].Rank, 8);
  EXPECT_EQ(v.HandCntr[0].Rank, 9);
  TableAt(v, Place::Left).Rank = 10;
  TableAt(v, Place::Right).Rank = 11;
  TableAt(v, Place::Cntr).Rank = 12;
  EXPECT_EQ(v.TableLeft.Rank, 10);
  EXPECT_EQ(v.TableRight.Rank, 11);
  EXPECT_EQ(v.TableCntr.Rank, 12);
  PlayableAt(v, Place::Left)[1] = true;
  PlayableAt(v, Place::Right)[2] = true;
  PlayableAt(v, Place::Cntr)[3] = true;
  EXPECT_TRUE(v.PlayableLeft[1]);
  EXPECT_TRUE(v.PlayableRight[2]);
  EXPECT_TRUE(v.PlayableCntr[3]);
}

}  // namespace
}  // namespace tarvelin
