#pragma once
// A small engine for the costume tests: the game's templates, a main (stage) camera, the three time-up
// clips, and an asset source that names each texture by its path and can leave out the snowfall.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterLogic.h"
#include "battle/BattleLoadState.h"
#include "battle/BattleScene.h"
#include "content/GameAssets.h"
#include "platform/core/Audio.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Particles.h"
#include "platform/core/Resources.h"
#include "playstyles/mutators/MutatorManager.h"

namespace costumetest {

using BS = BattleScene;
using M = GameModeMutator;

// Textures named by their path, the real templates, and the snowfall template only while `snow` is set.
class CostumeAssets final : public IBattleAssetSource {
 public:
  std::shared_ptr<plat::Template> loadTemplate(std::string_view path) override {
    if (!snow && path == MutatorManager::SNOWFALL_TEMPLATE) return nullptr;
    return plat::Resources::load<plat::Template>(path);
  }
  std::shared_ptr<plat::Texture> loadTexture(std::string_view path) override {
    return std::make_shared<plat::Texture>(std::string(path), 4, 4);
  }
  std::shared_ptr<plat::AudioClip> loadClip(std::string_view) override { return nullptr; }
  bool snow = true;
};

class CostumeSets : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Resources::clearForTests();
    plat::Engine::init(plat::EngineConfig{});
    game_assets::registerGameTemplates();
    BS::resetStatics();
    MutatorManager::resetForTests();
    BattleLoadState::setAssetSource(&assets);
    camera = plat::SceneObject::create("Main Camera");
    camera.addComponent<plat::Camera>()->setMain();
    BS::m_sound_timer_end_default = plat::AudioClip::silence("timer_end", 0.1);
    BS::m_sound_timer_end_santa = plat::AudioClip::silence("timer_end_santa", 0.1);
    BS::m_sound_timer_end_sumo = plat::AudioClip::silence("timer_end_sumo", 0.1);
    BS::m_sound_timer_end = BS::m_sound_timer_end_default;
  }
  void TearDown() override {
    MutatorManager::resetForTests();
    BattleLoadState::setAssetSource(nullptr);
    BS::resetStatics();
    plat::Engine::shutdown();
  }

  // The snowfall objects under the stage camera.
  std::vector<plat::SceneObject> snowfalls() const {
    std::vector<plat::SceneObject> out;
    plat::Transform t = camera.transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (t.child(i).object().name() == MutatorManager::SNOWFALL_NAME) out.push_back(t.child(i).object());
    return out;
  }
  static std::array<std::string, 8> seatTextures() {
    const BS::Tex all[] = {BS::m_red, BS::m_blue, BS::m_orange, BS::m_green, BS::m_red_robot_brass, BS::m_blue_robot_brass,
                           BS::m_orange_robot_brass, BS::m_green_robot_brass};
    std::array<std::string, 8> out;
    for (size_t i = 0; i < 8; ++i) out[i] = all[i] ? all[i]->path() : "(none)";
    return out;
  }

  CostumeAssets assets;
  plat::SceneObject camera;
};

}  // namespace costumetest
