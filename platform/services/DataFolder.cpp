/*
 * Keeps file operations inside one folder by holding a descriptor of it and reaching names below
 * it with the *at system calls. splitPath turns a relative path into names, openParent walks them
 * to the folder that holds the last one, and the operation then acts on that last name through the
 * descriptor it got back. resolve and removeAll differ in that they end in a full path. A working
 * object comes from open or temporary; its destructor closes the descriptor and, for a temporary
 * folder, deletes the tree.
 */
#include "platform/services/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  explicit Fd(int f = -1) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  // Hands the descriptor to the caller, who must close it; with fd back at -1 the destructor does
  // nothing.
  int release() {
    int f = fd;
    fd = -1;
    return f;
  }
};

// Splits `relative` into its names; false (with the reason) when the path is not accepted.
bool splitPath(std::string_view relative, std::vector<std::string_view>& parts, const char** reason) {
  parts.clear();
  if (relative.find('\0') != std::string_view::npos) {
    *reason = "has a NUL character";
    return false;
  }
  if (!relative.empty() && relative.front() == '/') {
    *reason = "is absolute";
    return false;
  }
  // Empty names and "." are dropped, so "a//./b/" gives {"a", "b"}, while "" and "." give no parts
  // and still return true: callers that need a name must test for that. The parts are views into
  // the caller's text and last only as long as it does.
  while (!relative.empty()) {
    size_t slash = relative.find('/');
    std::string_view name = relative.substr(0, slash);
    relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    // Refused wherever it stands, even in "a/../b", because openat would climb with it and
    // O_NOFOLLOW does not stop that.
    if (name == "..") {
      *reason = "leaves the folder";
      return false;
    }
    parts.push_back(name);
  }
  return true;
}

// False also when the name is missing or cannot be examined, so a false result does not mean that
// something is there.
bool isSymlinkAt(int dirFd, const std::string& name) {
  struct stat st {};
  return ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

void refuse(const char* what, std::string_view relative, const char* reason) {
  Log::warningF("Data folder: {0} \"{1}\" refused: the path {2}", {what, relative, reason});
}

// write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the remaining
// 6. A call interrupted by a signal is repeated; another error ends the loop with errno still set
// for the caller.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

DataFolder::DataFolder(fs::path root, int fd, bool temporary) : root_(std::move(root)), fd_(fd), temporary_(temporary) {}

// The source must give up both the descriptor and the temporary flag, or its destructor would
// close the descriptor and delete the folder that now belong to this object.
DataFolder::DataFolder(DataFolder&& other) noexcept
    : root_(std::move(other.root_)), fd_(other.fd_), temporary_(other.temporary_) {
  other.fd_ = -1;
  other.temporary_ = false;
  other.root_.clear();
}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
  // Assigning over a temporary folder deletes the old one from disk, as its destructor would.
  // Without the self test that would destroy the very folder being assigned.
  if (this != &other) {
    this->~DataFolder();
    new (this) DataFolder(std::move(other));
  }
  return *this;
}

DataFolder::~DataFolder() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (temporary_ && !root_.empty()) {
    std::error_code ec;
    fs::remove_all(root_, ec);  // removes links inside, never follows them
  }
}

std::optional<DataFolder> DataFolder::open(const fs::path& root) {
  std::error_code ec;
  if (root.empty()) {
    Log::warning("Data folder: no path given");
    return std::nullopt;
  }
  fs::create_directories(root, ec);
  // The error of create_directories is overwritten here on purpose of the check below: what counts
  // is whether the folder exists now. Links in the root's own path are resolved once at this
  // point; the refusal of links applies to names below it.
  fs::path canonical = fs::canonical(root, ec);
  if (ec) {
    Log::warningF("Data folder: cannot use \"{0}\": {1}", {root.string(), ec.message()});
    return std::nullopt;
  }
  int fd = ::open(canonical.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Log::warningF("Data folder: cannot open \"{0}\": {1}", {canonical.string(), std::strerror(errno)});
    return std::nullopt;
  }
  return DataFolder(std::move(canonical), fd, false);
}

