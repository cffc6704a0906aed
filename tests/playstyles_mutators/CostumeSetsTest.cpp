// What each costume writes (node paths, the eight seat textures, the time-up clip, its extras) and what a
// switch away takes back; snow hangs on the stage camera; a missing snowfall template is survived.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actors/CharacterLogic.h"
#include "actors/ObstacleManager.h"
#include "frame/EasyDebug.h"
#include "platform/core/Particles.h"
#include "tests/playstyles_mutators/CostumeFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using costumetest::CostumeSets;
using BS = BattleScene;
using M = GameModeMutator;

const std::string kTex = "Objects/RompCharacter/Textures/";
const std::string kHead = "Spine/Spine1/Spine2/Neck/Head/";
const std::string kScarf = kHead + "penguin_huivi";

// Same order as CostumeSets::seatTextures(): the four human seats, then the four brass robots. The
// arrays are compared slot by slot, so a reordering on one side has to be made on the other too.
std::array<std::string, 8> plainTextures() {
  return {kTex + "tenor_diffuse_red", kTex + "tenor_diffuse_blue", kTex + "tenor_diffuse_orange", kTex + "tenor_diffuse_green",
          kTex + "robot_brass_diffuse_red", kTex + "robot_brass_diffuse_blue", kTex + "robot_brass_diffuse_orange",
          kTex + "robot_brass_diffuse_green"};
}
// The index wraps at four, so a computer seat is expected in the texture of the human seat of its
// colour: slot 5 gives 5 % 4 = 1, blue, and with "_sumo" ends in tenor_diffuse_blue_sumo. No brass
// name remains.
std::array<std::string, 8> suffixed(const std::string& suffix) {
  std::array<std::string, 8> out;
  const char* colours[] = {"red", "blue", "orange", "green"};
  for (size_t i = 0; i < 8; ++i) out[i] = kTex + "tenor_diffuse_" + colours[i % 4] + suffix;
  return out;
}
std::array<std::string, 8> allOf(const std::string& name) {
  std::array<std::string, 8> out;
  out.fill(kTex + name);
  return out;
}

// The state expected right after a switch to the costume. Fields the costume leaves alone hold
// their default, so anything left over from the costume before shows as a mismatch.
struct Look {
  M costume;
  std::string name;
  std::string helmet, crown, scarf;
  std::array<std::string, 8> textures;  // human seats 0-3, then computer seats 0-3
  BS::Clip* timeUp;
  bool masks, scarves, pants, helmetColouring, dummies;
  int snowLimit;  // 0: no snow
  float snowRate;
};

// None comes first so that switching to it has the starting WrestleRush to undress. SpringPlate
// alone has another scarf path: its shoulder pads go on through the scarf's flag, which is why
// scarves is true there.
std::vector<Look> looks() {
  return {
      {M::None, "None", kHead + "helmet/default", kHead + "crown/default", kScarf, plainTextures(), &BS::m_sound_timer_end_default,
       false, false, false, false, false, 0, 0},
      {M::Santa, "Santa", kHead + "helmet/christmas", kHead + "crown/christmas", kScarf, allOf("tenor_diffuse_santaclaus"),
       &BS::m_sound_timer_end_santa, false, false, false, false, false, 1000, 150},
      {M::Penguin, "Penguin", kHead + "helmet/penguin", kHead + "crown/penguin", kScarf, suffixed("_penguin"),
       &BS::m_sound_timer_end_default, true, true, false, false, false, 2700, 405},
      {M::WrestleRush, "WrestleRush", kHead + "helmet/sumo", kHead + "crown/sumo", kScarf, suffixed("_sumo"),
       &BS::m_sound_timer_end_sumo, false, false, true, false, false, 0, 0},
      {M::SpringPlate, "SpringPlate", kHead + "helmet/futis", kHead + "crown/futis", "Spine/Spine1/Spine2/futis_panssari",
       plainTextures(), &BS::m_sound_timer_end_default, false, true, false, true, true, 0, 0},
  };
}

