#pragma once
// The end of act 1 or 2. The act number moves on to the coming act, the results are taken, and the
// tenors bow out one by one from last place to first, 0.5 s apart, the winner of the act always 4.5 s
// after the act ended. With the last bow the central cluster (the next act) and two "quit" buttons
// come: "play" starts the next act's countdown 0.5 s later, "quit" leaves for the menu 0.5 s later.
// The short outro plays; without the full auditorium it is cut 6 s after the act ended.
#include "battle/SeatList.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "playstyles/shared/EndScreens.h"

namespace GameMode::Shared {

class InGame;

class RoundEnd : public IState, public IListenerDispatcher {
 public:
  static constexpr float kFirstBowBase = 3 + 1.5f;  // less 0.5 s a seat beyond the first
  static constexpr float kBowInterval = 0.5f;
  static constexpr double kLeaveDelay = 0.5;
  // The "quit" buttons' margin from the top and bottom edges.
  static constexpr float kEdgeMargin = 60;

  explicit RoundEnd(InGame& root);
  ~RoundEnd() override;
  RoundEnd(const RoundEnd&) = delete;
  RoundEnd& operator=(const RoundEnd&) = delete;

  void enter(IStatedObject* owner) override;
  void execute() override;
  void exit() override;
  void handleEvent(int slot) override;

  // --- hooks ---
  // The stage's extras cleared on entry: by default the dormant items are told to hide and flicker.
  virtual void clearStageExtras();
  // On "create buttons", after the round-end signal and before the cluster shows (the announcer).
  virtual void onCreateButtons() {}

  float m_stateEntered = 0;
  SeatList m_results;
  ScreenButtons m_buttons;
  int m_bowCount = -1;
  float m_nextBow = 0;
  // Which vanish sound comes next; kept from act to act and from game to game.
  int m_disappearLoop = 0;
  bool m_exiting = false;

 protected:
  InGame& m_root;

 private:
  void bow();
  void createButtons();
  bool m_listening = false;
};

}  // namespace GameMode::Shared
