#pragma once

namespace tarvelin {

// The form of a Russian word that agrees with the number n: one (1, 21
// раздача), few (2..4, 22 раздачи) or many (5..20, 111 раздач).
constexpr const char* PluralWord(int n, const char* one, const char* few, const char* many) {
  const int lastTwo = n % 100;
  const int last = n % 10;
  if (lastTwo >= 11 && lastTwo <= 14) return many;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  return many;
}

}  // namespace tarvelin
