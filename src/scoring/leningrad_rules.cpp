// Ленинградка's pool rule: pools run freely, above T too, until together they
// reach twice T; then both close at once and each player's distance from T
// goes into his mountain at two mountain points per pool point.

#include "scoring/entries.h"
#include "scoring/sheet_rules.h"
#include "scoring/wide_math.h"

namespace tarvelin::scoring_detail {

namespace {

void ClosePool(std::int16_t& pool, std::int16_t& mountain, std::int64_t poolLength) {
  mountain = SaturatingAdd(mountain, 2 * (poolLength - pool));
  pool = static_cast<std::int16_t>(poolLength);
}

void SettlePools(Variables& v, std::int64_t poolLength) {
  if (std::int64_t{v.MyPula} + v.OpponentPula < 2 * poolLength) {
    return;
  }
  ClosePool(v.MyPula, v.MyGora, poolLength);
  ClosePool(v.OpponentPula, v.OpponentGora, poolLength);
}

bool IsPoolClosed(const Variables& v, SheetColumnIndex poolColumn, std::int64_t poolLength) {
  const bool poolColumnAsked = poolColumn == kColMyPula || poolColumn == kColOpponentPula;
  return poolColumnAsked && std::int64_t{v.MyPula} + v.OpponentPula == 2 * poolLength;
}

// The mountain and the doubled pool difference are halved together.
std::int64_t Reckon(const Totals& t, std::int16_t hill) {
  std::int64_t owed = t.MyGora + 2 * t.OpponentPula - t.OpponentGora - 2 * t.MyPula;
  if (hill == 0) {
    owed = FloorHalf(owed);
  }
  return t.MyVist - t.OpponentVist - 10 * owed;
}

}  // namespace

const SheetRules& LeningradRules() {
  static constexpr SheetRules kRules{SettlePools, IsPoolClosed, Reckon};
  return kRules;
}

}  // namespace tarvelin::scoring_detail
