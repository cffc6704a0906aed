#include "menu/MenuScene.h"

#include <algorithm>

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AudioManager.h"
#include "frame/EasyDebug.h"
#include "frame/FrameServices.h"
#include "frame/RvDeviceInfo.h"
#include "frame/Timer.h"
#include "menu/BriefingState.h"
#include "menu/CreditsState.h"
#include "menu/CustomBriefingState.h"
#include "menu/FaceCreditsButton.h"
#include "menu/LevelCardLayout.h"
#include "menu/MenuUIFrames.h"
#include "menu/MenuUILayout.h"
#include "menu/MutatorSelectState.h"
#include "menu/SlidingMenuState.h"
#include "platform/core/Camera.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/UrlOpener.h"
#include "services/PromoAddresses.h"
#include "services/QuilloAdManager.h"
#include "services/RvSaveInterface.h"
#include "services/SaveDataKeys.h"

namespace {

constexpr const char* kLoadingPlaneName = "LoadingPlane";
constexpr const char* kFirstLaunchKey = "EverLaunchedVersion15";
constexpr float kWideAspect = 1.59f;
constexpr float kCurtainHeight = 768;     // the curtain frame's height, kept when it is stretched
constexpr float kCurtainTopHeight = 455;  // the curtain top's
constexpr float kLogoScale = 0.92f, kLogoScaleTall = 0.8f;
constexpr float kLogoDrop = 300, kTopDrop = 300, kTopRise = 250;
constexpr float kLogoInTime = 0.5f, kTopInTime = 0.4f, kTopOutTime = 0.4f, kLogoOutTime = 0.3f;
constexpr float kTopMenuTime = 0.3f, kTopMenuStagger = 0.02f;
constexpr float kHostDepth = -9;

bool isTall() { return BattleParams::IPHONE_ASPECT_RATIO; }
bool isSmall() { return BattleParams::SCREENSIZE_MULTIPLIER == 0.5f; }

// The top buttons' correction: the small screen's, else the tall screen's.
plat::Vector3 topButtonCorrection() {
  if (isSmall()) return MenuUILayout::faceCreditsPlus;
  if (isTall()) return MenuUILayout::faceCreditsPlus2;
  return {};
}

plat::Camera* cameraOf(plat::SceneObject obj) { return obj ? obj.getComponent<plat::Camera>() : nullptr; }

struct Materials {
  const char* levelCards;
  const char* curtain;
  const char* curtainTop;
  const char* director;
  const char* logLine;
};

// The menu's art by device memory: from 720 MB the best, from 512 MB the low set, below it the least.
const Materials& materialsFor(int memoryMB) {
  static const Materials best{"graphics/LevelCardMaterial", "graphics/esirippu", "graphics/esirippu-yla",
                              "graphics/DirectorUIMaterial", "Best quality"};
  static const Materials low{"graphics/LevelCardMaterial-low", "graphics/esirippu-low", "graphics/esirippu-yla-low",
                             "graphics/DirectorUIMaterial-low", "Low quality"};
  static const Materials least{"graphics/LevelCardMaterial-superlow", "graphics/esirippu-low",
                               "graphics/esirippu-yla-low", "graphics/DirectorUIMaterial-low", "Minimum quality"};
  if (memoryMB >= RvDeviceInfo::QUALITY_LOW_MEM_LIMIT) return best;
  if (memoryMB >= RvDeviceInfo::QUALITY_LOWEST_MEM_LIMIT) return low;
  return least;
}

// An engine goes with its scene objects (the mesh object and the transform helper).
void dropEngine(std::unique_ptr<FSpriteEngine>& engine) {
  if (!engine) return;
  engine->destroy();
  if (engine->m_transformHelper.alive()) plat::SceneObject::destroy(engine->m_transformHelper);
  engine.reset();
}

}  // namespace

MenuScene::MenuScene(BattleScene* battleScene, plat::Camera* uiCamera) : p_game(battleScene) {
  if (uiCamera) p_uiCamera = uiCamera->object();
  if (plat::Camera* main = plat::Camera::main()) m_backgroundCamera = main->object();
  m_fontEngine = BattleScene::m_fontEngine_Basic;
  m_UIstateMachine = StateMachine(this);
  loadFrames();
}

