// The road of a touch: scripted input through the headless driver, the touch manager's list, and the
// UI entity engine's routing to touch areas; the list's own rules (delta per frame, the mouse, the
// tenth touch) with a hand-fed input; and the touch-area size rule of wide screens.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine2d/FEntityEngine.h"
#include "engine2d/FTouchManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Device.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/engine2d_entities/EntityTestSupport.h"

namespace {

using entitytest::Call;
using entitytest::RecordingLogic;
using plat::TouchPhase;
using plat::Vector2;
using plat::Vector3;
using T = TouchEventType;

// What the entry behaviour does each rendered frame, for the parts under test: the touch list first,
// then the UI entity engine's pass.
class TouchLoop : public plat::Behaviour {
 public:
  // May stay null: the list tests then run the touch manager alone.
  FEntityEngine* engine = nullptr;
  void update() override {
    FTouchManager::update();
    if (engine) engine->update();
  }
};

// A touch area to create. A radius above 0 makes a circle, and consume keeps a touch this area
// takes from reaching areas routed after it.
struct Area {
  float radius;
  bool consume;
  Vector2 rect{};   // width and height of a rectangle area, used when radius is 0
  float scale = 1;  // the entity's physical scale
};

// One touch call as the logic should receive it. The started flag tells whether the touch began
// inside the area, so a finger that slid in carries false.
struct Expected {
  int area;  // index in the case's areas (created in order; the last is routed first)
  TouchEventType event;
  bool started;
  int touchId;
};

// One row of the table: the areas, the input over time and the complete list of touch calls, in
// order. An empty list means that no area may hear of the touch.
struct Scenario {
  const char* name;
  std::vector<Area> areas;  // all centred on the screen's middle, (512, 384)
  plat::InputScript script;
  std::vector<Expected> expected;
  bool mouse = false;
};

// Screen pixels. kNear lies 18 right of the centre and kOutside 188, so a circle of radius 50
// holds the first and not the second.
constexpr Vector2 kCentre{512, 384};
constexpr Vector2 kNear{530, 384};
constexpr Vector2 kOutside{700, 384};

// Script times are in seconds. Steps lie at least 0.03 s apart, longer than a frame at 60 per
// second, so no two phases fall into the same frame.
std::vector<Scenario> scenarios() {
  using plat::InputScript;
  std::vector<Scenario> s;
  s.push_back({"tap",
               {{50, false}},
               InputScript().touchBegin(0.01, 0, kCentre).touchEnd(0.1, 0, kCentre),
               {{0, T::press, true, 0}, {0, T::release, true, 0}}});
  // The finger went down outside, so the area reports rollIn instead of press, and the release
  // inside still has started false.
  s.push_back({"drag in",
               {{50, false}},
               InputScript().touchBegin(0.01, 0, kOutside).touchMove(0.05, 0, kNear).touchEnd(0.1, 0, kNear),
               {{0, T::rollIn, false, 0}, {0, T::release, false, 0}}});
  // A touch that began in the area is followed after it leaves: rollOut is succeeded by a further
  // move, and the end comes as releaseOutside.
  s.push_back({"drag out",
               {{50, false}},
               InputScript()
                   .touchBegin(0.01, 0, kCentre)
                   .touchMove(0.04, 0, kNear)
                   .touchMove(0.07, 0, kOutside)
                   .touchEnd(0.1, 0, kOutside),
               {{0, T::press, true, 0},
                {0, T::move, true, 0},
                {0, T::rollOut, true, 0},
                {0, T::move, true, 0},
                {0, T::releaseOutside, true, 0}}});
  // The area belongs to finger 0 from its press to its release. Finger 1 lands and lifts inside it
  // without causing a call.
  s.push_back({"a second finger",
               {{50, false}},
               InputScript()
                   .touchBegin(0.01, 0, kCentre)
                   .touchBegin(0.04, 1, kNear)
                   .touchEnd(0.07, 1, kNear)
                   .touchEnd(0.1, 0, kCentre),
               {{0, T::press, true, 0}, {0, T::release, true, 0}}});
  // Both areas lie on the same spot. Index 1 was created last, so it is routed first, and because
  // it consumes the touch, area 0 hears nothing.
  s.push_back({"a consumed overlap",
               {{50, false}, {50, true}},
               InputScript().touchBegin(0.01, 0, kCentre).touchEnd(0.1, 0, kCentre),
               {{1, T::press, true, 0}, {1, T::release, true, 0}}});
  // A touch that only passed through is let go when it leaves: rollOut carries the id -1, and its
  // later end outside is not reported.
  s.push_back({"hover roll-out",
               {{50, false}},
               InputScript()
                   .touchBegin(0.01, 0, kOutside)
                   .touchMove(0.04, 0, kNear)
                   .touchMove(0.07, 0, kOutside)
                   .touchEnd(0.1, 0, kOutside),
               {{0, T::rollIn, false, 0}, {0, T::rollOut, false, -1}}});
  // The button is down for about 17 frames, yet nothing may arrive between press and release. The
  // mouse reports as touch 0.
  s.push_back({"stationary silence (mouse held still)",
               {{50, false}},
               InputScript().mouseDown(0.01, kCentre).mouseUp(0.3, kCentre),
               {{0, T::press, true, 0}, {0, T::release, true, 0}},
               true});
  // The area's size on the screen: physical scale times radius, or times the rectangle (kNear is 18 right
  // of the centre).
  const auto tapNear = [] { return InputScript().touchBegin(0.01, 0, kNear).touchEnd(0.1, 0, kNear); };
  // 10 times 2 gives a radius of 20, which reaches past 18.
  s.push_back({"scale 2 makes a circle of 10 hold a touch 18 off",
               {{10, false, {}, 2}},
               tapNear(),
               {{0, T::press, true, 0}, {0, T::release, true, 0}}});
  // 30 times 0.5 gives 15, short of 18, so no calls are expected.
  s.push_back({"scale 0.5 makes a circle of 30 miss it", {{30, false, {}, 0.5f}}, tapNear(), {}});
  // The rectangle is centred on the entity, so a width of 40 reaches 20 to each side.
  s.push_back({"a rectangle 40 wide holds it",
               {{0, false, {40, 10}}},
               tapNear(),
               {{0, T::press, true, 0}, {0, T::release, true, 0}}});
  // The touch is on the centre line across, but a height of 10 reaches only 5 up, less than the 8
  // from 384 to 392.
  s.push_back({"a rectangle 10 high misses a touch 8 above",
               {{0, false, {40, 10}}},
               InputScript().touchBegin(0.01, 0, Vector2{512, 392}).touchEnd(0.1, 0, Vector2{512, 392}),
               {}});
  // The scaled width is 40, so it reaches 20 to the side.
  s.push_back({"scale 2 makes a rectangle 20 wide hold it",
               {{0, false, {20, 10}, 2}},
               tapNear(),
               {{0, T::press, true, 0}, {0, T::release, true, 0}}});
  // The scaled width is 30, so it reaches only 15 to the side.
  s.push_back({"scale 0.5 makes a rectangle 60 wide miss it", {{0, false, {60, 60}, 0.5f}}, tapNear(), {}});
  return s;
}

// Builds a separate world for each scenario, plays its script and compares the touch calls in the
// journal with the table.
TEST(TouchRouting, ScriptedPhasesBecomeTheseEvents) {
  for (const Scenario& sc : scenarios()) {
    SCOPED_TRACE(sc.name);
    std::vector<Call> journal;
    std::vector<std::unique_ptr<RecordingLogic>> logics;
    plat::HeadlessConfig config;
    config.frameRate = 60;
    // Without touch support the touch manager builds its list from the mouse.
    config.touchSupported = !sc.mouse;
    plat::HeadlessDriver driver(config);
    // The touch list is static, so without this a scenario would start with what the previous one
    // left.
    FTouchManager::reset();
    plat::SceneObject camObj = plat::SceneObject::create("UI Camera", Vector3{0, 0, -10}, plat::Quaternion::identity());
    auto* cam = camObj.addComponent<plat::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 384;
    auto engine = std::make_unique<FEntityEngine>(40, cam, 8);
    std::vector<int> ids;
    for (const Area& a : sc.areas) {
      const int id = engine->addEntity(EntityType::Button, Vector3{0, 0, 0});
      logics.push_back(std::make_unique<RecordingLogic>(&journal));
      engine->initEntityLogic(id, logics.back().get());
      if (a.radius > 0)
        engine->setEntityTouchCircle(id, a.radius, a.consume);
      else
        engine->setEntityTouchRect(id, a.rect, a.consume);
      // Set after the area on purpose of the table's scale rows: the scale must count although the
      // size was given first.
      engine->setEntityPhysicalScale(id, a.scale);
      ids.push_back(id);
    }
    plat::SceneObject loop = plat::SceneObject::create("Loop");
    loop.addComponent<TouchLoop>()->engine = engine.get();
    driver.setScript(sc.script);
    // Thirty frames at 60 per second cover 0.5 s, past the last scripted event at 0.3 s.
    driver.runFrames(30);

    std::vector<Expected> got;
    for (const Call& c : journal) {
      // The journal also holds init and update calls, which the table does not list.
      if (c.kind != Call::Kind::touch) continue;
      // Turns the entity id back into the area's index, the form the table uses.
      const int area = static_cast<int>(std::find(ids.begin(), ids.end(), c.entity) - ids.begin());
      got.push_back({area, c.event, c.started, c.touchId});
    }
    // Must be fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(got.size(), sc.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].area, sc.expected[i].area);
      EXPECT_EQ(got[i].event, sc.expected[i].event);
      EXPECT_EQ(got[i].started, sc.expected[i].started);
      EXPECT_EQ(got[i].touchId, sc.expected[i].touchId);
    }
    // After the last release no area may still hold a finger, or it would ignore the next touch.
    for (int id : ids) EXPECT_EQ(engine->m_entities[static_cast<size_t>(id)].touchData.fingerId, -1);
    // The engine goes first, while the logics it refers to still exist.
    engine.reset();
    logics.clear();
  }
}

// Input given frame by frame.
class HandFeed : public plat::InputFeed {
 public:
  std::vector<plat::InputFrame> frames;
  size_t next = 0;
  // Hands out one prepared frame per poll, then empty frames once the list is used up.
  void poll(plat::InputFrame& frame) override { frame = next < frames.size() ? frames[next++] : plat::InputFrame{}; }
};

// Tests the touch list without any entity engine. TouchLoop refreshes the list each frame from the
// hand-fed input.
class TouchList : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Engine::init(plat::EngineConfig{});
    plat::Engine::setInputFeed(&feed_);
    FTouchManager::reset();
    plat::SceneObject::create("Loop").addComponent<TouchLoop>();
  }
  void TearDown() override {
    // The feed is a member of this fixture, so the engine must let go of it before the fixture is
    // destroyed.
    plat::Engine::setInputFeed(nullptr);
    FTouchManager::reset();
    plat::Engine::shutdown();
  }
  // Runs one frame of `dt` and returns the phases of the list it built.
  std::vector<TouchPhase> frame(double dt = 0.016) {
    plat::Engine::runFrame(dt);
    std::vector<TouchPhase> out;
    // Only the first m_touchAmount entries belong to the current list.
    for (int i = 0; i < FTouchManager::m_touchAmount; ++i) out.push_back(FTouchManager::m_touches[static_cast<size_t>(i)].phase);
    return out;
  }
  HandFeed feed_;
};

TEST_F(TouchList, DeviceDeltasAreMeasuredPerFrame) {
  plat::InputFrame f;
  f.touchSupported = true;
  f.touchCount = 1;
  f.touches[0].fingerId = 4;
  f.touches[0].position = Vector2{100, 100};
  // The device measured 8 pixels over 0.032 s. The frame lasts 0.016 s, so its share is 8 * 0.016
  // / 0.032 = 4.
  f.touches[0].deltaPosition = Vector2{8, 0};
  f.touches[0].deltaTime = 0.032;
  f.touches[0].phase = TouchPhase::Moved;
  feed_.frames = {f};
  EXPECT_EQ(frame(0.016), (std::vector<TouchPhase>{TouchPhase::Moved}));
  EXPECT_EQ(FTouchManager::m_touches[0].deltaPosition, (Vector2{4, 0}));
  EXPECT_EQ(FTouchManager::m_touches[0].fingerId, 4);
}

// The list shows one mouse phase per frame. When press and release arrive together, one is shown
// at once and the other a frame later, even if the later input no longer carries its flag.
TEST_F(TouchList, TheMouseIsFingerZeroAndEveryPressGetsItsOwnFrame) {
  auto mouse = [](bool down, bool up, bool held, Vector2 p) {
    plat::InputFrame f;
    f.touchSupported = false;
    f.mouseDown = down;
    f.mouseUp = up;
    f.mouseHeld = held;
    f.mousePosition = p;
    return f;
  };
  const Vector2 p{50, 60};
  feed_.frames = {
      mouse(true, true, false, p),          // a click inside one frame
      mouse(false, false, false, p),        //   its release, a frame later
      mouse(true, false, true, p),          // a press
      mouse(false, false, true, p),         //   held still
      mouse(false, false, true, {55, 60}),  //   moved
      mouse(true, true, true, {55, 60}),    // released and pressed again inside one frame
      mouse(false, false, true, {55, 60}),
      mouse(false, true, false, {55, 60}),
      mouse(false, false, false, {55, 60}),
  };
  using P = TouchPhase;
  // In the sixth frame the button was already down, so the release comes first and the new press
  // follows in the seventh, where the input says only that the button is held.
  const std::vector<std::vector<P>> expected = {{P::Began}, {P::Ended},      {P::Began}, {P::Stationary}, {P::Moved},
                                                {P::Ended}, {P::Began},      {P::Ended}, {}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frame(), expected[i]);
    if (!expected[i].empty()) {
      EXPECT_EQ(FTouchManager::m_touches[0].fingerId, 0);
    }
    // The mouse went from x 50 to 55 in this frame.
    if (i == 4) {
      EXPECT_EQ(FTouchManager::m_touches[0].deltaPosition, (Vector2{5, 0}));
    }
  }
}

TEST_F(TouchList, TheEleventhTouchIsDroppedAndMinusOneIndexesNothing) {
  // Fingers 0 to 9 fill the ten places. The eleventh touch, finger 10, is dropped, so looking it
  // up below gives -1.
  for (int i = 0; i < 11; ++i) FTouchManager::addTouch(Vector2{static_cast<float>(i), 0}, {}, i, TouchPhase::Began);
  EXPECT_EQ(FTouchManager::m_touchAmount, 10);
  EXPECT_EQ(FTouchManager::getFreeTouchId(), -1);
  EXPECT_EQ(FTouchManager::getTouchIdWithFingerId(10), -1);
  // Starts after the two lookups above, so only the three calls with a bad index are counted.
  testsupport::LogCapture errors(plat::LogLevel::Error);
  EXPECT_EQ(FTouchManager::getTouch(-1).fingerId, 0);
  // The areas here are large enough to hold all the stored touches, so the false can only come
  // from the index: -1 is below the range and 10 is one past its end.
  EXPECT_FALSE(FTouchManager::isTouchInside(-1, Vector2{0, 0}, 1000.0f));
  EXPECT_FALSE(FTouchManager::isTouchInside(10, Vector2{0, 0}, Vector2{1000, 1000}));
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(TouchList, AHiddenAreaAndTheEdgesContainNothing) {
  FTouchManager::addTouch(Vector2{10, 10}, {}, 0, TouchPhase::Began);
  // A size of 0 contains nothing, not even a touch exactly at its centre.
  EXPECT_FALSE(FTouchManager::isTouchInside(0, Vector2{10, 10}, 0.0f));
  EXPECT_FALSE(FTouchManager::isTouchInside(0, Vector2{10, 10}, Vector2{0, 0}));
  // The distance from (0, 10) to the touch is 10, equal to the radius, and the comparison is
  // strict.
  EXPECT_FALSE(FTouchManager::isTouchInside(0, Vector2{0, 10}, 10.0f));          // on the circle
  // A width of 10 around x 5 spans 0 to 10, which puts the touch at x 10 exactly on the border.
  EXPECT_FALSE(FTouchManager::isTouchInside(0, Vector2{5, 10}, Vector2{10, 4}));  // on the left edge
  // One pixel further the span is 1 to 11, and the touch is inside.
  EXPECT_TRUE(FTouchManager::isTouchInside(0, Vector2{6, 10}, Vector2{10, 4}));
}

class WideScreen : public entitytest::EngineFixture {
 protected:
  void TearDown() override {
    // The factor is static and would otherwise carry over into later tests.
    RvDeviceInfo::screenScaleFactor = 1;
    EngineFixture::TearDown();
  }
};

TEST_F(WideScreen, TouchAreasSetOnScreensWiderThan1024AreScaled) {
  struct Case {
    int width;
    float factor;
    float radius;
    Vector2 rect;
  };
  // At width 2048 the factor applies: 64 becomes 128 and 10 x 20 becomes 20 x 40. At exactly 1024
  // the sizes stay as given although the factor is still 2, so the width decides.
  const Case cases[] = {{2048, 2, 128, {20, 40}}, {1024, 2, 64, {10, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    plat::Screen::setSize(c.width, c.width * 3 / 4);
    RvDeviceInfo::screenScaleFactor = c.factor;
    FEntityEngine& e = makeEngine(4);
    const int id = e.addEntity(EntityType::Button);
    e.setEntityTouchCircle(id, 64, true);
    EXPECT_EQ(e.m_entities[static_cast<size_t>(id)].touchData.radius, c.radius);
    // Saves the current radius, which getEntityRadius then returns. It has to come before the
    // rectangle is set, because that clears the live radius.
    e.setEntityoldRadius(id);
    EXPECT_EQ(e.getEntityRadius(id), c.radius);
    e.setEntityTouchRect(id, Vector2{10, 20}, false);
    EXPECT_EQ(e.m_entities[static_cast<size_t>(id)].touchData.dimensions, c.rect);
    // A radius of 0 is what marks the area as a rectangle.
    EXPECT_EQ(e.m_entities[static_cast<size_t>(id)].touchData.radius, 0);
    EXPECT_EQ(e.getEntityRadius(id), c.radius);  // the saved radius stays
  }
}

}  // namespace