// Every costume from None and back: what it writes, its one log line, and that None takes it all back.
TEST_F(CostumeSets, EachCostumeDressesTheTenorsAndTheSwitchBackUndressesThem) {
  // Start from a costume, so that None's own set runs too.
  MutatorManager::switchMutator(M::WrestleRush);
  // Compared later as this very object, so a reload under the same name would fail too.
  const BS::Tex steel = std::make_shared<plat::Texture>("steel", 1, 1);
  BS::m_red_robot_steel = steel;
  for (const Look& l : looks()) {
    SCOPED_TRACE(l.name);
    // Made anew for each row and before the switch, so the counts below belong to this switch
    // alone; the switch back to None comes after they are read.
    testsupport::LogCapture log{plat::LogLevel::Info};
    MutatorManager::switchMutator(l.costume);
    EXPECT_EQ(MutatorManager::currentMutator(), l.costume);
    EXPECT_EQ(MutatorManager::currentIndex(), static_cast<int>(l.costume));
    EXPECT_EQ(CharacterLogic::PATH_SPINE, "Spine");
    EXPECT_EQ(CharacterLogic::PATH_WINDUP_KEY, "Spine/Spine1/Spine2/veto/avain");
    EXPECT_EQ(CharacterLogic::PATH_HELMET, l.helmet);
    EXPECT_EQ(CharacterLogic::PATH_CROWN, l.crown);
    EXPECT_EQ(CharacterLogic::PATH_SCARF, l.scarf);
    EXPECT_EQ(seatTextures(), l.textures);
    EXPECT_EQ(BS::m_red_robot_steel, steel) << "no costume touches the steel robots";
    EXPECT_EQ(BS::m_sound_timer_end, *l.timeUp);
    EXPECT_EQ(CharacterLogic::useMasks, l.masks);
    EXPECT_EQ(CharacterLogic::useScarves, l.scarves);
    EXPECT_EQ(CharacterLogic::usePants, l.pants);
    EXPECT_EQ(CharacterLogic::useHelmetColoring, l.helmetColouring);
    EXPECT_EQ(ObstacleManager::obstaclesEnabled(), l.dummies);
    const auto snow = snowfalls();
    ASSERT_EQ(snow.size(), l.snowLimit > 0 ? 1u : 0u);
    if (!snow.empty()) {
      const auto* ps = snow[0].getComponentInChildren<plat::ParticleSystem>();
      ASSERT_NE(ps, nullptr);
      // Limit and rate tell the two snowfalls apart: the penguins' 2700 and 405 are both 2.7 times
      // Santa's 1000 and 150.
      EXPECT_EQ(ps->maxParticles(), l.snowLimit);
      EXPECT_FLOAT_EQ(ps->emissionRate(), l.snowRate);
      EXPECT_EQ(snow[0].transform().localPosition(), (plat::Vector3{0, 0, 0}));
      EXPECT_EQ(snow[0].transform().localScale(), (plat::Vector3{1, 1, 1}));
    }
    const std::string line = "Current mutator: " + l.name;
    EXPECT_EQ(log.countContaining(line), 1) << log.all();
    EXPECT_EQ(log.countContaining(EasyDebug::frame("M", line)), 1) << "framed by M lines";

    // The None row has nothing to take off, and a second switch to None would be ignored as a
    // repeat.
    if (l.costume == M::None) continue;
    MutatorManager::switchMutator(M::None);
    EXPECT_FALSE(CharacterLogic::useMasks || CharacterLogic::useScarves || CharacterLogic::usePants ||
                 CharacterLogic::useHelmetColoring || ObstacleManager::obstaclesEnabled());
    // Matters after SpringPlate, the row that moved the path.
    EXPECT_EQ(CharacterLogic::PATH_SCARF, kScarf);
    EXPECT_TRUE(snowfalls().empty());
    EXPECT_EQ(seatTextures(), plainTextures());
    EXPECT_EQ(BS::m_sound_timer_end, BS::m_sound_timer_end_default);
  }
}

