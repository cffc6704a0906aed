// The battle scene's flow messages: each works on Scene and on Effect events alike (the handler reads
// only the text), seat ints are checked before they index a seat table, unknown texts change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/CharacterLogic.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleSetupState.h"
#include "frame/AudioManager.h"
#include "playstyles/original/InGame.h"
#include "playstyles/fatlady/InGame.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using BS = BattleScene;

// A missing source reads as -1, which matches none of the volumes expected below (0, 0.5 or 1), so
// a null channel fails the comparison instead of being dereferenced.
float volume(plat::AudioSource* s) { return s ? s->volume() : -1; }

// A game at the menu, with the battle built.
class FlowMessages : public ::testing::TestWithParam<MkEventType> {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the tests below can use the
  // battle's statics without checking that they were built.
  void SetUp() override { ASSERT_TRUE(run.reachBattle()); }
  // GetParam() supplies the event type, so each test body runs once with Scene and once with
  // Effect. The default id of -1 names no seat and serves the messages that need none.
  void send(std::string_view msg, int id = -1) { MkEventManager::dispatchEvent(GetParam(), msg, id); }
  hub::HubRun run;
};

// The state is null at both ends because the menu runs outside the battle's state machine. FatLady
// is chosen as the mode because it has a root state of its own, so landing in the shared one would
// fail.
TEST_P(FlowMessages, ScreenFlowGoesMenuLobbyGameAndBack) {
  ASSERT_TRUE(BS::m_menuMode);
  BS::m_currentMode = Modes::FatLady;
  send("to setup");
  EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
  send("to game");
  EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::fatLadyGameState));
  EXPECT_EQ(hub::HubRun::store().getInt("launchedBefore"), 1);
  send("to menu");
  EXPECT_EQ(hub::HubRun::state(), nullptr);
  EXPECT_TRUE(BS::m_menuMode);
}

// Nothing returns to the menu between modes, so from the second mode on the message also has to
// work while a game is already running.
TEST_P(FlowMessages, ToGameEntersTheRootStateOfTheMode) {
  // These four modes share one root state, and EMPTY, which selects no particular style, ends up
  // there too.
  for (Modes mode : {Modes::Original, Modes::Phantom, Modes::Rapido, Modes::EMPTY}) {
    BS::m_currentMode = mode;
    send("to game");
    EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::multiModeGameState)) << static_cast<int>(mode);
    EXPECT_TRUE(BS::isInGame());
  }
  // The root states have different static types, so the casts to IState* give the pairs one type
  // and make the pointers comparable with state().
  const std::pair<Modes, IState*> own[] = {{Modes::FatLady, static_cast<IState*>(BS::fatLadyGameState)},
                                           {Modes::RoyalRumble, static_cast<IState*>(BS::deathMatchGameState)},
                                           {Modes::LastManStanding, static_cast<IState*>(BS::lastManStandingGameState)},
                                           {Modes::Powerups, static_cast<IState*>(BS::powerupsModeState)},
                                           {Modes::Tutorial, static_cast<IState*>(BS::tutorialGameState)}};
  for (const auto& [mode, root] : own) {
    BS::m_currentMode = mode;
    send("to game");
    EXPECT_EQ(hub::HubRun::state(), root) << static_cast<int>(mode);
  }
}

// No battle state has been entered here: the messages act on the scene's statics straight from the
// menu.
TEST_P(FlowMessages, SpotlightMessagesMoveTheHolderAndTheFlags) {
  send("spotlight taken", 2);
  EXPECT_EQ(BS::m_highlightedPlayer, 2);
  send("highlight player", 1);
  EXPECT_EQ(BS::m_highlightedPlayer, 1);

  // Each value starts different from the one expected afterwards, so a message that left it alone
  // would fail. The 7.5 must reappear as the time of the last highlight change, and the note's
  // alpha must drop from 1 to 0.3.
  BS::m_gameTime = 7.5f;
  BS::m_noteAlpha = 1;
  BS::m_noteInterval = 0.1f;
  BS::m_noteState = 3;
  send("spotlight touched", 3);
  EXPECT_TRUE(BS::m_highlightedArray[3]);
  EXPECT_FLOAT_EQ(BS::m_lastHighlightChange, 7.5f);
  EXPECT_FLOAT_EQ(BS::m_noteAlpha, 0.3f);
  EXPECT_FLOAT_EQ(BS::m_noteInterval, 0.8f);
  EXPECT_EQ(BS::m_noteState, 0);

  // The previous message left seat 1 as holder, so a -1 in both fields can only come from the
  // spawn.
  BS::m_scoreNotePlayer = 2;
  send("spawn spotlight");
  EXPECT_EQ(BS::m_highlightedPlayer, -1);
  EXPECT_EQ(BS::m_scoreNotePlayer, -1);
  EXPECT_EQ(BS::m_mainSpotlight->m_target, -1);

  // Every flag is raised and the holder is seat 2, yet seat 0 is the one checked: hiding must
  // clear more than the holder's own flag. The light is shown first so that Off is a real change.
  BS::m_highlightedPlayer = 2;
  BS::m_highlightedArray.fill(true);
  BS::m_mainSpotlight->show();
  send("hide spotlight");
  EXPECT_EQ(BS::m_mainSpotlight->m_currentState, SpotlightState::Off);
  EXPECT_EQ(BS::m_highlightedPlayer, -1);
  EXPECT_FALSE(BS::m_highlightedArray[0]);
}