MenuScene::~MenuScene() {
  destroy();
  // The screens may still be named by the bus or the back key: they leave both with their objects.
}

void MenuScene::loadFrames() { MenuUIFrames::loadMenuFrames(); }

bool MenuScene::isPlayableGameMode(Modes mode) {
  switch (mode) {
    case Modes::Original:
    case Modes::Phantom:
    case Modes::FatLady:
    case Modes::RoyalRumble:
    case Modes::LastManStanding:
    case Modes::Powerups:
    case Modes::Tutorial:
    case Modes::Rapido:
      return true;
    case Modes::EMPTY:
      break;
  }
  return false;
}

// ----------------------------------------------------------------------------------------------------
// places

plat::Vector3 MenuScene::facebookButtonShownPosition() {
  return MenuUILayout::facebookButtonPosition * BattleParams::SCREENSIZE_MULTIPLIER - topButtonCorrection();
}

plat::Vector3 MenuScene::creditsButtonShownPosition() {
  return MenuUILayout::creditsButtonPosition * BattleParams::SCREENSIZE_MULTIPLIER - topButtonCorrection();
}

plat::Vector3 MenuScene::logoShownPosition() {
  return MenuUILayout::logoPosition + (isTall() ? MenuUILayout::logoPlus : plat::Vector3{});
}

plat::Vector3 MenuScene::curtainTopShownPosition() { return MenuUILayout::curtainTopPosition; }

// ----------------------------------------------------------------------------------------------------
// load

void MenuScene::load() {
  // A visit still up (or a hand-over still waiting for its teardown) ends first.
  if (m_updateLogic || m_teardownPending || m_entityEngine) destroy();
  ++m_loadCount;
  m_firstScreenShown = false;

  if (plat::Camera* main = cameraOf(m_backgroundCamera)) main->enabled = true;
  m_updateLogic = false;
  m_UIstateMachine = StateMachine(this);
  m_fontEngine = BattleScene::m_fontEngine_Basic;

  makeEngines();
  makeCurtain();
  stretchToWideScreen();
  makeTopButtons();
  MkEventManager::addEventListener(this, MkEventType::Scene);
  makeScreens();

  m_updateLogic = true;
  plat::Resources::unloadUnusedAssets();
  if (plat::SceneObject plane = plat::SceneObject::find(kLoadingPlaneName)) plat::SceneObject::destroy(plane);
}

void MenuScene::makeEngines() {
  const Materials& m = materialsFor(RvDeviceInfo::memoryCapacity);
  plat::Camera* ui = cameraOf(p_uiCamera);
  const float scale = BattleParams::SCREENSIZE_MULTIPLIER;
  auto make = [&](const char* material, int sprites, int atlas, plat::Vector3 position) {
    auto e = std::make_unique<FSpriteEngine>(material, ui, kLayer, sprites, atlas, atlas, false, true);
    e->set2dMode(true);
    if (e->m_sceneProp) {
      plat::Transform t = e->m_sceneProp.transform();
      t.setPosition(t.position() + position);
      t.setLocalScale(plat::Vector3{scale, scale, scale});
      plat::SceneObject::dontDestroyOnLoad(e->m_sceneProp);
    }
    if (e->m_transformHelper) plat::SceneObject::dontDestroyOnLoad(e->m_transformHelper);
    return e;
  };
  plat::Vector3 cards = LevelCardLayout::allCardsPos;
  if (isSmall())
    cards += LevelCardLayout::allCardsPlus2;
  else if (isTall())
    cards += LevelCardLayout::allCardsPlus;
  m_levelCardSpriteEngine = make(m.levelCards, kLevelCardSprites, 2048, cards);
  m_backgroundSpriteEngine = make(m.curtain, kSprites, 1024, plat::Vector3{});
  m_background2SpriteEngine = make(m.curtainTop, kSprites, 1024, plat::Vector3{0, 0, -8});
  // The host stands in front of the curtain top (which the 4:3 screens keep during his screens): his
  // engine lies nearer the camera than the curtain top's (-8), behind the texts' (-10).
  directorEngine = make(m.director, kSprites, 1024, MenuUILayout::briefingCardPosition + plat::Vector3{0, 0, kHostDepth});
  EasyDebug::Log("P", m.logLine);

  m_entityEngine = std::make_unique<FEntityEngine>(kEntities, cameraOf(p_uiCamera), kLayer);
  if (m_fontEngine && m_fontEngine->spriteEngine().m_sceneProp)
    plat::SceneObject::dontDestroyOnLoad(m_fontEngine->spriteEngine().m_sceneProp);
}

