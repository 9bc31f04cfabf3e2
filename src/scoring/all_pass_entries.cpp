#include <cstdint>

#include "scoring/entries.h"
#include "scoring/wide_math.h"

namespace tarvelin {

using scoring_detail::Times;

namespace {

// Beyond this the powers of two are held, not raised further: 2^62 already
// puts any non-zero amount far past the 16-bit totals, and the wide products
// saturate from there.
constexpr int kHighestExponent = 62;

std::int64_t PowerOfTwo(int exponent) {
  return std::int64_t{1} << (exponent < kHighestExponent ? exponent : kHighestExponent);
}

bool LocalPlayerDeals(const Variables& v) { return v.DealerNo == (v.IsHost ? 1 : 2); }

// Сочинка and Ленинградка: tricks go to the mountain of the player who took
// more, and a player without a trick writes into his pool.
void WriteMountainEntries(Variables& v, std::int64_t price, std::int64_t fee) {
  const std::int64_t ours = v.OurTakes;
  const std::int64_t theirs = v.OpponentTakes;
  if (theirs < ours) {
    v.MyGora = SaturatingAdd(v.MyGora, Times(price, ours - theirs));
  } else {
    v.OpponentGora = SaturatingAdd(v.OpponentGora, Times(price, theirs - ours));
  }
  if (ours == 0) {
    v.MyPula = SaturatingAdd(v.MyPula, price);
  }
  if (theirs == 0) {
    v.OpponentPula = SaturatingAdd(v.OpponentPula, price);
  }
  std::int16_t& dealerMountain = LocalPlayerDeals(v) ? v.MyGora : v.OpponentGora;
  dealerMountain = SaturatingAdd(dealerMountain, fee);
}

// Ростов: the player with fewer tricks writes five whists per trick of
// difference on the other; the pool as in the other variants.
void WriteWhistEntries(Variables& v, std::int64_t price, std::int64_t fee) {
  const std::int64_t ours = v.OurTakes;
  const std::int64_t theirs = v.OpponentTakes;
  if (theirs < ours) {
    v.OpponentVist = SaturatingAdd(v.OpponentVist, Times(5, Times(price, ours - theirs)));
  } else {
    v.MyVist = SaturatingAdd(v.MyVist, Times(5, Times(price, theirs - ours)));
  }
  if (ours == 0) {
    v.MyPula = SaturatingAdd(v.MyPula, price);
  }
  if (theirs == 0) {
    v.OpponentPula = SaturatingAdd(v.OpponentPula, price);
  }
  std::int16_t& whistsOnDealer = LocalPlayerDeals(v) ? v.OpponentVist : v.MyVist;
  whistsOnDealer = SaturatingAdd(whistsOnDealer, Times(5, fee));
}

}  // namespace

std::int64_t AllPassMultiplier(std::int16_t pass, int k) {
  const int deals = k < 1 ? 1 : k;
  switch (pass) {
    case 1:
      return deals <= 3 ? deals : 3;
    case 2:
      return deals;
    case 3:
      return deals <= 3 ? PowerOfTwo(deals - 1) : 4;
    case 4:
      return PowerOfTwo(deals - 1);
    default:
      // 0, and any progression the game does not know: the price stays.
      return 1;
  }
}

void WriteAllPassEntries(Variables& v) {
  const int k = v.PassCount;
  const std::int64_t trickPrice = std::int64_t{v.Conv.TakePass} + 1;
  const std::int64_t price = Times(trickPrice, AllPassMultiplier(v.Conv.Pass, k));
  const std::int64_t fee =
      v.Conv.PassDeal == 1 && k == 3 ? Times(trickPrice, AllPassMultiplier(v.Conv.Pass, 3)) : 0;
  if (v.Conv.Variacy == kSochi || v.Conv.Variacy == kLeningrad) {
    WriteMountainEntries(v, price, fee);
  } else if (v.Conv.Variacy == kRostov) {
    WriteWhistEntries(v, price, fee);
  }
  // A variant the game does not know has no score sheet and writes nothing.
}

}  // namespace tarvelin