// The lady is index 4, one past the tenors' seats 0 to 3, both as the highlighted player and as
// the light's target.
TEST_P(FlowMessages, HighlightLadyMutesTheHolderAndGivesHerTheLight) {
  BS::m_highlightedPlayer = 1;
  BS::m_highlightedArray[1] = true;
  BS::m_gameTime = 3;
  // Both channels are opened first, so the zeros expected below prove that the former holder, seat
  // 1, was muted.
  AudioManager::setVolume(AudioManager::chantChannels[1], 1);
  AudioManager::setVolume(AudioManager::chantChannelsLow[1], 1);
  BS::m_mainSpotlight->m_doNotTurnCone = true;
  send("highlight lady");
  EXPECT_EQ(BS::m_highlightedPlayer, 4);
  EXPECT_EQ(BS::m_scoreNotePlayer, -1);
  EXPECT_EQ(BS::m_mainSpotlight->m_target, 4);
  EXPECT_FALSE(BS::m_mainSpotlight->m_doNotTurnCone);
  EXPECT_FALSE(BS::m_highlightedArray[1]);
  EXPECT_FLOAT_EQ(volume(AudioManager::chantChannels[1]), 0);
  EXPECT_FLOAT_EQ(volume(AudioManager::chantChannelsLow[1]), 0);
  EXPECT_FLOAT_EQ(BS::m_lastHighlightChange, 3);

  // Nobody held it: she gets it all the same.
  BS::m_highlightedPlayer = -1;
  // Taking the target away as well makes the second message move the light again; otherwise the 4
  // left from the first one would satisfy the check.
  BS::m_mainSpotlight->setTarget(-1);
  send("highlight lady");
  EXPECT_EQ(BS::m_highlightedPlayer, 4);
  EXPECT_EQ(BS::m_mainSpotlight->m_target, 4);
}

