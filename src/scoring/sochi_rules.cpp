// Сочинка's pool rule, also used by Ростов: a pool never stands above T. Its
// excess moves into the other pool as far as that one has room, for ten whists
// a point to the player whose pool overflowed; the rest comes off his own
// mountain, which may go below zero.

#include "scoring/entries.h"
#include "scoring/sheet_rules.h"
#include "scoring/wide_math.h"

namespace tarvelin::scoring_detail {

namespace {

void SettleOnePool(std::int16_t& pool, std::int16_t& whists, std::int16_t& mountain,
                   std::int16_t& otherPool, std::int64_t poolLength) {
  if (pool <= poolLength) {
    return;
  }
  const std::int64_t excess = std::int64_t{pool} - poolLength;
  pool = static_cast<std::int16_t>(poolLength);
  const std::int64_t room = otherPool < poolLength ? poolLength - otherPool : 0;
  const std::int64_t moved = excess < room ? excess : room;
  whists = SaturatingAdd(whists, Times(10, moved));
  otherPool = SaturatingAdd(otherPool, moved);
  mountain = SaturatingAdd(mountain, -(excess - moved));
}

// The order matters only in appearance: once the first pool is settled the
// other can overflow only if it already did, and then nothing moves between
// them, so both instances settle mirrored totals alike.
void SettlePools(Variables& v, std::int64_t poolLength) {
  SettleOnePool(v.MyPula, v.MyVist, v.MyGora, v.OpponentPula, poolLength);
  SettleOnePool(v.OpponentPula, v.OpponentVist, v.OpponentGora, v.MyPula, poolLength);
}

bool IsPoolClosed(const Variables& v, SheetColumnIndex poolColumn, std::int64_t poolLength) {
  switch (poolColumn) {
    case kColMyPula:
      return v.MyPula == poolLength;
    case kColOpponentPula:
      return v.OpponentPula == poolLength;
    default:
      return false;
  }
}

// Only the mountain difference is halved; a point of mountain or pool is ten
// whists.
std::int64_t Reckon(const Totals& t, std::int16_t hill) {
  std::int64_t mountain = t.MyGora - t.OpponentGora;
  if (hill == 0) {
    mountain = FloorHalf(mountain);
  }
  const std::int64_t owed = mountain + t.OpponentPula - t.MyPula;
  return t.MyVist - t.OpponentVist - 10 * owed;
}

}  // namespace

const SheetRules& SochiRules() {
  static constexpr SheetRules kRules{SettlePools, IsPoolClosed, Reckon};
  return kRules;
}

}  // namespace tarvelin::scoring_detail