void MenuScene::makeCurtain() {
  FEntityEngine& ee = *m_entityEngine;
  m_backgroundSpriteEntity = ee.addEntity(EntityType::Effect, plat::Vector3{});
  if (m_backgroundSpriteEntity >= 0) {
    m_curtain = ee.createEntitySprite(m_backgroundSpriteEntity, m_backgroundSpriteEngine.get(),
                                      MenuUILayout::curtainPosition, MenuUIFrames::getFrame(MenuUIFrames::BackgroundCurtain));
    if (m_curtain >= 0) m_backgroundSpriteEngine->setSpriteOrder(m_curtain, 10, true);
  }
  m_backgroundSpriteEntity2 = ee.addEntity(EntityType::Effect, plat::Vector3{});
  if (m_backgroundSpriteEntity2 >= 0) {
    FSpriteEngine* top = m_background2SpriteEngine.get();
    const plat::Vector3 topPlace = MenuUILayout::curtainTopPosition + (isTall() ? MenuUILayout::curtainTopPlus : plat::Vector3{});
    m_curtainTop = ee.createEntitySprite(m_backgroundSpriteEntity2, top, topPlace,
                                         MenuUIFrames::getFrame(MenuUIFrames::ForegroundCurtainTopAndShadow));
    if (m_curtainTop >= 0) top->setSpriteOrder(m_curtainTop, -20, true);
    const plat::Vector3 logoPlace = MenuUILayout::hiddenPosition + (isTall() ? MenuUILayout::logoPlus : plat::Vector3{});
    m_logo = ee.createEntitySprite(m_backgroundSpriteEntity2, top, logoPlace, MenuUIFrames::getFrame(MenuUIFrames::Logo));
    if (m_logo >= 0) {
      top->setSpriteOrder(m_logo, 100, true);
      top->setSpriteScale(m_logo, isTall() ? kLogoScaleTall : kLogoScale);
    }
  }
}

void MenuScene::stretchToWideScreen() {
  plat::Camera* main = cameraOf(m_backgroundCamera);
  if (!main || main->aspect() <= kWideAspect) return;
  const int pixels = plat::Screen::width();
  const float width = pixels > 1024 ? RvDeviceInfo::screenWidthUIScaled
                                    : RvDeviceInfo::screenInverseScaleFactor * static_cast<float>(pixels);
  if (m_curtain >= 0) m_backgroundSpriteEngine->setSpriteDimensions(m_curtain, width, kCurtainHeight);
  if (m_curtainTop >= 0) m_background2SpriteEngine->setSpriteDimensions(m_curtainTop, width, kCurtainTopHeight);
}

void MenuScene::makeTopButtons() {
  FEntityEngine* ee = m_entityEngine.get();
  FSpriteEngine* top = m_background2SpriteEngine.get();
  m_facebookButton = std::make_unique<FaceCreditsButton>(this, ee, top, m_fontEngine,
                                                         MenuUIFrames::getFrame(MenuUIFrames::FacebookButton), "Facebook");
  m_creditsButton = std::make_unique<FaceCreditsButton>(this, ee, top, m_fontEngine,
                                                        MenuUIFrames::getFrame(MenuUIFrames::CreditsButton), "Credits");
  for (FaceCreditsButton* b : {m_facebookButton.get(), m_creditsButton.get()}) {
    if (b->m_entityId < 0) continue;
    ee->setEntityPosition(b->m_entityId, MenuUILayout::hiddenPosition);
    if (b->m_base >= 0) top->setSpriteOrder(b->m_base, 10, true);
  }
  // The social-page button first in the touch routing.
  if (m_facebookButton->m_entityId >= 0) ee->setEntityOrder(m_facebookButton->m_entityId, 1e10f);
  // Not on screen yet: the battle's "instantHideFaceCredits" corrects the flag right after the load.
  areMenuTopButtonsShown = true;
}

