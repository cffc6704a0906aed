#pragma once
// A seat's computer-player brain. Its corner controller creates it with the seat's tenor and keeps it
// for the whole run; the controller calls update() every rendered frame, active or not. The brain has
// nothing but a thumb: it presses and releases the controller through IController::aiPress and
// aiRelease, and the tenor reads that button as it reads a finger (held: runs straight ahead; released:
// spins, turning the other way after each press).
//
// So the brain steers by timing. Every few seconds of game time it thinks: a skill level from the score
// gap, a roll whose range grows with the lobby's difficulty, and an intent (chase the light, a tenor or
// the holder, run to a random point, stand still). Between thinks it follows the intent's goal point,
// presses on the first update after the spinning heading has swept past the goal inside the accuracy
// angle, and lets go when the goal drifts out of that angle (which makes it think again at once).
//
// Other tenors are reached by seat through BattleScene::m_players, never kept. The shared fields and
// switching are AIBrain's.
#include "actors/AIBrain.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Math.h"

class IScene;

class AIPlayerLogic : public BasicLogic, public AIBrain {
 public:
  // Think intervals are never shorter than this (seconds of game time, before the time-scale
  // correction), and are exactly kPhantomInterval in the phantom style.
  static constexpr float kMinInterval = 2.0f;
  static constexpr float kPhantomInterval = 0.23f;
  // A random goal point: x and z in [-kRunHalfSize, kRunHalfSize], at least kRunMinDistance from the tenor.
  static constexpr float kRunHalfSize = 3.0f;
  // The seat number of the fat lady as the light's holder and as a target.
  static constexpr int kLadyTarget = 4;

  // Starts inactive and listens to Scene events for the rest of its life.
  AIPlayerLogic(IScene* scene, ICharacter* character, IController* controller);
  ~AIPlayerLogic() override;

  // One step (every rendered frame): nothing while inactive; otherwise think when the game time is past
  // m_nextThink, refresh the goal, aim.
  void update() override;

  // --- the steps, public for the tenor and the tests ---
  // One think with the roll `roll` (update() draws it with rollForDifficulty).
  void think(int roll);
  // The roll's range by the lobby's difficulty: 0-65 EASY, 0-100 NORMAL, 0-150 HARD (both ends drawn).
  static int maxRoll();
  static int rollForDifficulty();
  // Tests: a source of rolls that replaces the draw (nullptr: the engine's random source again).
  using RollSource = int (*)();
  static void setRollSource(RollSource source) { s_rollSource = source; }
  // The skill level from the gap between this tenor's points and the lowest of the seats in play.
  void setAILevel();
  // Sets the intent and its think time.
  void changeLogicState(AILogicState intent);
  // A random other seat whose tenor is shown; -1 when there is none.
  void pickNewTarget();
  // The decision of a think, for the normal styles and the fat-lady style (the same table).
  void defaultUpdate(plat::Vector3 position, int playerId, float roll);
  void fatLadyModeUpdate(plat::Vector3 position, int playerId, float roll);
  // The tenor's bearing of `d` in his heading convention (heading 0 faces +z, 90 faces +x), 0-360.
  static float bearingOf(plat::Vector3 d);
  // The size of the shortest turn from `from` to `to`, 0-180 degrees.
  static float angleBetween(float from, float to);

  // --- state, after AIBrain's ---
  float m_prevAngleDiff = -1;  // the aim error of the previous update; -1 not measured yet

 private:
  static inline RollSource s_rollSource = nullptr;
  // The decision table shared by the two styles.
  void decide(plat::Vector3 position, int playerId, int roll);
  void pickRandomPoint(plat::Vector3 position);
  void track(plat::Vector3 position);
  void aim(plat::Vector3 position, float heading);
  // Where the fat lady stands while her style reports her on the stage; false otherwise.
  static bool ladyPosition(plat::Vector3& out);
};
