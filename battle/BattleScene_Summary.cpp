// The battle's lines in the start-up summary of a headless run.
#include "actors/ICharacter.h"
#include "actors/LevelEntityLogic.h"
#include "battle/BattleLoadState.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "engine2d/FEntityEngine.h"
#include "menu/MenuScene.h"
#include "platform/core/Log.h"
#include "playstyles/deathmatch/InGame.h"
#include "playstyles/fatlady/InGame.h"
#include "playstyles/lastman/InGame.h"
#include "playstyles/original/InGame.h"
#include "playstyles/powerups/InGame.h"
#include "playstyles/tutorial/InGame.h"

namespace {
// The switch carries no default label, so a compiler with switch warnings on can point out an
// enumerator left out here. The "?" answers a value outside the enumeration.
const char* modeName(Modes m) {
  switch (m) {
    case Modes::EMPTY: return "EMPTY";
    case Modes::Original: return "Original";
    case Modes::Phantom: return "Phantom";
    case Modes::FatLady: return "FatLady";
    case Modes::RoyalRumble: return "RoyalRumble";
    case Modes::LastManStanding: return "LastManStanding";
    case Modes::Powerups: return "Powerups";
    case Modes::Tutorial: return "Tutorial";
    case Modes::Rapido: return "Rapido";
  }
  return "?";
}
}  // namespace

// Identifies the state by comparing its address with the states the scene holds. Past the null
// test s is non-null, so a state pointer that is still null cannot match. The returned views point
// at string literals and stay valid after the call.
std::string_view BattleScene::stateName() {
  const IState* s = m_stateMachine ? m_stateMachine->getCurrentState() : nullptr;
  if (!s) return "none";
  if (s == m_loadState) return "loading";
  if (s == m_setupState) return "lobby";
  if (s == multiModeGameState) return "Original game";
  if (s == fatLadyGameState) return "FatLady game";
  if (s == deathMatchGameState) return "RoyalRumble game";
  if (s == lastManStandingGameState) return "LastManStanding game";
  if (s == powerupsModeState) return "Powerups game";
  if (s == tutorialGameState) return "Tutorial game";
  return "another state";
}

// Without an Instance one short line comes back before the engines, stars and players are looked
// at. Otherwise the result is three lines, each ended by its own newline.
std::string BattleScene::summary() {
  if (!Instance) return "battle: not initialised\n";
  const BattleLoadState::Counts& c = BattleLoadState::counts();
  int tenors = 0;
  for (ICharacter* p : m_players)
    if (p) ++tenors;
  // Counts what exists, not what is visible: a stage and a moon without rays, plus three non-null
  // stars, give 5.
  int props = (m_stage ? 1 : 0) + (m_moon ? 1 : 0) + (m_rays ? 1 : 0);
  for (LevelEntityLogic* s : m_stars)
    if (s) ++props;
  std::string out;
  out += plat::format("battle: loaded {0} of {1} templates, {2} of {3} textures, {4} of {5} sound clips{6}\n",
                      {c.templatesFound, c.templatesAsked, c.texturesFound, c.texturesAsked, c.clipsFound,
                       c.clipsAsked, BattleParams::LOW_END ? " (low-end set)" : ""});
  // A missing engine reads as 0 entities instead of being dereferenced, so the line also works for
  // a scene built in part.
  out += plat::format("battle: {0} tenors, {1} stage props, {2} game and {3} interface entities, the menu {4}\n",
                      {tenors, props, m_gameEE ? m_gameEE->m_aliveCount : 0, m_uiEE ? m_uiEE->m_aliveCount : 0,
                       m_menuScene ? "made" : "missing"});
  out += plat::format("battle: mode {0}, state {1}, menu mode {2}, {3} menu visit(s)\n",
                      {modeName(m_currentMode), stateName(), m_menuMode ? "on" : "off",
                       m_menuScene ? m_menuScene->loadCount() : 0});
  return out;
}
