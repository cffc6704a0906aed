// The battle's start-up: which assets it asks for on a normal and a low-end device, and which way it
// goes from there (the tutorial's lobby on a first run, the menu otherwise) by what the store holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "actors/BigGuyEffect.h"
#include "actors/SmallGuyEffect.h"
#include "battle/BattleLoadState.h"
#include "battle/BattleSetupState.h"
#include "frame/AudioManager.h"
#include "menu/MenuScene.h"
#include "platform/core/Audio.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"
#include "playstyles/tutorial/InGame.h"
#include "tests/battle_hub/HubSupport.h"

namespace {

// Records every path asked for, by kind, and hands out what the engine's catalogue has.
class RecordingSource final : public IBattleAssetSource {
 public:
  // The path is noted before the load, so a request counts even when the catalogue has nothing for
  // it. The kind in front keeps a template and a texture of the same path apart.
  std::shared_ptr<plat::Template> loadTemplate(std::string_view p) override {
    paths.push_back("template " + std::string(p));
    return plat::Resources::load<plat::Template>(p);
  }
  std::shared_ptr<plat::Texture> loadTexture(std::string_view p) override {
    paths.push_back("texture " + std::string(p));
    return plat::Resources::load<plat::Texture>(p);
  }
  std::shared_ptr<plat::AudioClip> loadClip(std::string_view p) override {
    paths.push_back("clip " + std::string(p));
    return plat::Resources::load<plat::AudioClip>(p);
  }
  // Kept in order of asking and with repeats, which the test needs in order to notice a path
  // requested twice.
  std::vector<std::string> paths;
};

// Builds entries in the same "kind path" form that RecordingSource writes, so the two lists can be
// compared as plain strings.
void add(std::vector<std::string>& out, const std::string& kind, std::initializer_list<std::string> paths) {
  for (const auto& p : paths) out.push_back(kind + " " + p);
}
// Seats count from 1 in the file names. With "music1_chant" and "_high" this adds "clip
// Sounds/music1_chant1_high" up to "clip Sounds/music1_chant4_high".
void addSeats(std::vector<std::string>& out, const std::string& prefix, const std::string& suffix) {
  for (int i = 1; i <= 4; ++i) out.push_back("clip Sounds/" + prefix + std::to_string(i) + suffix);
}

// The battle's asset list as the game's tables give it.
std::vector<std::string> expectedPaths(bool lowEnd) {
  std::vector<std::string> e;
  const std::string tx = "Levels/Opera/Textures/";
  // Only this branch depends on the device: a low-end one asks for 1 template and 2 textures, a
  // normal one for 7 templates and 18 textures (4 auditorium pictures and 7 styles with a dark and
  // a light stage each). Everything after it is expected on both.
  if (lowEnd) {
    add(e, "template", {"Objects/RompCharacter/Tenor-animated-lowend"});
    add(e, "texture", {tx + "stage_original_dark-low", tx + "stage_original_light-low"});
  } else {
    add(e, "template", {"Objects/RompCharacter/Tenor-animated", "Levels/Opera/Audience", "Effects/Particles/Hurt",
                        "Effects/Particles/BigHurt", "Effects/Particles/Glimmer", "Effects/Particles/FlashbangEffect", "Effects/GlassCrack"});
    add(e, "texture", {tx + "auditorium_full", tx + "auditorium_empty", tx + "auditorium_full_phantom",
                       tx + "auditorium_empty_phantom"});
    for (const char* s : {"original", "phantom", "fatlady", "RoyalRumble", "powerups", "lastmanstanding", "penguin"})
      add(e, "texture", {tx + "stage_" + s + "_dark", tx + "stage_" + s + "_light"});
  }
  add(e, "clip", {"Sounds/titlemusic", "Sounds/music1", "Sounds/audience_murmur", "Sounds/orchestra_tuning",
                  "Sounds/music4", "Sounds/music3", "Sounds/music_WilhelmTell", "Sounds/music5_largo_al_factotum",
                  "Sounds/lady_pushed1", "Sounds/lady_out1", "Sounds/lady_touchdown", "Sounds/glass_crack2",
                  "Sounds/powerup_grow", "Sounds/powerup_shrink"});
  add(e, "template", {"Objects/RompCharacter/FatLady-animated", "Levels/Opera/BalconyProp", "Objects/RompCharacter/helmet",
                      "Levels/Opera/Spotlight", "Levels/Opera/SpotlightCone", "Levels/Opera/Stage", "Levels/Opera/Sun",
                      "Levels/Opera/Star", "Levels/Opera/phantom", "Effects/Particles/Puff",
                      "Effects/Particles/SmallPuff"});
  add(e, "template", {"Objects/TackleDummy"});  // the dummies' models, made once at the battle's start
  // Two skins for each of the four colours, 8 textures in all.
  for (const char* c : {"blue", "orange", "green", "red"}) {
    add(e, "texture", {std::string("Objects/RompCharacter/Textures/tenor_diffuse_") + c});
    add(e, "texture", {std::string("Objects/RompCharacter/Textures/robot_brass_diffuse_") + c});
  }
  add(e, "clip", {"Sounds/lady_sing_stage1", "Sounds/lady_dropin6", "Sounds/music1_outro_long",
                  "Sounds/music1_outro_short", "Sounds/outro_count1", "Sounds/outro_count2", "Sounds/outro_count3",
                  "Sounds/player_join1", "Sounds/player_join2", "Sounds/player_leave", "Sounds/WilhelmScream",
                  "Sounds/tenor_disappear1", "Sounds/tenor_disappear2"});
  // Six voices for each of four seats give 24 clips. The music3 chants below have no high or low
  // variants, so they add only 8.
  for (const char* suffix : {"", "_high", "_low", "_robot_brass", "_robot_brass_high", "_robot_brass_low"})
    addSeats(e, "music1_chant", suffix);
  addSeats(e, "music3_chant", "");
  addSeats(e, "music3_chant", "_robot_brass");
  for (int i = 1; i <= 3; ++i) add(e, "clip", {"Sounds/phantom_laugh_short" + std::to_string(i)});
  for (int i = 1; i <= 4; ++i) add(e, "clip", {"Sounds/phantom_laugh" + std::to_string(i)});
  for (int i = 1; i <= 3; ++i) add(e, "clip", {"Sounds/ahem" + std::to_string(i)});
  addSeats(e, "spotlight_signature", "");
  addSeats(e, "spotlight_signature", "_brass");
  add(e, "clip", {"Sounds/act_start1", "Sounds/act_start2", "Sounds/act_start3", "Sounds/gui1", "Sounds/gui2"});
  addSeats(e, "crown_signature", "");
  addSeats(e, "crown_signature", "_robot_brass");
  addSeats(e, "ending_signature", "");
  addSeats(e, "ending_signature", "_robot_brass");
  add(e, "clip", {"Sounds/spotlight_on", "Sounds/spotlight_flicker", "Sounds/tenor_puff", "Sounds/timer_end",
                  "Sounds/timer_end_santa", "Sounds/timer_end_sumo", "Sounds/timer_alarm_10s", "Sounds/timer_alarm_20s",
                  "Sounds/timer_count", "Sounds/audience_pushed_off_stage1", "Sounds/audience_pushed_off_stage2",
                  "Sounds/audience_fall_off_stage1", "Sounds/audience_fall_off_stage2",
                  "Sounds/audience_fall_off_stage3"});
  // Five categories with four variants each, collision1a to collision5d, 20 clips.
  for (int c = 1; c <= 5; ++c)
    for (char v : {'a', 'b', 'c', 'd'}) add(e, "clip", {"Sounds/collision" + std::to_string(c) + v});
  // The santa and sumo costumes replace only categories 3 and 5, for example
  // "Sounds/collision3a_santa", which adds 16 clips. In the zero-based tables these are categories
  // 2 and 4.
  for (const char* costume : {"_santa", "_sumo"})
    for (int c : {3, 5})
      for (char v : {'a', 'b', 'c', 'd'}) add(e, "clip", {"Sounds/collision" + std::to_string(c) + v + costume});
  // The std::string is needed: adding a char to a bare literal would move the pointer instead of
  // appending the letter.
  for (char v : {'a', 'b', 'c', 'd'}) add(e, "clip", {std::string("Sounds/collision5") + v + "_penguin"});
  return e;
}

// Takes its argument by value, so the caller's list keeps its order.
std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The memory size goes into the headless configuration, and lowEnd is what the game is expected to
// conclude from it.
struct DeviceCase {
  const char* name;
  int memoryMB;
  bool lowEnd;
};

// gtest finds this by argument lookup and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

// The fixture is empty because the run depends on the parameter and on a recording source that
// must exist before it; each test body builds both.
class BattleLoading : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(BattleLoading, AsksForExactlyTheBattlesAssetsOnceEachAndFillsTheTables) {
  const DeviceCase& c = GetParam();
  // Declared before the run so that it is destroyed after it: the loader is given only a pointer
  // to this object.
  RecordingSource source;
  // HubRun installs its own quick assets first and then calls this function, still before the game
  // starts. The recording source therefore replaces them in time to see the first request.
  hub::HubRun run({{"tutorial", 1}}, road::config(1024, 768, c.memoryMB),
                  [&] { BattleLoadState::setAssetSource(&source); });
  ASSERT_TRUE(run.reachBattle());
  ASSERT_EQ(BattleParams::LOW_END, c.lowEnd);

