#pragma once

#include <cstdint>
#include <random>

namespace tarvelin {

// The generator behind every random choice of one instance: the shuffles and
// the computer player's decisions. std::mt19937_64 is fully specified by the
// standard, so a seeded game is reproducible on every platform.
using Rng = std::mt19937_64;

// The integer part of (a uniform number in [0, 1) times n), for n >= 1.
inline int RandomBelow(Rng& rng, int n) {
  const double unit = static_cast<double>(rng() >> 11) * 0x1.0p-53;
  return static_cast<int>(unit * n);
}

// A generator seeded from the system's entropy source.
inline Rng EntropySeededRng() {
  std::random_device device;
  std::seed_seq seed{device(), device(), device(), device()};
  return Rng(seed);
}

}  // namespace tarvelin
