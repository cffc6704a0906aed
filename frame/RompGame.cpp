/*
 * Drives the game from start-up through the running loop. initialize prepares the camera and the
 * first two sprite engines, then posts an event; handleEvent answers it with initializeGame, which
 * builds the rest and posts a second event that makes the battle scene current. The engines are
 * owned here and lent to the scene as raw pointers, so they must outlive it. update and
 * fixedUpdate may run before these stages are done, which is why they test the engine pointers.
 * Time is passed on through static fields of BattleParams and BattleScene.
 */
#include "frame/RompGame.h"

#include <cmath>

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/Frames.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Camera.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
constexpr int kUiLayer = 8;
constexpr int kGameLayer = 9;
constexpr float kFourByThree = 1.3333334f;
constexpr const char* kIngameMaterial = "Effects/IngameSpriteMaterial";
}  // namespace

RompGame::RompGame() : m_sceneManager(std::make_unique<SceneManager>()) {}

RompGame::~RompGame() {
  // Unregistered first, so that no delayed event is delivered to an object that is being torn
  // down.
  MkEventManager::removeEventListeners(this);
  // The scene goes before the engines it was given.
  m_battleScene.reset();
  // The UI camera belongs to the root.
  if (s_uiCameraObject.alive()) plat::SceneObject::destroy(s_uiCameraObject);
  m_uiCamera = nullptr;
  s_uiCameraObject = plat::SceneObject{};
}

// The raw pointer is trusted only while its scene object lives, because the object can be
// destroyed elsewhere without m_uiCamera being cleared.
plat::Camera* RompGame::uiCamera() { return s_uiCameraObject.alive() ? m_uiCamera : nullptr; }

// Reads memoryCapacity, screenWidthUIScaled and uiOrthographicSize from RvDeviceInfo, so the
// device has to be measured before this runs; otherwise the class start values decide the layout.
// LOW_END is only ever raised here, not cleared.
void RompGame::initialize() {
  if (RvDeviceInfo::memoryCapacity < RvDeviceInfo::QUALITY_LOWEST_MEM_LIMIT) BattleParams::LOW_END = true;

  BattleParams::ROUND_BUTTON_RADIUS = 70;
  BattleParams::TWIST_BUTTON_RADIUS = 70;

  const int w = plat::Screen::width();
  const int h = plat::Screen::height();
  BattleParams::IPHONE_ASPECT_RATIO = true;
  if (h > 0) {
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    // 1024 x 768 gives 1.33333 and clears the flag; 960 x 640 gives 1.5 and leaves it true. A
    // portrait 768 x 1024 gives 0.75, so it also stays true.
    if (std::fabs(aspect - kFourByThree) <= ASPECT_DEVIATION_ALLOWANCE) BattleParams::IPHONE_ASPECT_RATIO = false;
  }

  // Sixty scaled units in from the right edge, measured from the centre: a scaled width of 1024
  // and a multiplier of 1 give 512 - 60 = 452.
  BattleParams::SECONDARY_BUTTON_POSITION =
      RvDeviceInfo::screenWidthUIScaled * 0.5f - 60.0f * BattleParams::SCREENSIZE_MULTIPLIER;

  const bool lowScreen = h <= 480;
  uiMaterialPath = lowScreen ? "UI/UIMaterial-low" : "UI/UIMaterial";
  uiButtonMaterialPath = lowScreen ? "UI/SplashMaterial-low" : "UI/SplashMaterial";

  // Has to come before the engines below, which are handed m_uiCamera in their constructors.
  createCameras();

  m_uiSpriteEngine = std::make_unique<FSpriteEngine>(uiMaterialPath, m_uiCamera, kUiLayer, 200, 1024, 1024, false, true);
  m_uiSpriteEngine->set2dMode(true);
  m_splashSpriteEngine =
      std::make_unique<FSpriteEngine>(uiButtonMaterialPath, m_uiCamera, kUiLayer, 10, 2560, 2560, false, true);
  m_splashSpriteEngine->set2dMode(true);

  // Registered before the event is posted, so the listener is in place when it falls due.
  MkEventManager::addEventListener(this, MkEventType::Application);
  MkEventManager::dispatchDelayedEvent(MkEventType::Application, "TO_INITIALIZE", 0, 0.0f, plat::Vector3{},
                                       kStartUpStepDelay);
  m_progress.started = plat::Time::time();
}

