// Component handles kept across frames, and behaviours of template copies that are configured before
// they wake. Every object here is built through a template, the way the game makes its actors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "tests/platform_core/Fixture.h"

using namespace plat;

namespace {

class Target : public Behaviour {
 public:
  int hits = 0;
};

class LoudTarget : public Target {};

// Counts its awakes, starts, steps and onDestroys.
class Lent : public Behaviour {
 public:
  int awakes = 0, starts = 0, steps = 0, destroys = 0;
  void awake() override { ++awakes; }
  void start() override { ++starts; }
  void update() override { ++steps; }
  void onDestroy() override { ++destroys; }
};

// Holds a handle to another object's Target and pokes it every frame while it is there.
class Chaser : public Behaviour {
 public:
  ComponentHandle<Target> target;
  int framesWithTarget = 0, framesWithout = 0;
  void update() override {
    if (Target* t = target.get()) {
      ++t->hits;
      ++framesWithTarget;
    } else {
      ++framesWithout;
    }
  }
};

// What a behaviour saw of its own fields when it woke.
struct Seen {
  int level = -1;
  std::string label;
  bool childThere = false;
};

class Gauge : public Behaviour {
 public:
  int level = 0;
  std::string label;
  static std::vector<Seen>* sink;  // where awake reports

  bool setField(std::string_view key, std::string_view value) override {
    if (key == "level") {
      char* end = nullptr;
      std::string v(value);
      long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end) return false;
      level = static_cast<int>(n);
      return true;
    }
    if (key == "label") {
      label.assign(value);
      return true;
    }
    return false;
  }
  void awake() override {
    if (sink) sink->push_back({level, label, transform().find("Dial").alive()});
  }
};
std::vector<Seen>* Gauge::sink = nullptr;

class KeptReferences : public coretest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Gauge::sink = &woke;
    Resources::registerFactory("Gauge", [] { return std::make_unique<Gauge>(); });
    Resources::registerTemplate("Objects/Target", [](SceneObject root) { root.addComponent<LoudTarget>(); });
    Resources::registerTemplate("Objects/Chaser", [](SceneObject root) { root.addComponent<Chaser>(); });
  }
  void TearDown() override {
    Gauge::sink = nullptr;
    EngineTest::TearDown();
  }
  SceneObject make(const char* path) { return SceneObject::instantiate(Resources::load<Template>(path)); }
  std::vector<Seen> woke;
};

}  // namespace

