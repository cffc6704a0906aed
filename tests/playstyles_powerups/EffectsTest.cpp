// Grow and shrink on the tenors of a power-up game in play: sizes, weights, the chant's voice, ten
// seconds, one size at a time, a repeat restarting the time, a tenor hidden under an effect; the Shout.
#include <gtest/gtest.h>

#include "engine2d/FEntityEngine.h"
#include "tests/playstyles_powerups/PowerupsSupport.h"

namespace {

using namespace pu;

float modelScale(int seat) { return model(seat).transform().localScale().y; }
// Reads the weight out of the engine's entity table through the tenor's entity id, so the check
// sees the number stored there and not a copy kept on the tenor.
float weight(int seat) {
  return BS::m_gameEE->m_entities[static_cast<size_t>(tenor(seat).getEntityId())].simplePhysicsData.weight;
}

// GoogleTest builds a new fixture, and so a new game, for each test; within one test the tenors
// keep whatever an earlier step left on them.
class SizeEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so the tests can take a game in
    // play for granted.
    ASSERT_TRUE(reachPlay(game));
    // Only the pick-ups a test makes.
    PowerupSpawner::instance()->stopSpawning();
    // Taken before any effect runs; the expected sizes are multiples of it, such as 1.25 times for
    // a grown tenor.
    normalScale = modelScale(0);
  }
  Game game{Modes::Powerups};
  float normalScale = 0;
};

TEST_F(SizeEffects, GrowAndShrinkLastTenSecondsAndMoveTheChantToTheirVoice) {
  // All three voices start above zero, so a voice that an effect silences shows up. The light's
  // holder gets the effect's voice at 1; without the light that voice keeps its level here, 0.25
  // when growing and 0.5 when shrinking.
  const Voices before{0.5f, 0.5f, 0.25f};
  const struct {
    const char* name;
    Powerups kind;
    bool holdsLight;
    PowerItemState state;
    float scale, weight;
    Voices during, after;
  } cases[] = {
      {"grow, holding the light", Powerups::MegaSize, true, PowerItemState::Positive, 1.25f, 4000, {0, 0, 1}, {1, 0, 0}},
      {"grow, not holding it", Powerups::MegaSize, false, PowerItemState::Positive, 1.25f, 4000, {0, 0, 0.25f}, {0, 0, 0}},
      {"shrink, holding the light", Powerups::MiniSize, true, PowerItemState::Negative, 0.5f, 333, {0, 1, 0}, {1, 0, 0}},
      {"shrink, not holding it", Powerups::MiniSize, false, PowerItemState::Negative, 0.5f, 333, {0, 0.5f, 0}, {0, 0, 0}},
  };
  // The cases share seat 0 and one game, so each has to end neutral before the next begins.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BS::m_highlightedPlayer = c.holdsLight ? 0 : 1;
    setVoices(0, before);
    ASSERT_TRUE(give(c.kind, 0));
    EXPECT_EQ(tenor(0).sizeItemState(), c.state);
    EXPECT_NEAR(modelScale(0), normalScale * c.scale, 1e-4f);
    EXPECT_FLOAT_EQ(weight(0), c.weight);
    EXPECT_FLOAT_EQ(voices(0).normal, c.during.normal);
    EXPECT_FLOAT_EQ(voices(0).high, c.during.high);
    EXPECT_FLOAT_EQ(voices(0).low, c.during.low);
    game.seconds(9.8);
    // Set again after 9.8 s of running play, since the voice left at the end depends on who holds
    // the light at that moment.
    BS::m_highlightedPlayer = c.holdsLight ? 0 : 1;
    EXPECT_EQ(tenor(0).sizeItemState(), c.state) << "still on after 9.8 s";
    // Normal starts at 0 and the other two at 0.5, so the end of the effect must itself silence
    // both and raise normal to 1 for the holder.
    setVoices(0, {0, 0.5f, 0.5f});
    game.seconds(0.4);
    EXPECT_EQ(tenor(0).sizeItemState(), PowerItemState::Neutral);
    EXPECT_NEAR(modelScale(0), normalScale, 1e-4f);
    EXPECT_FLOAT_EQ(weight(0), 1000);
    EXPECT_FLOAT_EQ(voices(0).high, 0);
    EXPECT_FLOAT_EQ(voices(0).low, 0);
    EXPECT_FLOAT_EQ(voices(0).normal, c.holdsLight ? 1.0f : 0.0f);
    game.frames(1);
    EXPECT_EQ(liveSizeEffects(), 0);
  }
}

