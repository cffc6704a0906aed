/*
 * Checks the engine's random generator through its static interface: a seed must fix the whole
 * sequence, a saved state must resume it, and results must stay in their ranges. The draws share
 * one global generator, so each test seeds it first, and every extra draw shifts the ones after
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Random.h"

using plat::Random;

namespace {
// Interleaves four kinds of draw, so a kind that uses up state differently between runs shifts the
// rest. Gives 4 * n floats; integers below 1000 are exact as floats.
std::vector<float> draws(int n) {
  std::vector<float> v;
  for (int i = 0; i < n; ++i) {
    v.push_back(static_cast<float>(Random::range(0, 1000)));
    v.push_back(Random::value());
    v.push_back(Random::range(-2.0f, 2.0f));
    v.push_back(Random::rotationUniform().w);
  }
  return v;
}
}  // namespace

TEST(CoreRandom, SeedRepeatsAndStateRestores) {
  struct Case {
    uint64_t seed;
  };
  const Case cases[] = {{1}, {0}, {42}, {0xffffffffffffffffull}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    Random::initState(c.seed);
    std::vector<float> first = draws(50);
    Random::initState(c.seed);
    EXPECT_EQ(draws(50), first);

    Random::initState(c.seed);
    draws(10);
    Random::State saved = Random::state();
    std::vector<float> after = draws(20);
    // Moves the generator past the compared stretch, so only a real restore can repeat it.
    draws(5);
    Random::setState(saved);
    EXPECT_EQ(Random::state(), saved);
    EXPECT_EQ(draws(20), after);
  }
  Random::initState(1);
  std::vector<float> one = draws(10);
  Random::initState(2);
  EXPECT_NE(draws(10), one);
}

TEST(CoreRandom, RangesStayInBounds) {
  Random::initState(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int r = Random::range(-3, 4);
    ASSERT_GE(r, -3);
    ASSERT_LT(r, 4);
    sawLow |= r == -3;
    // The upper end is excluded for integers, so 3 is the largest result.
    sawHigh |= r == 3;
    float f = Random::range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    plat::Quaternion q = Random::rotationUniform();
    ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::range(5, 5), 5);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(Random::range(5, 2), 5);
  // The width, 2^32 - 1, does not fit in a signed 32-bit integer.
  EXPECT_EQ(Random::range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}