TEST_F(KeptReferences, HandleReadsEmptyOnceItsComponentIsGone) {
  struct Case {
    const char* name;
    std::function<void(SceneObject target)> endIt;
    int framesAlive;  // frames in which the chaser still reaches the target after endIt
  };
  std::unique_ptr<Component> detached;
  const Case cases[] = {
      {"destroy", [](SceneObject t) { SceneObject::destroy(t); }, 1},
      {"detachComponent", [&](SceneObject t) { detached = t.detachComponent(t.getComponent<Target>()); }, 0},
      {"destroyImmediate", [](SceneObject t) { SceneObject::destroyImmediate(t); }, 0},
      {"removeComponent", [](SceneObject t) { t.removeComponent(t.getComponent<Target>()); }, 1},
      {"parent destroyed", [](SceneObject t) { SceneObject::destroy(t.transform().parent().object()); }, 1},
      {"after 0.1 s", [](SceneObject t) { SceneObject::destroy(t, 0.1); }, 5},
      {"scene unloaded", [](SceneObject) { Engine::destroySceneObjects(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject holder = SceneObject::create("Holder");
    SceneObject target = make("Objects/Target");
    target.transform().setParent(holder.transform());
    SceneObject chaser = make("Objects/Chaser");
    SceneObject::dontDestroyOnLoad(chaser);
    auto* chase = chaser.getComponent<Chaser>();
    ASSERT_NE(chase, nullptr);
    chase->target = target.getComponent<Target>();
    ComponentHandle<Behaviour> asBehaviour = chase->target;  // a handle to a base reads the same
    Engine::runFrame(0.02);
    EXPECT_EQ(chase->framesWithTarget, 1);

    c.endIt(target);
    for (int i = 0; i < 10; ++i) Engine::runFrame(0.02);
    EXPECT_EQ(chase->framesWithTarget, 1 + c.framesAlive);
    EXPECT_EQ(chase->framesWithout, 10 - c.framesAlive);
    EXPECT_EQ(chase->target.get(), nullptr);
    EXPECT_FALSE(chase->target);
    EXPECT_FALSE(asBehaviour.alive());
    EXPECT_FALSE(chase->target.object().alive());

    // The table's slots are reused by new components; the old handle stays empty.
    SceneObject next = make("Objects/Target");
    ComponentHandle<Target> fresh = next.getComponent<Target>();
    EXPECT_TRUE(fresh);
    EXPECT_EQ(fresh.object(), next);
    EXPECT_FALSE(chase->target);
    EXPECT_FALSE(fresh == chase->target);
    SceneObject::destroyImmediate(chaser);
    Engine::destroySceneObjects();
  }
  ComponentHandle<Target> none;
  ComponentHandle<Target> fromNull = static_cast<Target*>(nullptr);
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_FALSE(fromNull.object().alive());
  EXPECT_TRUE(none == fromNull);
}

TEST_F(KeptReferences, TemplateBehavioursAreConfiguredBeforeTheyWake) {
  // By name with settings, by type with fields set in the builder; the tree is whole when they wake.
  Resources::registerTemplate("Objects/Meter", [](SceneObject root) {
    Resources::addBehaviour(root, "Gauge", "level=3 label=high");
    auto* typed = root.addComponent<Gauge>();
    typed->level = 7;
    typed->label = "typed";
    SceneObject dial = SceneObject::create("Dial");
    dial.transform().setParent(root.transform(), false);
  });
  SceneObject meter = make("Objects/Meter");
  ASSERT_EQ(woke.size(), 2u);
  EXPECT_EQ(woke[0].level, 3);
  EXPECT_EQ(woke[0].label, "high");
  EXPECT_TRUE(woke[0].childThere);
  EXPECT_EQ(woke[1].level, 7);
  EXPECT_EQ(woke[1].label, "typed");
  EXPECT_TRUE(woke[1].childThere);
  EXPECT_EQ(log.count(LogLevel::Warning), 0);

  // A copy of the built object remakes the named one with its settings.
  woke.clear();
  SceneObject copy = SceneObject::instantiate(meter);
  ASSERT_GE(woke.size(), 1u);
  EXPECT_EQ(woke[0].level, 3);
  EXPECT_EQ(woke[0].label, "high");
  EXPECT_EQ(static_cast<Gauge*>(copy.componentAt(0))->settings(), "level=3 label=high");

  // Outside a template, addConfigured sets the fields first.
  woke.clear();
  SceneObject plain = SceneObject::create("Plain");
  Gauge* g = plain.addConfigured<Gauge>([](Gauge& gauge) { gauge.level = 11; });
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(woke.size(), 1u);
  EXPECT_EQ(woke[0].level, 11);
  EXPECT_EQ(g->object(), plain);
}

TEST_F(KeptReferences, SettingsThatDoNotApplyAreLoggedAndSkipped) {
  struct Case {
    const char* settings;
    int level;
    const char* label;
    int warnings;
  };
  const Case cases[] = {
      {"level=5", 5, "", 0},
      {"  label=a   level=-2 ", -2, "a", 0},
      {"level=five label=b", 0, "b", 1},  // not a number
      {"depth=2 level=1", 1, "", 1},      // no such field
      {"level label=c =4", 0, "c", 2},    // not key=value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    woke.clear();
    log.clear();
    std::string settings = c.settings;
    Resources::registerTemplate("Objects/Configured",
                                [settings](SceneObject root) { Resources::addBehaviour(root, "Gauge", settings); });
    SceneObject o = make("Objects/Configured");
    ASSERT_EQ(woke.size(), 1u);
    EXPECT_EQ(woke[0].level, c.level);
    EXPECT_EQ(woke[0].label, c.label);
    EXPECT_EQ(log.count(LogLevel::Warning), c.warnings) << log.all();
    EXPECT_NE(o.getComponent<Gauge>(), nullptr);
  }
}

// A component lent from one object to another: taken off at once without its onDestroy, put on the next
// one as a new component is (woken, started, stepped there, found there and no longer on the first),
// with a handle of its own. A removal asked for before it was lent out does not take it off when it
// comes back.
TEST_F(KeptReferences, ADetachedComponentGoesOnAnotherObjectAsANewOne) {
  SceneObject first = SceneObject::create("First");
  SceneObject second = SceneObject::create("Second");
  Lent* lent = first.addComponent<Lent>();
  ASSERT_NE(lent, nullptr);
  Engine::runFrame(0.02);
  auto asLent = [](std::unique_ptr<Component> c) { return std::unique_ptr<Lent>(static_cast<Lent*>(c.release())); };

  first.removeComponent(lent);
  ASSERT_EQ(first.attachKept(asLent(first.detachComponent(lent))), lent);
  Engine::runFrame(0.02);
  EXPECT_EQ(first.getComponent<Lent>(), lent) << "lent out and back within the frame";

  const ComponentHandle<Lent> onFirst = lent;
  std::unique_ptr<Component> kept = first.detachComponent(lent);
  ASSERT_EQ(kept.get(), lent);
  EXPECT_EQ(first.detachComponent(lent), nullptr) << "no longer on it";
  EXPECT_EQ(first.getComponent<Lent>(), nullptr);
  EXPECT_FALSE(onFirst);
  Engine::runFrame(0.02);
  EXPECT_EQ(lent->steps, 2) << "not stepped while off every object";

  EXPECT_EQ(second.attachKept(asLent(std::move(kept))), lent);
  const ComponentHandle<Lent> onSecond = lent;
  EXPECT_EQ(second.getComponent<Lent>(), lent);
  EXPECT_EQ(lent->object(), second);
  for (int i = 0; i < 3; ++i) Engine::runFrame(0.02);
  EXPECT_TRUE(onSecond);
  EXPECT_FALSE(onFirst);
  EXPECT_EQ(lent->awakes, 3);
  EXPECT_EQ(lent->starts, 3);
  EXPECT_EQ(lent->steps, 5);
  EXPECT_EQ(lent->destroys, 0);
  SceneObject::destroyImmediate(second);
  EXPECT_FALSE(onSecond);

  // On a dead object it is freed.
  EXPECT_EQ(second.attachKept(std::make_unique<Lent>()), nullptr);
}
