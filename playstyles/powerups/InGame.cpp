#include "playstyles/powerups/InGame.h"

#include "actors/PowerupSpawner.h"
#include "frame/Timer.h"

namespace GameMode::Powerups {

InGame::InGame() : Shared::InGame(StyleRows::Powerups) { buildStates<Play, Pause, RoundEnd, Countdown, GameEnd>(); }

// Every way out of a game ends here ("exit game" and "exit game to menu" through the battle's change of
// state as well): the stage is cleared (again) before the tenors are hidden, the spawner goes with its
// game, and the timers a standing pause froze go on again.
void InGame::exit() {
  if (PowerupSpawner* s = PowerupSpawner::instance()) s->stopSpawning();
  Shared::InGame::exit();
  PowerupSpawner::unloadSpawner();
  resumeTimers();
}

void InGame::onEntered() { PowerupSpawner::prepareSpawner(); }

void InGame::onGameStarted() {
  PowerupSpawner::prepareTenors();
  if (PowerupSpawner* s = PowerupSpawner::instance()) s->startSpawnCycle();
}

void InGame::beforeActLeft() {
  if (PowerupSpawner* s = PowerupSpawner::instance()) s->stopSpawning();
}

void InGame::beforePause() {
  Timer::globalPause();
  m_timersPaused = true;
}

void InGame::afterResume(bool intoPlay) {
  (void)intoPlay;
  resumeTimers();
}

void InGame::resumeTimers() {
  if (!m_timersPaused) return;
  m_timersPaused = false;
  Timer::globalResume();
}

}  // namespace GameMode::Powerups
