/*
 * Stamps each new spotlight record with the battle's current game time.
 */
#include "actors/SpotlightNetworkObject.h"

#include "battle/BattleScene.h"

SpotlightNetworkState::SpotlightNetworkState(bool unused) : timeStamp(BattleScene::m_gameTime) { (void)unused; }
