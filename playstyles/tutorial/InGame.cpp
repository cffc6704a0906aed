/*
 * Builds the shared round flow from the tutorial's states and hangs the announcer's lines on the
 * two end screens' button hooks.
 */
#include "playstyles/tutorial/InGame.h"

#include "actors/SoundBites.h"
#include "battle/BattleScene.h"

namespace GameMode::Tutorial {

InGame::InGame() : Shared::InGame(StyleRows::Tutorial) { buildStates<Play, Pause, RoundEnd, Countdown, GameEnd>(); }

// An act number other than 2 or 3 plays no line.
void RoundEnd::onCreateButtons() {
  // The act number already counts the coming act.
  if (BattleScene::m_roundNumber == 2)
    SoundBites::playAudio(SpeechID::ReadyForActTwo);
  else if (BattleScene::m_roundNumber == 3)
    SoundBites::playAudio(SpeechID::ReadyForActThreeBull);
}

void GameEnd::onCreateButtons() { SoundBites::playAudio(SpeechID::Congratulations); }

}  // namespace GameMode::Tutorial
