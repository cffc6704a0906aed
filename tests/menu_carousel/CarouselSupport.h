#pragma once
// A headless game at the menu's carousel (started as the executable starts it, past the first run), with
// fingers placed frame by frame and a watch on the carousel's selection click.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/BattleScene.h"
#include "frame/AudioManager.h"
#include "menu/LevelCard.h"
#include "menu/MenuScene.h"
#include "menu/MutatorSelectState.h"
#include "menu/ScrollableItem.h"
#include "menu/ScrollableList.h"
#include "menu/SlidingMenuState.h"
#include "platform/core/Audio.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/battle_hub/HubSupport.h"

namespace carousel {

using BS = BattleScene;
using Kind = plat::ScriptEvent::Kind;

inline MenuScene& menu() { return *BS::m_menuScene; }
inline SlidingMenuState* sliding() { return BS::m_menuScene ? BS::m_menuScene->slidingState() : nullptr; }
inline ScrollableList& list() { return *sliding()->list(); }
inline IState* screen() { return BS::m_menuScene ? BS::m_menuScene->uiStateMachine().getCurrentState() : nullptr; }
inline bool onCarousel() {
  return BS::m_menuScene && BS::m_menuScene->isLoaded() && sliding() && screen() == static_cast<IState*>(sliding());
}
// The x of the first card: the row's place (the current card i rests at -500 i).
inline float rowX() { return list().getRealPosition(); }

// Counts the starts of one clip on the effect pool (look after every frame).
class ClipWatch {
 public:
  void sample(const plat::AudioClip* clip) {
    for (int i = 0; i < AudioManager::m_effectChannelCount && i < AudioManager::kEffectPoolSize; ++i) {
      const plat::AudioSource* s = AudioManager::m_effectChannels[static_cast<size_t>(i)];
      Seen& seen = seen_[static_cast<size_t>(i)];
      if (!s) continue;
      const bool playing = s->isPlaying() && s->clip().get() == clip && clip;
      if (playing && (!seen.playing || s->time() < seen.time)) {
        ++starts;
        lastVolume = s->volume();
      }
      seen = {playing, s->time()};
    }
  }
  int starts = 0;
  float lastVolume = 0;

 private:
  struct Seen {
    bool playing = false;
    double time = 0;
  };
  std::array<Seen, AudioManager::kEffectPoolSize> seen_{};
};

// The game at the carousel on a screen of the given size, the row settled on the card kept in the battle.
class Menu {
 public:
  explicit Menu(int width = 1024, int height = 768)
      : run({{"tutorial", 1}, {"EverLaunchedVersion15", 1}, {"InfoShownBefore", 1}}, road::config(width, height)),
        w(static_cast<float>(width)),
        h(static_cast<float>(height)) {
    EXPECT_TRUE(run.reachBattle());
    EXPECT_TRUE(run.stepUntil(onCarousel, 600)) << "the carousel opened";
    frames(120);
  }

  // One frame, then a look at the selection click.
  void frame() {
    run.driver.step();
    if (onCarousel() || sliding()) clicks.sample(sliding() ? list().selectSound().get() : nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A finger event delivered in the next frame, and that frame.
  void finger(Kind kind, int id, plat::Vector2 at) {
    run.driver.inject(plat::ScriptEvent{0, kind, id, at, false});
    frame();
  }
  void down(plat::Vector2 at, int id = 0) { finger(Kind::TouchBegin, id, at); }
  void move(plat::Vector2 at, int id = 0) { finger(Kind::TouchMove, id, at); }
  void up(plat::Vector2 at, int id = 0) { finger(Kind::TouchEnd, id, at); }
  void cancel(int id = 0) { finger(Kind::TouchCancel, id, {}); }

  // Makes card `index` current and lets the row settle on it (the screen is entered anew).
  void settleOn(int index) {
    BS::Instance->m_menuPosition = index;
    MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState");
    frames(180);
  }
  plat::Vector2 centre() const { return {w / 2, h / 2}; }

  hub::HubRun run;
  float w, h;
  ClipWatch clicks;
};

}  // namespace carousel
