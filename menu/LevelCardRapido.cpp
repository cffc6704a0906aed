#include "menu/LevelCardRapido.h"

#include "battle/BattleScene.h"
#include "menu/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "playstyles/mutators/MutatorManager.h"

void LevelCardRapido::tapped() {
  const auto& costumes = MutatorManager::availableMutators;
  const int pick = plat::Random::range(0, static_cast<int>(costumes.size()));
  // A new costume may open the host's message (and so leave the carousel) before the style starts.
  MutatorManager::switchMutator(costumes[static_cast<size_t>(pick)]);
  if (!BattleScene::m_menuScene) {
    plat::Log::warning("LevelCardRapido: the battle has no menu; quick play does not start");
    return;
  }
  BattleScene::m_menuScene->levelSelected(Modes::Rapido);
}
