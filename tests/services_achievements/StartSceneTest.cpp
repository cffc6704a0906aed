// The start scene's achievements and the achievement trackers in headless games started the way the
// executable starts them.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/GameStart.h"
#include "playstyles/shared/GameEnd.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Play.h"
#include "playstyles/shared/StyleTraits.h"
#include "playstyles/tutorial/TutorialData.h"
#include "services/Achievement.h"
#include "services/ExtraStatistics.h"
#include "services/LocalAchievements.h"
#include "services/QuilloAdManager.h"
#include "services/SaveDataKeys.h"
#include "tests/playstyles_original/OriginalSupport.h"

namespace {

using BS = BattleScene;

// Collects the achievements by walking the components of the holder object in order; the cast
// leaves out a component of another kind. The pointers are borrowed from the scene, so a test
// calls this only after reachBattle() and uses them while its run is alive.
std::vector<Achievement*> startSceneAchievements() {
  std::vector<Achievement*> out;
  plat::SceneObject holder = plat::SceneObject::find(app::kAchievementsObject);
  for (int i = 0, n = holder.componentCount(); i < n; ++i)
    if (auto* a = dynamic_cast<Achievement*>(holder.componentAt(i))) out.push_back(a);
  return out;
}

// Every other key the game keeps in the store.
const std::set<std::string> kOtherStoreKeys = {
    std::string(SaveDataKeys::AI_ENABLED_STATE),
    std::string(SaveDataKeys::FAST_ENABLED_STATE),
    std::string(SaveDataKeys::BULL_ENABLED_STATE),
    std::string(SaveDataKeys::FB_VISITED),
    "InfoShownBefore",
    "launchedBefore",
    "BattleLaunchedBefore",
    "PhantomLaunchedBefore",
    std::string(ExtraStatistics::KEY_GAMES_STARTED),
    TutorialData::IS_COMPLETED_SAVE_KEY,
    "EverLaunchedVersion15",
    std::string(ExtraStatistics::KEY_RETURNS_TOTAL),
    std::string(ExtraStatistics::KEY_MAX_HUMAN_PLAYERS_USED),
    std::string(ExtraStatistics::KEY_LAST_MULTIPLAYER_REMINDER_SHOWN),
    std::string(ExtraStatistics::KEY_LAST_LEAVE_FROM_GAME),
    std::string(QuilloAdManager::ADS_REMOVED_KEY),
    "requests",
    "adViews",
    "seen",
};

// An achievement's id is itself the key its completion is stored under, so an empty, repeated or
// already used id would make two values share one entry.
TEST(StartSceneAchievements, IdsAreNonEmptyDistinctAndClashWithNoOtherStoreKey) {
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  const std::vector<Achievement*> all = startSceneAchievements();
  // Fatal on purpose: with an empty list the loop below would check nothing and still pass.
  ASSERT_GE(all.size(), 7u) << "one of each kind at least";
  std::set<std::string> ids;
  for (const Achievement* a : all) {
    SCOPED_TRACE(a->id);
    EXPECT_FALSE(a->id.empty());
    // insert() gives false in its second part when the id is already in the set, so the later of
    // two equal ids is the one that fails, named by the trace.
    EXPECT_TRUE(ids.insert(a->id).second) << "distinct";
    EXPECT_EQ(kOtherStoreKeys.count(a->id), 0u) << "clashes with a store key";
    EXPECT_FALSE(hub::HubRun::store().hasKey(a->id)) << "nothing stored before it is completed";
  }
  int screams = 0;
  // The comparison binds tighter than +=, so each achievement adds 0 or 1 and the sum counts the
  // scream achievements.
  for (const Achievement* a : all) screams += dynamic_cast<const HearWilhelmScream*>(a) != nullptr;
  EXPECT_EQ(screams, 1);
}

// A tenor's scream goes out on the bus as Achievement "WilhelmScreamed"; the start scene's scream
// achievement stores its completion, and no other achievement stores anything.
TEST(StartSceneAchievements, AScreamCompletesTheScreamAchievementAndNothingElse) {
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  run.seconds(0.5);
  MkEventManager::dispatchEvent(MkEventType::Achievement, "WilhelmScreamed");
  // Sent a second time so that the stored value is seen to stay 1 and not count up to 2.
  MkEventManager::dispatchEvent(MkEventType::Achievement, "WilhelmScreamed");
  for (const Achievement* a : startSceneAchievements()) {
    SCOPED_TRACE(a->id);
    const bool scream = dynamic_cast<const HearWilhelmScream*>(a) != nullptr;
    // The default of -1 tells a key that was never written from one stored as 0, so the other
    // achievements must have left no entry, not just a zero.
    EXPECT_EQ(hub::HubRun::store().getInt(a->id, -1), scream ? 1 : -1);
  }
}

TEST(StartSceneAchievements, TheAchievementsFrontIsMadeAtStartAndSignsInAtEveryMenuVisit) {
  hub::HubRun run;
  // existing() is asked before Instance(), so what is found here is the start-up's own front,
  // whatever Instance() does when there is none.
  LocalAchievements* front = LocalAchievements::existing();
  ASSERT_NE(front, nullptr) << "made by the start-up";
  EXPECT_EQ(LocalAchievements::Instance(), front);
  EXPECT_TRUE(front->object().keptAcrossLoads());
  // A second one made by hand goes again.
  plat::SceneObject other = plat::SceneObject::create("another");
  other.addComponent<LocalAchievements>();
  // The check comes one frame after the component is added. The whole object must be gone, not
  // just its second component, and Instance() must still give the first front.
  run.frames(1);
  EXPECT_FALSE(other.alive());
  EXPECT_EQ(LocalAchievements::Instance(), front);

  ASSERT_TRUE(run.reachBattle());
  run.seconds(0.5);
  // The number of sign-ins up to this point is only known to be at least one, so the count is
  // taken as a base and the next menu visit must add exactly one.
  const int visits = front->authentications;
  EXPECT_GE(visits, 1);
  MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
  EXPECT_EQ(front->authentications, visits + 1);
}

// One style: the mode to start, the traits row it is paired with, and whether its trackers should
// be updated. The last is written out by hand so that the row's own flag can be checked against
// it.
struct TrackerCase {
  Modes mode;
  const GameMode::StyleTraits* row;
  bool tracked;
};

// GoogleTest finds this by argument lookup and uses it to print a failing parameter; it has to
// stay in the namespace of TrackerCase.
void PrintTo(const TrackerCase& c, std::ostream* os) { *os << "mode " << static_cast<int>(c.mode) << " (" << c.row->name << ")"; }

class Trackers : public ::testing::TestWithParam<TrackerCase> {};

// Play's entry and the game end update the trackers in the styles that keep them, not in the
// tutorial's or the power-up style's. A style whose states are still to come is checked by its row.
TEST_P(Trackers, AreUpdatedAtPlayStartAndAtTheGameEndByTheStylesThatKeepThem) {
  const TrackerCase& c = GetParam();
  // Checked before the game starts, so a style that is skipped further down has still had its row
  // tested.
  EXPECT_EQ(c.row->achievementHooks, c.tracked);
  orig::Game game(c.mode, {{0, 1}, {}});
  game.toGame();
  auto* root = dynamic_cast<GameMode::Shared::InGame*>(hub::HubRun::state());
  if (!root) GTEST_SKIP() << "the style does not run on the shared states yet";
  LocalAchievements& front = *LocalAchievements::Instance();
  // The counters are compared as differences from here on, so updates made before this point do
  // not matter.
  const int starts = front.playRoundStartUpdates, ends = front.gameEndUpdates;
  // Asks the state machine anew at each call; a state pointer kept from before a transition would
  // not show the change to Play or GameEnd.
  const auto inner = [root] { return root->m_stateMachine.getCurrentState(); };
  ASSERT_TRUE(game.runUntil([&] { return dynamic_cast<GameMode::Shared::Play*>(inner()) != nullptr; }, 20));
  EXPECT_EQ(front.playRoundStartUpdates - starts, c.tracked ? 1 : 0);
  // Reaching Play must not touch the game-end counter in any style, tracked or not.
  EXPECT_EQ(front.gameEndUpdates, ends);
  MkEventManager::dispatchEvent(MkEventType::State, "game ends");
  ASSERT_NE(dynamic_cast<GameMode::Shared::GameEnd*>(inner()), nullptr);
  EXPECT_EQ(front.gameEndUpdates - ends, c.tracked ? 1 : 0);
  // The start counter is read again to show that the game end did not raise it a second time.
  EXPECT_EQ(front.playRoundStartUpdates - starts, c.tracked ? 1 : 0);
}

namespace rows = GameMode::StyleRows;
INSTANTIATE_TEST_SUITE_P(Styles, Trackers,
                         ::testing::Values(TrackerCase{Modes::Original, &rows::Original, true},
                                           TrackerCase{Modes::Phantom, &rows::Original, true},
                                           TrackerCase{Modes::Rapido, &rows::Original, true},
                                           TrackerCase{Modes::FatLady, &rows::FatLady, true},
                                           TrackerCase{Modes::RoyalRumble, &rows::DeathMatch, true},
                                           TrackerCase{Modes::LastManStanding, &rows::LastMan, true},
                                           TrackerCase{Modes::Tutorial, &rows::Tutorial, false},
                                           TrackerCase{Modes::Powerups, &rows::Powerups, false}),
                         [](const ::testing::TestParamInfo<TrackerCase>& i) {
                           // Three modes share the Original row, so the row's name alone would
                           // give the same test name three times; the mode's number in front keeps
                           // the names unique, as GoogleTest requires.
                           return std::to_string(static_cast<int>(i.param.mode)) + "_" + i.param.row->name;
                         });

}  // namespace
