#include "platform/services/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"

namespace plat {
namespace {

// How long a statement waits for another process holding the file before it gives up.
constexpr int kBusyTimeoutMs = 250;

// Files that SQLite keeps beside the database while a transaction is open or after a crash.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// A damaged file larger than this is not read for what it still holds (the store holds a few dozen keys).
constexpr int64_t kMaxSalvageBytes = 64 << 20;

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)";

bool isBusy(int code) {
  code &= 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// The file or its folder refuses writing: nothing is wrong with what the file holds.
bool isWriteRefused(int code) {
  code &= 0xff;
  return code == SQLITE_READONLY || code == SQLITE_PERM || code == SQLITE_AUTH;
}

bool isDamage(int code) {
  code &= 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_CANTOPEN || code == SQLITE_IOERR ||
         code == SQLITE_FORMAT;
}

std::string describe(sqlite3* db, int code) {
  std::string s = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (s.empty()) s = sqlite3_errstr(code);
  return s;
}

// Why a write was refused, in the player's words where there are some.
std::string refusal(sqlite3* db, int code) {
  if (code == SQLITE_READONLY_DIRECTORY) return "its folder is read-only";
  return describe(db, code);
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
  if ((db_ || waitingForFile_) && dirty_ > 0) flush();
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

void KeyValueStore::markAllDirty() {
  for (auto& [k, v] : entries_) markDirty(v);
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
  waitingForFile_ = false;
  std::string reason;
  std::error_code ec;
  size_t carried = 0;
  if (std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
    switch (openExisting(reason)) {
      case Found::Usable: endBusySpell(); return true;
      case Found::Busy:
        waitingForFile_ = true;
        reportBusy();
        return false;
      case Found::Unwritable: keepReadOnly(reason); return false;
      case Found::Damaged: break;
    }
    carried = salvage();
    if (!moveAside(reason, carried > 0 ? "carrying over the " + std::to_string(carried) + " values that still read back"
                                       : std::string("starting empty")))
      return false;
  } else {
    // No database: whatever SQLite left beside an earlier one belongs to nothing now.
    for (const char* c : kCompanions)
      if (present(folder_, fileName_ + c)) folder_.removeAll(fileName_ + c);
  }
  reason.clear();
  if (createFresh(reason) && openExisting(reason) == Found::Usable) {
    // What was carried over goes into the new file at once, not at the next flush.
    if (carried > 0) {
      markAllDirty();
      writePending(true);
    }
    return true;
  }
  Log::warningF("Key-value store: cannot make \"{0}\" ({1}); values are kept in memory only", {path_.string(), reason});
  closeFile();
  return false;
}

KeyValueStore::Found KeyValueStore::openExisting(std::string& reason) {
  closeFile();
  auto size = folder_.fileSize(fileName_);
  if (!size) {
    reason = "is not a file";
    return Found::Damaged;
  }
  if (*size == 0) {
    // The store never leaves an empty file behind (a new file is made aside and renamed in).
    reason = "is empty";
    return Found::Damaged;
  }
  // SQLite opens a file it may not write for reading only; sqlite3_db_readonly tells.
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    reason = "cannot be opened: " + describe(db_, rc);
    closeFile();
    return isBusy(rc) ? Found::Busy : Found::Damaged;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  const bool readOnly = sqlite3_db_readonly(db_, "main") != 0;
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
    // Busy: another process is writing. Refused: a half-done transaction needs rolling back, and the
    // file may not be written; what it holds is sound once it can be.
    Found found = isBusy(rc) ? Found::Busy : isWriteRefused(rc) ? Found::Unwritable : Found::Damaged;
    reason = found == Found::Unwritable ? refusal(db_, rc) + "; its values wait until it can be"
             : rc != SQLITE_OK          ? "cannot be read: " + describe(db_, rc)
                                        : "fails its check: " + verdict;
    closeFile();
    return found;
  }
  char* err = nullptr;
  rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, &err);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &upsert_, nullptr);
  if (rc != SQLITE_OK) {
    Found found = isBusy(rc) ? Found::Busy : isWriteRefused(rc) ? Found::Unwritable : Found::Damaged;
    reason = found == Found::Unwritable ? refusal(db_, rc)
                                        : "has no usable table: " + (err ? std::string(err) : describe(db_, rc));
    sqlite3_free(err);
    closeFile();
    return found;
  }
  if (Found found = load(reason); found != Found::Usable) {
    closeFile();
    return found;
  }
  if (readOnly) {
    reason = "the file is read-only";
    closeFile();
    return Found::Unwritable;
  }
  // The file may be writable while its folder, where the journal of every flush goes, is not: a write
  // that is rolled back at once tells, before any change of the player's is at stake.
  int version = 0;
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK && sqlite3_step(read) == SQLITE_ROW)
    version = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db_, ("PRAGMA user_version=" + std::to_string(version)).c_str(), nullptr, nullptr, nullptr);
  std::string why = rc == SQLITE_OK ? std::string() : refusal(db_, rc);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (isWriteRefused(rc)) {
    reason = why;
    closeFile();
    return Found::Unwritable;
  }
  return Found::Usable;  // busy here is another copy's flush: ours waits for it
}

