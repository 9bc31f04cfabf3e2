/*
 * Encodes bids as floats, where a whole number 0..24 is a game with five strains to a level, and
 * applies the bidding rules to the shared Variables. The bidding turn reads AllowedBids, which
 * gets its floor from LowestBidFloor and PassExitFloor, to enable buttons. It filters a click with
 * BidTakesEffect, records it with ApplyLocalBid and asks EndOfBidding once BidTurns has risen.
 * DeclarerPlace, AllowedOrders, ApplyOrder and WhistDecision then settle the declarer, his order
 * and the whist rule.
 */
#include "cards/bids.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvelin {

namespace {

constexpr int kGameCount = 25;
constexpr float kHighestGame = 24.0f;
constexpr float kTenLevelFloor = 20.0f;

// A game bid is a whole number 0..24; misere and the passes are not games.
bool IsGame(float bid) { return bid >= 0.0f && bid <= kHighestGame && std::floor(bid) == bid; }

// Truncates toward zero; every caller here checks IsGame first, so only 0..24 reach it.
int GameIndex(float bid) { return static_cast<int>(bid); }

int CountPasses(const Variables& v) {
  return static_cast<int>(v.BidLeft == kPass) + static_cast<int>(v.BidCntr == kPass) +
         static_cast<int>(v.BidRight == kPass);
}

float TableMax(const Variables& v) { return MaxBid(v.BidLeft, v.BidCntr, v.BidRight); }

}  // namespace

std::string BidName(float bid) {
  if (bid == kPass) return "пас";
  if (bid == kMisere) return "мизер";
  if (!IsGame(bid)) return {};
  static constexpr std::array<const char*, 5> kStrains = {"пик", "треф", "бубен", "черв",
                                                          "без козыря"};
  const int value = GameIndex(bid);
  // Five games to a level: bid 12 is level 6 + 12 / 5 = 8, and its strain is 12 % 5 = 2, giving "8
  // бубен".
  return std::to_string(GameLevel(bid)) + " " + kStrains[static_cast<std::size_t>(value % 5)];
}

float MaxBid(float a, float b, float c) { return std::max({a, b, c}); }

std::int16_t TrumpSuit(float contract) {
  if (!IsGame(contract)) return 0;
  const int strain = GameIndex(contract) % 5;
  // Strains 0..3 become suits 1..4 in the order of BidName's table, so bid 12 gives suit 3.
  return strain == 4 ? 0 : static_cast<std::int16_t>(strain + 1);
}

std::int16_t GameLevel(float contract) {
  if (!IsGame(contract)) return 0;
  return static_cast<std::int16_t>(6 + GameIndex(contract) / 5);
}

float PassExitFloor(std::int16_t passExit, int passCount) {
  if (passCount <= 0) return kPass;
  switch (passExit) {
    case 1:
      return 4.0f;  // 7 пик and up
    case 2:
      return passCount > 1 ? 9.0f : 4.0f;  // 8 пик and up after two
  }
  return kPass;
}

float LowestBidFloor(const Variables& v) {
  const float highest = TableMax(v);
  if (highest != kPass) return highest;
  return PassExitFloor(v.Conv.PassExit, v.PassCount);
}

BidOptions AllowedBids(const Variables& v) {
  const float floor = LowestBidFloor(v);
  BidOptions options;
  for (int i = 0; i < kGameCount; ++i)
    options.Game[static_cast<std::size_t>(i)] = i > floor;
  // BidTurns counts the dummy's opening pass, so 1 and 2 are the players'
  // first words: misere is only ever a first word.
  options.Misere = floor < kMisere && v.BidTurns <= 2;
  options.Pass = true;
  return options;
}

