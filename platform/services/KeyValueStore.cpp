#include "platform/services/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"

namespace plat {
namespace {

// How long a statement waits for another process holding the file before it gives up.
constexpr int kBusyTimeoutMs = 250;

// Files that SQLite keeps beside the database while a transaction is open or after a crash.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)";

bool isBusy(int code) {
  code &= 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool isDamage(int code) {
  code &= 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_CANTOPEN || code == SQLITE_READONLY ||
         code == SQLITE_PERM || code == SQLITE_IOERR || code == SQLITE_FORMAT;
}

std::string describe(sqlite3* db, int code) {
  std::string s = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (s.empty()) s = sqlite3_errstr(code);
  return s;
}

bool present(const DataFolder& folder, const std::string& name) {
  return folder.isFile(name) || folder.isDirectory(name);
}

}  // namespace

KeyValueStore::KeyValueStore(DataFolder& folder, std::string_view fileName)
    : folder_(folder), fileName_(fileName) {
  if (!folder_.usable()) {
    Log::warning("Key-value store: there is no data folder; values are kept in memory only");
    return;
  }
  if (fileName_.empty() || fileName_.find('/') != std::string::npos || !DataFolder::isAcceptedPath(fileName_)) {
    Log::warningF("Key-value store: \"{0}\" is not a file name; values are kept in memory only", {fileName_});
    return;
  }
  path_ = folder_.root() / fileName_;
  if (!openFile()) closeFile();
}

KeyValueStore::~KeyValueStore() {
  if (db_ && dirty_ > 0) flush();
  closeFile();
}

const KeyValueStore::Entry* KeyValueStore::find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

KeyValueStore::Entry& KeyValueStore::slot(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
  return it->second;
}

void KeyValueStore::markDirty(Entry& e) {
  if (!e.dirty) {
    e.dirty = true;
    ++dirty_;
  }
}

int32_t KeyValueStore::getInt(std::string_view key, int32_t defaultValue) const {
  const Entry* e = find(key);
  return e && e->kind == Kind::Int ? e->i : defaultValue;
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
  const Entry* e = find(key);
  return e && e->kind == Kind::Float ? e->f : defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
  const Entry* e = find(key);
  return e && e->kind == Kind::Text ? e->s : std::string(defaultValue);
}

bool KeyValueStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void KeyValueStore::set(std::string_view key, int32_t value) {
  Entry& e = slot(key);
  e.kind = Kind::Int;
  e.i = value;
  e.s.clear();
  markDirty(e);
}

void KeyValueStore::set(std::string_view key, float value) {
  Entry& e = slot(key);
  e.kind = Kind::Float;
  e.f = value;
  e.s.clear();
  markDirty(e);
}

void KeyValueStore::set(std::string_view key, std::string_view value) {
  Entry& e = slot(key);
  e.kind = Kind::Text;
  e.s.assign(value);
  markDirty(e);
}

// ---- the file ----------------------------------------------------------------------------------------

bool KeyValueStore::openFile() {
  std::string reason;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
    if (openExisting(reason) && load(reason)) return true;
    if (!db_ && reason.empty()) return false;  // busy: already reported
    moveAside(reason);
  } else {
    // No database: whatever SQLite left beside an earlier one belongs to nothing now.
    for (const char* c : kCompanions)
      if (present(folder_, fileName_ + c)) folder_.removeAll(fileName_ + c);
  }
  reason.clear();
  if (createFresh(reason) && openExisting(reason) && load(reason)) return true;
  if (!reason.empty())
    Log::warningF("Key-value store: cannot make \"{0}\" ({1}); values are kept in memory only",
                  {path_.string(), reason});
  return false;
}

bool KeyValueStore::openExisting(std::string& reason) {
  closeFile();
  auto size = folder_.fileSize(fileName_);
  if (!size) {
    reason = "is not a file";
    return false;
  }
  if (*size == 0) {
    // The store never leaves an empty file behind (a new file is made aside and renamed in).
    reason = "is empty";
    return false;
  }
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    reason = "cannot be opened: " + describe(db_, rc);
    closeFile();
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db_, "main") != 0) {
    reason = "cannot be written";
    closeFile();
    return false;
  }
  // The first read also rolls back a transaction that a killed process left half done.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  std::string verdict;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_OK || verdict != "ok") {
    if (isBusy(rc)) {
      Log::warningF("Key-value store: \"{0}\" is in use by another process; values are kept in memory only",
                    {path_.string()});
      reason.clear();
      closeFile();
      return false;
    }
    reason = rc != SQLITE_OK ? "cannot be read: " + describe(db_, rc) : "fails its check: " + verdict;
    closeFile();
    return false;
  }
  char* err = nullptr;
  rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, &err);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &upsert_, nullptr);
  if (rc != SQLITE_OK) {
    reason = "has no usable table: " + (err ? std::string(err) : describe(db_, rc));
    sqlite3_free(err);
    closeFile();
    return false;
  }
  return true;
}

