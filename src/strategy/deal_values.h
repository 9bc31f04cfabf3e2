#pragma once

#include <cstdint>
#include <unordered_map>

#include "strategy/knowledge.h"

namespace tarvelin::strategy {

// What the possible endings of a deal are worth to the local player, in the
// points of the final reckoning (whists): the deal's entries are written
// under the conventions in force onto the current totals and the score sheet
// reckons the points, so the variant, the whist rules, the ten-level rule,
// the all-pass prices and even a pool about to close all count. The game is
// zero-sum, so what the local player wins the other loses.
class DealValues {
 public:
  explicit DealValues(const Knowledge& knowledge);

  // A game played out, the declarer taking `declarerTricks`.
  double Played(float contract, bool localDeclares, int declarerTricks) const;
  // The defender passed.
  double NotWhisted(float contract, bool localDeclares) const;
  // "Без трех без вистов".
  double WithoutThree(float contract, bool localDeclares) const;
  // The game as the defender decides: he plays on when that is better for
  // him than passing (a misere or a checked ten is always played).
  double Defended(float contract, bool localDeclares, int declarerTricks) const;
  // An all-pass deal in which the local player takes `myTricks`; the deal's
  // price is that of the all-pass deals in a row counting this one.
  double AllPass(int myTricks, int passCountWithThis) const;

 private:
  enum class Ending { Played, NotWhisted, WithoutThree, AllPass };
  double Value(Ending ending, float contract, bool localDeclares, int tricks) const;

  Variables base_;
  int basePoints_ = 0;
  mutable std::unordered_map<std::uint32_t, double> cache_;
};

}  // namespace tarvelin::strategy
