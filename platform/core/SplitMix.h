#pragma once
// splitmix64: a 64-bit counter stepped by the golden ratio and mixed into a well-spread value. It seeds
// the engine's random source and drives small generators of their own (particle systems, the autoplay's
// choices) that must not draw from the engine's sequence; one step also spreads a single number (a clock
// reading into a seed).
#include <cstdint>

namespace plat {

// Advances `state` and returns its mixed value.
inline uint64_t splitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace plat