void RompGame::createCameras() {
  plat::SceneObject obj = plat::SceneObject::create("UI Camera", plat::Vector3{0, 0, -250}, plat::Quaternion::identity());
  plat::Camera* cam = obj.addComponent<plat::Camera>();
  if (!cam) {
    plat::Log::error("RompGame: the UI camera could not be made");
    return;
  }
  cam->orthographic = true;
  cam->orthographicSize = RvDeviceInfo::uiOrthographicSize;
  cam->depth = 1;
  cam->cullingMask = plat::Layers::mask(kUiLayer);  // 256
  cam->nearClipPlane = 1;
  cam->farClipPlane = 500;
  cam->clearFlags = plat::ClearFlags::Depth;
  // (This engine's cameras draw their own overlays; there is no GUI-layer component to add.)
  m_uiCamera = cam;
  s_uiCameraObject = obj;
  // Needs the orthographic size set above, since the conversion from screen to world points
  // depends on it.
  RvDeviceInfo::calculateWorldPixelsAfterCameraOrthoSizeIsSetup(cam);
}

void RompGame::initializeGame() {
  // An existing scene marks this stage as done. Running it again would replace engines whose raw
  // pointers the scene was given.
  if (m_battleScene) {
    plat::Log::warning("RompGame: \"TO_INITIALIZE\" arrived again; the game is already initialised");
    return;
  }
  plat::Camera* mainCamera = plat::Camera::main();
  if (mainCamera && mainCamera == uiCamera()) {
    // Without a camera of its own the scene would draw the in-game sprites through the UI camera.
    plat::Log::warning("RompGame: the scene has no main camera; the in-game sprite engine draws for none");
    mainCamera = nullptr;
  }
  m_gameSpriteEngine =
      std::make_unique<FSpriteEngine>(kIngameMaterial, mainCamera, kGameLayer, 20, 512, 512, false, true);
  m_gameSpriteEngine->setEngineGlobalScale(0.01f);

  m_uiSpriteEngine2 = std::make_unique<FSpriteEngine>(kIngameMaterial, uiCamera(), kUiLayer, 50, 512, 512, false, true);
  m_uiSpriteEngine2->set2dMode(true);
  m_uiSpriteEngine2->setEngineGlobalScale(RvDeviceInfo::uiScale);

  // The in-game engine takes the rotation of an object turned there and back about its up axis.
  plat::SceneObject turner = plat::SceneObject::create("SpriteEngineRotation");
  // The two turns cancel out, so the rotation passed on is the identity, up to rounding.
  turner.transform().rotate(plat::Vector3{0, 90, 0});
  turner.transform().rotate(plat::Vector3{0, -90, 0});
  m_gameSpriteEngine->setEngineRotation(turner.transform().rotation());
  m_gameSpriteEngine->setEngineGlobalScale(0.01f);
  plat::SceneObject::destroy(turner);

  m_battleScene = std::make_unique<BattleScene>(m_uiSpriteEngine.get(), m_uiSpriteEngine2.get(),
                                                m_splashSpriteEngine.get(), m_gameSpriteEngine.get());

  Frames::fill();

  // Posted only once the scene exists, because the handler passes m_battleScene to the scene
  // manager.
  MkEventManager::dispatchDelayedEvent(MkEventType::Application, "TO_BATTLE", 0, 0.0f, plat::Vector3{},
                                       kStartUpStepDelay);
  m_progress.gameInitialized = plat::Time::time();
}

void RompGame::update() {
  m_sceneManager->updateVisuals();
  if (m_uiSpriteEngine) m_uiSpriteEngine->update();
}

void RompGame::fixedUpdate() {
  const double t = plat::Time::time();
  // On the first step m_lastTime is 0, so dt spans the whole engine time so far.
  const double dt = t - m_lastTime;
  m_lastTime = t;
  // Scales motion to a base of 30 steps per second: with both adjustments at 1, a step of 1/30 s
  // gives 1.0 and a step of 0.02 s gives 0.6.
  BattleParams::TIMESCALE =
      static_cast<float>(dt) * 30.0f * BattleParams::TIMESCALE_ADJUSTMENT * BattleParams::TIMESCALE_ADJUSTMENT_2;

  // Placed ahead of the pause test, so splash sprites keep updating while the battle is paused.
  if (m_splashSpriteEngine) m_splashSpriteEngine->update();

  // A paused battle stops here; m_lastTime moved on, so the unpause brings no jump.
  if (BattleScene::m_paused) return;

  if (m_uiSpriteEngine2) m_uiSpriteEngine2->update();
  BattleScene::m_gameTime += static_cast<float>(dt);
  BattleScene::m_gameTimeDelta = static_cast<float>(dt);
  if (m_gameSpriteEngine) m_gameSpriteEngine->update();
  m_sceneManager->updateLogic();

  // Checked right after the logic step, where a pending swap takes effect, so the stage is stamped
  // in the same step. The negative start value makes it happen once.
  if (m_progress.sceneLoaded < 0 && m_battleScene && m_sceneManager->getCurrentScene() == m_battleScene.get())
    m_progress.sceneLoaded = t;
}

void RompGame::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  if (e.m_message == "TO_INITIALIZE") {
    initializeGame();
  } else if (e.m_message == "TO_BATTLE") {
    m_sceneManager->changeScene(m_battleScene.get());
    m_progress.battleRequested = plat::Time::time();
  }
}
