#pragma once
// The tenors' small battle (tests/actors_tenor) plus the main spotlight with the game's disc and cone,
// the lit stage and audience props, a scene named like the battle scene, and a recorder of the Scene
// events the light sends. The stage is the three-seat one: radius 5, scale 5 / 5.5 x 1.35.
#include <string>
#include <utility>
#include <vector>

#include "actors/LevelEntityLogic.h"
#include "actors/SpotlightLogic.h"
#include "frame/SceneManager.h"
#include "playstyles/original/Params.h"
#include "platform/core/Render.h"
#include "tests/actors_tenor/TenorFixture.h"

namespace spottest {

// An IScene that only has a name.
class NamedScene : public IScene {
 public:
  explicit NamedScene(std::string name) : m_name(std::move(name)) {}
  std::string_view name() const override { return m_name; }
  void setName(std::string_view name) override { m_name.assign(name); }
  void load() override {}
  void initialize() override {}
  void updateLogic() override {}
  void updateVisuals() override {}
  void destroy() override {}

 private:
  std::string m_name;
};

// Records every event of one type: message and int.
class Recorder : public IListenerDispatcher {
 public:
  explicit Recorder(MkEventType type) { MkEventManager::addEventListener(this, type); }
  ~Recorder() override = default;
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    events.emplace_back(std::string(e.m_message.view()), e.m_int);
    floats.push_back(e.m_float);
  }
  int count(std::string_view message) const {
    int n = 0;
    for (const auto& e : events) n += e.first == message ? 1 : 0;
    return n;
  }
  std::vector<std::pair<std::string, int>> events;
  std::vector<float> floats;
};

class SpotlightTest : public tenortest::TenorTest {
 protected:
  static constexpr float kRadius = 5;
  static constexpr float kScale = 5.0f / 5.5f * 1.35f;

  void SetUp() override {
    TenorTest::SetUp();
    SpotlightLogic::resetStatics();
    BattleParams::STAGE_RADIUS = kRadius;
    BattleParams::CURRENT_SCALE = kScale;
    BattleParams::SPOTLIGHT_TEXTURE_OFFSET = 0.07425f / kScale;
    BattleScene::m_spotlightTemplate = plat::Resources::load<plat::Template>("Levels/Opera/Spotlight");
    BattleScene::m_spotlightConeTemplate = plat::Resources::load<plat::Template>("Levels/Opera/SpotlightCone");
    GameMode::Original::Params::ROUND_ON = true;
    light = std::make_unique<SpotlightLogic>(&scene, gameEE.get());
    BattleScene::m_mainSpotlight = light.get();
  }

  void TearDown() override {
    BattleScene::m_mainSpotlight = nullptr;
    BattleScene::m_stage = BattleScene::m_rays = nullptr;
    light.reset();
    props.clear();
    GameMode::Original::Params::ROUND_ON = false;
    SpotlightLogic::resetStatics();
    TenorTest::TearDown();
  }

  // The lit stage floor and audience rays as the battle makes them.
  void makeRoomProps() {
    props.push_back(std::make_unique<LevelEntityLogic>(&scene, gameEE.get(),
                                                       plat::Resources::load<plat::Template>("Levels/Opera/Stage"),
                                                       plat::Vector3{}));
    BattleScene::m_stage = props.back().get();
    props.push_back(std::make_unique<LevelEntityLogic>(&scene, gameEE.get(),
                                                       plat::Resources::load<plat::Template>("Levels/Opera/Audience"),
                                                       plat::Vector3{}));
    BattleScene::m_rays = props.back().get();
  }

  // A tenor standing still (frozen) at `position`.
  CharacterLogic& standingTenor(int seat, plat::Vector3 position) {
    CharacterLogic& t = makeTenor(seat);
    t.reset();
    t.show(position, 0);
    t.freeze();
    return t;
  }

  const FEntity& lightEntity() const { return gameEE->m_entities[static_cast<size_t>(light->m_entityId)]; }
  static const plat::Material* materialOf(plat::SceneObject obj) {
    auto* r = obj ? obj.getComponent<plat::MeshRenderer>() : nullptr;
    return r ? r->activeMaterial() : nullptr;
  }
  static bool rendererOn(plat::SceneObject obj) {
    auto* r = obj ? obj.getComponent<plat::MeshRenderer>() : nullptr;
    return r && r->enabled;
  }
  // The alpha the disc's material shows (its colour is premultiplied, so alpha is the fourth channel).
  float discAlpha() const { return materialOf(light->p_sceneProp)->color.a; }
  float coneAlpha() const { return materialOf(light->m_cone)->color.a; }

  NamedScene scene{"BattleScene"};
  std::unique_ptr<SpotlightLogic> light;
  std::vector<std::unique_ptr<LevelEntityLogic>> props;
};

}  // namespace spottest
