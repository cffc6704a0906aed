#pragma once
// The end of the game: an orchestral finale. Three clashes and the losers' bows fall on fixed beats
// after the game ended (6.372, 7.674, 9.325 s; bows 7.009, 8.313, 9.641 s; fewer with fewer seats), then
// the winner alone gets the spotlight, sings his aria and the camera closes in; 4 s later two "end"
// buttons and the cluster, tinted in the winner's colour, come. "play" returns to the lobby for a new
// game, "end" to the menu, each 0.5 s after the tap. The long outro plays; without the full auditorium
// it is cut 11.5 s after the game ended.
#include "battle/SeatList.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "playstyles/shared/EndScreens.h"

namespace GameMode::Shared {

class InGame;

class GameEnd : public IState, public IListenerDispatcher {
 public:
  static constexpr float FIRST_CLASH = 6.372f;
  static constexpr float SECOND_CLASH = 7.674f;
  static constexpr float THIRD_CLASH = 9.325f;
  static constexpr float FIRST_BOW = 7.009f;
  static constexpr float SECOND_BOW = 8.313f;
  static constexpr float THIRD_BOW = 9.641f;
  static constexpr double kButtonsDelay = 4;
  static constexpr double kLeaveDelay = 0.5;
  static constexpr float kWinnerCameraHeight = 5;

  explicit GameEnd(InGame& root);
  ~GameEnd() override;
  GameEnd(const GameEnd&) = delete;
  GameEnd& operator=(const GameEnd&) = delete;

  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override;
  void handleEvent(int slot) override;

  float getNextClashTime() const;
  float getNextBowTime() const;

  // --- hooks ---
  // On entry, right after the light was hidden (the fat lady's removal).
  virtual void afterLightHidden() {}
  // On "create buttons", before anything is shown (the announcer).
  virtual void onCreateButtons() {}

  float m_stateEntered = 0;
  SeatList m_results;
  ScreenButtons m_buttons;
  int m_bowCount = 0;
  int m_clashCount = 3;
  bool m_exiting = false;

 protected:
  InGame& m_root;

 private:
  void bow();
  void winnersMoment();
  void createButtons();
  void leave(bool toMenu);
  bool m_listening = false;
};

}  // namespace GameMode::Shared
