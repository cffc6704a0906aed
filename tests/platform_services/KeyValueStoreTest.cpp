#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/services/DataFolder.h"
#include "platform/services/KeyValueStore.h"
#include "tests/platform_services/ServicesTestSupport.h"

namespace {

namespace fs = std::filesystem;
using plat::DataFolder;
using plat::KeyValueStore;
using testsupport::LogCapture;

// Whether `path` is a sound SQLite database holding the store's table.
bool isValidStoreFile(const fs::path& path) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  sqlite3_stmt* st = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
       sqlite3_step(st) == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  ok = ok && sqlite3_exec(db, "SELECT count(*) FROM kv", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class ServicesStore : public ::testing::Test {
 protected:
  LogCapture log;
  DataFolder folder = std::move(*DataFolder::temporary("store-test"));
  fs::path file = folder.root() / "store.db";
};

TEST_F(ServicesStore, ReadsEachKindWithItsDefaultAndOtherKindsAsDefault) {
  KeyValueStore store(folder);
  store.set("count", 42);
  store.set("ratio", 0.25f);
  store.set("name", "Tenor");
  store.set("negative", -1);

  EXPECT_EQ(store.getInt("count"), 42);
  EXPECT_FLOAT_EQ(store.getFloat("ratio"), 0.25f);
  EXPECT_EQ(store.getString("name"), "Tenor");
  EXPECT_EQ(store.getInt("negative", 5), -1);
  EXPECT_TRUE(store.hasKey("negative"));

  // Another kind than stored, or nothing stored: the default.
  EXPECT_EQ(store.getInt("ratio", 7), 7);
  EXPECT_EQ(store.getInt("name", 7), 7);
  EXPECT_FLOAT_EQ(store.getFloat("count", 1.5f), 1.5f);
  EXPECT_EQ(store.getString("count", "none"), "none");
  EXPECT_EQ(store.getInt("absent"), 0);
  EXPECT_EQ(store.getString("absent"), "");
  EXPECT_FALSE(store.hasKey("absent"));

  // A key changes kind when set with another.
  store.set("count", "many");
  EXPECT_EQ(store.getInt("count", -9), -9);
  EXPECT_EQ(store.getString("count"), "many");
  EXPECT_EQ(log.warnings(), 0);
}

TEST_F(ServicesStore, ValuesSurviveAProcessRestartAfterFlush) {
  // The child flushes and dies without running a destructor: only the flush can have kept the values.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto own = DataFolder::open(folder.root());
    KeyValueStore store(*own);
    store.set("launchedBefore", 1);
    store.set("volume", 0.75f);
    store.set("lastReturnToGame", "5248650000000000000");
    store.set("big", 2147483647);
    store.set("nan", std::nanf(""));
    bool ok = store.flush();
    store.set("unflushed", 1);  // lost: the process dies before a flush
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  KeyValueStore store(folder);
  EXPECT_EQ(store.getInt("launchedBefore"), 1);
  EXPECT_FLOAT_EQ(store.getFloat("volume"), 0.75f);
  EXPECT_EQ(store.getString("lastReturnToGame"), "5248650000000000000");
  EXPECT_EQ(store.getInt("big"), 2147483647);
  EXPECT_TRUE(std::isnan(store.getFloat("nan")));
  EXPECT_FALSE(store.hasKey("unflushed"));
  EXPECT_EQ(log.warnings(), 0);
}

TEST_F(ServicesStore, CleanExitWritesWhatWasNotFlushed) {
  {
    KeyValueStore store(folder);
    store.set("seen", 3);
    ASSERT_TRUE(store.flush());
    store.set("seen", 4);
    store.set("adViews", 2);
  }
  KeyValueStore store(folder);
  EXPECT_EQ(store.getInt("seen"), 4);
  EXPECT_EQ(store.getInt("adViews"), 2);
}

struct Damage {
  const char* name;
  void (*make)(const fs::path& file);
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

void makeEmpty(const fs::path& f) { writeBytes(f, ""); }
void makeTruncated(const fs::path& f) {
  {
    auto own = DataFolder::open(f.parent_path());
    KeyValueStore store(*own, f.filename().string());
    for (int i = 0; i < 400; ++i) store.set("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    store.flush();
  }
  fs::resize_file(f, fs::file_size(f) / 2);
}
void makeRandom(const fs::path& f) {
  std::mt19937 rng(1234);
  std::string bytes(8192, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  writeBytes(f, bytes);
}
void makeText(const fs::path& f) { writeBytes(f, "launchedBefore=1\ntutorial=1\n"); }
void makeDirectory(const fs::path& f) {
  fs::create_directory(f);
  writeBytes(f / "inside", "x");
}
void makeForeignDatabase(const fs::path& f) {
  sqlite3* db = nullptr;
  sqlite3_open(f.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE kv(a, b, c); INSERT INTO kv VALUES(1, 2, 3)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
void makeLinkElsewhere(const fs::path& f) { fs::create_symlink("/nonexistent-tenorstage/store.db", f); }
void makeHeaderOnly(const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + std::string(84, '\x7f')); }

class ServicesStoreDamage : public ServicesStore, public ::testing::WithParamInterface<Damage> {};

TEST_P(ServicesStoreDamage, StartsEmptyWithOneWarningAndAValidFileAfterFlush) {
  GetParam().make(file);
  log.clear();
  {
    KeyValueStore store(folder);
    EXPECT_EQ(log.warnings(), 1) << log.all();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(fs::exists(fs::symlink_status(folder.root() / "store.db.damaged")));  // kept for a look
    store.set("tutorial", 1);
    EXPECT_TRUE(store.flush());
  }
  EXPECT_TRUE(isValidStoreFile(file));
  log.clear();
  KeyValueStore reopened(folder);
  EXPECT_EQ(log.warnings(), 0) << log.all();
  EXPECT_EQ(reopened.getInt("tutorial"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, ServicesStoreDamage,
                         ::testing::Values(Damage{"Empty", makeEmpty}, Damage{"Truncated", makeTruncated},
                                           Damage{"RandomBytes", makeRandom}, Damage{"TextFile", makeText},
                                           Damage{"DirectoryInItsPlace", makeDirectory},
                                           Damage{"OtherDatabase", makeForeignDatabase},
                                           Damage{"LinkElsewhere", makeLinkElsewhere},
                                           Damage{"HeaderOnly", makeHeaderOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesStore, AnUnreadableFileIsMovedAside) {
  {
    KeyValueStore store(folder);
    store.set("old", 1);
    ASSERT_TRUE(store.flush());
  }
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  ASSERT_EQ(::chmod(folder.root().c_str(), 0777), 0);
  // Root reads every file, so the store is opened by a child running as an ordinary user.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    if (::access(file.c_str(), R_OK) == 0) _exit(78);  // still readable: nothing to test
    LogCapture childLog;
    auto own = DataFolder::open(folder.root());
    KeyValueStore store(*own);
    int failures = 0;
    failures += childLog.warnings() != 1;
    failures += store.size() != 0;
    store.set("new", 2);
    failures += !store.flush();
    _exit(failures == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77 || WEXITSTATUS(status) == 78)
    GTEST_SKIP() << "cannot make a file unreadable here (no ordinary user to switch to)";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(isValidStoreFile(file));
  EXPECT_TRUE(fs::exists(folder.root() / "store.db.damaged"));
  KeyValueStore store(folder);
  EXPECT_EQ(store.getInt("new"), 2);
  EXPECT_FALSE(store.hasKey("old"));
}

TEST_F(ServicesStore, WithoutAnyFileItKeepsValuesInMemory) {
  // The folder is gone and a file stands where it was: nothing can be made inside.
  fs::remove_all(folder.root());
  writeBytes(folder.root(), "not a folder");
  log.clear();
  KeyValueStore store(folder);
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(log.warnings(), 1) << log.all();
  store.set("requests", 5);
  EXPECT_EQ(store.getInt("requests"), 5);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(log.warnings(), 2) << log.all();  // one more for the flush, not one per flush
  fs::remove(folder.root());
}

TEST_F(ServicesStore, AKilledWriterLeavesTheOldOrTheNewValues) {
  constexpr int kKeys = 40;
  std::mt19937 rng(77);
  int lastSeen = 0;
  int midFlush = 0;
  for (int round = 0; round < 30 && (round < 6 || midFlush == 0); ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      auto own = DataFolder::open(folder.root());
      KeyValueStore store(*own);
      // Every flush moves all keys to the same new generation.
      for (int gen = store.getInt("gen") + 1;; ++gen) {
        for (int k = 0; k < kKeys; ++k) store.set("k" + std::to_string(k), gen);
        store.set("text", "generation " + std::to_string(gen));
        store.set("gen", gen);
        store.flush();
        if (gen == 1 || gen % 4 == 0) {
          char c = 1;
          if (::write(pipeFds[1], &c, 1) < 0) _exit(2);
        }
      }
    }
    ::close(pipeFds[1]);
    char c = 0;
    ASSERT_EQ(::read(pipeFds[0], &c, 1), 1);  // at least one flush done
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    log.clear();
    // A journal left behind means the kill came in the middle of a flush.
    midFlush += fs::exists(folder.root() / "store.db-journal");
    KeyValueStore store(folder);
    ASSERT_EQ(log.warnings(), 0) << "round " << round << ": " << log.all();
    int gen = store.getInt("gen");
    EXPECT_GE(gen, lastSeen) << "round " << round;
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store.getInt("k" + std::to_string(k)), gen) << "round " << round;
    EXPECT_EQ(store.getString("text"), "generation " + std::to_string(gen));
    lastSeen = gen;
  }
  EXPECT_GT(lastSeen, 1);
  EXPECT_GT(midFlush, 0);
}

}  // namespace
