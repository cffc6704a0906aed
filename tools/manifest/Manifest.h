#pragma once
// The asset manifest (tools/manifest/assets.manifest): what the game loads by path. The format is
// described at the top of that file. Parsing collects every fault with its line number and goes on, so
// one run names them all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

enum class Kind { Template, Texture, Material, Music, Sound };
const char* kindName(Kind k);

struct Node {
  std::string path;
  bool off = false;
};

struct Clip {
  std::string name;
  std::optional<double> seconds;  // set where the game waits on the clip's length
};

struct Behaviour {
  std::string name;
  std::vector<std::string> args;  // "key=value" words as written
};

struct Entry {
  Kind kind = Kind::Sound;
  std::string path;
  int line = 0;
  bool fullOnly = false;
  bool loop = false;
  std::string lowOf;               // the full variant's path, for a lighter variant
  std::optional<double> seconds;   // music and sound: length; empty for speech
  bool speech = false;
  std::string say;                 // speech: the words
  // Templates:
  std::vector<Node> nodes;
  std::vector<Clip> clips;
  std::vector<Behaviour> behaviours;
  std::vector<std::string> triggerColliders;  // layer of each trigger collider, "" for the default
  std::vector<std::string> animTriggers;
  bool particles = false;

  bool isAudio() const { return kind == Kind::Music || kind == Kind::Sound; }
};

struct Manifest {
  std::vector<Entry> entries;
  std::vector<std::string> errors;  // "line N: ..." for each fault found

  bool ok() const { return errors.empty(); }
  const Entry* find(std::string_view path) const;
  std::vector<const Entry*> ofKind(Kind k) const;
  // The variants that name `path` in low-of.
  std::vector<const Entry*> lowVariantsOf(std::string_view path) const;
  // Nodes and clips of a template; a lighter variant has those of its full variant.
  const Entry& layoutOf(const Entry& e) const;
};

Manifest parse(std::string_view text);
// Reads and parses a file; a file that cannot be read gives one error.
Manifest load(const std::string& file);

}  // namespace assets
