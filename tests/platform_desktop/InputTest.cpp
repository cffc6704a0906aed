// SDL events in, the engine's input and application callbacks out: the mouse as finger 0 with a quick
// click spread over two frames, the four corner keys, Escape, focus, minimising and closing.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CornerKeys.h"
#include "platform/core/Device.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/desktop/DesktopInput.h"
#include "tests/platform_desktop/DesktopFixture.h"
#include "tests/support/SdlEvents.h"

namespace {

using namespace plat;

// SDL counts y down from the top and the engine counts up from the bottom, so expected mouse
// heights are written kH - 1 - y: SDL's y = 50 becomes 240 - 1 - 50 = 189.
constexpr int kW = 320, kH = 240;

// One log shared by all the tests here. It outlives each fixture, so SetUp has to empty it before
// a test compares it.
std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

// Turns each application callback into a word in order of arrival. The tests compare the whole
// list, so a repeated, missing or misplaced callback fails them.
class AppCallbacks : public Behaviour {
 public:
  void onApplicationFocus(bool focused) override { calls().push_back(focused ? "focus" : "blur"); }
  void onApplicationPause(bool paused) override { calls().push_back(paused ? "pause" : "resume"); }
  void onApplicationQuit() override { calls().push_back("quit"); }
};

// ASSERT_ macros need a function returning void, hence the void helpers. A failed one leaves only
// the helper: the test is marked failed but runs on.
void pushMouse(Uint32 type, int x, int y) { ASSERT_TRUE(sdlevents::pushMouse(type, x, y)); }

void pushKey(Uint32 type, SDL_Scancode code, bool repeat = false) {
  ASSERT_TRUE(sdlevents::pushKey(type, code, repeat));
}

// SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
// number on error, so only 1 will do.
void pushWindow(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Looks a touch up by finger, since its index can change as others come and go. Null means no
// touch has that id this frame. Look it up again after each step().
const Touch* touchOf(int fingerId) {
  for (int i = 0; i < Input::touchCount(); ++i)
    if (Input::getTouch(i).fingerId == fingerId) return &Input::getTouch(i);
  return nullptr;
}

class DesktopInputTest : public desktoptest::DesktopTest {
 protected:
  void SetUp() override {
    openApp(kW, kH);
    calls().clear();
    CornerKeys::clearAll();
    SceneObject::create("Listener").addComponent<AppCallbacks>();
    step();  // whatever the window said about itself on opening
    // The step above may have logged focus callbacks of its own; without this second clear they
    // would stand in front of what a test provokes.
    calls().clear();
  }
  // Corner positions are static state. googletest runs TearDown after a failed ASSERT_ too, so a
  // controller placed by one test doesn't reach the next.
  void TearDown() override {
    CornerKeys::clearAll();
    DesktopTest::TearDown();
  }
  bool step() { return app().step(1.0 / 60); }
};

TEST_F(DesktopInputTest, QuickClickArrivesAsPressThenReleaseInTheNextFrame) {
  pushMouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  // Both events are queued before the first step. If one frame took both, the game would never see
  // the button held.
  pushMouse(SDL_MOUSEBUTTONUP, 100, 50);

  ASSERT_TRUE(step());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).fingerId, 0);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::getTouch(0).position, (Vector2{100, kH - 1 - 50}));  // origin lower left
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_FALSE(Input::getMouseButtonUp(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_TRUE(Input::touchSupported());

  ASSERT_TRUE(step());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  // The held state ends in the same frame that reports the release, while the Ended touch still
  // counts until the next one.
  EXPECT_FALSE(Input::getMouseButton(0));

  ASSERT_TRUE(step());
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::getMouseButtonUp(0));
}

TEST_F(DesktopInputTest, DragMovesFingerZeroAndStandingStillIsStationary) {
  pushMouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  pushMouse(SDL_MOUSEMOTION, 104, 50);  // waits for the frame after the press
  ASSERT_TRUE(step());
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::getTouch(0).position.x, 100);

  // Nothing new was pushed: this frame delivers the motion held back behind the press, 104 - 100 =
  // 4.
  ASSERT_TRUE(step());
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vector2{4, 0}));

  pushMouse(SDL_MOUSEMOTION, 110, 60);
  pushMouse(SDL_MOUSEMOTION, 120, 70);  // moves within a frame add up
  ASSERT_TRUE(step());
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
  // Measured from the last reported place, (104, 50), to (120, 70): 16 to the right, and 20 down
  // in SDL's count, which is -20 here.
  EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vector2{16, -20}));
  EXPECT_EQ(Input::mousePosition(), (Vector2{120, kH - 1 - 70}));

  ASSERT_TRUE(step());
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vector2{0, 0}));
  EXPECT_TRUE(Input::getMouseButton(0));
}

