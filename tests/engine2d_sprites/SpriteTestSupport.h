#pragma once
// Shared helpers of the sprite tests: a running engine with a registered atlas material, captured error
// lines, and readers for one sprite's quad.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine2d/FSpriteEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace spritetest {

inline constexpr const char* kAtlasPath = "Tests/SpriteAtlas";
inline constexpr int kAtlasWidth = 200;
inline constexpr int kAtlasHeight = 100;

// Collects error lines while alive.
class ErrorLines {
 public:
  ErrorLines() {
    plat::Log::setSink([this](plat::LogLevel level, std::string_view text) {
      if (level == plat::LogLevel::Error) lines_.emplace_back(text);
    });
    plat::Log::setEchoLevel(plat::LogLevel::Error);
  }
  ~ErrorLines() {
    plat::Log::setSink(nullptr);
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;
  size_t count() const { return lines_.size(); }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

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

// Half the quad's height: the distance from its centre to the middle of its top edge.
inline float halfHeightOf(const FSpriteEngine& e, int id) {
  auto q = quadOf(e, id);
  plat::Vector3 topMid = (q[0] + q[3]) * 0.5f;
  return (topMid - e.sprite(id).globalPos).magnitude();
}

}  // namespace spritetest