  const std::vector<std::string> want = expectedPaths(c.lowEnd);
  // Both sides are sorted, so the order of loading is free, but a missing, extra or repeated path
  // still fails.
  EXPECT_EQ(sorted(source.paths), sorted(want));
  // The set drops repeats, so its size equals the list's only if no path was asked for twice.
  // Checking it separately names that failure plainly.
  EXPECT_EQ(std::set<std::string>(source.paths.begin(), source.paths.end()).size(), source.paths.size())
      << "a path was asked for twice";

  // Every asked-for asset exists in the catalogue, so every field it feeds is filled.
  const BattleLoadState::Counts& n = BattleLoadState::counts();
  EXPECT_EQ(n.templatesFound, n.templatesAsked);
  EXPECT_EQ(n.texturesFound, n.texturesAsked);
  EXPECT_EQ(n.clipsFound, n.clipsAsked);
  EXPECT_TRUE(BattleScene::m_playerCharacterTemplate);
  EXPECT_TRUE(BigGuyEffect::soundGrow);
  EXPECT_TRUE(SmallGuyEffect::soundShrink);
  EXPECT_EQ(BattleScene::m_sound_timer_end, BattleScene::m_sound_timer_end_default);
  // These three exist only on a normal device. Code that uses them has to cope with null on a
  // low-end one.
  EXPECT_EQ(static_cast<bool>(BattleScene::m_raysTemplate), !c.lowEnd);
  EXPECT_EQ(static_cast<bool>(BattleScene::m_auditorium_full), !c.lowEnd);
  EXPECT_EQ(BattleScene::m_rays != nullptr, !c.lowEnd);
  if (c.lowEnd) {
    // One pair of stage pictures for every style.
    EXPECT_EQ(BattleScene::stage_icy_dark, BattleScene::m_stage_original_dark);
    EXPECT_EQ(BattleScene::stage_powerups_light, BattleScene::m_stage_original_light);
  } else {
    EXPECT_NE(BattleScene::stage_icy_dark, BattleScene::m_stage_original_dark);
  }
}

// The names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Devices, BattleLoading,
                         ::testing::Values(DeviceCase{"normal", 2048, false}, DeviceCase{"lowEnd", 256, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The run uses the hub's quick assets, where every clip is the same silent one, so comparing clips
// would tell nothing. The test compares the list pointers instead: a costume shares the default
// list or has one of its own.
TEST(BattleLoadingTables, CostumeCollisionListsDifferOnlyInTheirOwnCategories) {
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  const auto& def = BattleScene::m_sound_m_collisions;
  struct Costume {
    const BattleScene::CollisionTable* table;
    std::set<int> own;  // categories (0-based) with the costume's own clips
  };
  // Categories count from 0 here, so 2 and 4 stand for the collision3 and collision5 files. The
  // football costume has no clips of its own and must share all five default lists.
  const Costume costumes[] = {{&BattleScene::m_sound_m_collisions_santa, {2, 4}},
                              {&BattleScene::m_sound_m_collisions_penguin, {4}},
                              {&BattleScene::m_sound_m_collisions_sumo, {2, 4}},
                              {&BattleScene::m_sound_m_collisions_football, {}}};
  for (const Costume& k : costumes) {
    for (int cat = 0; cat < 5; ++cat) {
      const auto& list = (*k.table)[static_cast<size_t>(cat)];
      ASSERT_TRUE(list);
      EXPECT_EQ(list->size(), 4u);
      if (k.own.count(cat))
        EXPECT_NE(list, def[static_cast<size_t>(cat)]) << "category " << cat;
      else
        EXPECT_EQ(list, def[static_cast<size_t>(cat)]) << "category " << cat;  // the very same list
    }
  }
  // The audio manager plays from these tables.
  ASSERT_NE(AudioManager::collisionSoundTables(), nullptr);
  // Comparing data() compares addresses: the manager must hand out the santa table's own list for
  // category 2, not a copy with equal contents.
  EXPECT_EQ(AudioManager::collisionSoundTables()->collisionClips(1, 2).data(),
            BattleScene::m_sound_m_collisions_santa[2]->data());
}

// ---- which way the start-up goes, by the stored keys ----

struct StartCase {
  const char* name;
  // Written to the store before the game starts, so the start-up sees these keys as left by an
  // earlier launch.
  hub::StoredInts stored;
  bool toMenu;                          // else the tutorial's lobby
  hub::StoredInts expectStored;         // keys the start-up must have written
  std::array<bool, 4> twists;           // the active twists after initialisation
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class BattleStartBranch : public ::testing::TestWithParam<StartCase> {};

TEST_P(BattleStartBranch, FollowsTheTutorialFlagAndConvertsOldKeys) {
  const StartCase& c = GetParam();
  // Passing the case's list replaces HubRun's default of a finished tutorial, so firstRun really
  // starts with an empty store.
  hub::HubRun run(c.stored);
  ASSERT_TRUE(run.reachBattle());
  EXPECT_EQ(BattleScene::m_activeTwists, c.twists);
  if (c.toMenu) {
    // "to menu" was handled inside the initialisation: the menu is up at once, no battle state runs.
    EXPECT_TRUE(BattleScene::m_menuMode);
    EXPECT_EQ(hub::HubRun::state(), nullptr);
    EXPECT_EQ(BattleScene::m_currentMode, Modes::Original);
    EXPECT_EQ(BattleScene::m_menuScene->loadCount(), 1);
    EXPECT_TRUE(BattleScene::m_menuScene->isShowingFirstScreen());
    // A second later there is still no state, so no delayed message was left behind to pull the
    // game out of the menu.
    run.seconds(1);
    EXPECT_EQ(hub::HubRun::state(), nullptr);
  } else {
    EXPECT_FALSE(BattleScene::m_menuMode);
    EXPECT_EQ(BattleScene::m_currentMode, Modes::Tutorial);
    EXPECT_EQ(MutatorManager::currentMutator(), GameModeMutator::None);
    EXPECT_EQ(BattleScene::m_menuScene->loadCount(), 0);
    // "to setup" 0.35 s later enters the lobby.
    run.seconds(0.3);
    // Only 0.3 s have passed, short of the 0.35 s delay, so the lobby must not have been entered
    // yet.
    EXPECT_NE(hub::HubRun::state(), static_cast<IState*>(BattleScene::m_setupState));
    // This brings the total to 0.5 s, past the delay. The two waits together bracket the moment of
    // entry.
    run.seconds(0.2);
    EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BattleScene::m_setupState));
    // "to game" from there enters the tutorial's own root state.
    MkEventManager::dispatchEvent(MkEventType::Scene, "to game");
    EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BattleScene::tutorialGameState));
  }
  for (const auto& [key, value] : c.expectStored) {
    // Presence is checked apart from the value because firstRun expects "tutorial" to be stored as
    // 0, a number that alone would not prove the key was written.
    EXPECT_TRUE(hub::HubRun::store().hasKey(key)) << key;
    EXPECT_EQ(hub::HubRun::store().getInt(key), value) << key;
  }
}

