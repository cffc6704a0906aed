#pragma once
// The game's own folder for files it keeps: the per-user preference folder on the desktop, a temporary
// folder in headless runs and tests. Every operation takes a path relative to the folder, with '/'
// between names. A path that is empty, absolute, or has a ".." in it is refused, and no operation goes
// through a symbolic link: the folder is walked one name at a time without following links, so nothing
// reaches outside it. Refusals and failures are logged; nothing throws.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class DataFolder {
 public:
  enum class EntryKind { File, Directory, Other };
  struct Entry {
    std::string name;
    EntryKind kind = EntryKind::Other;
    int64_t size = 0;  // bytes, files only
  };

  // The folder at `root`, made (with its parents) when missing. Nothing when it cannot be made or
  // opened. The desktop passes the platform's preference path here.
  static std::optional<DataFolder> open(const std::filesystem::path& root);
  // A new, empty folder under the system's temporary folder, removed with the object. Its name carries
  // the process id ("<prefix>-<pid>-XXXXXX"), so that the folders of runs that were killed before they
  // could remove theirs are found and removed here, when the next one is made.
  static std::optional<DataFolder> temporary(std::string_view prefix = "tenorstage");

  // A folder that is not there: every operation fails. What a run gets when no folder can be made.
  static DataFolder unusable() { return DataFolder({}, -1, false); }
  bool usable() const { return fd_ >= 0; }

  DataFolder(DataFolder&& other) noexcept;
  DataFolder& operator=(DataFolder&& other) noexcept;
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  ~DataFolder();

  const std::filesystem::path& root() const { return root_; }
  bool isTemporary() const { return temporary_; }

  // Whether `relative` is a path this folder accepts (syntax only; nothing is touched).
  static bool isAcceptedPath(std::string_view relative);

  // The full path of `relative`, for handing to code that opens files by name (the store, downloads),
  // when the path is accepted and none of its existing parts is a symbolic link.
  std::optional<std::filesystem::path> resolve(std::string_view relative) const;

  bool exists(std::string_view relative) const;  // a file or a folder (a symbolic link does not count)
  bool isFile(std::string_view relative) const;
  bool isDirectory(std::string_view relative) const;
  std::optional<int64_t> fileSize(std::string_view relative) const;

  std::optional<std::string> readFile(std::string_view relative, int64_t maxBytes = 64 << 20) const;
  // Writes the whole file beside its place and renames it over the old one, so a reader sees the old
  // file or the new one. Makes missing parent folders.
  bool writeFile(std::string_view relative, std::string_view bytes);
  bool createDirectories(std::string_view relative);
  // A file, a symbolic link (the link itself) or an empty folder. False when there was nothing.
  bool remove(std::string_view relative);
  // A file or a whole folder tree (links inside are removed, never followed).
  bool removeAll(std::string_view relative);
  // Both inside the folder; replaces a file at `to`.
  bool rename(std::string_view from, std::string_view to);
  // The entries of a folder ("" is the folder itself), sorted by name.
  std::vector<Entry> list(std::string_view relative = {}) const;

 private:
  DataFolder(std::filesystem::path root, int fd, bool temporary);
  // Opens the folder that holds the last name of `relative`, walking without following links.
  // Returns its descriptor (the caller closes it) and the last name, or -1.
  int openParent(std::string_view relative, bool create, std::string& leaf, const char* what) const;
  int openDirectory(std::string_view relative, const char* what) const;

  std::filesystem::path root_;
  int fd_ = -1;
  bool temporary_ = false;
};

}  // namespace plat
