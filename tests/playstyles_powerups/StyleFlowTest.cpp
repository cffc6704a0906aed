// The power-up style over a game: the spawner's cycle in the acts, the timers a pause freezes, the
// stage cleared before the bows, no dormant items, and every way out of a game leaving no timer paused.
#include <gtest/gtest.h>

#include <vector>

#include "actors/AnimateableScale.h"
#include "frame/Timer.h"
#include "playstyles/shared/GameEnd.h"
#include "tests/playstyles_powerups/PowerupsSupport.h"

namespace {

using namespace pu;

// Act times (seconds of game time since the act's "start game") at which pick-ups were made.
struct ActSpawns {
  std::vector<float> times;
  bool lyingAtStart = false;
};

// Runs the act that is about to start (or has just started) to its end, taking every pick-up off the
// stage as it comes so each cycle finds its points free.
ActSpawns runAct(Game& game, const orig::EventRecorder& states, int startsBefore) {
  ActSpawns out;
  EXPECT_TRUE(game.runUntil([&] { return states.count("start game") > startsBefore; }, 30));
  out.lyingAtStart = itemsOnStage() > 0;
  const float start = BS::m_gameTime;
  SpawnLog log;
  game.each = [] {
    if (itemsOnStage() > 0) PowerupItem::destroyAllItems();
  };
  EXPECT_TRUE(game.runUntil([] { return in<P::RoundEnd>() || in<P::GameEnd>(); }, 70));
  game.each = {};
  for (const SpawnLog::Made& m : log.made) out.times.push_back(m.gameTime - start);
  return out;
}

TEST(PowerupsCycle, APickupEverySevenSecondsOfEachActUntilEightSecondsAreLeft) {
  Game game(Modes::Powerups);
  orig::EventRecorder states({MkEventType::State});
  orig::EventRecorder items({MkEventType::Item});
  game.toGame();
  for (int act = 1; act <= 3; ++act) {
    SCOPED_TRACE("act " + std::to_string(act));
    const ActSpawns s = runAct(game, states, act - 1);
    // Within a frame the bus delivers "start game" before the spawner's timer counts, so the cycle
    // armed on entry is rearmed by act 1's start: the first pick-up comes 7 s into act 1 as well.
    EXPECT_FALSE(s.lyingAtStart);
    // A timer that runs out re-arms itself from the next frame on: each cycle takes 7 s and at most two
    // frames. The seventh falls at about 49 s; the cycle at about 56 s finds 8 s or fewer left.
    ASSERT_EQ(s.times.size(), 7u);
    const float frame = static_cast<float>(game.frameTime());
    float last = 0;
    for (float t : s.times) {
      EXPECT_GE(t - last, 7 - frame);
      EXPECT_LE(t - last, 7 + 2 * frame);
      last = t;
    }
    game.frames(1);
    EXPECT_EQ(itemsOnStage(), 0);
    if (act < 3) MkEventManager::dispatchEvent(MkEventType::State, "continue game");
  }
  EXPECT_EQ(items.count("show item"), 0) << "no dormant items in this style";
}

// When act 1's countdown waited for the controllers, the cycle armed on entry places a pick-up before
// the act starts; the act's own cycle then begins at its start.
TEST(PowerupsCycle, AWaitingCountdownLetsTheEntrysCycleRunOut) {
  Game game(Modes::Powerups);
  orig::EventRecorder states({MkEventType::State});
  // Seat 0's controller keeps moving for a second and a half of the countdown: a tween on its base.
  TouchControllerLogic* c = orig::controllerOf(0);
  ASSERT_NE(c, nullptr);
  SpawnLog beforeAct;
  game.toGame();
  const float entered = BS::m_gameTime;
  BS::p_uiSE->addTweenToSprite(c->m_gameBase, TweenProperty::alpha, TweenStyle::linear, plat::Vector3{1, 1, 1},
                               plat::Vector3{1, 1, 1}, 1.5f, 0);
  const ActSpawns s = runAct(game, states, 0);
  const orig::EventRecorder::Seen* start = states.first("start game");
  ASSERT_NE(start, nullptr);
  EXPECT_GT(start->gameTime - entered, 7 + 1);
  ASSERT_FALSE(beforeAct.made.empty());
  EXPECT_NEAR(beforeAct.made[0].gameTime - entered, 7, 2 * game.frameTime());
  EXPECT_LT(beforeAct.made[0].gameTime, start->gameTime) << "the first pick-up came in the countdown";
  ASSERT_FALSE(s.times.empty());
  EXPECT_NEAR(s.times[0], 7, 2 * game.frameTime());
}

class PowerupsInPlay : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(reachPlay(game)); }
  void pause() {
    root().playState()->m_pause1->tapped();
    ASSERT_TRUE(game.runUntil([] { return in<P::Pause>(); }, 1));
  }
  void resume() {
    root().pauseState()->m_buttons.m_playButtonCluster->tapped();
    ASSERT_TRUE(game.runUntil([] { return in<P::Play>(); }, 2));
  }
  Game game{Modes::Powerups};
};

