/*
 * Lets a test drive the brain one update at a time and see what it does to its button. The brain
 * works on seat 0's tenor and on the fixture's controller, while the static battle tables point at
 * the tenors and the light that the fixture owns. frame() closes the loop: the update may press or
 * release, and the resulting controller state decides whether seat 0 turns before the next update.
 * SetUp fills the static tables from a reset state and TearDown clears them while the objects they
 * point to still exist.
 */
#pragma once
// Test doubles for the brain tests: a scripted tenor (position, heading, points, shown, state; it spins
// while its controller is released, as a real one does) and a controller that counts the brain's
// presses and releases. BrainTest is the fixture: four scripted seats in the battle's tables, a free
// light at a chosen point, game time 10, act speed 1.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "actors/AIPlayerLogic.h"
#include "actors/ICharacter.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "frame/MkEventManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace braintest {

// Only aiPress() and aiRelease() change anything, so the counts are the brain's own doing. A test
// can start over by assigning a new FakeController to the fixture's member, which keeps the
// address the brain holds.
class FakeController : public IController {
 public:
  // Each call counts, even when already charging, so a repeated press shows up as an extra one.
  void aiPress() override {
    ++presses;
    state = ControllerStates::CHARGE;
  }
  // Counts a release without a press before it as well; the deactivation test relies on that.
  void aiRelease() override {
    ++releases;
    state = ControllerStates::IDLE;
  }
  void activate() override {}
  void deactivate() override {}
  void activateAI() override {}
  void deactivateAI() override {}
  ControllerStates getState() const override { return state; }

  ControllerStates state = ControllerStates::IDLE;
  int presses = 0;
  int releases = 0;
};

// Keeps only the fields at its end; the remaining calls do nothing or give a fixed answer. Tests
// set those fields directly.
class FakeTenor : public ICharacter {
 public:
  explicit FakeTenor(int seat) : seat(seat) {}

  bool isDead() const override { return false; }
  bool isHuman() const override { return false; }
  plat::Vector3 getPosition() const override { return position; }
  void setPosition(plat::Vector3 p) override { position = p; }
  // Only the turn about y is kept, and it is never wrapped: 120 frames at 6 degrees add 720, so
  // the code under test has to cope with headings beyond 360.
  plat::Vector3 getRotation() const override { return plat::Vector3{0, heading, 0}; }
  void setRotation(plat::Vector3 r) override { heading = r.y; }
  void shadowVisible(bool) override {}
  int getImpactCategory() const override { return 0; }
  CharacterStates getState() const override { return state; }
  void setState(CharacterStates s) override { state = s; }
  // The brain is given its controller through its constructor, so none is offered here.
  IController* getController() override { return nullptr; }
  void setAIAccuracy(float) override {}
  void lockAITarget(int) override {}
  int getPlayerId() const override { return seat; }
  CharacterType getCharacterType() const override { return CharacterType::TENOR; }
  void show(plat::Vector3 p, float h) override {
    position = p;
    heading = h;
    shown = true;
  }
  void hide() override { shown = false; }
  void enlight(float) override {}
  void reset() override {}
  void setCrown(bool, bool) override {}
  void setHelmet(bool) override {}
  bool getCrown() const override { return false; }
  bool getHelmet() const override { return false; }
  void perform(AnimationType) override {}
  void freeze() override {}
  void unfreeze() override {}
  void fade(float) override {}
  void sing() override {}
  void stopSing(CharacterStates) override {}
  void dimmflash() override {}
  void dimm() override {}
  void setTexture(bool) override {}
  void setChant(bool) override {}
  std::shared_ptr<plat::AudioClip> getChant() const override { return nullptr; }
  std::shared_ptr<plat::AudioClip> getHighChant() const override { return nullptr; }
  std::shared_ptr<plat::AudioClip> getLowChant() const override { return nullptr; }
  std::shared_ptr<plat::AudioClip> getCrownSignature() const override { return nullptr; }
  std::shared_ptr<plat::AudioClip> getEndingSignature() const override { return nullptr; }
  int getPoints() const override { return points; }
  void awardPoints(int p) override { points += p; }
  void setPoints(int p) override { points = p; }
  ControllerType getLastControllerType() const override { return ControllerType::AI; }
  void setLastControllerType(ControllerType) override {}
  bool isShown() const override { return shown; }
  void stopAnimation() override {}

