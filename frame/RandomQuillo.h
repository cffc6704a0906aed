#pragma once
// A seedable random source of its own, apart from the engine's. Nothing in the game's flows draws from
// it; it serves tools and tests that want a repeatable sequence of their own.
class RandomQuillo {
 public:
  enum class DebugRangeSetting { Random = 0, ForcedMaximum = 1, ForcedMinimum = 2 };

  RandomQuillo() = delete;

  static int seed();
  // Stores the seed and starts a new generator from it.
  static void setSeed(int value);
  static void Initialize(int value) { setSeed(value); }

  // An integer in [lower, upper) of the two arguments in either order.
  static int Range(int minInclusive, int maxExclusive);
  static int Range(int minInclusive, int maxExclusive, DebugRangeSetting debugSetting);
  // lower + (upper - lower) x a double in [0, 1), in double precision, returned as a float.
  static float Range(float minInclusive, float maxInclusive);
  static float Range(float minInclusive, float maxInclusive, DebugRangeSetting debugSetting);

  // Makes a generator when there is none, with the warning "random is now initialized without seed".
  static void verifyInstance();
  // True with probability one half: from the engine's source when `useEngineRandom`, else from this one.
  static bool boolean(bool useEngineRandom);

  // Back to the state at start: no generator, seed 0.
  static void reset();
};
