#pragma once
// The engine's one random source. Seeded, its state can be saved and restored.
#include <cstdint>

#include "platform/core/Math.h"

namespace plat {

class Random {
 public:
  struct State {
    uint64_t s[4];
    bool operator==(const State&) const = default;
  };
  static void initState(uint64_t seed);
  static int range(int minInclusive, int maxExclusive);  // min when max <= min
  static float range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static Quaternion rotationUniform();
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static State state();
  static void setState(const State& s);
};

}  // namespace plat
