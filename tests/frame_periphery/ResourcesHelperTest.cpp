/*
 * Checks the ResourcesHelper loaders against templates, assets and files that the tests register
 * themselves. Folder loaders hand back their finds in the reverse of the load order, leave out
 * what lacks the component or fails to load, and warn once if anything was left out. Template
 * loaders return the component inside the template itself, while the instantiating ones make live
 * scene objects. Registrations are shared through plat::Resources, so a test that registers the
 * kit repeatedly clears them first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/ResourcesHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "tests/frame_periphery/PeripheryTestSupport.h"

namespace {

// A component that carries a number, so a test can tell which template or copy it came from.
class Marker : public plat::Behaviour {
 public:
  int id = 0;
};

// A kind of asset loaded from "<path>.blob" files; a file holding "bad" does not load.
class Blob {
 public:
  explicit Blob(std::string t) : text(std::move(t)) {}
  std::string text;
};

// Registers the templates Kit/a, Kit/b and Kit/c for ids 1, 2 and 3; the ids listed in withMarker
// get a Marker, the others stay bare. With {1, 3}, Kit/b is the bare one.
void registerKit(const std::vector<int>& withMarker) {
  for (int id : {1, 2, 3}) {
    const bool marked = std::find(withMarker.begin(), withMarker.end(), id) != withMarker.end();
    plat::Resources::registerTemplate("Kit/" + std::string(1, static_cast<char>('a' + id - 1)),
                                      [id, marked](plat::SceneObject root) {
                                        // The id and the flag are captured by value because the
                                        // builder is stored and may run after this loop has ended.
                                        if (marked) root.addComponent<Marker>()->id = id;
                                      });
  }
}

// A null entry becomes -1, so it shows up as a mismatch in the comparison instead of crashing the
// test.
std::vector<int> ids(const std::vector<Marker*>& markers) {
  std::vector<int> out;
  for (Marker* m : markers) out.push_back(m ? m->id : -1);
  return out;
}

class FramePeripheryResources : public periphery::EngineTest {};

TEST_F(FramePeripheryResources, FolderLoadersGiveTheReverseOfTheLoadOrderAndWarnOnceWhenShort) {
  struct Case {
    const char* name;
    std::vector<int> marked;
    bool copy;
    std::vector<int> expected;
    int warnings;
  };
  // With {1, 3} marked the load order is a, b, c; b has no Marker and drops out, and the rest
  // reversed gives {3, 1}. Two missing components still make one warning, not two.
  const Case cases[] = {
      {"template components, all present", {1, 2, 3}, false, {3, 2, 1}, 0},
      {"template components, one missing", {1, 3}, false, {3, 1}, 1},
      {"copied components, all present", {1, 2, 3}, true, {3, 2, 1}, 0},
      {"copied components, two missing", {2}, true, {2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one engine, so the kit of the previous case has to go before a different one
    // is registered.
    plat::Resources::clearForTests();
    registerKit(c.marked);
    testsupport::LogCapture log;
    const std::vector<Marker*> found = c.copy ? ResourcesHelper::LoadAndInstantiateAllTemplateComponents<Marker>("Kit")
                                              : ResourcesHelper::LoadAllTemplateComponents<Marker>("Kit");
    EXPECT_EQ(ids(found), c.expected);
    EXPECT_EQ(log.countContaining(plat::LogLevel::Warning, "Loaded more objects than found components; check the folder"),
              c.warnings);
    // Template components are read from the templates; copies are live objects of the scene, and the copies
    // without the component stay too.
    EXPECT_EQ(plat::SceneObject::find("a").alive(), c.copy);
    EXPECT_EQ(plat::SceneObject::find("b").alive(), c.copy);
    for (Marker* m : found) EXPECT_EQ(m->object().activeInHierarchy(), c.copy);
    // Live copies are found by name, so leftovers would make the alive() checks of a later case
    // pass or fail wrongly. The inner loop repeats until no object of that name is left.
    for (const char* n : {"a", "b", "c"})
      while (plat::SceneObject o = plat::SceneObject::find(n)) plat::SceneObject::destroyImmediate(o);
  }
}

TEST_F(FramePeripheryResources, TemplateComponentIsTheSameEveryTimeAndMakesNoLiveCopy) {
  registerKit({1, 2, 3});
  Marker* first = ResourcesHelper::LoadTemplateComponent<Marker>("Kit/b");
  ASSERT_NE(first, nullptr);
  // Writing through the pointer changes the template's own component. Both ways of loading must
  // then see 42, which a fresh copy made per call would not show.
  first->id = 42;
  EXPECT_EQ(ResourcesHelper::Load<Marker>("Kit/b"), first);
  EXPECT_EQ(ResourcesHelper::LoadTemplateComponent<Marker>("Kit/b")->id, 42);
  EXPECT_FALSE(plat::SceneObject::find("b").alive());
  // Frames go by without the template's component stepping.
  driver.runFrames(2);
  // The template's root object is inactive in its own right, not through a parent.
  EXPECT_FALSE(first->object().activeSelf());
}

TEST_F(FramePeripheryResources, AssetFolderLoaderWarnsWithTheTypeNameWhenAnAssetDoesNotLoad) {
  // The process id in the folder name keeps test processes running at the same time apart.
  const auto root = std::filesystem::temp_directory_path() / ("periphery-res-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Blobs");
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the folder is loaded.
  for (auto [name, text] : {std::pair{"a", "one"}, {"b", "bad"}, {"c", "three"}}) std::ofstream(root / "Blobs" / (std::string(name) + ".blob")) << text;
  plat::Resources::setRoot(root.string());
  plat::Resources::registerLoader<Blob>(".blob", [](const std::string&, const std::string& file) -> std::shared_ptr<Blob> {
    std::ifstream in(file);
    std::string text;
    in >> text;
    // A null result is how this loader reports that an asset did not load; the helper must skip it
    // rather than pass it on.
    return text == "bad" ? nullptr : std::make_shared<Blob>(text);
  });
  testsupport::LogCapture log;
  const auto blobs = ResourcesHelper::LoadAllAssetsOfType<Blob>("Blobs");
  // The checks below index the list, so a wrong size has to stop the test here.
  ASSERT_EQ(blobs.size(), 2u);
  // The files load as a, b, c; b is dropped and the other two are reversed, which puts the text of
  // c first.
  EXPECT_EQ(blobs[0]->text, "three");
  EXPECT_EQ(blobs[1]->text, "one");
  EXPECT_EQ(log.countContaining(plat::LogLevel::Warning, "Loaded more objects than were able to be converted into: "), 1);
  EXPECT_EQ(log.countContaining(plat::LogLevel::Warning, "Blob"), 1);
  std::filesystem::remove_all(root);
}

TEST_F(FramePeripheryResources, TypedAssetsComeLastFirstAndAnEmptyFolderIsQuiet) {
  // The order of registration differs from the order by name on purpose of the check: the result
  // must follow the names.
  for (const char* n : {"one", "two", "three"})
    plat::Resources::registerResource<plat::TextAsset>(std::string("Notes/") + n, std::make_shared<plat::TextAsset>(n));
  testsupport::LogCapture log;
  const auto notes = ResourcesHelper::LoadAllAssetsOfType<plat::TextAsset>("Notes");
  ASSERT_EQ(notes.size(), 3u);
  // Loaded by name: one, three, two.
  EXPECT_EQ(notes[0]->text(), "two");
  EXPECT_EQ(notes[1]->text(), "three");
  EXPECT_EQ(notes[2]->text(), "one");
  EXPECT_TRUE(ResourcesHelper::LoadAllAssetsOfType<plat::TextAsset>("Empty").empty());
  EXPECT_TRUE(ResourcesHelper::LoadAllTemplateComponents<Marker>("Empty").empty());
  // An empty folder has nothing that could fall short, so it gives an empty list without a
  // warning.
  EXPECT_EQ(log.count(plat::LogLevel::Warning), 0);
}

TEST_F(FramePeripheryResources, MissingResourcesGiveEmptyResultsAndMakeNothing) {
  struct Case {
    const char* name;
    // Runs one loader on a path that is not registered and tells whether its result was empty.
    std::function<bool()> empty;
    // The plain instantiating calls log an error for a missing path; the lookups by component or
    // asset type stay silent and expect 0. Asking for three copies still gives one error, not
    // three.
    int errors;
  };
  const Case cases[] = {
      {"LoadAndInstantiate", [] { return !ResourcesHelper::LoadAndInstantiate("Nowhere/Thing").alive(); }, 1},
      {"LoadAndInstantiate placed",
       [] { return !ResourcesHelper::LoadAndInstantiate("Nowhere/Thing", {1, 2, 3}, plat::Quaternion::identity()).alive(); }, 1},
      {"LoadAndInstantiateMany", [] { return ResourcesHelper::LoadAndInstantiateMany("Nowhere/Thing", 3).empty(); }, 1},
      {"InstantiateGetComponent", [] { return ResourcesHelper::InstantiateGetComponent<Marker>("Nowhere/Thing") == nullptr; }, 0},
      {"LoadTemplateComponent", [] { return ResourcesHelper::LoadTemplateComponent<Marker>("Nowhere/Thing") == nullptr; }, 0},
      {"Load of a component", [] { return ResourcesHelper::Load<Marker>("Nowhere/Thing") == nullptr; }, 0},
      {"Load of an asset", [] { return ResourcesHelper::Load<plat::TextAsset>("Nowhere/Thing") == nullptr; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture log;
    // The count is taken before the call, so a stray object created on the way to an empty result
    // would show up as a difference.
    const int before = plat::Engine::stats().liveObjects;
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(plat::Engine::stats().liveObjects, before);
    EXPECT_EQ(log.count(plat::LogLevel::Error), c.errors);
    // This equals the total error count above, so every error logged must name the path.
    EXPECT_EQ(log.countContaining(plat::LogLevel::Error, "Nowhere/Thing"), c.errors);
  }
}

TEST_F(FramePeripheryResources, CopiesArePlacedCountedAndParented) {
  plat::Resources::registerTemplate("Props/Box", [](plat::SceneObject root) {
    root.addComponent<Marker>()->id = 7;
    // The template has a position of its own, so the placed copy shows that the position passed in
    // wins over it.
    root.transform().setLocalPosition({5, 0, 0});
  });
  plat::SceneObject placed = ResourcesHelper::LoadAndInstantiate("Props/Box", {1, 2, 3}, plat::Quaternion::identity());
  EXPECT_EQ(placed.transform().position(), (plat::Vector3{1, 2, 3}));

  const auto many = ResourcesHelper::LoadAndInstantiateMany("Props/Box", 3);
  ASSERT_EQ(many.size(), 3u);
  EXPECT_FALSE(many[0] == many[1]);
  // A count of zero gives an empty list even though the template exists.
  EXPECT_TRUE(ResourcesHelper::LoadAndInstantiateMany("Props/Box", 0).empty());

  Marker* m = ResourcesHelper::InstantiateGetComponent<Marker>("Props/Box");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->id, 7);
  EXPECT_TRUE(m->object().activeInHierarchy());

  plat::SceneObject parent = plat::SceneObject::create("Parent", {10, 0, 0}, plat::Quaternion::identity());
  plat::SceneObject child = ResourcesHelper::InstantiateAndParent(placed, parent.transform());
  EXPECT_EQ(child.transform().parent(), parent.transform());
  // The world position is kept under the new parent. With the parent at (10, 0, 0), the child's
  // local position has to become (-9, 2, 3).
  EXPECT_EQ(child.transform().position(), (plat::Vector3{1, 2, 3}));
}

}  // namespace