void MenuScene::makeScreens() {
  // Made at the first visit and kept: every later visit re-enters the same screens.
  if (!m_briefingState) m_briefingState = std::make_unique<BriefingState>(this);
  if (!m_creditsState) m_creditsState = std::make_unique<CreditsState>(this);
  if (!customBriefingState) customBriefingState = std::make_unique<CustomBriefingState>(this);
  if (!mutatorSelectState) mutatorSelectState = std::make_unique<MutatorSelectState>(this);
  if (!m_slidingState) m_slidingState = std::make_unique<SlidingMenuState>(this);
  CustomBriefingState::menuScene = this;
  MutatorSelectState::menuScene = this;
}

// ----------------------------------------------------------------------------------------------------
// steps

void MenuScene::updateLogic() {
  if (!m_updateLogic) return;
  ++m_logicSteps;
  ++m_stepDepth;
  m_UIstateMachine.update();
  --m_stepDepth;
  if (m_teardownPending && m_stepDepth == 0) runPendingTeardown();
}

void MenuScene::updateVisuals() {
  updateMusicFade();
  if (!m_updateLogic) return;
  ++m_visualSteps;
  // The carousel and every button's touch run inside the entity engine's update; a hand-over started
  // there is finished once the update has returned.
  ++m_stepDepth;
  m_entityEngine->update();
  --m_stepDepth;
  if (m_teardownPending) {
    if (m_stepDepth == 0) runPendingTeardown();
    return;
  }
  // The basic font is the battle's: the battle's own visual step updates it (once a frame) right after
  // this one, so it is not stepped here as well.
  m_backgroundSpriteEngine->update();
  m_background2SpriteEngine->update();
  directorEngine->update();
  m_levelCardSpriteEngine->update();
}

void MenuScene::updateMusicFade() {
  if (BattleParams::LOW_END_SOUND || m_backgroundMusicVolume >= 1) return;
  m_backgroundMusicVolume += kMusicFadeStep;
  // A hundred steps of 0.01 end on 1 exactly, whatever the float sum's last digit.
  if (m_backgroundMusicVolume > 1 - kMusicFadeStep / 2) m_backgroundMusicVolume = 1;
  AudioManager::setVolume("music1", m_backgroundMusicVolume);
}

// ----------------------------------------------------------------------------------------------------
// screens

void MenuScene::briefingStateSelected() {
  if (!m_updateLogic) {
    plat::Log::warning("MenuScene: the briefing needs a loaded menu; nothing opened");
    return;
  }
  m_UIstateMachine.changeState(m_briefingState.get());
  if (isTall()) MkEventManager::dispatchEvent(MkEventType::Scene, "hideTop");
}

void MenuScene::customBriefingSelected(CustomBriefingOptions option, std::string_view optionalMessage) {
  if (!m_updateLogic) {
    plat::Log::warningF("MenuScene: a host message needs a loaded menu; \"{0}\" is not shown", {optionalMessage});
    return;
  }
  m_UIstateMachine.changeState(customBriefingState.get());
  customBriefingState->initialize(option, optionalMessage);
  if (isTall()) MkEventManager::dispatchEvent(MkEventType::Scene, "hideTop");
}

void MenuScene::mutatorStateSelected(Modes mode) {
  if (!m_updateLogic) {
    plat::Log::warning("MenuScene: the costume screen needs a loaded menu; nothing opened");
    return;
  }
  m_UIstateMachine.changeState(mutatorSelectState.get());
  mutatorSelectState->initialize(mode);
  if (isTall()) MkEventManager::dispatchEvent(MkEventType::Scene, "hideTop");
}

// ----------------------------------------------------------------------------------------------------
// the hand-over

void MenuScene::levelSelected(Modes mode) {
  if (!isPlayableGameMode(mode)) {
    plat::Log::warningF("MenuScene: mode {0} cannot be played", {static_cast<int>(mode)});
    return;
  }
  if (m_teardownPending) {
    plat::Log::infoF("MenuScene: a play style is already being started; mode {0} is ignored", {static_cast<int>(mode)});
    return;
  }
  QuilloAdManager::abortIncomingAdDisplay();
  if (mode != Modes::Phantom && mode != Modes::FatLady) {
    const auto& sigs = BattleScene::m_sound_spot_signature;
    AudioManager::playEffect(sigs[static_cast<size_t>(plat::Random::range(0, static_cast<int>(sigs.size())))], 1);
  }
  BattleScene::m_currentMode = mode;
  BattleScene::m_menuMode = false;
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "to setup", -1, -1.0f, plat::Vector3{}, kSetupDelay);
  // From inside the menu's own step (a card's or a button's touch, or a dispatch they started) the
  // engines are still in use by the callers on the stack: the teardown waits until they have returned.
  if (m_stepDepth > 0) {
    m_teardownPending = true;
    return;
  }
  destroy();
}

