#pragma once
// The menu scene, which runs inside the battle scene while menu mode is on. Made once by the battle
// scene and reused for every visit: its construction fills the menu atlas frame table; load() builds
// the menu for a visit and listens to Scene events; levelSelected() hands over to the lobby and tears
// the visit down.
//
// For now a least menu: no curtain, carousel or host screens yet; it keeps the hand-over's contract
// (registration during the "to menu" dispatch, the level choice, the teardown). It may be stepped before
// its first load and torn down without having loaded.
#include "battle/Modes.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"

class BattleScene;
namespace plat {
class Camera;
}

class MenuScene : public IListenerDispatcher, public IStatedObject {
 public:
  static constexpr double kSetupDelay = 0.35;  // seconds from the level choice to Scene "to setup"

  MenuScene(BattleScene* battleScene, plat::Camera* uiCamera);
  ~MenuScene() override;
  MenuScene(const MenuScene&) = delete;
  MenuScene& operator=(const MenuScene&) = delete;

  // Stores the menu's atlas frames.
  static void loadFrames();
  // Builds the visit: registers for Scene events, removes the "LoadingPlane" object.
  void load();
  void updateLogic();    // every fixed step while menu mode is on
  void updateVisuals();  // every rendered frame while menu mode is on
  // For a playable mode: the mode, menu mode off, Scene "to setup" in 0.35 s, the visit torn down.
  void levelSelected(Modes mode);
  // Ends the visit (nothing when none runs).
  void tearDown();
  void handleEvent(int slot) override;

  static bool isPlayable(Modes mode);

  bool isLoaded() const { return m_loaded; }
  bool isShowingFirstScreen() const { return m_firstScreenShown; }
  int loadCount() const { return m_loadCount; }
  int logicSteps() const { return m_logicSteps; }
  int visualSteps() const { return m_visualSteps; }

 private:
  BattleScene* p_battleScene = nullptr;
  plat::Camera* p_uiCamera = nullptr;
  bool m_loaded = false;
  bool m_firstScreenShown = false;
  int m_loadCount = 0;
  int m_logicSteps = 0;
  int m_visualSteps = 0;
};
