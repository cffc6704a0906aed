// The bomb in a power-up game in play: handed out by its pick-up, passed on by a touch at the game's
// scale (never back within the grace period), going off on whoever carries it at 7 s, taken off the
// stage by a carrier who is hidden; its beeps and pulse quicken.
#include <gtest/gtest.h>

#include <vector>

#include "actors/AnimateableScale.h"
#include "platform/core/Animation.h"
#include "tests/playstyles_powerups/PowerupsSupport.h"

namespace {

using namespace pu;

class Bomb : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(reachPlay(game));
    PowerupSpawner::instance()->stopSpawning();
    game.seconds(1.5);  // out of the act's first shove
  }
  // Seat `seat` stands `apart` to the side of seat 0.
  void standBeside(int seat, float apart) {
    tenor(seat).setPosition(tenor(0).getPosition() + plat::Vector3{apart, 0, 0});
    tenor(seat).zeroVelocity();
  }
  Game game{Modes::Powerups};
};

TEST_F(Bomb, ThePickupHangsABombOverTheTenorAndNoSecondOne) {
  ASSERT_TRUE(give(Powerups::Bomb, 0));
  CarriedTransferrable* bomb = bombOf(0);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->carrierSeat(), 0);
  EXPECT_EQ(bomb->transform().localPosition(), (plat::Vector3{0, 20, 0}));
  EXPECT_GT(bomb->transform().position().y, tenor(0).getPosition().y + 2) << "over his head";
  EXPECT_FALSE(give(Powerups::Bomb, 0)) << "a carrier leaves a second bomb lying";
  game.frames(1);
  EXPECT_EQ(liveBombs(), 1);
}

