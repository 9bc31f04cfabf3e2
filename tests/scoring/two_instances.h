#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/variables.h"

namespace tarvelin::testing {

// The six totals in sheet order: my whists, pool, mountain, then the
// opponent's whists, pool, mountain.
using SixTotals = std::array<int, 6>;

inline SixTotals TotalsOf(const Variables& v) {
  return {v.MyVist, v.MyPula, v.MyGora, v.OpponentVist, v.OpponentPula, v.OpponentGora};
}

inline void SetTotals(Variables& v, const SixTotals& t) {
  v.MyVist = static_cast<std::int16_t>(t[0]);
  v.MyPula = static_cast<std::int16_t>(t[1]);
  v.MyGora = static_cast<std::int16_t>(t[2]);
  v.OpponentVist = static_cast<std::int16_t>(t[3]);
  v.OpponentPula = static_cast<std::int16_t>(t[4]);
  v.OpponentGora = static_cast<std::int16_t>(t[5]);
}

// The same totals as the other player sees them.
inline SixTotals Mirror(const SixTotals& t) { return {t[3], t[4], t[5], t[0], t[1], t[2]}; }

inline SixTotals Difference(const SixTotals& after, const SixTotals& before) {
  SixTotals d{};
  for (std::size_t i = 0; i < d.size(); ++i) {
    d[i] = after[i] - before[i];
  }
  return d;
}

// A host and a joiner of one game, under the same conventions.
struct TwoInstances {
  Variables Host;
  Variables Joiner;

  explicit TwoInstances(const Conventions& conv) {
    Host.IsHost = true;
    Joiner.IsHost = false;
    Host.Conv = conv;
    Joiner.Conv = conv;
  }
};

inline ::testing::AssertionResult AreMirrored(const Variables& a, const Variables& b) {
  if (TotalsOf(a) == Mirror(TotalsOf(b))) {
    return ::testing::AssertionSuccess();
  }
  auto failure = ::testing::AssertionFailure() << "totals not mirrored:";
  for (int t : TotalsOf(a)) {
    failure << " " << t;
  }
  failure << " against";
  for (int t : TotalsOf(b)) {
    failure << " " << t;
  }
  return failure;
}

}  // namespace tarvelin::testing
