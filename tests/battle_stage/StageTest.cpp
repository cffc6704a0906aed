// The stage, the seats and the round reset: stage textures by style and costume, the stage's scale
// tween, the sky props, the corner spots, the respawn search, the lights, the loops over the seats and
// the game's slow motion.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/AIPlayerLogic.h"
#include "battle/BattleParams.h"
#include "platform/core/Random.h"
#include "platform/core/Render.h"
#include "playstyles/mutators/MutatorManager.h"
#include "tests/battle_stage/StageSupport.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/LogCapture.h"

namespace {

using stagetest::BS;
using stagetest::controller;
using stagetest::tenor;
using plat::Vector3;

// ---------------------------------------------------------------------------------------------------
// stage textures

TEST(StageTextures, EveryStyleAndCostumeHasItsPair) {
  hub::HubGuard guard;
  // The test holds its own reference to every texture it makes, so they live until the test ends
  // no matter how a slot stores what it is given.
  std::vector<std::shared_ptr<plat::Texture>> keep;
  // The name given here becomes the texture's path, and the expectations read it back through
  // path(). That makes the strings below the identity of each slot: a mix-up between two slots
  // shows as a wrong name.
  auto make = [&](BS::Tex& slot, const char* name) {
    keep.push_back(std::make_shared<plat::Texture>(name, 4, 4));
    slot = keep.back();
  };
  make(BS::m_stage_original_dark, "original dark");
  make(BS::m_stage_original_light, "original light");
  make(BS::m_stage_phantom_dark, "phantom dark");
  make(BS::m_stage_phantom_light, "phantom light");
  make(BS::m_stage_fatlady_dark, "fatlady dark");
  make(BS::m_stage_fatlady_light, "fatlady light");
  make(BS::stage_royalrumble_dark, "royalrumble dark");
  make(BS::stage_royalrumble_light, "royalrumble light");
  make(BS::stage_lastmanstanding_dark, "lastman dark");
  make(BS::stage_lastmanstanding_light, "lastman light");
  make(BS::stage_powerups_dark, "powerups dark");
  make(BS::stage_powerups_light, "powerups light");
  make(BS::stage_icy_dark, "icy dark");
  make(BS::stage_icy_light, "icy light");

  struct Case {
    Modes mode;
    const char* pair;  // the pair without a costume that changes the stage
  };
  // The last three modes have no pair of their own and must fall back to the original one.
  const Case cases[] = {{Modes::Original, "original"},       {Modes::Phantom, "phantom"},
                        {Modes::FatLady, "fatlady"},         {Modes::RoyalRumble, "royalrumble"},
                        {Modes::LastManStanding, "lastman"}, {Modes::Powerups, "powerups"},
                        {Modes::Tutorial, "original"},       {Modes::Rapido, "original"},
                        {Modes::EMPTY, "original"}};
  const GameModeMutator costumes[] = {GameModeMutator::None, GameModeMutator::Santa, GameModeMutator::Penguin,
                                      GameModeMutator::WrestleRush, GameModeMutator::SpringPlate};
  // Nine modes times five costumes. The costume is looked at first: Phantom with Penguin must give
  // "icy dark", while Phantom with Santa stays "phantom dark". So only Penguin overrides the
  // style.
  for (const Case& c : cases) {
    for (GameModeMutator costume : costumes) {
      SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", costume " << static_cast<int>(costume));
      BS::m_currentMode = c.mode;
      MutatorManager::setCurrentMutator(costume);
      const std::string pair = costume == GameModeMutator::Penguin ? "icy" : c.pair;
      // Checked before the path is read, because an empty slot would be dereferenced in the next
      // two lines.
      ASSERT_TRUE(BS::getStage(true) && BS::getStage(false));
      EXPECT_EQ(BS::getStage(true)->path(), pair + " dark");
      EXPECT_EQ(BS::getStage(false)->path(), pair + " light");
    }
  }
}

// GoogleTest builds a new fixture object for each test, so each one starts from its own freshly
// reached lobby. If the lobby was not reached, the fatal assertion in SetUp keeps the test body
// from running on a half-built battle.
class StageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(lobby.ok); }
  hub::HubRun& run() { return lobby.run; }
  stagetest::LobbyRun lobby;
};

