#pragma once
// Small stateless tools: random choices and shuffles on the engine's random source, ground-plane
// rotations, counted texts, integer folding and a few object helpers.
//
// The generic operations take any random-access range with a size (std::array, std::vector, C arrays,
// std::span). The "list" forms also take a pointer, for the null case.
#include <cstddef>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

namespace toolsdetail {
// Fisher-Yates from the end: for i = n-1 down to 1, j = range(0, i + 1), swap. One draw per position.
template <class R>
void shuffleInPlace(R& r) {
  const auto n = static_cast<int>(std::ranges::size(r));
  auto first = std::ranges::begin(r);
  for (int i = n - 1; i >= 1; --i) {
    const int j = plat::Random::range(0, i + 1);
    using std::swap;
    swap(first[i], first[j]);
  }
}

template <class R>
auto pickAt(const R& r) {
  const auto n = static_cast<int>(std::ranges::size(r));
  return std::ranges::begin(r)[plat::Random::range(0, n)];
}

std::string demangledClassName(const std::type_info& type);
}  // namespace toolsdetail

class MiscTools {
 public:
  // Shuffles in place with the engine's random source and returns the same range.
  template <class R>
  static R& shuffleArray(R& array) {
    toolsdetail::shuffleInPlace(array);
    return array;
  }

  // The element at a random index. An empty array logs an error and gives a value-initialised element.
  template <class R>
  static std::ranges::range_value_t<R> getRandomValueFromArray(const R& array) {
    if (std::ranges::empty(array)) {
      plat::Log::error("MiscTools.getRandomValueFromArray: the array is empty");
      return {};
    }
    return toolsdetail::pickAt(array);
  }

  // The element at a random index; the default value for a missing or empty list.
  template <class R>
  static std::ranges::range_value_t<R> getRandomFromList(const R& list) {
    if (std::ranges::empty(list)) return {};
    return toolsdetail::pickAt(list);
  }
  template <class R>
  static std::ranges::range_value_t<R> getRandomFromList(const R* list) {
    return list ? getRandomFromList(*list) : std::ranges::range_value_t<R>{};
  }

  // relativeForward turned about the world up axis by eulerRotation.y degrees.
  static plat::Vector3 eulerRotationToDirectionVector(plat::Vector3 eulerRotation, plat::Vector3 relativeForward);
  // A uniformly random rotation reduced to its turn about the up axis: (0, y, 0).
  static plat::Quaternion getRandomRotationInZXPlane();
  // The look rotation along targetPoint - fromPosition, flattened onto the ground plane.
  static plat::Quaternion getRotationToTargetPointInZXPlane(plat::Vector3 fromPosition, plat::Vector3 targetPoint);
};

class ArrayTools {
 public:
  template <class R>
  static std::ranges::range_value_t<R> getRandomFromArray(const R& array) {
    if (std::ranges::size(array) < 1) return {};
    return toolsdetail::pickAt(array);
  }
  template <class R>
  static std::ranges::range_value_t<R> getRandomFromArray(const R* array) {
    return array ? getRandomFromArray(*array) : std::ranges::range_value_t<R>{};
  }
  template <class R>
  static std::ranges::range_value_t<R> getRandomFromList(const R& list) {
    return getRandomFromArray(list);
  }
  template <class R>
  static std::ranges::range_value_t<R> getRandomFromList(const R* list) {
    return getRandomFromArray(list);
  }

  // A new array of T of the same length, filled from the last index down to the first.
  template <class T, class R>
  static std::vector<T> getArrayFromSystemArray(const R& systemArray) {
    const auto n = static_cast<std::ptrdiff_t>(std::ranges::size(systemArray));
    std::vector<T> out(static_cast<std::size_t>(n));
    auto src = std::ranges::begin(systemArray);
    for (std::ptrdiff_t i = n - 1; i >= 0; --i) out[static_cast<std::size_t>(i)] = static_cast<T>(src[i]);
    return out;
  }

  template <class R>
  static R& shuffle(R& array) {
    toolsdetail::shuffleInPlace(array);
    return array;
  }
  // Shuffles with a given seed and then puts the engine's random source back as it was, so the same seed
  // always gives the same order and the game's own random sequence goes on untouched.
  template <class R>
  static R& shuffle(R& array, int tempRandomSeed) {
    const plat::Random::State saved = plat::Random::state();
    plat::Random::initState(static_cast<uint64_t>(static_cast<int64_t>(tempRandomSeed)));
    toolsdetail::shuffleInPlace(array);
    plat::Random::setState(saved);
    return array;
  }

  // Compares from the last element to the first.
  template <class R, class T>
  static bool arrayContains(const R& array, const T& lookupValue) {
    const auto n = static_cast<std::ptrdiff_t>(std::ranges::size(array));
    auto first = std::ranges::begin(array);
    for (std::ptrdiff_t i = n - 1; i >= 0; --i) {
      if (lookupValue == first[i]) return true;
    }
    return false;
  }
  template <class R, class T>
  static bool arrayContains(const R* array, const T& lookupValue) {
    return array && arrayContains(*array, lookupValue);
  }
};

class StringTools {
 public:
  static std::string_view selectStringBasedOnCount(int value, std::string_view singular, std::string_view plural) {
    return value == 1 ? singular : plural;
  }
  static std::string_view selectStringBasedOnCount(int value, std::string_view singular, std::string_view plural,
                                                   std::string_view zeroOrLessOutput) {
    if (value == 1) return singular;
    return value <= 0 ? zeroOrLessOutput : plural;
  }
};

class QuilloMath {
 public:
  // Folds current into 0..max and back: with max 3, 0 1 2 3 2 1 0 1 ... The remainder keeps the sign of
  // current. A max of 0 or less logs an error and gives 0.
  static int pingPong(int current, int max);
};

class TransformExtension {
 public:
  // Makes parent the node's parent, then zero local position, unit local scale and the parent's own local
  // rotation as the node's local rotation.
  static void parentAndReset(plat::Transform transform, plat::Transform parent);
};

class ObjectExtension {
 public:
  // The name of the object's run-time type, without its namespace.
  template <class T>
  static std::string getClassName(const T& object) {
    return toolsdetail::demangledClassName(typeid(object));
  }
};