bool BidButtonTakesEffect(const BidOptions& options, std::int16_t tradeJumps, int button) {
  if (button < 0 || button >= kGameCount) return false;
  if (!options.Game[static_cast<std::size_t>(button)]) return false;
  // The enabled games form one run above the floor, so an enabled button just below means this one
  // is not the lowest: with the floor at 7, button 9 is refused because 8 is enabled.
  if (tradeJumps == 1 && button > 0 && options.Game[static_cast<std::size_t>(button - 1)]) {
    return false;
  }
  return true;
}

bool BidTakesEffect(const BidOptions& options, std::int16_t tradeJumps, float bid) {
  if (bid == kPass) return options.Pass;
  if (bid == kMisere) return options.Misere;
  const bool isGame =
      bid >= 0 && bid < kGameCount && bid == static_cast<float>(static_cast<int>(bid));
  return isGame && BidButtonTakesEffect(options, tradeJumps, static_cast<int>(bid));
}

void ApplyLocalBid(Variables& v, float bid) {
  v.BidCntr = bid;
  // A game or misere bid breaks the run of all-pass deals, so PassExitFloor no longer raises the
  // floor.
  if (bid != kPass) v.PassCount = 0;
}

bool EndOfBidding(Variables& v) {
  // Pointers, so that the misere overbid below can rewrite the bids in place.
  const std::array<float*, 3> bids = {&v.BidLeft, &v.BidCntr, &v.BidRight};
  const bool misereBid =
      std::any_of(bids.begin(), bids.end(), [](float* b) { return *b == kMisere; });
  const bool overbid = std::any_of(bids.begin(), bids.end(), [](float* b) { return *b > kMisere; });
  // This happens only after the first words. The misere bid is itself at or below kMisere, so it
  // becomes a pass too.
  if (misereBid && overbid && v.BidTurns > 2) {
    // The misere bidder gets no further word: everything at or below the
    // misere is out.
    for (float* bid : bids) {
      if (*bid <= kMisere) *bid = kPass;
    }
    return true;
  }
  // Otherwise two passes end the bidding, but never before the third turn.
  return CountPasses(v) >= 2 && v.BidTurns >= 3;
}

std::optional<Place> DeclarerPlace(const Variables& v) {
  const float highest = TableMax(v);
  if (highest <= kPass) return std::nullopt;
  for (Place place : {Place::Cntr, Place::Left, Place::Right}) {
    // On a tie, the first place in this order is the declarer.
    if (BidAt(v, place) == highest) return place;
  }
  return std::nullopt;
}

OrderOptions AllowedOrders(const Variables& v) {
  const float winning = TableMax(v);
  OrderOptions options;
  options.Automatic = winning == kMisere || (winning == kHighestGame && v.Conv.Wo3WoWhist == 1);
  if (options.Automatic) return options;
  for (int i = 0; i < kGameCount; ++i)
    options.Game[static_cast<std::size_t>(i)] = i >= winning;
  options.WithoutThreeShown = v.Conv.Wo3WoWhist == 0;
  return options;
}

void ApplyOrder(Variables& v, float game, bool withoutThree) {
  if (withoutThree) {
    const OrderOptions options = AllowedOrders(v);
    // The lowest enabled game is the winning bid itself. For an automatic order every Game entry
    // is false, so the game passed in stays.
    const auto lowest = std::find(options.Game.begin(), options.Game.end(), true);
    if (lowest != options.Game.end()) {
      game = static_cast<float>(lowest - options.Game.begin());
    }
  }
  v.Contract = game;
  v.BidCntr = game;
  v.WithoutThree = withoutThree;
}

WhistRule WhistDecision(const Variables& v) {
  // The checks run in this order, so a ten-level game ordered without three under Ten 1 is still
  // played.
  if (v.Contract == kMisere) return WhistRule::AlwaysPlayed;
  if (v.Contract >= kTenLevelFloor && v.Conv.Ten == 1) return WhistRule::AlwaysPlayed;
  if (v.WithoutThree) return WhistRule::NotPlayed;
  return WhistRule::Ask;
}

std::int16_t OwnGameTricks(float contract) { return GameLevel(contract); }

}  // namespace tarvelin
