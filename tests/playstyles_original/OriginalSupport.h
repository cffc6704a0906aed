#pragma once
// A headless game of the spotlight battle: the game started as the executable starts it (quick assets),
// the menu's choice of a style, seats filled as the lobby fills them, then the game. Every clip the
// round states play is a clip of its own, so a test can tell which of them played.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/ICharacter.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "controls/TouchControllerLogic.h"
#include "frame/AudioManager.h"
#include "frame/MkEventManager.h"
#include "menu/MenuScene.h"
#include "platform/core/Audio.h"
#include "playstyles/original/InGame.h"
#include "tests/battle_hub/HubSupport.h"

namespace orig {

using BS = BattleScene;
using Root = GameMode::Original::InGame;

// The clips the round states play, each its own silent clip.
struct NamedClip {
  const char* name;
  BattleScene::Clip* field;
};
inline const std::vector<NamedClip>& namedClips() {
  static const std::vector<NamedClip> clips = {
      {"timer count", &BS::m_sound_timer_count},     {"timer alarm", &BS::m_sound_timer_alarm},
      {"timer alarm2", &BS::m_sound_timer_alarm2},   {"timer end", &BS::m_sound_timer_end},
      {"clash 1", &BS::m_sound_outroCount1},         {"clash 2", &BS::m_sound_outroCount2},
      {"clash 3", &BS::m_sound_outroCount3},         {"vanish 1", &BS::m_sound_tenor_disappear1},
      {"vanish 2", &BS::m_sound_tenor_disappear2},   {"flicker", &BS::m_sound_spotlight_flicker},
      {"spotlight on", &BS::m_sound_spotlight_on},   {"act start 1", &BS::m_sound_actStart1},
      {"act start 2", &BS::m_sound_actStart2},       {"act start 3", &BS::m_sound_actStart3},
      {"gui1", &BS::m_sound_gui1},
  };
  return clips;
}

// Which of the named clips began on an effect source since the last look (one entry per start).
class EffectLog {
 public:
  void giveClipsNames() {
    for (const NamedClip& c : namedClips()) *c.field = plat::AudioClip::silence(c.name, 0.02);
  }
  // Looks at the effect pool once (call after every frame).
  void sample(float gameTime) {
    for (int i = 0; i < AudioManager::m_effectChannelCount && i < AudioManager::kEffectPoolSize; ++i) {
      plat::AudioSource* s = AudioManager::m_effectChannels[static_cast<size_t>(i)];
      if (!s) continue;
      const plat::AudioClip* clip = s->clip().get();
      const bool playing = s->isPlaying();
      Seen& seen = m_seen[static_cast<size_t>(i)];
      if (playing && (!seen.playing || seen.clip != clip || s->time() < seen.time)) {
        for (const NamedClip& c : namedClips())
          if (c.field->get() == clip) plays.push_back({c.name, gameTime});
      }
      seen = {clip, playing, s->time()};
    }
  }
  struct Play {
    std::string name;
    float gameTime;
  };
  std::vector<Play> plays;
  std::vector<float> timesOf(const std::string& name) const {
    std::vector<float> out;
    for (const Play& p : plays)
      if (p.name == name) out.push_back(p.gameTime);
    return out;
  }

 private:
  struct Seen {
    const plat::AudioClip* clip = nullptr;
    bool playing = false;
    double time = 0;
  };
  std::array<Seen, AudioManager::kEffectPoolSize> m_seen{};
};

inline TouchControllerLogic* controllerOf(int seat) {
  ICharacter* t = BS::m_players[static_cast<size_t>(seat)];
  return t ? dynamic_cast<TouchControllerLogic*>(t->getController()) : nullptr;
}

inline Root& root() { return *BS::multiModeGameState; }
inline IState* inner() { return root().m_stateMachine.getCurrentState(); }
template <class S>
bool in() {
  return dynamic_cast<S*>(inner()) != nullptr;
}

// One game: the style chosen in the menu, seats taken in the lobby (humans join, computers fill), then
// Scene "to game". Every frame the effect log looks at the sounds.
class Game {
 public:
  struct Seats {
    std::vector<int> humans;
    std::vector<int> computers;
  };