  int seat;
  plat::Vector3 position{};
  float heading = 0;
  int points = 0;
  bool shown = true;
  CharacterStates state = CharacterStates::IDLE;
};

class BrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Log::setEchoLevel(plat::LogLevel::Error);
    BattleScene::resetStatics();
    BattleParams::restoreStartValues();
    // With both factors at 1 a think's wait comes out in plain game seconds. Tests of other speeds
    // set their own.
    BattleParams::TIMESCALE_ADJUSTMENT = 1;
    BattleParams::TIMESCALE_ADJUSTMENT_2 = 1;
    plat::Random::initState(29);
    BattleScene::m_currentMode = Modes::Original;
    BattleScene::m_difficulty = Difficulty::NORMAL;
    // Well above 0, so a test can put a think time in the past, such as 9, without going negative.
    BattleScene::m_gameTime = 10;
    // -1 stands for nobody: no seat holds the light and none leads.
    BattleScene::m_highlightedPlayer = -1;
    BattleScene::m_leadingPlayerID = -1;
    // The corners of a square, 4.4 apart along each side and inside the stage's limit of 3 from
    // the centre on either axis.
    const std::array<plat::Vector3, 4> marks{plat::Vector3{-2.2f, 0, -2.2f}, plat::Vector3{2.2f, 0, -2.2f},
                                             plat::Vector3{-2.2f, 0, 2.2f}, plat::Vector3{2.2f, 0, 2.2f}};
    for (int s = 0; s < 4; ++s) {
      tenors[static_cast<size_t>(s)] = std::make_unique<FakeTenor>(s);
      tenors[static_cast<size_t>(s)]->position = marks[static_cast<size_t>(s)];
      // The table takes a plain pointer and the fixture keeps the ownership, so the table has to
      // be cleared before the tenors go.
      BattleScene::m_players[static_cast<size_t>(s)] = tenors[static_cast<size_t>(s)].get();
      // Being in play is kept apart from having a tenor: a test can remove a seat from this set,
      // and its points then stop counting towards the skill level.
      BattleScene::m_activePlayers.add(s);
    }
    light.m_networkObject.clientState.position = plat::Vector3{0, 0.2f, 0};
    BattleScene::m_mainSpotlight = &light;
    // Made last, when seat 0 and the tables it reads are in place.
    brain = std::make_unique<AIPlayerLogic>(nullptr, &tenor(0), &controller);
  }

  void TearDown() override {
    // The brain goes first, while the tenor, the controller and the battle tables it was working
    // with are still there.
    brain.reset();
    // The roll source is static, so a fixed roll set by one test would otherwise steer the brains
    // of the next.
    AIPlayerLogic::setRollSource(nullptr);
    BattleScene::resetStatics();
    BattleParams::restoreStartValues();
    MkEventManager::shutdown();
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }

  FakeTenor& tenor(int seat) { return *tenors[static_cast<size_t>(seat)]; }

  // One rendered frame of the brain, then the scripted tenor moves as a real one would: a released
  // button spins it by `spin` degrees, a held one leaves its heading alone.
  void frame(float spin) {
    // The update comes before the turn, so a press stops the turn of the same frame. From 0 at 7
    // degrees a frame towards 90, the error is 1 at heading 91 and 8 at 98; the brain presses at
    // 98 and the heading stays there. Game time does not move here, so a test that needs it to
    // pass advances it itself.
    brain->update();
    if (controller.state == ControllerStates::IDLE) tenor(0).heading += spin;
  }

  std::array<std::unique_ptr<FakeTenor>, 4> tenors;
  SpotlightLogic light;
  FakeController controller;
  // Declared last and therefore destroyed first, ahead of the controller, the light and the
  // tenors.
  std::unique_ptr<AIPlayerLogic> brain;
};

}  // namespace braintest
