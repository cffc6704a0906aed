// The main spotlight: random and given placements, the disc's texture against the floor, following the
// holder, catching, the room-light events and the bounce.
#include <cmath>
#include <functional>
#include <string>

#include "battle/Modes.h"
#include "content/TextureLayout.h"
#include "tests/actors_spotlight/SpotlightFixture.h"
#include "tests/support/LogCapture.h"

namespace spottest {
namespace {

using plat::Vector3;

constexpr float kDeg = 57.29578f;

// Yaw in degrees. The checks below compare it through deltaAngle, because the same heading can
// read as 359.99 or as -0.01.
float coneYaw(const SpotlightLogic& l) { return l.m_cone.transform().eulerAngles().y; }
float horizontalGap(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Each seed gives one random placement, and the spot of one round is the "last spot" of the next,
// so the 300 rounds also test a chain of placements. The limits are squared distances: 4 means 2
// units from a tenor, 1 means 1 unit from the last spot.
TEST_F(SpotlightTest, RandomPlacementKeepsClearOfTenorsAndTheLastSpotOverManySeeds) {
  const Vector3 seats[] = {{1.5f, 0, 1.5f}, {-1.5f, 0, 0.5f}, {0.5f, 0, -2}};
  for (int s = 0; s < 3; ++s) standingTenor(s, seats[s]);
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    plat::Random::initState(seed);
    // Must be read before spawn(): it is the spot this draw has to avoid.
    const Vector3 before = light->m_previousSpotlightSpawnPosition;
    // Gives the light a holder first, so that the -1 checked after spawn() shows that the
    // placement freed it.
    light->setTarget(2);
    light->spawn();
    const Vector3 p = light->getPosition();
    ASSERT_EQ(light->m_target, -1) << seed;
    ASSERT_LE(std::fabs(p.x), 3.0f) << seed;
    ASSERT_LE(std::fabs(p.z), 3.0f) << seed;
    ASSERT_FLOAT_EQ(p.y, SpotlightLogic::SPOT_HEIGHT);
    // The difference includes height, and the light stands at SPOT_HEIGHT.
    for (const auto& t : tenors) ASSERT_GE((p - t->getPosition()).sqrMagnitude(), 4.0f) << seed;
    ASSERT_GE((p - before).sqrMagnitude(), 1.0f) << seed;
    ASSERT_EQ(light->m_currentState, SpotlightState::Dimmed);
    // The cone faces out along the light's bearing from the stage centre.
    ASSERT_NEAR(plat::mathf::deltaAngle(coneYaw(*light), 90 - std::atan2(p.z, p.x) * kDeg), 0, 0.01f) << seed;
  }

  // Outside the battle scene a random placement only frees the light.
  NamedScene menu("MenuScene");
  // A second light on the same engine; what sets it apart is the name of its scene.
  SpotlightLogic elsewhere(&menu, gameEE.get());
  elsewhere.setTarget(1);
  const Vector3 at = elsewhere.getPosition();
  elsewhere.spawn();
  EXPECT_EQ(elsewhere.m_target, -1);
  EXPECT_EQ(elsewhere.getPosition(), at);
  EXPECT_EQ(elsewhere.m_currentState, SpotlightState::Off);
}

// Should no draw be clear (here: no previous spot can ever be cleared, as it stands nowhere), the search
// stops at its cap, says so once and takes the draw with the most room from the tenors.
TEST_F(SpotlightTest, RandomPlacementStopsAtItsCapWithTheRoomiestDraw) {
  const Vector3 seats[] = {{1.5f, 0, 1.5f}, {-1.5f, 0, 0.5f}, {0.5f, 0, -2}};
  for (int s = 0; s < 3; ++s) standingTenor(s, seats[s]);
  plat::Random::initState(7);
  // Every distance to this point is NaN, and ordered comparisons with NaN are false, so no draw
  // counts as clear of it and the search has to run to its cap.
  light->m_previousSpotlightSpawnPosition = Vector3{std::nanf(""), 0, 0};
  // Has to exist before spawn(), or the warning would go by unrecorded.
  testsupport::LogCapture warnings(plat::LogLevel::Warning);
  light->spawn();
  const std::string said = warnings.all();
  const size_t at = said.find("no clear spot in 1000 draws");
  ASSERT_NE(at, std::string::npos) << said;
  // The second search starts one character past the first hit, so finding nothing means the
  // warning was not repeated for the rejected draws.
  EXPECT_EQ(said.find("no clear spot", at + 1), std::string::npos) << "said once";
  const Vector3 p = light->getPosition();
  // Guards against the NaN of the previous spot leaking into the chosen one.
  ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
  EXPECT_LE(std::fabs(p.x), 3.0f);
  EXPECT_LE(std::fabs(p.z), 3.0f);
  // Much of the stage is 2 clear of these three, so the roomiest of 1000 draws is too.
  for (const auto& t : tenors) EXPECT_GE((p - t->getPosition()).sqrMagnitude(), 4.0f);
  EXPECT_EQ(light->m_target, -1);
  EXPECT_EQ(light->m_currentState, SpotlightState::Dimmed);
}

// What a placement should give in one style: the disc's scale, and whether the cone keeps turning
// to the light's bearing afterwards.
struct StyleCase {
  Modes mode;
  float size;
  bool coneTurns;
};

TEST_F(SpotlightTest, PlacementSizesTheDiscAndTheConeByStyle) {
  const StyleCase cases[] = {{Modes::Original, 1.3f, false}, {Modes::Phantom, 1.1f, true}, {Modes::Rapido, 1.3f, false}};
  for (const StyleCase& c : cases) {
    BattleScene::m_currentMode = c.mode;
    // Both fields start away from the values a placement gives them, so the phantom checks below
    // fail if spawn() leaves them alone.
    light->musicalChairMode = MusicalChairsMode::Hiding;
    light->catchable = false;
    // The angle passed in and the position disagree on purpose of the check: 30 gives a cone yaw
    // of 90 - 30 = 60, while the bearing of (2, -1) is about -26.6 degrees and gives about 116.6.
    light->spawn(Vector3{2, 0, -1}, 30);
    EXPECT_FLOAT_EQ(lightEntity().scale, c.size);
    EXPECT_FLOAT_EQ(lightEntity().position.y, SpotlightLogic::SPOT_HEIGHT);
    EXPECT_EQ(light->m_currentState, SpotlightState::Dimmed);
    // Dimmed shows as half alpha, on the disc and the cone alike.
    EXPECT_NEAR(discAlpha(), 0.5f, 1e-6f);
    EXPECT_NEAR(coneAlpha(), 0.5f, 1e-6f);
    EXPECT_TRUE(rendererOn(light->p_sceneProp) && rendererOn(light->m_cone));
    // Read before any step, so all styles still show the yaw that came from the passed angle.
    EXPECT_NEAR(plat::mathf::deltaAngle(coneYaw(*light), 60), 0, 0.01f);
    EXPECT_EQ(light->m_doNotTurnCone, !c.coneTurns);
    if (c.mode == Modes::Phantom) {
      EXPECT_EQ(light->musicalChairMode, MusicalChairsMode::Default);
      EXPECT_TRUE(light->catchable);
    }
    // The cone's size and its turn to the bearing are looked at after a step; a phantom cone has
    // then moved from 60 to about 116.6, the others still stand at 60.
    step();
    // The cone sits on the light at the light's size, and turns to the bearing only where it may.
    const float expectYaw = c.coneTurns ? 90 - std::atan2(-1.0f, 2.0f) * kDeg : 60;
    EXPECT_NEAR(plat::mathf::deltaAngle(coneYaw(*light), expectYaw), 0, 0.01f) << static_cast<int>(c.mode);
    EXPECT_NEAR(light->m_cone.transform().localScale().x, c.size, 1e-5f);
  }
}

// The disc's texture is the floor's: every point of the disc samples the stage texture where the floor
// under it does (the stage is drawn at CURRENT_SCALE with the shared floor mapping).
TEST_F(SpotlightTest, DiscTextureShowsTheFloorUnderTheLight) {
  CharacterLogic& holder = standingTenor(0, Vector3{-1.2f, 0, 2.1f});
  // A failed ASSERT returns from this lambda only, so the later placements are still checked;
  // `where` tells them apart in the output.
  auto check = [&](const char* where) {
    const plat::Material* m = materialOf(light->p_sceneProp);
    const auto* r = light->p_sceneProp.getComponent<plat::MeshRenderer>();
    ASSERT_TRUE(m && r && r->mesh);
    const Vector3 centre = light->getPosition();
    const float discScale = lightEntity().scale;
    const auto& verts = r->mesh->vertices();
    const auto& uvs = r->mesh->uvs();
    ASSERT_EQ(verts.size(), uvs.size());
    // Every seventh vertex is enough of a sample, as one scale and offset serve the whole disc.
    for (size_t i = 0; i < verts.size(); i += 7) {
      const Vector3 world = centre + verts[i] * discScale;
      // The coordinate the material really samples: the mesh's own uv, scaled and then shifted.
      // Both must follow the light's position and size for this to match the floor.
      const float u = uvs[i].x * m->textureScale.x + m->textureOffset.x;
      const float v = uvs[i].y * m->textureScale.y + m->textureOffset.y;
      // The stage centre maps to 0.5, the middle of the texture, and the coordinate falls as x
      // grows. Dividing by kScale undoes the scale the stage is drawn at.
      const float floorU = 0.5f - game_assets::layout::kStageUvPerUnit * world.x / kScale;
      const float floorV = 0.5f - game_assets::layout::kStageUvPerUnit * world.z / kScale;
      ASSERT_NEAR(u, floorU, 1e-4f) << where << " vertex " << i;
      ASSERT_NEAR(v, floorV, 1e-4f) << where << " vertex " << i;
    }
  };
  light->spawn(Vector3{2.5f, 0, -1.5f}, 0);
  check("after the placement");
  light->setTarget(0);
  steps(6);
  // The gap starts at about 5.16 and keeps three quarters each step, so six steps leave 5.16 x
  // 0.178, about 0.92. The light is close but still moving when the texture is checked again.
  ASSERT_LT(horizontalGap(light->getPosition(), holder.getPosition()), 1.0f);
  check("while following");
  BattleScene::m_currentMode = Modes::Phantom;
  light->spawn(Vector3{-2, 0, -2}, 0);
  check("the smaller phantom disc");
}

// One pairing of style and target; `follows` tells whether the gap should shrink or stay exactly
// as placed.
struct FollowCase {
  const char* name;
  Modes mode;
  int target;
  bool follows;
};

TEST_F(SpotlightTest, HeldLightClosesAQuarterOfTheGapEachStep) {
  const FollowCase cases[] = {{"held", Modes::Original, 1, true},
                              {"free", Modes::Original, -1, false},
                              {"quick play", Modes::Rapido, 1, true},
                              {"royal rumble", Modes::RoyalRumble, 1, false},
                              {"the lady, gone", Modes::FatLady, 4, false},
                              {"a seat in the fat-lady style", Modes::FatLady, 1, true}};
  CharacterLogic& holder = standingTenor(1, Vector3{2, 0, 1});
  for (const FollowCase& c : cases) {
    BattleScene::m_currentMode = c.mode;
    light->spawn(Vector3{-1, 0, -2.5f}, 0);
    light->setTarget(c.target);
    const Vector3 start = light->getPosition();
    const float gap0 = horizontalGap(start, holder.getPosition());
    for (int n = 1; n <= 12; ++n) {
      step();
      const float gap = horizontalGap(light->getPosition(), holder.getPosition());
      // The gap starts at about 4.61, is 3.46 after one step and about 0.15 after twelve: it
      // shrinks by a fixed share and never quite closes. A light that does not follow keeps its
      // first gap.
      const float expected = c.follows ? gap0 * std::pow(0.75f, static_cast<float>(n)) : gap0;
      ASSERT_NEAR(gap, expected, 1e-4f) << c.name << " step " << n;
    }
    // It heads straight for the holder, never sideways.
    if (c.follows) {
      const Vector3 p = light->getPosition();
      // Cross product of the path travelled and the straight line to the holder; it is zero when
      // the two are parallel. The gap check above already rules out moving the wrong way.
      const float cross = (p.x - start.x) * (holder.getPosition().z - start.z) - (p.z - start.z) * (holder.getPosition().x - start.x);
      EXPECT_NEAR(cross, 0, 1e-4f) << c.name;
    }
  }
}

struct CatchCase {
  const char* name;
  Modes mode;
  int target;
  bool active;
  bool roundOn;
  bool catchable;
  const char* expected;  // the message sent, or null for none
};

TEST_F(SpotlightTest, OnlyAFreeActiveLightIsTakenWhileTheActRuns) {
  const CatchCase cases[] = {
      {"free light", Modes::Original, -1, true, true, true, "spotlight taken"},
      {"held by another", Modes::Original, 3, true, true, true, nullptr},
      {"not active", Modes::Original, -1, false, true, true, nullptr},
      {"act not running", Modes::Original, -1, true, false, true, nullptr},
      {"royal rumble", Modes::RoyalRumble, -1, true, true, true, nullptr},
      {"phantom, catchable", Modes::Phantom, -1, true, true, true, "spotlight touched"},
      {"phantom, on a tease", Modes::Phantom, -1, true, true, false, nullptr},
      {"phantom, not active", Modes::Phantom, -1, false, true, true, nullptr},
  };
  // The light is placed 0.3 from this tenor in every case, so contact is given and only the flags
  // decide the outcome.
  standingTenor(2, Vector3{1, 0, 1});
  for (const CatchCase& c : cases) {
    BattleScene::m_currentMode = c.mode;
    light->spawn(Vector3{1, 0, 1.3f}, 0);
    light->setTarget(c.target);
    light->m_active = c.active;
    // Set after spawn(), which makes a phantom light catchable again and would undo the tease
    // case.
    light->catchable = c.catchable;
    GameMode::Original::Params::ROUND_ON = c.roundOn;
    // Created after the placement, so it holds only what the three steps send in this case.
    Recorder scene(MkEventType::Scene);
    steps(3);
    if (!c.expected) {
      // The streamed text is built only when the check fails, which is when there is a first event
      // to read.
      EXPECT_TRUE(scene.events.empty()) << c.name << ": " << scene.events.front().first;
      EXPECT_NE(light->m_currentState, SpotlightState::On) << c.name;
      continue;
    }
    ASSERT_FALSE(scene.events.empty()) << c.name;
    // The int sent with the message is the seat that touched the light, here 2.
    EXPECT_EQ(scene.events.front(), (std::pair<std::string, int>{c.expected, 2})) << c.name;
    if (c.mode == Modes::Phantom) {
      // A touch does not take the phantom light, so three steps of contact give three messages.
      EXPECT_EQ(scene.count(c.expected), 3) << "sent on every step of contact";
    } else {
      EXPECT_EQ(light->m_currentState, SpotlightState::On) << c.name;
    }
  }

  // Something that is not a tenor takes nothing.
  BattleScene::m_currentMode = Modes::Original;
  GameMode::Original::Params::ROUND_ON = true;
  // The last case left the light inactive; without this the zero count below would prove nothing
  // about the prop.
  light->m_active = true;
  light->spawn(Vector3{-2, 0, -2}, 0);
  const int prop = gameEE->addEntity(EntityType::Enemy, Vector3{-2, 0, -2}, true);
  // The sphere gives the prop a body at the light's own position, so it is its type that keeps it
  // from taking the light.
  gameEE->addEntityCollisionSphere(prop, Vector3{}, 0.5f);
  Recorder scene(MkEventType::Scene);
  steps(2);
  EXPECT_EQ(scene.count("spotlight taken"), 0);
}

// One room event with the brightness of stage and rays before and after it. On the low-end setting
// the rays are expected to keep their 0.2.
struct RoomCase {
  const char* message;
  bool lowEnd;
  float stageFrom, stageTo;
  float raysFrom, raysTo;
  bool raysWait;      // the rays hold their brightness for the first 0.5 s
  float lightAlpha;   // the light's alpha afterwards, -1 when the light is left alone
};

TEST_F(SpotlightTest, RoomLightEventsTweenTheStageAndTheRays) {
  const RoomCase cases[] = {
      {"enlighten room", false, 0, 1, 0, 0.5f, false, -1},
      {"enlighten room", true, 0, 1, 0.2f, 0.2f, false, -1},
      {"dimm room", false, 1, 0.5f, 1, 0, true, 0.18f},
      {"dimm room", true, 1, 0.5f, 0.2f, 0.2f, false, 0.18f},
  };
  makeRoomProps();
  for (const RoomCase& c : cases) {
    BattleParams::LOW_END = c.lowEnd;
    // A duration of 0 sets the starting brightness at once instead of tweening to it.
    BattleScene::m_stage->enlight(0, c.stageFrom);
    BattleScene::m_rays->enlight(0, c.raysFrom);
    light->spawn(Vector3{0, 0, 2}, 0);
    // Full alpha before the event, so a light that is left alone reads 1 at the end.
    light->show();
    step();
    ASSERT_NEAR(BattleScene::m_stage->brightness(), c.stageFrom, 1e-6f);
    MkEventManager::dispatchEvent(MkEventType::Spotlight, c.message);
    steps(16);  // 0.5 s of the tween
    const std::string name = std::string(c.message) + (c.lowEnd ? ", low end" : "");
    // Halfway in time is halfway in brightness: dimming from 1 to 0.5 passes 0.75 here.
    EXPECT_NEAR(BattleScene::m_stage->brightness(), (c.stageFrom + c.stageTo) / 2, 0.03f) << name;
    if (c.raysWait) {
      EXPECT_NEAR(BattleScene::m_rays->brightness(), c.raysFrom, 1e-6f) << name;
    }
    steps(16);  // past 1 s
    EXPECT_NEAR(BattleScene::m_stage->brightness(), c.stageTo, 1e-4f) << name;
    EXPECT_NEAR(BattleScene::m_rays->brightness(), c.raysTo, 1e-4f) << name;
    if (c.lightAlpha >= 0) {
      EXPECT_NEAR(discAlpha(), c.lightAlpha, 1e-4f) << name;
      EXPECT_NEAR(coneAlpha(), c.lightAlpha, 1e-4f) << name;
    } else {
      EXPECT_NEAR(discAlpha(), 1, 1e-6f) << name;
    }
  }
  // The last case leaves this shared setting on, and it would carry over into later tests.
  BattleParams::LOW_END = false;
}

TEST_F(SpotlightTest, KnockedLooseTheLightBouncesBackToItsSize) {
  light->spawn(Vector3{1, 0, 0}, 0);
  BattleParams::LOW_END_SOUND = true;
  MkEventManager::dispatchEvent(MkEventType::Spotlight, "bounce spotlight");
  step();
  EXPECT_NEAR(lightEntity().visualData.scale, 1.8f, 1e-4f);
  // The cone multiplies the bounce by the light's own size: 1.8 x 1.3 = 2.34.
  EXPECT_NEAR(light->m_cone.transform().localScale().x, 1.8f * 1.3f, 1e-4f);
  // Starts above any size the bounce reaches, so the first step replaces it.
  float lowest = 10;
  for (int i = 0; i < 40; ++i) {
    step();
    lowest = std::fmin(lowest, lightEntity().visualData.scale);
  }
  EXPECT_GE(lowest, 1.0f - 1e-4f) << "an out-bounce never shrinks below its end";
  EXPECT_NEAR(lightEntity().visualData.scale, 1, 1e-4f);
  EXPECT_NEAR(light->m_cone.transform().localScale().x, 1.3f, 1e-4f);
  // The bounce lives in visualData.scale alone; the entity's own scale is not touched by it.
  EXPECT_FLOAT_EQ(lightEntity().scale, 1.3f) << "the catch zone keeps its size";
  BattleParams::LOW_END_SOUND = false;
}

TEST_F(SpotlightTest, ShowHideAndFadeDriveBothRenderersAndTheHolder) {
  light->spawn(Vector3{0, 0, 0}, 0);
  light->fade();
  // Stops partway through the fade; the wide bounds below ask only that it has begun and not
  // finished.
  steps(8);
  const float midFade = discAlpha();
  EXPECT_GT(midFade, 0.05f);
  EXPECT_LT(midFade, 0.95f);
  EXPECT_NEAR(coneAlpha(), midFade, 1e-6f);
  light->show();  // removes the fade
  // Several steps, because a fade still running would pull the alpha below 1 again.
  steps(5);
  EXPECT_NEAR(discAlpha(), 1, 1e-6f);
  EXPECT_EQ(light->m_currentState, SpotlightState::On);

  // Fills in the records of a holder by hand, so that each reset checked after hide() is a real
  // change.
  BattleScene::m_highlightedPlayer = 2;
  BattleScene::m_highlightedArray.fill(true);
  BattleScene::m_scoreNotePlayer = 2;
  light->setTarget(2);
  light->hide();
  EXPECT_EQ(light->m_currentState, SpotlightState::Off);
  EXPECT_FALSE(rendererOn(light->p_sceneProp));
  EXPECT_FALSE(rendererOn(light->m_cone));
  EXPECT_EQ(light->m_target, -1);
  EXPECT_EQ(BattleScene::m_highlightedPlayer, -1);
  EXPECT_EQ(BattleScene::m_scoreNotePlayer, -1);
  for (bool f : BattleScene::m_highlightedArray) EXPECT_FALSE(f);

  // The network record is compared after a step, which is when it takes over the light's state,
  // position and time.
  step();
  EXPECT_EQ(light->m_networkObject.clientState.spotlightState, SpotlightState::Off);
  // The record holds where the step left the light (before the floor took back its rise).
  EXPECT_FLOAT_EQ(light->m_networkObject.clientState.position.x, light->getPosition().x);
  EXPECT_FLOAT_EQ(light->m_networkObject.clientState.position.z, light->getPosition().z);
  EXPECT_FLOAT_EQ(light->m_networkObject.clientState.timeStamp, BattleScene::m_gameTime);
}

}  // namespace
}  // namespace spottest
