#pragma once
// The costume screen that a play-style card opens: the title, one round picture button per costume in
// a row and a back button in the top-left corner. Choosing a costume switches the costume mutator and
// starts the card's play style; the back button or the back key returns to the carousel.
//
// The screen draws itself 0.25 s after it opens (a cooldown timer); until then every button event is
// ignored and the back key does nothing. One object for the whole run, re-entered at every opening:
// MenuScene::mutatorStateSelected enters it and then calls initialize(mode).
//
// The buttons' objects outlive their entities until the next drawing, so a button whose release leaves
// the screen (and tears the menu down) stays valid until its touch handling has returned.
#include <array>
#include <optional>
#include <string_view>

#include "battle/Modes.h"
#include "controls/SpriteButton.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "frame/Timer.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "playstyles/mutators/MutatorManager.h"

class MenuScene;

class MutatorSelectState : public IState, public IListenerDispatcher {
 public:
  static constexpr float TITLE_LINE_HEIGHT = 34;
  static constexpr float TWEEN_MAIN_IN_DURATION = 1, TWEEN_MAIN_IN_DELAY = 1;
  static constexpr float TWEEN_MAIN_OUT_DURATION = 1, TWEEN_MAIN_OUT_DELAY = 1;
  static constexpr std::string_view EVENT_MUTATOR_SELECT = "mutatorSelected";
  static constexpr std::string_view EVENT_BACK = "backFromMutators";
  static constexpr const char* EVENT_EXIT_TO_MAIN_MENU = "exitMainMenuState";
  static constexpr std::string_view TITLE = "Select play style";
  static inline const plat::Vector3 ROTATION_DEFAULT{0, 0, -90};
  static inline const plat::Vector3 ROTATION_SPRITE_IS_TILTED{0, 0, 0};
  static constexpr float CREATION_COOLDOWN = 0.25f;  // from the opening to the drawing
  static constexpr double EXIT_DELAY = 0.22;          // from the back button to the carousel
  static constexpr float BUTTON_WIDTH_FACTOR = 0.7f;  // the row's spacing: 0.7 x a turned frame's width
  static inline const plat::Vector3 TITLE_POSITION{0, 218, 0};
  static constexpr float ROW_DROP = 32;      // the row sits this far below the cards' row
  static constexpr float BACK_BUTTON_DROP = 60;  // the back button's distance from the top edge
  static constexpr int kCostumes = static_cast<int>(MutatorManager::availableMutators.size());

  explicit MutatorSelectState(MenuScene* scene);
  ~MutatorSelectState() override;
  MutatorSelectState(const MutatorSelectState&) = delete;
  MutatorSelectState& operator=(const MutatorSelectState&) = delete;

  void enter(IStatedObject* owner) override;
  void execute() override {}
  void exit() override;
  // Called right after the change that entered the screen.
  void initialize(Modes mode);
  void handleEvent(int slot) override;

  // The steps of the screen.
  void exitToMenu();
  void backButtonHandling();
  void delayedCreation();
  void createButtons();
  void createBackButtons();
  void setMainText(std::string_view text);
  void tweenInMainText();
  void tweenOutMainText();  // nothing calls it
  void destroyButtons();
  void destroyBackButtons();
  void destroyTexts();

  // The costume buttons in list order (null before the drawing and after the exit), the back button.
  SpriteButton* button(int i) const;
  int buttonCount() const { return m_buttonCount; }
  SpriteButton* backButton() const;
  bool isBackKeyHooked() const;
  Timer* eventCooldown() const { return m_eventCooldown.get(); }
  // Events are ignored while the cooldown still has time left.
  bool isCoolingDown() const;

  // Where the row and the title go on this screen.
  static float rowY();
  static plat::Vector3 titlePosition();

  static inline MenuScene* menuScene = nullptr;
  MenuScene* p_owner = nullptr;
  Modes gameModeSelected = Modes::EMPTY;
  int mainTextID = -1;
  float textSize = 2;
  float totalWidth = 0;
  float firstPosition = 0;
  bool isExiting = false;

 private:
  void hookBackKey();
  void unhookBackKey();

  plat::ComponentHandle<Timer> m_eventCooldown;
  // In place, kept past their entities until the next drawing (see above).
  std::array<std::optional<SpriteButton>, kCostumes> m_buttons;
  std::optional<SpriteButton> m_backButton;
  int m_buttonCount = 0;
  bool m_hasBackButton = false;
};
