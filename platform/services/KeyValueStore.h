#pragma once
// The persistent key-value store: text keys, each holding a 32-bit integer, a 32-bit float or a text.
//
// One SQLite file in the data folder, opened once. Reads and writes go to memory, so they are free on
// the frame path; `flush` writes every change since the last flush in one transaction and makes it
// durable. A process that dies at any moment leaves the values of the last completed flush. The
// destructor flushes, so a clean exit keeps everything.
//
// A file that is empty, truncated, not a database, not a file, or unreadable is moved aside (its name
// followed by ".damaged") with one warning, and the store starts empty with a new file. When no file can
// be made at all the store still works, in memory only, and says so once.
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

  bool persistent() const { return db_ != nullptr; }  // false: memory only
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

  const Entry* find(std::string_view key) const;
  Entry& slot(std::string_view key);
  void markDirty(Entry& e);

  bool openFile();
  bool openExisting(std::string& reason);
  bool createFresh(std::string& reason);
  bool load(std::string& reason);
  void closeFile();
  void moveAside(const std::string& reason);
  bool writePending();

  DataFolder& folder_;
  std::string fileName_;
  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
  size_t dirty_ = 0;
  bool flushWarned_ = false;
};

}  // namespace plat
