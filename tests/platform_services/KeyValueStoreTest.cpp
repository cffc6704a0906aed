#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <map>
#include <set>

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

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows of text, each value naming its key, so a value found in the file's bytes tells which row it is.
std::string rowKey(int i) { return "row" + std::to_string(1000 + i).substr(1); }
std::string rowValue(int i, size_t length = 180) {
  return "value of " + rowKey(i) + ":" + std::string(length, static_cast<char>('a' + i % 26));
}

void saveRows(const fs::path& file, int rows, size_t length = 180) {
  auto own = DataFolder::open(file.parent_path());
  KeyValueStore store(*own, file.filename().string());
  for (int i = 0; i < rows; ++i) store.set(rowKey(i), rowValue(i, length));
  store.flush();
}

// Every row of `rows` that the store holds has the value it was saved with. Empty when so.
std::string wrongRows(const KeyValueStore& store, int rows) {
  std::string wrong;
  for (int i = 0; i < rows; ++i)
    if (store.hasKey(rowKey(i)) && store.getString(rowKey(i)) != rowValue(i)) wrong += rowKey(i) + " ";
  return wrong;
}

struct Pages {
  std::vector<size_t> leaves;  // which pages of rows, counted in row order
  bool keyIndex = false;       // and the root page of the key index
};

