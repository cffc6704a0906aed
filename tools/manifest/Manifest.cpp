/*
 * Turns manifest text into a list of entries plus a list of error messages, carrying on after a
 * mistake so that one run reports as many as it can. An unindented line opens an entry, and
 * indented lines add details to the entry opened last. Checks that compare entries wait until all
 * lines are read. Callers must look at the errors list, since a manifest with errors still holds
 * the entries that were accepted. The lookups scan that list in file order and return pointers
 * into it, which hold only while it is unchanged.
 */
#include "tools/manifest/Manifest.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace assets {
namespace {

std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::optional<double> seconds(const std::string& w) {
  double v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // The number must fill the whole word: "2.5" passes, while "2.5s", "0", "-1" and "inf" are
  // refused.
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v) || v <= 0) return std::nullopt;
  return v;
}

std::optional<Kind> kindOf(const std::string& w) {
  if (w == "template") return Kind::Template;
  if (w == "texture") return Kind::Texture;
  if (w == "material") return Kind::Material;
  if (w == "music") return Kind::Music;
  if (w == "sound") return Kind::Sound;
  return std::nullopt;
}

class Parser {
 public:
  Manifest run(std::string_view text) {
    size_t start = 0;
    int lineNo = 0;
    // The <= lets empty text, or text ending in a newline, yield one last empty line, which line()
    // ignores.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      ++lineNo;
      line(text.substr(start, end - start), lineNo);
      if (end == text.size()) break;
      start = end + 1;
    }
    finish();
    return std::move(m_);
  }

 private:
  void error(int line, const std::string& what) {
    m_.errors.push_back("line " + std::to_string(line) + ": " + what);
  }

  void line(std::string_view raw, int no) {
    std::string_view s = raw;
    // Without this, a Windows line ending would stick to the last word and spoil the comparisons.
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    // A # starts a comment anywhere, even inside spoken words: "say Go # now" keeps only "Go".
    if (size_t hash = s.find('#'); hash != std::string_view::npos) s = s.substr(0, hash);
    bool indented = !s.empty() && (s[0] == ' ' || s[0] == '\t');
    std::vector<std::string> w = words(s);
    if (w.empty()) return;
    if (indented) {
      detail(w, s, no);
    } else {
      entry(w, no);
    }
  }

  void entry(const std::vector<std::string>& w, int no) {
    std::optional<Kind> k = kindOf(w[0]);
    // Cleared before any check, so details under a rejected entry are reported as belonging to
    // none instead of being added to the entry before it.
    current_ = nullptr;
    if (!k) return error(no, "unknown kind \"" + w[0] + "\"");
    if (w.size() < 2) return error(no, std::string(kindName(*k)) + " without a path");
    Entry e;
    e.kind = *k;
    e.path = w[1];
    e.line = no;
    size_t next = 2;
    if (e.isAudio()) {
      if (w.size() < 3) return error(no, e.path + ": no length");
      if (w[2] == "speech") {
        e.speech = true;
      } else if (auto len = seconds(w[2])) {
        e.seconds = len;
      } else {
        return error(no, e.path + ": length \"" + w[2] + "\" is not a positive number of seconds");
      }
      next = 3;
    }
    for (size_t i = next; i < w.size(); ++i) {
      const std::string& f = w[i];
      if (f == "full-only") {
        e.fullOnly = true;
      } else if (f == "loop" && e.isAudio()) {
        e.loop = true;
      } else if (f.rfind("low-of=", 0) == 0 && f.size() > 7) {
        e.lowOf = f.substr(7);
      } else {
        // An unknown flag is reported but the entry is kept, unlike a missing path or a bad
        // length, which drops it.
        error(no, e.path + ": unknown flag \"" + f + "\"");
      }
    }
    m_.entries.push_back(std::move(e));
    // Taken after the push, since growing the vector may move its entries.
    current_ = &m_.entries.back();
  }

  void detail(const std::vector<std::string>& w, std::string_view s, int no) {
    if (!current_) return error(no, "\"" + w[0] + "\" belongs to no entry");
    Entry& e = *current_;
    const std::string& key = w[0];
    if (key == "say") {
      if (!e.speech) return error(no, e.path + ": say under an entry that is not speech");
      // The words are cut from the line itself, not from w, to keep inner spacing: "  say Ah,  no"
      // gives "Ah,  no" with both blanks. The first "say" found is the key, because the key is the
      // first word. A later say line replaces an earlier one.
      size_t at = s.find("say") + 3;
      std::string text(s.substr(at));
      size_t b = text.find_first_not_of(" \t");
      size_t t = text.find_last_not_of(" \t");
      e.say = b == std::string::npos ? "" : text.substr(b, t - b + 1);
      if (e.say.empty()) error(no, e.path + ": say without words");
      return;
    }
    // From here on details describe a template's layout; say was handled above because it belongs
    // to audio.
    if (e.kind != Kind::Template) return error(no, e.path + ": \"" + key + "\" on a " + kindName(e.kind));
    if (!e.lowOf.empty()) return error(no, e.path + ": a lighter variant takes its layout from " + e.lowOf);
    if (key == "node") {
      if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && w[2] != "off")) {
        return error(no, e.path + ": node wants a path and optionally \"off\"");
      }
      e.nodes.push_back({w[1], w.size() == 3});
    } else if (key == "clip") {
      if (w.size() < 2 || w.size() > 3) return error(no, e.path + ": clip wants a name and optionally a length");
      Clip c{w[1], std::nullopt};
      if (w.size() == 3) {
        c.seconds = seconds(w[2]);
        // A missing length leaves the clip without one, but a length that is given and invalid
        // rejects the clip.
        if (!c.seconds) return error(no, e.path + ": clip " + w[1] + " length \"" + w[2] + "\" is not positive");
      }
      e.clips.push_back(std::move(c));
    } else if (key == "behaviour") {
      if (w.size() < 2) return error(no, e.path + ": behaviour without a name");
      e.behaviours.push_back({w[1], std::vector<std::string>(w.begin() + 2, w.end())});
    } else if (key == "collider") {
      if (w.size() < 2 || w[1] != "trigger" || w.size() > 3 || (w.size() == 3 && w[2].rfind("layer=", 0) != 0)) {
        return error(no, e.path + ": collider wants \"trigger\" and optionally layer=<name>");
      }
      // "layer=stage" stores "stage"; a trigger without a layer stores an empty string, so each
      // collider still has its element.
      e.triggerColliders.push_back(w.size() == 3 ? w[2].substr(6) : "");
    } else if (key == "animtrigger") {
      if (w.size() != 2) return error(no, e.path + ": animtrigger wants one name");
      e.animTriggers.push_back(w[1]);
    } else if (key == "particles") {
      e.particles = true;
    } else {
      error(no, e.path + ": unknown detail \"" + key + "\"");
    }
  }

  void finish() {
    std::set<std::string> seen;
    for (const Entry& e : m_.entries) {
      // The duplicate stays in the list, and find() keeps returning the first of the two.
      if (!seen.insert(e.path).second) error(e.line, e.path + " is listed twice");
      if (e.speech && e.say.empty()) error(e.line, e.path + ": speech without a say line");
      if (!e.lowOf.empty()) {
        // Looking up the name only now lets a variant stand before its full entry in the file.
        const Entry* full = m_.find(e.lowOf);
        if (!full) {
          error(e.line, e.path + ": low-of names " + e.lowOf + ", which is not listed");
        } else if (full->kind != e.kind) {
          error(e.line, e.path + ": low-of names " + e.lowOf + " of another kind");
        } else if (!full->lowOf.empty()) {
          error(e.line, e.path + ": low-of names " + e.lowOf + ", itself a lighter variant");
        }
      }
      // One set serves both kinds; the prefix keeps a node and a clip of the same name from
      // clashing.
      std::set<std::string> names;
      for (const Node& n : e.nodes) {
        if (!names.insert("node " + n.path).second) error(e.line, e.path + ": node " + n.path + " twice");
      }
      for (const Clip& c : e.clips) {
        if (!names.insert("clip " + c.name).second) error(e.line, e.path + ": clip " + c.name + " twice");
      }
    }
  }

  Manifest m_;
  Entry* current_ = nullptr;  // valid until the next push_back, which only entry() does
};

}  // namespace

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Template: return "template";
    case Kind::Texture: return "texture";
    case Kind::Material: return "material";
    case Kind::Music: return "music";
    case Kind::Sound: return "sound";
  }
  // Reached only by a value outside the enumerators above.
  return "?";
}

const Entry* Manifest::find(std::string_view path) const {
  for (const Entry& e : entries) {
    if (e.path == path) return &e;
  }
  return nullptr;
}

std::vector<const Entry*> Manifest::ofKind(Kind k) const {
  std::vector<const Entry*> out;
  for (const Entry& e : entries) {
    if (e.kind == k) out.push_back(&e);
  }
  return out;
}

std::vector<const Entry*> Manifest::lowVariantsOf(std::string_view path) const {
  std::vector<const Entry*> out;
  for (const Entry& e : entries) {
    if (e.lowOf == path) out.push_back(&e);
  }
  return out;
}

const Entry& Manifest::layoutOf(const Entry& e) const {
  if (e.lowOf.empty()) return e;
  const Entry* full = find(e.lowOf);
  // Falls back to the entry itself when the named one is not listed, so a manifest with errors
  // still gives a layout. The result may refer to the argument, which must then outlive it.
  return full ? *full : e;
}

Manifest parse(std::string_view text) { return Parser().run(text); }

Manifest load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // An unreadable file gives a manifest with no entries and one error, so callers handle it like
    // a parse error.
    Manifest m;
    m.errors.push_back("cannot read " + file);
    return m;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str());
}

}  // namespace assets