// The texture is compared by object, not by name, and in two places: the material that the
// renderer really draws with, and the stage's own record of its texture. Both must change
// together.
TEST_F(StageTest, ChangeStagePutsTheDarkTextureOnTheStageFloor) {
  auto phantomDark = std::make_shared<plat::Texture>("phantom dark", 4, 4);
  BS::m_stage_phantom_dark = phantomDark;
  BS::m_currentMode = Modes::Phantom;
  BS::changeStage();
  ASSERT_TRUE(BS::m_stage->p_sceneProp);
  auto* r = BS::m_stage->p_sceneProp.getComponent<plat::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->activeMaterial(), nullptr);
  EXPECT_EQ(r->activeMaterial()->mainTexture, phantomDark);
  EXPECT_EQ(BS::m_stage->mainTexture(), phantomDark);
}

// ---------------------------------------------------------------------------------------------------
// stage scale and sky props

TEST_F(StageTest, ResetStageTweensTheFloorToTheCurrentScaleInOneSecond) {
  const int id = BS::m_stage->m_entityId;
  // The id is cast to size_t to index m_entities, so a negative one would turn into a huge index.
  ASSERT_GE(id, 0);
  run().seconds(1.2);  // the lobby's own scale tween runs out
  const float from = BS::m_gameEE->m_entities[static_cast<size_t>(id)].visualData.scale;
  BattleParams::CURRENT_SCALE = from + 0.5f;
  // Set to something other than 1.35, so that the last expectation can only be met by what
  // resetStage does to the rays.
  BS::m_gameEE->setEntityVisualScale(BS::m_rays->m_entityId, 1.0f);
  BS::resetStage();
  run().seconds(0.5);
  const float half = BS::m_gameEE->m_entities[static_cast<size_t>(id)].visualData.scale;
  // Halfway through a straight tween the floor would have grown by 0.25. The bounds of 0.1 and 0.4
  // leave room for easing but rule out a jump to the end or a tween that has not started.
  EXPECT_GT(half, from + 0.1f);
  EXPECT_LT(half, from + 0.4f);
  // Brings the total to 1.1 s, just past the tween's one second.
  run().seconds(0.6);
  EXPECT_NEAR(BS::m_gameEE->m_entities[static_cast<size_t>(id)].visualData.scale, from + 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(BS::m_gameEE->m_entities[static_cast<size_t>(BS::m_rays->m_entityId)].visualData.scale, 1.35f);
}

TEST_F(StageTest, TheLobbysSkyComesUpBlackAndIsShownAMomentLater) {
  BS::showStageProps();
  // Called straight after showStageProps, this must take the sky out of sight again; the props
  // return only with the delayed call, once they are black. Without that the sky would flash at
  // its old brightness.
  BS::dimAndBrightenStageProps();
  EXPECT_FALSE(BS::m_moon->visualsShown());
  for (LevelEntityLogic* star : BS::m_stars) EXPECT_FALSE(star->visualsShown());
  run().seconds(0.15);  // the delayed "showStageProps"
  EXPECT_TRUE(BS::m_moon->visualsShown());
  for (LevelEntityLogic* star : BS::m_stars) EXPECT_TRUE(star->visualsShown());
  run().seconds(2.1);
  EXPECT_NEAR(BS::m_moon->brightness(), 1, 1e-4f);
  EXPECT_NEAR(BS::m_stage->brightness(), 1, 1e-4f);
  for (LevelEntityLogic* star : BS::m_stars) EXPECT_NEAR(star->brightness(), 1, 1e-4f);

  // No time runs between this call and the checks, so hiding must also drop the brightness at once
  // and not by a fade.
  BS::hideStageProps();
  EXPECT_FALSE(BS::m_moon->visualsShown());
  EXPECT_EQ(BS::m_moon->brightness(), 0);
  for (LevelEntityLogic* star : BS::m_stars) EXPECT_EQ(star->brightness(), 0);
}

// ---------------------------------------------------------------------------------------------------
// seats

TEST_F(StageTest, ResetPlayerPutsEachSeatOnItsCornerFacingTheCentre) {
  struct Corner {
    Vector3 spot;
    float heading;
  };
  // The headings follow from the spots: minus the angle atan2(z, x) in degrees, less 90. Seat 0 at
  // (-2.2, 2.2) has the angle 135, which gives -225; seat 2 at (-2.2, -2.2) has -135, which gives
  // 45. The respawn test below uses the same formula for free spots.
  const Corner corners[] = {{{-2.2f, 0, 2.2f}, -225}, {{2.2f, 0, 2.2f}, -135}, {{-2.2f, 0, -2.2f}, 45}, {{2.2f, 0, -2.2f}, -45}};
  for (int seat = 0; seat < 4; ++seat) {
    SCOPED_TRACE(seat);
    tenor(seat).m_hasCrown = false;
    BS::resetPlayer(seat);
    ASSERT_TRUE(tenor(seat).isShown());
    testsupport::expectNear(tenor(seat).getPosition(), corners[seat].spot, 1e-5f);
    // The difference is folded because a rotation may be read back as an equal angle a full turn
    // away: 135 against -225 differs by 360, which folds to 0.
    EXPECT_NEAR(stagetest::folded(tenor(seat).getRotation().y - corners[seat].heading), 0, 1e-3f);
    EXPECT_TRUE(tenor(seat).m_frozen);  // the reset freezes; the lobby's join lets him go
  }
  testsupport::LogCapture warnings(plat::LogLevel::Warning);
  // Seats outside 0 to 3 must be refused with one warning each.
  BS::resetPlayer(4);
  BS::resetPlayer(-1);
  EXPECT_EQ(stagetest::occurrences(warnings.all(), "which has no tenor"), 2) << warnings.all();
}

// The respawn search, replayed from the same random draws: x and z in [-3, 3]; at least
// clamp(2.5 - 0.05 n, 0.01, 2.5) from every tenor on try n (the spawning one included), at least 2.5
// from the light, and in the phantom style more than 2 from the light's next stop.
struct Expected {
  Vector3 spot;
  // Stays 0 when none of the 1000 draws passes, which the caller treats as a failure.
  int tries = 0;
};
// Must run before the real spawn, for two reasons: the spawning tenor still has to stand on his
// old place, since he counts as an obstacle, and the generator has to be at the point where the
// real search will start.
Expected replaySearch(bool phantom, Vector3 light, Vector3 next) {
  const plat::Random::State saved = plat::Random::state();
  Expected e;
  for (int n = 1; n <= 1000; ++n) {
    // x is drawn before z, and both are drawn on each try even if the last one failed early. Any
    // other order would use the random numbers differently and end on another spot.
    const float x = plat::Random::range(-3.0f, 3.0f);
    const float z = plat::Random::range(-3.0f, 3.0f);
    const Vector3 c{x, 0, z};
    // Try 1 asks for 2.45, try 8 for 2.1, and from try 50 on the lower bound of 0.01 holds. As n
    // starts at 1, the upper bound of 2.5 is never reached.
    const float d = std::fmin(std::fmax(2.5f - 0.05f * static_cast<float>(n), 0.01f), 2.5f);
    bool ok = true;
    for (int s = 0; s < 4; ++s) ok = ok && (c - tenor(s).getPosition()).sqrMagnitude() >= d * d;
    // Distances are compared as squares, so 6.25 stands for 2.5. The light's height counts too: at
    // 0.2 above the floor it adds 0.04 to the square.
    ok = ok && (c - light).sqrMagnitude() >= 6.25f;
    // A zero vector means that the light has no next stop. This test is strict, unlike the two
    // before it: a draw exactly 2 away fails.
    if (phantom && next != Vector3{}) ok = ok && (c - next).sqrMagnitude() > 4;
    if (ok) {
      e = {c, n};
      break;
    }
  }
  // Puts the generator back, so that the real search gets the very draws that were tried here.
  plat::Random::setState(saved);
  return e;
}

// The seed picks the setting: odd or even for the tenors' spread, multiples of 3 for the phantom
// style, multiples of 5 for a light without a next stop. Over 120 seeds these combine in every
// way; seed 30, for one, is crowded, phantom and without a stop.
TEST_F(StageTest, RespawnKeepsClearOfLightAndNextStopAndRelaxesTheTenorsDistance) {
  int mostTries = 0;
  for (int seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    plat::Random::initState(static_cast<uint64_t>(seed));
    // Half the runs on the corner spots, half crowded so that no point of the square is 2.45 clear.
    const float c = seed % 2 ? 2.2f : 1.5f;
    const Vector3 spots[] = {{-c, 0, c}, {c, 0, c}, {-c, 0, -c}, {c, 0, -c}};
    for (int s = 0; s < 4; ++s) tenor(s).show(spots[s], 0);
    const bool phantom = seed % 3 == 0;
    BS::m_currentMode = phantom ? Modes::Phantom : Modes::Original;
    // These two draws come out of the same generator, so the replay must save its state after them
    // and not right after the seeding.
    const Vector3 light{plat::Random::range(-3.0f, 3.0f), 0.2f, plat::Random::range(-3.0f, 3.0f)};
    BS::m_mainSpotlight->setPosition(light);
    stagetest::setNextStop(seed % 5 != 0);
    const Vector3 next = BS::m_mainSpotlight->getNextPhantomCatchableSpotLocation();
    if (seed % 5 != 0) {
      // A real stop at the zero vector would be taken for no stop, and the phantom condition would
      // silently drop out of the replay.
      ASSERT_NE(next, Vector3{});
    }

    const Expected e = replaySearch(phantom, light, next);
    ASSERT_GT(e.tries, 0);
    mostTries = std::max(mostTries, e.tries);
    BS::spawnPlayer(0, false);
    const Vector3 p = tenor(0).getPosition();
    // The match to 1e-6 shows more than a legal spot: the game made the same draws in the same
    // order and stopped on the same try.
    testsupport::expectNear(p, e.spot, 1e-6f);
    EXPECT_GE((p - light).sqrMagnitude(), 6.25f);
    if (phantom && next != Vector3{}) {
      EXPECT_GT((p - next).sqrMagnitude(), 4.0f);
    }
    EXPECT_LE(std::fabs(p.x), 3.0f);
    EXPECT_LE(std::fabs(p.z), 3.0f);
    // The tenor faces the centre from wherever he lands. At (0, 0, -2.5) the angle is -90, so the
    // heading is 90 - 90 = 0, straight along +z.
    EXPECT_NEAR(stagetest::folded(tenor(0).getRotation().y - (std::atan2(p.z, p.x) * plat::kRad2Deg * -1 - 90)), 0, 1e-3f);
  }
  // With tenors at 1.5 the furthest a point of the square can be from all of them is the root of
  // 4.5, about 2.12, as at the centre or at (3, 3). Try 7 still asks for 2.15 and try 8 for 2.1,
  // so no crowded run can succeed before its eighth try.
  EXPECT_GE(mostTries, 8);  // the crowded runs needed the relaxed distance
}

// A light whose place is not a number blocks every draw: the search stops at its cap, says so, and the
// tenor still comes back inside the square.
TEST_F(StageTest, RespawnSearchStopsAtItsCapWithTheBestDraw) {
  for (int s = 0; s < 4; ++s) BS::resetPlayer(s);
  SpotlightLogic lost;  // a light without an entity, standing nowhere
  // Comparisons with NaN are false, so no draw can pass the test of being at least 2.5 from this
  // light.
  lost.setPosition(Vector3{std::nanf(""), 0, 0});
  SpotlightLogic* light = BS::m_mainSpotlight;
  BS::m_mainSpotlight = &lost;
  testsupport::LogCapture warnings(plat::LogLevel::Warning);
  BS::spawnPlayer(1, true);
  // The real light goes back before the first fatal assertion. If that one ended the test early,
  // the battle would be left pointing at a local object that is gone.
  BS::m_mainSpotlight = light;
  const std::string said = warnings.all();
  const size_t at = said.find("no free spot for seat 1 in 1000 draws");
  ASSERT_NE(at, std::string::npos) << said;
  EXPECT_EQ(said.find("no free spot", at + 1), std::string::npos) << "said once";
  const Vector3 p = tenor(1).getPosition();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
  EXPECT_LE(std::fabs(p.x), 3.0f);
  EXPECT_LE(std::fabs(p.z), 3.0f);
  // The best draw is the one furthest from the other tenors: at least as far as the corners allow.
  float nearest = 1e9f;
  for (int s : {0, 2, 3}) nearest = std::fmin(nearest, (p - tenor(s).getPosition()).magnitude());
  // A loose bound: seat 1's own corner, for example, is 4.4 from seats 0 and 3, so a thousand
  // draws offer far better than 1.5.
  EXPECT_GT(nearest, 1.5f);
}

TEST_F(StageTest, SpawnAtAPointPuffsAndFreezesOrFrees) {
  const int entities = BS::m_gameEE->m_aliveCount;
  tenor(2).reset();
  BS::spawnPlayer(2, Vector3{1, 0, -2}, true);
  EXPECT_TRUE(tenor(2).isShown());
  EXPECT_EQ(tenor(2).getState(), CharacterStates::PERFORM);
  EXPECT_EQ(BS::m_gameEE->m_aliveCount, entities + 2);  // the tenor and the puff
  BS::spawnPlayer(3, Vector3{-1, 0, 2}, false);
  EXPECT_FALSE(tenor(3).m_frozen);
  EXPECT_NEAR(stagetest::bodyLevel(3), 1, 1e-5f);
  run().seconds(1.0);  // the puffs go after 0.9 s
  // The same number as above but made up differently: then it was one tenor and his puff, now it
  // is the two tenors with both puffs gone.
  EXPECT_EQ(BS::m_gameEE->m_aliveCount, entities + 2);
}

// ---------------------------------------------------------------------------------------------------
// lights

TEST_F(StageTest, LightsSkipTheAudienceOnALowEndDeviceAndTheHiddenTenors) {
  for (bool lowEnd : {false, true}) {
    SCOPED_TRACE(lowEnd ? "low end" : "full");
    // The flag is switched on a battle that already has its audience, so m_rays exists in both
    // passes and its brightness shows whether the lights left it alone.
    BattleParams::LOW_END = lowEnd;
    BS::m_rays->instaDimm();
    BS::m_stage->instaDimm();
    BS::hideCharacters();
    BS::resetPlayer(0);
    BS::resetPlayer(3);
    // Serves as a marker: a fade started on a hidden tenor would put another tween id here.
    tenor(1).m_tween = tenor(2).m_tween = -1;

    BS::lightsOn();
    EXPECT_EQ(stagetest::bodyLevel(0), 0);  // from black ...
    run().seconds(1.1);
    EXPECT_NEAR(BS::m_stage->brightness(), 1, 1e-4f);
    EXPECT_NEAR(BS::m_rays->brightness(), lowEnd ? 0.0f : 0.5f, 1e-4f);
    EXPECT_NEAR(stagetest::bodyLevel(0), 1, 1e-4f);  // ... to full light
    EXPECT_NEAR(stagetest::bodyLevel(3), 1, 1e-4f);
    EXPECT_EQ(tenor(1).m_tween, -1);  // hidden tenors get no fade
    EXPECT_EQ(tenor(2).m_tween, -1);

    // A level that neither the flash nor lightsOff ends on. On a low-end device it must still be
    // 0.25 after both, which shows that the audience was skipped and not just faded to the same
    // value.
    BS::m_rays->enlight(0.01f, 0.25f);
    BS::flashAudience();
    run().seconds(1.4);
    EXPECT_NEAR(BS::m_rays->brightness(), lowEnd ? 0.25f : 0.5f, 1e-4f);

    BS::m_mainSpotlight->show();
    // Both the shown light and this seat are set so that the Off state and the -1 below are real
    // changes made by lightsOff.
    BS::m_highlightedPlayer = 0;
    BS::lightsOff();
    run().seconds(0.6);
    EXPECT_NEAR(BS::m_stage->brightness(), 0, 1e-4f);
    EXPECT_NEAR(BS::m_rays->brightness(), lowEnd ? 0.25f : 0.0f, 1e-4f);
    EXPECT_NEAR(stagetest::bodyLevel(0), 0, 1e-4f);
    EXPECT_EQ(BS::m_mainSpotlight->m_currentState, SpotlightState::Off);
    EXPECT_EQ(BS::m_highlightedPlayer, -1);
  }
}

// Here the battle is built as low-end from the start, unlike the test above, so there is no
// audience object at all. The calls that touch the audience must get by with a null m_rays and
// still light the stage and the tenors.
TEST(StageLowEnd, ALowEndBattleHasNoAudienceAndItsLightsStillWork) {
  stagetest::LobbyRun lobby(road::config(1024, 768, 256));
  ASSERT_TRUE(lobby.ok);
  ASSERT_TRUE(BattleParams::LOW_END);
  EXPECT_EQ(BS::m_rays, nullptr);
  BS::resetPlayer(1);
  BS::lightsOn();
  BS::flashAudience();
  BS::resetStage();
  lobby.run.seconds(1.1);
  EXPECT_NEAR(BS::m_stage->brightness(), 1, 1e-4f);
  EXPECT_NEAR(stagetest::bodyLevel(1), 1, 1e-4f);
  BS::lightsOff();
  lobby.run.seconds(0.6);
  EXPECT_NEAR(BS::m_stage->brightness(), 0, 1e-4f);
}

// ---------------------------------------------------------------------------------------------------
// loops over the seats

std::vector<ICharacter*> g_visited;
// The loop is handed a plain function pointer, which cannot carry a list of its own, so the visits
// are collected in the global vector. Each test that uses it has to clear it first.
void visit(ICharacter* player) { g_visited.push_back(player); }

TEST_F(StageTest, DoForAllPlayersPassesEverySlotInOrderFilledOrNot) {
  g_visited.clear();
  ICharacter* second = BS::m_players[1];
  BS::m_players[1] = nullptr;
  BS::doForAllPlayers(&visit);
  // Restored before the fatal size check, so that a failure there cannot leave the battle with a
  // hole in its seats.
  BS::m_players[1] = second;
  ASSERT_EQ(g_visited.size(), 4u);
  EXPECT_EQ(g_visited[0], BS::m_players[0]);
  EXPECT_EQ(g_visited[1], nullptr);
  EXPECT_EQ(g_visited[2], BS::m_players[2]);
  EXPECT_EQ(g_visited[3], BS::m_players[3]);
  // The seat callbacks pass over an empty slot.
  for (BS::PlayerMethod m : {&BS::enablePlayerControllerTouches, &BS::disablePlayerControllerTouches,
                             &BS::resetControllerWithoutTweens, &BS::resetControllersAndScore, &BS::hidePlayerControllers})
    m(nullptr);
}

TEST_F(StageTest, TheSeatCallbacksDriveEachController) {
  // Touches are turned off first, so the later check for true proves that enabling does something.
  BS::doForAllPlayers(&BS::disablePlayerControllerTouches);
  for (int s = 0; s < 4; ++s) EXPECT_FALSE(controller(s).allowTouches) << s;
  BS::doForAllPlayers(&BS::enablePlayerControllerTouches);
  for (int s = 0; s < 4; ++s) EXPECT_TRUE(controller(s).allowTouches) << s;

  // Each seat gets its own score above zero, so the zeros below must come from the reset.
  for (int s = 0; s < 4; ++s) tenor(s).setPoints(1000 * (s + 1));
  BS::doForAllPlayers(&BS::resetControllersAndScore);
  run().seconds(1.0);
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(tenor(s).getPoints(), 0);
    EXPECT_EQ(controller(s).m_activeControllerType, ControllerType::IDLE);
    EXPECT_TRUE(controller(s).m_active);
  }

  BS::doForAllPlayers(&BS::hidePlayerControllers);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(controller(s).m_activeControllerType, ControllerType::NONE) << s;
}

