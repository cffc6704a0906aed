#pragma once
// The pick-up cycle of the power-up style: a behaviour on a scene object of its own ("PowerupSpawner").
// Every 7 s of its timer (which stops during the timers' global pause) it places one random pick-up on
// a free one of four fixed points: the phantom's marks raised to 0.55, scaled with the stage. No pick-up
// while 8 whole seconds or fewer of the act are left, no bomb while fewer than 11, none when every point
// is taken (a pick-up within 1 of it).
//
// The style makes one spawner a game (prepareSpawner, which removes a previous one still there), rearms
// the cycle at each act's start, stops it at the act's end and removes the spawner when the game is left;
// stopping also clears the stage of pick-ups, bombs and size effects.
#include <array>
#include <memory>

#include "actors/PowerupItem.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include "frame/Timer.h"
namespace plat {
class Template;
}

class PowerupSpawner final : public plat::Behaviour {
 public:
  static constexpr float kSpawnInterval = 7;
  static constexpr float kPointRadius = 1;       // a pick-up this close takes the point
  static constexpr int kNoSpawnAtOrBelow = 8;    // whole seconds left in the act
  static constexpr int kNoBombBelow = 11;
  static constexpr float kPointsStageRadius = 4.5f;
  static constexpr const char* kObjectName = "PowerupSpawner";
  static constexpr std::array<const char*, 4> kTemplatePaths = {"Powerups/MegaMushroom", "Powerups/MiniMushroom",
                                                                 "Powerups/Shout", "Powerups/Bomb"};
  static constexpr std::array<plat::Vector3, 4> kFixedPoints = {
      plat::Vector3{-0.95f, 0.55f, 3.05f}, plat::Vector3{2.6f, 0.55f, 1.8f}, plat::Vector3{1.85f, 0.55f, -2.78f},
      plat::Vector3{-2.6f, 0.55f, -1.7f}};

  // The spawner made last.
  static plat::ComponentHandle<PowerupSpawner> Instance;
  static inline std::array<std::shared_ptr<plat::Template>, 4> templates{};
  static inline std::array<plat::Vector3, 4> fixedPointsScaled{};

  // A new spawner (the one before it removed) with its cycle running; the templates loaded the first
  // time, the pools of pick-ups and bombs filled; the points scaled by the stage radius.
  static PowerupSpawner* prepareSpawner();
  // Removes the spawner made last, with its timer, and the pools of pick-ups and bombs (the style's
  // exit).
  static void unloadSpawner();
  // The shown tenors' models get their grow and shrink effects and room for a bomb (an act's start),
  // so that taking a pick-up in play makes nothing new.
  static void prepareTenors();
  static PowerupSpawner* instance() { return Instance.get(); }

  // Makes the spawn timer and starts the cycle.
  void awake() override;
  void onDestroy() override;

  // The next pick-up 7 s from now, replacing whatever the timer was counting.
  void startSpawnCycle();
  // The cycle stops; every pick-up, bomb and size effect goes.
  void stopSpawning();
  // One pick-up now, then the cycle again.
  void spawnNow();
  // One pick-up on a free point, when the act's time left allows it.
  void spawn();

  Timer* spawnTimer() const { return m_spawnTimer.get(); }

 private:
  plat::ComponentHandle<Timer> m_spawnTimer;
};

inline plat::ComponentHandle<PowerupSpawner> PowerupSpawner::Instance;