bool KeyValueStore::load(std::string& reason) {
  if (!db_) return false;
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &select, nullptr);
  int skipped = 0;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> loaded;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select);
    if (rc != SQLITE_ROW) break;
    const unsigned char* key = sqlite3_column_text(select, 0);
    if (!key) {
      ++skipped;
      continue;
    }
    Entry e;
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
          ++skipped;
          continue;
        }
        e.kind = Kind::Int;
        e.i = static_cast<int32_t>(v);
        break;
      }
      case SQLITE_FLOAT:
        e.kind = Kind::Float;
        e.f = static_cast<float>(sqlite3_column_double(select, 1));
        break;
      case SQLITE_NULL:
        // SQLite keeps a NaN as NULL; only a float NaN is ever written that way.
        e.kind = Kind::Float;
        e.f = std::numeric_limits<float>::quiet_NaN();
        break;
      case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_column_text(select, 1);
        e.kind = Kind::Text;
        e.s.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(select, 1)));
        break;
      }
      default:
        ++skipped;
        continue;
    }
    loaded.emplace(reinterpret_cast<const char*>(key), std::move(e));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    reason = "cannot be read: " + describe(db_, rc);
    closeFile();
    return false;
  }
  if (skipped > 0) Log::infoF("Key-value store: skipped {0} values of no known kind in \"{1}\"", {skipped, path_.string()});
  // Values set before the file was readable (none in practice) win over the file's.
  for (auto& [k, v] : loaded) entries_.try_emplace(k, std::move(v));
  return true;
}

bool KeyValueStore::createFresh(std::string& reason) {
  closeFile();
  const std::string temp = fileName_ + ".new";
  if (present(folder_, temp)) folder_.removeAll(temp);
  for (const char* c : kCompanions)
    if (present(folder_, temp + c)) folder_.removeAll(temp + c);
  const std::filesystem::path tempPath = folder_.root() / temp;

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(tempPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) reason = describe(db, rc);
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
    rc = SQLITE_ERROR;
    reason = "cannot be closed";
  }
  if (rc != SQLITE_OK) {
    if (present(folder_, temp)) folder_.remove(temp);
    return false;
  }
  // A journal beside the final name would be taken for this new file's: it must go first.
  for (const char* c : kCompanions)
    if (present(folder_, fileName_ + c)) folder_.removeAll(fileName_ + c);
  if (!folder_.rename(temp, fileName_)) {
    folder_.remove(temp);
    reason = "cannot be renamed into place";
    return false;
  }
  return true;
}

void KeyValueStore::closeFile() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void KeyValueStore::moveAside(const std::string& reason) {
  closeFile();
  const std::string aside = fileName_ + ".damaged";
  bool moved = true;
  if (present(folder_, aside)) folder_.removeAll(aside);
  if (!folder_.rename(fileName_, aside)) {
    moved = false;
    folder_.removeAll(fileName_);
  }
  for (const char* c : kCompanions) {
    if (present(folder_, aside + c)) folder_.removeAll(aside + c);
    if (present(folder_, fileName_ + c) && !folder_.rename(fileName_ + c, aside + c)) folder_.removeAll(fileName_ + c);
  }
  if (moved)
    Log::warningF("Key-value store: \"{0}\" {1}; moved it aside to \"{2}\" and starting empty",
                  {path_.string(), reason, (folder_.root() / aside).string()});
  else
    Log::warningF("Key-value store: \"{0}\" {1}; removed it and starting empty", {path_.string(), reason});
}

bool KeyValueStore::writePending() {
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto it = entries_.begin(); rc == SQLITE_OK && it != entries_.end(); ++it) {
    const Entry& e = it->second;
    if (!e.dirty) continue;
    sqlite3_bind_text(upsert_, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    switch (e.kind) {
      case Kind::Int: sqlite3_bind_int(upsert_, 2, e.i); break;
      case Kind::Float: sqlite3_bind_double(upsert_, 2, static_cast<double>(e.f)); break;
      case Kind::Text: sqlite3_bind_text(upsert_, 2, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC); break;
    }
    rc = sqlite3_step(upsert_);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = describe(db_, rc);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (isDamage(rc)) {
      // The file went bad under us: start a new one and write everything there.
      moveAside("went bad while writing (" + why + ")");
      std::string reason;
      if (!(createFresh(reason) && openExisting(reason))) {
        Log::warningF("Key-value store: cannot make \"{0}\" ({1}); values are kept in memory only",
                      {path_.string(), reason});
        closeFile();
        return false;
      }
      for (auto& [k, v] : entries_) markDirty(v);
      return writePending();
    }
    Log::warningF("Key-value store: flush to \"{0}\" failed: {1}; will try again", {path_.string(), why});
    return false;
  }
  for (auto& [k, v] : entries_) v.dirty = false;
  dirty_ = 0;
  return true;
}

bool KeyValueStore::flush() {
  if (!db_) {
    if (!flushWarned_) Log::warning("Key-value store: no file to flush to; values are kept in memory only");
    flushWarned_ = true;
    return false;
  }
  if (dirty_ == 0) return true;
  return writePending();
}

}  // namespace plat