TEST_F(StageTest, ControllersFollowTheActiveSeatsHumanOrComputer) {
  BS::m_activePlayers.clear();
  BS::m_activePlayers.add(0);
  BS::m_activePlayers.add(2);
  // The controller types are set directly, without going through the lobby's joining.
  // enableControllers has to decide from the type and the active list alone: JOINED gets the touch
  // controller, AI gets its computer logic, and seat 1, missing from the list, gets neither.
  controller(0).m_activeControllerType = ControllerType::JOINED;  // a human
  controller(2).m_activeControllerType = ControllerType::AI;      // a computer player
  BS::enableControllers();
  EXPECT_TRUE(controller(0).m_active);
  EXPECT_FALSE(controller(0).m_aiLogic->m_isActive);
  EXPECT_TRUE(controller(2).m_aiLogic->m_isActive);
  EXPECT_FALSE(controller(1).m_aiLogic->m_isActive);  // not in play
  EXPECT_FALSE(controller(1).m_active);
  BS::disableControllers();
  EXPECT_FALSE(controller(0).m_active);
  EXPECT_FALSE(controller(2).m_aiLogic->m_isActive);
}

// ---------------------------------------------------------------------------------------------------
// round reset and speed

TEST_F(StageTest, ResetSceneResetsTheRoundAndWithPlayersTheSeats) {
  for (bool withPlayers : {false, true}) {
    SCOPED_TRACE(withPlayers ? "resetScene(true)" : "resetScene(false)");
    BS::m_activePlayers.clear();
    for (int s : {0, 1, 3}) BS::m_activePlayers.add(s);
    BS::m_aiPlayers.clear();
    BS::m_aiPlayers.add(3);
    // These values all differ from what the reset should leave, so a field that it forgets is
    // caught. They are set anew in each pass.
    BS::m_currentRoundTime = 12;
    BS::m_roundNumber = 3;
    BS::m_paused = true;
    BS::m_leadingPlayerID = 1;
    BS::m_highlightedPlayer = 2;
    BS::m_scoreNotePlayer = 1;
    BattleParams::TIMESCALE_ADJUSTMENT = 1.3f;
    if (withPlayers)
      BS::resetScene();
    else
      BS::resetScene(false);
#ifdef NDEBUG
    // The round length depends on the build, so the expected constant is chosen by the same NDEBUG
    // switch.
    EXPECT_EQ(BS::m_roundLength, BattleParams::ROUND_LENGTH);
#else
    EXPECT_EQ(BS::m_roundLength, BattleParams::ROUND_LENGTH_WITH_DEBUG);
#endif
    EXPECT_EQ(BS::m_roundNumber, 1);
    EXPECT_EQ(BS::m_currentRoundTime, 0);
    EXPECT_FALSE(BS::m_paused);
    EXPECT_EQ(BS::m_leadingPlayerID, -1);
    EXPECT_EQ(BS::m_highlightedPlayer, -1);
    EXPECT_EQ(BS::m_scoreNotePlayer, -1);
    EXPECT_EQ(BS::m_activePlayers.count(), withPlayers ? 0 : 3);
    EXPECT_EQ(BS::m_aiPlayers.count(), withPlayers ? 0 : 1);
    // The stage fits the seats (two at the least), and the lobby runs at the default speed.
    EXPECT_FLOAT_EQ(BattleParams::STAGE_RADIUS, withPlayers ? 4.5f : 5.0f);
    EXPECT_FLOAT_EQ(BS::m_cameraLogic->m_cameraMax, withPlayers ? 9.0f : 10.0f);
    EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT, 0.7f);
  }
}

