#pragma once
// The pause screen: two "quit" buttons at the sides and the central cluster as the resume button. The
// back key taps the first "quit". "quit" turns the lights off and leaves for the menu 0.5 s later;
// "play" clicks and resumes 1.5 s later (the root state goes back to the state it paused). The first of
// the two closes the screen; anything later in the same visit is ignored.
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "playstyles/shared/EndScreens.h"

namespace GameMode::Shared {

class InGame;

class Pause : public IState, public IListenerDispatcher {
 public:
  static constexpr double kLeaveDelay = 0.5;
  static constexpr double kResumeDelay = 1.5;

  explicit Pause(InGame& root);
  ~Pause() override;
  Pause(const Pause&) = delete;
  Pause& operator=(const Pause&) = delete;

  void enter(IStatedObject* owner) override;
  void execute() override {}
  void exit() override;
  void handleEvent(int slot) override;

  void handleQuitEvent();
  void handlePlayEvent();

  // --- hooks ---
  // On "quit", right after the room is lit again (the fat lady's removal).
  virtual void onQuit() {}

  ScreenButtons m_buttons;
  bool m_exiting = false;

 protected:
  InGame& m_root;

 private:
  bool m_listening = false;
};

}  // namespace GameMode::Shared
