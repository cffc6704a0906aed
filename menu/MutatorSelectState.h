#pragma once
// The costume screen that a play-style card opens: one button per costume and a back button; a choice
// switches the costume and starts the play style.
//
// For now a least screen: it remembers the play style it was opened for and listens to State events
// from then until its exit. The buttons, the back key, the title and the timings come with the costume screen's own work.
#include "battle/Modes.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"

class MenuScene;

class MutatorSelectState : public IState, public IListenerDispatcher {
 public:
  static constexpr const char* EVENT_EXIT_TO_MAIN_MENU = "exitMainMenuState";

  explicit MutatorSelectState(MenuScene* scene);
  ~MutatorSelectState() override;
  MutatorSelectState(const MutatorSelectState&) = delete;
  MutatorSelectState& operator=(const MutatorSelectState&) = delete;

  void enter(IStatedObject* owner) override;
  void execute() override {}
  void exit() override;
  // Called right after the change that entered the screen.
  void initialize(Modes mode);
  void handleEvent(int slot) override { (void)slot; }

  static inline MenuScene* menuScene = nullptr;
  MenuScene* p_owner = nullptr;
  Modes gameModeSelected = Modes::EMPTY;
  bool isExiting = false;
};
