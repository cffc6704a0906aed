// The tenor's looks and voice: sizes, chants per mode, crown signatures, seat textures, clip speeds.
#include <string>

#include "TenorFixture.h"

#include "platform/core/Animation.h"
#include "platform/core/Audio.h"
#include "platform/core/Render.h"
#include "tests/support/ExpectNear.h"

namespace tenortest {
namespace {

using plat::Vector3;
using testsupport::expectNear;
using Clip = std::shared_ptr<plat::AudioClip>;

class TenorAppearance : public TenorTest {
 protected:
  // The clip has to outlast the crown test, whose last count of 2 still includes the signature
  // started 75 steps, or 2.5 s, earlier.
  static Clip clip(const std::string& name) { return plat::AudioClip::silence(name, 3); }
  // A clip's name is its table's prefix plus the seat, so a name alone tells which table and seat
  // were chosen: "m1r1" is seat 1 of the table filled with "m1r".
  static BattleScene::SeatClips seatClips(const std::string& table) {
    return {clip(table + "0"), clip(table + "1"), clip(table + "2"), clip(table + "3")};
  }
  // Call this before setChant, so that the static tables hold named clips when the tenor makes his
  // choice.
  void fillClipTables() {
    BattleScene::m_sound_music1_chants = seatClips("m1");
    BattleScene::m_sound_music1_chants_high = seatClips("m1h");
    BattleScene::m_sound_music1_chants_low = seatClips("m1l");
    BattleScene::m_sound_music1_chants_robot_brass = seatClips("m1r");
    BattleScene::m_sound_music1_chants_robot_brass_high = seatClips("m1rh");
    BattleScene::m_sound_music1_chants_robot_brass_low = seatClips("m1rl");
    BattleScene::m_sound_music3_chants = seatClips("m3");
    BattleScene::m_sound_music3_chants_robot_brass = seatClips("m3r");
    BattleScene::m_sound_crown_signature = seatClips("cs");
    BattleScene::m_sound_crown_signature_robot_brass = seatClips("csr");
    BattleScene::m_sound_ending_signature = seatClips("es");
    BattleScene::m_sound_ending_signature_robot_brass = seatClips("esr");
  }
  static std::string nameOf(const Clip& c) { return c ? c->name() : "-"; }
  // Counts the channels now playing this very clip object. Clips are compared by pointer, so
  // another clip of the same name would not count, and empty channels are skipped.
  int playingEffects(const Clip& c) {
    int n = 0;
    for (int i = 0; i < AudioManager::m_effectChannelCount; ++i) {
      plat::AudioSource* s = AudioManager::m_effectChannels[static_cast<size_t>(i)];
      if (s && s->isPlaying() && s->clip() == c) ++n;
    }
    return n;
  }
};

TEST_F(TenorAppearance, SizeSumSetsWeightPhysicalScaleAndModelScale) {
  // Weight and size do not always move together: with a Negative item both scales are 0.5 whether
  // or not the bull is enabled, yet the weight is 333 without it and 4000 with it.
  struct Case {
    BullState bull;
    PowerItemState item;
    float weight, physical, model;  // model as a factor of the first show's scale
  };
  const Case cases[] = {
      {BullState::Disabled, PowerItemState::Negative, 333, 0.5f, 0.5f},
      {BullState::Enabled, PowerItemState::Negative, 4000, 0.5f, 0.5f},
      {BullState::Disabled, PowerItemState::Neutral, 1000, 1, 1},
      {BullState::Enabled, PowerItemState::Neutral, 4000, 1.5f, 1.25f},
      {BullState::Disabled, PowerItemState::Positive, 4000, 1.5f, 1.25f},
      {BullState::Enabled, PowerItemState::Positive, 6000, 2, 1.75f},
  };
  CharacterLogic& t = playingTenor();
  // A copy taken before any size change. One tenor runs through all cases, so each factor must
  // apply to this scale and not to the last result: two halvings in a row must give 0.5, not 0.25.
  const Vector3 orig = t.origScale;
  ASSERT_NEAR(orig.x, CharacterLogic::characterScenePropInitialScale, 1e-6f);
  for (const Case& c : cases) {
    t.setBullState(c.bull);
    t.setSizeItemState(c.item);
    EXPECT_EQ(entityOf(t).simplePhysicsData.weight, c.weight) << t.getSizeState();
    EXPECT_EQ(entityOf(t).scale, c.physical) << t.getSizeState();
    EXPECT_NEAR(t.getSceneProp().transform().localScale().x, orig.x * c.model, 1e-6f) << t.getSizeState();
  }
}

TEST_F(TenorAppearance, HelmetFollowsTheBullFlagAndChangesOnlyOnAChange) {
  CharacterLogic& t = playingTenor();
  t.setHelmet(true);
  EXPECT_TRUE(t.record().hasHelmet);
  EXPECT_EQ(t.bullState(), BullState::Enabled);
  EXPECT_EQ(entityOf(t).simplePhysicsData.weight, 4000);
  const plat::SceneObject helmet = t.node(CharacterLogic::PATH_HELMET);
  // The helmet's node must exist before its renderer is dereferenced in the next check.
  ASSERT_TRUE(helmet.alive());
  EXPECT_TRUE(helmet.getComponent<plat::MeshRenderer>()->enabled);

  // This switch belongs to the class and not to one tenor, so it is thrown only after the checks
  // on the first one. The second then gets the helmet in his record but neither the bull's weight
  // nor a visible helmet.
  CharacterLogic::disableBullTenors();
  CharacterLogic& u = playingTenor({2, 0, 0}, 0, 1);
  u.setHelmet(true);
  EXPECT_TRUE(u.record().hasHelmet);  // the helmet's movement values
  EXPECT_EQ(u.bullState(), BullState::Disabled);
  EXPECT_EQ(entityOf(u).simplePhysicsData.weight, 1000);
  EXPECT_FALSE(u.node(CharacterLogic::PATH_HELMET).getComponent<plat::MeshRenderer>()->enabled);
}

TEST_F(TenorAppearance, ChantsPerModeForAHumanAndAComputerSeat) {
  fillClipTables();
  struct Case {
    Modes mode;
    bool human;
    const char *chant, *high, *low, *crown, *ending;
  };
  // High and low stay as they were ("-": never chosen) outside the power-up style.
  const Case cases[] = {
      {Modes::Original, true, "m11", "-", "-", "cs1", "es1"},
      {Modes::Original, false, "m1r1", "-", "-", "csr1", "esr1"},
      {Modes::FatLady, true, "m31", "-", "-", "cs1", "es1"},
      {Modes::FatLady, false, "m3r1", "-", "-", "csr1", "esr1"},
      {Modes::Powerups, true, "m11", "m1h1", "m1l1", "cs1", "es1"},
      {Modes::Powerups, false, "m1r1", "m1rh1", "m1rl1", "csr1", "esr1"},
  };
  for (const Case& c : cases) {
    // Each case gets a new tenor, so "-" means a clip that was never set, not one left over from
    // the case before.
    tenors.clear();
    // Seat 1 gives the names their final digit; a choice that ignored the seat and took the first
    // clip would end in 0.
    CharacterLogic& t = makeTenor(1);
    // The mode has to be in place before setChant, which makes the choice the checks below read.
    BattleScene::m_currentMode = c.mode;
    t.setChant(c.human);
    const std::string where = std::to_string(static_cast<int>(c.mode)) + (c.human ? " human" : " computer");
    EXPECT_EQ(nameOf(t.getChant()), c.chant) << where;
    EXPECT_EQ(nameOf(t.getHighChant()), c.high) << where;
    EXPECT_EQ(nameOf(t.getLowChant()), c.low) << where;
    EXPECT_EQ(nameOf(t.getCrownSignature()), c.crown) << where;
    EXPECT_EQ(nameOf(t.getEndingSignature()), c.ending) << where;
  }
}

TEST_F(TenorAppearance, TwoCrownsWithinASecondGiveOneSignature) {
  fillClipTables();
  CharacterLogic& t = playingTenor();
  t.setChant(true);
  const Clip signature = t.getCrownSignature();
  t.setCrown(true, true);
  EXPECT_EQ(playingEffects(signature), 1);
  // Ten steps are a third of a second, so the next crowning falls inside the quiet second. The
  // crown comes off first to make it a real second crowning.
  steps(10);
  t.setCrown(false, false);
  t.setCrown(true, true);
  EXPECT_EQ(playingEffects(signature), 1);
  // 10 + 25 steps make 35/30 = 1.17 s since the first signature.
  steps(25);  // past the second since the first
  t.setCrown(false, false);
  t.setCrown(true, true);
  EXPECT_EQ(playingEffects(signature), 2);
  // The phantom style crowns silently.
  BattleScene::m_currentMode = Modes::Phantom;
  // 40 steps are 1.33 s, so the quiet second is over again and the silence can only come from the
  // mode.
  steps(40);
  t.setCrown(false, false);
  t.setCrown(true, true);
  EXPECT_EQ(playingEffects(signature), 2);
}

// The crown's glimmer sits on the holder's head while frames are drawn, wherever he goes; headless it
// is left where the crown was put on, since only the picture shows it.
TEST_F(TenorAppearance, TheGlimmerRidesOnTheHeadWhileFramesAreDrawn) {
  // Draws nothing; having a backend set is what makes the engine count as drawing in this test.
  struct Picture final : plat::RenderBackend {
    void render() override {}
  };
  Picture picture;
  CharacterLogic& t = playingTenor();
  t.setCrown(true, false);
  ASSERT_TRUE(t.m_glimmer && t.m_glimmer->alive());
  // Looks the entity up afresh at each call, so no reference into the entity list is kept across
  // steps.
  auto glimmer = [&] { return gameEE->m_entities[static_cast<size_t>(t.m_glimmer->entityId)].position; };
  auto head = [&] { return t.node(CharacterLogic::PATH_HEAD).transform().position(); };
  const Vector3 putOn = glimmer();
  struct Case {
    const char* name;
    bool drawn;
    Vector3 to;
  };
  // The cases share one tenor and build on each other: the headless one starts with the glimmer
  // where the drawn one left it, and the last shows that it catches up again.
  const Case cases[] = {{"drawn", true, {2, 0, 1}}, {"headless", false, {-1, 0, 2}}, {"drawn again", true, {0, 0, -2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Engine::setRenderBackend(c.drawn ? &picture : nullptr);
    const Vector3 was = glimmer();
    gameEE->setEntityPosition(t.getEntityId(), c.to);
    steps(3);  // the model follows its entity after the logic's step: the glimmer a step behind
    if (c.drawn) {
      expectNear(glimmer(), head(), 1e-4f, c.name);
      // Without this, a head and a glimmer that both stayed at the starting place would pass the
      // comparison above.
      EXPECT_GT((glimmer() - putOn).magnitude(), 0.5f);
    } else {
      // Exact equality is right here, since headless steps must not touch the glimmer's position
      // at all.
      EXPECT_EQ(glimmer(), was);
    }
  }
  // The picture is a local of this test, so the engine must let go of its address before the test
  // returns and the fixture shuts the engine down.
  plat::Engine::setRenderBackend(nullptr);
}

TEST_F(TenorAppearance, SeatTexturesByPlayerKindAndDifficulty) {
  const char* colours[] = {"red", "blue", "orange", "green"};
  // Pointers to the static texture slots, in the same seat order as the colours, let one loop fill
  // both families and one string sum give the expected path: "brass_" + "blue" for seat 1.
  BattleScene::Tex* humans[] = {&BattleScene::m_red, &BattleScene::m_blue, &BattleScene::m_orange, &BattleScene::m_green};
  BattleScene::Tex* brass[] = {&BattleScene::m_red_robot_brass, &BattleScene::m_blue_robot_brass,
                               &BattleScene::m_orange_robot_brass, &BattleScene::m_green_robot_brass};
  for (int seat = 0; seat < 4; ++seat) {
    *humans[seat] = std::make_shared<plat::Texture>(std::string("tenor_") + colours[seat], 4, 4);
    *brass[seat] = std::make_shared<plat::Texture>(std::string("brass_") + colours[seat], 4, 4);
  }
  struct Case {
    ControllerType type;
    Difficulty difficulty;
    const char* texture;
    bool key;
  };
  const Case cases[] = {
      {ControllerType::GAME, Difficulty::NORMAL, "tenor_", false},
      {ControllerType::AI, Difficulty::EASY, "brass_", true},
      {ControllerType::AI, Difficulty::NORMAL, "brass_", true},
      {ControllerType::AI, Difficulty::HARD, "brass_", false},  // no steel art: brass, without the key
  };
  for (const Case& c : cases) {
    for (int seat = 0; seat < 4; ++seat) {
      tenors.clear();
      // Difficulty and controller type are both set before show, after which the body's texture
      // and the key are read.
      BattleScene::m_difficulty = c.difficulty;
      CharacterLogic& t = makeTenor(seat);
      t.controller()->m_activeControllerType = c.type;
      t.show({}, 0);
      const plat::SceneObject body = t.node(CharacterLogic::PATH_SPINE);
      ASSERT_TRUE(body.alive());
      const plat::Material* m = body.getComponent<plat::MeshRenderer>()->activeMaterial();
      ASSERT_TRUE(m && m->mainTexture);
      EXPECT_EQ(m->mainTexture->path(), std::string(c.texture) + colours[seat]);
      // The key is checked apart from the texture because brass does not imply it: HARD wears
      // brass with the key's renderer off.
      EXPECT_EQ(t.node(CharacterLogic::PATH_WINDUP_KEY).getComponent<plat::MeshRenderer>()->enabled, c.key)
          << "seat " << seat << " difficulty " << static_cast<int>(c.difficulty);
    }
  }
}

TEST_F(TenorAppearance, ClipSpeedsAndWraps) {
  CharacterLogic& t = playingTenor();
  plat::Animation* a = t.animation();
  ASSERT_NE(a, nullptr);
  // The speeds can be compared exactly, as 0.25, 0.75 and 1.5 have exact float values.
  struct Case {
    const char* clip;
    float speed;
    plat::WrapMode wrap;
  };
  const Case cases[] = {
      {"Aria", 1, plat::WrapMode::Default},      {"Singing2", 1, plat::WrapMode::Default},
      {"Standing", 0.75f, plat::WrapMode::Default}, {"Idle0", 0.25f, plat::WrapMode::Default},
      {"Idle1", 0.25f, plat::WrapMode::Once},    {"Idle4", 0.25f, plat::WrapMode::Once},
      {"Running", 1.5f, plat::WrapMode::Default}, {"Aiming", 1.5f, plat::WrapMode::Default},
      {"Pushed-left", 1.5f, plat::WrapMode::Default},
  };
  // The component as a whole loops; among the clips listed, only Idle1 and Idle4 carry a wrap mode
  // of their own, Once.
  EXPECT_EQ(a->wrapMode(), plat::WrapMode::Loop);
  for (const Case& c : cases) {
    plat::AnimationState* s = a->state(c.clip);
    ASSERT_NE(s, nullptr) << c.clip;
    EXPECT_EQ(s->speed, c.speed) << c.clip;
    EXPECT_EQ(s->wrapMode, c.wrap) << c.clip;
  }
}

}  // namespace
}  // namespace tenortest
