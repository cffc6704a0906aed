// The fat lady on the stage: her landing when her entry clip ends, her first seconds on the stage, her
// turning, her stuns, her fall with the light going to her last pusher, and her going away.
#include <cmath>

#include "actors/CharacterLogic.h"
#include "actors/ICharacter.h"
#include "actors/ParticleBurst.h"
#include "actors/Shockwave.h"
#include "platform/core/Animation.h"
#include "tests/playstyles_fatlady/FatLadySupport.h"

namespace {

using namespace fatlady;

// A game in play with the lady landed and singing.
class OnStage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.reachPlay());
    style().disableLadySpawning();
    lady().spawn();
    ASSERT_TRUE(game.runUntil([] { return ladyState() == &lady().getPerformState(); }, 5));
  }
  Game game;
};

TEST(LadyLanding, HerEntryLastsItsClipThenTheLandingComes) {
  Game game;
  EventRecorder events({MkEventType::Scene});
  ASSERT_TRUE(game.reachPlay());
  style().disableLadySpawning();
  const int puffs = ParticleBurst::lentCopies(BS::m_puffEffectTemplate);
  lady().spawn();
  const float spawnedAt = BS::m_gameTime;
  ASSERT_NE(lady().animation(), nullptr);
  const float clip = lady().animation()->clipLength(FatLadyLogic::kEntryClip);
  ASSERT_GT(clip, 1);
  EXPECT_EQ(ladyState(), &lady().getEntryState());
  EXPECT_EQ(ladyGlobal(), &lady().getAliveState());
  EXPECT_FALSE(lady().node(FatLadyLogic::PATH_HELMET).getComponent<plat::MeshRenderer>()->enabled);
  EXPECT_FALSE(lady().node(FatLadyLogic::PATH_CROWN).getComponent<plat::MeshRenderer>()->enabled);
  EXPECT_TRUE(lady().animation()->isPlaying(FatLadyLogic::kEntryClip));
  ClipWatch smash;
  game.each = [&] { smash.sample(BS::lady_entry_smash.get()); };
  ASSERT_TRUE(game.runUntil([] { return ladyState() != &lady().getEntryState(); }, 5));
  const float landedAt = BS::m_gameTime;
  EXPECT_GE(landedAt - spawnedAt, clip - 1e-4f);
  EXPECT_LE(landedAt - spawnedAt, clip + 0.05f);
  EXPECT_EQ(ladyState(), &lady().getPerformState());
  // The landing: the puff, the centre blast, her shadow, the smash, and the light is hers.
  EXPECT_GT(ParticleBurst::lentCopies(BS::m_puffEffectTemplate), puffs);
  ASSERT_NE(Shockwave::Instance, nullptr);
  EXPECT_TRUE(Shockwave::Instance->isShockwaving);
  EXPECT_GE(lady().ladyRealShadow, 0);
  ASSERT_NE(events.first("highlight lady"), nullptr);
  EXPECT_NEAR(events.first("highlight lady")->gameTime, landedAt, 1e-4f);
  EXPECT_EQ(BS::m_highlightedPlayer, FatLadyLogic::LADY_FAKE_PLAYER_ID);
  game.frames(1);
  EXPECT_EQ(smash.starts, 1);
  EXPECT_TRUE(lady().animation()->isPlaying(FatLadyLogic::kSingClip));
}

TEST_F(OnStage, SheCannotFallInHerFirstSecondsOnTheStage) {
  lady().spawn();  // a fresh landing, started now
  const float spawnedAt = BS::m_gameTime;
  putLady(Vector3{BattleParams::STAGE_RADIUS + 1, 0, 0});
  ASSERT_TRUE(game.runUntil([] { return ladyGlobal() == &lady().getDeadState(); }, 4));
  EXPECT_GE(BS::m_gameTime - spawnedAt, FatLady::AliveState::kSpawnGrace);
  EXPECT_LE(BS::m_gameTime - spawnedAt, FatLady::AliveState::kSpawnGrace + 0.05f);
  EXPECT_EQ(ladyState(), &lady().getFallingState());
}

TEST_F(OnStage, SheTurnsFourDegreesAStepOneWayThenTheOther) {
  FatLady::PerformState& perform = lady().getPerformState();
  // Her first song of the run turns at -4; each later one the other way.
  EXPECT_FLOAT_EQ(perform.m_spin.y, -4);
  const float before = lady().sceneProp().transform().eulerAngles().y;
  BS::m_gameEE->update();
  const float after = lady().sceneProp().transform().eulerAngles().y;
  EXPECT_NEAR(std::remainder(after - before, 360.0f), -4, 1e-3f);
  for (float expected : {4.0f, -4.0f}) {
    lady().getStateMachine().changeState(&perform);
    EXPECT_FLOAT_EQ(perform.m_spin.y, expected);
  }
}

