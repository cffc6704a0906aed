#pragma once
// Resets the battle's tuning (BattleParams) for the chosen play style and costume. It keeps no state;
// the battle scene holds one in BattleScene::m_battleMode and calls resetMode at its initialisation, on
// every "to setup" and at every lobby entry.
//
// So the tuning of one game never leaks into the next, with two exceptions: the fat lady's weight
// (MASS_FATLADY) and her friction factor keep their last values until the fat-lady style or the
// wrestlers' costume sets them again.

class BattleMode {
 public:
  // The mode-independent defaults: first act 1, acts of 90 s, the tenors' weights, forces, friction,
  // stun, respawn and sprint.
  static void defaultAllValues();

  // The defaults, then the current mode's values (BattleScene::m_currentMode), then the current
  // costume's (MutatorManager), then the stage textures for both and a scene reset, which runs the
  // default twist's stage and act set-up.
  void resetMode();
};