bool KeyValueStore::readValue(sqlite3_stmt* st, int column, Entry& e) {
  switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(st, column);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
      e.kind = Kind::Int;
      e.i = static_cast<int32_t>(v);
      return true;
    }
    case SQLITE_FLOAT:
      e.kind = Kind::Float;
      e.f = static_cast<float>(sqlite3_column_double(st, column));
      return true;
    case SQLITE_NULL:
      // SQLite keeps a NaN as NULL; only a float NaN is ever written that way.
      e.kind = Kind::Float;
      e.f = std::numeric_limits<float>::quiet_NaN();
      return true;
    case SQLITE_TEXT: {
      const unsigned char* text = sqlite3_column_text(st, column);
      e.kind = Kind::Text;
      e.s.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(st, column)));
      return true;
    }
    default: return false;
  }
}

KeyValueStore::Found KeyValueStore::load(std::string& reason) {
  if (!db_) return Found::Damaged;
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &select, nullptr);
  int skipped = 0;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> loaded;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(select);
    if (rc != SQLITE_ROW) break;
    const unsigned char* key = sqlite3_column_text(select, 0);
    Entry e;
    if (!key || !readValue(select, 1, e)) {
      ++skipped;
      continue;
    }
    loaded.emplace(reinterpret_cast<const char*>(key), std::move(e));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    reason = "cannot be read: " + describe(db_, rc);
    return isBusy(rc) ? Found::Busy : Found::Damaged;
  }
  if (skipped > 0) Log::infoF("Key-value store: skipped {0} values of no known kind in \"{1}\"", {skipped, path_.string()});
  // Values set before the file was readable (while another process held it) win over the file's.
  for (auto& [k, v] : loaded) entries_.try_emplace(k, std::move(v));
  return Found::Usable;
}

// Reads what still reads back from a damaged file. A walk through the table in row order stops at a bad
// page; it goes on from the first row past that page, found by galloping forward and then narrowing
// down. The key index names the rows once more, and those not yet read are fetched one by one. Values in
// memory win. Returns how many values it added.
size_t KeyValueStore::salvage() {
  // Read from a copy in memory, cut to whole pages: SQLite reads the missing end of a cut page as zeros
  // and would hand them out as saved values.
  auto size = folder_.fileSize(fileName_);
  if (!size || *size < 512 || *size > kMaxSalvageBytes) return 0;
  std::string bytes;
  {
    std::ifstream in(path_, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (bytes.size() < 100) return 0;
  size_t pageSize = (static_cast<size_t>(static_cast<unsigned char>(bytes[16])) << 8) |
                    static_cast<unsigned char>(bytes[17]);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return 0;
  bytes.resize(bytes.size() / pageSize * pageSize);
  if (bytes.empty()) return 0;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_deserialize(db, "main", reinterpret_cast<unsigned char*>(bytes.data()),
                          static_cast<sqlite3_int64>(bytes.size()), static_cast<sqlite3_int64>(bytes.size()),
                          SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
    sqlite3_close(db);
    return 0;
  }
  // Lets SQLite read a file shorter than its header says, which it refuses whole otherwise; the copy is
  // read-only, so nothing is ever written through it.
  sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  std::unordered_set<sqlite3_int64> seen;
  size_t added = 0;
  auto take = [&](sqlite3_stmt* row) {
    if (!seen.insert(sqlite3_column_int64(row, 0)).second) return;
    const unsigned char* key = sqlite3_column_text(row, 1);
    Entry e;
    if (key && readValue(row, 2, e) && entries_.try_emplace(reinterpret_cast<const char*>(key), std::move(e)).second)
      ++added;
  };

  sqlite3_stmt* from = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT rowid, key, value FROM kv WHERE rowid >= ?1", -1, &from, nullptr) == SQLITE_OK) {
    // Walks from `at` (taking the rows, or only finding out whether the walk can start there).
    auto walk = [&](sqlite3_int64 at, bool takeRows, sqlite3_int64& last) {
      sqlite3_reset(from);
      sqlite3_bind_int64(from, 1, at);
      int rc;
      while ((rc = sqlite3_step(from)) == SQLITE_ROW) {
        if (!takeRows) break;
        last = sqlite3_column_int64(from, 0);
        take(from);
      }
      return rc;
    };
    auto readsFrom = [&](sqlite3_int64 at) {
      sqlite3_int64 unused = 0;
      int rc = walk(at, false, unused);
      return rc == SQLITE_ROW || rc == SQLITE_DONE;
    };
    constexpr sqlite3_int64 kMax = std::numeric_limits<sqlite3_int64>::max();
    sqlite3_int64 at = 0;  // the store's rows number from 1
    for (int badPages = 0; badPages < 1000; ++badPages) {
      sqlite3_int64 last = at - 1;
      if (walk(at, true, last) == SQLITE_DONE || last == kMax) break;
      sqlite3_int64 bad = std::max(at, last + 1), good = 0;
      bool found = false;
      for (sqlite3_int64 step = 1; step <= kMax / 2 && bad <= kMax - step; step *= 2) {
        good = bad + step;
        if ((found = readsFrom(good))) break;
        bad = good;
      }
      if (!found) break;
      while (good - bad > 1) {
        sqlite3_int64 mid = bad + (good - bad) / 2;
        (readsFrom(mid) ? good : bad) = mid;
      }
      at = good;
    }
  }
  sqlite3_finalize(from);

  sqlite3_stmt* byKey = nullptr;
  sqlite3_stmt* one = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT rowid FROM kv INDEXED BY sqlite_autoindex_kv_1", -1, &byKey, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT rowid, key, value FROM kv WHERE rowid = ?1", -1, &one, nullptr) == SQLITE_OK) {
    while (sqlite3_step(byKey) == SQLITE_ROW) {
      sqlite3_int64 rowid = sqlite3_column_int64(byKey, 0);
      if (seen.count(rowid)) continue;
      sqlite3_bind_int64(one, 1, rowid);
      if (sqlite3_step(one) == SQLITE_ROW) take(one);
      sqlite3_reset(one);
    }
  }
  sqlite3_finalize(one);
  sqlite3_finalize(byKey);
  sqlite3_close(db);
  return added;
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

