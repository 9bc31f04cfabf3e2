#include "scoring/sheet_rules.h"

#include "scoring/wide_math.h"

namespace tarvelin::scoring_detail {

Totals Totals::Of(const Variables& v) {
  return Totals{v.MyVist, v.MyPula, v.MyGora, v.OpponentVist, v.OpponentPula, v.OpponentGora};
}

Totals Totals::Mirrored() const {
  return Totals{OpponentVist, OpponentPula, OpponentGora, MyVist, MyPula, MyGora};
}

const SheetRules* RulesFor(std::int16_t variacy) {
  switch (variacy) {
    case 0:
    case 2:  // Ростов differs from Сочинка only in the deal entries
      return &SochiRules();
    case 1:
      return &LeningradRules();
    default:
      return nullptr;
  }
}

// Halving the mountain (Hill 0) rounds downwards, and an odd difference rounds
// downwards on both sides: reckoned on each instance from its own side, the
// two sheets would then disagree by ten whists (one says -10, the other +20).
// The host's conventions govern the game, so the host's reckoning is the one
// both sheets show: the joiner reckons from the host's side, on its mirrored
// totals, and takes the exact negative. The bound of 32767 either way keeps
// that negation exact and inside 16 bits.
std::int16_t HostSidePoints(const Variables& v, const SheetRules& rules) {
  const Totals local = Totals::Of(v);
  const std::int64_t hostPoints =
      v.IsHost ? rules.Reckon(local, v.Conv.Hill) : rules.Reckon(local.Mirrored(), v.Conv.Hill);
  const std::int64_t bounded = Clamp(hostPoints, -32767, 32767);
  return static_cast<std::int16_t>(v.IsHost ? bounded : -bounded);
}

}  // namespace tarvelin::scoring_detail
