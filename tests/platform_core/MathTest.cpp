#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"

using namespace plat;

namespace {

void expectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

bool finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Angles equal up to a whole turn.
void expectSameAngles(Vector3 a, Vector3 b) {
  for (auto [x, y] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.z, b.z}}) EXPECT_NEAR(std::remainder(x - y, 360.0f), 0.0f, 1e-2f);
}

}  // namespace

TEST(CoreEuler, TurnsTheAxesAsTheConventionSays) {
  struct Case {
    Vector3 euler, in, out;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},   // +90 about y: forward to right
      {{0, 0, 90}, Vector3::right(), Vector3::up()},        // +90 about z: right to up (counter-clockwise)
      {{90, 0, 0}, Vector3::forward(), {0, -1, 0}},         // +90 about x: forward to down
      {{90, 90, 0}, Vector3::forward(), {0, -1, 0}},        // x before y: down stays down
      {{0, 90, 90}, Vector3::right(), Vector3::up()},       // z before y: up stays up
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // z, then x: right, up, forward
      {{0, 90, 90}, Vector3::up(), Vector3::forward()},     // z: up to left; y: left to forward
      {{0, -90, 0}, Vector3::forward(), {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    expectNear(Quaternion::euler(c.euler) * c.in, c.out);
  }
}

TEST(CoreEuler, IsRyTimesRxTimesRz) {
  Vector3 e{30, 50, 70};
  Quaternion composed = Quaternion::angleAxis(e.y, Vector3::up()) * Quaternion::angleAxis(e.x, Vector3::right()) *
                        Quaternion::angleAxis(e.z, Vector3::forward());
  Vector3 v{0.3f, -0.2f, 0.9f};
  expectNear(Quaternion::euler(e) * v, composed * v);
}

TEST(CoreEuler, AnglesComeBackFromTheRotation) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-30, 200, 45}, {89, 10, 10}, {90, 0, 0}, {-90, 40, 0},
                           {270, 0, 0}, {0, 359, 0}, {45, 45, 45}, {10, 180, -170}};
  for (Vector3 e : cases) {
    SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
    Quaternion q = Quaternion::euler(e);
    Vector3 back = q.eulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    // The same rotation, whichever angles name it.
    EXPECT_LT(Quaternion::angle(Quaternion::euler(back), q), 0.05f);
  }
  expectSameAngles(Quaternion::euler(10, 20, 30).eulerAngles(), {10, 20, 30});
  expectSameAngles(Quaternion::euler(-30, 200, 45).eulerAngles(), {330, 200, 45});
}

TEST(CoreLookRotation, PointsForwardAndIsFiniteForParallelOrZeroVectors) {
  struct Case {
    Vector3 forward, up;
    Vector3 wantForward;
  };
  const Case cases[] = {
      {{1, 0, 0}, Vector3::up(), {1, 0, 0}},
      {{0, 0, -1}, Vector3::up(), {0, 0, -1}},
      {{0, -1, 0}, Vector3::up(), {0, -1, 0}},  // parallel to up
      {{0, 5, 0}, Vector3::up(), {0, 1, 0}},
      {{0, 0, 1}, Vector3::zero(), {0, 0, 1}},  // zero up
      {{0, 0, 0}, Vector3::up(), {0, 0, 1}},    // zero forward: no turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    Quaternion q = Quaternion::lookRotation(c.forward, c.up);
    ASSERT_TRUE(finite(q));
    expectNear(q * Vector3::forward(), c.wantForward);
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
  }
  // Straight down is a camera at (90, 0, 0).
  expectSameAngles(Quaternion::lookRotation({0, -1, 0}).eulerAngles(), {90, 0, 0});
  expectSameAngles(Quaternion::lookRotation({1, 0, 0}).eulerAngles(), {0, 90, 0});
}

TEST(CoreMatrix, TrsInverseAndProjections) {
  Matrix4 m = Matrix4::trs({1, 2, 3}, Quaternion::euler(10, 20, 30), {2, 3, 4});
  Vector3 p{0.5f, -1, 2};
  expectNear(m.inverse().multiplyPoint3x4(m.multiplyPoint3x4(p)), p);
  expectNear((m * m.inverse()).multiplyPoint(p), p);
  // The determinant: the volume scale, negative for a mirror.
  EXPECT_NEAR(m.determinant(), 24, 1e-4);
  EXPECT_NEAR(Matrix4::trs({}, Quaternion::euler(0, 40, 0), {-1, 2, 1}).determinant(), -2, 1e-5);
  EXPECT_NEAR(Matrix4::identity().determinant(), 1, 0);

  // Left-handed clip space: near maps to depth -1, far to +1, +z is forward.
  Matrix4 o = Matrix4::ortho(-4, 4, -3, 3, 1, 11);
  expectNear(o.multiplyPoint({4, 3, 1}), {1, 1, -1});
  expectNear(o.multiplyPoint({-4, 0, 11}), {-1, 0, 1});
  Matrix4 pr = Matrix4::perspective(90, 2, 1, 100);
  expectNear(pr.multiplyPoint({0, 0, 1}), {0, 0, -1});
  expectNear(pr.multiplyPoint({0, 0, 100}), {0, 0, 1}, 1e-3f);
  expectNear(pr.multiplyPoint({20, 10, 10}), {1, 1, pr.multiplyPoint({0, 0, 10}).z});
}

TEST(CoreMathf, AnglesWrap) {
  EXPECT_FLOAT_EQ(mathf::deltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(mathf::deltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(mathf::repeat(-1, 360), 359);
  EXPECT_FLOAT_EQ(mathf::pingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(mathf::moveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(mathf::moveTowards(9, 10, 3), 10);
}
