#pragma once
// A headless run with the four corner controllers (CornerStage.h), fingers placed by hand frame by frame,
// and the walks that bring a seat into each phase the way the lobby and the countdown do.
#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/HeadlessDriver.h"
#include "tests/controls_corner/CornerStage.h"

namespace cornertest {

class CornerTest : public ::testing::Test {
 protected:
  void start(int width = 1024, int height = 768) {
    plat::HeadlessConfig config;
    config.engine.screenWidth = width;
    config.engine.screenHeight = height;
    config.frameRate = 60;
    driver_ = std::make_unique<plat::HeadlessDriver>(config);
    stage_ = std::make_unique<CornerStage>(width, height);
    // Past the lobby's toggle pause that follows the start of the clock.
    run(0.3);
  }
  void TearDown() override {
    stage_.reset();
    driver_.reset();
  }

  CornerStage& stage() { return *stage_; }
  TouchControllerLogic& seat(int s) { return stage_->seat(s); }
  plat::HeadlessDriver& driver() { return *driver_; }

  void run(double seconds) { driver_->runSeconds(seconds); }
  void frames(int n) { driver_->runFrames(n); }
  // A finger event now, delivered in the next frame, which is run, and two more, so that a fixed step
  // has read the button since (a 60 Hz frame is shorter than the 50 Hz fixed step, so some frames run
  // none).
  void finger(plat::ScriptEvent::Kind kind, int id, plat::Vector2 at) {
    driver_->inject(plat::ScriptEvent{driver_->clock(), kind, id, at, false});
    frames(3);
  }
  void down(int id, plat::Vector2 at) { finger(plat::ScriptEvent::Kind::TouchBegin, id, at); }
  void move(int id, plat::Vector2 at) { finger(plat::ScriptEvent::Kind::TouchMove, id, at); }
  void up(int id, plat::Vector2 at) { finger(plat::ScriptEvent::Kind::TouchEnd, id, at); }
  void tap(int id, plat::Vector2 at) {
    down(id, at);
    up(id, at);
  }

  bool anyAnimating() {
    for (int s = 0; s < 4; ++s)
      if (seat(s).isControllerAnimating()) return true;
    return false;
  }
  // Frames until no controller animates any more and the resets that hides post have come (3 s at most).
  void settle() {
    for (int i = 0; i < 180 && anyAnimating(); ++i) frames(1);
    run(0.35);
  }

  // The walks into the phases: the lobby's free seat, a joined human, a computer seat, and the game.
  void toIdle(int s) {
    ASSERT_TRUE(seat(s).showController(ControllerType::IDLE));
    seat(s).activate();
    settle();
  }
  void toJoined(int s) {
    toIdle(s);
    ASSERT_TRUE(seat(s).showController(ControllerType::JOINED));
    settle();
  }
  void toAI(int s) {
    toIdle(s);
    ASSERT_TRUE(seat(s).showController(ControllerType::AI));
    settle();
  }
  void toGame(int s) {
    toJoined(s);
    seat(s).deactivate();  // "play"
    ASSERT_TRUE(seat(s).showController(ControllerType::GAME));
    seat(s).activate();
    settle();
  }
  void toAIGame(int s) {
    toAI(s);
    seat(s).deactivate();
    ASSERT_TRUE(seat(s).showController(ControllerType::AIGAME, false));
    seat(s).activateAI();
    settle();
  }

  bool shown(int sprite) { return !stage_->sprites().getSpriteInvisibility(sprite); }

 private:
  std::unique_ptr<plat::HeadlessDriver> driver_;
  std::unique_ptr<CornerStage> stage_;
};

}  // namespace cornertest
