#pragma once
// The main menu, which runs inside the battle scene while menu mode is on. The battle scene makes one
// when it initialises and keeps it for the whole run; its construction fills the menu atlas frame
// table. Every visit builds the menu's engines, curtain, logo and top buttons anew (load) and tears them
// down again once a play style is chosen (levelSelected). The screens (carousel, host briefing, credits,
// host message, costume selection) are states of the menu's own state machine; they are made at the
// first visit and re-entered at every later one, so visits leave no timers or objects behind.
//
// A visit begins with Scene "to menu": the battle's handler loads the menu, and the menu's own handler
// (registered by the load, in a later listener slot) then shows the logo, starts the title music and
// opens the first screen (the briefing on the very first visit, else the carousel).
//
// The hand-over can start from inside the menu's own frame (a card's or a button's touch handling, or a
// bus dispatch those start); the teardown is then held until the menu's entity engine has finished its
// update, so no engine is destroyed under a caller.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "battle/Modes.h"
#include "frame/MkEventManager.h"
#include "frame/SceneManager.h"
#include "frame/StateMachine.h"
#include "menu/CustomBriefingOptions.h"
#include "platform/core/Object.h"

class BattleScene;
class BriefingState;
class CreditsState;
class CustomBriefingState;
class FaceCreditsButton;
class FEntityEngine;
class FFontEngine;
class FSpriteEngine;
class MutatorSelectState;
class SlidingMenuState;
namespace plat {
class Camera;
}

class MenuScene : public IScene, public IStatedObject, public IListenerDispatcher {
 public:
  static constexpr double kSetupDelay = 0.35;           // seconds from the level choice to Scene "to setup"
  static constexpr float TOP_BUTTON_HIDDEN_HEIGHT = 200;  // how far the top buttons rise out of sight
  static constexpr float kMusicFadeStep = 0.01f;         // title music volume gained per rendered frame
  // Sprite capacities of a visit's engines and the entity engine's size.
  static constexpr int kLevelCardSprites = 200;
  static constexpr int kSprites = 1000;
  static constexpr int kEntities = 40;
  static constexpr int kLayer = 8;

  // The addresses the top bar opens: the game's social page, and the store page of another game
  // ("PromoTop", which no button sends). Settings, empty by default: an empty address opens nothing, and
  // an address opens only on a host of PromoAddresses::allowedHostsSetting.
  static inline std::string socialPageAddress;
  static inline std::string promoPageAddress;

  MenuScene(BattleScene* battleScene, plat::Camera* uiCamera);
  ~MenuScene() override;
  MenuScene(const MenuScene&) = delete;
  MenuScene& operator=(const MenuScene&) = delete;

  // --- the scene ---
  std::string_view name() const override { return m_name; }
  void setName(std::string_view name) override { m_name.assign(name); }
  // Builds a visit: engines, curtain, logo, top buttons, the Scene listener, the screens (first visit).
  void load() override;
  void initialize() override {}
  void updateLogic() override;    // every fixed step while menu mode is on
  void updateVisuals() override;  // every rendered frame while menu mode is on
  // Ends the visit: removes its entities and engines and every bus registration (nothing when none runs).
  void destroy() override;
  void tearDown() { destroy(); }
  void handleEvent(int slot) override;

  // Stores the menu's atlas frames.
  static void loadFrames();

  // --- screens (need a loaded visit) ---
  void briefingStateSelected();
  void customBriefingSelected(CustomBriefingOptions option, std::string_view optionalMessage = {});
  void mutatorStateSelected(Modes mode);
  // Starts a play style: menu mode off, Scene "to setup" in 0.35 s, the visit torn down.
  void levelSelected(Modes mode);

  static bool isPlayableGameMode(Modes mode);

