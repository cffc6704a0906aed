#pragma once
// Shared helpers of the sprite tests: a running engine with a registered atlas material and readers for one
// sprite's quad. Log lines: tests/support/LogCapture.h.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine2d/FSpriteEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/LogCapture.h"

namespace spritetest {

inline constexpr const char* kAtlasPath = "Tests/SpriteAtlas";
inline constexpr int kAtlasWidth = 200;
inline constexpr int kAtlasHeight = 100;

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Engine::init(plat::EngineConfig{});
    plat::Resources::registerResource<plat::Material>(kAtlasPath, std::make_shared<plat::Material>());
  }
  void TearDown() override {
    engines_.clear();
    plat::Engine::shutdown();
  }

  // A sprite engine on a 200 x 100 atlas, fixed mesh unless `dynamic`, with a tweener stepped by `dt`.
  FSpriteEngine& makeEngine(int capacity, bool twoD = true, bool dynamic = false, float dt = 0.25f) {
    auto e = std::make_unique<FSpriteEngine>(kAtlasPath, nullptr, 0, capacity, kAtlasWidth, kAtlasHeight, dynamic,
                                             true);
    e->set2dMode(twoD);
    if (e->m_tweener) {
      e->m_tweener->m_useFixedTimeStep = true;
      e->m_tweener->setTweenerTimestep(dt);
    }
    engines_.push_back(std::move(e));
    return *engines_.back();
  }

 private:
  std::vector<std::unique_ptr<FSpriteEngine>> engines_;
};

// The four vertices of a sprite's quad: top right, bottom right, bottom left, top left.
inline std::array<plat::Vector3, 4> quadOf(const FSpriteEngine& e, int id) {
  const int k = e.sprite(id).vertDataId * 4;
  return {e.m_vertices[static_cast<size_t>(k)], e.m_vertices[static_cast<size_t>(k + 1)],
          e.m_vertices[static_cast<size_t>(k + 2)], e.m_vertices[static_cast<size_t>(k + 3)]};
}

inline plat::Color drawnColorOf(const FSpriteEngine& e, int id) {
  return e.m_colors[static_cast<size_t>(e.sprite(id).vertDataId * 4)];
}

using testsupport::expectNear;

// Half the quad's height: the distance from its centre to the middle of its top edge.
inline float halfHeightOf(const FSpriteEngine& e, int id) {
  auto q = quadOf(e, id);
  plat::Vector3 topMid = (q[0] + q[3]) * 0.5f;
  return (topMid - e.sprite(id).globalPos).magnitude();
}

}  // namespace spritetest
