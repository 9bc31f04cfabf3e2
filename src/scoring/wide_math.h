#pragma once

#include <cstdint>
#include <limits>

namespace tarvelin::scoring_detail {

// Amounts are reckoned in 64 bits and only the stored totals are 16-bit. The
// factors come from conventions and counters that may hold any 16-bit value,
// and the unbounded all-pass progressions grow without limit, so even the
// wide products saturate instead of wrapping.
inline std::int64_t Times(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                              : std::numeric_limits<std::int64_t>::max();
  }
  return product;
}

// The largest integer not greater than x / 2 (3 gives 1, -3 gives -2).
inline std::int64_t FloorHalf(std::int64_t x) { return (x - (x & 1)) / 2; }

inline std::int64_t Clamp(std::int64_t x, std::int64_t low, std::int64_t high) {
  return x < low ? low : (x > high ? high : x);
}

}  // namespace tarvelin::scoring_detail
