#pragma once
// A headless game started as the executable starts it (the hub's quick assets: real templates, silent
// clips), with helpers to set a scoring situation: the style, the seats in play in the order they
// joined, each seat's points and the crown holder.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "actors/CharacterLogic.h"
#include "battle/BattleScene.h"
#include "frame/AudioManager.h"
#include "frame/MkEventManager.h"
#include "platform/core/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tests/battle_hub/HubSupport.h"

namespace scoring {

using BS = BattleScene;

inline float volume(const plat::AudioSource* s) { return s ? s->volume() : -1; }

// A clip long enough to hear positions move (the quick assets' clip lasts 0.05 s).
inline std::shared_ptr<plat::AudioClip> longClip(const std::string& name, double seconds = 20) {
  return plat::AudioClip::silence(name, seconds);
}

// The battle stands in a play style's root state (what addNote asks), without running the style:
// the root state is made current without being entered, so no countdown or play state takes part.
inline void enterGame(Modes mode) {
  BS::m_currentMode = mode;
  BS::m_stateMachine->setCurrentState(BS::multiModeGameState);
  ASSERT_TRUE(BS::isInGame());
}
inline void leaveGame() {
  if (BS::m_stateMachine) BS::m_stateMachine->setCurrentState(nullptr);
}

class ScoringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Log::setEchoLevel(plat::LogLevel::Error);
    ASSERT_TRUE(run.reachBattle());
    // Out of the menu: its visual step would hide the tenors and controllers every frame.
    BS::m_menuMode = false;
  }
  void TearDown() override {
    leaveGame();
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }

  static CharacterLogic& tenor(int seat) { return *dynamic_cast<CharacterLogic*>(BS::m_players[static_cast<size_t>(seat)]); }

  // The style, the seats in play (in joining order), every seat's points and the crown (-1 none).
  static void setGame(Modes mode, std::initializer_list<int> seats, std::array<int, 4> points, int holder) {
    BS::m_currentMode = mode;
    BS::m_activePlayers.clear();
    for (int s : seats) BS::m_activePlayers.add(s);
    for (int s = 0; s < 4; ++s) {
      tenor(s).setPoints(points[static_cast<size_t>(s)]);
      tenor(s).setCrown(false, false);
      tenor(s).setHelmet(false);
    }
    BS::m_leadingPlayerID = -1;
    BS::m_highlightedPlayer = -1;
    if (holder != -1) {
      tenor(holder).setCrown(true, false);
      BS::m_leadingPlayerID = holder;
    }
  }

  // The seat wearing the crown, checked against the leader: -1 none, -2 when they disagree.
  static int crownedSeat() {
    int crowned = -1, count = 0;
    for (int s = 0; s < 4; ++s)
      if (tenor(s).getCrown()) {
        crowned = s;
        ++count;
      }
    if (count > 1 || crowned != BS::m_leadingPlayerID) return -2;
    return crowned;
  }

  hub::HubRun run;
};

}  // namespace scoring