TEST_F(OnStage, AStunEndsInSongOnlyWhileSheHoldsTheLight) {
  for (const int holder : {FatLadyLogic::LADY_FAKE_PLAYER_ID, -1, 1}) {
    SCOPED_TRACE("holder " + std::to_string(holder));
    lady().setState(CharacterStates::STUNNED);
    const float stunnedAt = BS::m_gameTime;
    BS::m_highlightedPlayer = holder;
    ASSERT_TRUE(game.runUntil([] { return ladyState() != &lady().getStunnedState(); }, 3));
    EXPECT_GE(BS::m_gameTime - stunnedAt, BattleParams::STUNNED_DURATION / BattleParams::TIMESCALE);
    EXPECT_EQ(ladyState(), holder == 4 ? static_cast<IState*>(&lady().getPerformState())
                                       : static_cast<IState*>(&lady().getIdleState()));
  }
}

// Her fall hands the light on: to the tenor who touched her less than 3 s before (while he lives), else
// it comes on at a new spot.
TEST_F(OnStage, HerFallGivesTheLightToARecentPusherElseANewSpot) {
  struct Case {
    const char* name;
    int pusher;
    float secondsAgo;
    bool pusherDead;
    int lightTo;  // -1: a new spot
  };
  for (const Case c : {Case{"a push just now", 1, 0.5f, false, 1}, Case{"a push 2.9 s ago", 0, 2.9f, false, 0},
                       Case{"a push 3.1 s ago", 1, 3.1f, false, -1}, Case{"nobody", -1, 0, false, -1},
                       Case{"the pusher fell", 1, 0.5f, true, -1}}) {
    SCOPED_TRACE(c.name);
    style().disableLadySpawning();
    lady().spawn();
    ASSERT_TRUE(game.runUntil([] { return ladyState() == &lady().getPerformState(); }, 5));
    game.seconds(2);  // past her first seconds
    ASSERT_EQ(BS::m_highlightedPlayer, 4);
    lady().m_lastCollidedCharacter = c.pusher;
    lady().m_lastCollisionTime = BS::m_gameTime - c.secondsAgo;
    if (c.pusherDead) dynamic_cast<CharacterLogic&>(*BS::m_players[1]).fallOffStage();
    EventRecorder events({MkEventType::Scene});
    lady().fallOffStage();
    EXPECT_EQ(events.count("highlight player"), c.lightTo >= 0 ? 1 : 0);
    EXPECT_EQ(events.count("spawn spotlight"), c.lightTo >= 0 ? 0 : 1);
    if (c.lightTo >= 0) {
      ASSERT_NE(events.first("highlight player"), nullptr);
      EXPECT_EQ(events.first("highlight player")->value, c.lightTo);
      EXPECT_EQ(BS::m_highlightedPlayer, c.lightTo);
    } else {
      EXPECT_EQ(BS::m_highlightedPlayer, -1);
    }
    if (c.pusherDead) BS::resetPlayer(1);
  }
}

TEST_F(OnStage, SheIsGoneOneAndAHalfSecondsAfterHerFallAndTheNextLadyIsArmed) {
  game.seconds(2);
  lady().fallOffStage();
  const float fellAt = BS::m_gameTime;
  EXPECT_TRUE(style().isLadyAlive());
  ASSERT_TRUE(game.runUntil([] { return !style().isLadyObjectAlive(); }, 3));
  EXPECT_GT(BS::m_gameTime - fellAt, FatLady::DeadState::kGoneAfter);
  EXPECT_LE(BS::m_gameTime - fellAt, FatLady::DeadState::kGoneAfter + 0.05f);
  EXPECT_EQ(ladyState(), &lady().getIdleState());
  EXPECT_FALSE(style().isLadyAlive());
  const float wait = style().getLadySpawnTimer().ladySpawnTime - BS::m_gameTime;
  EXPECT_GE(wait, 12 - 0.05f);
  EXPECT_LE(wait, 16);
}

// An act that ends under her fall takes her at once. Her dead step then goes on to its second half in
// the same step: less than 1.5 s after the fall that does nothing more (the style's removal re-arms the
// timer), later it also stands her idle and enables spawning.
TEST_F(OnStage, AnActEndingUnderHerFallTakesHerAtOnce) {
  struct Case {
    const char* name;
    float sinceFall;
    bool spawningEnabled;
  };
  for (const Case c : {Case{"half a second after her fall", 0.5f, false}, Case{"two seconds after", 2.0f, true}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(game.landLady());
    game.seconds(2);
    lady().fallOffStage();
    game.frames(1);
    ASSERT_TRUE(style().isLadyObjectAlive());
    lady().getDeadState().m_stateEntered = BS::m_gameTime - c.sinceFall;
    const float armed = style().getLadySpawnTimer().ladySpawnTime;
    GameMode::FatLady::Params::ROUND_ON = false;
    BS::m_gameEE->update();
    GameMode::FatLady::Params::ROUND_ON = true;
    EXPECT_FALSE(style().isLadyObjectAlive());
    EXPECT_TRUE(lady().getDeadState().m_deadHandled);
    EXPECT_EQ(style().isLadyAlive(), !c.spawningEnabled);
    EXPECT_EQ(ladyState() == &lady().getIdleState(), c.spawningEnabled);
    if (!c.spawningEnabled) {
      EXPECT_FLOAT_EQ(style().getLadySpawnTimer().ladySpawnTime, armed);
    }
  }
}

}  // namespace
