#pragma once
// The glass cracks the fat lady's voice leaves on the screen. Each crack is a copy of the battle's crack
// template ("Effects/GlassCrack") carrying this behaviour, placed in the interface camera's world at
// depth -12 on one of the four screen edges, never within 200 pixels (x the screen scale) of a corner.
// Each edge holds at most four; with all sixteen places taken a new crack is silently refused.
//
// The static side is the registry of the cracks on screen, one list per edge. Clearing the screen
// tells every listed crack to go and empties the lists at once, so new cracks may come while the old
// ones fade: 0.5 s after being told a crack's alpha shrinks by a tenth every rendered frame, and 2.3 s
// after it the copy is destroyed. Times are game seconds, which stand still while the battle is paused
// (the fade then goes on, the removal waits).
//
// No cracks on a low-end device, nor without the interface camera ("UI Camera").
//
// The copies come from a fixed pool made once (preparePool, while loading; the first crack makes it when
// nothing did): a new crack switches a resting copy on, and a crack's end switches it off again, so the
// cracks in play allocate nothing.
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Render.h"

namespace plat {
class Camera;
}

class GlassCrackEffect : public plat::Behaviour {
 public:
  static constexpr int maximumEffectsPerSide = 4;
  static constexpr int TOP_SIDE = 0, RIGHT_SIDE = 1, BOTTOM_SIDE = 2, LEFT_SIDE = 3;
  static constexpr float preFadeDuration = 0.5f;
  static constexpr float fadeDuration = 1.8f;
  static constexpr float kDepth = -12;
  static constexpr float kCornerMargin = 200;  // pixels, times the screen scale factor
  static constexpr float kFadePerFrame = 0.9f;
  static constexpr float kMinPitch = 1.1f, kMaxPitch = 2;
  // Copies at once: sixteen steady and as many still fading.
  static constexpr int kPoolSize = 8 * maximumEffectsPerSide;

  struct CrackPosition {
    CrackPosition(plat::Vector3 position, int side) : spawnPosition(position), screenSide(side) {}
    CrackPosition(plat::Vector3 position, int side, bool full)
        : spawnPosition(position), screenSide(side), allSpawnsAreFull(full) {}
    plat::Vector3 spawnPosition;
    int screenSide = -1;
    bool allSpawnsAreFull = false;
  };
  static inline const CrackPosition noMoreSpawns{plat::Vector3{}, -1, true};

  // A new crack on a free edge with its click; null when none may come.
  static GlassCrackEffect* spawnNew(plat::Vector3 screenPos);
  // Every listed crack is told to go; the lists are emptied.
  static void destroyAllInstances();
  static CrackPosition getAllowedSpawnPosition(const plat::Camera& uiCamera);
  static void preCalculateAreaEndPoints(const plat::Camera& uiCamera);
  static void playCrackSound();

  // The cracks now listed on edge `side` (0-3).
  static int countOnSide(int side);
  static int countAll();
  // Forgets the lists and the edge points (a new screen size, the tests).
  static void resetRegistry();
  // Makes the pool of copies of the battle's crack template if it has none (or its template changed)
  // and remakes lost copies. Allocates: for loading.
  static void preparePool();
  // Copies showing now (steady or fading).
  static int shownCopies();

  void awake() override;
  void update() override;
  void fadeAndDestroySelf();
  // Whether the crack shows (a resting pool copy does not).
  bool shown() const;

  plat::Material* material() const;

  bool isFading = false;
  float fadeStartTime = 0;
  float selfRemovalTime = 0;

  static inline plat::Vector3 topLeft, topRight, rightUp, rightDown, bottomLeft, bottomRight, leftUp, leftDown;

 private:
  // Back on the pool's shelf, steady and at full alpha for its next use.
  void rest();
  plat::ComponentHandle<plat::MeshRenderer> m_renderer;
  float m_fullAlpha = 1;
};