  // --- what the screens and cards use ---
  FEntityEngine* entityEngine() const { return m_entityEngine.get(); }
  FSpriteEngine* backgroundSpriteEngine() const { return m_backgroundSpriteEngine.get(); }
  FSpriteEngine* background2SpriteEngine() const { return m_background2SpriteEngine.get(); }
  FSpriteEngine* directorSpriteEngine() const { return directorEngine.get(); }
  FSpriteEngine* levelCardSpriteEngine() const { return m_levelCardSpriteEngine.get(); }
  FFontEngine* fontEngine() const { return m_fontEngine; }
  BattleScene* game() const { return p_game; }
  StateMachine& uiStateMachine() { return m_UIstateMachine; }

  SlidingMenuState* slidingState() const { return m_slidingState.get(); }
  BriefingState* briefingState() const { return m_briefingState.get(); }
  CreditsState* creditsState() const { return m_creditsState.get(); }
  CustomBriefingState* customBriefing() const { return customBriefingState.get(); }
  MutatorSelectState* mutatorSelect() const { return mutatorSelectState.get(); }
  FaceCreditsButton* facebookButton() const { return m_facebookButton.get(); }
  FaceCreditsButton* creditsButton() const { return m_creditsButton.get(); }

  // The places the top buttons stand at when shown (layout place times the UI factor, less the screen's
  // correction).
  static plat::Vector3 facebookButtonShownPosition();
  static plat::Vector3 creditsButtonShownPosition();
  // The logo's shown place (with the tall screen's correction) and the curtain top's.
  static plat::Vector3 logoShownPosition();
  static plat::Vector3 curtainTopShownPosition();

  // --- state, read by the screens and tests ---
  int m_curtain = -1, m_curtainTop = -1, m_logo = -1;  // sprite ids
  int m_backgroundSpriteEntity = -1;                   // carries the curtain
  int m_backgroundSpriteEntity2 = -1;                  // carries the curtain top and the logo
  bool areMenuTopButtonsShown = false;
  bool m_updateLogic = false;  // a visit is loaded
  float m_backgroundMusicVolume = 0;

  bool isLoaded() const { return m_updateLogic; }
  // The "to menu" that began the visit has opened its first screen.
  bool isShowingFirstScreen() const { return m_firstScreenShown; }
  bool isTeardownPending() const { return m_teardownPending; }
  int loadCount() const { return m_loadCount; }
  int logicSteps() const { return m_logicSteps; }
  int visualSteps() const { return m_visualSteps; }

 private:
  void beginVisit();
  void makeScreens();
  void makeEngines();
  void makeCurtain();
  void makeTopButtons();
  void stretchToWideScreen();
  void showLogo();
  void showTop();
  void hideTop();
  // "showTopMenu" / "hideTopMenu": nothing when the buttons are already there.
  void slideTopMenu(bool show);
  void openAddress(const std::string& address, std::string_view what);
  void updateMusicFade();
  // After a hand-over began inside the menu's own step: the teardown, once nothing of the menu is on
  // the stack any more.
  void runPendingTeardown();

  BattleScene* p_game = nullptr;
  plat::SceneObject p_uiCamera;           // the UI camera's object
  plat::SceneObject m_backgroundCamera;   // the stage camera's object, taken at construction
  std::string m_name = "MenuScene";
  FFontEngine* m_fontEngine = nullptr;    // the battle's basic font; shared, never made or destroyed here

  std::unique_ptr<FEntityEngine> m_entityEngine;
  std::unique_ptr<FSpriteEngine> m_levelCardSpriteEngine, m_backgroundSpriteEngine, m_background2SpriteEngine,
      directorEngine;
  std::unique_ptr<FaceCreditsButton> m_facebookButton, m_creditsButton;
  StateMachine m_UIstateMachine;

  std::unique_ptr<SlidingMenuState> m_slidingState;
  std::unique_ptr<BriefingState> m_briefingState;
  std::unique_ptr<CreditsState> m_creditsState;
  std::unique_ptr<CustomBriefingState> customBriefingState;
  std::unique_ptr<MutatorSelectState> mutatorSelectState;

  int m_stepDepth = 0;  // inside updateLogic / updateVisuals
  bool m_teardownPending = false;
  bool m_firstScreenShown = false;
  int m_loadCount = 0;
  int m_logicSteps = 0;
  int m_visualSteps = 0;
};
