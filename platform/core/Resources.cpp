/*
 * Finds resources by type and path: first among objects registered by code, then among those
 * already loaded, then as files under a root folder, where each type has a list of extensions with
 * loaders. One Store holds all of this, together with the named behaviour factories, and is
 * reached through store(), which installs the built-in loaders on first use. Paths are checked and
 * trimmed before they become keys, so the lookup and registration sides agree on spelling. Loaded
 * files can be dropped and read again, while registered objects stay until replaced, unregistered
 * or cleared.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/internal/Core.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
using detail::ErasedLoader;
using detail::ResourceType;

struct Key {
  ResourceType type;
  std::string path;
  // The type is part of the key, so a texture and a material may share one path without clashing.
  bool operator<(const Key& o) const { return type != o.type ? std::less<ResourceType>()(type, o.type) : path < o.path; }
};

struct LoaderEntry {
  std::string extension;
  ErasedLoader load;
};

struct Store {
  std::string root;
  bool rootSet = false;
  std::map<Key, std::shared_ptr<void>> cache;       // loaded from files
  std::map<Key, std::shared_ptr<void>> registered;  // built by code; kept until cleared
  std::map<ResourceType, std::vector<LoaderEntry>> loaders;
  // The transparent std::less<> lets find() take a string_view without building a string.
  std::map<std::string, Resources::Factory, std::less<>> factories;
  bool builtinsInstalled = false;
};

Store& store();

// "Levels/Opera" gives "Opera"; a path without a slash comes back whole.
std::string lastStep(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// "Levels/Opera/" and "/Levels/Opera" both name the folder "Levels/Opera".
std::string trimSlashes(std::string_view p) {
  while (!p.empty() && p.front() == '/') p.remove_prefix(1);
  while (!p.empty() && p.back() == '/') p.remove_suffix(1);
  return std::string(p);
}

// Resource paths stay inside the resource folder: no "..", no NUL, and (for single resources) not
// absolute. The reason, or nullptr when the path is fine.
const char* pathFault(std::string_view p, bool allowLeadingSlash) {
  // A NUL would end the file name early once it reached the system, so a different file could be
  // opened than the one named.
  if (p.find('\0') != std::string_view::npos) return "has a NUL character";
  if (!allowLeadingSlash && !p.empty() && p.front() == '/') return "is absolute";
  while (!p.empty()) {
    size_t slash = p.find('/');
    // Whole steps are compared, so "a/../b" is refused at its second step while "a/..b" passes.
    if (p.substr(0, slash) == "..") return "leaves the resource folder";
    p = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
  }
  return nullptr;
}

bool readFile(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // Straight into the string, as long as the file says it is; then whatever that length did not tell.
  out.clear();
  std::error_code ec;
  // The length is just a starting point: a file may report 0, or grow or shrink while it is read.
  // An error here is not a failure, since the chunk loop below can read the whole file by itself.
  const auto length = std::filesystem::file_size(file, ec);
  if (!ec && length > 0) {
    out.resize(static_cast<size_t>(length));
    in.read(out.data(), static_cast<std::streamsize>(length));
    // Cuts off the zero bytes left by resize() when fewer bytes arrived than the length promised.
    out.resize(static_cast<size_t>(in.gcount()));
  }
  // When the first read got its full length the stream is still good and this loop takes any
  // remainder; after a short read the stream has failed, so the loop adds nothing.
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) out.append(chunk, static_cast<size_t>(in.gcount()));
  return true;
}

// PNG stores numbers with the highest byte first: 00 00 01 00 is 256.
uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t crc32(const unsigned char* p, size_t n) {
  // Eight bytes a step through eight tables (table k: a byte's remainder followed by k zero bytes); the
  // same remainder as one byte a step.
  static const auto tables = [] {
    std::array<std::array<uint32_t, 256>, 8> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      // One bit a step, lowest bit first, which is why the polynomial appears in its reflected
      // form.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    // Appends one zero byte to the remainder in the table before, so table k depends on table k -
    // 1 being complete.
    for (size_t k = 1; k < 8; ++k)
      for (size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
  }();
  auto word = [](const unsigned char* b) {
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
  };
  uint32_t c = 0xFFFFFFFFu;
  for (; n >= 8; p += 8, n -= 8) {
    // The running remainder is folded into the first four bytes. The first byte of a step has
    // seven more after it and so uses table 7, the last has none and uses table 0. word() puts the
    // first byte lowest on any machine, as those lookups need.
    const uint32_t lo = word(p) ^ c, hi = word(p + 4);
    c = tables[7][lo & 0xFF] ^ tables[6][(lo >> 8) & 0xFF] ^ tables[5][(lo >> 16) & 0xFF] ^ tables[4][lo >> 24] ^
        tables[3][hi & 0xFF] ^ tables[2][(hi >> 8) & 0xFF] ^ tables[1][(hi >> 16) & 0xFF] ^ tables[0][hi >> 24];
  }
  // Up to seven bytes are left over and go one at a time.
  for (; n > 0; ++p, --n) c = tables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// What is wrong with the chunks after the signature, or null: each chunk within the file and its checksum
// right (an edited or damaged header no longer matches its checksum), the header first, image data, an end.
std::string pngFault(const std::string& bytes) {
  // The caller must have checked the eight signature bytes, as reading starts right behind them.
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t pos = 8;
  bool data = false;
  for (int index = 0;; ++index) {
    // A chunk takes at least 12 bytes: length, type and checksum, four each. This also makes the
    // subtraction in the next test unable to wrap below zero.
    if (pos + 12 > bytes.size()) return "it ends before its last chunk";
    const uint32_t len = bigEndian32(b + pos);
    const std::string_view type(bytes.data() + pos + 4, 4);
    // Must come before the checksum, which reads len bytes. Comparing with what remains, instead
    // of adding len to pos, keeps a huge length from overflowing.
    if (len > bytes.size() - pos - 12)
      return "its " + std::string(type) + " chunk claims " + std::to_string(len) + " bytes, more than the file holds";
    // The checksum covers the type and the contents but not the length, hence the start at pos + 4
    // and the count len + 4.
    if (crc32(b + pos + 4, len + 4) != bigEndian32(b + pos + 8 + len))
      return "the checksum of its " + std::string(type) + " chunk does not match its contents";
    if (index == 0 && (type != "IHDR" || len != 13)) return "its first chunk is not a header";
    if (type == "IDAT") data = true;
    // Ends the walk; bytes after this chunk are not looked at.
    if (type == "IEND") return data ? std::string() : "it has no image data";
    pos += 12 + len;
  }
}

std::shared_ptr<void> loadPng(const std::string& path, const std::string& file) {
  // Headless textures need only their size, from the header; the chunks are checked whole (cheaply,
  // without decoding) so that a damaged file is found here, once, and on any backend.
  std::string bytes;
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const bool read = readFile(file, bytes);
  const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
  // 24 bytes reach just past the width and height. The size test must stand before std::equal,
  // which reads eight bytes unconditionally.
  if (!read || bytes.size() < 24 || !std::equal(kSig, kSig + 8, head) || bytes.compare(12, 4, "IHDR") != 0) {
    Log::errorF("Texture '{0}': {1} is not a PNG file", {path, file});
    return nullptr;
  }
  // The header's contents start at 16: eight bytes of signature, four of length, four of type.
  uint32_t w = bigEndian32(head + 16), h = bigEndian32(head + 20);
  if (w == 0 || h == 0 || w > 65536 || h > 65536) {
    Log::errorF("Texture '{0}': size {1}x{2} is not usable", {path, w, h});
    return nullptr;
  }
  if (const std::string fault = pngFault(bytes); !fault.empty()) {
    Log::warningF("Texture '{0}': {1} is damaged ({2}); it is not used", {path, file, fault});
    return nullptr;
  }
  // Pixels stay empty; just the path and size are set.
  return std::make_shared<Texture>(path, static_cast<int>(w), static_cast<int>(h));
}

std::shared_ptr<void> loadText(const std::string& path, const std::string& file) {
  std::string text;
  if (!readFile(file, text)) {
    Log::errorF("Text '{0}': {1} cannot be read", {path, file});
    return nullptr;
  }
  return std::make_shared<TextAsset>(std::move(text));
}

// Reads one setting a line, a key followed by its values. Lines that cannot be understood are
// counted and skipped, so a readable file gives a material even when nothing in it made sense;
// null means the file could not be read.
std::shared_ptr<void> loadMaterial(const std::string& path, const std::string& file) {
  std::string text;
  if (!readFile(file, text)) {
    Log::errorF("Material '{0}': {1} cannot be read", {path, file});
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->name = lastStep(path);
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0, understood = 0, notUnderstood = 0;
  std::string firstBad;  // the first line not understood, printable
  while (std::getline(lines, line)) {
    ++lineNo;
    std::istringstream ls(line);
    std::string key;
    // Blank lines and comments are skipped after being counted, so the reported line number
    // matches an editor's.
    if (!(ls >> key) || key[0] == '#') continue;
    bool ok = false;
    if (key == "texture") {
      std::string tex;
      ok = static_cast<bool>(ls >> tex);
      // Goes back into loadResource while the material is still loading. A texture that cannot be
      // loaded leaves mainTexture null, yet the line counts as understood, because the texture's
      // own load reports the problem.
      if (ok) m->mainTexture = Resources::load<Texture>(tex);
    } else if (key == "color") {
      float r, g, b, a = 1;
      ok = static_cast<bool>(ls >> r >> g >> b);
      if (ok) {
        // A failed extraction can write 0 to a, so the default is set again: "color 1 0.5 0" keeps
        // alpha 1.
        if (!(ls >> a)) a = 1;
        m->color = {r, g, b, a};
      }
    } else if (key == "scale" || key == "offset") {
      float x, y;
      ok = static_cast<bool>(ls >> x >> y);
      if (ok) (key == "scale" ? m->textureScale : m->textureOffset) = {x, y};
    } else if (key == "transparent" || key == "lit" || key == "vertexColors") {
      int v;
      ok = static_cast<bool>(ls >> v);
      if (ok) (key == "transparent" ? m->transparent : key == "lit" ? m->lit : m->vertexColors) = v != 0;
    }
    if (ok) {
      ++understood;
    } else if (notUnderstood++ == 0) {
      firstBad = "line " + std::to_string(lineNo) + " \"";
      for (size_t i = 0; i < line.size() && i < 60; ++i) {
        // Unsigned, so bytes of 0x80 and above compare as large values and print as '?'.
        const auto c = static_cast<unsigned char>(line[i]);
        firstBad += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
      }
      firstBad += line.size() > 60 ? "...\"" : "\"";
    }
  }
  // One line for the whole file: what it could not read, or that it sets nothing at all.
  const std::string skipped =
      notUnderstood == 0 ? std::string()
                         : std::to_string(notUnderstood) + (notUnderstood == 1 ? " line" : " lines") +
                               " not understood (the first: " + firstBad + ")";
  if (understood == 0)
    Log::warningF("Material '{0}' sets nothing{1}{2}; it draws with the defaults",
                  {path, std::string_view(skipped.empty() ? "" : ": "), skipped});
  else if (notUnderstood > 0)
    Log::warningF("Material '{0}': {1}, skipped", {path, skipped});
  return m;
}

// Takes the store as an argument: calling store() from here before the flag is set would recurse
// without end.
void installBuiltins(Store& s) {
  s.loaders[detail::resourceType<Texture>()] = {{".png", loadPng}};
  s.loaders[detail::resourceType<TextAsset>()] = {{".txt", loadText}};
  s.loaders[detail::resourceType<Material>()] = {{".material", loadMaterial}};
  s.builtinsInstalled = true;
}

Store& store() {
  static Store s;
  if (!s.builtinsInstalled) installBuiltins(s);
  return s;
}

std::string defaultRoot() {
  // A non-empty value is taken as it is, without checking that the folder exists.
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); env && *env) return env;
  char buf[4096];
  // readlink does not terminate its result, so one byte is kept back for the zero.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = 0;
    // Beside the executable, or one folder up (the build tree keeps executables in app/, tests/...).
    fs::path exeDir = fs::path(buf).parent_path();
    std::error_code ec;
    for (const fs::path& p : {exeDir / "resources", exeDir.parent_path() / "resources"})
      if (fs::is_directory(p, ec)) return p.string();
    // Neither folder exists, so the one beside the executable is named anyway, and later lookups
    // simply find no file.
    return (exeDir / "resources").string();
  }
  return "resources";
}

}  // namespace

namespace detail {

std::shared_ptr<void> loadResource(ResourceType type, std::string_view rawPath) {
  Store& s = store();
  // Checked on the raw path, since trimming would remove the leading slash that marks it as
  // absolute.
  if (const char* fault = pathFault(rawPath, false)) {
    Log::warningF("Resource path \"{0}\" refused: it {1}", {rawPath, std::string_view(fault)});
    return nullptr;
  }
  std::string path = trimSlashes(rawPath);
  Key key{type, path};
  // Registered objects come first, so code can stand in for a file with the same type and path.
  if (auto it = s.registered.find(key); it != s.registered.end()) return it->second;
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  if (auto it = s.loaders.find(type); it != s.loaders.end() && !path.empty()) {
    const std::string& root = Resources::root();
    for (const LoaderEntry& l : it->second) {
      std::string file = root + "/" + path + l.extension;
      std::error_code ec;
      // Loaders are tried in list order and the first extension with a file decides; if its loader
      // fails, later extensions are not tried.
      if (!fs::is_regular_file(file, ec)) continue;
      std::shared_ptr<void> r = l.load ? l.load(path, file) : nullptr;
      // Failures are not cached, so a damaged file is read and reported again at the next request,
      // and loads once it has been repaired.
      if (r) s.cache.emplace(key, r);
      return r;  // a malformed file was reported by its loader
    }
  }
  Log::warningF("Resource not found: {0}", {std::string_view(rawPath)});
  return nullptr;
}

std::vector<std::string> listResources(ResourceType type, std::string_view rawFolder) {
  Store& s = store();
  std::vector<std::string> names;
  if (const char* fault = pathFault(rawFolder, true)) {
    Log::warningF("Resource folder \"{0}\" refused: it {1}", {rawFolder, std::string_view(fault)});
    return names;
  }
  std::string folder = trimSlashes(rawFolder);
  // Matches direct children alone: for "Levels", "Levels/Opera" is listed and "Levels/Act1/Opera"
  // is not. An empty folder name matches paths without a slash.
  auto underFolder = [&](const std::string& p) {
    size_t slash = p.rfind('/');
    std::string_view parent = slash == std::string::npos ? std::string_view() : std::string_view(p).substr(0, slash);
    return parent == folder;
  };
  for (const auto& [k, v] : s.registered)
    if (k.type == type && underFolder(k.path)) names.push_back(lastStep(k.path));
  if (auto it = s.loaders.find(type); it != s.loaders.end()) {
    std::error_code ec;
    fs::path dir = fs::path(Resources::root()) / folder;
    // The error_code forms do not throw: a folder that does not exist sets ec and ends the loop at
    // once, leaving the registered names.
    for (fs::directory_iterator d(dir, ec), end; !ec && d != end; d.increment(ec)) {
      if (!d->is_regular_file(ec)) continue;
      std::string file = d->path().filename().string();
      for (const LoaderEntry& l : it->second)
        if (file.size() > l.extension.size() && file.compare(file.size() - l.extension.size(), l.extension.size(), l.extension) == 0) {
          // The extension is cut off so that the listed name can be passed to a load.
          names.push_back(file.substr(0, file.size() - l.extension.size()));
          break;
        }
    }
  }
  // unique() removes neighbours alone, so the sort must come first. A name both registered and on
  // disk, or present with two extensions, is then listed once.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (auto& n : names) n = folder.empty() ? n : folder + "/" + n;
  return names;
}

void registerResource(ResourceType type, std::string path, std::shared_ptr<void> res) {
  Store& s = store();
  Key key{type, trimSlashes(path)};
  // Forgets a copy loaded from a file, so unregistering later reads the file afresh. Holders of
  // the old object keep it.
  s.cache.erase(key);
  if (res)
    s.registered[key] = std::move(res);
  else
    s.registered.erase(key);
}

void registerLoader(ResourceType type, std::string extension, ErasedLoader loader) {
  Store& s = store();
  // "png" and ".png" are made the same before the search, so they name one entry.
  if (!extension.empty() && extension[0] != '.') extension.insert(extension.begin(), '.');
  auto& list = s.loaders[type];
  auto it = std::find_if(list.begin(), list.end(), [&](const LoaderEntry& e) { return e.extension == extension; });
  if (it != list.end()) {
    // Replacing keeps the entry's place, and with it its priority in loadResource; a new extension
    // goes last. Objects already cached from the old loader stay.
    it->load = std::move(loader);
  } else {
    list.push_back({std::move(extension), std::move(loader)});
  }
}

// Drops loaded files alone; registered objects, loaders, factories and the root remain.
void resourcesReset() { store().cache.clear(); }

std::unique_ptr<Behaviour> makeBehaviour(std::string_view factoryName) {
  Store& s = store();
  auto it = s.factories.find(factoryName);
  // A name registered with an empty function is treated like an unknown one, since calling it
  // would throw.
  if (it == s.factories.end() || !it->second) {
    Log::errorF("No behaviour factory named '{0}'", {factoryName});
    return nullptr;
  }
  std::unique_ptr<Behaviour> b = it->second();
  if (!b) {
    Log::errorF("Behaviour factory '{0}' made nothing", {factoryName});
    return nullptr;
  }
  Core::setFactoryName(*b, factoryName);
  return b;
}

}  // namespace detail

void Resources::setRoot(std::string folder) {
  Store& s = store();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  s.root = std::move(folder);
  s.rootSet = true;
  // Keys do not contain the root, so entries from the old folder would otherwise answer for the
  // new one.
  s.cache.clear();
}

// The default is worked out on first use, so setRoot() beforehand avoids the search. The reference
// is to the stored string and shows later changes.
const std::string& Resources::root() {
  Store& s = store();
  if (!s.rootSet) {
    s.root = defaultRoot();
    s.rootSet = true;
  }
  return s.root;
}

void Resources::unloadUnusedAssets() {
  Store& s = store();
  // Dropping a material may free its texture, so repeat until nothing more goes.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto it = s.cache.begin(); it != s.cache.end();) {
      // A count of 1 means the cache is the last holder. A texture used by a cached material has
      // at least 2, and can go once that material has been erased, perhaps on the next pass.
      if (it->second.use_count() == 1) {
        it = s.cache.erase(it);
        dropped = true;
      } else {
        ++it;
      }
    }
  }
}

void Resources::registerTemplate(std::string path, Template::Builder build) {
  // The path is copied here and moved on the next line, so the two steps must stay in this order.
  auto t = std::make_shared<Template>(path, std::move(build));
  registerResource<Template>(std::move(path), std::move(t));
}

void Resources::registerFactory(std::string name, Factory f) { store().factories[std::move(name)] = std::move(f); }

Behaviour* Resources::addBehaviour(SceneObject obj, std::string_view factoryName, std::string_view settings) {
  if (!obj.alive()) return nullptr;
  std::unique_ptr<Behaviour> b = detail::makeBehaviour(factoryName);
  if (!b) return nullptr;
  // Taken before ownership moves into attach(), after which b is empty.
  Behaviour* raw = b.get();
  auto& c = detail::core();
  detail::ConfigureFn settle = nullptr;
  if (!settings.empty()) {
    // The text is stored on the behaviour before attach() receives the function that applies it.
    // Without settings that function stays null.
    detail::Core::setSettings(*raw, settings);
    settle = detail::applyOwnSettings;
  }
  bool ok = c.attach(obj.id(), std::move(b), false, nullptr, settle, nullptr);
  c.freeGraveyard();
  // The object is checked again because it may have gone during the attach; the caller then gets
  // null instead of a dangling pointer.
  return ok && obj.alive() ? raw : nullptr;
}

void Resources::clearForTests() {
  Store& s = store();
  s.cache.clear();
  s.registered.clear();
  s.loaders.clear();
  s.factories.clear();
  s.rootSet = false;
  s.root.clear();
  // Needed explicitly: builtinsInstalled is still true, so store() would not bring back the
  // loaders just cleared.
  installBuiltins(s);
}

}  // namespace plat
