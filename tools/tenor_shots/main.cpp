// tenor_shots: the game's tenors on the stage through the desktop renderer, for a person to judge.
//   tenor_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes <folder>/tenors_on_stage.png (default folder "tenor-shots"): four tenors driven by their own
// logic in a small battle (game entity engine, physics, shadows) at the game's fixed step: red runs
// with his button held, blue spins with it released, orange is stunned, green wears the crown.
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "content/GameAssets.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FEntityPhysics.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/Frames.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopApp.h"
#include "tests/support/FirstAct.h"
#include "tests/support/ShotHarness.h"

namespace {

using plat::SceneObject;
using plat::Vector3;

constexpr double kStep = 1.0 / 30;

std::shared_ptr<plat::Texture> texture(const std::string& path) { return plat::Resources::load<plat::Texture>(path); }

// One fixed step of the battle, as the battle scene runs it: the clock, the game entity engine, the
// physics step, the floor.
class BattleStep : public plat::Behaviour {
 public:
  FEntityEngine* engine = nullptr;
  FSpriteEngine* sprites = nullptr;
  void fixedUpdate() override {
    if (!engine) return;
    BattleScene::m_gameTime += static_cast<float>(kStep);
    BattleScene::m_gameTimeDelta = static_cast<float>(kStep);
    engine->update();
    FEntityPhysics::tickPhysics(*engine, SortAxis::x, BattleParams::TIMESCALE);
    for (FEntity& e : engine->m_entities) {
      if (!e.alive || !e.hasSimplePhysicsData) continue;
      e.position.y = 0;
      e.simplePhysicsData.velocity.y = 0;
    }
    if (sprites) sprites->update();
  }
};

}  // namespace

int main(int argc, char** argv) {
  ShotHarness shots("tenor_shots", "tenor-shots", kStep);
  shots.options().width = 960;
  shots.options().height = 540;
  shots.options().engine.fixedDeltaTime = kStep;
  if (int rc = shots.open(argc, argv)) return rc;
  game_assets::registerGameTemplates();
  Frames::fill();
  testsupport::tuneFirstAct();

  SceneObject camObj = SceneObject::create("Main Camera");
  auto* cam = camObj.addComponent<plat::Camera>();
  cam->clearFlags = plat::ClearFlags::SolidColor;
  cam->backgroundColor = {0.07f, 0.05f, 0.09f, 1};
  cam->setMain();
  cam->transform().setPosition({0, 8.2f, -7.4f});
  cam->transform().lookAt({0, 0, 0.2f});
  cam->fieldOfView = 52;

  // The stage and the house.
  SceneObject stage = SceneObject::instantiate(plat::Resources::load<plat::Template>("Levels/Opera/Stage"));
  stage.transform().setLocalScale({1.35f, 1.35f, 1.35f});
  stage.getComponent<plat::MeshRenderer>()->material()->mainTexture = texture("Levels/Opera/Textures/stage_original_dark");
  SceneObject house = SceneObject::instantiate(plat::Resources::load<plat::Template>("Levels/Opera/Audience"));
  house.transform().setPosition({0, -3, 0});
  house.transform().setLocalScale({1.35f, 1.35f, 1.35f});
  house.getComponent<plat::MeshRenderer>()->material()->mainTexture = texture("Levels/Opera/Textures/auditorium_full");

  // The battle's engines and tables that a tenor reads.
  auto gameSE = std::make_unique<FSpriteEngine>("Effects/IngameSpriteMaterial", cam, BattleScene::kGameLayer, 20, 512,
                                                512, false, true);
  gameSE->setEngineRotation(plat::Quaternion::identity());  // as the game root turns its in-game engine
  gameSE->setEngineGlobalScale(0.01f);
  auto gameEE = std::make_unique<FEntityEngine>(BattleScene::kGameEntities, cam, BattleScene::kGameLayer);
  BattleScene::p_gameSE = gameSE.get();
  BattleScene::m_gameEE = gameEE.get();
  BattleScene::m_playerCharacterTemplate = plat::Resources::load<plat::Template>("Objects/RompCharacter/Tenor-animated");
  BattleScene::m_glimmerEffectTemplate = plat::Resources::load<plat::Template>("Effects/Particles/Glimmer");
  BattleScene::m_puffEffectTemplate = plat::Resources::load<plat::Template>("Effects/Particles/Puff");
  BattleScene::m_smallPuffEffectTemplate = plat::Resources::load<plat::Template>("Effects/Particles/SmallPuff");
  const std::string tex = "Objects/RompCharacter/Textures/tenor_diffuse_";
  BattleScene::m_red = texture(tex + "red");
  BattleScene::m_blue = texture(tex + "blue");
  BattleScene::m_orange = texture(tex + "orange");
  BattleScene::m_green = texture(tex + "green");
  BattleScene::m_currentMode = Modes::Original;
  BattleScene::m_highlightedPlayer = -1;
  BattleScene::m_paused = false;

  SceneObject stepper = SceneObject::create("Battle step");
  auto* battle = stepper.addComponent<BattleStep>();
  battle->engine = gameEE.get();
  battle->sprites = gameSE.get();

  // The four seats, human players on the corner buttons (the buttons themselves are not drawn here).
  std::vector<std::unique_ptr<CharacterLogic>> tenors;
  const Vector3 spots[] = {{-3.4f, 0, -1.6f}, {2.2f, 0, -1.4f}, {-0.6f, 0, 2.6f}, {2.6f, 0, 2.2f}};
  const float headings[] = {60, 0, 150, 220};
  for (int seat = 0; seat < 4; ++seat) {
    tenors.push_back(std::make_unique<CharacterLogic>(nullptr, gameEE.get(), seat));
    CharacterLogic& t = *tenors.back();
    BattleScene::m_players[static_cast<size_t>(seat)] = &t;
    t.controller()->m_activeControllerType = ControllerType::GAME;
    t.controller()->setState(ControllerStates::IDLE);
    t.reset();
    t.show(spots[seat], headings[seat]);
    t.unfreeze();
  }
  tenors[3]->setCrown(true, false);
  shots.frames(1);

  // Red presses at once (before his spin pause ends, so he keeps his heading) and runs; blue spins with
  // his button released; then orange is hit and stunned.
  tenors[0]->controller()->setState(ControllerStates::CHARGE);
  shots.frames(16);
  tenors[2]->setState(CharacterStates::STUNNED);
  tenors[2]->crossFade("Pushed-front", 0.1f);
  shots.frames(4);

  const std::string path = shots.take("tenors_on_stage");
  std::printf("tenor_shots: red %s, blue %s, orange %s, green %s; picture %s\n",
              tenors[0]->getState() == CharacterStates::CHARGE ? "running" : "not running",
              tenors[1]->getState() == CharacterStates::IDLE ? "spinning" : "not spinning",
              tenors[2]->getState() == CharacterStates::STUNNED ? "stunned" : "not stunned",
              tenors[3]->getCrown() ? "crowned" : "bare", path.c_str());

  tenors.clear();
  BattleScene::m_gameEE = nullptr;
  BattleScene::p_gameSE = nullptr;
  gameEE.reset();
  gameSE.reset();
  return shots.finish(0);
}
