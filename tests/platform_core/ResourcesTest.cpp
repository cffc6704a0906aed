/*
 * Loads resources from a real folder that the fixture builds afresh for each test and sets as the
 * resource root. Tests ask for a path without its extension and a type, then check the handle and
 * the lines captured in the log. Several tests count log lines exactly, so they clear the log
 * right before the load they measure. The cache is part of what is tested: repeated loads share
 * one object until nothing outside holds it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Png.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"
#include "tests/platform_core/Fixture.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

struct Clip {
  std::string file;
};

class CoreResources : public coretest::EngineTest {
 protected:
  fs::path dir;
  void SetUp() override {
    EngineTest::SetUp();
    // Process id and test name keep tests that run at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("core_resources_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "UI");
    fs::create_directories(dir / "Levels/Opera");
    png("UI/atlas", 256, 128);
    png("Levels/Opera/stage_b", 4, 4);
    png("Levels/Opera/stage_a", 8, 2);
    // A text file beside the textures lets the typed loads show that they pick by kind.
    write("Levels/Opera/notes.txt", "not a texture");
    write("UI/broken.png", "GIF89a, not a png at all....");
    write("UI/UIMaterial.material",
          "# the interface atlas\ntexture UI/atlas\ncolor 1 0.5 0.25 0.75\nscale 2 3\noffset 0.5 0\n"
          "transparent 0\nlit 1\nshininess 7\ncolor red\n");
    write("Fonts/info.txt", "line one\nline two\n");
    Resources::setRoot(dir.string());
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(dir);
  }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it. Binary mode keeps the bytes as given, which the damaged PNGs depend on.
    std::ofstream(dir / rel, std::ios::binary) << text;
  }
  void png(const std::string& rel, int w, int h) {
    fs::create_directories((dir / rel).parent_path());
    // Four bytes per pixel, all 200.
    const std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4), 200);
    ASSERT_TRUE(image::savePng((dir / (rel + ".png")).string(), pixels.data(), w, h));
  }
  std::string read(const std::string& rel) {
    std::ifstream in(dir / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace

TEST_F(CoreResources, AMissingResourceGivesAnEmptyHandleAndOneWarning) {
  struct Case {
    const char* path;
    // load is a template, so each row wraps its own call to choose the resource type.
    std::function<bool()> loadsNothing;
  };
  const Case cases[] = {
      {"UI/Missing", [] { return !Resources::load<Texture>("UI/Missing"); }},
      {"UI/NoMaterial", [] { return !Resources::load<Material>("UI/NoMaterial"); }},
      {"Fonts/Badad/properties", [] { return !Resources::load<TextAsset>("Fonts/Badad/properties"); }},
      {"Objects/Nothing", [] { return !Resources::load<Template>("Objects/Nothing"); }},
      {"Meshes/None", [] { return !Resources::load<Mesh>("Meshes/None"); }},
      {"UI/atlas", [] { return !Resources::load<TextAsset>("UI/atlas"); }},  // there, but not as text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    log.clear();
    EXPECT_TRUE(c.loadsNothing());
    // Exactly one line per failed load, and it must name the path that was asked for.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find(c.path), std::string::npos) << log.lines()[0].text;
  }
  // Nothing that is missing crashes: an empty template instantiates to an empty handle.
  EXPECT_FALSE(SceneObject::instantiate(Resources::load<Template>("Objects/Nothing")).alive());
}

TEST_F(CoreResources, PathsThatLeaveTheResourceFolderAreRefused) {
  // A real file next to the resource folder, with an extension text assets use, so the climbing
  // paths below point at something that exists. Its name contains the folder's, which keeps
  // parallel tests apart.
  const fs::path outside = dir.parent_path() / ("outside_" + dir.filename().string() + ".txt");
  std::ofstream(outside) << "not the game's";
  const std::string outsideName = outside.stem().string();
  // The second path climbs out only after entering a subfolder, so looking at the start of a path
  // is not enough to refuse it.
  const std::string cases[] = {
      "../" + outsideName,
      "UI/../../" + outsideName,
      "/UI/atlas",                    // absolute, though the file is there under the folder
      (dir / "Fonts/info").string(),  // absolute, the folder's own file
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    log.clear();
    EXPECT_FALSE(Resources::load<TextAsset>(path));
    EXPECT_FALSE(Resources::load<Texture>(path));
    // One refusal for each of the two loads above.
    EXPECT_EQ(log.countContaining(LogLevel::Warning, "refused"), 2) << log.all();
  }
  log.clear();
  // Both folder names lead to the parent of the root: "Fonts/../.." enters one level and climbs
  // two.
  EXPECT_TRUE(Resources::loadAll<TextAsset>("..").empty());
  EXPECT_TRUE(Resources::loadAll<TextAsset>("Fonts/../..").empty());
  EXPECT_EQ(log.countContaining(LogLevel::Warning, "refused"), 2) << log.all();
  // Inside the folder all is as before.
  EXPECT_TRUE(Resources::load<Texture>("UI/atlas"));
  // Listing a folder accepts a leading slash and reads it from the resource root, while loading a
  // single path with one is refused above. The one text is Fonts/info.txt.
  EXPECT_EQ(Resources::loadAll<TextAsset>("/Fonts").size(), 1u);
  fs::remove(outside);
}

TEST_F(CoreResources, TexturesMaterialsAndTextsLoadByPath) {
  auto tex = Resources::load<Texture>("UI/atlas");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 256);
  EXPECT_EQ(tex->height(), 128);
  EXPECT_EQ(tex->path(), "UI/atlas");
  // Handles compare by address, so this demands the same object and not merely an equal picture.
  EXPECT_EQ(Resources::load<Texture>("UI/atlas"), tex);  // cached

  auto mat = Resources::load<Material>("UI/UIMaterial");
  ASSERT_TRUE(mat);
  EXPECT_EQ(mat->name, "UIMaterial");
  // The material finds its texture through the same cache, so it shares the object loaded above.
  EXPECT_EQ(mat->mainTexture, tex);
  EXPECT_EQ(mat->color, Color(1, 0.5f, 0.25f, 0.75f));
  EXPECT_EQ(mat->textureScale, Vector2(2, 3));
  EXPECT_EQ(mat->textureOffset, Vector2(0.5f, 0));
  EXPECT_FALSE(mat->transparent);
  EXPECT_TRUE(mat->lit);
  // "shininess 7" and "color red", in one line.
  ASSERT_EQ(log.count(LogLevel::Warning), 1) << log.all();
  EXPECT_EQ(log.countContaining("'UI/UIMaterial': 2 lines not understood (the first: line 8 \"shininess 7\")"), 1)
      << log.all();

  auto text = Resources::load<TextAsset>("Fonts/info");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "line one\nline two\n");

  log.clear();
  EXPECT_FALSE(Resources::load<Texture>("UI/broken"));
  ASSERT_EQ(log.size(), 1u);  // the loader's error, and no second line
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
}

TEST_F(CoreResources, LoadAllIsSortedByNameAndTyped) {
  // A texture that exists only in memory, named to sort between the two files, so the list has to
  // merge both sources before sorting.
  Resources::registerResource<Texture>("Levels/Opera/stage_aa", std::make_shared<Texture>("Levels/Opera/stage_aa", 1, 1));
  auto all = Resources::loadAll<Texture>("Levels/Opera/");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->path(), "Levels/Opera/stage_a");
  EXPECT_EQ(all[1]->path(), "Levels/Opera/stage_aa");
  EXPECT_EQ(all[2]->path(), "Levels/Opera/stage_b");
  // Finds notes.txt alone; the textures in the folder are skipped without a warning.
  EXPECT_EQ(Resources::loadAll<TextAsset>("Levels/Opera").size(), 1u);
  EXPECT_TRUE(Resources::loadAll<Texture>("Nowhere").empty());
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(CoreResources, UnloadDropsWhatNothingHolds) {
  // Weak pointers watch the textures without keeping them alive.
  std::weak_ptr<Texture> dropped, held;
  auto keep = Resources::load<Material>("UI/UIMaterial");  // holds UI/atlas through its texture
  held = keep->mainTexture;
  // The returned handle dies with this statement, which leaves no holder outside the cache.
  dropped = Resources::load<Texture>("Levels/Opera/stage_a");
  Resources::unloadUnusedAssets();
  EXPECT_TRUE(dropped.expired());
  EXPECT_FALSE(held.expired());
  keep.reset();
  // The texture becomes unused only once the material is freed, so a single call has to follow
  // that chain.
  Resources::unloadUnusedAssets();  // the material goes, and with it its texture
  EXPECT_TRUE(held.expired());
}

TEST_F(CoreResources, LoadersForOtherKindsAndReplacingABuiltIn) {
  write("Sounds/collision1a.clip", "x");
  // A loader gets the resource path and the file found for it, and is chosen by extension and
  // type.
  Resources::registerLoader<Clip>(".clip", [](const std::string&, const std::string& file) {
    return std::make_shared<Clip>(Clip{file});
  });
  auto clip = Resources::load<Clip>("Sounds/collision1a");
  ASSERT_TRUE(clip);
  EXPECT_EQ(fs::path(clip->file).filename(), "collision1a.clip");
  EXPECT_EQ(Resources::loadAll<Clip>("Sounds").size(), 1u);

  // Registering for an extension that already has a loader replaces it. The file is 4 by 4 pixels,
  // 64 bytes at four per pixel, so a result of 4 bytes proves that this loader ran.
  Resources::registerLoader<Texture>(".png", [](const std::string& path, const std::string&) {
    auto t = std::make_shared<Texture>(path, 1, 1);
    t->pixels().assign(4, 255);
    return t;
  });
  auto tex = Resources::load<Texture>("Levels/Opera/stage_b");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->pixels().size(), 4u);
}

// Damaged resource data: one clear warning each, and the game goes on. A material that sets nothing draws
// with the defaults; a PNG whose chunks disagree with the file is not used.
TEST_F(CoreResources, DamagedMaterialsAndTexturesGiveOneWarningEach) {
  const std::string good = read("UI/atlas.png");
  // The atlas with its width edited in the header, with its image data cut off, and with a chunk that
  // claims more than the file holds.
  std::string edited = good;
  // Bytes 16 to 19 hold the width, highest byte first. The atlas is 256 wide, so its last byte
  // goes from 0 to 1 and the header says 257, while the stored checksum still belongs to 256.
  edited[19] = static_cast<char>(edited[19] + 1);
  std::string claims = good;
  // The signature (8 bytes) and the header chunk (25) end at byte 33. Setting the highest byte of
  // the next length claims more than two billion bytes.
  claims[33] = static_cast<char>(0x7f);  // the length of the chunk after the header
  struct Case {
    const char* name;
    std::string file, contents, path;
    bool loads;
    const char* says;
  };
  std::string random(300, '\0');
  // Computed from the index, so the noise is the same on every run.
  for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 13);
  // Damaged materials still load, while damaged textures give an empty handle. Cutting at 33 + 20
  // leaves the header and the beginning of the next chunk; dropping 12 bytes removes just the
  // closing chunk, which has a length, a type and a checksum but no data.
  const Case cases[] = {
      {"an empty material", "UI/Empty.material", "", "UI/Empty", true, "'UI/Empty' sets nothing; it draws"},
      {"comments only", "UI/Notes.material", "# nothing here\n\n", "UI/Notes", true, "'UI/Notes' sets nothing"},
      {"random bytes", "UI/Noise.material", random, "UI/Noise", true, "'UI/Noise' sets nothing: "},
      {"a header edited", "UI/Edited.png", edited, "UI/Edited", false, "checksum of its IHDR chunk"},
      {"the image data cut off", "UI/Cut.png", good.substr(0, 33 + 20), "UI/Cut", false, "more than the file holds"},
      {"a chunk that claims too much", "UI/Claims.png", claims, "UI/Claims", false, "more than the file holds"},
      {"no end", "UI/NoEnd.png", good.substr(0, good.size() - 12), "UI/NoEnd", false, "ends before its last chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has a path of its own, so no answer can come from the cache.
    write(c.file, c.contents);
    log.clear();
    const bool isMaterial = c.file.ends_with(".material");
    const bool loaded = isMaterial ? static_cast<bool>(Resources::load<Material>(c.path))
                                   : static_cast<bool>(Resources::load<Texture>(c.path));
    EXPECT_EQ(loaded, c.loads);
    ASSERT_EQ(log.size(), 1u) << log.all();
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
  }
  // The atlas itself is whole.
  log.clear();
  // The edits were made on copies of the bytes, so the file on disk still loads without a log
  // line.
  EXPECT_TRUE(Resources::load<Texture>("UI/atlas"));
  EXPECT_TRUE(log.empty()) << log.all();
}