void MenuScene::runPendingTeardown() {
  m_teardownPending = false;
  destroy();
}

void MenuScene::destroy() {
  m_teardownPending = false;
  FEntityEngine* ee = m_entityEngine.get();
  // 1. The top buttons, the curtain and the curtain top.
  for (auto* b : {&m_facebookButton, &m_creditsButton})
    if (*b) (*b)->destroy();
  if (ee) {
    for (int* id : {&m_backgroundSpriteEntity, &m_backgroundSpriteEntity2}) {
      if (*id != -1 && ee->isAlive(*id)) ee->removeEntity(*id);
      *id = -1;
    }
  }
  m_curtain = m_curtainTop = m_logo = -1;
  // 2. What nothing holds any more (the menu's atlases stay cached until the next visit's load, as
  //    their engines still hold them here).
  if (ee) plat::Resources::unloadUnusedAssets();
  // 3. The visit is over; the current screen exits (its messages to the menu are no longer acted on).
  m_updateLogic = false;
  if (m_UIstateMachine.getCurrentState()) m_UIstateMachine.changeState(nullptr);
  // 4. The engines.
  m_facebookButton.reset();
  m_creditsButton.reset();
  dropEngine(m_levelCardSpriteEngine);
  dropEngine(m_backgroundSpriteEngine);
  dropEngine(m_background2SpriteEngine);
  dropEngine(directorEngine);
  if (m_entityEngine) {
    m_entityEngine->destroy();
    m_entityEngine.reset();
  }
  // 5. The fade starts again from silence at the next visit; the bus forgets the menu.
  m_backgroundMusicVolume = 0;
  m_firstScreenShown = false;
  MkEventManager::removeEventListeners(this);
}

// ----------------------------------------------------------------------------------------------------
// Scene messages

void MenuScene::beginVisit() {
  MkEventManager::dispatchEvent(MkEventType::Scene, "showLogo");
  if (BattleParams::LOW_END_SOUND)
    AudioManager::stop("music1");
  else
    AudioManager::play("music1", BattleScene::m_sound_title_music, true, 0);
  // A game left for the menu while paused leaves the global timer pause on; the menu's screens count
  // with timers.
  Timer::globalResume();
  if (RvSaveInterface::loadValueInt(kFirstLaunchKey) == 1) {
    m_UIstateMachine.changeState(m_slidingState.get());
  } else {
    briefingStateSelected();
    RvSaveInterface::saveValue(kFirstLaunchKey, 1);
  }
  m_firstScreenShown = m_updateLogic;
}

void MenuScene::showLogo() {
  FSpriteEngine* top = m_background2SpriteEngine.get();
  if (!top || m_logo < 0) return;
  const plat::Vector3 l = logoShownPosition();
  top->removeTweens(m_logo);
  top->addTweenToSprite(m_logo, TweenProperty::position, TweenStyle::in_out_cubic, l + plat::Vector3{0, kLogoDrop, 0}, l,
                        kLogoInTime, 0);
}

void MenuScene::showTop() {
  FSpriteEngine* top = m_background2SpriteEngine.get();
  if (!top) return;
  const plat::Vector3 t = curtainTopShownPosition();
  if (m_logo >= 0) top->removeTweens(m_logo);
  if (m_curtainTop >= 0) {
    top->removeTweens(m_curtainTop);
    top->addTweenToSprite(m_curtainTop, TweenProperty::position, TweenStyle::in_out_cubic, t + plat::Vector3{0, kTopDrop, 0},
                          t, kTopInTime, 0);
  }
  showLogo();
}