TEST_F(SizeEffects, TheOtherSizeEndsTheFirstAndARepeatRestartsTheTime) {
  ASSERT_TRUE(give(Powerups::MegaSize, 0));
  ASSERT_TRUE(give(Powerups::MiniSize, 0));
  EXPECT_EQ(tenor(0).sizeItemState(), PowerItemState::Negative);
  EXPECT_NEAR(modelScale(0), normalScale * 0.5f, 1e-4f);
  game.frames(1);
  EXPECT_EQ(BigGuyEffect::destroyAllActiveEffectsEvent.size(), 0);
  EXPECT_EQ(SmallGuyEffect::destroyAllActiveEffectsEvent.size(), 1);

  // Seat 0, shrunk a frame earlier and never repeated, is the comparison: at 10.5 s his effect is
  // over, while seat 1 is only 4.5 s into his second.
  ASSERT_TRUE(give(Powerups::MiniSize, 1));
  game.seconds(6);
  ASSERT_TRUE(give(Powerups::MiniSize, 1));  // a repeat: ten seconds from now
  game.seconds(4.5);
  EXPECT_EQ(tenor(0).sizeItemState(), PowerItemState::Neutral) << "the first, not repeated, ended";
  EXPECT_EQ(tenor(1).sizeItemState(), PowerItemState::Negative) << "10.5 s after the first shrink";
  game.seconds(5.6);
  EXPECT_EQ(tenor(1).sizeItemState(), PowerItemState::Neutral) << "10.1 s after the repeat";
  game.frames(1);
  EXPECT_EQ(liveSizeEffects(), 0);
}

// The pick-ups lying on the stage take effect when a tenor's model enters their trigger.
TEST_F(SizeEffects, ATenorRunningIntoAPickupGetsItsEffectAndThePickupGoes) {
  pickupAt(Powerups::MiniSize, tenor(0).getPosition());
  game.frames(3);
  EXPECT_EQ(tenor(0).sizeItemState(), PowerItemState::Negative);
  EXPECT_EQ(itemsOnStage(), 0);

  // Created after the shrink pick-up is taken, so the count of two covers the Shout alone.
  orig::EventRecorder events({MkEventType::Spotlight, MkEventType::Entity});
  pickupAt(Powerups::Shout, tenor(1).getPosition());
  game.frames(3);
  ASSERT_EQ(events.seen.size(), 2u);
  EXPECT_EQ(events.seen[0].message, "bounce spotlight");
  EXPECT_EQ(events.seen[1].message, "bounce character");
  EXPECT_EQ(events.seen[1].value, 1);
  EXPECT_EQ(itemsOnStage(), 0);
}

// A tenor hidden under an effect comes back at his normal size, and nothing else is touched.
TEST_F(SizeEffects, ATenorHiddenUnderAnEffectEndsNeutral) {
  ASSERT_TRUE(give(Powerups::MegaSize, 0));
  // With the light on him, an effect that ran its full time would set normal to 1; the 0 expected
  // below tells the two endings apart.
  BS::m_highlightedPlayer = 0;
  setVoices(0, {0, 0, 0});
  tenor(0).hide();
  game.frames(2);
  EXPECT_EQ(tenor(0).sizeItemState(), PowerItemState::Neutral);
  EXPECT_EQ(liveSizeEffects(), 0);
  EXPECT_FLOAT_EQ(voices(0).normal, 0) << "no chant written for a hidden tenor";
  BS::spawnPlayer(0, false);
  game.frames(1);
  EXPECT_NEAR(modelScale(0), normalScale, 1e-4f);
}

}  // namespace
