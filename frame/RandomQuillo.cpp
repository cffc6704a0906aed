/*
 * Draws repeatable numbers from one file-wide Mersenne Twister generator. Its ranges first call
 * verifyInstance, which makes the generator if there is none, and then scale a fraction from
 * nextDouble onto the span. setSeed and reset replace or drop that shared state, so they affect
 * later draws for all callers.
 */
#include "frame/RandomQuillo.h"

#include <cstdint>
#include <optional>
#include <random>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
std::optional<std::mt19937> g_random;
int g_seed = 0;

// Needs an existing generator, so callers run verifyInstance first. Two outputs are used per call,
// taken in separate statements so that their order is fixed.
double nextDouble() {
  // 53 random bits, [0, 1).
  const uint64_t hi = (*g_random)() >> 5;  // 27 bits
  const uint64_t lo = (*g_random)() >> 6;  // 26 bits
  return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}
}  // namespace

int RandomQuillo::seed() { return g_seed; }

void RandomQuillo::setSeed(int value) {
  g_seed = value;
  g_random.emplace(static_cast<uint32_t>(value));
}

void RandomQuillo::verifyInstance() {
  if (g_random) return;
  // Started from the stored seed rather than the clock, so that runs stay repeatable.
  g_random.emplace(static_cast<uint32_t>(g_seed));
  plat::Log::warning("random is now initialized without seed");
}

int RandomQuillo::Range(int minInclusive, int maxExclusive) {
  verifyInstance();
  int lower = minInclusive;
  int upper = maxExclusive;
  if (lower > upper) std::swap(lower, upper);
  if (lower == upper) return lower;
  // The span is held in 64 bits because the distance between two ints can exceed an int. For
  // Range(3, 8) it is 5, and a draw of 0.5 gives k = 2 and the result 5.
  const int64_t span = static_cast<int64_t>(upper) - lower;
  int64_t k = static_cast<int64_t>(nextDouble() * static_cast<double>(span));
  if (k >= span) k = span - 1;
  return static_cast<int>(lower + k);
}

int RandomQuillo::Range(int minInclusive, int maxExclusive, DebugRangeSetting debugSetting) {
  // A forced setting returns before any draw, so it does not advance the sequence.
  switch (debugSetting) {
    case DebugRangeSetting::ForcedMinimum: return minInclusive;
    case DebugRangeSetting::ForcedMaximum: return maxExclusive - 1;
    case DebugRangeSetting::Random: break;
  }
  return Range(minInclusive, maxExclusive);
}

float RandomQuillo::Range(float minInclusive, float maxInclusive) {
  verifyInstance();
  double lower = minInclusive;
  double upper = maxInclusive;
  if (lower > upper) std::swap(lower, upper);
  // Rounding to float can reach the upper bound although the draw itself stays below 1.
  return static_cast<float>(lower + (upper - lower) * nextDouble());
}

float RandomQuillo::Range(float minInclusive, float maxInclusive, DebugRangeSetting debugSetting) {
  switch (debugSetting) {
    case DebugRangeSetting::ForcedMaximum: return maxInclusive;
    case DebugRangeSetting::ForcedMinimum: return minInclusive;
    case DebugRangeSetting::Random: break;
  }
  return Range(minInclusive, maxInclusive);
}

bool RandomQuillo::boolean(bool useEngineRandom) {
  // The engine's path leaves this generator's sequence untouched.
  if (useEngineRandom) return plat::Random::range(0, 2) > 0;
  return Range(0, 2) > 0;
}

void RandomQuillo::reset() {
  g_random.reset();
  g_seed = 0;
}