namespace {

// The process id in a temporary folder's name "<prefix>-<pid>-XXXXXX", or 0 when the name is not one.
pid_t ownerOf(std::string_view name, std::string_view prefix) {
  // The least that can follow the prefix is 9 characters: a dash, one digit, a dash and the six of
  // the suffix. For "tenorstage-4242-a1B2c3" the rest is "4242-a1B2c3", its dash is at 4, and 11 -
  // 4 - 1 leaves the 6 required, so the result is 4242.
  if (name.size() < prefix.size() + 9 || name.substr(0, prefix.size()) != prefix || name[prefix.size()] != '-')
    return 0;
  const std::string_view rest = name.substr(prefix.size() + 1);
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 10 || rest.size() - dash - 1 != 6) return 0;
  int64_t pid = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  // Ten digits fit in the 64-bit value but may exceed a pid: 9999999999 is turned down here
  // instead of being cut to some other process's number.
  return pid > 0 && pid <= INT32_MAX ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporary folders of this prefix whose process is gone (killed runs), never following a
// link, and only folders of this user.
void removeStaleTemporaries(const fs::path& base, std::string_view prefix) {
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t pid = ownerOf(name, prefix);
    // Folders with this process's own id are kept, since one run may hold several temporary
    // folders at once.
    if (pid == 0 || pid == ::getpid()) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    // Signal 0 delivers nothing and only asks whether the process exists. Just ESRCH proves that
    // it is gone; a permission error means that it is running under another user. If the id has
    // been reused by a new process, the folder stays for a later run to remove.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // alive (or not ours to ask about)
    std::error_code removeEc;
    fs::remove_all(it->path(), removeEc);
    if (removeEc)
      Log::warningF("Data folder: cannot remove the stale \"{0}\": {1}", {it->path().string(), removeEc.message()});
    else
      Log::infoF("Data folder: removed \"{0}\", left by run {1} that ended without removing it",
                 {it->path().string(), static_cast<int64_t>(pid)});
  }
}

}  // namespace

