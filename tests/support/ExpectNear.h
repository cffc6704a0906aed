#pragma once
// Component-wise closeness of vectors and colours, with an optional note on each failure.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Math.h"

namespace testsupport {

inline void expectNear(plat::Vector3 actual, plat::Vector3 expected, float tol, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
  EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

inline void expectNear(plat::Color actual, plat::Color expected, float tol, const std::string& what = "") {
  EXPECT_NEAR(actual.r, expected.r, tol) << what;
  EXPECT_NEAR(actual.g, expected.g, tol) << what;
  EXPECT_NEAR(actual.b, expected.b, tol) << what;
  EXPECT_NEAR(actual.a, expected.a, tol) << what;
}

}  // namespace testsupport
