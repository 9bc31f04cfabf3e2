/*
 * Values each ending as the change it makes to the local player's result. The constructor copies
 * the conventions and totals into a base state and reckons its points once. Value writes one
 * ending's entries onto a copy of that base, reckons again and subtracts. Results are cached by a
 * packed key, so repeated queries on one DealValues skip the score sheet.
 */
#include "strategy/deal_values.h"

#include <algorithm>

#include "scoring/entries.h"
#include "scoring/sheet.h"

namespace tarvelin::strategy {

DealValues::DealValues(const Knowledge& k) {
  base_.IsHost = k.isHost;
  base_.Conv = k.conventions;
  base_.DealerNo = k.dealerNo;
  base_.MyVist = k.totals.myVist;
  base_.MyPula = k.totals.myPula;
  base_.MyGora = k.totals.myGora;
  base_.OpponentVist = k.totals.opponentVist;
  base_.OpponentPula = k.totals.opponentPula;
  base_.OpponentGora = k.totals.opponentGora;
  basePoints_ = ResultPoints(base_);
}

double DealValues::Value(Ending ending, float contract, bool localDeclares, int tricks) const {
  // The key packs two bits of ending, ten bits of contract * 2 + 4 (the offset keeps contracts
  // down to -2 non-negative), one bit of localDeclares, then the tricks. For example, an all-pass
  // count of 3 with 4 tricks packs to 3 | 10<<2 | 4<<13 = 32811.
  const std::uint32_t key =
      static_cast<std::uint32_t>(ending) | static_cast<std::uint32_t>(contract * 2 + 4) << 2 |
      static_cast<std::uint32_t>(localDeclares) << 12 | static_cast<std::uint32_t>(tricks) << 13;
  if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
  Variables v = base_;
  if (ending == Ending::AllPass) {
    v.Contract = kPass;
    // The all-pass count arrives through the contract argument and is floored at 1.
    v.PassCount = static_cast<std::int16_t>(std::max(1, static_cast<int>(contract)));
    v.OurTakes = static_cast<std::int16_t>(tricks);
    v.OpponentTakes = static_cast<std::int16_t>(10 - tricks);
    WriteAllPassEntries(v);
  } else {
    v.Contract = contract;
    v.BidCntr = localDeclares ? contract : kPass;
    v.Whisting = ending == Ending::Played;
    v.WithoutThree = ending == Ending::WithoutThree;
    // OurTakes is the local player's count, so when he defends it is ten less the declarer's
    // tricks.
    v.OurTakes = static_cast<std::int16_t>(localDeclares ? tricks : 10 - tricks);
    v.OpponentTakes = static_cast<std::int16_t>(10 - v.OurTakes);
    WriteGameEntries(v);
  }
  const double value = ResultPoints(v) - basePoints_;
  cache_.emplace(key, value);
  return value;
}

double DealValues::Played(float contract, bool localDeclares, int declarerTricks) const {
  return Value(Ending::Played, contract, localDeclares, declarerTricks);
}

double DealValues::NotWhisted(float contract, bool localDeclares) const {
  return Value(Ending::NotWhisted, contract, localDeclares, 0);
}

double DealValues::WithoutThree(float contract, bool localDeclares) const {
  return Value(Ending::WithoutThree, contract, localDeclares, 0);
}

double DealValues::Defended(float contract, bool localDeclares, int declarerTricks) const {
  const double played = Played(contract, localDeclares, declarerTricks);
  const bool alwaysPlayed = contract == kMisere || (contract >= 20 && base_.Conv.Ten == 1);
  if (alwaysPlayed) return played;
  const double passed = NotWhisted(contract, localDeclares);
  // The defender takes whichever is better for him, that is worse for the
  // declarer.
  return localDeclares ? std::min(played, passed) : std::max(played, passed);
}

double DealValues::AllPass(int myTricks, int passCountWithThis) const {
  // The all-pass count travels in the contract slot of the key.
  const int count = std::clamp(passCountWithThis, 1, 400);
  // The count is clamped to 1..400, which keeps contract * 2 + 4 at most 804, inside its ten-bit
  // field of the key.
  return Value(Ending::AllPass, static_cast<float>(count), false, myTricks);
}

}  // namespace tarvelin::strategy