TEST_F(StageTest, SlowMotionAndItsRestore) {
  // The battle saved the factor it started with (1), so a restore before any slow-down gives 1.
  BattleParams::TIMESCALE_ADJUSTMENT_2 = 0.3f;
  BS::normalizeGameSpeed();
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT_2, 1);

  BattleParams::TIMESCALE_ADJUSTMENT_2 = 0.9f;
  // Remembers the 0.9 that was in force, which the next call must bring back instead of a fixed 1.
  BS::slowDownGame();
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT_2, 0.6f);
  BS::normalizeGameSpeed();
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT_2, 0.9f);

  // Nothing saved (0): the restore leaves the factor alone.
  BS::timeScaleBeforeSlowDown = 0;
  BattleParams::TIMESCALE_ADJUSTMENT_2 = 0.6f;
  BS::normalizeGameSpeed();
  EXPECT_FLOAT_EQ(BattleParams::TIMESCALE_ADJUSTMENT_2, 0.6f);
}

// ---------------------------------------------------------------------------------------------------
// spotlight

TEST_F(StageTest, SpawnSpotlightTurnsTheConeByCorner) {
  const struct {
    int corner;
    float heading;
  } cases[] = {{0, 135}, {1, 45}, {2, -135}, {3, -45}, {-1, -45}, {9, -45}};
  // Corners outside 0 to 3, here -1 and 9, must get the same heading as corner 3. The light is
  // hidden before each spawn, so the state check shows that the spawn itself turned it on.
  for (const auto& c : cases) {
    BS::m_mainSpotlight->hide();
    BS::spawnSpotlight(Vector3{1, 0.2f, 2}, c.corner);
    EXPECT_NEAR(stagetest::folded(stagetest::coneHeading() - c.heading), 0, 1e-3f) << c.corner;
    EXPECT_NE(BS::m_mainSpotlight->m_currentState, SpotlightState::Off);
  }
  for (int i = 0; i < 200; ++i) {
    BS::spawnSpotlight(Vector3{-1, 0.2f, 0});
    const float h = stagetest::folded(stagetest::coneHeading());
    ASSERT_GE(h, -180.001f);
    ASSERT_LE(h, 180.001f);
    // Without a corner the heading varies from call to call but must be a whole number of degrees.
    ASSERT_NEAR(h, std::round(h), 1e-3f);
  }
  // The tolerance is 0: the light must stand exactly on the point it was given.
  testsupport::expectNear(BS::m_mainSpotlight->getPosition(), Vector3{-1, 0.2f, 0}, 0);
}

}  // namespace