// Touching the carrier, at the distances the game's tenors meet at; a clear step away keeps out of it.
TEST_F(Bomb, ATouchPassesItOnAtTheGamesScale) {
  const struct {
    const char* name;
    float apart;
    bool passes;
  } cases[] = {{"shoulder to shoulder", 1.45f, true}, {"near", 1.7f, true}, {"a clear step away", 2.3f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tenor(1).setPosition({4, 0, 4});
    game.frames(2);
    ASSERT_TRUE(give(Powerups::Bomb, 0));
    game.seconds(0.2);  // past the grace period of the pick-up's own hand-over
    standBeside(1, c.apart);
    game.frames(2);
    EXPECT_EQ(bombOf(1) != nullptr, c.passes);
    EXPECT_EQ(bombOf(0) == nullptr, c.passes);
    CarriedTransferrable::destroyAllActiveEffects();
    game.frames(1);
  }
}

TEST_F(Bomb, NoHandOverBackWithinTheGracePeriod) {
  ASSERT_TRUE(give(Powerups::Bomb, 0));
  CarriedTransferrable* bomb = bombOf(0);
  ASSERT_NE(bomb, nullptr);
  game.seconds(0.3);
  bomb->setCarrier(model(1).transform());
  ASSERT_EQ(bombOf(1), bomb);
  game.seconds(0.1);
  bomb->setCarrier(model(0).transform());
  EXPECT_EQ(bombOf(1), bomb) << "0.1 s after the hand-over";
  bomb->setCarrier(model(1).transform());
  EXPECT_EQ(bombOf(1), bomb) << "the carrier touching his own bomb";
  game.seconds(0.1);
  bomb->setCarrier(model(0).transform());
  EXPECT_EQ(bombOf(0), bomb) << "0.2 s after the hand-over";
  game.frames(1);
  EXPECT_EQ(model(1).getComponent<CarryTag>(), nullptr) << "the tag moved with it";
}

TEST_F(Bomb, ItKillsWhoeverCarriesItSevenSecondsAfterThePickup) {
  ASSERT_TRUE(give(Powerups::Bomb, 0));
  CarriedTransferrable* bomb = bombOf(0);
  ASSERT_NE(bomb, nullptr);
  game.seconds(3);
  bomb->setCarrier(model(1).transform());
  game.seconds(3.9);
  EXPECT_FALSE(tenor(0).isDead());
  EXPECT_FALSE(tenor(1).isDead());
  EXPECT_EQ(liveBombs(), 1);
  game.seconds(0.2);
  EXPECT_TRUE(tenor(1).isDead()) << "the carrier at 7 s";
  EXPECT_FALSE(tenor(0).isDead()) << "not the tenor who picked it up";
  game.frames(1);
  EXPECT_EQ(liveBombs(), 0);
  EXPECT_EQ(model(1).getComponentInChildren<CarryTag>(), nullptr);
}

// A hidden carrier takes the bomb off the stage; a tenor who passed it on no longer does.
TEST_F(Bomb, AHiddenCarrierTakesItAlongAndAFormerOneDoesNot) {
  ASSERT_TRUE(give(Powerups::Bomb, 0));
  game.seconds(0.3);
  bombOf(0)->setCarrier(model(1).transform());
  tenor(0).hide();
  game.frames(1);
  EXPECT_NE(bombOf(1), nullptr);
  EXPECT_EQ(liveBombs(), 1);
  tenor(1).hide();
  game.frames(1);
  EXPECT_EQ(liveBombs(), 0);
}

// The beeps that a bomb's model plays (its own clip, so they can be told from other sounds), by time.
std::vector<double> beepsOver(Game& game, double seconds, const std::function<void(double)>& at = {}) {
  std::vector<double> times;
  std::array<double, AudioManager::kEffectPoolSize> seen{};
  seen.fill(-1);
  const double start = game.run.driver.clock();
  while (game.run.driver.clock() - start < seconds) {
    game.frames(1);
    const double t = game.run.driver.clock() - start;
    if (at) at(t);
    for (size_t i = 0; i < AudioManager::kEffectPoolSize; ++i) {
      plat::AudioSource* s = AudioManager::m_effectChannels[i];
      if (!s || s->clip() != AnimateableScale::sound || !s->isPlaying()) continue;
      if (s->time() < seen[i] || seen[i] < 0) times.push_back(t);
      seen[i] = s->time();
    }
    for (size_t i = 0; i < AudioManager::kEffectPoolSize; ++i) {
      plat::AudioSource* s = AudioManager::m_effectChannels[i];
      if (!s || s->clip() != AnimateableScale::sound || !s->isPlaying()) seen[i] = -1;
    }
  }
  return times;
}

TEST_F(Bomb, ItBeepsAndPulsesFasterEveryTwoSeconds) {
  AnimateableScale::sound = plat::AudioClip::silence("beep", 0.01);
  ASSERT_TRUE(give(Powerups::Bomb, 0));
  auto* pulse = bombOf(0)->object().getComponentInChildren<AnimateableScale>();
  ASSERT_NE(pulse, nullptr);
  auto* anim = pulse->object().getComponent<plat::Animation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->isPlaying("ItemPulse"));
  EXPECT_TRUE(anim->isPlaying("tiktiktik"));
  std::vector<float> speeds;
  const std::vector<double> beeps = beepsOver(game, 6.5, [&](double t) {
    if (speeds.size() < 3 && t >= 1.0 + 2.0 * static_cast<double>(speeds.size()))
      speeds.push_back(anim->state("ItemPulse")->speed);
  });
  EXPECT_EQ(speeds, (std::vector<float>{1, 1.5f, 2.5f}));
  // The first beep came with the bomb, before this look.
  auto gapsBetween = [&](double from, double to) {
    std::vector<double> gaps;
    for (size_t i = 1; i < beeps.size(); ++i)
      if (beeps[i - 1] >= from && beeps[i] <= to) gaps.push_back(beeps[i] - beeps[i - 1]);
    return gaps;
  };
  const double frame = game.frameTime();
  for (const auto& [from, to, gap] : {std::tuple{0.0, 2.0, 0.6}, std::tuple{2.1, 4.0, 0.4}, std::tuple{4.3, 6.5, 0.21}}) {
    const auto gaps = gapsBetween(from, to);
    ASSERT_GE(gaps.size(), 2u) << from;
    for (double g : gaps) EXPECT_NEAR(g, gap, frame + 1e-6) << "from " << from;
  }
}

}  // namespace
