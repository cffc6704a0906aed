#pragma once
// A headless game in the lobby of a play style: the battle built as the game builds it (stage props,
// four tenors with their corner controllers, the spotlight, the camera), out of menu mode, so that
// nothing hides the tenors between the steps of a test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "actors/CharacterLogic.h"
#include "actors/LevelEntityLogic.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "battle/CameraLogic.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/FEntityEngine.h"
#include "menu/MenuScene.h"
#include "tests/battle_hub/HubSupport.h"

namespace stagetest {

using BS = BattleScene;

inline CharacterLogic& tenor(int seat) { return *dynamic_cast<CharacterLogic*>(BS::m_players[static_cast<size_t>(seat)]); }
inline TouchControllerLogic& controller(int seat) { return *tenor(seat).controller(); }

// The body's grey level of a shown tenor.
inline float bodyLevel(int seat) {
  CharacterLogic& t = tenor(seat);
  return BS::m_gameEE->getScenePropColor(t.node(CharacterLogic::PATH_SPINE)).r;
}

// How often `what` occurs in `text`.
inline int occurrences(const std::string& text, std::string_view what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Degrees folded into (-180, 180].
inline float folded(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

// The heading the light's cone was given (its turn about y is 90 less the heading).
inline float coneHeading() { return 90 - BS::m_mainSpotlight->m_cone.transform().eulerAngles().y; }

// The light's next musical-chairs stop: the second mark while it rotates, none otherwise.
inline void setNextStop(bool rotating) {
  BS::m_mainSpotlight->musicalChairMode = rotating ? MusicalChairsMode::Rotating : MusicalChairsMode::Default;
  SpotlightLogic::lastFixedPointIndex = 1;
  BS::m_mainSpotlight->phantomModeRotationsLeft = 0;
}

class LobbyRun {
 public:
  explicit LobbyRun(const plat::HeadlessConfig& c = road::config(), Modes mode = Modes::Original) : run({{"tutorial", 1}}, c) {
    ok = run.reachBattle();
    if (!ok) return;
    run.seconds(0.5);
    BS::m_menuScene->levelSelected(mode);
    run.seconds(0.5);
    ok = hub::HubRun::state() == static_cast<IState*>(BS::m_setupState) && !BS::m_menuMode;
  }
  hub::HubRun run;
  bool ok = false;
};

}  // namespace stagetest