// Flips every bit of the chosen pages. Returns the rows that lived on the flipped pages of rows.
std::set<std::string> flipPages(const fs::path& file, const Pages& pages) {
  std::vector<std::string> inRowOrder;
  int indexRoot = 0;
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    if (sqlite3_prepare_v2(db, "SELECT key FROM kv ORDER BY rowid", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) inRowOrder.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_kv_1'", -1, &st,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      indexRoot = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  std::string bytes = readBytes(file);
  if (bytes.size() < 100 || indexRoot == 0) return {};
  size_t pageSize = (static_cast<size_t>(static_cast<unsigned char>(bytes[16])) << 8) | static_cast<unsigned char>(bytes[17]);
  if (pageSize == 1) pageSize = 65536;
  // The pages of rows in row order, and which rows each holds.
  std::vector<size_t> leafOrder;
  std::map<size_t, std::set<std::string>> onPage;
  for (const std::string& key : inRowOrder) {
    size_t page = bytes.find("value of " + key + ":") / pageSize;
    if (onPage.find(page) == onPage.end()) leafOrder.push_back(page);
    onPage[page].insert(key);
  }
  std::vector<size_t> flip;
  std::set<std::string> lost;
  for (size_t n : pages.leaves) {
    if (n >= leafOrder.size()) return {};
    flip.push_back(leafOrder[n]);
    lost.insert(onPage[leafOrder[n]].begin(), onPage[leafOrder[n]].end());
  }
  if (pages.keyIndex) flip.push_back(static_cast<size_t>(indexRoot - 1));
  for (size_t page : flip)
    for (size_t p = page * pageSize; p < std::min((page + 1) * pageSize, bytes.size()); ++p) bytes[p] = static_cast<char>(~bytes[p]);
  writeBytes(file, bytes);
  return lost;
}

// Names in the folder that start with `prefix`.
std::vector<std::string> namesStarting(const DataFolder& folder, std::string_view prefix) {
  std::vector<std::string> names;
  for (const auto& e : folder.list())
    if (std::string_view(e.name).substr(0, prefix.size()) == prefix) names.push_back(e.name);
  return names;
}

// What a child process found wrong, one line each.
struct Findings {
  std::string text;
  void expect(bool ok, const std::string& what) {
    if (!ok) text += what + "\n";
  }
};

constexpr uid_t kNobody = 65534;
constexpr int kCannotTest = 77;

// Runs `body` in a child process as an ordinary user (root reads and writes every file, whatever its
// mode) and returns what it found wrong, empty when nothing. Nothing when there is no ordinary user to
// be, or when the body ends with _exit(kCannotTest) because its case cannot be made here.
std::optional<std::string> asOrdinaryUser(const std::function<void(Findings&)>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "cannot make a pipe";
  pid_t child = fork();
  if (child < 0) return "cannot start a child";
  if (child == 0) {
    ::close(fds[0]);
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(kCannotTest);
    Findings found;
    body(found);
    for (size_t done = 0; done < found.text.size();) {
      ssize_t n = ::write(fds[1], found.text.data() + done, found.text.size() - done);
      if (n <= 0) _exit(2);
      done += static_cast<size_t>(n);
    }
    _exit(0);
  }
  ::close(fds[1]);
  std::string text;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotTest) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += "the child did not finish\n";
  return text;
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
  int savedRows = 0;  // rows of `saveRows` the file held before the damage; some may still read back
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

void makeEmpty(const fs::path& f) { writeBytes(f, ""); }
constexpr int kTruncatedRows = 400;
void makeTruncated(const fs::path& f) {
  saveRows(f, kTruncatedRows);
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

TEST_P(ServicesStoreDamage, KeepsWhatStillReadsWithOneWarningAndAValidFileAfterFlush) {
  const int saved = GetParam().savedRows;
  GetParam().make(file);
  log.clear();
  {
    KeyValueStore store(folder);
    EXPECT_EQ(log.warnings(), 1) << log.all();
    if (saved == 0) {
      EXPECT_EQ(store.size(), 0u);
    } else {
      EXPECT_GT(store.size(), 0u);  // the front half of a cut file still reads: those rows come along
    }
    EXPECT_LE(store.size(), static_cast<size_t>(saved));
    EXPECT_EQ(wrongRows(store, saved), "");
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
                         ::testing::Values(Damage{"Empty", makeEmpty}, Damage{"Truncated", makeTruncated, kTruncatedRows},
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
  auto found = asOrdinaryUser([&](Findings& f) {
    if (::access(file.c_str(), R_OK) == 0) _exit(kCannotTest);  // still readable: nothing to test
    LogCapture childLog;
    auto own = DataFolder::open(folder.root());
    KeyValueStore store(*own);
    f.expect(childLog.warnings() == 1, "warnings:\n" + childLog.all());
    f.expect(store.size() == 0, "values out of an unreadable file");
    store.set("new", 2);
    f.expect(store.flush(), "the new file takes no flush");
  });
  if (!found) GTEST_SKIP() << "cannot make a file unreadable here (no ordinary user to switch to)";
  EXPECT_EQ(*found, "");
  EXPECT_TRUE(isValidStoreFile(file));
  EXPECT_TRUE(fs::exists(folder.root() / "store.db.damaged"));
  KeyValueStore store(folder);
  EXPECT_EQ(store.getInt("new"), 2);
  EXPECT_FALSE(store.hasKey("old"));
}

// A store that reads but cannot be written is the player's progress all the same: it is read, kept as it
// is, and the run goes on in memory.
struct Unwritable {
  const char* name;
  void (*take)(const fs::path& folder, const fs::path& file);  // takes the ordinary user's writing away
  void (*takeWhileRunning)(const fs::path& folder);             // or does so in the run, as that user
  const char* says;                                             // the reason the warning gives
};

void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

void readOnlyFile(const fs::path& folder, const fs::path& file) {
  ::chmod(file.c_str(), 0444);
  ::chmod(folder.c_str(), 0777);
}
void readOnlyFolder(const fs::path& folder, const fs::path& file) {
  // The file itself stays writable: only the journal beside it cannot be made.
  if (geteuid() == 0 && ::chown(file.c_str(), kNobody, kNobody) != 0) return;
  ::chmod(file.c_str(), 0644);
  ::chmod(folder.c_str(), 0555);
}
void ownedByTheOrdinaryUser(const fs::path& folder, const fs::path& file) {
  if (geteuid() == 0 && (::chown(file.c_str(), kNobody, kNobody) != 0 || ::chown(folder.c_str(), kNobody, kNobody) != 0))
    return;
  ::chmod(file.c_str(), 0644);
  ::chmod(folder.c_str(), 0755);
}
void folderReadOnlyNow(const fs::path& folder) { ::chmod(folder.c_str(), 0555); }

class ServicesStoreUnwritable : public ServicesStore, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(ServicesStoreUnwritable, ReadsItsValuesAndKeepsTheFileAsItIs) {
  {
    KeyValueStore store(folder);
    store.set("tutorial", 1);
    store.set("GameStartTotal", 12);
    store.set("lastReturnToGame", "5248650000000000000");
    ASSERT_TRUE(store.flush());
  }
  const std::string before = readBytes(file);
  const Unwritable& row = GetParam();
  row.take(folder.root(), file);
  auto found = asOrdinaryUser([&](Findings& f) {
    auto unwritable = [&] {
      return ::access(file.c_str(), R_OK) == 0 &&
             (::access(file.c_str(), W_OK) != 0 || ::access(folder.root().c_str(), W_OK) != 0);
    };
    if (!row.takeWhileRunning && !unwritable()) _exit(kCannotTest);
    LogCapture childLog;
    auto own = DataFolder::open(folder.root());
    {
      KeyValueStore store(*own);
      f.expect(store.getInt("tutorial") == 1 && store.getInt("GameStartTotal") == 12 &&
                   store.getString("lastReturnToGame") == "5248650000000000000",
               "the saved values are not read");
      // Known at the start, it is said at the start.
      f.expect(store.persistent() == (row.takeWhileRunning != nullptr), "it is wrong about keeping changes");
      f.expect(childLog.warnings() == (row.takeWhileRunning ? 0 : 1), "warnings at the start:\n" + childLog.all());
      if (row.takeWhileRunning) {
        row.takeWhileRunning(folder.root());
        if (!unwritable()) _exit(kCannotTest);
      }
      store.set("GameStartTotal", 13);
      f.expect(!store.flush(), "the flush claims to have kept the change");
      f.expect(!store.persistent(), "it claims a file to keep changes in");
      f.expect(store.getInt("GameStartTotal") == 13, "the change is not kept for the run");
      f.expect(!store.flush(), "the next flush claims to have kept the change");
    }
    f.expect(childLog.warnings() == 1 && childLog.countContaining(plat::LogLevel::Warning, row.says) == 1 &&
                 childLog.countContaining(plat::LogLevel::Warning, "changes will not be kept") == 1,
             "warnings:\n" + childLog.all());
  });
  ::chmod(folder.root().c_str(), 0700);
  ::chmod(file.c_str(), 0644);
  if (!found) GTEST_SKIP() << "cannot take writing away here (no ordinary user to switch to)";
  EXPECT_EQ(*found, "");
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(namesStarting(folder, ""), std::vector<std::string>{"store.db"});  // nothing moved, nothing beside
  KeyValueStore store(folder);
  EXPECT_EQ(store.getInt("GameStartTotal"), 12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServicesStoreUnwritable,
    ::testing::Values(Unwritable{"ReadOnlyFile", readOnlyFile, nullptr, "the file is read-only"},
                      Unwritable{"ReadOnlyFolder", readOnlyFolder, nullptr, "its folder is read-only"},
                      Unwritable{"FolderMadeReadOnlyInTheRun", ownedByTheOrdinaryUser, folderReadOnlyNow,
                                 "its folder is read-only"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesStore, ADamagedFileInAReadOnlyFolderStaysWhereItIs) {
  constexpr int kRows = 300;
  saveRows(file, kRows);
  const std::set<std::string> lost = flipPages(file, Pages{{0}});
  ASSERT_FALSE(lost.empty());
  const std::string before = readBytes(file);
  readOnlyFolder(folder.root(), file);
  auto found = asOrdinaryUser([&](Findings& f) {
    if (::access(folder.root().c_str(), W_OK) == 0) _exit(kCannotTest);
    LogCapture childLog;
    auto own = DataFolder::open(folder.root());
    KeyValueStore store(*own);
    f.expect(!store.persistent(), "it claims a file to keep changes in");
    f.expect(store.size() == kRows - lost.size() && wrongRows(store, kRows).empty(),
             "rows read back: " + std::to_string(store.size()));
    // Nothing could be moved or removed, and the warning says so.
    f.expect(childLog.countContaining("removed") == 0 && childLog.countContaining("left it as it is") == 1,
             "warnings:\n" + childLog.all());
  });
  ::chmod(folder.root().c_str(), 0700);
  if (!found) GTEST_SKIP() << "cannot take writing away here (no ordinary user to switch to)";
  EXPECT_EQ(*found, "");
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(namesStarting(folder, ""), std::vector<std::string>{"store.db"});
}

struct BadPages {
  const char* name;
  Pages pages;
  size_t valueLength = 180;  // 180: some twenty rows a page; 3000: one
};

void PrintTo(const BadPages& b, std::ostream* os) { *os << b.name; }

class ServicesStoreBadPages : public ServicesStore, public ::testing::WithParamInterface<BadPages> {};

TEST_P(ServicesStoreBadPages, LoseOnlyTheRowsOnThem) {
  constexpr int kRows = 300;
  const size_t length = GetParam().valueLength;
  saveRows(file, kRows, length);
  const std::set<std::string> lost = flipPages(file, GetParam().pages);
  ASSERT_FALSE(lost.empty());
  ASSERT_LT(lost.size(), 100u);
  log.clear();
  {
    KeyValueStore store(folder);
    EXPECT_EQ(log.warnings(), 1) << log.all();
    EXPECT_EQ(log.countContaining("carrying over the " + std::to_string(kRows - lost.size()) + " values"), 1)
        << log.all();
    EXPECT_TRUE(store.persistent());
    for (int i = 0; i < kRows; ++i) {
      if (lost.count(rowKey(i))) {
        EXPECT_FALSE(store.hasKey(rowKey(i))) << rowKey(i);
      } else {
        EXPECT_EQ(store.getString(rowKey(i)), rowValue(i, length)) << rowKey(i);
      }
    }
    // The rows are in the new file at once, before any flush.
    EXPECT_EQ(store.pendingChanges(), 0u);
    EXPECT_TRUE(isValidStoreFile(file));
  }
  EXPECT_TRUE(fs::exists(folder.root() / "store.db.damaged"));
  KeyValueStore reopened(folder);
  EXPECT_EQ(reopened.size(), kRows - lost.size());
}

INSTANTIATE_TEST_SUITE_P(
    Flipped, ServicesStoreBadPages,
    ::testing::Values(
        // A walk through the rows fails at its first step.
        BadPages{"FirstPageOfRows", Pages{{0}}},
        // Without the key index, the rows behind the bad page are found in row order.
        BadPages{"FirstPageOfRowsAndTheKeyIndex", Pages{{0}, true}},
        // One row a page: walking on past the bad pages in row order jumps over the good one between
        // them, which the key index still names.
        BadPages{"AGoodPageBetweenTwoBadOnes", Pages{{0, 2}}, 3000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesStore, EachDamagedFileIsKeptBesideTheEarlierOnes) {
  // Three runs in a row each find the store damaged in another way.
  std::vector<std::string> damaged;
  for (auto make : {makeRandom, makeText, makeHeaderOnly}) {
    make(file);
    damaged.push_back(readBytes(file));
    log.clear();
    KeyValueStore store(folder);
    EXPECT_EQ(log.warnings(), 1) << log.all();
    store.set("runs", static_cast<int32_t>(damaged.size()));
  }
  std::multiset<std::string> kept;
  for (const std::string& name : namesStarting(folder, "store.db.damaged")) kept.insert(readBytes(folder.root() / name));
  EXPECT_EQ(kept, std::multiset<std::string>(damaged.begin(), damaged.end()));
  EXPECT_EQ(readBytes(folder.root() / "store.db.damaged"), damaged.front());  // the first keeps its name
}

// A second copy of the game in another process, holding the store's file with `take` until let go.
class OtherCopy {
 public:
  OtherCopy(const fs::path& file, const char* take) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release_[1]);
      sqlite3* db = nullptr;
      char held = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                  sqlite3_exec(db, take, nullptr, nullptr, nullptr) == SQLITE_OK;
      if (::write(ready[1], &held, 1) != 1) _exit(2);
      pollfd wait{release_[0], POLLIN, 0};
      ::poll(&wait, 1, 20000);  // a test that failed half-way lets go by closing, or not at all
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    ::close(ready[1]);
    ::close(release_[0]);
    char held = 0;
    holding_ = pid_ > 0 && ::read(ready[0], &held, 1) == 1 && held == 1;
    ::close(ready[0]);
  }
  ~OtherCopy() { letGo(); }
  bool holding() const { return holding_; }
  void letGo() {
    if (pid_ <= 0) return;
    ::close(release_[1]);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    holding_ = false;
  }

 private:
  pid_t pid_ = -1;
  int release_[2] = {-1, -1};
  bool holding_ = false;
};

struct Holder {
  const char* name;
  bool savedBefore;  // the file holds the store's values; else it is a database without the table yet
  const char* take;
};

void PrintTo(const Holder& h, std::ostream* os) { *os << h.name; }

class ServicesStoreBusy : public ServicesStore, public ::testing::WithParamInterface<Holder> {};

TEST_P(ServicesStoreBusy, RunsInMemoryAndWritesOnceTheOtherCopyLetsGo) {
  if (GetParam().savedBefore) {
    KeyValueStore store(folder);
    store.set("launchedBefore", 1);
    ASSERT_TRUE(store.flush());
  } else {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version=3", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  OtherCopy other(file, GetParam().take);
  ASSERT_TRUE(other.holding());
  log.clear();
  {
    KeyValueStore store(folder);
    store.set("tutorial", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.warnings(), 1) << log.all();
    EXPECT_EQ(log.countContaining(plat::LogLevel::Warning, "in use by another process"), 1) << log.all();
    EXPECT_EQ(store.getInt("tutorial"), 1);
    EXPECT_EQ(namesStarting(folder, "store.db.damaged"), std::vector<std::string>{});

    other.letGo();
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.persistent());
    if (GetParam().savedBefore) {
      EXPECT_EQ(store.getInt("launchedBefore"), 1);
    }
  }
  EXPECT_EQ(log.warnings(), 1) << log.all();
  EXPECT_EQ(namesStarting(folder, "store.db.damaged"), std::vector<std::string>{});
  KeyValueStore reopened(folder);
  EXPECT_EQ(reopened.getInt("tutorial"), 1);
  EXPECT_EQ(reopened.hasKey("launchedBefore"), GetParam().savedBefore);
  EXPECT_FALSE(reopened.hasKey("other"));  // the other copy's write was rolled back
}

INSTANTIATE_TEST_SUITE_P(
    Holders, ServicesStoreBusy,
    ::testing::Values(
        // In the middle of its flush: nobody else may even read.
        Holder{"WritingWithAnExclusiveLock", true, "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO kv VALUES('other', 1)"},
        // Readable, but the table cannot be made while the other copy is writing.
        Holder{"WritingBeforeTheTableIsMade", false, "BEGIN IMMEDIATE; PRAGMA user_version=4"},
        // Readable, but the flush cannot write while the other copy is.
        Holder{"WritingWhenTheFlushComes", true, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO kv VALUES('other', 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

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
