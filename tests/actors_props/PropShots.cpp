// prop_shots: the stage props on the desktop, for a person to judge. One seeded game in the SpringPlate
// costume (the costume screen's fifth button), played by the autoplay's taps, then the fat-lady style's
// lobby:
//   dummies_countdown  the countdown of act 1: four tackle dummies at the rim, facing the centre
//   dummies_play       act 1 under way, the tenors among the dummies
//   dummy_hit          a tenor thrown back by a dummy (when one runs into one during act 1 or 2)
//   balcony            the fat lady singing on her balcony behind the stage, early in her lobby
//   balcony_gone       three seconds later: the balcony has gone
//   prop_shots [--out <folder>] [--offscreen] [--size WxH] [--seed N]
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "actors/ObstacleLogic.h"
#include "actors/ObstacleManager.h"
#include "app/Autoplay.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "menu/MenuScene.h"
#include "playstyles/shared/Countdown.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Play.h"
#include "tests/support/GameShots.h"
#include "tests/support/SdlEvents.h"

namespace {

using BS = BattleScene;

GameMode::Shared::InGame* root() {
  return BS::m_stateMachine ? dynamic_cast<GameMode::Shared::InGame*>(BS::m_stateMachine->getCurrentState()) : nullptr;
}
IState* inner() { return root() ? root()->m_stateMachine.getCurrentState() : nullptr; }

int dummies() {
  ObstacleManager* m = ObstacleManager::instance.get();
  return m ? m->obstacleCount() : 0;
}

// A tenor who has just been thrown back: close to a dummy and moving towards the centre fast.
bool dummyHit() {
  ObstacleManager* m = ObstacleManager::instance.get();
  if (!m || !BS::m_gameEE) return false;
  for (const FEntity& t : BS::m_gameEE->m_entities) {
    if (!t.alive || t.type != EntityType::PlayerCharacter) continue;
    for (int i = 0; i < m->obstacleCount(); ++i) {
      const ObstacleLogic* o = m->obstacle(i);
      if (!o || !o->hasEntity()) continue;
      const plat::Vector3 d = BS::m_gameEE->m_entities[static_cast<size_t>(o->entityId())].position;
      const plat::Vector3 v = t.simplePhysicsData.velocity;
      if ((t.position - d).magnitude() < 1.6f && plat::Vector3::dot(v, t.position) < -0.3f * t.position.magnitude())
        return true;
    }
  }
  return false;
}

struct Shot {
  const char* name;
  std::function<bool()> when;
  double settle;
  bool optional;
};

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 3;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
      continue;
    }
    rest.push_back(argv[i]);
  }
  GameShots shots("prop_shots", "prop-shots");
  shots.options().width = 1280;
  shots.options().height = 720;
  shots.options().engine.seed = seed;
  if (int rc = shots.open(static_cast<int>(rest.size()), rest.data())) return rc;
  shots.startGame(GameStartFlags{.tutorialDone = true, .infoSeen = true});

  double clock = 0;
  app::AutoplayOptions o;
  o.style = Modes::Original;
  o.seed = seed;
  o.costume = 4;
  o.actSeconds = 20;
  app::Autoplay autoplay(sdlevents::pushScriptFinger, [&clock] { return clock; }, o);

  const std::vector<Shot> plan = {
      {"dummies_countdown", [] { return root() && inner() == static_cast<IState*>(root()->countdownState()) && dummies() == 4; },
       2.5, false},
      {"dummies_play", [] { return root() && inner() == static_cast<IState*>(root()->playState()); }, 4.0, false},
      {"dummy_hit", [] { return root() && inner() == static_cast<IState*>(root()->playState()) && dummyHit(); }, 0.05, true},
  };
  size_t next = 0;
  double holdUntil = -1;
  int taken = 0, needed = 0;
  for (const Shot& s : plan) needed += s.optional ? 0 : 1;
  const double frame = shots.frame();
  for (int i = 0; i < 60 * 60 * 10; ++i) {
    if (next < plan.size()) {
      if (holdUntil < 0 && plan[next].when()) holdUntil = clock + plan[next].settle;
      if (holdUntil >= 0 && clock >= holdUntil) {
        shots.take(plan[next].name, std::to_string(dummies()) + " dummies");
        taken += plan[next].optional ? 0 : 1;
        ++next;
        holdUntil = -1;
      }
      // No hit before act 3: the picture is left out.
      if (next < plan.size() && plan[next].optional && BS::m_roundNumber >= 3) ++next;
    }
    if (holdUntil < 0 && !autoplay.frame()) break;
    shots.frames(1);
    clock += frame;
  }
  std::printf("prop_shots: the game %s, %d dummies at the menu\n",
              autoplay.reachedEnd() ? "came back to the menu" : ("did not end: " + autoplay.failure()).c_str(), dummies());

  // The fat lady's lobby: her balcony sings for two seconds.
  shots.run(2.0);
  shots.pickStyle(Modes::FatLady);
  const bool lobby = shots.runUntil([] { return GameShots::inLobby(); }, 5.0);
  shots.run(0.6);
  shots.takePhase("balcony", lobby && plat::SceneObject::find("BalconyModel"));
  shots.run(3.0);
  const bool gone = !plat::SceneObject::find("BalconyModel");
  shots.takePhase("balcony_gone", lobby && gone);
  const bool ok = autoplay.reachedEnd() && taken == needed && shots.allReached();
  return shots.finish(ok ? 0 : 1);
}
