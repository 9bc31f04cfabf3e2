#pragma once

#include <cstdint>

#include "core/variables.h"

namespace tarvelin::scoring_detail {

// The six totals widened, seen from one player.
struct Totals {
  std::int64_t MyVist = 0;
  std::int64_t MyPula = 0;
  std::int64_t MyGora = 0;
  std::int64_t OpponentVist = 0;
  std::int64_t OpponentPula = 0;
  std::int64_t OpponentGora = 0;

  static Totals Of(const Variables& v);
  // The same totals seen from the other player.
  Totals Mirrored() const;
};

// The three steps by which the variants differ. poolLength is T.
struct SheetRules {
  void (*SettlePools)(Variables& v, std::int64_t poolLength);
  bool (*IsPoolClosed)(const Variables& v, SheetColumnIndex poolColumn, std::int64_t poolLength);
  // The points in whists of the player the totals are seen from, unbounded.
  std::int64_t (*Reckon)(const Totals& totals, std::int16_t hill);
};

const SheetRules& SochiRules();
const SheetRules& LeningradRules();

// The rules of a variant; nullptr for a variant the game does not know.
const SheetRules* RulesFor(std::int16_t variacy);

// The local player's points by the host's reckoning, within -32767..32767.
std::int16_t HostSidePoints(const Variables& v, const SheetRules& rules);

}  // namespace tarvelin::scoring_detail
