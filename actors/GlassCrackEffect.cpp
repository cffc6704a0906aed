/*
 * Puts cracks on the screen edges and takes them off again, using two separate records: the edge
 * lists, which decide whether a place is free, and the pool, which owns the copies. spawnNew picks
 * a place, plays the sound, takes a resting copy, positions it and lists it. destroyAllInstances
 * starts the fades and clears the lists, after which update carries each fade to its end and
 * switches the copy off. A fading crack therefore holds a pool copy but no place on an edge. The
 * edge points are computed once and kept until resetRegistry.
 */
#include "actors/GlassCrackEffect.h"

#include <array>

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "frame/AudioManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Camera.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using plat::Vector3;

namespace {

constexpr const char* kUiCameraName = "UI Camera";

float now() { return BattleScene::m_gameTime; }

// The cracks listed on one edge, in the order they came.
struct Side {
  // Handles and not pointers, since a copy can vanish with its scene while it is still listed.
  std::array<plat::ComponentHandle<GlassCrackEffect>, GlassCrackEffect::maximumEffectsPerSide> cracks{};
  int count = 0;
};
std::array<Side, 4> s_sides{};

// The copies, each resting (switched off) until a crack takes it.
struct Pool {
  // The template the copies were made from; a mismatch with the battle's template tells that the
  // pool is out of date.
  const plat::Template* made = nullptr;
  std::array<plat::ComponentHandle<GlassCrackEffect>, GlassCrackEffect::kPoolSize> copies{};
};
Pool s_pool;

GlassCrackEffect* makeCopy() {
  plat::SceneObject copy = plat::SceneObject::instantiate(BattleScene::glassCrackTemplate);
  if (!copy) return nullptr;
  GlassCrackEffect* crack = copy.getComponent<GlassCrackEffect>();
  // A copy made without the battle's behaviours (its maker not installed) gets its own.
  if (!crack) crack = copy.addComponent<GlassCrackEffect>();
  // Switched off at once, because an active copy counts as shown and would never be handed out.
  copy.setActive(false);
  return crack;
}

GlassCrackEffect* restingCopy() {
  for (const auto& c : s_pool.copies)
    if (GlassCrackEffect* e = c.get(); e && !e->shown()) return e;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The registry

int GlassCrackEffect::countOnSide(int side) {
  // An edge number outside 0-3 counts as empty.
  return side >= 0 && side < 4 ? s_sides[static_cast<size_t>(side)].count : 0;
}

int GlassCrackEffect::countAll() {
  int n = 0;
  for (const Side& s : s_sides) n += s.count;
  return n;
}

// Zeroing the points makes topLeft equal topRight, which is the sign for getAllowedSpawnPosition
// to compute them again. The pool and the cracks already showing are left as they are.
void GlassCrackEffect::resetRegistry() {
  s_sides = {};
  topLeft = topRight = rightUp = rightDown = bottomLeft = bottomRight = leftUp = leftDown = Vector3{};
}

void GlassCrackEffect::preparePool() {
  const plat::Template* tmpl = BattleScene::glassCrackTemplate.get();
  if (!tmpl) return;
  // Copies of a former template are destroyed, including those on screen, before the new pool is
  // filled.
  if (s_pool.made != tmpl) {
    for (const auto& c : s_pool.copies)
      if (plat::SceneObject o = c.object()) plat::SceneObject::destroy(o);
    s_pool = Pool{};
    s_pool.made = tmpl;
  }
  // Only dead handles are refilled, so repeated calls leave living copies alone.
  for (auto& c : s_pool.copies)
    if (!c.alive()) c = makeCopy();
}

int GlassCrackEffect::shownCopies() {
  int n = 0;
  for (const auto& c : s_pool.copies)
    if (const GlassCrackEffect* e = c.get(); e && e->shown()) ++n;
  return n;
}

void GlassCrackEffect::preCalculateAreaEndPoints(const plat::Camera& uiCamera) {
  const auto w = static_cast<float>(plat::Screen::width());
  const auto h = static_cast<float>(plat::Screen::height());
  // On a screen 1000 pixels wide with scale 1, the top and bottom edges take cracks between x =
  // 200 and x = 800.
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
  // Packs the edges that have room to the front of the list, so one draw is enough: with the right
  // edge full, free starts 0, 2, 3 and freeCount is 3.
  for (int side = TOP_SIDE; side <= LEFT_SIDE; ++side)
    if (s_sides[static_cast<size_t>(side)].count < maximumEffectsPerSide) free[static_cast<size_t>(freeCount++)] = side;
  if (freeCount == 0) return noMoreSpawns;
  const int side = free[static_cast<size_t>(plat::Random::range(0, freeCount))];
  Vector3 p;
  switch (side) {
    case TOP_SIDE:
      p = Vector3{plat::Random::range(topLeft.x, topRight.x), topLeft.y, kDepth};
      break;
    case BOTTOM_SIDE:
      p = Vector3{plat::Random::range(bottomLeft.x, bottomRight.x), bottomLeft.y, kDepth};
      break;
    case RIGHT_SIDE:
      p = Vector3{rightUp.x, plat::Random::range(rightDown.y, rightUp.y), kDepth};
      break;
    // Only LEFT_SIDE gets here, as the list holds nothing but 0-3.
    default:
      p = Vector3{leftUp.x, plat::Random::range(leftDown.y, leftUp.y), kDepth};
      break;
  }
  return CrackPosition(p, side, false);
}

void GlassCrackEffect::playCrackSound() {
  AudioManager::playEffectWithPitch(BattleScene::glass_crack, plat::Random::range(kMinPitch, kMaxPitch));
}

GlassCrackEffect* GlassCrackEffect::spawnNew(Vector3 screenPos) {
  (void)screenPos;  // every crack finds its own place
  if (BattleParams::LOW_END) return nullptr;
  // Looked up at every spawn, so no camera pointer is kept across scenes.
  const plat::Camera* uiCamera = plat::Camera::findByObjectName(kUiCameraName);
  if (!uiCamera) return nullptr;
  const CrackPosition place = getAllowedSpawnPosition(*uiCamera);
  if (place.allSpawnsAreFull) return nullptr;
  playCrackSound();
  if (s_pool.made != BattleScene::glassCrackTemplate.get()) preparePool();
  GlassCrackEffect* crack = restingCopy();
  // With no resting copy, every living copy is showing; fewer shown than the pool size then means
  // that some handles are dead.
  if (!crack && shownCopies() < kPoolSize) {
    preparePool();  // copies lost with their scene are made again
    crack = restingCopy();
  }
  if (!crack) {
    plat::Log::warning("GlassCrackEffect: every copy of the crack is showing; no crack");
    return nullptr;
  }
  // The copy was chosen only for being switched off, so its alpha and fade flag are restored
  // before it shows.
  crack->rest();
  plat::Transform t = crack->object().transform();
  // Placed and turned while still inactive, so it never appears at its former spot. The random
  // turn about z makes copies of one template look different.
  t.setPosition(place.spawnPosition);
  t.setRotation(plat::Quaternion::euler(0, 180, 0));
  t.rotate(Vector3{0, 0, plat::Random::range(0.0f, 360.0f)});
  crack->object().setActive(true);
  Side& side = s_sides[static_cast<size_t>(place.screenSide)];
  // The index stays in range because getAllowedSpawnPosition offers only edges below the maximum.
  side.cracks[static_cast<size_t>(side.count++)] = crack;
  return crack;
}

void GlassCrackEffect::destroyAllInstances() {
  for (Side& side : s_sides) {
    for (int i = 0; i < side.count; ++i)
      if (GlassCrackEffect* c = side.cracks[static_cast<size_t>(i)].get()) c->fadeAndDestroySelf();
    // Frees the places at once. Sixteen fading cracks and sixteen new ones can thus show together,
    // which is the 32 copies of the pool.
    side = Side{};
  }
}

// ---------------------------------------------------------------------------------------------------
// One crack

void GlassCrackEffect::awake() {
  isFading = false;
  plat::MeshRenderer* r = object().getComponent<plat::MeshRenderer>();
  m_renderer = r;
  // Its own material, so its fade leaves the other cracks alone.
  if (plat::Material* m = r ? r->material() : nullptr) m_fullAlpha = m->color.a;
}

bool GlassCrackEffect::shown() const { return object().activeSelf(); }

void GlassCrackEffect::rest() {
  isFading = false;
  if (plat::Material* m = material()) m->color.a = m_fullAlpha;
}

plat::Material* GlassCrackEffect::material() const {
  plat::MeshRenderer* r = m_renderer.get();
  return r ? r->material() : nullptr;
}

void GlassCrackEffect::update() {
  if (!isFading || now() < fadeStartTime) return;
  // Multiplied per call and not by elapsed time: ten calls leave about 35% of the alpha.
  if (plat::Material* m = material()) m->color.a *= kFadePerFrame;
  if (now() < selfRemovalTime) return;
  // Restored before switching off, so the copy lies in the pool ready for use.
  rest();
  object().setActive(false);
}

void GlassCrackEffect::fadeAndDestroySelf() {
  isFading = true;
  // Told at 10.0, the crack starts to fade at 10.5 and is switched off at 12.3. Another call while
  // it fades moves both times back.
  fadeStartTime = now() + preFadeDuration;
  selfRemovalTime = now() + preFadeDuration + fadeDuration;
}
