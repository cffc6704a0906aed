// The desktop's four corner keys: Q, P, Z and M press seats 0 to 3 exactly as a finger (the mouse) on
// that seat's button does, in the lobby and in a game. Runs the desktop app on SDL's offscreen driver.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/controls_corner/CornerStage.h"
#include "tests/platform_desktop/DesktopFixture.h"
#include "tests/support/SdlEvents.h"

namespace {

using cornertest::CornerStage;
using cornertest::ToggleListener;

constexpr int kW = 1024, kH = 768;
constexpr double kFrame = 1.0 / 60;
// Indexed by seat, so the order must stay that of seats 0 to 3.
constexpr SDL_Scancode kKeys[4] = {SDL_SCANCODE_Q, SDL_SCANCODE_P, SDL_SCANCODE_Z, SDL_SCANCODE_M};

// A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
void pushKey(Uint32 type, SDL_Scancode code) { ASSERT_TRUE(sdlevents::pushKey(type, code)); }

void pushMouse(Uint32 type, plat::Vector2 screenPixels) {
  // SDL counts rows from the top.
  ASSERT_TRUE(sdlevents::pushMouse(type, static_cast<int>(screenPixels.x), kH - 1 - static_cast<int>(screenPixels.y)));
}

class CornerKeysDesktopTest : public desktoptest::DesktopTest {
 protected:
  void SetUp() override {
    openApp(kW, kH);
    stage_ = std::make_unique<CornerStage>(kW, kH);
    steps(20);
  }
  void TearDown() override {
    // The stage goes before the base fixture's TearDown, since it was built while the app was
    // open.
    stage_.reset();
    desktoptest::DesktopTest::TearDown();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) app().step(kFrame);
  }
  void settle() { steps(75); }
  // Walks one seat through free and joined into the game, with time to settle after each of the
  // first two shows. The last step is left unsettled, so a caller can start several seats and wait
  // once for all.
  void toGame(int s) {
    ASSERT_TRUE(seat(s).showController(ControllerType::IDLE));
    seat(s).activate();
    settle();
    ASSERT_TRUE(seat(s).showController(ControllerType::JOINED));
    settle();
    seat(s).deactivate();
    ASSERT_TRUE(seat(s).showController(ControllerType::GAME));
    seat(s).activate();
  }
  TouchControllerLogic& seat(int s) { return stage_->seat(s); }
  CornerStage& stage() { return *stage_; }

  std::unique_ptr<CornerStage> stage_;
};

// Presses with one input, reads what the seat and its tenor made of it.
struct Reading {
  // What the seat's tenor last read from the button, during the press and after the release.
  ControllerStates held, released;
  bool pressedWhileHeld;
};

TEST_F(CornerKeysDesktopTest, EachKeyPressesItsSeatLikeAFingerOnThatCorner) {
  for (int s = 0; s < 4; ++s) toGame(s);
  settle();
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE("seat " + std::to_string(s));
    // Takes the press and the release as callables, so that key and mouse go through identical
    // frames and checks. The other seats are examined while the input is held, which catches a key
    // wired to a second seat.
    auto read = [&](auto down, auto up) {
      Reading r{};
      down();
      steps(3);
      r.held = stage().tenor(s).m_lastRead;
      r.pressedWhileHeld = seat(s).m_pressed;
      for (int other = 0; other < 4; ++other) {
        if (other != s) {
          EXPECT_FALSE(seat(other).m_pressed) << "seat " << other << " stayed still";
        }
      }
      up();
      steps(3);
      r.released = stage().tenor(s).m_lastRead;
      return r;
    };
    const Reading key = read([&] { pushKey(SDL_KEYDOWN, kKeys[s]); }, [&] { pushKey(SDL_KEYUP, kKeys[s]); });
    const plat::Vector2 at = stage().buttonOf(s);
    const Reading mouse = read([&] { pushMouse(SDL_MOUSEBUTTONDOWN, at); }, [&] { pushMouse(SDL_MOUSEBUTTONUP, at); });
    // Fixed values are expected of the key alone; the mouse is then compared with the key, which
    // ties both to CHARGE and IDLE.
    EXPECT_EQ(key.held, ControllerStates::CHARGE);
    EXPECT_EQ(key.released, ControllerStates::IDLE);
    EXPECT_TRUE(key.pressedWhileHeld);
    EXPECT_EQ(mouse.held, key.held);
    EXPECT_EQ(mouse.released, key.released);
    EXPECT_EQ(mouse.pressedWhileHeld, key.pressedWhileHeld);
  }
}

TEST_F(CornerKeysDesktopTest, AKeyTapInTheLobbyTogglesItsSeat) {
  stage().enterLobby();
  settle();
  // Created once the lobby has settled, so that only toggles caused by the keys are counted.
  ToggleListener toggles;
  for (int s = 0; s < 4; ++s) {
    pushKey(SDL_KEYDOWN, kKeys[s]);
    steps(2);
    pushKey(SDL_KEYUP, kKeys[s]);
    steps(2);
    EXPECT_EQ(toggles.countFor(s), 1) << "seat " << s;
  }
  // The per-seat counts are read right after each key; the total also catches a late or stray
  // toggle for a seat already checked.
  EXPECT_EQ(toggles.toggles.size(), 4u);
}

}  // namespace
