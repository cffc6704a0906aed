// The fat-lady style around its lady: the clocks from 90 down to 1, her timer kept over a pause and
// re-armed by a new act, her clips stopped and resumed with the game, the four ways she is removed,
// and the computer players chasing her.
#include <cmath>
#include <vector>

#include "actors/AIPlayerLogic.h"
#include "actors/ParticleBurst.h"
#include "actors/Shockwave.h"
#include "controls/TouchControllerLogic.h"
#include "platform/core/Animation.h"
#include "tests/playstyles_fatlady/FatLadySupport.h"
#include "tests/support/CountingAllocator.h"

namespace {

using namespace fatlady;

TEST(FatLadyStyle, TheClocksShowTheSecondsBeforeEachCountNinetyDownToOne) {
  Game game({{0, 1}, {}}, 20);
  EventRecorder events({MkEventType::State});
  GameMode::Shared::Play& play = *style().playState();
  std::vector<int> shown;
  game.each = [&] {
    if ((shown.empty() || shown.back() != play.m_shownSeconds) && play.m_shownSeconds >= 0)
      shown.push_back(play.m_shownSeconds);
  };
  ASSERT_TRUE(game.reachPlay());
  ASSERT_EQ(BS::m_roundLength, 90);
  ASSERT_TRUE(game.runUntil([&] { return events.first("round ends") != nullptr; }, 100));
  ASSERT_EQ(shown.size(), 90u) << "first " << shown.front() << ", last " << shown.back();
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], 90 - static_cast<int>(i));
}

TEST(FatLadyStyle, AReturnFromThePauseScreenKeepsHerTimerAndANewActReArmsIt) {
  Game game;
  ASSERT_TRUE(game.reachPlay());
  const float due = style().getLadySpawnTimer().ladySpawnTime;
  ASSERT_TRUE(game.pause());
  ASSERT_TRUE(game.resume());
  EXPECT_FLOAT_EQ(style().getLadySpawnTimer().ladySpawnTime, due);
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  MkEventManager::dispatchEvent(MkEventType::State, "continue game");
  ASSERT_TRUE(game.runUntil([] { return in<GameMode::FatLady::Play>(); }, 15));
  const float wait = style().getLadySpawnTimer().ladySpawnTime - BS::m_gameTime;
  EXPECT_GE(wait, 12 - 0.1f);
  EXPECT_LE(wait, 16);
}

TEST(FatLadyStyle, HerClipsStopWithThePauseAndHerSongComesBackWithThePlay) {
  Game game;
  ASSERT_TRUE(game.reachPlay());
  ASSERT_TRUE(game.landLady());
  plat::Animation& clips = *lady().animation();
  ASSERT_TRUE(clips.isPlaying(FatLadyLogic::kSingClip));
  ASSERT_TRUE(game.pause());
  EXPECT_FALSE(clips.isPlaying());
  ASSERT_TRUE(game.resume());
  EXPECT_TRUE(clips.isPlaying(FatLadyLogic::kSingClip));

  // Paused during her landing: the entry clip stays stopped, she lands on time and then sings.
  lady().spawn();
  const float landsAt = lady().getEntryState().exitStateTime;
  ASSERT_TRUE(game.pause());
  ASSERT_TRUE(game.resume());
  EXPECT_FALSE(lady().animation()->isPlaying());
  EXPECT_EQ(ladyState(), &lady().getEntryState());
  ASSERT_TRUE(game.runUntil([] { return ladyState() == &lady().getPerformState(); }, 3));
  EXPECT_NEAR(BS::m_gameTime, landsAt, 0.05f);
  EXPECT_TRUE(lady().animation()->isPlaying(FatLadyLogic::kSingClip));
}

