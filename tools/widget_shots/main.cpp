// widget_shots: the lobby's touch widgets over the stage, through the desktop renderer, for a person to
// judge.
//   widget_shots [--out <folder>] [--offscreen] [--size WxH]
// Writes, into the folder (default "widget-shots"):
//   lobby_joined.png     a player has joined: the central start cluster, the twist panel slid in (speed
//                        off, robots and bulls on) and the back button
//   lobby_info.png       nobody has joined and the info card is shown
//   lobby_pressed.png    the start cluster under a finger and the speed toggle flipped on
//   clusters_pause_act2.png, clusters_act3_end.png
//                        the pause and act-two clusters, the final-act and game-end clusters
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "content/GameAssets.h"
#include "controls/BasicButton.h"
#include "controls/InfoCard.h"
#include "controls/PlayButtonCluster.h"
#include "controls/TwistControlContainer.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "engine2d/FTouchManager.h"
#include "frame/Frames.h"
#include "frame/MkEventManager.h"
#include "frame/RvDeviceInfo.h"
#include "menu/MenuUIFrames.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopApp.h"
#include "tests/support/ShotHarness.h"
#include "tests/support/UiFrameLoop.h"

namespace {

using plat::Quaternion;
using plat::SceneObject;
using plat::Vector3;

constexpr int kUiLayer = 8;

// The per-frame part of the game root for the UI: the bus, the UI entity engine, the sprite engines.
using UiLoop = testsupport::UiFrameLoop;

SceneObject make(const char* path, Vector3 pos, float scale) {
  auto t = plat::Resources::load<plat::Template>(path);
  SceneObject o = SceneObject::instantiate(t, pos, Quaternion::identity());
  o.transform().setLocalScale({scale, scale, scale});
  return o;
}

void stageBackdrop() {
  SceneObject stage = make("Levels/Opera/Stage", {}, 1.35f);
  if (auto* r = stage.getComponent<plat::MeshRenderer>())
    r->material()->mainTexture = plat::Resources::load<plat::Texture>("Levels/Opera/Textures/stage_original_dark");
  SceneObject aud = make("Levels/Opera/Audience", {0, -3, 0}, 1.35f);
  if (auto* r = aud.getComponent<plat::MeshRenderer>())
    r->material()->mainTexture = plat::Resources::load<plat::Texture>("Levels/Opera/Textures/auditorium_full");
  SceneObject camObj = SceneObject::create("Main Camera", Vector3{0, 27, 0}, Quaternion::euler({90, 0, 0}));
  auto* cam = camObj.addComponent<plat::Camera>();
  cam->clearFlags = plat::ClearFlags::SolidColor;
  cam->backgroundColor = {0.05f, 0.03f, 0.06f, 1};
  cam->fieldOfView = 40;
  cam->cullingMask = ~plat::Layers::mask(kUiLayer);
  cam->setMain();
}

}  // namespace

