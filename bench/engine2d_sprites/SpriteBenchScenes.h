#pragma once
// Sprite scenes shared by the sprite benchmarks and the test that shows their steps allocate nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine2d/FSpriteEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace spritebench {

inline constexpr const char* kAtlasPath = "Bench/SpriteAtlas";

// An engine on a 1024 x 1024 atlas with a tweener stepped 1/60 s at a time.
inline std::unique_ptr<FSpriteEngine> makeEngine(int capacity) {
  plat::Resources::registerResource<plat::Material>(kAtlasPath, std::make_shared<plat::Material>());
  auto e = std::make_unique<FSpriteEngine>(kAtlasPath, nullptr, 0, capacity, 1024, 1024, false, true);
  e->set2dMode(true);
  e->m_tweener->m_useFixedTimeStep = true;
  e->m_tweener->setTweenerTimestep(1.0f / 60);
  return e;
}

// `roots` anchors, each with `children` sprites around it that inherit everything (like text strings
// and entity visuals). Returns the root ids.
inline std::vector<int> buildForest(FSpriteEngine& e, int roots, int children) {
  std::vector<int> ids;
  for (int r = 0; r < roots; ++r) {
    const float x = static_cast<float>(r % 8) * 120.0f, y = static_cast<float>(r / 8) * 90.0f;
    const int root = e.addSprite(plat::Vector3{x, y, 0}, FFrame{0, 0, 64, 64});
    e.setSpriteVisibility(root, false, false);
    for (int c = 0; c < children; ++c) {
      const int child = e.addSprite(plat::Vector3{x + 20.0f * static_cast<float>(c), y + 10, 0},
                                    FFrame{64 * c, 64, 64, 64, c % 2 == 1, false});
      e.addChildToSprite(root, child);
    }
    ids.push_back(root);
  }
  e.update();
  return ids;
}

// Moves every root a little: every tree is recomputed.
inline void stepAllRootsFlagged(FSpriteEngine& e, const std::vector<int>& roots, int frame) {
  const float dx = static_cast<float>(frame % 2);
  for (size_t i = 0; i < roots.size(); ++i) {
    const float x = static_cast<float>(i % 8) * 120.0f + dx, y = static_cast<float>(i / 8) * 90.0f;
    e.setSpritePosition(roots[i], plat::Vector3{x, y, 0}, false);
  }
  e.update();
}

// Moves one root: only its tree is recomputed.
inline void stepOneRootFlagged(FSpriteEngine& e, const std::vector<int>& roots, int frame) {
  e.setSpritePosition(roots[0], plat::Vector3{static_cast<float>(frame % 2), 0, 0}, false);
  e.update();
}

// Deterministic keys for the sorting scenes.
inline int keyFor(uint32_t n, int distinct) {
  n = n * 1664525u + 1013904223u;
  return static_cast<int>((n >> 8) % static_cast<uint32_t>(distinct));
}

// `count` root sprites with draw-order keys out of `distinct` values, sorted once.
inline void buildSortScene(FSpriteEngine& e, int count, int distinct) {
  for (int i = 0; i < count; ++i) {
    const int id = e.addSprite(plat::Vector3{static_cast<float>(i % 40) * 25, static_cast<float>(i / 40) * 25, 0},
                               FFrame{0, 0, 32, 32});
    e.setSpriteVisibility(id, true, false);
    e.setSpriteOrder(id, keyFor(static_cast<uint32_t>(i), distinct), false);
  }
  e.update();
}

// One sprite changes its key: the whole table is re-sorted and every quad rewritten.
inline void stepResort(FSpriteEngine& e, int frame, int distinct) {
  const int id = e.m_aliveList[static_cast<size_t>(frame % e.m_aliveCount)];
  e.setSpriteOrder(id, keyFor(static_cast<uint32_t>(frame) + 7u, distinct), false);
  e.update();
}

}  // namespace spritebench