  explicit Game(Modes mode = Modes::Original, Seats seats = {{0, 1}, {}}, double fps = 30)
      : run({{"tutorial", 1}}, road::config()) {
    run.driver.setFrameRate(fps);
    EXPECT_TRUE(run.reachBattle());
    run.seconds(0.5);
    EXPECT_TRUE(BS::m_menuMode);
    effects.giveClipsNames();
    BS::m_menuScene->levelSelected(mode);
    run.seconds(0.5);
    EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
    for (int s : seats.humans) join(s, ControllerType::JOINED);
    for (int s : seats.computers) {
      join(s, ControllerType::AI);
      BS::m_aiPlayers.add(s);
    }
    frames(1);
  }

  static void join(int seat, ControllerType type) {
    BS::m_activePlayers.add(seat);
    if (TouchControllerLogic* c = controllerOf(seat)) c->showController(type);
    if (ICharacter* t = BS::m_players[static_cast<size_t>(seat)]) t->setPoints(0);
  }

  void toGame() { MkEventManager::dispatchEvent(MkEventType::Scene, "to game"); }

  // Frames until `done` holds, at most `maxSeconds` of the driver's clock; each frame also runs `each`.
  bool runUntil(const std::function<bool()>& done, double maxSeconds = 30) {
    const double end = run.driver.clock() + maxSeconds;
    while (run.driver.clock() < end) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      run.driver.step();
      effects.sample(BS::m_gameTime);
      if (each) each();
    }
  }
  void seconds(double s) {
    const double end = run.driver.clock() + s;
    while (run.driver.clock() < end - 1e-9) frames(1);
  }
  double frameTime() const { return 1.0 / run.driver.frameRate(); }

  // Into play of act 1: the game, the countdown's cascade, "start game".
  bool reachPlay() {
    toGame();
    return runUntil([] { return in<GameMode::Original::Play>(); }, 20);
  }

  // Input through the driver: a tap at the screen's centre (the cluster), the back key, the app left.
  void tapCentre() {
    run.driver.setScript(plat::InputScript().tap(run.driver.clock() + 0.001, 0, {512, 384}, 0.05));
  }
  void backKey() { run.driver.setScript(plat::InputScript().backKey(run.driver.clock() + 0.001)); }
  void leaveApp() {
    run.driver.setScript(plat::InputScript().focus(run.driver.clock() + 0.001, false).focus(run.driver.clock() + 0.1, true));
  }

  static int points(int seat) { return BS::m_players[static_cast<size_t>(seat)]->getPoints(); }

  hub::HubRun run;
  EffectLog effects;
  std::function<void()> each;
};

// Records the events of some types with the engine clock and the game time they arrived at.
class EventRecorder : public IListenerDispatcher {
 public:
  struct Seen {
    MkEventType type;
    std::string message;
    int value;
    plat::Vector3 vector;
    double clock;
    float gameTime;
  };
  explicit EventRecorder(std::initializer_list<MkEventType> types) {
    for (MkEventType t : types) MkEventManager::addEventListener(this, t);
  }
  ~EventRecorder() override { MkEventManager::removeEventListeners(this); }
  void handleEvent(int slot) override {
    const CEvent& e = MkEventManager::getEvent(slot);
    seen.push_back({e.m_type, std::string(e.m_message.view()), e.m_int, e.m_vector3, MkEventManager::now(), BS::m_gameTime});
  }
  const Seen* first(std::string_view message) const {
    for (const Seen& s : seen)
      if (s.message == message) return &s;
    return nullptr;
  }
  int count(std::string_view message) const {
    int n = 0;
    for (const Seen& s : seen) n += s.message == message;
    return n;
  }
  std::vector<Seen> seen;
};

}  // namespace orig