TEST_P(FlowMessages, ResumeHighlightedSingingOpensTheVoiceThatFitsTheSize) {
  struct Case {
    const char* name;
    PowerItemState size;
    Modes mode;
    int holder, id;
    float normal, high, low;  // expected volumes; all 0.5 = untouched
  };
  // The first three rows open exactly one of seat 2's three voices: a grown tenor gets the low one
  // and a shrunk tenor the high one. In the fourth row the id 1 is not the holder 2, and in the
  // fifth the mode is FatLady, so nothing is touched.
  const Case cases[] = {
      {"normal", PowerItemState::Neutral, Modes::Original, 2, 2, 1, 0, 0},
      {"grown", PowerItemState::Positive, Modes::Original, 2, 2, 0, 0, 1},
      {"shrunk", PowerItemState::Negative, Modes::Original, 2, 2, 0, 1, 0},
      {"notTheHolder", PowerItemState::Neutral, Modes::Original, 2, 1, 0.5f, 0.5f, 0.5f},
      {"fatLadyStyle", PowerItemState::Neutral, Modes::FatLady, 2, 2, 0.5f, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* tenor = dynamic_cast<CharacterLogic*>(BS::m_players[2]);
    ASSERT_NE(tenor, nullptr);
    tenor->setSizeItemState(c.size);
    BS::m_currentMode = c.mode;
    BS::m_highlightedPlayer = c.holder;
    // Half volume is neither open nor muted, so a channel the message skipped can be told from one
    // it set to 0 or 1.
    for (auto* set : {&AudioManager::chantChannels, &AudioManager::chantChannelsHigh, &AudioManager::chantChannelsLow})
      AudioManager::setVolume((*set)[2], 0.5f);
    send("resume highlighted singing", c.id);
    EXPECT_FLOAT_EQ(volume(AudioManager::chantChannels[2]), c.normal);
    EXPECT_FLOAT_EQ(volume(AudioManager::chantChannelsHigh[2]), c.high);
    EXPECT_FLOAT_EQ(volume(AudioManager::chantChannelsLow[2]), c.low);
    tenor->setSizeItemState(PowerItemState::Neutral);
  }
}

TEST_P(FlowMessages, RemovesGameEntitiesAndNoteSprites) {
  const int entity = BS::m_gameEE->addEntity(EntityType::Effect);
  ASSERT_GE(entity, 0);
  send("remove game entity", entity);
  EXPECT_FALSE(BS::m_gameEE->isAlive(entity));

  const int sprite = BS::p_uiSE2->addSprite(plat::Vector3{}, FFrame{0, 0, 8, 8});
  ASSERT_GE(sprite, 0);
  // Counted after the sprite was added, so the message must free exactly one.
  const int before = BS::p_uiSE2->m_aliveSprites;
  send("remove game sprite", sprite);
  EXPECT_EQ(BS::p_uiSE2->m_aliveSprites, before - 1);
}

TEST_P(FlowMessages, SeatIntsOutsideTheSeatsAreCheckedBeforeUse) {
  struct Case {
    const char* message;
    int id;
    int warnings;
  };
  // Ids 7, -3 and 5 lie outside the accepted range and warn once each. Ids 4 and -1 are ignored
  // silently. In all seven rows the holder stays 2 and no flag is raised.
  const Case cases[] = {{"spotlight taken", 7, 1}, {"highlight player", -3, 1}, {"spotlight touched", 5, 1},
                        {"spotlight touched", 4, 0}, {"spotlight touched", -1, 0}, {"spotlight taken", 4, 0},
                        {"highlight player", -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " " + std::to_string(c.id));
    BS::m_highlightedPlayer = 2;
    BS::m_highlightedArray.fill(false);
    // A new capture for each row keeps one row's warnings out of the next row's count.
    testsupport::LogCapture log(plat::LogLevel::Warning);
    send(c.message, c.id);
    EXPECT_EQ(log.warnings(), c.warnings) << log.all();
    EXPECT_EQ(BS::m_highlightedPlayer, 2);
    for (bool f : BS::m_highlightedArray) EXPECT_FALSE(f);
  }
}

TEST_P(FlowMessages, UnknownMessagesChangeNothing) {
  BS::m_highlightedPlayer = 1;
  const IState* before = hub::HubRun::state();
  const hub::Counts counts = hub::counts();
  testsupport::LogCapture log(plat::LogLevel::Warning);
  // These are near misses of real messages: one letter too many, a bare first word, other case, a
  // trailing space. They only pass unnoticed if the text is matched whole and exactly.
  for (const char* m : {"to menus", "spotlight", "", "TO_MENU", "remove game entity "}) send(m, 0);
  EXPECT_EQ(BS::m_highlightedPlayer, 1);
  EXPECT_EQ(hub::HubRun::state(), before);
  EXPECT_TRUE(BS::m_menuMode);
  EXPECT_EQ(hub::counts(), counts);
  EXPECT_EQ(log.warnings(), 0) << log.all();
}

INSTANTIATE_TEST_SUITE_P(SceneAndEffect, FlowMessages, ::testing::Values(MkEventType::Scene, MkEventType::Effect),
                         [](const auto& info) { return info.param == MkEventType::Scene ? "Scene" : "Effect"; });

// The closing Effect event carries the same text and does enter the lobby, which shows that the
// State and Level events were ignored for their type and not for their message.
TEST(FlowMessagesOtherTypes, OnlySceneAndEffectEventsReachTheHub) {
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  BS::m_currentMode = Modes::Original;
  MkEventManager::dispatchEvent(MkEventType::State, "to setup");
  MkEventManager::dispatchEvent(MkEventType::Level, "to setup");
  EXPECT_EQ(hub::HubRun::state(), nullptr);
  MkEventManager::dispatchEvent(MkEventType::Effect, "to setup");
  EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
}

TEST(FlowMessagesAfterDestroy, ASceneTakenDownExitsItsStateAndHearsNoMoreMessages) {
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  BS::m_currentMode = Modes::Original;
  MkEventManager::dispatchEvent(MkEventType::Scene, "to setup");
  MkEventManager::dispatchEvent(MkEventType::Scene, "to game");
  ASSERT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::multiModeGameState));
  BS::Instance->destroy();
  EXPECT_EQ(hub::HubRun::state(), nullptr);
  EXPECT_EQ(BS::shockwave, nullptr);
  // Raised by hand after the teardown, as a marker that a late "to setup" would disturb if the
  // scene still listened.
  BS::m_paused = true;
  MkEventManager::dispatchEvent(MkEventType::Scene, "to setup");
  EXPECT_EQ(hub::HubRun::state(), nullptr);
  EXPECT_TRUE(BS::m_paused);  // no round reset ran
}

}  // namespace
