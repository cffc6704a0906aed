/*
 * Checks the shuffles, random pickers and small helpers by replaying the random source. A test
 * seeds the source, works out the expected result with its own draws, seeds it again with the same
 * number and calls the tool. Comparing the source's state afterwards shows how many draws were
 * made as well as what came out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "frame/MiscTools.h"
#include "frame/RandomQuillo.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tests/support/LogCapture.h"

namespace {

class FrameCoreRandomTools : public ::testing::Test {
 protected:
  void SetUp() override { plat::Random::initState(1234); }
  // RandomQuillo keeps its seed in static state, and one test needs it unseeded to see the
  // first-use warning.
  void TearDown() override { RandomQuillo::reset(); }
  testsupport::LogCapture problems{plat::LogLevel::Warning};
};

// The order a Fisher-Yates pass from the end must give: j = range(0, i + 1) for i = n-1 down to 1.
std::vector<int> expectedShuffle(std::vector<int> v, uint64_t seed) {
  // The reseeding is left in place on return, so the caller can read the state that the right
  // number of draws leads to.
  plat::Random::initState(seed);
  for (int i = static_cast<int>(v.size()) - 1; i >= 1; --i) std::swap(v[i], v[plat::Random::range(0, i + 1)]);
  return v;
}

TEST_F(FrameCoreRandomTools, ShuffleDrawsOncePerPositionFromTheEnd) {
  const std::vector<std::vector<int>> inputs = {{}, {7}, {1, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.size());
    const std::vector<int> expected = expectedShuffle(input, 99);
    const plat::Random::State after = plat::Random::state();
    plat::Random::initState(99);
    const plat::Random::State before = plat::Random::state();
    std::vector<int> v = input;
    std::vector<int>& out = MiscTools::shuffleArray(v);
    EXPECT_EQ(&out, &v);
    EXPECT_EQ(v, expected);
    // Equal states mean equal numbers of draws: an extra draw would leave the list correct but
    // shift every later random number.
    EXPECT_EQ(plat::Random::state(), after);
    if (input.size() < 2) {
      EXPECT_EQ(plat::Random::state(), before);  // no draw at all
    }
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    // The inputs are already in ascending order, so sorting the result must give the input back;
    // no element may be lost or doubled.
    EXPECT_EQ(sorted, input);
  }
}

TEST_F(FrameCoreRandomTools, SeededShuffleRepeatsAndRestoresTheEngineSource) {
  const std::vector<int> input = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<int> expected = expectedShuffle(input, 42);

  plat::Random::initState(5);
  // The first number drawn after seed 5. Drawing it again after the seeded shuffle shows that the
  // shuffle put the source back where it was.
  const int untouched = plat::Random::range(0, 1000000);
  for (int round = 0; round < 2; ++round) {
    plat::Random::initState(5);
    std::vector<int> v = input;
    ArrayTools::shuffle(v, 42);
    EXPECT_EQ(v, expected);
    EXPECT_EQ(plat::Random::range(0, 1000000), untouched);  // as if no draw had been made
  }
  std::array<int, 8> arr{1, 2, 3, 4, 5, 6, 7, 8};
  ArrayTools::shuffle(arr, 42);
  EXPECT_TRUE(std::equal(arr.begin(), arr.end(), expected.begin()));
}

TEST_F(FrameCoreRandomTools, PickersGiveAnElementOrTheDefault) {
  const std::vector<int> empty;
  const std::vector<int>* none = nullptr;
  const std::vector<int> three = {4, 5, 6};
  // Empty and null lists both give 0, the default int, and none of these four calls logs anything.
  EXPECT_EQ(MiscTools::getRandomFromList(empty), 0);
  EXPECT_EQ(MiscTools::getRandomFromList(none), 0);
  EXPECT_EQ(ArrayTools::getRandomFromArray(none), 0);
  EXPECT_EQ(ArrayTools::getRandomFromList(empty), 0);
  EXPECT_TRUE(problems.empty());
  // The unguarded picker of the game logs an error instead of reading outside the array.
  EXPECT_EQ(MiscTools::getRandomValueFromArray(empty), 0);
  EXPECT_EQ(problems.size(), 1u);
  for (int k = 0; k < 50; ++k) {
    const int v = MiscTools::getRandomValueFromArray(three);
    EXPECT_TRUE(v >= 4 && v <= 6);
  }
  // The pick is the element at range(0, count).
  plat::Random::initState(8);
  const int index = plat::Random::range(0, 3);
  plat::Random::initState(8);
  EXPECT_EQ(MiscTools::getRandomFromList(three), three[index]);
}

TEST_F(FrameCoreRandomTools, SmallTools) {
  // The forward vector turned by 90 degrees about y is (1, 0, 0). The angles 10 and 30 about the
  // other axes leave no trace in the result.
  const plat::Vector3 d = MiscTools::eulerRotationToDirectionVector({10, 90, 30}, {0, 0, 1});
  EXPECT_NEAR(d.x, 1, 1e-6);
  EXPECT_NEAR(d.y, 0, 1e-6);
  EXPECT_NEAR(d.z, 0, 1e-6);

  struct Fold {
    int current, max, expected;
  };
  // The value climbs to max and comes back, with a period of 2 * max. For max 3, 4 folds to 2, 6
  // to 0 and 7 to 1. A negative input such as -1 is returned as it is.
  for (const Fold& f : {Fold{0, 3, 0}, Fold{3, 3, 3}, Fold{4, 3, 2}, Fold{6, 3, 0}, Fold{7, 3, 1}, Fold{-1, 3, -1},
                        Fold{9, 1, 1}}) {
    SCOPED_TRACE(std::to_string(f.current) + " / " + std::to_string(f.max));
    EXPECT_EQ(QuilloMath::pingPong(f.current, f.max), f.expected);
  }
  EXPECT_EQ(QuilloMath::pingPong(5, 0), 0);  // would divide by zero: reported instead
  EXPECT_EQ(problems.size(), 1u);

  struct Count {
    int value;
    const char *three, *four;
  };
  // Without a fourth argument zero and negative counts use the plural; with it they use that text.
  for (const Count& c : {Count{1, "one", "one"}, Count{2, "many", "many"}, Count{0, "many", "none"},
                         Count{-3, "many", "none"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(StringTools::selectStringBasedOnCount(c.value, "one", "many"), c.three);
    EXPECT_EQ(StringTools::selectStringBasedOnCount(c.value, "one", "many", "none"), c.four);
  }

  const std::vector<int> v = {3, 1, 3};
  EXPECT_TRUE(ArrayTools::arrayContains(v, 1));
  EXPECT_FALSE(ArrayTools::arrayContains(v, 2));
  EXPECT_FALSE(ArrayTools::arrayContains(static_cast<const std::vector<int>*>(nullptr), 1));
  const std::vector<double> src = {1.9, 2.2, 3.7};
  // The conversion to int truncates: 1.9 becomes 1 and 3.7 becomes 3.
  EXPECT_EQ(ArrayTools::getArrayFromSystemArray<int>(src), (std::vector<int>{1, 2, 3}));

  EXPECT_EQ(ObjectExtension::getClassName(plat::Vector3{}), "Vector3");
}

TEST_F(FrameCoreRandomTools, RandomQuilloRanges) {
  using D = RandomQuillo::DebugRangeSetting;
  // Used before a seed: works, after one warning.
  (void)RandomQuillo::Range(0, 10);
  (void)RandomQuillo::Range(0, 10);
  EXPECT_EQ(problems.texts(), (std::vector<std::string>{"random is now initialized without seed"}));

  RandomQuillo::Initialize(77);
  EXPECT_EQ(RandomQuillo::seed(), 77);
  std::vector<int> first;
  for (int k = 0; k < 200; ++k) {
    // Reversed bounds are put in order, after which the lower is included and the upper excluded:
    // (5, 2) yields 2, 3 or 4. The two counts below check that both ends really occur.
    const int v = RandomQuillo::Range(5, 2);
    EXPECT_TRUE(v >= 2 && v <= 4) << v;
    first.push_back(v);
  }
  EXPECT_NE(std::count(first.begin(), first.end(), 2), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), 4), 0);
  RandomQuillo::setSeed(77);
  for (int k = 0; k < 200; ++k) EXPECT_EQ(RandomQuillo::Range(5, 2), first[k]);

  // The forced settings take the arguments as given, without ordering them: the maximum is 2 - 1 =
  // 1 and the minimum 5, both outside what a normal draw from (5, 2) returns.
  EXPECT_EQ(RandomQuillo::Range(5, 2, D::ForcedMaximum), 1);
  EXPECT_EQ(RandomQuillo::Range(5, 2, D::ForcedMinimum), 5);
  EXPECT_EQ(RandomQuillo::Range(1.0f, 1.0f), 1.0f);
  // A forced float maximum is the bound itself, 3.0, which a random draw stays below.
  EXPECT_EQ(RandomQuillo::Range(1.0f, 3.0f, D::ForcedMaximum), 3.0f);
  EXPECT_EQ(RandomQuillo::Range(1.0f, 3.0f, D::ForcedMinimum), 1.0f);
  for (int k = 0; k < 100; ++k) {
    const float f = RandomQuillo::Range(3.0f, 1.0f);
    EXPECT_TRUE(f >= 1.0f && f < 3.0f);
  }
  // Still only the first-use warning: reversed, equal and forced ranges are accepted without a
  // report.
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