int main(int argc, char** argv) {
  ShotHarness s("widget_shots", "widget-shots");
  if (int rc = s.open(argc, argv)) return rc;
  game_assets::registerGameTemplates();
  stageBackdrop();

  // The UI camera and engines as the game root and the battle scene make them.
  BattleParams::ROUND_BUTTON_RADIUS = 70;
  BattleParams::TWIST_BUTTON_RADIUS = 70;
  BattleParams::SECONDARY_BUTTON_POSITION = RvDeviceInfo::screenWidthUIScaled * 0.5f - 60.0f;
  SceneObject uiCamObj = SceneObject::create("UI Camera", Vector3{0, 0, -250}, Quaternion::identity());
  auto* uiCam = uiCamObj.addComponent<plat::Camera>();
  uiCam->orthographic = true;
  uiCam->orthographicSize = RvDeviceInfo::uiOrthographicSize;
  uiCam->depth = 1;
  uiCam->cullingMask = plat::Layers::mask(kUiLayer);
  uiCam->nearClipPlane = 1;
  uiCam->farClipPlane = 500;
  uiCam->clearFlags = plat::ClearFlags::Depth;
  auto uiSE = std::make_unique<FSpriteEngine>("UI/UIMaterial", uiCam, kUiLayer, 200, 1024, 1024, false, true);
  uiSE->set2dMode(true);
  auto splashSE = std::make_unique<FSpriteEngine>("UI/SplashMaterial", uiCam, kUiLayer, 10, 2560, 2560, false, true);
  splashSE->set2dMode(true);
  auto font = std::make_unique<FFontEngine>("Fonts/Badad", 500, uiCam, kUiLayer, false);
  font->spriteEngine().set2dMode(true);
  auto ui = std::make_unique<FEntityEngine>(40, uiCam, kUiLayer);
  BattleScene::p_uiSE = uiSE.get();
  BattleScene::p_splashSE = splashSE.get();
  BattleScene::m_fontEngine_Basic = font.get();
  BattleScene::m_uiEE = ui.get();
  BattleScene::m_currentMode = Modes::Original;
  BattleScene::m_roundNumber = 1;
  BattleScene::m_activeTwists = {true, false, true, true};
  Frames::fill();
  MenuUIFrames::loadMenuFrames();
  auto* loop = SceneObject::create("UiLoop").addComponent<UiLoop>();
  loop->ui = ui.get();
  loop->font = font.get();
  loop->sprites = {uiSE.get(), splashSE.get()};

  s.run(0.1);

  // A player has joined: the start cluster, the twist panel and the back button.
  auto back = std::make_unique<BasicButton>(nullptr, ui.get(), uiSE.get(), Frames::getFrame(Frames::UIBackButton), "back");
  ui->setEntityRotation(back->m_entityId, {0, 0, -90});
  ui->setEntityPosition(back->m_entityId, {-BattleParams::SECONDARY_BUTTON_POSITION, 0, 0});
  ui->setEntityVisualScale(back->m_entityId, 0);
  back->tweenIn(0);
  auto cluster = std::make_unique<PlayButtonCluster>(nullptr, ui.get(), uiSE.get(), PlayButtonClusterType::BattleModeStart, 1);
  cluster->show();
  auto panel = std::make_unique<TwistControlContainer>(nullptr, ui.get(), uiSE.get());
  panel->activate();
  s.run(1.5);
  s.take("lobby_joined");

  // Pressed and flipped.
  ui->addEntityTween(cluster->m_entityId, TweenProperty::scale, TweenStyle::linear, {0.99f, 0.99f, 0.99f},
                     {0.99f, 0.99f, 0.99f}, 1, 0);
  panel->speedToggle->toggleButton();
  s.run(0.6);
  s.take("lobby_pressed");

  // Everyone left: the panel and the cluster go, the info card comes.
  panel->deactivate();
  cluster->hide();
  BasicButton::tweenOutButton(back.get());
  s.run(1.0);
  auto card = std::make_unique<InfoCard>(nullptr, ui.get(), uiSE.get(), Modes::Original);
  card->show();
  s.run(0.8);
  s.take("lobby_info");
  card->destroy();
  panel->destroy();
  BasicButton::destroyButton(back.get());
  ui->removeEntity(cluster->m_entityId);
  s.run(0.1);

  // The other clusters, two at a time (the splash engine holds ten sprites: one cluster's three layers
  // and its anchor, twice), at a smaller size.
  struct Other {
    PlayButtonClusterType type;
    int act;
    float x;
  };
  const Other pairs[2][2] = {{{PlayButtonClusterType::BattleModePause, 2, -250}, {PlayButtonClusterType::BattleModeRound2, 2, 250}},
                             {{PlayButtonClusterType::BattleModeRound3, 3, -250}, {PlayButtonClusterType::BattleModeGameEnd, 3, 250}}};
  std::vector<std::unique_ptr<PlayButtonCluster>> clusters;
  for (int shot = 0; shot < 2; ++shot) {
    for (const Other& c : pairs[shot]) {
      auto pc = std::make_unique<PlayButtonCluster>(nullptr, ui.get(), uiSE.get(), c.type, c.act);
      ui->setEntityPosition(pc->m_entityId, {c.x, 0, 0});
      ui->setEntityPhysicalScale(pc->m_entityId, 0.8f);
      pc->show();
      clusters.push_back(std::move(pc));
    }
    s.run(1.3);
    s.take(shot == 0 ? "clusters_pause_act2" : "clusters_act3_end");
    for (auto& pc : clusters) ui->removeEntity(pc->m_entityId);
    clusters.clear();
    s.run(0.1);
  }

  clusters.clear();
  card.reset();
  panel.reset();
  back.reset();
  cluster.reset();
  BattleScene::m_uiEE = nullptr;
  BattleScene::p_uiSE = nullptr;
  BattleScene::p_splashSE = nullptr;
  BattleScene::m_fontEngine_Basic = nullptr;
  ui.reset();
  font.reset();
  splashSE.reset();
  uiSE.reset();
  std::printf("widget_shots: pictures in %s\n", s.folder().c_str());
  return s.finish(0);
}