TEST_F(PowerupsInPlay, APauseFreezesTheCycleTheFuseAndTheSizesAndEachGoesOnFromWhereItStood) {
  game.seconds(2);
  const plat::ComponentHandle<Timer> cycle = PowerupSpawner::instance()->spawnTimer();
  ASSERT_TRUE(cycle);
  ASSERT_TRUE(give(Powerups::MegaSize, 0));
  ASSERT_TRUE(give(Powerups::Bomb, 1));
  const plat::ComponentHandle<Timer> growth = BigGuyEffect::runningOn(model(0))->effectReturnTimer;
  const plat::ComponentHandle<Timer> fuse = bombOf(1)->triggerTimer;
  ASSERT_TRUE(growth && fuse);
  game.seconds(1);
  pause();
  const float cycleLeft = cycle.get()->timeLeft, growthLeft = growth.get()->timeLeft, fuseLeft = fuse.get()->timeLeft;
  game.seconds(12);
  ASSERT_TRUE(cycle && growth && fuse) << "none ran out";
  EXPECT_FLOAT_EQ(cycle.get()->timeLeft, cycleLeft);
  EXPECT_FLOAT_EQ(growth.get()->timeLeft, growthLeft);
  EXPECT_FLOAT_EQ(fuse.get()->timeLeft, fuseLeft);
  EXPECT_EQ(tenor(0).sizeItemState(), PowerItemState::Positive);
  EXPECT_FALSE(tenor(1).isDead());
  resume();
  const float resumed = BS::m_gameTime;
  SpawnLog log;
  ASSERT_TRUE(game.runUntil([&] { return tenor(1).isDead(); }, 8));
  EXPECT_NEAR(BS::m_gameTime - resumed, fuseLeft, 0.1f);
  ASSERT_TRUE(game.runUntil([&] { return tenor(0).sizeItemState() == PowerItemState::Neutral; }, 10));
  EXPECT_NEAR(BS::m_gameTime - resumed, growthLeft, 0.1f);
  EXPECT_FALSE(log.made.empty());
  EXPECT_NEAR(log.made[0].gameTime - resumed, cycleLeft, 0.1f);
}

TEST_F(PowerupsInPlay, BeforeTheBowsTheStageIsEmptyAndEveryTenorHisNormalSize) {
  ASSERT_TRUE(give(Powerups::MegaSize, 0));
  ASSERT_TRUE(give(Powerups::MiniSize, 1));
  ASSERT_TRUE(give(Powerups::Bomb, 0));
  pickupAt(Powerups::Shout, {0, 0.55f, 0});
  game.frames(1);
  orig::EventRecorder states({MkEventType::State});
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  EXPECT_TRUE(in<P::RoundEnd>());
  for (int seat : {0, 1}) EXPECT_EQ(tenor(seat).sizeItemState(), PowerItemState::Neutral);
  game.frames(1);
  EXPECT_EQ(itemsOnStage(), 0);
  EXPECT_EQ(liveBombs(), 0);
  EXPECT_EQ(liveSizeEffects(), 0);
  SpawnLog log;
  game.seconds(10);
  EXPECT_TRUE(log.made.empty()) << "the cycle stays stopped through the act end";
}

// Every way out: the pause screen's quit, a plain exit, an exit from the countdown and from the end.
TEST(PowerupsExits, NoWayOutLeavesATimerPausedOrAPickupLying) {
  const struct {
    const char* name;
    bool paused;
    bool inPlay;
    const char* message;
  } cases[] = {
      {"from the pause screen to the menu", true, true, "exit game to menu"},
      {"from the pause screen to the lobby", true, true, "exit game"},
      {"from play", false, true, "exit game to menu"},
      {"from act 1's countdown", false, false, "exit game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Game game(Modes::Powerups);
    // A timer of another screen, which outlives the game.
    Timer* other = Timer::create();
    other->setTimer(1000, [] {}, false);
    if (c.inPlay) {
      ASSERT_TRUE(reachPlay(game));
      ASSERT_TRUE(give(Powerups::Bomb, 0));
      ASSERT_TRUE(give(Powerups::MiniSize, 1));
    } else {
      game.toGame();
      game.seconds(2);
    }
    pickupAt(Powerups::MegaSize, {0, 0.55f, 0});
    if (c.paused) {
      root().playState()->m_pause1->tapped();
      ASSERT_TRUE(game.runUntil([] { return in<P::Pause>(); }, 1));
      EXPECT_TRUE(other->paused());
    }
    MkEventManager::dispatchEvent(MkEventType::State, c.message);
    game.frames(2);
    EXPECT_FALSE(other->paused());
    EXPECT_FALSE(root().timersPaused());
    EXPECT_EQ(PowerupSpawner::instance(), nullptr) << "the spawner went with its game";
    EXPECT_EQ(itemsOnStage(), 0);
    EXPECT_EQ(liveBombs(), 0);
    EXPECT_EQ(liveSizeEffects(), 0);
    const float left = other->timeLeft;
    game.seconds(1);
    EXPECT_LT(other->timeLeft, left) << "it counts again";
  }
}

// The battle leaving a paused game for the lobby on its own (not through "exit game") lifts the pause
// as well (the menu's visit lifts it anyway).
TEST(PowerupsExits, TheBattleLeavingAPausedGameResumesTheTimers) {
  Game game(Modes::Powerups);
  ASSERT_TRUE(reachPlay(game));
  Timer* other = Timer::create();
  other->setTimer(1000, [] {}, false);
  root().playState()->m_pause1->tapped();
  ASSERT_TRUE(game.runUntil([] { return in<P::Pause>(); }, 1));
  ASSERT_TRUE(other->paused());
  MkEventManager::dispatchEvent(MkEventType::Scene, "to setup");
  game.frames(2);
  EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
  EXPECT_FALSE(other->paused());
}

}  // namespace