void MenuScene::hideTop() {
  FSpriteEngine* top = m_background2SpriteEngine.get();
  if (!top) return;
  const plat::Vector3 t = curtainTopShownPosition();
  const plat::Vector3 l = logoShownPosition();
  if (m_curtainTop >= 0) {
    top->removeTweens(m_curtainTop);
    top->addTweenToSprite(m_curtainTop, TweenProperty::position, TweenStyle::in_out_cubic, t, t + plat::Vector3{0, kTopRise, 0},
                          kTopOutTime, 0);
  }
  if (m_logo >= 0) {
    top->removeTweens(m_logo);
    top->addTweenToSprite(m_logo, TweenProperty::position, TweenStyle::in_out_cubic, l, l + plat::Vector3{0, kTopRise, 0},
                          kLogoOutTime, 0);
  }
}

// The two top buttons slide down into their places (the facebook button first) or up out of sight
// (the credits button first).
void MenuScene::slideTopMenu(bool show) {
  if (areMenuTopButtonsShown == show) return;
  FEntityEngine* ee = m_entityEngine.get();
  const plat::Vector3 rise{0, TOP_BUTTON_HIDDEN_HEIGHT, 0};
  struct Slide {
    FaceCreditsButton* button;
    plat::Vector3 place;
    float delay;
  };
  for (const Slide& s : {Slide{m_facebookButton.get(), facebookButtonShownPosition(), show ? 0.0f : kTopMenuStagger},
                         Slide{m_creditsButton.get(), creditsButtonShownPosition(), show ? kTopMenuStagger : 0.0f}}) {
    if (!ee || !s.button || !ee->isAlive(s.button->m_entityId)) continue;
    ee->removeEntityTweens(s.button->m_entityId);
    const plat::Vector3 hidden = s.place + rise;
    ee->addEntityTween(s.button->m_entityId, TweenProperty::position, TweenStyle::in_out_cubic, show ? hidden : s.place,
                       show ? s.place : hidden, kTopMenuTime, s.delay);
  }
  areMenuTopButtonsShown = show;
}

void MenuScene::openAddress(const std::string& address, std::string_view what) {
  if (address.empty()) return;  // no page is set
  std::string why;
  if (!PromoAddresses::isAllowed(address, &why)) {
    plat::Log::warningF("MenuScene: the {0} ({1}) is not opened: {2}", {what, address, why});
    return;
  }
  plat::UrlOpener* urls = FrameServices::urls();
  if (!urls) {
    plat::Log::warningF("MenuScene: no web-address opener is attached; the {0} is not opened", {what});
    return;
  }
  if (!urls->open(address)) plat::Log::warningF("MenuScene: the {0} ({1}) could not be opened", {what, address});
}

void MenuScene::handleEvent(int slot) {
  // Between visits, and while a visit is being torn down, the menu acts on nothing.
  if (!m_updateLogic) return;
  const CEvent& e = MkEventManager::getEvent(slot);
  const std::string_view msg = e.m_message.view();
  if (msg == "to menu") {
    beginVisit();
  } else if (msg == "showLogo") {
    showLogo();
  } else if (msg == "showTop") {
    showTop();
  } else if (msg == "hideTop") {
    hideTop();
  } else if (msg == "showTopMenu") {
    slideTopMenu(true);
  } else if (msg == "hideTopMenu") {
    slideTopMenu(false);
  } else if (msg == "instantHideFaceCredits") {
    areMenuTopButtonsShown = false;
  } else if (msg == "exitMainMenuState") {
    m_UIstateMachine.changeState(m_slidingState.get());
  } else if (msg == "Credits") {
    if (isTall()) MkEventManager::dispatchEvent(MkEventType::Scene, "hideTop");
    m_UIstateMachine.changeState(m_creditsState.get());
  } else if (msg == "Facebook") {
    openAddress(socialPageAddress, "social page");
    if (plat::KeyValueStore* store = RvSaveInterface::store())
      store->set(SaveDataKeys::FB_VISITED, 1);
    else
      RvSaveInterface::saveValue(SaveDataKeys::FB_VISITED, 1);
  } else if (msg == "PromoTop") {
    openAddress(promoPageAddress, "store page");
  } else if (msg == "GameCenter") {
    // nothing on this platform
  } else {
    plat::Log::errorF("SHOULD NOT BE HERE! Cause event: {0}", {msg});
  }
}