// A stored "tutorial" key wins over the old launch key: tutorialNotDone has both and still goes to
// the lobby, while olderVersionLaunched has only the old key, gets "tutorial" written as 1 and
// goes to the menu. The two other old keys only lead to "InfoShownBefore". Among the twists,
// speedTwistState decides the second flag, off when absent, and aiTwistState 0 switches off the
// last two.
INSTANTIATE_TEST_SUITE_P(
    StoredKeys, BattleStartBranch,
    ::testing::Values(
        StartCase{"firstRun", {}, false, {{"tutorial", 0}}, {true, false, true, true}},
        StartCase{"tutorialDone", {{"tutorial", 1}}, true, {}, {true, false, true, true}},
        StartCase{"tutorialNotDone", {{"tutorial", 0}, {"EverLaunchedVersion15", 1}}, false, {{"launchedBefore", 1}},
                  {true, false, true, true}},
        StartCase{"olderVersionLaunched", {{"EverLaunchedVersion15", 1}}, true, {{"tutorial", 1}, {"launchedBefore", 1}},
                  {true, false, true, true}},
        StartCase{"oldBattleKey", {{"BattleLaunchedBefore", 1}}, false, {{"InfoShownBefore", 1}}, {true, false, true, true}},
        StartCase{"oldPhantomKey", {{"PhantomLaunchedBefore", 1}}, false, {{"InfoShownBefore", 1}},
                  {true, false, true, true}},
        StartCase{"speedStoredOn", {{"tutorial", 1}, {"speedTwistState", 1}}, true, {}, {true, true, true, true}},
        StartCase{"speedStoredOff", {{"tutorial", 1}, {"speedTwistState", 0}, {"aiTwistState", 0}}, true, {},
                  {true, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The value 2 shows that an old key has to equal 1 to count, not merely be present or non-zero.
// The last check shows that the start-up leaves the old key in the store.
TEST(BattleStartBranchOldKeys, OldKeysAreOnlyReadAndAnOldValueOtherThanOneConvertsNothing) {
  hub::HubRun run({{"tutorial", 1}, {"BattleLaunchedBefore", 2}, {"EverLaunchedVersion15", 0}});
  ASSERT_TRUE(run.reachBattle());
  EXPECT_FALSE(hub::HubRun::store().hasKey("InfoShownBefore"));
  EXPECT_FALSE(hub::HubRun::store().hasKey("launchedBefore"));
  EXPECT_TRUE(hub::HubRun::store().hasKey("BattleLaunchedBefore"));
}

}  // namespace
