/*
 * Checks camera projection against numbers worked out for a 1024x768 screen, then how cameras are
 * picked and listed. Each test builds its cameras on new scene objects in the engine the fixture
 * starts for it, so the main camera and the list depend on that test alone. In the first two tests
 * points go to the screen and back to the world, which ties both directions to the same values.
 */
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Device.h"
#include "tests/platform_core/Fixture.h"

using namespace plat;

namespace {

void expectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CoreCameras : public coretest::EngineTest {
 protected:
  Camera* make(const char* name, Vector3 pos, Vector3 euler = {}) {
    return SceneObject::create(name, pos, Quaternion::euler(euler)).addComponent<Camera>();
  }
};

}  // namespace

TEST_F(CoreCameras, OrthographicSize384On1024x768MapsWorldToPixels) {
  ASSERT_EQ(Screen::width(), 1024);
  ASSERT_EQ(Screen::height(), 768);
  Camera* cam = make("UICamera", {0, 0, -10});
  cam->orthographic = true;
  cam->orthographicSize = 384;
  EXPECT_FLOAT_EQ(cam->aspect(), 4.0f / 3.0f);
  struct Case {
    float x, y;
  };
  const Case cases[] = {{0, 0}, {-512, -384}, {512, 384}, {100.5f, -20}, {-300, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    Vector3 px = cam->worldToScreenPoint({c.x, c.y, 0});
    // 384 units of half height fill 384 pixels, so one unit is one pixel around the centre (512,
    // 384): (100.5, -20) gives (612.5, 364). z is the depth from the camera at -10, and the way
    // back needs it to return to z = 0.
    expectNear(px, {512 + c.x, 384 + c.y, 10});
    expectNear(cam->screenToWorldPoint({512 + c.x, 384 + c.y, 10}), {c.x, c.y, 0});
    Vector3 vp = cam->worldToViewportPoint({c.x, c.y, 0});
    expectNear(vp, {(512 + c.x) / 1024, (384 + c.y) / 768, 10}, 1e-5f);
    expectNear(cam->viewportToWorldPoint(vp), {c.x, c.y, 0});
  }
}

TEST_F(CoreCameras, PerspectiveProjectsAndUnprojectsWithDepth) {
  Camera* cam = make("Main Camera", {0, 5, -10}, {20, 10, 0});
  cam->fieldOfView = 60;
  const Vector3 points[] = {{0, 0, 0}, {3, 1, 2}, {-4, 2, 8}, {0, 5, 10}};
  Matrix4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
  for (Vector3 p : points) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << "," << p.z);
    Vector3 s = cam->worldToScreenPoint(p);
    // Depth is measured along the view direction, not as the straight distance to the point.
    EXPECT_NEAR(s.z, Vector3::dot(p - Vector3{0, 5, -10}, cam->transform().forward()), 1e-3f);
    expectNear(cam->screenToWorldPoint(s), p, 2e-3f);
    // The matrices agree with the direct projection.
    Vector3 ndc = viewProj.multiplyPoint(p);
    Vector3 vp = cam->worldToViewportPoint(p);
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, vp.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, vp.y, 1e-4f);
  }
  // Straight ahead lands in the middle of the screen.
  Vector3 ahead = cam->transform().position() + cam->transform().forward() * 7;
  expectNear(cam->worldToScreenPoint(ahead), {512, 384, 7});
}

TEST_F(CoreCameras, ViewportRectAndFixedAspect) {
  Camera* cam = make("Right", {0, 0, -1});
  cam->orthographic = true;
  cam->orthographicSize = 384;
  cam->rect = {0.5f, 0, 0.5f, 1};
  // Half of the width gives 512 by 768 pixels, and the view's centre moves to x = 512 + 256 = 768.
  EXPECT_FLOAT_EQ(cam->aspect(), 512.0f / 768.0f);
  expectNear(cam->worldToScreenPoint({0, 0, 0}), {768, 384, 1});
  cam->setAspect(2);
  // With aspect 2 the half width is 2 * 384 = 768 units, so x = 768 lands on the viewport's right
  // edge, pixel 1024.
  expectNear(cam->worldToScreenPoint({768, 0, 0}), {1024, 384, 1});
}

TEST_F(CoreCameras, MainByMarkOrCreationAndListByDepth) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = make("A", {});
  Camera* b = make("B", {});
  Camera* c = make("C", {});
  a->depth = 2;
  b->depth = -1;
  c->depth = 2;
  EXPECT_EQ(Camera::main(), a);
  c->setMain();
  EXPECT_EQ(Camera::main(), c);
  // A disabled camera is passed over even with the main mark, which leaves the first one created.
  c->enabled = false;
  EXPECT_EQ(Camera::main(), a);
  c->enabled = true;
  EXPECT_EQ(Camera::findByObjectName("B"), b);
  EXPECT_EQ(Camera::findByObjectName("Z"), nullptr);

  Camera* list[3];
  ASSERT_EQ(Camera::allCameras(list, 3), 3);
  EXPECT_EQ(list[0], b);
  EXPECT_EQ(list[1], a);  // equal depths keep creation order
  EXPECT_EQ(list[2], c);
  // A short list gets the lowest depths, and the result counts what was written.
  ASSERT_EQ(Camera::allCameras(list, 2), 2);
  EXPECT_EQ(list[0], b);
  EXPECT_EQ(list[1], a);

  SceneObject::destroyImmediate(c->object());
  EXPECT_EQ(Camera::main(), a);
  EXPECT_EQ(Camera::allCameras(list, 3), 2);
}
