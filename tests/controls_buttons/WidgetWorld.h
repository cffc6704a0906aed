#pragma once
// A headless lobby screen for the touch widgets: the UI camera, the UI entity engine, the UI and splash
// sprite engines, the basic font, the audio manager with a click clip, and a per-frame loop that runs
// the touch list, the bus and the engines in the game's order. The battle scene's statics point at
// these for the test's length; a recorder keeps every State, Level, Scene and UIEffect event with the
// time it arrived.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/SoundBites.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "engine2d/FTouchManager.h"
#include "frame/AndroidBackButton.h"
#include "frame/AudioManager.h"
#include "frame/Frames.h"
#include "frame/MkEventManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Audio.h"
#include "platform/core/Camera.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/support/UiFrameLoop.h"

namespace widgets {

struct Posted {
  MkEventType type;
  std::string message;
  int value;
  double time;
  std::array<bool, 4> twists;  // BattleScene::m_activeTwists as the listener saw it
};

class Recorder : public IListenerDispatcher {
 public:
  Recorder() {
    for (MkEventType t : {MkEventType::State, MkEventType::Level, MkEventType::Scene, MkEventType::UIEffect})
      MkEventManager::addEventListener(this, t);
  }
  ~Recorder() override = default;
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    events.push_back({e.m_type, std::string(e.m_message.view()), e.m_int, plat::Time::time(), BattleScene::m_activeTwists});
  }
  // The messages of one type, in order (UIEffect left out unless asked for).
  std::vector<std::string> of(MkEventType type) const {
    std::vector<std::string> out;
    for (const Posted& p : events)
      if (p.type == type) out.push_back(p.message);
    return out;
  }
  int count(std::string_view message) const {
    int n = 0;
    for (const Posted& p : events) n += p.message == message ? 1 : 0;
    return n;
  }
  const Posted* first(std::string_view message) const {
    for (const Posted& p : events)
      if (p.message == message) return &p;
    return nullptr;
  }
  std::vector<Posted> events;
};

// What the entry behaviour and the game root do every rendered frame, for the parts under test.
using WidgetLoop = testsupport::UiFrameLoop;

// The screen is 1024 x 768; the UI camera maps the entity engine's origin to its centre.
constexpr plat::Vector2 kCentre{512, 384};

inline plat::Vector2 at(float dx, float dy) { return plat::Vector2{kCentre.x + dx, kCentre.y + dy}; }

class WidgetWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::HeadlessConfig config;
    config.frameRate = 60;
    driver = std::make_unique<plat::HeadlessDriver>(config);
    plat::Resources::setRoot(GAME_RESOURCE_DIR);
    FTouchManager::reset();
    RvDeviceInfo::resetToClassDefaults();
    BattleParams::restoreStartValues();
    Frames::fill();
    camObj = plat::SceneObject::create("UI Camera", plat::Vector3{0, 0, -250}, plat::Quaternion::identity());
    auto* cam = camObj.addComponent<plat::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 384;
    ui = std::make_unique<FEntityEngine>(40, cam, 8);
    uiSE = std::make_unique<FSpriteEngine>("UI/UIMaterial", cam, 8, 200, 1024, 1024, false, true);
    uiSE->set2dMode(true);
    splashSE = std::make_unique<FSpriteEngine>("UI/SplashMaterial", cam, 8, 10, 2560, 2560, false, true);
    splashSE->set2dMode(true);
    font = std::make_unique<FFontEngine>("Fonts/Badad", 500, cam, 8, false);
    font->spriteEngine().set2dMode(true);
    audioObj = plat::SceneObject::create("audio");
    audio = std::make_unique<AudioManager>(audioObj);
    audio->initialize();
    click = plat::AudioClip::silence("gui2", 0.5);

    BattleScene::m_uiEE = ui.get();
    BattleScene::p_uiSE = uiSE.get();
    BattleScene::p_splashSE = splashSE.get();
    BattleScene::m_fontEngine_Basic = font.get();
    BattleScene::m_sound_gui2 = click;
    BattleScene::m_currentMode = Modes::Original;
    BattleScene::m_roundNumber = 1;
    BattleScene::m_activeTwists = {true, false, true, true};
    SoundBites::resetRequests();

    auto* loop = plat::SceneObject::create("Loop").addComponent<WidgetLoop>();
    loop->ui = ui.get();
    loop->sprites = {uiSE.get(), splashSE.get()};
    loop->font = font.get();
    recorder = std::make_unique<Recorder>();
    baselineListeners = MkEventManager::stats().listenersInUse;
  }

  void TearDown() override {
    recorder.reset();
    BattleScene::m_uiEE = nullptr;
    BattleScene::p_uiSE = nullptr;
    BattleScene::p_splashSE = nullptr;
    BattleScene::m_fontEngine_Basic = nullptr;
    BattleScene::m_sound_gui2 = nullptr;
    BattleScene::m_currentMode = Modes::EMPTY;
    BattleScene::m_roundNumber = 0;
    BattleScene::m_activeTwists = {};
    AndroidBackButton::pressedEvent.clear();
    audio.reset();
    font.reset();
    splashSE.reset();
    uiSE.reset();
    ui.reset();
    MkEventManager::removeTimedEvents();
    FTouchManager::reset();
    Frames::clear();
    driver.reset();
  }

  void run(double seconds) { driver->runSeconds(seconds); }
  void script(const plat::InputScript& s) { driver->setScript(s); }
  double now() const { return plat::Time::time(); }

  float visualScale(int entity) const {
    const FEntity& e = ui->m_entities[static_cast<size_t>(entity)];
    return e.hasVisualData ? e.visualData.scale : 0.0f;
  }
  // Whether the click is playing on one of the pool's sources.
  bool clickPlaying() const {
    for (int i = 0; i < AudioManager::kEffectPoolSize; ++i) {
      plat::AudioSource* s = AudioManager::m_effectChannels[static_cast<size_t>(i)];
      if (s && s->isPlaying() && s->clip() == click) return true;
    }
    return false;
  }
  int listenersInUse() const { return MkEventManager::stats().listenersInUse; }

  std::unique_ptr<plat::HeadlessDriver> driver;
  plat::SceneObject camObj, audioObj;
  std::unique_ptr<FEntityEngine> ui;
  std::unique_ptr<FSpriteEngine> uiSE, splashSE;
  std::unique_ptr<FFontEngine> font;
  std::unique_ptr<AudioManager> audio;
  std::shared_ptr<plat::AudioClip> click;
  std::unique_ptr<Recorder> recorder;
  int baselineListeners = 0;
};

}  // namespace widgets
