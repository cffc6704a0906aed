/*
 * Drives whole game runs from creation to the battle scene and reads the outcome from the game's
 * statics, sprite engines, scene manager and event bus. Each test makes its own GameRun, steps its
 * driver by frames or until a condition holds, and then checks. A frame lasts 1/60 s and a fixed
 * step normally 0.02 s, so some frames hold no fixed step; tests that depend on one wait for the
 * engine's step counter to rise. A scene change is only a request until a fixed step carries it
 * out, so the order of asking, stepping and reading matters.
 */
#include <cmath>
#include <string>

#include "RoadSupport.h"
#include "battle/BattleSetupState.h"
#include "engine2d/FSpriteEngine.h"
#include "platform/core/Camera.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "tests/support/CountingAllocator.h"

namespace {

using road::GameRun;

// Upper time bounds add one frame, since a delay that runs out between two frames is only acted on
// in the later one.
constexpr double kFrame = 1.0 / 60.0;
// Absorbs rounding in times that are summed up frame by frame.
constexpr double kEps = 1e-6;

TEST(FrameRoadStartUp, CreationStartAndTheTwoDelayedStagesThenTheSwapAtTheNextFixedStep) {
  // Declared before the run, so it is destroyed after it: the run is handed its address.
  plat::Services services;
  GameRun run(road::config(), &services);
  Main* m = run.main();
  ASSERT_NE(m, nullptr);

  // At creation: statistics counted once, device metrics on the same object, root and audio manager.
  EXPECT_TRUE(ExtraStatistics::isInitialized);
  EXPECT_EQ(services.store().getInt("returnsTotal"), 1);
  EXPECT_NE(m->object().getComponent<RvDeviceInfo>(), nullptr);
  EXPECT_EQ(RvDeviceInfo::memoryCapacity, 2048);
  ASSERT_NE(m->game(), nullptr);
  EXPECT_NE(m->audioManager(), nullptr);
  EXPECT_EQ(plat::Application::targetFrameRate(), 60);
  EXPECT_EQ(m->game()->m_uiSpriteEngine, nullptr);  // nothing more before start
  RompGame& g = run.game();
  // A reference, not a copy, so the waits below see the times change as frames go by. A time below
  // 0 stands for a stage not reached yet.
  const RompGame::StartUpProgress& p = g.progress();

  // At start: the UI camera, two engines, the audio sources and "TO_INITIALIZE" waiting.
  ASSERT_TRUE(run.driver.step());
  EXPECT_GE(p.started, 0);
  EXPECT_NE(g.m_uiSpriteEngine, nullptr);
  EXPECT_NE(g.m_splashSpriteEngine, nullptr);
  // Only two of the four engines exist now; the second UI engine and the in-game engine wait for
  // the first delayed stage.
  EXPECT_EQ(g.m_uiSpriteEngine2, nullptr);
  EXPECT_EQ(g.m_gameSpriteEngine, nullptr);
  EXPECT_NE(RompGame::uiCamera(), nullptr);
  EXPECT_NE(AudioManager::m_music_channel_1, nullptr);
  EXPECT_EQ(MkEventManager::heldEventCount(), 1);
  EXPECT_TRUE(BattleScene::m_paused);

  // "TO_INITIALIZE" in the first frame past 0.2 s after start.
  ASSERT_TRUE(run.stepUntil([&] { return p.gameInitialized >= 0; }));
  EXPECT_GE(p.gameInitialized - p.started, 0.2 - kEps);
  // With a delay of 0.2 s and a frame of 1/60 s, the stage has to come between 0.2 and about
  // 0.2167 s after start.
  EXPECT_LE(p.gameInitialized - p.started, 0.2 + kFrame + kEps);
  EXPECT_NE(g.m_uiSpriteEngine2, nullptr);
  EXPECT_NE(g.m_gameSpriteEngine, nullptr);
  ASSERT_NE(g.m_battleScene, nullptr);
  EXPECT_EQ(g.m_battleScene->name(), "BattleScene");
  EXPECT_FALSE(BattleScene::m_paused);  // made, so unpaused
  EXPECT_EQ(BattleScene::p_uiSE, g.m_uiSpriteEngine.get());
  EXPECT_EQ(BattleScene::p_uiSE2, g.m_uiSpriteEngine2.get());
  EXPECT_EQ(BattleScene::p_splashSE, g.m_splashSpriteEngine.get());
  EXPECT_EQ(BattleScene::p_gameSE, g.m_gameSpriteEngine.get());
  EXPECT_EQ(Frames::getFrame(Frames::Note1), (FFrame{130, 0, 128, 106}));
  EXPECT_EQ(g.sceneManager().getPendingScene(), nullptr);

  // "TO_BATTLE" 0.2 s later asks for the scene; nothing swaps within that frame.
  ASSERT_TRUE(run.stepUntil([&] { return p.battleRequested >= 0; }));
  EXPECT_GE(p.battleRequested - p.gameInitialized, 0.2 - kEps);
  EXPECT_LE(p.battleRequested - p.gameInitialized, 0.2 + kFrame + kEps);
  // Pending and current are checked as a pair: the request has been noted, yet no scene is
  // running.
  EXPECT_EQ(g.sceneManager().getPendingScene(), g.m_battleScene.get());
  EXPECT_EQ(g.sceneManager().getCurrentScene(), nullptr);

  // The swap at the end of the next fixed step.
  const int64_t stepsBefore = plat::Engine::stats().fixedSteps;
  ASSERT_TRUE(run.stepUntil([&] { return plat::Engine::stats().fixedSteps > stepsBefore; }));
  // Exactly one step, because a frame of about 0.0167 s is shorter than a step of 0.02 s and
  // cannot hold two.
  EXPECT_EQ(plat::Engine::stats().fixedSteps, stepsBefore + 1);
  EXPECT_EQ(g.sceneManager().getCurrentScene(), g.m_battleScene.get());
  EXPECT_EQ(g.sceneManager().getPendingScene(), nullptr);
  EXPECT_GT(p.sceneLoaded, p.battleRequested);
  // The wait for the swap is at most one fixed step plus one frame: 0.02 + 0.0167, or about 0.037
  // s after the request.
  EXPECT_LE(p.sceneLoaded, p.battleRequested + plat::Time::fixedDeltaTime() + kFrame + kEps);

  // Only the first run's hand-over to the tutorial's lobby ("to setup") is left waiting on the bus, and
  // the summary says where the start-up got to.
  EXPECT_EQ(MkEventManager::heldEventCount(), 1);
  const std::string summary = app::startupSummary();
  EXPECT_NE(summary.find("\"BattleScene\""), std::string::npos) << summary;
  EXPECT_EQ(summary.find("not reached"), std::string::npos) << summary;
}

TEST(FrameRoadStartUp, SummaryOfAStartUpCutShort) {
  GameRun run;
  // Three frames make 0.05 s, a quarter of the 0.2 s that the first delayed stage waits.
  run.driver.runFrames(3);  // past start, before "TO_INITIALIZE"
  const std::string summary = app::startupSummary();
  EXPECT_NE(summary.find("\"TO_INITIALIZE\" not reached"), std::string::npos) << summary;
  EXPECT_NE(summary.find("did not reach the battle scene"), std::string::npos) << summary;
}

TEST(FrameRoadStartUp, FourSpriteEnginesAndTheUiCamera) {
  GameRun run;
  // Stopping after the first frame would not do: the in-game and second UI engines are still null
  // then.
  ASSERT_TRUE(run.reachBattle());
  RompGame& g = run.game();
  plat::Camera* ui = RompGame::uiCamera();
  plat::Camera* mainCam = plat::Camera::main();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(mainCam, nullptr);
  // If both were the same camera, the camera column of the table could not tell the in-game engine
  // from the others.
  ASSERT_NE(mainCam, ui);

  struct Case {
    const char* name;
    const FSpriteEngine* engine;
    const char* material;
    plat::Camera* camera;
    // One atlas number serves for both width and height, as the textures are square.
    int layer, capacity, atlas;
    bool twoD;
    float globalScale;
  };
  // The in-game engine stands apart from the three UI engines: it draws through the main camera on
  // layer 9, is not in 2D mode and is scaled by 0.01. The second UI engine shares its material and
  // atlas size but takes the device's UI scale.
  const Case cases[] = {
      {"first UI", g.m_uiSpriteEngine.get(), "UI/UIMaterial", ui, 8, 200, 1024, true, 1},
      {"splash", g.m_splashSpriteEngine.get(), "UI/SplashMaterial", ui, 8, 10, 2560, true, 1},
      {"in-game", g.m_gameSpriteEngine.get(), "Effects/IngameSpriteMaterial", mainCam, 9, 20, 512, false, 0.01f},
      {"second UI", g.m_uiSpriteEngine2.get(), "Effects/IngameSpriteMaterial", ui, 8, 50, 512, true,
       RvDeviceInfo::uiScale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves the test on a null engine, since the checks below go through the pointer.
    ASSERT_NE(c.engine, nullptr);
    EXPECT_EQ(c.engine->m_materialPath, c.material);
    EXPECT_EQ(c.engine->m_currentCam, c.camera);
    EXPECT_EQ(c.engine->m_sceneProp.layer(), c.layer);
    EXPECT_EQ(c.engine->capacity(), c.capacity);
    EXPECT_EQ(c.engine->m_textureWidth, c.atlas);
    EXPECT_EQ(c.engine->m_textureHeight, c.atlas);
    EXPECT_FALSE(c.engine->m_useDynamicMeshResizing);
    EXPECT_TRUE(c.engine->m_useTweener);
    EXPECT_NE(c.engine->m_tweener, nullptr);
    EXPECT_EQ(c.engine->m_2dMode, c.twoD);
    EXPECT_FLOAT_EQ(c.engine->m_globalScale, c.globalScale);
  }
  // Turned there and back about its up axis: no rotation.
  EXPECT_LT(plat::Quaternion::angle(g.m_gameSpriteEngine->m_sceneProp.transform().rotation(),
                                    plat::Quaternion::identity()),
            0.01f);
  // The turning object is gone again.
  EXPECT_FALSE(plat::SceneObject::find("SpriteEngineRotation"));

  plat::SceneObject camObj = plat::SceneObject::find("UI Camera");
  ASSERT_TRUE(camObj);
  EXPECT_EQ(camObj.getComponent<plat::Camera>(), ui);
  EXPECT_TRUE(ui->orthographic);
  EXPECT_FLOAT_EQ(ui->orthographicSize, RvDeviceInfo::uiOrthographicSize);
  // The line above ties the size to the device's figure; this one pins that figure for the default
  // screen, so a wrong formula cannot agree with itself.
  EXPECT_FLOAT_EQ(ui->orthographicSize, 384);
  EXPECT_FLOAT_EQ(ui->depth, 1);
  // 256 is 1 << 8, so this camera draws layer 8 alone, the layer the table above gives to the
  // three UI engines.
  EXPECT_EQ(ui->cullingMask, 256u);
  EXPECT_FLOAT_EQ(ui->nearClipPlane, 1);
  EXPECT_FLOAT_EQ(ui->farClipPlane, 500);
  EXPECT_EQ(ui->clearFlags, plat::ClearFlags::Depth);
  EXPECT_EQ(camObj.transform().position(), (plat::Vector3{0, 0, -250}));
  EXPECT_EQ(camObj.transform().rotation(), plat::Quaternion::identity());
  EXPECT_FLOAT_EQ(RvDeviceInfo::screenPixelInWorldPixels, 0.79998779296875f);
  // The stage camera leaves the UI layer to the UI camera.
  EXPECT_EQ(mainCam->cullingMask & 256u, 0u);
}

TEST(FrameRoadStartUp, DeviceFlagsAndMaterialsByScreenAndMemory) {
  struct Case {
    const char* name;
    int w, h, memoryMB;
    bool lowEnd, notFourByThree;
    const char* uiMaterial;
    const char* splashMaterial;
  };
  // The rows sit on both sides of each limit. Memory turns from low-end to normal between 511 and
  // 512 MB, and the low materials apply at a height of 480 but not at 481. Shape is judged apart
  // from size: 640 x 480 and 2048 x 1536 are both 4:3, while 1136 x 640 is about 1.78 and sets the
  // flag.
  const Case cases[] = {
      {"511 MB is low-end", 1024, 768, 511, true, false, "UI/UIMaterial", "UI/SplashMaterial"},
      {"512 MB is not", 1024, 768, 512, false, false, "UI/UIMaterial", "UI/SplashMaterial"},
      {"2048 x 1536 is 4:3", 2048, 1536, 2048, false, false, "UI/UIMaterial", "UI/SplashMaterial"},
      {"1136 x 640", 1136, 640, 2048, false, true, "UI/UIMaterial", "UI/SplashMaterial"},
      {"1920 x 1080", 1920, 1080, 2048, false, true, "UI/UIMaterial", "UI/SplashMaterial"},
      {"480 high takes the low materials", 640, 480, 2048, false, false, "UI/UIMaterial-low", "UI/SplashMaterial-low"},
      {"481 high does not", 855, 481, 2048, false, true, "UI/UIMaterial", "UI/SplashMaterial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row needs a run of its own, because flags, paths and engines are settled during
    // start-up. The run ends with the loop's pass, before the next one is made.
    GameRun run(road::config(c.w, c.h, c.memoryMB));
    ASSERT_TRUE(run.driver.step());  // start
    const RompGame& g = run.game();
    EXPECT_EQ(BattleParams::LOW_END, c.lowEnd);
    EXPECT_EQ(BattleParams::IPHONE_ASPECT_RATIO, c.notFourByThree);
    EXPECT_EQ(g.uiMaterialPath, c.uiMaterial);
    // This field carries the splash material's path, which is also what the splash engine is
    // checked against below.
    EXPECT_EQ(g.uiButtonMaterialPath, c.splashMaterial);
    EXPECT_EQ(g.m_uiSpriteEngine->m_materialPath, c.uiMaterial);
    EXPECT_EQ(g.m_splashSpriteEngine->m_materialPath, c.splashMaterial);
    EXPECT_FLOAT_EQ(BattleParams::ROUND_BUTTON_RADIUS, 70);
    EXPECT_FLOAT_EQ(BattleParams::TWIST_BUTTON_RADIUS, 70);
    // The button lies 60 units in from the right edge, taking the middle of the screen as 0.
    EXPECT_FLOAT_EQ(BattleParams::SECONDARY_BUTTON_POSITION, RvDeviceInfo::screenWidthUIScaled * 0.5f - 60);
  }
  // The worked value of a wide screen: 1213.63 reference units across.
  GameRun wide(road::config(1920, 1080));
  ASSERT_TRUE(wide.driver.step());
  // About 546.8. The width is written out here, whereas the loop reads it from the same device
  // field as the game and would not notice if that field were wrong.
  EXPECT_NEAR(BattleParams::SECONDARY_BUTTON_POSITION, 1213.63f * 0.5f - 60, 0.01f);
}

TEST(FrameRoadStartUp, TimeScaleIsTheStepTimesThirtyTimesBothFactors) {
  GameRun run;
  ASSERT_TRUE(run.reachBattle());
  // No twist has set up a round: the first factor is still 0.
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE, 0);

  struct Case {
    const char* name;
    double fixedStep;
    float adjustment, adjustment2, expected;
  };
  // For the second row, 0.02 x 30 is 0.6, and 0.6 x 0.7 gives 0.42; a second factor of 0.6 brings
  // that down to 0.252. With a step of 1/30 s the first product is 1, which leaves 0.7 x 0.6 =
  // 0.42.
  const Case cases[] = {
      {"no twist yet", 0.02, 0, 1, 0},
      {"default twist", 0.02, 0.7f, 1, 0.42f},
      {"speed twist", 0.02, 1, 1, 0.6f},
      {"default twist slowed down", 0.02, 0.7f, 0.6f, 0.252f},
      {"speed twist slowed down", 0.02, 1, 0.6f, 0.36f},
      {"a step of 1/30 s gives the factors alone", 1.0 / 30.0, 0.7f, 0.6f, 0.42f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Time::setFixedDeltaTime(c.fixedStep);
    BattleParams::TIMESCALE_ADJUSTMENT = c.adjustment;
    BattleParams::TIMESCALE_ADJUSTMENT_2 = c.adjustment2;
    // Two fixed steps, so the first one (which may still see the old step length) is behind us.
    for (int k = 0; k < 2; ++k) {
      // Read anew in each pass, so each pass waits for one further step rather than finding the
      // first one again.
      const int64_t before = plat::Engine::stats().fixedSteps;
      ASSERT_TRUE(run.stepUntil([&] { return plat::Engine::stats().fixedSteps > before; }));
    }
    EXPECT_NEAR(BattleParams::TIMESCALE, c.expected, 1e-4f);
    // Game time follows the bare step and not the time scale: it still advances by 0.02 in the row
    // where the scale is 0.
    EXPECT_NEAR(BattleScene::m_gameTimeDelta, c.fixedStep, 1e-6);
  }
}

TEST(FrameRoadStartUp, ApplicationPauseAndResumeArePostedOnTheBus) {
  struct Listener : IListenerDispatcher {
    // The bus passes only a slot number, and the event is looked up from it. Text and numbers are
    // copied at once, so the later checks do not depend on what the slot holds by then.
    void handleEvent(int slot) override {
      const CEvent& e = MkEventManager::getEvent(slot);
      heard.emplace_back(e.m_message.view());
      ints.push_back(e.m_int);
      floats.push_back(e.m_float);
    }
    std::vector<std::string> heard;
    std::vector<int> ints;
    std::vector<float> floats;
  };
  GameRun run;
  ASSERT_TRUE(run.reachBattle());
  Listener l;
  MkEventManager::addEventListener(&l, MkEventType::Application);
  // Script times are points on the driver's clock, not delays, so each is counted from this
  // reading.
  const double t = run.driver.clock();
  run.driver.setScript(plat::InputScript().focus(t + 0.05, false).pause(t + 0.1, true).pause(t + 0.3, false).focus(
      t + 0.35, true));
  // Runs past the last scripted input, which comes at 0.35 s.
  run.driver.runSeconds(0.5);
  // Four inputs give two messages: losing and regaining focus posts nothing, only the pause and
  // the resume do. Comparing whole lists also catches an extra or repeated message.
  EXPECT_EQ(l.heard, (std::vector<std::string>{"application pause", "application resume"}));
  // Both messages carry -1 as integer and as float.
  EXPECT_EQ(l.ints, (std::vector<int>{-1, -1}));
  EXPECT_EQ(l.floats, (std::vector<float>{-1, -1}));
  // The root hears them too and ignores them.
  EXPECT_EQ(run.game().sceneManager().getCurrentScene(), run.game().m_battleScene.get());
}

// A scene that counts its steps, put in place of the battle scene to watch the loop.
class ProbeScene : public IScene {
 public:
  std::string_view name() const override { return "Probe"; }
  void setName(std::string_view) override {}
  void load() override {}
  void initialize() override {}
  void updateLogic() override { ++logicSteps; }
  void updateVisuals() override { ++visualSteps; }
  void destroy() override {}
  int logicSteps = 0;
  int visualSteps = 0;
};

// Counts events without looking at them, which is enough while it is registered for a single type
// and one event is expected.
struct Counter : IListenerDispatcher {
  void handleEvent(int) override { ++count; }
  int count = 0;
};

TEST(FrameRoadStartUp, PausedBattleStopsTheGamePartOfTheFixedStepOnly) {
  GameRun run;
  ASSERT_TRUE(run.reachBattle());
  RompGame& g = run.game();
  ProbeScene probe;
  // Only asks for the change; the probe receives no steps until the wait below has seen the swap.
  g.sceneManager().changeScene(&probe);
  ASSERT_TRUE(run.stepUntil([&] { return g.sceneManager().getCurrentScene() == &probe; }));
  run.driver.step();  // past the skipped first steps after the swap

  // One long tween on each engine; its elapsed time tells which engines were updated.
  struct Watched {
    const char* name;
    FSpriteEngine* engine;
    int tween = -1;
    // Finds the tween by its index on every call, so no pointer into the tween list is kept. The
    // index is -1 until the loop below has filled it in, and must not be used before that.
    float time() const { return engine->m_tweener->m_tweens[static_cast<size_t>(tween)].time; }
  };
  Watched watched[] = {{"first UI", g.m_uiSpriteEngine.get()},
                       {"splash", g.m_splashSpriteEngine.get()},
                       {"second UI", g.m_uiSpriteEngine2.get()},
                       {"in-game", g.m_gameSpriteEngine.get()}};
  for (Watched& w : watched) {
    const int sprite = w.engine->addSprite(plat::Vector3{}, FFrame{0, 0, 8, 8});
    ASSERT_GE(sprite, 0) << w.name;
    w.tween = w.engine->addTweenToSprite(sprite, TweenProperty::position, TweenStyle::linear, plat::Vector3{},
                                         plat::Vector3{100, 0, 0}, 1000, 0);
    ASSERT_GE(w.tween, 0) << w.name;
  }

  BattleScene::m_paused = true;
  Counter bus;
  MkEventManager::addEventListener(&bus, MkEventType::Level);
  // Falls due about six frames into the pause, so it arrives only if the bus keeps running while
  // the battle stands.
  MkEventManager::dispatchDelayedEvent(MkEventType::Level, "due while paused", 0.1);
  const double t0 = run.driver.clock();
  // The touch begins after 0.2 s, also well inside the half second of paused frames.
  run.driver.setScript(plat::InputScript().touchBegin(t0 + 0.2, 0, {100, 100}));
  const float gameTime = BattleScene::m_gameTime;
  // Same order as the watched engines; the checks below pair the two by index.
  const float before[] = {watched[0].time(), watched[1].time(), watched[2].time(), watched[3].time()};
  const int visualsBefore = probe.visualSteps;
  const int logicBefore = probe.logicSteps;
  const int64_t fixedBefore = plat::Engine::stats().fixedSteps;
  int touchesSeen = 0;
  // Half a second, which holds about 25 fixed steps.
  constexpr int kFrames = 30;
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_TRUE(run.driver.step());
    touchesSeen += FTouchManager::m_touchAmount;
  }
  const int64_t fixedSteps = plat::Engine::stats().fixedSteps - fixedBefore;
  // Without a fixed step in the stretch, the checks that things stood still would prove nothing.
  ASSERT_GT(fixedSteps, 0);

  EXPECT_GT(touchesSeen, 0);      // touch manager
  EXPECT_EQ(bus.count, 1);        // bus
  EXPECT_EQ(probe.visualSteps - visualsBefore, kFrames);  // the scene's visual step
  // 30 frames of 1/60 s make 0.5 s. The splash engine is measured in fixed steps instead, so the
  // two checks tell the frame path from the fixed path.
  EXPECT_NEAR(watched[0].time() - before[0], kFrames * kFrame, 1e-3);  // first UI engine: every frame
  EXPECT_NEAR(watched[1].time() - before[1], fixedSteps * 0.02, 1e-3);  // splash: every fixed step
  EXPECT_FLOAT_EQ(watched[2].time(), before[2]);  // second UI engine stands
  EXPECT_FLOAT_EQ(watched[3].time(), before[3]);  // in-game engine stands
  EXPECT_FLOAT_EQ(BattleScene::m_gameTime, gameTime);
  // The scene's logic belongs to the part that stops, although its visual step ran in all 30
  // frames.
  EXPECT_EQ(probe.logicSteps, logicBefore);

  // Unpaused, the next fixed step is an ordinary one: no jump by the time spent paused.
  BattleScene::m_paused = false;
  const int64_t at = plat::Engine::stats().fixedSteps;
  ASSERT_TRUE(run.stepUntil([&] { return plat::Engine::stats().fixedSteps > at; }));
  // Half a second went by during the pause, yet the first step after it counts only its own 0.02
  // s.
  EXPECT_NEAR(BattleScene::m_gameTimeDelta, 0.02, 1e-6);
  // Multiplied by the number of steps since the pause ended, so the check does not rely on exactly
  // one having run.
  EXPECT_NEAR(BattleScene::m_gameTime - gameTime, 0.02 * (plat::Engine::stats().fixedSteps - at), 1e-5);
  EXPECT_EQ(probe.logicSteps - logicBefore, plat::Engine::stats().fixedSteps - at);
  EXPECT_GT(watched[2].time(), before[2]);
  EXPECT_GT(watched[3].time(), before[3]);

  // The probe is a local that is destroyed before the run, so the scene manager has to let go of
  // it first. The change waits for a fixed step; three frames make 0.05 s, enough for two of them.
  g.sceneManager().changeScene(g.m_battleScene.get());
  run.driver.runFrames(3);
  // Taken off the bus for the same reason: the counter goes out of scope while the run still
  // exists.
  MkEventManager::removeEventListeners(&bus);
}

TEST(FrameRoadStartUp, TheFramePathAllocatesNothingAfterStartUp) {
  GameRun run;
  ASSERT_TRUE(run.reachBattle());
  // A first run's start-up ends in the tutorial's lobby, a moment after the battle scene is current;
  // the frames counted are the ones after it.
  ASSERT_TRUE(run.stepUntil([] {
    // Both pointers are tested before use, so the wait simply goes on while either is null.
    return BattleScene::m_stateMachine && BattleScene::m_setupState &&
           BattleScene::m_stateMachine->getCurrentState() == static_cast<IState*>(BattleScene::m_setupState);
  }));
  run.driver.runFrames(10);
  // At 0 this factor would make the time scale 0 as well. With 0.7 and a step of 0.02 s it becomes
  // 0.42, so the counted frames are ones in which scaled time moves.
  BattleParams::TIMESCALE_ADJUSTMENT = 0.7f;
  // Made only after the settling frames, to keep their allocations out of the count.
  testsupport::AllocationCounter allocations;
  // Two seconds, or about 100 fixed steps, so both the frame path and the fixed path are covered
  // many times.
  run.driver.runFrames(120);
  EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
