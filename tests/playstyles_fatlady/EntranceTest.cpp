// The lady's entrance: the timer's call 12 to 16 s into play and what stops it, the act's time left
// deciding whether she comes, the shadow's growth and shrinking, her spawn at 1.8 s, the shadow gone at
// 3.2 s, and a cancelled entrance.
#include <cmath>

#include "tests/playstyles_fatlady/FatLadySupport.h"

namespace {

using namespace fatlady;

// Upper bounds allow this much because a moment that falls due between two frames is seen only at
// the next one.
constexpr float kStep = 0.05f;  // a little more than one rendered frame of game time

// Read from the shadow's entity in the engine. Without a shadow there is no entity to index, hence
// the check first and -1 as the answer.
float shadowScale() {
  return fall().hasShadow() ? BS::m_gameEE->m_entities[static_cast<size_t>(fall().m_entityId)].visualData.scale : -1;
}

TEST(LadyEntrance, TheTimerCallsHerTwelveToSixteenSecondsIntoPlayAndTheShadowRunsItsCourse) {
  Game game;
  EventRecorder events({MkEventType::Level, MkEventType::Scene});
  ASSERT_TRUE(game.reachPlay());
  const float playFrom = BS::m_gameTime;
  ASSERT_TRUE(game.runUntil([&] { return events.first("LadySpawnTimer") != nullptr; }, 20));
  // The recorded time of the event itself, not the clock after runUntil has returned.
  const float called = events.first("LadySpawnTimer")->gameTime;
  EXPECT_GE(called - playFrom, LadyTimer::minimumLadySpawnTime - kStep);
  EXPECT_LE(called - playFrom, LadyTimer::maximumLadySpawnTime + kStep);
  // The entrance started inside the timer's step; the timer armed itself again.
  EXPECT_TRUE(style().isLadyAlive());
  EXPECT_TRUE(fall().isGoingToSpawn);
  EXPECT_FLOAT_EQ(fall().spawnLadyTime, called + 1.8f);
  const float wait = style().getLadySpawnTimer().ladySpawnTime - called;
  EXPECT_GE(wait, 12);
  EXPECT_LE(wait, 16);

  float spawnedAt = -1, shadowGoneAt = -1;
  int scaleChecks = 0;
  // The limit ends the loop if the shadow never goes; shadowGoneAt then stays -1 and fails the
  // checks below.
  while (shadowGoneAt < 0 && BS::m_gameTime < called + 5) {
    game.frames(1);
    if (spawnedAt < 0 && style().isLadyObjectAlive()) spawnedAt = BS::m_gameTime;
    if (!fall().hasShadow()) {
      shadowGoneAt = BS::m_gameTime;
      break;
    }
    // Half a sine wave over 3.2 s: 0 at the call, about 2.83 after 0.8 s, the peak of 4 at 1.6 s
    // and back to 0 at the end.
    const float expected = 4 * std::sin(plat::kPi * (fall().destroyFallShadowTime - BS::m_gameTime) / 3.2f);
    EXPECT_NEAR(shadowScale(), expected, 1e-3f) << "at " << BS::m_gameTime - called;
    ++scaleChecks;
  }
  // Makes sure the loop really compared scales and did not end early.
  EXPECT_GT(scaleChecks, 20);
  EXPECT_GE(spawnedAt - called, 1.8f - 1e-4f);
  EXPECT_LE(spawnedAt - called, 1.8f + kStep);
  EXPECT_GE(shadowGoneAt - called, 3.2f - 1e-4f);
  EXPECT_LE(shadowGoneAt - called, 3.2f + kStep);
  EXPECT_TRUE(style().isLadyObjectAlive()) << "she stays when her shadow goes";
}

TEST(LadyEntrance, SheComesOnlyWithMoreThanFiveSecondsOfTheActLeft) {
  Game game;
  ASSERT_TRUE(game.reachPlay());
  struct Case {
    int left;
    bool comes;
  };
  // The last case must be one where she comes, since the check after the loop needs an entrance
  // under way.
  for (const Case c : {Case{6, true}, Case{5, false}, Case{1, false}, Case{40, true}}) {
    SCOPED_TRACE("seconds left " + std::to_string(c.left));
    style().removeFatLady();
    // In an act of 90 s, 6 s left means a round time of 84.
    BS::m_currentRoundTime = BS::m_roundLength - c.left;
    MkEventManager::dispatchEvent(MkEventType::Level, "LadySpawnTimer");
    EXPECT_EQ(style().isLadyAlive(), c.comes);
    EXPECT_EQ(fall().hasShadow(), c.comes);
  }
  // One on her way: another call starts nothing new.
  const float due = fall().spawnLadyTime;
  // Moves the game clock on, so an entrance started anew would show a later spawn time.
  game.frames(3);
  MkEventManager::dispatchEvent(MkEventType::Level, "LadySpawnTimer");
  EXPECT_FLOAT_EQ(fall().spawnLadyTime, due);
}

TEST(LadyEntrance, TheTimerWaitsWhileALadyIsInPlayOrOnTheStageOrNoActRuns) {
  Game game;
  EventRecorder events({MkEventType::Level});
  ASSERT_TRUE(game.reachPlay());
  struct Case {
    const char* name;
    bool inPlay, onStage, roundOn, calls;
  };
  // The first three cases each have one thing that holds the timer back; the last has none and
  // shows that the call does come.
  for (const Case c : {Case{"in play", true, false, true, false}, Case{"on the stage", false, true, true, false},
                       Case{"no act", false, false, false, false}, Case{"free", false, false, true, true}}) {
    SCOPED_TRACE(c.name);
    style().removeFatLady();
    if (c.onStage) lady().spawn();
    // Set after the removal and the spawn, so that neither can overwrite the case's value.
    style().ladyIsInPlay = c.inPlay;
    GameMode::FatLady::Params::ROUND_ON = c.roundOn;
    // Already overdue by a second, so only the case's conditions can stop the call.
    style().getLadySpawnTimer().ladySpawnTime = BS::m_gameTime - 1;
    events.seen.clear();
    style().getLadySpawnTimer().update();
    EXPECT_EQ(events.count("LadySpawnTimer"), c.calls ? 1 : 0);
    GameMode::FatLady::Params::ROUND_ON = true;
  }
}

TEST(LadyEntrance, ACancelledEntranceTakesTheShadowAtOnceAndNeverSpawnsHer) {
  Game game;
  ASSERT_TRUE(game.reachPlay());
  fall().startLadyEntrance();
  // One second in, the shadow is there but her spawn at 1.8 s is still to come.
  game.seconds(1.0);
  ASSERT_TRUE(fall().hasShadow());
  const int entities = BS::m_gameEE->m_aliveCount;
  style().removeFatLady();
  EXPECT_FALSE(fall().hasShadow());
  // One entity fewer: the shadow's own goes in the same call, with no frame run between.
  EXPECT_EQ(BS::m_gameEE->m_aliveCount, entities - 1);
  EXPECT_FALSE(style().isLadyAlive()) << "spawning is enabled again";
  // Runs to 3 s after the start, well past the 1.8 s at which she would have spawned.
  game.seconds(2.0);
  EXPECT_FALSE(style().isLadyObjectAlive());
}

}  // namespace
