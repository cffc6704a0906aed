#pragma once
// The persistent key-value store: text keys, each holding a 32-bit integer, a 32-bit float or a text.
//
// One SQLite file in the data folder, opened once. Reads and writes go to memory, so they are free on
// the frame path; `flush` writes every change since the last flush in one transaction and makes it
// durable. A process that dies at any moment leaves the values of the last completed flush. The
// destructor flushes, so a clean exit keeps everything.
//
// Nothing saved is thrown away while it can still be read:
// - A file that reads but cannot be written (it is read-only, or its folder is) is read and left as it is;
//   the run goes on in memory, with one warning that changes will not be kept.
// - A file that another process holds (another copy of the game in the middle of its flush) is not
//   damaged: the run goes on in memory, says so once, and tries the file again at each flush; values set
//   meanwhile win over the file's when it is let go.
// - A file that is empty, truncated, not a database, not a file, or unreadable is damaged. The rows that
//   still read back are carried over, the file is moved aside under a name of its own (its name followed
//   by ".damaged", then ".damaged.2" and so on: an earlier copy is never replaced), and a new file is made
//   with the carried rows in it. A damaged file that cannot be moved stays where it is and the run goes on
//   in memory. When no file can be made at all the store still works, in memory only, and says so once.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

class DataFolder;

class KeyValueStore {
 public:
  enum class Kind : uint8_t { Int, Float, Text };

  static constexpr std::string_view kDefaultFileName = "store.db";

  explicit KeyValueStore(DataFolder& folder, std::string_view fileName = kDefaultFileName);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key that holds nothing, or holds a value of another kind, reads as the default.
  int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  bool hasKey(std::string_view key) const;

  void set(std::string_view key, int32_t value);
  void set(std::string_view key, float value);
  void set(std::string_view key, std::string_view value);
  void set(std::string_view key, const char* value) { set(key, std::string_view(value ? value : "")); }

  // Writes everything set so far to the file and waits until it is on the disk. False (with a warning)
  // when that failed; the changes stay pending and the next flush tries again.
  bool flush();

  bool persistent() const { return db_ != nullptr; }  // false: memory only, for now or for the run
  const std::filesystem::path& path() const { return path_; }
  size_t size() const { return entries_.size(); }
  size_t pendingChanges() const { return dirty_; }

 private:
  struct Entry {
    Kind kind = Kind::Int;
    bool dirty = false;
    int32_t i = 0;
    float f = 0.0f;
    std::string s;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  // What opening the file found.
  enum class Found : uint8_t { Usable, Busy, Unwritable, Damaged };

  const Entry* find(std::string_view key) const;
  Entry& slot(std::string_view key);
  void markDirty(Entry& e);
  void markAllDirty();

  bool openFile();
  Found openExisting(std::string& reason);
  bool createFresh(std::string& reason);
  Found load(std::string& reason);
  size_t salvage();
  void closeFile();
  std::string freeAsideName() const;
  bool moveAside(const std::string& reason, const std::string& then);
  void keepReadOnly(const std::string& reason);
  void reportBusy();
  void endBusySpell();
  bool writePending(bool afterNewFile = false);
  static bool readValue(sqlite3_stmt* st, int column, Entry& e);

  DataFolder& folder_;
  std::string fileName_;
  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
  size_t dirty_ = 0;
  bool flushWarned_ = false;
  bool waitingForFile_ = false;  // another process held the file at open: each flush tries it again
  bool busyWarned_ = false;      // said that changes are not being kept while another process holds it
};

}  // namespace plat
