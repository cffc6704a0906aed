#pragma once
// The tackle dummies' manager: one behaviour on its own scene object for the whole run. While the
// costume that brings the dummies is on, four dummies stand at the rim of the stage through every act:
// they come with each act's round-start signal and go with its round-end signal and when a game is left.
//
// Before the dummies come, the standing ones go: a countdown paused in act 2 or 3 starts over and raises
// the round-start signal again for the same act, and the stage still holds no more than four.
//
// The manager keeps four copies of the dummy's model, made once and lent to the dummies, so an act's
// start allocates nothing; a copy that the entity engine destroyed with its entity is made again when it
// is next needed.
#include <array>
#include <memory>

#include "actors/ObstacleLogic.h"
#include "frame/InPlace.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace plat {
class Template;
}

class ObstacleManager : public plat::Behaviour {
 public:
  static constexpr int OBSTACLE_AMOUNT = 4;
  static constexpr const char* kObjectName = "ObstacleManager";
  static constexpr const char* kDummyTemplate = "Objects/TackleDummy";
  // The dummies stand this far inside the stage's edge.
  static constexpr float kRimInset = 0.25f;
  static constexpr float kSideOffset = 0.5f;
  static constexpr float kDropHeight = 0.5f;

  // Makes the manager's object once (nothing when it exists). The battle scene calls it at start-up.
  static void initialize();
  static bool initialized() { return instance.alive(); }
  // The costume switches the dummies on and off. Enabling subscribes spawnAll to the round-start signal
  // and destroyAll to the round-end and exit-game signals (each first removed, so never twice);
  // disabling removes the three and the standing dummies.
  static void enableObstacles();
  static void disableObstacles();
  static bool obstaclesEnabled() { return areObstaclesEnabled; }
  // Four dummies, while enabled and the manager exists; the standing ones go first.
  static void spawnAll();
  // Every dummy goes (nothing before the manager exists).
  static void destroyAll();

  // Where dummy i of the four stands on a stage of radius `stageRadius` (before the floor puts it down).
  static plat::Vector3 spawnPosition(int i, float stageRadius);
  // The standing dummies, for tests and screenshots.
  int obstacleCount() const { return m_count; }
  ObstacleLogic* obstacle(int i) const;

  // Disabled, with the manager's object gone.
  static void resetForTests();

  static plat::ComponentHandle<ObstacleManager> instance;
  static inline bool areObstaclesEnabled = false;

  void onDestroy() override;

 private:
  // The four dummies at their places on the battle's game entity engine.
  void create();
  // From the last dummy to the first, then the list is empty.
  void destroyAllInstanced();
  // The model copies: made when missing (allocates; the first time at start-up).
  void prepareModels();

  std::array<InPlace<ObstacleLogic>, OBSTACLE_AMOUNT> obstacles;
  std::array<plat::SceneObject, OBSTACLE_AMOUNT> m_models;
  std::shared_ptr<plat::Template> m_template;
  int m_count = 0;
};

inline plat::ComponentHandle<ObstacleManager> ObstacleManager::instance;
