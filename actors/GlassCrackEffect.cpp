#include "actors/GlassCrackEffect.h"

#include <array>

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "frame/AudioManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Camera.h"
#include "platform/core/Device.h"
#include "platform/core/Random.h"

using plat::Vector3;

namespace {

constexpr const char* kUiCameraName = "UI Camera";

float now() { return BattleScene::m_gameTime; }

// The cracks listed on one edge, in the order they came.
struct Side {
  std::array<plat::ComponentHandle<GlassCrackEffect>, GlassCrackEffect::maximumEffectsPerSide> cracks{};
  int count = 0;
};
std::array<Side, 4> s_sides{};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The registry

int GlassCrackEffect::countOnSide(int side) {
  return side >= 0 && side < 4 ? s_sides[static_cast<size_t>(side)].count : 0;
}

int GlassCrackEffect::countAll() {
  int n = 0;
  for (const Side& s : s_sides) n += s.count;
  return n;
}

void GlassCrackEffect::resetRegistry() {
  s_sides = {};
  topLeft = topRight = rightUp = rightDown = bottomLeft = bottomRight = leftUp = leftDown = Vector3{};
}

void GlassCrackEffect::preCalculateAreaEndPoints(const plat::Camera& uiCamera) {
  const auto w = static_cast<float>(plat::Screen::width());
  const auto h = static_cast<float>(plat::Screen::height());
  const float m = kCornerMargin * RvDeviceInfo::screenScaleFactor;
  auto at = [&uiCamera](float x, float y) { return uiCamera.screenToWorldPoint(Vector3{x, y, 0}); };
  topLeft = at(m, h);
  topRight = at(w - m, h);
  rightUp = at(w, h - m);
  rightDown = at(w, m);
  bottomLeft = at(m, 0);
  bottomRight = at(w - m, 0);
  leftUp = at(0, h - m);
  leftDown = at(0, m);
}

GlassCrackEffect::CrackPosition GlassCrackEffect::getAllowedSpawnPosition(const plat::Camera& uiCamera) {
  if (topLeft == topRight) preCalculateAreaEndPoints(uiCamera);
  std::array<int, 4> free{};
  int freeCount = 0;
  for (int side = TOP_SIDE; side <= LEFT_SIDE; ++side)
    if (s_sides[static_cast<size_t>(side)].count < maximumEffectsPerSide) free[static_cast<size_t>(freeCount++)] = side;
  if (freeCount == 0) return noMoreSpawns;
  const int side = free[static_cast<size_t>(plat::Random::range(0, freeCount))];
  Vector3 p;
  switch (side) {
    case TOP_SIDE: p = Vector3{plat::Random::range(topLeft.x, topRight.x), topLeft.y, kDepth}; break;
    case BOTTOM_SIDE: p = Vector3{plat::Random::range(bottomLeft.x, bottomRight.x), bottomLeft.y, kDepth}; break;
    case RIGHT_SIDE: p = Vector3{rightUp.x, plat::Random::range(rightDown.y, rightUp.y), kDepth}; break;
    default: p = Vector3{leftUp.x, plat::Random::range(leftDown.y, leftUp.y), kDepth}; break;
  }
  return CrackPosition(p, side, false);
}

void GlassCrackEffect::playCrackSound() {
  AudioManager::playEffectWithPitch(BattleScene::glass_crack, plat::Random::range(kMinPitch, kMaxPitch));
}

GlassCrackEffect* GlassCrackEffect::spawnNew(Vector3 screenPos) {
  (void)screenPos;  // every crack finds its own place
  if (BattleParams::LOW_END) return nullptr;
  const plat::Camera* uiCamera = plat::Camera::findByObjectName(kUiCameraName);
  if (!uiCamera) return nullptr;
  const CrackPosition place = getAllowedSpawnPosition(*uiCamera);
  if (place.allSpawnsAreFull) return nullptr;
  playCrackSound();
  if (!BattleScene::glassCrackTemplate) return nullptr;
  plat::SceneObject copy =
      plat::SceneObject::instantiate(BattleScene::glassCrackTemplate, place.spawnPosition, plat::Quaternion::euler(0, 180, 0));
  if (!copy) return nullptr;
  copy.transform().rotate(Vector3{0, 0, plat::Random::range(0.0f, 360.0f)});
  GlassCrackEffect* crack = copy.getComponent<GlassCrackEffect>();
  // A copy made without the battle's behaviours (its maker not installed) gets its own.
  if (!crack) crack = copy.addComponent<GlassCrackEffect>();
  if (!crack) return nullptr;
  Side& side = s_sides[static_cast<size_t>(place.screenSide)];
  side.cracks[static_cast<size_t>(side.count++)] = crack;
  return crack;
}

void GlassCrackEffect::destroyAllInstances() {
  for (Side& side : s_sides) {
    for (int i = 0; i < side.count; ++i)
      if (GlassCrackEffect* c = side.cracks[static_cast<size_t>(i)].get()) c->fadeAndDestroySelf();
    side = Side{};
  }
}

// ---------------------------------------------------------------------------------------------------
// One crack

void GlassCrackEffect::awake() {
  isFading = false;
  plat::MeshRenderer* r = object().getComponent<plat::MeshRenderer>();
  m_renderer = r;
  if (r) (void)r->material();  // its own copy, so its fade leaves the other cracks alone
}

plat::Material* GlassCrackEffect::material() const {
  plat::MeshRenderer* r = m_renderer.get();
  return r ? r->material() : nullptr;
}

void GlassCrackEffect::update() {
  if (!isFading || now() < fadeStartTime) return;
  if (plat::Material* m = material()) m->color.a *= kFadePerFrame;
  if (now() >= selfRemovalTime) plat::SceneObject::destroy(object());
}

void GlassCrackEffect::fadeAndDestroySelf() {
  isFading = true;
  fadeStartTime = now() + preFadeDuration;
  selfRemovalTime = now() + preFadeDuration + fadeDuration;
}