// Switches between costumes, not through None: the snow is remade, the scarf comes back after the pads,
// a repeated costume changes nothing and says nothing.
TEST_F(CostumeSets, SwitchesBetweenCostumes) {
  MutatorManager::switchMutator(M::Santa);
  ASSERT_EQ(snowfalls().size(), 1u);
  // Kept because the count is one whether the snow was left alone or remade; only the object
  // itself can tell.
  const plat::SceneObject santaSnow = snowfalls()[0];
  {
    testsupport::LogCapture log{plat::LogLevel::Info};
    MutatorManager::switchMutator(M::Santa);
    EXPECT_TRUE(log.empty()) << log.all();
    ASSERT_EQ(snowfalls().size(), 1u);
    EXPECT_EQ(snowfalls()[0], santaSnow) << "the same costume is ignored";
  }
  MutatorManager::switchMutator(M::Penguin);
  ASSERT_EQ(snowfalls().size(), 1u) << "Santa's snow goes, the penguins' comes";
  // No frame runs between the switch and this check, so the old snow has to be destroyed within
  // switchMutator, not at the end of a frame.
  EXPECT_FALSE(santaSnow.alive());
  EXPECT_EQ(snowfalls()[0].getComponentInChildren<plat::ParticleSystem>()->maxParticles(), 2700);

  MutatorManager::switchMutator(M::SpringPlate);
  EXPECT_TRUE(snowfalls().empty());
  EXPECT_FALSE(CharacterLogic::useMasks);
  EXPECT_TRUE(CharacterLogic::useScarves);
  MutatorManager::switchMutator(M::Penguin);
  // Both costumes turn scarves on, so the flag would look right even with the path still at the
  // pads.
  EXPECT_EQ(CharacterLogic::PATH_SCARF, kScarf) << "the penguin scarf, not the shoulder pads";
  EXPECT_TRUE(CharacterLogic::useScarves && CharacterLogic::useMasks);
  EXPECT_FALSE(CharacterLogic::useHelmetColoring || ObstacleManager::obstaclesEnabled());
}

// A value the list does not hold is None, by the value: whatever costume was on, and whatever index a
// quiet set left behind.
TEST_F(CostumeSets, AValueOutsideTheListFallsBackToNone) {
  // From Santa there is a costume to take off. From None the result equals the start, yet one log
  // line is still expected: the value asked for is 9, not 0, so it does not count as a repeat.
  for (M from : {M::Santa, M::None}) {
    SCOPED_TRACE(static_cast<int>(from));
    MutatorManager::switchMutator(from);
    testsupport::LogCapture log{plat::LogLevel::Info};
    MutatorManager::switchMutator(static_cast<M>(9));
    EXPECT_EQ(MutatorManager::currentMutator(), M::None);
    EXPECT_EQ(MutatorManager::currentIndex(), 0);
    EXPECT_TRUE(snowfalls().empty());
    EXPECT_EQ(seatTextures(), plainTextures());
    EXPECT_EQ(log.countContaining("Current mutator: None"), 1);
  }
  // A quiet set keeps the index with the value, so the next real switch is not refused.
  MutatorManager::setCurrentMutator(M::Penguin);
  EXPECT_EQ(MutatorManager::currentIndex(), 2);
  MutatorManager::switchMutator(M::WrestleRush);
  EXPECT_EQ(MutatorManager::currentMutator(), M::WrestleRush);
  EXPECT_EQ(MutatorManager::currentIndex(), 3);
  // Below the range this time, and through the quiet set: the index goes to 0 with the value, not
  // to -3.
  MutatorManager::setCurrentMutator(static_cast<M>(-3));
  EXPECT_EQ(MutatorManager::currentMutator(), M::None);
  EXPECT_EQ(MutatorManager::currentIndex(), 0);
}

// Without the snowfall template the costume still goes on, with an error line and no snow.
TEST_F(CostumeSets, AMissingSnowfallTemplateLogsAnErrorAndTheCostumeGoesOn) {
  // Set before the switch, because the asset source looks at it on each template load. The
  // textures still come, so only the snow is missing.
  assets.snow = false;
  testsupport::LogCapture log{plat::LogLevel::Info};
  MutatorManager::switchMutator(M::Penguin);
  EXPECT_EQ(log.countContaining(plat::LogLevel::Error, "lumisade_prefab"), 1) << log.all();
  EXPECT_EQ(MutatorManager::currentMutator(), M::Penguin);
  EXPECT_EQ(seatTextures(), suffixed("_penguin"));
  EXPECT_TRUE(CharacterLogic::useMasks && CharacterLogic::useScarves);
  EXPECT_TRUE(snowfalls().empty());
  EXPECT_EQ(log.countContaining("Current mutator: Penguin"), 1);
  MutatorManager::switchMutator(M::None);
  EXPECT_FALSE(CharacterLogic::useMasks);
  // The capture has been open since before the first switch, so this also shows that taking off a
  // costume whose snow was not made adds no second error.
  EXPECT_EQ(log.errors(), 1);
}

}  // namespace
