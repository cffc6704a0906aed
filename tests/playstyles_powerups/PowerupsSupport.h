#pragma once
// A headless game of the power-up style (the spotlight battle's game harness with the style chosen in
// the menu), and small looks at the stage: the pick-ups lying there, the kinds and times of the pick-ups
// made, the tenors' models, sizes and chant volumes.
#include <gtest/gtest.h>

#include <vector>

#include "actors/BigGuyEffect.h"
#include "actors/CarriedTransferrable.h"
#include "actors/CarryTag.h"
#include "actors/CharacterLogic.h"
#include "actors/PowerupItem.h"
#include "actors/PowerupSpawner.h"
#include "actors/SmallGuyEffect.h"
#include "frame/AudioManager.h"
#include "platform/core/Audio.h"
#include "platform/core/Resources.h"
#include "playstyles/powerups/InGame.h"
#include "app/Autoplay.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/playstyles_original/OriginalSupport.h"

namespace pu {

using BS = BattleScene;
using orig::Game;
using Root = GameMode::Powerups::InGame;
namespace P = GameMode::Powerups;

inline Root& root() { return *BS::powerupsModeState; }
inline IState* inner() { return root().m_stateMachine.getCurrentState(); }
template <class S>
bool in() {
  return dynamic_cast<S*>(inner()) != nullptr;
}

// Into play of act 1 of a power-up game.
inline bool reachPlay(Game& g) {
  g.toGame();
  return g.runUntil([] { return in<P::Play>(); }, 20);
}

inline CharacterLogic& tenor(int seat) { return *dynamic_cast<CharacterLogic*>(BS::m_players[static_cast<size_t>(seat)]); }
inline plat::SceneObject model(int seat) { return tenor(seat).getSceneProp(); }

// The pick-ups lying on the stage (each live one is in the list of destroys).
inline int itemsOnStage() { return PowerupItem::destroyAllItemsEvent.size(); }

// Every pick-up made while it lives: its kind, where and when (game time).
class SpawnLog {
 public:
  struct Made {
    Powerups kind;
    float gameTime;
  };
  SpawnLog() {
    current() = this;
    PowerupItem::itemSpawned.subscribe(&SpawnLog::heard);
  }
  ~SpawnLog() {
    PowerupItem::itemSpawned.unsubscribeAll(&SpawnLog::heard);
    current() = nullptr;
  }
  SpawnLog(const SpawnLog&) = delete;
  SpawnLog& operator=(const SpawnLog&) = delete;
  std::vector<Made> made;
  int count(Powerups k) const {
    int n = 0;
    for (const Made& m : made) n += m.kind == k;
    return n;
  }

 private:
  static SpawnLog*& current() {
    static SpawnLog* log = nullptr;
    return log;
  }
  static void heard(Powerups kind) {
    if (SpawnLog* l = current()) l->made.push_back({kind, BS::m_gameTime});
  }
};

// A pick-up of a kind, made from its template at `at`.
inline plat::SceneObject pickupAt(Powerups kind, plat::Vector3 at) {
  auto t = plat::Resources::load<plat::Template>(PowerupSpawner::kTemplatePaths[static_cast<size_t>(kind)]);
  plat::SceneObject o = plat::SceneObject::instantiate(t);
  o.transform().setPosition(at);
  return o;
}

// Hands a tenor a pick-up's effect as a touch would (the pick-up made far off the stage for it).
inline bool give(Powerups kind, int seat) {
  plat::SceneObject o = pickupAt(kind, {40, 0, 40});
  auto* item = o.getComponent<PowerupItem>();
  EXPECT_NE(item, nullptr) << "the pick-up templates carry their behaviour";
  if (!item) return false;
  const bool took = item->giveTo(&tenor(seat), model(seat));
  item->destroy();
  return took;
}

inline float volume(plat::AudioSource* s) { return s ? s->volume() : -1; }
struct Voices {
  float normal, high, low;
};
inline Voices voices(int seat) {
  const auto s = static_cast<size_t>(seat);
  return {volume(AudioManager::chantChannels[s]), volume(AudioManager::chantChannelsHigh[s]),
          volume(AudioManager::chantChannelsLow[s])};
}
inline void setVoices(int seat, Voices v) {
  const auto s = static_cast<size_t>(seat);
  AudioManager::setVolume(AudioManager::chantChannels[s], v.normal);
  AudioManager::setVolume(AudioManager::chantChannelsHigh[s], v.high);
  AudioManager::setVolume(AudioManager::chantChannelsLow[s], v.low);
}

// The bomb a tenor carries (null when he carries none).
inline CarriedTransferrable* bombOf(int seat) {
  plat::SceneObject m = model(seat);
  if (!m.alive()) return nullptr;
  auto* tag = m.getComponent<CarryTag>();
  if (!tag) return nullptr;
  for (int i = 0, n = m.transform().childCount(); i < n; ++i)
    if (auto* b = m.transform().child(i).object().getComponent<CarriedTransferrable>(); b && !b->isDestroyedAlready)
      return b;
  return nullptr;
}

inline int liveBombs() { return CarriedTransferrable::destroyAllActiveEffectsEvent.size(); }
inline int liveSizeEffects() {
  return BigGuyEffect::destroyAllActiveEffectsEvent.size() + SmallGuyEffect::destroyAllActiveEffectsEvent.size();
}

// A whole power-up game through the screens from start-up, as a returning player, at 20 frames a second
// with seed 21; the autoplay is ready to run or to step frame by frame.
struct WholeGame {
  static plat::HeadlessConfig config() {
    plat::HeadlessConfig c = road::config();
    c.engine.seed = 21;
    c.frameRate = 20;
    return c;
  }
  static app::AutoplayOptions options() {
    app::AutoplayOptions o;
    o.style = Modes::Powerups;
    o.seed = 21;
    o.maxSeconds = 100000;
    return o;
  }
  hub::HubRun run{{{"tutorial", 1}}, config()};
  app::Autoplay autoplay{run.driver, options()};
};

}  // namespace pu