// At every countdown, act end and game end and on a quit from the pause screen the lady, her cracks and
// a pending entrance go and spawning is enabled again.
TEST(FatLadyStyle, FourWaysTakeHerAndHerCracksAway) {
  enum class Way { Countdown, ActEnd, GameEnd, Quit };
  struct Case {
    const char* name;
    Way way;
  };
  for (const Case c : {Case{"countdown", Way::Countdown}, Case{"act end", Way::ActEnd}, Case{"game end", Way::GameEnd},
                       Case{"quit from the pause screen", Way::Quit}}) {
    SCOPED_TRACE(c.name);
    Game game;
    ASSERT_TRUE(game.reachPlay());
    ASSERT_TRUE(game.landLady());
    for (int i = 0; i < 3; ++i) GlassCrackEffect::spawnNew(Vector3{});
    ASSERT_EQ(GlassCrackEffect::countAll(), 3);
    const Vector3 stood = lady().sceneProp().transform().position();
    const int puffs = ParticleBurst::lentCopies(BS::m_puffEffectTemplate);
    switch (c.way) {
      case Way::Countdown:
        MkEventManager::dispatchEvent(MkEventType::State, "continue game");
        break;
      case Way::ActEnd:
        MkEventManager::dispatchEvent(MkEventType::State, "round ends");
        break;
      case Way::GameEnd:
        MkEventManager::dispatchEvent(MkEventType::State, "game ends");
        break;
      case Way::Quit:
        ASSERT_TRUE(game.pause());
        Shockwave::centerShockwave();  // a landing's slow motion under the quit
        ASSERT_LT(BattleParams::TIMESCALE_ADJUSTMENT_2, 1);
        MkEventManager::dispatchEvent(MkEventType::Level, "quit");
        break;
    }
    EXPECT_FALSE(style().isLadyObjectAlive());
    EXPECT_FALSE(lady().hasEntity());
    EXPECT_EQ(GlassCrackEffect::countAll(), 0);
    EXPECT_FALSE(style().isLadyAlive());
    EXPECT_GT(ParticleBurst::lentCopies(BS::m_puffEffectTemplate), puffs) << "a puff where she stood";
    (void)stood;
    const float wait = style().getLadySpawnTimer().ladySpawnTime - BS::m_gameTime;
    EXPECT_GE(wait, 12);
    EXPECT_LE(wait, 16);
    if (c.way == Way::Quit) {
      EXPECT_FALSE(Shockwave::Instance->isShockwaving);
      EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT_2, 1) << "the game speed is back for the lobby";
      ASSERT_TRUE(game.runUntil([] { return BS::m_menuMode; }, 5));
    }
  }
  // A pending entrance is cancelled the same way.
  Game game;
  ASSERT_TRUE(game.reachPlay());
  fall().startLadyEntrance();
  MkEventManager::dispatchEvent(MkEventType::State, "round ends");
  EXPECT_FALSE(fall().hasShadow());
  game.seconds(2.5);
  EXPECT_FALSE(style().isLadyObjectAlive());
}

TEST(FatLadyStyle, ComputerPlayersChaseHerWhileSheIsOnTheStage) {
  Game game({{0}, {1, 2, 3}});
  ASSERT_TRUE(game.reachPlay());
  ASSERT_TRUE(game.landLady());
  putLady(Vector3{0.8f, 0, -0.4f});
  game.frames(1);
  AIPlayerLogic& brain = *orig::controllerOf(2)->m_aiLogic;
  ASSERT_TRUE(brain.m_isActive);
  brain.m_nextThink = BS::m_gameTime + 100;
  brain.m_logicState = AILogicState::ChaseHighlighted;
  brain.m_targetId = FatLadyLogic::LADY_FAKE_PLAYER_ID;
  brain.update();
  const Vector3 at = lady().sceneProp().transform().position();
  EXPECT_NEAR(brain.m_targetPosition.x, at.x, 1e-4f);
  EXPECT_NEAR(brain.m_targetPosition.z, at.z, 1e-4f);
  // Gone, she is no longer followed: the goal stays where she was.
  style().removeFatLady();
  putLady(Vector3{});
  brain.update();
  EXPECT_NEAR(brain.m_targetPosition.x, at.x, 1e-4f);
  // The light follows her too.
  ASSERT_TRUE(game.landLady());
  putLady(Vector3{-1, 0, 1});
  game.seconds(2);
  const Vector3 light = BS::m_mainSpotlight->getPosition();
  EXPECT_LT(std::hypot(light.x - ladyAt().x, light.z - ladyAt().z), 0.3f);
}

// Her appearances allocate nothing, the first included: the entrance, the landing, her song with its
// cracks, a stun, her fall and her going, the cracks fading.
TEST(FatLadyStyle, HerAppearancesAllocateNothing) {
  Game game({{0}, {1, 2, 3}});
  ASSERT_TRUE(game.reachPlay());
  auto appearance = [&] {
    fall().startLadyEntrance();
    EXPECT_TRUE(game.runUntil([] { return ladyState() == &lady().getPerformState(); }, 5));
    game.seconds(4);  // a few cracks
    lady().setState(CharacterStates::STUNNED);
    game.seconds(1);
    lady().fallOffStage();
    EXPECT_TRUE(game.runUntil([] { return !style().isLadyAlive(); }, 3));
    game.seconds(3);  // the cracks fade away
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "her first appearance" : "the next");
    BS::m_currentRoundTime = 0;  // the act must not run out under the measure
    testsupport::AllocationCounter allocations;
    appearance();
    EXPECT_EQ(allocations.count(), 0);
  }
  const int cracksBefore = GlassCrackEffect::shownCopies();
  BS::m_currentRoundTime = 0;
  appearance();
  EXPECT_TRUE(in<GameMode::FatLady::Play>());
  EXPECT_EQ(GlassCrackEffect::shownCopies(), cracksBefore);
}

}  // namespace
