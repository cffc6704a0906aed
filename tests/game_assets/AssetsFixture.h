/*
 * Gives each asset test a newly started engine with the game's templates registered, and gathers
 * logged warnings and errors in a list the test can check.
 */
#pragma once
// A fresh engine with the game's templates registered, the resource folder the makers wrote, and the
// log captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tools/manifest/Manifest.h"

namespace assetstest {

// Loaded on the first call and then shared by reference.
inline const assets::Manifest& manifest() {
  static const assets::Manifest m = assets::load(GAME_ASSET_MANIFEST);
  return m;
}

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Log::setSink([this](plat::LogLevel l, std::string_view t) {
      if (l != plat::LogLevel::Info) problems.push_back(std::string(t));
    });
    plat::Log::setEchoLevel(plat::LogLevel::Error);
    plat::Resources::clearForTests();
    // Set after the clearing and before the templates are registered.
    plat::Resources::setRoot(GAME_RESOURCE_DIR);
    plat::Engine::init(plat::EngineConfig{});
    game_assets::registerGameTemplates();
  }
  void TearDown() override {
    game_assets::setBehaviourMaker({});
    plat::Engine::shutdown();
    plat::Resources::clearForTests();
    // The sink holds this fixture's address, so it must go before the fixture does.
    plat::Log::setSink(nullptr);
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }
  void runFor(double seconds, double fps = 60) {
    // Runs whole frames, so the time covered can exceed the request by part of a frame.
    for (double t = 0; t < seconds; t += 1 / fps) plat::Engine::runFrame(1 / fps);
  }
  std::vector<std::string> problems;  // warnings and errors logged
};

}  // namespace assetstest
