/*
 * Every draw goes through one process-wide generator held by gen(), so each one moves the sequence
 * for all callers. The same seed followed by the same calls in the same order repeats the results,
 * and state() with setState() returns to a saved point. Before any seeding the sequence starts
 * from fixed words, the same in each run.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/SplitMix.h"
#include "platform/core/internal/Core.h"

namespace plat {
namespace {

__extension__ typedef unsigned __int128 U128;

// xoshiro256** seeded through splitmix64.
struct Xoshiro {
  uint64_t s[4] = {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull, 0x94d049bb133111ebull, 0x2545f4914f6cdd1dull};

  // k must lie in 1 to 63, since shifting by the full 64 bits is undefined.
  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  void seed(uint64_t v) {
    for (auto& w : s) w = splitMix64(v);
    // An all-zero state would stay zero for ever under next().
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
  }

  uint64_t next() {
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
  }

  // Uniform in [0, bound) without bias (Lemire's multiply and reject).
  uint64_t below(uint64_t bound) {
    // The product's high half is the result; draws whose low half is under 2^64 mod bound are
    // redrawn. For bound 6 that limit is 4: a draw of 2^63 gives high 3, low 0, and is rejected.
    // The bound must not be 0, which range() ensures.
    U128 m = static_cast<U128>(next()) * bound;
    uint64_t low = static_cast<uint64_t>(m);
    if (low < bound) {
      uint64_t threshold = (0 - bound) % bound;
      while (low < threshold) {
        m = static_cast<U128>(next()) * bound;
        low = static_cast<uint64_t>(m);
      }
    }
    return static_cast<uint64_t>(m >> 64);
  }

  // [0, 1] with both ends reachable.
  float unitClosed() { return static_cast<float>(next() >> 40) / 16777215.0f; }
  // [0, 1)
  double unitOpen() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
};

Xoshiro& gen() {
  static Xoshiro g;
  return g;
}

}  // namespace

void Random::initState(uint64_t seed) { gen().seed(seed); }

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting: -2147483648 to 2147483647 spans 4294967295, too much for int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(gen().below(span)));
}

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * gen().unitClosed();
}

float Random::value() { return gen().unitClosed(); }

Quaternion Random::rotationUniform() {
  // Shoemake's uniform rotation from three uniforms.
  double u1 = gen().unitOpen(), u2 = gen().unitOpen(), u3 = gen().unitOpen();
  constexpr double kTwoPi = 6.283185307179586;
  // The squares of a and b sum to 1, so normalized() has just rounding to correct.
  double a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quaternion(static_cast<float>(a * std::sin(kTwoPi * u2)), static_cast<float>(a * std::cos(kTwoPi * u2)),
                    static_cast<float>(b * std::sin(kTwoPi * u3)), static_cast<float>(b * std::cos(kTwoPi * u3)))
      .normalized();
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 v{static_cast<float>(gen().unitOpen() * 2 - 1), static_cast<float>(gen().unitOpen() * 2 - 1),
              static_cast<float>(gen().unitOpen() * 2 - 1)};
    // Points outside the ball are redrawn, not scaled inwards, which keeps the density even.
    if (v.sqrMagnitude() <= 1) return v;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 v{static_cast<float>(gen().unitOpen() * 2 - 1), static_cast<float>(gen().unitOpen() * 2 - 1)};
    if (v.sqrMagnitude() <= 1) return v;
  }
}

Random::State Random::state() {
  State st{};
  for (int i = 0; i < 4; ++i) st.s[i] = gen().s[i];
  return st;
}

void Random::setState(const State& st) {
  for (int i = 0; i < 4; ++i) gen().s[i] = st.s[i];
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) gen().s[0] = 1;
}

}  // namespace plat
