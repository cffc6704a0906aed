#include "battle/BattleScene.h"

#include "frame/EasyDebug.h"

BattleScene::BattleScene(FSpriteEngine* uiSE, FSpriteEngine* uiSE2, FSpriteEngine* splashSE, FSpriteEngine* gameSE) {
  p_uiSE = uiSE;
  p_uiSE2 = uiSE2;
  p_splashSE = splashSE;
  p_gameSE = gameSE;
  m_paused = false;
}

BattleScene::~BattleScene() {
  // The engines belong to the game root; forget them with the scene.
  p_uiSE = p_uiSE2 = p_splashSE = p_gameSE = nullptr;
}

void BattleScene::load() { EasyDebug::Log("B", "BattleScene loaded (the battle is not built yet: an empty scene)"); }
