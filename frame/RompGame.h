#pragma once
// The game root. It sets the device flags, builds the orthographic UI camera and the four sprite engines,
// creates the battle scene, fills the battle's frame table, runs the two-step start-up through delayed
// Application events ("TO_INITIALIZE" 0.2 s after start, "TO_BATTLE" 0.2 s later), and turns the entry
// behaviour's per-frame and fixed-step callbacks into the game loop with its time scale.
//
// Per rendered frame: the scene's visual step, then the first UI engine. Per fixed step: the time scale,
// the splash engine, and unless the battle is paused the second UI engine, the game time, the in-game
// engine and the scene's logic step (at whose end a pending scene swap happens).
#include <memory>
#include <string>

#include "frame/MkEventManager.h"
#include "frame/SceneManager.h"
#include "frame/StateMachine.h"
#include "platform/core/Object.h"

class FSpriteEngine;
namespace plat {
class Camera;
}

class RompGame : public IStatedObject, public IListenerDispatcher {
 public:
  // Tolerance of the 4:3 screen test.
  static constexpr float ASPECT_DEVIATION_ALLOWANCE = 0.001f;
  static constexpr double kStartUpStepDelay = 0.2;  // seconds between the start-up stages

  // Creates the scene manager and nothing else.
  RompGame();
  ~RompGame() override;
  RompGame(const RompGame&) = delete;
  RompGame& operator=(const RompGame&) = delete;

  // At start: device flags, material paths, UI camera, first UI and splash engines, the Application
  // listener, and "TO_INITIALIZE" posted.
  void initialize();
  // On "TO_INITIALIZE": in-game and second UI engines, battle scene, frame table, "TO_BATTLE" posted.
  void initializeGame();
  void update();
  void fixedUpdate();
  void handleEvent(int slot) override;
  // Builds the UI camera and measures a screen pixel with it.
  void createCameras();

  // The UI camera (the scene object "UI Camera"); null before createCameras and once it is gone.
  static plat::Camera* uiCamera();

  SceneManager& sceneManager() { return *m_sceneManager; }

  std::unique_ptr<FSpriteEngine> m_uiSpriteEngine;      // UI atlas, 200 sprites, every rendered frame
  std::unique_ptr<FSpriteEngine> m_uiSpriteEngine2;     // in-game atlas on the UI camera, 50 sprites
  std::unique_ptr<FSpriteEngine> m_gameSpriteEngine;    // in-game atlas on the main camera, 20 sprites
  std::unique_ptr<FSpriteEngine> m_splashSpriteEngine;  // splash atlas, 10 sprites, every fixed step
  std::unique_ptr<SceneManager> m_sceneManager;
  std::unique_ptr<IScene> m_battleScene;
  static inline plat::Camera* m_uiCamera = nullptr;
  std::string uiMaterialPath;
  std::string uiButtonMaterialPath;
  // Engine time at the previous fixed step; 0 before the first.
  double m_lastTime = 0;

  // How far the start-up got: the engine time of each stage, -1 until it is reached.
  struct StartUpProgress {
    double started = -1;          // initialize
    double gameInitialized = -1;  // "TO_INITIALIZE"
    double battleRequested = -1;  // "TO_BATTLE"
    double sceneLoaded = -1;      // the swap to the battle scene
  };
  const StartUpProgress& progress() const { return m_progress; }

 private:
  StartUpProgress m_progress;
  static inline plat::SceneObject s_uiCameraObject{};
};