// The first of "store.db.damaged", "store.db.damaged.2", ... that nothing has taken, journals included.
std::string KeyValueStore::freeAsideName() const {
  auto taken = [&](const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(folder_.root() / name, ec));
  };
  for (int n = 1; n < 100000; ++n) {
    std::string name = fileName_ + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
    bool free = !taken(name);
    for (const char* c : kCompanions) free = free && !taken(name + c);
    if (free) return name;
  }
  return {};
}

bool KeyValueStore::moveAside(const std::string& reason, const std::string& then) {
  closeFile();
  const std::string aside = freeAsideName();
  if (aside.empty() || !folder_.rename(fileName_, aside)) {
    // Nothing may be removed: a file that cannot be moved stays as it is, and the run goes on without it.
    flushWarned_ = true;
    Log::warningF("Key-value store: \"{0}\" {1}; could not move it aside and left it as it is; values are kept in "
                  "memory only",
                  {path_.string(), reason});
    return false;
  }
  // A journal goes with its file: it may hold the last sound state of some pages.
  for (const char* c : kCompanions)
    if (present(folder_, fileName_ + c)) folder_.rename(fileName_ + c, aside + c);
  Log::warningF("Key-value store: \"{0}\" {1}; moved it aside to \"{2}\", {3}",
                {path_.string(), reason, (folder_.root() / aside).string(), then});
  return true;
}

void KeyValueStore::keepReadOnly(const std::string& reason) {
  closeFile();
  waitingForFile_ = false;
  flushWarned_ = true;  // the one warning says it all
  Log::warningF("Key-value store: \"{0}\" cannot be written ({1}); running on in memory, changes will not be kept",
                {path_.string(), reason});
}

void KeyValueStore::reportBusy() {
  if (busyWarned_) return;
  busyWarned_ = true;
  Log::warningF("Key-value store: \"{0}\" is in use by another process; changes are not being kept while it holds "
                "the file (trying again at each flush)",
                {path_.string()});
}

void KeyValueStore::endBusySpell() {
  if (!busyWarned_) return;
  busyWarned_ = false;
  Log::infoF("Key-value store: \"{0}\" is free again; changes are being kept", {path_.string()});
}

bool KeyValueStore::writePending(bool afterNewFile) {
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
    std::string refused = refusal(db_, rc);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (isBusy(rc)) {
      reportBusy();
      return false;
    }
    if (isWriteRefused(rc)) {
      keepReadOnly(refused);
      return false;
    }
    if (isDamage(rc) && !afterNewFile) {
      // The file went bad under us: every value is in memory, so a new file gets them all.
      if (!moveAside("went bad while writing (" + why + ")", "writing every value to a new file")) return false;
      std::string reason;
      if (!(createFresh(reason) && openExisting(reason) == Found::Usable)) {
        Log::warningF("Key-value store: cannot make \"{0}\" ({1}); values are kept in memory only",
                      {path_.string(), reason});
        closeFile();
        return false;
      }
      markAllDirty();
      return writePending(true);
    }
    Log::warningF("Key-value store: flush to \"{0}\" failed: {1}; will try again", {path_.string(), why});
    return false;
  }
  for (auto& [k, v] : entries_) v.dirty = false;
  dirty_ = 0;
  endBusySpell();
  return true;
}

bool KeyValueStore::flush() {
  // Another process held the file at open: try it again, quietly while it still does.
  if (!db_ && waitingForFile_ && !openFile()) return false;
  if (!db_) {
    if (!flushWarned_) Log::warning("Key-value store: no file to flush to; values are kept in memory only");
    flushWarned_ = true;
    return false;
  }
  if (dirty_ == 0) return true;
  return writePending();
}

}  // namespace plat