TEST_F(DesktopInputTest, CornerKeysHoldTouchesAtTheFourControllers) {
  CornerKeys::setPosition(1, {250, 200});  // the game placed seat 1's controller; the others are defaults
  const float in = CornerKeys::kDefaultInset;
  struct Key {
    SDL_Scancode code;
    Vector2 at;
  };
  // The corners are measured from kW and kH themselves, without the mouse's - 1. The loop below
  // matches touch i with row i, so the order of the rows matters.
  const Key keys[] = {{SDL_SCANCODE_Q, {in, kH - in}},
                      {SDL_SCANCODE_P, {250, 200}},
                      {SDL_SCANCODE_Z, {in, in}},
                      {SDL_SCANCODE_M, {kW - in, in}}};
  for (const Key& k : keys) pushKey(SDL_KEYDOWN, k.code);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_Q, true);  // auto-repeat adds nothing

  ASSERT_TRUE(step());
  ASSERT_EQ(Input::touchCount(), 4);
  std::vector<int> ids;
  for (int i = 0; i < 4; ++i) {
    const Touch& t = Input::getTouch(i);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, keys[i].at) << "seat " << i;
    EXPECT_NE(t.fingerId, 0) << "finger 0 stays the mouse's";
    for (int id : ids) EXPECT_NE(id, t.fingerId);
    ids.push_back(t.fingerId);
  }
  EXPECT_FALSE(Input::getMouseButton(0)) << "keys are touches, not the mouse";

  // Held while the mouse clicks beside them.
  pushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  ASSERT_TRUE(step());
  // Four held keys and the mouse. The keys keep their indices 0 to 3; the mouse is looked up by
  // its id.
  ASSERT_EQ(Input::touchCount(), 5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Input::getTouch(i).phase, TouchPhase::Stationary);
  ASSERT_NE(touchOf(0), nullptr);
  EXPECT_EQ(touchOf(0)->phase, TouchPhase::Began);

  pushKey(SDL_KEYUP, SDL_SCANCODE_Q);
  ASSERT_TRUE(step());
  ASSERT_NE(touchOf(ids[0]), nullptr);
  EXPECT_EQ(touchOf(ids[0])->phase, TouchPhase::Ended);
  EXPECT_EQ(touchOf(ids[1])->phase, TouchPhase::Stationary);
  ASSERT_TRUE(step());
  // The ended touch is gone: three keys and the mouse, which was never released, remain.
  EXPECT_EQ(Input::touchCount(), 4);
  EXPECT_EQ(touchOf(ids[0]), nullptr);
}

TEST_F(DesktopInputTest, EscapeIsTheBackKeyForOneFrameEach) {
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  // The release between the two presses must not cut the first one short: two presses give two
  // frames of true, then false.
  pushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);  // a second press in the same frame gets a frame of its own
  ASSERT_TRUE(step());
  EXPECT_TRUE(Input::backKeyDown());
  ASSERT_TRUE(step());
  EXPECT_TRUE(Input::backKeyDown());
  ASSERT_TRUE(step());
  EXPECT_FALSE(Input::backKeyDown());
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DesktopInputTest, FocusAndMinimisingReachTheBehaviours) {
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_M);
  ASSERT_TRUE(step());
  ASSERT_EQ(Input::touchCount(), 1);

  pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);  // told once
  ASSERT_TRUE(step());
  EXPECT_EQ(calls(), (std::vector<std::string>{"blur"}));
  EXPECT_FALSE(Application::isFocused());
  // The held key's release may never come while the window is away: its touch is cancelled.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
  // No key-up was pushed, yet the cancelled touch lasts just the one frame.
  ASSERT_TRUE(step());
  EXPECT_EQ(Input::touchCount(), 0);

  pushWindow(SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(step());
  // Both events fall in one frame, and "resume" has to come before "focus". The log still holds
  // the earlier "blur", and minimising adds no second one.
  pushWindow(SDL_WINDOWEVENT_RESTORED);
  pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(step());
  EXPECT_EQ(calls(), (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_TRUE(Application::isFocused());
  EXPECT_FALSE(Application::isPaused());
}

TEST_F(DesktopInputTest, ClosingTheWindowTakesTheQuitPathOnce) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_FALSE(step());
  EXPECT_TRUE(app().quitting());
  EXPECT_FALSE(step());
  // Neither the second step nor this close may log another "quit". TearDown closes the same app
  // again, so close() has to bear a repeated call.
  app().close();
  EXPECT_EQ(calls(), (std::vector<std::string>{"quit"}));
}

TEST_F(DesktopInputTest, ApplicationQuitEndsTheLoopAfterTheFrame) {
  ASSERT_TRUE(step());
  Application::quit();
  // No close() has run yet, so "quit" must come from this step itself.
  EXPECT_FALSE(step());
  EXPECT_EQ(calls(), (std::vector<std::string>{"quit"}));
}

// More contacts than a frame holds: the extra ones are dropped and told about, the rest go on.
TEST(DesktopInputFeed, ElevenFingersKeepTen) {
  // The feed is driven directly, without an app or a window.
  DesktopInput feed;
  feed.setWindowSize(kW, kH, kW, kH);
  for (int f = 0; f < 11; ++f) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 100 + f;
    e.tfinger.x = 0.05f * static_cast<float>(f);
    // Half the height is 239 * 0.5 = 119.5 counted from either edge, so this value doesn't show
    // which way y runs.
    e.tfinger.y = 0.5f;
    // True even for the eleventh finger: it doesn't promise the contact a place, and the loss
    // shows only in droppedEvents().
    EXPECT_TRUE(feed.handleEvent(e));
  }
  InputFrame frame;
  feed.poll(frame);
  EXPECT_EQ(frame.touchCount, InputFrame::kMaxTouches);
  EXPECT_EQ(feed.droppedEvents(), 1);
  // SDL's 0..1 spans the first to the last pixel.
  EXPECT_EQ(frame.touches[0].position, (Vector2{0, (kH - 1) * 0.5f}));
  // The tenth finger: 0.45 * 319 = 143.55. The comparison allows for float rounding.
  EXPECT_FLOAT_EQ(frame.touches[9].position.x, 0.05f * 9 * (kW - 1));
  EXPECT_EQ(frame.touches[0].fingerId, 1) << "real fingers leave 0 to the mouse while they can";
  EXPECT_FALSE(frame.mouseDown) << "a finger is not the mouse";
}

}  // namespace
