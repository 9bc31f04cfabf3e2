#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/bid.h"
#include "core/seats.h"
#include "core/variables.h"

namespace tarvelin {

// "6 пик" .. "10 без козыря", "мизер", "пас"; any other value gives "".
std::string BidName(float bid);

float MaxBid(float a, float b, float c);

// The trump suit (1..4) of a game with a suit strain; 0 for no-trump games,
// misere, an all-pass deal or any value off the scale.
std::int16_t TrumpSuit(float contract);

// Tricks a game of this value asks for: 6..10; 0 for misere.
std::int16_t GameLevel(float contract);

// The game buttons of the bidding and order dialogs: Game[i] makes bid i.
struct BidOptions {
  std::array<bool, 25> Game{};
  bool Misere = false;
  bool Pass = true;
};

// The floor of the first game bid after `passCount` all-pass deals in a row
// under the exit convention: kPass (any game) when it does not rise.
float PassExitFloor(std::int16_t passExit, int passCount);

// The highest bid on the table, raised by PassExit after all-pass deals when
// nobody has bid a game yet this deal: every game bid must lie above it.
float LowestBidFloor(const Variables& v);

// What the local player may bid on his turn.
BidOptions AllowedBids(const Variables& v);

// Whether a click on game button `button` is taken: with jumps forbidden
// (TradeJumps 1) only the lowest enabled game button counts.
bool BidButtonTakesEffect(const BidOptions& options, std::int16_t tradeJumps, int button);

// Whether a bid of this value takes effect with these options: a pass, a
// misere while it may be bid, or a game button that takes effect.
bool BidTakesEffect(const BidOptions& options, std::int16_t tradeJumps, float bid);

// The local player's bid: BidCntr, and PassCount 0 for any bid but a pass.
// Sending it (message 009) is the caller's.
void ApplyLocalBid(Variables& v, float bid);

// Called after BidTurns has been increased for a turn. Applies the misere
// overbid (every bid of 14.5 or lower becomes a pass) and tells whether the
// bidding has ended.
bool EndOfBidding(Variables& v);

// The place holding the winning bid, looked up centre, left, right; empty when
// every bid is a pass (an all-pass deal).
std::optional<Place> DeclarerPlace(const Variables& v);

// The declarer's order after the discard.
struct OrderOptions {
  // Misere, or 10 без козыря with "Без трех без вистов" forbidden: the
  // contract is the winning bid and no dialog is shown.
  bool Automatic = false;
  std::array<bool, 25> Game{};     // Game[i]: i >= the winning bid
  bool WithoutThreeShown = false;  // Wo3WoWhist 0
};

OrderOptions AllowedOrders(const Variables& v);

// Contract = BidCntr = game (an automatic order passes the winning bid).
// withoutThree orders the lowest enabled game with WithoutThree set.
void ApplyOrder(Variables& v, float game, bool withoutThree);

// The defender's whist decision after the order.
enum class WhistRule {
  AlwaysPlayed,  // misere, or a ten-level game under Ten 1: Whisting true
  NotPlayed,     // "Без трех без вистов": Whisting false
  Ask,           // the whist dialog decides
};
WhistRule WhistDecision(const Variables& v);

// Tricks of the declarer's side when "Своя игра" is agreed: 6..10, 0 misere.
std::int16_t OwnGameTricks(float contract);

}  // namespace tarvelin
