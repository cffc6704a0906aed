/*
 * Exercises DataFolder on the real file system, mostly through a fixture that pairs a temporary
 * folder with a sibling directory it must not touch. The sibling is planted and checked with plain
 * streams and std::filesystem, so a mistake in DataFolder cannot hide itself. Captured warnings
 * are counted as part of the expected behaviour. The last two tests cover lifetime: a temporary
 * folder goes with its object, and one left by a killed process goes when the next with the same
 * prefix is made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/services/DataFolder.h"
#include "tests/platform_services/ServicesTestSupport.h"

namespace {

namespace fs = std::filesystem;
using plat::DataFolder;
using testsupport::LogCapture;

// A file that cannot be opened reads as an empty string, so a removed secret fails the comparison
// as surely as a changed one.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class ServicesDataFolder : public ::testing::Test {
 protected:
  // concat adds to the last name without a separator, so a root of /tmp/x gives /tmp/x-outside, a
  // sibling that one step up reaches.
  void SetUp() override {
    // A place outside the folder, holding a file that must never be read, changed or removed.
    outside = fs::path(folder.root()).concat("-outside");
    fs::create_directories(outside);
    std::ofstream(outside / "secret") << "secret";
  }
  void TearDown() override { fs::remove_all(outside); }

  LogCapture log;
  DataFolder folder = std::move(*DataFolder::temporary("folder-test"));
  fs::path outside;
};

TEST_F(ServicesDataFolder, MakesListsReadsAndRemovesInside) {
  EXPECT_TRUE(folder.writeFile("promo.mp4", "video"));
  EXPECT_TRUE(folder.writeFile("saves/slot1/game.txt", "one"));  // parents made on the way
  EXPECT_TRUE(folder.createDirectories("cache/a/b"));
  EXPECT_TRUE(folder.writeFile("./b.txt", "bee"));

  // Only the top level is listed, sorted by name: promo.mp4 was made first but comes third, and
  // game.txt does not appear.
  auto entries = folder.list();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "b.txt");
  EXPECT_EQ(entries[1].name, "cache");
  EXPECT_EQ(entries[1].kind, DataFolder::EntryKind::Directory);
  EXPECT_EQ(entries[2].name, "promo.mp4");
  EXPECT_EQ(entries[2].kind, DataFolder::EntryKind::File);
  EXPECT_EQ(entries[2].size, 5);
  EXPECT_EQ(entries[3].name, "saves");

  EXPECT_EQ(*folder.readFile("saves//slot1/game.txt"), "one");
  EXPECT_EQ(folder.fileSize("promo.mp4"), 5);
  EXPECT_TRUE(folder.writeFile("promo.mp4", "new video"));
  EXPECT_EQ(*folder.readFile("promo.mp4"), "new video");

  EXPECT_TRUE(folder.remove("promo.mp4"));
  EXPECT_FALSE(folder.exists("promo.mp4"));
  EXPECT_FALSE(folder.remove("promo.mp4"));  // nothing there
  EXPECT_FALSE(folder.remove("saves"));      // not empty
  EXPECT_TRUE(folder.removeAll("saves"));
  EXPECT_FALSE(folder.exists("saves"));
  EXPECT_FALSE(folder.readFile("absent").has_value());
  EXPECT_EQ(log.warnings(), 1) << log.all();  // only for the folder that was not empty
}

TEST_F(ServicesDataFolder, RefusesPathsThatLeaveIt) {
  const std::string up = "../" + outside.filename().string();
  // The paths climb out, are absolute, or come down to the folder itself: a/.. goes one down and
  // one up, which is refused although it leaves nothing.
  for (const std::string& path :
       {std::string(".."), up + "/secret", "a/../../" + outside.filename().string() + "/secret", std::string("a/.."),
        (outside / "secret").string(), std::string("/"), std::string("")}) {
    SCOPED_TRACE(path);
    log.clear();
    EXPECT_FALSE(folder.resolve(path).has_value());
    EXPECT_FALSE(folder.readFile(path).has_value());
    EXPECT_FALSE(folder.writeFile(path, "changed"));
    EXPECT_FALSE(folder.remove(path));
    EXPECT_FALSE(folder.rename("x", path));
    EXPECT_EQ(log.warnings(), 5) << log.all();  // each refusal says so
  }
  EXPECT_EQ(slurp(outside / "secret"), "secret");
  EXPECT_EQ(fs::directory_iterator(outside)->path().filename(), "secret");
  EXPECT_TRUE(folder.list().empty());
}

TEST_F(ServicesDataFolder, NeverFollowsASymbolicLinkOut) {
  // One link stands for a directory in the middle of a path, the other for the last name in it;
  // both need refusing.
  fs::create_directory_symlink(outside, folder.root() / "out");
  fs::create_symlink(outside / "secret", folder.root() / "secret-link");

  EXPECT_FALSE(folder.readFile("out/secret").has_value());
  EXPECT_FALSE(folder.readFile("secret-link").has_value());
  EXPECT_FALSE(folder.writeFile("out/new", "x"));
  EXPECT_FALSE(folder.writeFile("out/secret", "changed"));
  EXPECT_FALSE(folder.createDirectories("out/dir"));
  EXPECT_FALSE(folder.resolve("out/secret").has_value());
  EXPECT_FALSE(folder.resolve("secret-link").has_value());
  EXPECT_FALSE(folder.remove("out/secret"));
  // Removing everything under a link would empty the directory it points to, so this is refused,
  // while the plain remove further down takes the link itself.
  EXPECT_FALSE(folder.removeAll("out"));
  EXPECT_TRUE(folder.list("out").empty());
  EXPECT_FALSE(folder.exists("out/secret"));
  EXPECT_FALSE(folder.isFile("secret-link"));

  // A link is an entry of its own, neither file nor folder; removing it removes the link only.
  auto entries = folder.list();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].kind, DataFolder::EntryKind::Other);
  EXPECT_TRUE(folder.remove("secret-link"));
  EXPECT_TRUE(folder.remove("out"));

  EXPECT_EQ(slurp(outside / "secret"), "secret");
  EXPECT_FALSE(fs::exists(outside / "new"));
  EXPECT_FALSE(fs::exists(outside / "dir"));
}

TEST(ServicesDataFolderLife, ATemporaryFolderGoesWithItsObjectAndAnOpenedOneStays) {
  fs::path root;
  {
    auto temp = DataFolder::temporary("life-test");
    ASSERT_TRUE(temp);
    root = temp->root();
    temp->writeFile("a/b", "x");
    auto opened = DataFolder::open(root);  // the same place, not temporary
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->isTemporary());
  }
  EXPECT_FALSE(fs::exists(root));

  LogCapture log;
  // /proc takes no new directories, even from root, so this open fails for every user.
  auto missing = DataFolder::open("/proc/no-such-place/data");
  EXPECT_FALSE(missing);
  EXPECT_EQ(log.warnings(), 1);
}

// A run killed before it could remove its temporary folder leaves it behind; the next run's folder of the
// same kind removes it, and leaves alone those of runs that are still going.
TEST(ServicesDataFolderLife, TheFoldersOfKilledRunsGoWhenTheNextIsMade) {
  const std::string prefix = "stale" + std::to_string(::getpid());
  // The child inherits a copy of this object, and its destructor must not run there: the child
  // ends by _exit or a signal, and both skip it.
  auto alive = DataFolder::temporary(prefix);  // this run's own, still in use
  ASSERT_TRUE(alive);
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The killed run: makes its folder, says where, and waits to be killed.
    auto mine = DataFolder::temporary(prefix);
    // A lone newline reports failure, which leaves path empty in the parent.
    const std::string path = mine ? mine->root().string() + "\n" : "\n";
    if (::write(pipeFds[1], path.data(), path.size()) < 0) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(pipeFds[1]);
  std::string path;
  // Read up to the newline and not to the end of the pipe, since the child keeps its end open
  // while it waits.
  char c;
  while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') path += c;
  ::close(pipeFds[0]);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_FALSE(path.empty());
  ASSERT_TRUE(fs::is_directory(path)) << "the killed run's folder is left behind";
  // With a test process 4242 and a child 4250, the name holds stale4242-4250-, so a folder tells
  // which process made it.
  EXPECT_NE(path.find(prefix + "-" + std::to_string(child) + "-"), std::string::npos) << path;

  auto next = DataFolder::temporary(prefix);
  ASSERT_TRUE(next);
  EXPECT_FALSE(fs::exists(path)) << "the killed run's folder is gone";
  EXPECT_TRUE(fs::is_directory(alive->root())) << "a live run's folder stays";
}

}  // namespace