std::optional<DataFolder> DataFolder::temporary(std::string_view prefix) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  removeStaleTemporaries(base, prefix);
  std::string pattern = (base / (std::string(prefix) + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
  // mkdtemp replaces the six X characters in pattern itself, so from here on pattern holds the
  // real name.
  if (!::mkdtemp(pattern.data())) {
    Log::warningF("Data folder: cannot make a temporary folder in \"{0}\": {1}", {base.string(), std::strerror(errno)});
    return std::nullopt;
  }
  auto folder = open(pattern);
  if (!folder) {
    // open returned no object whose destructor could clean up, so the new folder is removed by
    // hand.
    fs::remove_all(pattern, ec);
    return std::nullopt;
  }
  // Set only now because open builds its object as a permanent folder.
  folder->temporary_ = true;
  return folder;
}

bool DataFolder::isAcceptedPath(std::string_view relative) {
  std::vector<std::string_view> parts;
  const char* reason = nullptr;
  return splitPath(relative, parts, &reason) && !parts.empty();
}

int DataFolder::openParent(std::string_view relative, bool create, std::string& leaf, const char* what) const {
  if (fd_ < 0) return -1;
  std::vector<std::string_view> parts;
  const char* reason = "is empty";
  if (!splitPath(relative, parts, &reason) || parts.empty()) {
    refuse(what, relative, reason);
    return -1;
  }
  // Opens the folder afresh instead of lending fd_, so the caller can close the result without
  // closing the object's own descriptor. For a single name the loop below does not run and this
  // descriptor is the answer.
  Fd cur(::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Stops before the last name: for "saves/one/data" it enters "saves" and "one", and "data"
  // becomes the leaf, whether or not it exists. Folders made on the way stay even if a later step
  // fails.
  for (size_t i = 0; i + 1 < parts.size() && cur.fd >= 0; ++i) {
    std::string name(parts[i]);
    int next = ::openat(cur.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0 && errno == ENOENT && create) {
      // EEXIST means that another process or thread made the name in between; the second open
      // decides whether it is a real folder.
      if (::mkdirat(cur.fd, name.c_str(), 0755) != 0 && errno != EEXIST) {
        Log::warningF("Data folder: {0} \"{1}\": cannot make folder \"{2}\": {3}",
                      {what, relative, name, std::strerror(errno)});
        return -1;
      }
      next = ::openat(cur.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (next < 0) {
      // The link check and the logging can change errno, so the error of the open is kept and put
      // back before returning. A folder that is simply missing is not logged.
      int err = errno;
      if (isSymlinkAt(cur.fd, name)) {
        refuse(what, relative, "goes through a symbolic link");
      } else if (err != ENOENT) {
        Log::warningF("Data folder: {0} \"{1}\": \"{2}\" is not a usable folder: {3}",
                      {what, relative, name, std::strerror(err)});
      }
      errno = err;
      return -1;
    }
    ::close(cur.release());
    cur.fd = next;
  }
  leaf.assign(parts.back());
  return cur.release();
}

int DataFolder::openDirectory(std::string_view relative, const char* what) const {
  if (fd_ < 0) return -1;
  std::vector<std::string_view> parts;
  const char* reason = nullptr;
  if (!splitPath(relative, parts, &reason)) {
    refuse(what, relative, reason);
    return -1;
  }
  // openParent refuses a path without names, so the folder itself is handled here. The fresh open
  // also gives each listing its own read position.
  if (parts.empty()) return ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::string leaf;
  Fd parent(openParent(relative, false, leaf, what));
  if (parent.fd < 0) return -1;
  int fd = ::openat(parent.fd, leaf.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && isSymlinkAt(parent.fd, leaf)) refuse(what, relative, "is a symbolic link");
  return fd;
}

std::optional<fs::path> DataFolder::resolve(std::string_view relative) const {
  if (fd_ < 0) return std::nullopt;
  std::vector<std::string_view> parts;
  const char* reason = "is empty";
  if (!splitPath(relative, parts, &reason) || parts.empty()) {
    refuse("resolve", relative, reason);
    return std::nullopt;
  }
  fs::path full = root_;
  Fd cur(::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string name(parts[i]);
    full /= name;
    // Once a name cannot be entered, the remaining ones are appended without a look at the disk.
    // With "a/b/c" where only "a" exists, the result is still root/a/b/c, so a returned path need
    // not exist.
    if (cur.fd < 0) continue;  // the rest does not exist yet: nothing there to follow
    if (isSymlinkAt(cur.fd, name)) {
      refuse("resolve", relative, "goes through a symbolic link");
      return std::nullopt;
    }
    if (i + 1 < parts.size()) {
      int next = ::openat(cur.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      ::close(cur.release());
      cur.fd = next;
    }
  }
  return full;
}

bool DataFolder::exists(std::string_view relative) const { return isFile(relative) || isDirectory(relative); }

bool DataFolder::isFile(std::string_view relative) const { return fileSize(relative).has_value(); }

bool DataFolder::isDirectory(std::string_view relative) const {
  std::vector<std::string_view> parts;
  const char* reason = nullptr;
  // The folder itself has no last name for openParent to work with, so "" and "." are answered
  // from the descriptor alone.
  if (splitPath(relative, parts, &reason) && parts.empty()) return fd_ >= 0;
  std::string leaf;
  Fd parent(openParent(relative, false, leaf, "look at"));
  struct stat st {};
  return parent.fd >= 0 && ::fstatat(parent.fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

std::optional<int64_t> DataFolder::fileSize(std::string_view relative) const {
  std::string leaf;
  Fd parent(openParent(relative, false, leaf, "look at"));
  struct stat st {};
  // The link itself is examined, not its target, so a link to a regular file has no size here and
  // isFile is false for it.
  if (parent.fd < 0 || ::fstatat(parent.fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  return static_cast<int64_t>(st.st_size);
}

std::optional<std::string> DataFolder::readFile(std::string_view relative, int64_t maxBytes) const {
  std::string leaf;
  Fd parent(openParent(relative, false, leaf, "read"));
  if (parent.fd < 0) return std::nullopt;
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; the check on the
  // opened descriptor then turns it down.
  Fd file(::openat(parent.fd, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (file.fd < 0) {
    if (isSymlinkAt(parent.fd, leaf)) refuse("read", relative, "is a symbolic link");
    else if (errno != ENOENT) Log::warningF("Data folder: cannot read \"{0}\": {1}", {relative, std::strerror(errno)});
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Log::warningF("Data folder: \"{0}\" is not a file", {relative});
    return std::nullopt;
  }
  if (st.st_size > maxBytes) {
    Log::warningF("Data folder: \"{0}\" has {1} bytes, more than the {2} allowed",
                  {relative, static_cast<long long>(st.st_size), static_cast<long long>(maxBytes)});
    return std::nullopt;
  }
  // At most the size seen by fstat is read, so a file that grows meanwhile cannot pass maxBytes.
  // If it shrinks, read returns 0 early and the string is cut to what arrived.
  std::string out(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = ::read(file.fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Log::warningF("Data folder: cannot read \"{0}\": {1}", {relative, std::strerror(errno)});
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return out;
}

bool DataFolder::writeFile(std::string_view relative, std::string_view bytes) {
  std::string leaf;
  Fd parent(openParent(relative, true, leaf, "write"));
  if (parent.fd < 0) return false;
  // The temporary name lies in the same folder, which keeps the rename within one file system.
  // O_TRUNC clears what an interrupted write may have left under that name.
  std::string temp = leaf + ".writing";
  Fd file(::openat(parent.fd, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  // The data is synced before the rename; otherwise a crash could leave the final name pointing at
  // a file whose contents never reached the disk.
  bool ok = file.fd >= 0 && writeAll(file.fd, bytes) && ::fsync(file.fd) == 0;
  int err = errno;
  if (file.fd >= 0) ::close(file.release());
  if (ok && ::renameat(parent.fd, temp.c_str(), parent.fd, leaf.c_str()) == 0) {
    ::fsync(parent.fd);
    return true;
  }
  // When writing succeeded, the failure is the rename's, so its errno replaces the one saved
  // earlier.
  if (ok) err = errno;
  ::unlinkat(parent.fd, temp.c_str(), 0);
  Log::warningF("Data folder: cannot write \"{0}\": {1}", {relative, std::strerror(err)});
  return false;
}

bool DataFolder::createDirectories(std::string_view relative) {
  std::string leaf;
  Fd parent(openParent(relative, true, leaf, "make folder"));
  if (parent.fd < 0) return false;
  if (::mkdirat(parent.fd, leaf.c_str(), 0755) == 0) return true;
  struct stat st {};
  // A folder that is already there counts as success; a file or a link under that name does not.
  if (errno == EEXIST && ::fstatat(parent.fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
    return true;
  Log::warningF("Data folder: cannot make folder \"{0}\": {1}", {relative, std::strerror(errno)});
  return false;
}

bool DataFolder::remove(std::string_view relative) {
  std::string leaf;
  Fd parent(openParent(relative, false, leaf, "remove"));
  if (parent.fd < 0) return false;
  struct stat st {};
  if (::fstatat(parent.fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  // unlinkat needs AT_REMOVEDIR for a folder and rejects it for anything else, hence the stat
  // first. A folder with entries in it fails and is logged.
  if (::unlinkat(parent.fd, leaf.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0) return true;
  Log::warningF("Data folder: cannot remove \"{0}\": {1}", {relative, std::strerror(errno)});
  return false;
}

bool DataFolder::removeAll(std::string_view relative) {
  // resolve refuses an empty path, so the folder itself cannot be deleted this way, and it refuses
  // a link as the last name, which remove would delete.
  auto path = resolve(relative);
  if (!path) return false;
  std::error_code ec;
  auto n = fs::remove_all(*path, ec);
  if (ec) Log::warningF("Data folder: cannot remove \"{0}\": {1}", {relative, ec.message()});
  // remove_all reports 0 without an error when nothing was there, which gives false with no
  // warning.
  return !ec && n > 0;
}

bool DataFolder::rename(std::string_view from, std::string_view to) {
  std::string fromLeaf, toLeaf;
  // The source side comes first and creates nothing, so a missing source folder ends the call
  // before any folder is made for the target.
  Fd fromParent(openParent(from, false, fromLeaf, "rename"));
  if (fromParent.fd < 0) return false;
  Fd toParent(openParent(to, true, toLeaf, "rename to"));
  if (toParent.fd < 0) return false;
  if (::renameat(fromParent.fd, fromLeaf.c_str(), toParent.fd, toLeaf.c_str()) == 0) {
    ::fsync(toParent.fd);  // the new name reaches the disk with the folder
    return true;
  }
  Log::warningF("Data folder: cannot rename \"{0}\" to \"{1}\": {2}", {from, to, std::strerror(errno)});
  return false;
}

std::vector<DataFolder::Entry> DataFolder::list(std::string_view relative) const {
  std::vector<Entry> out;
  int fd = openDirectory(relative, "list");
  if (fd < 0) return out;
  // On success the stream owns fd and closedir closes it; only a failed fdopendir leaves it to be
  // closed here.
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return out;
  }
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    Entry entry;
    entry.name.assign(name);
    struct stat st {};
    // Links and other special files keep the kind Other and size 0, as does an entry whose stat
    // fails because it has just vanished; they are listed all the same.
    if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISREG(st.st_mode)) {
        entry.kind = EntryKind::File;
        entry.size = static_cast<int64_t>(st.st_size);
      } else if (S_ISDIR(st.st_mode)) {
        entry.kind = EntryKind::Directory;
      }
    }
    out.push_back(std::move(entry));
  }
  ::closedir(dir);
  // readdir gives no fixed order. Names compare by character value, so "B" comes before "a".
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return out;
}

}  // namespace plat
