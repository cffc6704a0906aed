/*
 * Gives the root state its LastMan traits and hands out the starting lives as points.
 */
#include "playstyles/lastman/InGame.h"

#include "actors/ICharacter.h"
#include "battle/BattleScene.h"

namespace GameMode::LastMan {

namespace {

constexpr int kPointsPerLife = 1000;

}  // namespace

InGame::InGame() : Shared::InGame(StyleRows::LastMan) { buildStates<Play, Pause, RoundEnd, Countdown, GameEnd>(); }

void Countdown::onEnteredBeforeSignal() {
  // 9 lives make 9 x 1000 = 9000 points; an empty seat is skipped.
  for (ICharacter* t : BattleScene::m_players)
    if (t) t->awardPoints(Params::LIVES_AMOUNT * kPointsPerLife);
}

}  // namespace GameMode::LastMan
