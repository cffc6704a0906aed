// Pausing: from play and back, at every phase of a game, and the frame in which the app is left just as
// the act's last second is crossed.
#include <gtest/gtest.h>

#include "frame/AppSuspension.h"
#include "platform/core/Object.h"
#include "tests/playstyles_original/OriginalSupport.h"

namespace {

using namespace orig;
namespace O = GameMode::Original;

TEST(PauseFromPlay, FreezesTheActAndResumesWithoutCountingASecondAtOnce) {
  Game game;
  ASSERT_TRUE(game.reachPlay());
  game.seconds(3.2);
  const int counted = BS::m_currentRoundTime;
  // Both clocks tapped in the same instant pause once.
  EventRecorder events({MkEventType::State});
  root().playState()->m_pause1->tapped();
  root().playState()->m_pause2->tapped();
  EXPECT_TRUE(BS::m_paused);
  const float frozen = BS::m_gameTime;
  ASSERT_TRUE(game.runUntil([] { return in<O::Pause>(); }, 1));
  EXPECT_EQ(events.count("pause game"), 1);
  game.seconds(3);
  EXPECT_EQ(BS::m_gameTime, frozen);
  EXPECT_EQ(BS::m_currentRoundTime, counted);
  root().pauseState()->m_buttons.m_playButtonCluster->tapped();
  game.seconds(1.4);
  EXPECT_TRUE(in<O::Pause>());  // "resume game" comes 1.5 s after the tap
  ASSERT_TRUE(game.runUntil([] { return in<O::Play>(); }, 0.3));
  EXPECT_FALSE(BS::m_paused);
  game.frames(1);
  EXPECT_EQ(BS::m_currentRoundTime, counted);
  ASSERT_TRUE(game.runUntil([&] { return BS::m_currentRoundTime == counted + 1; }, 1.1));
}

enum class PauseKind { BackKey, AppLeft };

struct Phase {
  const char* name;
  std::function<void(Game&)> reach;
};

// A state the players can act in: the lobby or the menu, the pause screen with its buttons ready,
// the end screens with their cluster, a running countdown or act.
bool acceptsInput() {
  if (BS::m_menuMode || hub::HubRun::state() == static_cast<IState*>(BS::m_setupState)) return true;
  if (in<O::Pause>()) {
    const auto& b = root().pauseState()->m_buttons;
    return b.m_quit1 && !b.m_quit1->tweenUnderWay && b.m_playButtonCluster && b.m_playButtonCluster->m_isVisible;
  }
  if (in<O::RoundEnd>()) return root().roundEndState()->m_buttons.m_playButtonCluster->m_isVisible;
  if (in<O::GameEnd>()) return root().gameEndState()->m_buttons.m_playButtonCluster->m_isVisible;
  if (in<O::Play>()) return !BS::m_paused && !root().playState()->m_exiting;
  return in<O::Countdown>() && root().countdownState()->m_pause1.has_value();
}

void toAct2Countdown(Game& g) {
  ASSERT_TRUE(g.reachPlay());
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  MkEventManager::dispatchEvent(MkEventType::State, "continue game");
}

const Phase kPhases[] = {
    {"CountdownBeforeTheClocks", [](Game& g) { g.toGame(); }},
    {"CountdownWithTheClocks",
     [](Game& g) {
       g.toGame();
       g.runUntil([] { return root().countdownState()->m_pause1.has_value(); }, 10);
       g.seconds(0.6);
     }},
    {"CountdownOfActTwo",
     [](Game& g) {
       toAct2Countdown(g);
       g.runUntil([] { return root().countdownState()->m_pause1.has_value(); }, 10);
       g.seconds(0.6);
     }},
    {"Play", [](Game& g) { g.reachPlay(); g.seconds(2); }},
    {"PauseScreen",
     [](Game& g) {
       g.reachPlay();
       root().playState()->m_pause1->tapped();
       g.seconds(1);
     }},
    {"ActEndBows",
     [](Game& g) {
       g.reachPlay();
       MkEventManager::dispatchEvent(MkEventType::State, "round ends");
       g.seconds(1);
     }},
    {"ActEndButtons",
     [](Game& g) {
       g.reachPlay();
       MkEventManager::dispatchEvent(MkEventType::State, "round ends");
       g.seconds(5.5);
     }},
    {"GameEndFinale",
     [](Game& g) {
       g.reachPlay();
       MkEventManager::dispatchEvent(MkEventType::State, "game ends");
       g.seconds(8);
     }},
    {"GameEndButtons",
     [](Game& g) {
       g.reachPlay();
       MkEventManager::dispatchEvent(MkEventType::State, "game ends");
       g.seconds(14.5);
     }},
};

class PauseEverywhere : public ::testing::TestWithParam<std::tuple<size_t, PauseKind>> {};

TEST_P(PauseEverywhere, ReachesAStateThatTakesInputInBoundedTime) {
  const auto& [index, kind] = GetParam();
  Game game;
  kPhases[index].reach(game);
  if (kind == PauseKind::BackKey)
    game.backKey();
  else
    game.leaveApp();
  game.seconds(0.3);
  ASSERT_TRUE(game.runUntil(acceptsInput, 20)) << "stuck";
  // Whatever it reached, it is not a battle paused with nothing on screen to resume it.
  if (BS::m_paused) {
    EXPECT_TRUE(in<O::Pause>() || BS::m_menuMode);
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, PauseEverywhere,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kPhases)),
                                            ::testing::Values(PauseKind::BackKey, PauseKind::AppLeft)),
                         [](const auto& info) {
                           return std::string(kPhases[std::get<0>(info.param)].name) +
                                  (std::get<1>(info.param) == PauseKind::BackKey ? "_BackKey" : "_AppLeft");
                         });

