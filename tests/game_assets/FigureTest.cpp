// The jointed figures: every clip is a motion one can see, the looped ones loop without a jump, and the
// body mesh follows the joints (in copies too) whenever a renderer draws, without allocating per frame;
// headless frames leave it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/Rig.h"
#include "platform/core/Animation.h"
#include "tests/game_assets/AssetsFixture.h"
#include "tests/support/CountingAllocator.h"

namespace {

using plat::Quaternion;
using plat::SceneObject;
using plat::Transform;
using plat::Vector3;

struct Pose {
  std::map<std::string, Quaternion> rotations;
  std::map<std::string, Vector3> positions;
};

void collect(Transform t, const std::string& path, Pose& p) {
  for (int i = 0; i < t.childCount(); ++i) {
    Transform c = t.child(i);
    const std::string cp = path.empty() ? std::string(c.object().name()) : path + "/" + std::string(c.object().name());
    p.rotations[cp] = c.localRotation();
    p.positions[cp] = c.localPosition();
    collect(c, cp, p);
  }
}

Pose poseOf(SceneObject root) {
  Pose p;
  collect(root.transform(), "", p);
  return p;
}

// The largest turn of any joint, in degrees, and the largest shift, between two poses.
float largestTurn(const Pose& a, const Pose& b) {
  float m = 0;
  for (const auto& [path, q] : a.rotations) m = std::max(m, Quaternion::angle(q, b.rotations.at(path)));
  return m;
}
float largestShift(const Pose& a, const Pose& b) {
  float m = 0;
  for (const auto& [path, v] : a.positions) m = std::max(m, Vector3::distance(v, b.positions.at(path)));
  return m;
}

// A renderer that draws nothing but notes, as it is called, the body mesh it would draw.
struct NotingRenderer final : plat::RenderBackend {
  plat::MeshRenderer* body = nullptr;
  std::vector<Vector3> drawn;  // the body's vertices at the last draw
  uint64_t drawnVersion = 0;
  int draws = 0;
  void render() override {
    ++draws;
    if (body && body->mesh) {
      drawn = body->mesh->vertices();
      drawnVersion = body->mesh->vertexVersion();
    }
  }
};

// Turns the figure's right arm in its update, the way a game's behaviour poses a joint.
struct ArmRaiser final : plat::Behaviour {
  float angle = 12;
  void update() override {
    if (Transform arm = transform().find("Spine/Spine1/Spine2/RightArm")) arm.setLocalEulerAngles({0, 0, angle});
  }
};

// In the body's space the shoulders are at y 5.7 and the top of the head at 11.3: the highest vertex right
// of the head and ear.
float rightTop(const std::vector<Vector3>& vs) {
  float top = -100;
  for (const Vector3& v : vs)
    if (v.x > 2.6f) top = std::max(top, v.y);
  return top;
}

class GameAssetsFigures : public assetstest::AssetsTest {
 protected:
  void TearDown() override {
    plat::Engine::setRenderBackend(nullptr);
    assetstest::AssetsTest::TearDown();
  }
  SceneObject copy(const char* path) {
    return SceneObject::instantiate(plat::Resources::load<plat::Template>(path));
  }
  // From here on every frame is drawn, as on the desktop.
  void drawFrames() { plat::Engine::setRenderBackend(&renderer); }
  NotingRenderer renderer;
};

TEST_F(GameAssetsFigures, EveryClipMovesTheFigureAndLoopedClipsCloseOnThemselves) {
  for (const char* path : {"Objects/RompCharacter/Tenor-animated", "Objects/RompCharacter/Tenor-animated-lowend",
                           "Objects/RompCharacter/FatLady-animated"}) {
    SCOPED_TRACE(path);
    SceneObject root = copy(path);
    const Pose rest = poseOf(root);
    auto* anim = root.getComponent<plat::Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_GE(anim->clipCount(), 7);
    for (int i = 0; i < anim->clipCount(); ++i) {
      const std::string name = anim->stateAt(i)->name();
      SCOPED_TRACE(name);
      anim->play(name);
      plat::AnimationState* s = anim->state(name);
      const float len = s->length();
      float turn = 0, shift = 0;
      for (float f : {0.15f, 0.35f, 0.5f, 0.7f, 0.9f}) {
        s->time = f * len;
        anim->sample();
        turn = std::max(turn, largestTurn(rest, poseOf(root)));
        shift = std::max(shift, largestShift(rest, poseOf(root)));
      }
      EXPECT_TRUE(turn > 6 || shift > 1) << "turn " << turn << " shift " << shift;
      if (anim->clip(name)->wrapMode == plat::WrapMode::Loop) {
        s->time = 0;
        anim->sample();
        const Pose start = poseOf(root);
        s->time = len * 0.9999f;
        anim->sample();
        EXPECT_LT(largestTurn(start, poseOf(root)), 1.0f);
        EXPECT_LT(largestShift(start, poseOf(root)), 0.01f);
      }
      anim->stop();
    }
    SceneObject::destroyImmediate(root);
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// The hand's vertices follow the arm; the head's stay; a copy of a copy has a body of its own.
TEST_F(GameAssetsFigures, BodyFollowsItsJointsInEveryCopy) {
  drawFrames();
  SceneObject a = copy("Objects/RompCharacter/Tenor-animated");
  a.getComponent<plat::Animation>()->playAutomatically = false;
  auto* renderer = a.transform().find("Spine").object().getComponent<plat::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  const std::vector<Vector3> before = renderer->mesh->vertices();

  Transform arm = a.transform().find("Spine/Spine1/Spine2/RightArm");
  ASSERT_TRUE(arm.alive());
  arm.setLocalEulerAngles({0, 0, 150});  // raised over the head
  plat::Engine::runFrame(1.0 / 60);
  const std::vector<Vector3>& after = renderer->mesh->vertices();
  ASSERT_EQ(after.size(), before.size());
  float moved = 0, still = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    const float d = Vector3::distance(before[i], after[i]);
    if (before[i].x > 3.5f) moved = std::max(moved, d);
    if (before[i].y > 8.0f && std::fabs(before[i].x) < 1.5f) still = std::max(still, d);  // the head
  }
  EXPECT_GT(moved, 3.0f);
  EXPECT_LT(still, 1e-4f);
  EXPECT_LT(rightTop(before), 7.5f);
  EXPECT_GT(rightTop(after), 10.0f) << "the raised hand should reach up beside the head";

  // A copy of the copy keeps the raised arm but owns its mesh: lowering the original's arm leaves it be.
  SceneObject b = SceneObject::instantiate(a);
  auto* rb = b.transform().find("Spine").object().getComponent<plat::MeshRenderer>();
  ASSERT_NE(rb, nullptr);
  EXPECT_NE(rb->mesh, renderer->mesh);
  arm.setLocalEulerAngles({0, 0, 12});
  plat::Engine::runFrame(1.0 / 60);
  EXPECT_GT(rightTop(rb->mesh->vertices()), 10.0f);
  EXPECT_LT(rightTop(renderer->mesh->vertices()), 7.5f);

  // A hidden body is left alone.
  renderer->enabled = false;
  const uint64_t version = renderer->mesh->vertexVersion();
  plat::Engine::runFrame(1.0 / 60);
  EXPECT_EQ(renderer->mesh->vertexVersion(), version);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// Headless frames leave the body as it was; a drawn frame shows the pose its own update set, and a frame
// whose pose did not change does not write the body again.
TEST_F(GameAssetsFigures, BodyIsPosedForEveryDrawAndOnlyThen) {
  SceneObject a = copy("Objects/RompCharacter/Tenor-animated");
  a.getComponent<plat::Animation>()->playAutomatically = false;
  auto* body = a.transform().find("Spine").object().getComponent<plat::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  auto* raiser = a.addComponent<ArmRaiser>();
  ASSERT_NE(raiser, nullptr);
  raiser->angle = 150;  // raised over the head
  const uint64_t restVersion = body->mesh->vertexVersion();
  const float restTop = rightTop(body->mesh->vertices());
  EXPECT_LT(restTop, 7.5f);
  runFor(0.1);
  EXPECT_EQ(body->mesh->vertexVersion(), restVersion) << "a headless frame moved the body";
  EXPECT_EQ(rightTop(body->mesh->vertices()), restTop);

  renderer.body = body;
  drawFrames();
  plat::Engine::runFrame(1.0 / 60);
  ASSERT_EQ(renderer.draws, 1);
  EXPECT_GT(rightTop(renderer.drawn), 10.0f) << "the draw showed a body older than the pose";

  // The same pose again: nothing to write, the draw gets the same body.
  const uint64_t raisedVersion = renderer.drawnVersion;
  plat::Engine::runFrame(1.0 / 60);
  EXPECT_EQ(renderer.drawnVersion, raisedVersion);

  // Lowered in the frame's update: that frame's draw shows it lowered.
  raiser->angle = 12;
  plat::Engine::runFrame(1.0 / 60);
  EXPECT_NE(renderer.drawnVersion, raisedVersion);
  EXPECT_LT(rightTop(renderer.drawn), 7.5f);

  // Headless again: raised, but not drawn, so not moved.
  plat::Engine::setRenderBackend(nullptr);
  const uint64_t lowered = body->mesh->vertexVersion();
  raiser->angle = 150;
  runFor(0.1);
  EXPECT_EQ(body->mesh->vertexVersion(), lowered);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GameAssetsFigures, AnimatedFiguresDoNotAllocatePerFrame) {
  drawFrames();
  std::vector<SceneObject> figures;
  const char* clips[] = {"Running", "Singing2", "Aiming", "Idle0"};
  for (int i = 0; i < 4; ++i) {
    figures.push_back(copy("Objects/RompCharacter/Tenor-animated"));
    figures.back().getComponent<plat::Animation>()->crossFade(clips[i], 0.2f);
  }
  figures.push_back(copy("Objects/RompCharacter/FatLady-animated"));
  figures.back().getComponent<plat::Animation>()->crossFade("StageSing", 0.1f);
  runFor(0.5);
  testsupport::AllocationCounter counter;
  runFor(1.0);
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace
