/*
 * Checks the small scene components by running them in a headless engine and looking at the
 * objects, log lines and files they leave behind. The clean-up tests use a temporary data folder
 * beside an outside folder that must survive. The hand-over tests drive LoadNextSceneOnStart
 * through a scripted dialog backend and count scene loads in globals, which the fixture resets.
 * The remaining tests cover scaling, turning, gates, lifetimes, links and allocations; a few
 * components act as soon as they are added, others need frames to run first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/BuildScenes.h"
#include "frame/CrossPromoWidgets.h"
#include "frame/BackStack.h"
#include "frame/EasyDebug.h"
#include "frame/ScalingDebug.h"
#include "frame/StopWatch.h"
#include "frame/SceneHelpers.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Dialogs.h"
#include "platform/services/UrlOpener.h"
#include "tests/frame_periphery/PeripheryTestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace fs = std::filesystem;

namespace {

// Makes the parent folders first, since an ofstream does not create them and would fail without a
// word.
void writeFile(const fs::path& p, const std::string& text = "x") {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// The framed lines the clean-up writes, without their frames.
std::vector<std::string> cleanUpLines(const testsupport::LogCapture& log) {
  std::vector<std::string> out;
  // The frame around an empty text is the shortest one possible. Skipping shorter lines keeps the
  // unsigned size() - 14 below from wrapping around.
  const std::string top = EasyDebug::frame("*", "");
  for (const auto& l : log.lines()) {
    if (l.level != plat::LogLevel::Info || l.text.size() < top.size()) continue;
    const std::string inner = l.text.substr(7, l.text.size() - 14);  // "\n*****\n" on both sides
    // Framing the cut-out text again must give the same line, which drops lines that are long
    // enough but not framed. For "\n*****\nabc\n*****\n", 17 characters long, the cut takes 3
    // characters from position 7, "abc".
    if (EasyDebug::frame("*", inner) == l.text) out.push_back(inner);
  }
  return out;
}

// Gives a test a temporary data folder and, next to it, a folder with a file that no clean-up may
// touch.
class FramePeripheryCleanUp : public periphery::EngineTest {
 protected:
  // temporary() gives a result that has to be dereferenced; the folder is moved out of it into the
  // member.
  FramePeripheryCleanUp() : folder(std::move(*plat::DataFolder::temporary("periphery-clean"))) {
    outside = fs::temp_directory_path() / ("periphery-outside-" + std::to_string(::getpid()));
    fs::create_directories(outside);
    writeFile(outside / "keep.txt", "precious");
  }
  ~FramePeripheryCleanUp() override { fs::remove_all(outside); }
  fs::path root() const { return folder.root(); }
  plat::DataFolder folder;
  fs::path outside;
};

TEST_F(FramePeripheryCleanUp, EmptiesTheDataFolderFilesFirstThenEachSubfolder) {
  writeFile(root() / "a.txt");
  writeFile(root() / "sub" / "one.txt");
  writeFile(root() / "sub" / "two.txt");
  // The component works while it is being added, so the data folder must be attached before that.
  FrameServices::setDataFolder(&folder);
  testsupport::LogCapture log;
  plat::SceneObject::create("Cleaner").addComponent<CleanUpDirectories>();  // works when created
  const std::string r = root().string();
  // The order is part of the check: the files directly in a folder go first, then each subfolder
  // is announced and emptied in the same way. No frame is run, so all of this has happened inside
  // addComponent.
  EXPECT_EQ(cleanUpLines(log), (std::vector<std::string>{
                                   "Found folder " + r + ". Recursively deleting all contents.",
                                   "Removing a.txt",
                                   "Removing " + (root() / "sub").string(),
                                   "Found folder " + (root() / "sub").string() + ". Recursively deleting all contents.",
                                   "Removing one.txt",
                                   "Removing two.txt",
                               }));
  EXPECT_TRUE(fs::is_directory(root()));
  // The subfolder itself is gone as well, while the data folder stays as an empty directory.
  EXPECT_TRUE(fs::is_empty(root()));
  EXPECT_EQ(log.count(plat::LogLevel::Warning) + log.count(plat::LogLevel::Error), 0);
}

TEST_F(FramePeripheryCleanUp, RefusesEmptyRootAndOutsidePaths) {
  writeFile(root() / "stay.txt");
  struct Case {
    const char* name;
    fs::path target;
    // A piece of the error text, so a refusal for the wrong reason fails the case too.
    const char* why;
  };
  // The paths must be judged after normalising. The root followed by ".." and the other folder's
  // name begins with the data folder's own text, so comparing plain prefixes would let it through.
  const Case cases[] = {
      {"empty", fs::path(), "empty path"},
      {"the root", fs::path("/"), "root"},
      {"the root, spelled long", fs::path("/./"), "root"},
      {"another folder", outside, "outside the data folder"},
      {"the folder's parent", root().parent_path(), "outside the data folder"},
      {"stepping out and back", root() / ".." / outside.filename(), "outside the data folder"},
      {"relative, stepping out", fs::path("../") / outside.filename(), "outside the data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture log;
    EXPECT_FALSE(CleanUpDirectories::cleanUp(folder, c.target));
    EXPECT_EQ(log.countContaining(plat::LogLevel::Error, c.why), 1);
    // No framed line means the refusal came before any deleting was announced.
    EXPECT_TRUE(cleanUpLines(log).empty());
    EXPECT_TRUE(fs::exists(root() / "stay.txt"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
  }
  // A folder inside, named either way, is emptied and kept.
  writeFile(root() / "inner" / "f.txt");
  // The empty last part adds a trailing slash, which must not change which folder is meant.
  EXPECT_TRUE(CleanUpDirectories::cleanUp(folder, root() / "inner" / ""));
  EXPECT_TRUE(fs::is_empty(root() / "inner"));
  writeFile(root() / "inner" / "g.txt");
  // A relative path is taken from the data folder, not from the working directory of the process.
  EXPECT_TRUE(CleanUpDirectories::cleanUp(folder, "inner"));
  EXPECT_TRUE(fs::is_empty(root() / "inner"));
  EXPECT_TRUE(fs::exists(root() / "stay.txt"));
  // Nothing there: nothing happens.
  testsupport::LogCapture log;
  // A missing folder inside the data folder also returns false, but silently, unlike the refusals,
  // which log an error.
  EXPECT_FALSE(CleanUpDirectories::cleanUp(folder, root() / "missing"));
  EXPECT_TRUE(log.empty());
}

TEST_F(FramePeripheryCleanUp, SymbolicLinksAreLeftAloneAndTheirTargetsUntouched) {
  fs::create_directories(outside / "dir");
  writeFile(outside / "dir" / "inside.txt", "precious");
  // One link sits directly in the data folder and points to a directory; the other lies in a
  // subfolder and points to a file. This covers both kinds and both depths.
  fs::create_directory_symlink(outside / "dir", root() / "dirlink");
  writeFile(root() / "sub" / "plain.txt");
  fs::create_symlink(outside / "keep.txt", root() / "sub" / "filelink");
  writeFile(root() / "top.txt");

  testsupport::LogCapture log;
  // Links that stay behind do not count as a failure.
  EXPECT_TRUE(CleanUpDirectories::cleanUp(folder));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
  EXPECT_TRUE(fs::exists(outside / "dir" / "inside.txt"));
  EXPECT_TRUE(fs::is_symlink(root() / "dirlink"));
  // The link still exists under sub, so that folder has to stay too, although its plain file is
  // removed.
  EXPECT_TRUE(fs::is_symlink(root() / "sub" / "filelink"));
  EXPECT_FALSE(fs::exists(root() / "top.txt"));
  EXPECT_FALSE(fs::exists(root() / "sub" / "plain.txt"));
  // One warning for each of the two links.
  EXPECT_EQ(log.countContaining(plat::LogLevel::Warning, "left alone"), 2);
  // A path running on past the link's name would mean that the clean-up had walked into the link's
  // target.
  for (const std::string& line : cleanUpLines(log)) EXPECT_EQ(line.find("dirlink/"), std::string::npos) << line;

  // A link named as the target is not followed either.
  log.clear();
  EXPECT_FALSE(CleanUpDirectories::cleanUp(folder, root() / "dirlink"));
  // Here the link is in the middle of the path, so checking just the last part would not be
  // enough.
  EXPECT_FALSE(CleanUpDirectories::cleanUp(folder, root() / "dirlink" / "nested"));
  EXPECT_TRUE(fs::exists(outside / "dir" / "inside.txt"));
}

// --- the start-up hand-over ---

int g_nextLoads = 0;
// The scene functions are plain functions without an object to write to, so they report through
// globals. The value -1 means the next scene has not loaded yet.
double g_loadedAt = -1;
void startScene() {}
void nextScene() {
  ++g_nextLoads;
  g_loadedAt = plat::Time::time();
}

// Lists two scenes, Start at index 0 and Next at index 1, and attaches dialogs that are answered
// by the test.
class FramePeripheryHandOver : public periphery::EngineTest {
 protected:
  FramePeripheryHandOver() : dialogs(backend) {
    // Globals and the scene list outlive a test, so both are set up afresh before the scenes are
    // added.
    g_nextLoads = 0;
    g_loadedAt = -1;
    BuildScenes::clear();
    BuildScenes::add("Start", &startScene);
    BuildScenes::add("Next", &nextScene);
    FrameServices::setDialogs(&dialogs);
  }
  ~FramePeripheryHandOver() override { BuildScenes::clear(); }
  // Turns seconds into whole frames and runs them. Adding 0.5 rounds to the nearest frame, so a
  // product a hair below a whole number does not lose one: at 60 frames a second, 0.15 seconds is
  // 9 frames.
  void run(double seconds) {
    const int64_t end = driver.framesRun() + static_cast<int64_t>(seconds * driver.frameRate() + 0.5);
    while (driver.framesRun() < end) {
      // Polling comes before the step, so whatever it hands over is in place when the frame runs.
      dialogs.poll();
      driver.step();
    }
  }
  // The backend is declared before the dialogs because they are constructed from it; members are
  // built in this order and destroyed in reverse.
  plat::ScriptedDialogBackend backend;
  plat::Dialogs dialogs;
};

TEST_F(FramePeripheryHandOver, EnoughMemoryLoadsTheNextSceneAfterAFifthOfASecond) {
  // 200 is the smallest size tried that counts as enough; the next test uses 199 and gets the
  // warning.
  plat::Application::setSystemMemorySize(200);
  plat::SceneObject::create("Boot").addComponent<LoadNextSceneOnStart>();
  // 9 frames are too few for the wait of 0.2 seconds; the 12 that follow bring the total to 0.35
  // seconds and past it.
  run(0.15);
  EXPECT_EQ(g_nextLoads, 0);
  run(0.2);
  EXPECT_EQ(g_nextLoads, 1);
  // The wait begins at about 0.0167 seconds, in the first frame, so the load is due near 0.2167.
  // One frame of tolerance either way allows 0.2 to 0.2333.
  EXPECT_NEAR(g_loadedAt, 0.2 + 1.0 / 60, 1.0 / 60 + 1e-9);  // started in the first frame
  EXPECT_EQ(BuildScenes::activeIndex(), 1);
  EXPECT_TRUE(backend.shown.empty());
  // Another full second shows that the load does not repeat.
  run(1);
  EXPECT_EQ(g_nextLoads, 1);
}

TEST_F(FramePeripheryHandOver, LowMemoryWarnsAndLoadsOnlyOnceAnswered) {
  // Clicking the button and dismissing the dialog must both lead on to the next scene.
  for (bool click : {true, false}) {
    SCOPED_TRACE(click ? "clicked" : "dismissed");
    g_nextLoads = 0;
    backend.shown.clear();
    // The list is emptied so that index 0 below is the dialog of this round.
    backend.openDialogs.clear();
    // The load in the first round made Next the active scene. Without going back to 0 there would
    // be no following scene for the second round to load.
    BuildScenes::setActiveIndex(0);
    plat::Application::setSystemMemorySize(199);
    // Keeps the dialog unanswered until the test clicks or dismisses it.
    backend.leaveOpen();
    plat::SceneObject boot = plat::SceneObject::create("Boot");
    boot.addComponent<LoadNextSceneOnStart>();
    // A full second is well over the usual wait of 0.2 seconds, so a load still missing afterwards
    // is being held back by the dialog.
    run(1);
    ASSERT_EQ(backend.shown.size(), 1u);
    EXPECT_EQ(backend.shown[0].title, "Warning!");
    EXPECT_EQ(backend.shown[0].message, "Device memory very low; game might not start - 199");
    EXPECT_EQ(backend.shown[0].firstButton, "OK");
    EXPECT_EQ(backend.shown[0].buttonCount(), 1);
    EXPECT_EQ(g_nextLoads, 0);
    if (click) backend.openDialogs[0].clicked(0);
    else backend.openDialogs[0].dismissed();
    // 3 frames are enough: once answered, the load does not sit through the 0.2 seconds again.
    run(0.05);
    EXPECT_EQ(g_nextLoads, 1);
    run(1);
    EXPECT_EQ(g_nextLoads, 1);
    plat::SceneObject::destroyImmediate(boot);
  }
}

// The dialog can outlive the component that opened it. Its answer then arrives after the component
// is destroyed and must neither reach it nor load a scene.
TEST_F(FramePeripheryHandOver, AWarningAnsweredAfterTheStartSceneWentLoadsNothing) {
  plat::Application::setSystemMemorySize(64);
  backend.leaveOpen();
  plat::SceneObject boot = plat::SceneObject::create("Boot");
  boot.addComponent<LoadNextSceneOnStart>();
  // 6 frames let the component start and put up its warning before its object is destroyed.
  run(0.1);
  plat::SceneObject::destroyImmediate(boot);
  backend.openDialogs[0].clicked(0);
  run(0.1);
  EXPECT_EQ(g_nextLoads, 0);
}

// --- shape, turn and place ---

class FramePeripherySceneHelpers : public periphery::EngineTest {};

TEST_F(FramePeripherySceneHelpers, SplashHalvesOnlyOnScreensExactly480Wide) {
  struct Case {
    int width;
    float scale;
  };
  // The neighbours 479 and 481 show that the width is compared for equality and not as a limit.
  // Starting from 2, the scale becomes 1 at 480 and stays 2 otherwise.
  for (const Case c : {Case{479, 2}, Case{480, 1}, Case{481, 2}}) {
    SCOPED_TRACE(c.width);
    plat::Screen::setSize(c.width, 800);
    plat::SceneObject splash = plat::SceneObject::create("Splash");
    splash.transform().setLocalScale({2, 2, 2});
    splash.addComponent<SplashScale>();
    // No frame has run, so the scaling must be done by the time addComponent returns.
    EXPECT_EQ(splash.transform().localScale(), (plat::Vector3{c.scale, c.scale, c.scale}));
  }
}

// The heading around the vertical axis in degrees, from 0 up to 360: forward along +z gives 0 and
// along +x gives 90. atan2 returns negative angles for the other half, so -90 is turned into 270.
float yawDegrees(plat::SceneObject o) {
  const plat::Vector3 f = o.transform().forward();
  float a = std::atan2(f.x, f.z) * 57.29578f;
  return a < 0 ? a + 360 : a;
}

TEST_F(FramePeripherySceneHelpers, SpinnerTurnsAboutFourDegreesPerFrameAtAnyRate) {
  struct Case {
    double fps;
    // At 60 frames a second this is 60 x (4 + 1/60) = 241, at 30 it is 30 x (4 + 1/30) = 121. Both
    // are below 360, so one second of turning cannot be mistaken for a full circle more or less.
    float degreesPerSecond;  // frames x (4 + the frame time)
  };
  for (const Case c : {Case{60, 241}, Case{30, 121}}) {
    SCOPED_TRACE(c.fps);
    driver.setFrameRate(c.fps);
    plat::SceneObject key = plat::SceneObject::create("Key");
    key.addComponent<WindUpKeySpinner>();
    driver.step();  // start (a random angle) and the first turn
    const float before = yawDegrees(key);
    driver.runFrames(static_cast<int>(c.fps));
    // The difference of two headings can be negative; adding 720 makes it positive before fmod
    // without changing the angle. From 300 to 181 is -119, which becomes 601 and then 241.
    const float turned = std::fmod(yawDegrees(key) - before + 720.0f, 360.0f);
    EXPECT_NEAR(turned, c.degreesPerSecond, 0.05f);
    plat::SceneObject::destroyImmediate(key);
  }
}

TEST_F(FramePeripherySceneHelpers, SpinnerStartsAtARandomWholeAngle) {
  std::vector<float> starts;
  for (uint64_t seed : {1u, 2u, 3u}) {
    plat::Random::initState(seed);
    plat::SceneObject key = plat::SceneObject::create("Key");
    WindUpKeySpinner* s = key.addComponent<WindUpKeySpinner>();
    // start() is called by hand without running a frame, so the angle is read before any turning
    // is added to it.
    s->start();
    const float a = yawDegrees(key);
    EXPECT_NEAR(a, std::round(a), 1e-3);
    starts.push_back(a);
    plat::SceneObject::destroyImmediate(key);
  }
  // Two seeds may happen to give the same angle; the check fails only if all three agree.
  EXPECT_FALSE(starts[0] == starts[1] && starts[1] == starts[2]);
}

TEST_F(FramePeripherySceneHelpers, RotateVisualFollowsScaledTime) {
  plat::SceneObject o = plat::SceneObject::create("Visual");
  RotateVisual* r = o.addComponent<RotateVisual>();
  // Degrees per second: 60 frames of 1/60 second turn the object by 90.
  r->y = 90;
  driver.step();
  const float before = yawDegrees(o);
  driver.runFrames(60);
  EXPECT_NEAR(std::fmod(yawDegrees(o) - before + 360.0f, 360.0f), 90.0f, 0.05f);
  // With the time scale at 0 the 30 extra frames must add nothing, so the same 90 degrees are
  // expected again.
  plat::Time::setTimeScale(0);
  driver.runFrames(30);
  EXPECT_NEAR(std::fmod(yawDegrees(o) - before + 360.0f, 360.0f), 90.0f, 0.05f);
  // The time scale is global and is set back to its normal value for whatever runs next.
  plat::Time::setTimeScale(1);
}

TEST_F(FramePeripherySceneHelpers, PlatformAndBuildGates) {
  // The gates come with a scene's template, their fields set there; they act when the copy wakes.
  struct Case {
    const char* name;
    std::vector<plat::PlatformId> allowed;
    bool withTargets;
    bool active;
  };
  const Case cases[] = {
      {"no allowed platforms", {}, true, true},
      {"this platform allowed", {plat::PlatformId::Android, plat::PlatformId::Headless}, true, true},
      {"another platform only", {plat::PlatformId::Android}, true, false},
      {"no targets", {plat::PlatformId::Android}, false, true},
  };
  // Passing false keeps the child's local placement instead of its world placement.
  auto child = [](plat::SceneObject parent, const char* name) {
    plat::SceneObject o = plat::SceneObject::create(name);
    o.transform().setParent(parent.transform(), false);
    return o;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case is captured by value because the builder is stored with the template. The same path
    // is registered again for every case, so the load must give the newest one.
    plat::Resources::registerTemplate("Tests/PlatformGate", [c, child](plat::SceneObject root) {
      plat::SceneObject a = child(root, "A");
      plat::SceneObject b = child(root, "B");
      plat::SceneObject holder = child(root, "Gate");
      holder.setActive(false);  // the scene keeps its gate object inactive
      auto* gate = holder.addComponent<EnabledOnPlatform>();
      gate->allowedPlatforms = c.allowed;
      // The targets set here are the template's own children, but the checks look at the copy's.
      // Instantiating must therefore point the copied gate at the copied children.
      if (c.withTargets) gate->targets = {a, b};
    });
    plat::SceneObject scene = plat::SceneObject::instantiate(plat::Resources::load<plat::Template>("Tests/PlatformGate"));
    // In the second to last case the targets are switched off although the gate's own object is
    // inactive, so the gate may not depend on being active.
    EXPECT_EQ(scene.transform().find("A").object().activeSelf(), c.active);
    EXPECT_EQ(scene.transform().find("B").object().activeSelf(), c.active);
  }
  for (bool debug : {true, false}) {
    SCOPED_TRACE(debug ? "debug build" : "release build");
    plat::Application::setDebugBuild(debug);
    plat::Resources::registerTemplate("Tests/BuildGate", [child](plat::SceneObject root) {
      // The tool stays active in a debug build and is switched off in a release build, so the flag
      // itself is the expected state.
      plat::SceneObject tool = child(root, "DevTool");
      child(root, "Gate").addComponent<DisableOnReleaseBuild>()->targets = {tool};
    });
    plat::SceneObject scene = plat::SceneObject::instantiate(plat::Resources::load<plat::Template>("Tests/BuildGate"));
    EXPECT_EQ(scene.transform().find("DevTool").object().activeSelf(), debug);
  }
}

TEST_F(FramePeripherySceneHelpers, LifetimeAndFacing) {
  plat::SceneObject kept = plat::SceneObject::create("Kept");
  kept.addComponent<KeepBetweenScenes>();
  plat::SceneObject timed = plat::SceneObject::create("Timed");
  timed.addComponent<DestroyThisTimedCs>()->time = 0.5f;
  // At 0.4 seconds the object is still within its 0.5; the next 0.2 bring it to 0.6 and past the
  // end.
  driver.runSeconds(0.4);
  EXPECT_TRUE(timed.alive());
  driver.runSeconds(0.2);
  EXPECT_FALSE(timed.alive());
  // Clears the scene's objects the way a scene change would; the kept one has to survive this.
  plat::Engine::destroySceneObjects();
  EXPECT_TRUE(kept.alive());

  plat::SceneObject turner = plat::SceneObject::create("Turner");
  plat::SceneObject target = plat::SceneObject::create("Target", {10, 0, 0}, plat::Quaternion::identity());
  LookAtTool* look = turner.addComponent<LookAtTool>();
  look->reset();
  look->target = target.transform();
  look->lookAtTarget();
  // The turner stands at the origin and the target on the +x axis, so its forward direction must
  // become (1, 0, 0).
  const plat::Vector3 f = turner.transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
}

TEST_F(FramePeripherySceneHelpers, WebAddressesGoThroughThePlatformsOpener) {
  plat::RecordingUrlHandler recorder;
  plat::UrlOpener opener(recorder);
  OpenWindowScript* script = plat::SceneObject::create("Link").addComponent<OpenWindowScript>();
  {
    testsupport::LogCapture log;
    // Without an attached opener the call returns false and warns, even for an address that would
    // otherwise be accepted.
    EXPECT_FALSE(script->openLink("https://example.org/"));  // nothing attached yet
    EXPECT_EQ(log.count(plat::LogLevel::Warning), 1);
  }
  FrameServices::setUrlOpener(&opener);
  testsupport::LogCapture log;
  EXPECT_TRUE(script->openLink("https://example.org/tenors"));
  EXPECT_TRUE(script->openLink("http://example.org/"));
  EXPECT_FALSE(script->openLink("file:///etc/passwd"));
  EXPECT_FALSE(script->openLink("javascript:alert(1)"));
  EXPECT_FALSE(script->openLink("example.org; rm -rf ~"));
  // The recorder must hold just the https and http addresses; the file, script and scheme-less
  // ones never get that far.
  ASSERT_EQ(recorder.opened.size(), 2u);
  // rfind with position 0 is a starts-with test, so text added after the address does not matter.
  EXPECT_EQ(recorder.opened[0].rfind("https://example.org/tenors", 0), 0u);
}

TEST_F(FramePeripherySceneHelpers, CrossPromoWidgets) {
  plat::Mesh mesh;
  // The mesh begins with a triangle in it, so the empty lists below show that populateMesh clears
  // what was there. The widget catches touches without drawing anything.
  mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.setTriangles({0, 1, 2});
  TouchablEcomponent* catcher = plat::SceneObject::create("Catcher").addComponent<TouchablEcomponent>();
  catcher->populateMesh(mesh);
  EXPECT_TRUE(mesh.vertices().empty());
  EXPECT_TRUE(mesh.triangles().empty());
  // The point lies far off any usual screen and still counts as a hit.
  EXPECT_TRUE(catcher->isRaycastLocationValid({-5, 99999}));

  plat::SceneObject badge = plat::SceneObject::create("Badge");
  auto* image = badge.addComponent<plat::MeshRenderer>();
  auto* selector = badge.addComponent<BadgeSelector>();
  selector->image = image;
  selector->androidTex = std::make_shared<plat::Texture>("UI/badge-android", 4, 4);
  selector->iosTex = std::make_shared<plat::Texture>("UI/badge-ios", 4, 4);
  // The image and textures are set after the component is added, and the badge is chosen during
  // this frame.
  driver.step();
  ASSERT_NE(image->activeMaterial(), nullptr);
  EXPECT_EQ(image->activeMaterial()->mainTexture, selector->androidTex);
}

TEST_F(FramePeripherySceneHelpers, PerFrameComponentsAllocateNothing) {
  plat::SceneObject::create("Key").addComponent<WindUpKeySpinner>();
  plat::SceneObject::create("Visual").addComponent<RotateVisual>()->x = 30;
  plat::SceneObject::create("Report").addComponent<ScalingDebug>();
  plat::SceneObject::create("Back").addComponent<BackStack>();
  StopWatch::start(0);
  // The first frames start the components and may allocate, so they run before the counter exists.
  driver.runFrames(5);
  testsupport::AllocationCounter counter;
  driver.runFrames(60);
  EXPECT_EQ(counter.count(), 0);
  // 65 frames at 60 a second are about 1.08 seconds, which shows the watch kept running through
  // the counted frames.
  EXPECT_GT(StopWatch::getTimeFloat(), 1.0f);
}

}  // namespace