// Leaves the app from a fixed step that runs after the battle's: the moment the act's last second has
// been crossed in game time and before the frame's play step counts it.
class LeaveAtTheLastSecond : public plat::Behaviour {
 public:
  void fixedUpdate() override {
    if (fired || !in<O::Play>()) return;
    const GameMode::Shared::Play& play = *root().playState();
    if (BS::m_currentRoundTime == BS::m_roundLength - 1 && BS::m_gameTime > play.m_intervalStamp + 1) {
      fired = true;
      AppSuspension::suspendingAppEvent.invoke();
    }
  }
  bool fired = false;
};

TEST(PauseAtTimeUp, TheAppLeftBetweenTheLastSecondsStepAndThePlayStepPausesTheActNotItsEnd) {
  Game game(Modes::Rapido);
  ASSERT_TRUE(game.reachPlay());
  plat::SceneObject watcher = plat::SceneObject::create("LeaveAtTheLastSecond");
  LeaveAtTheLastSecond* leave = watcher.addComponent<LeaveAtTheLastSecond>();
  ASSERT_TRUE(game.runUntil([&] { return leave->fired; }, 35));
  game.frames(1);
  // The pause is under way and the clock does not run out under it.
  EXPECT_TRUE(BS::m_paused);
  EXPECT_TRUE(in<O::Play>());
  EXPECT_EQ(BS::m_currentRoundTime, BS::m_roundLength - 1);
  ASSERT_TRUE(game.runUntil([] { return in<O::Pause>(); }, 1));
  root().pauseState()->m_buttons.m_playButtonCluster->tapped();
  // Back in play (in the frame the resume arrives) the last second is counted and the act ends, the
  // battle running again for the bows.
  ASSERT_TRUE(game.runUntil([] { return in<O::RoundEnd>(); }, 2));
  EXPECT_FALSE(BS::m_paused);
  ASSERT_TRUE(game.runUntil([] { return root().roundEndState()->m_buttons.m_quit1.has_value(); }, 6));
  plat::SceneObject::destroy(watcher);
}

}  // namespace
