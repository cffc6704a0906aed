/*
 * Parses the line-based atlas description into a FrameTable and answers lookups on it. The loader
 * checks each record against the lookups of the table it is still filling, so an atlas line has to
 * precede its frames, and both frames have to precede an overlap line naming them. findOverlaps
 * works from the rectangles alone and ignores the declared overlap records, which leaves a caller
 * free to compare the two.
 */
#include "tools/atlas/FrameTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace atlas {

// The result points into the vector, so adding an atlas afterwards may invalidate it. The same
// holds for the frame and overlap lookups.
const AtlasSpec* FrameTable::atlas(const std::string& key) const {
  for (const AtlasSpec& a : atlases)
    if (a.key == key) return &a;
  return nullptr;
}

const FrameSpec* FrameTable::frame(const std::string& ref) const {
  for (const FrameSpec& f : frames)
    if (f.ref() == ref) return &f;
  return nullptr;
}

std::vector<const FrameSpec*> FrameTable::framesOf(const std::string& atlasKey) const {
  std::vector<const FrameSpec*> out;
  for (const FrameSpec& f : frames)
    if (f.atlas == atlasKey) out.push_back(&f);
  return out;
}

// The order of the two refs does not matter.
const OverlapSpec* FrameTable::overlap(const std::string& refA, const std::string& refB) const {
  for (const OverlapSpec& o : overlaps)
    if ((o.a == refA && o.b == refB) || (o.a == refB && o.b == refA)) return &o;
  return nullptr;
}

int tierDivisor(const std::string& tier) {
  if (tier == "low") return 2;
  if (tier == "superlow") return 4;
  return 0;
}

bool loadFrameTable(const std::string& file, FrameTable& out, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file;
    return false;
  }
  // Drops earlier contents. If a later line fails, out keeps the records read before it.
  out = FrameTable{};
  std::string line;
  int lineNo = 0;
  // Returns false so that a caller can report and leave in one statement; lineNo is captured by
  // reference and gives the current line.
  auto fail = [&](const std::string& why) {
    error = file + ":" + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream ls(line);
    std::string kind;
    // Skips blank lines and lines whose first word starts with '#'. A '#' after a frame's fields
    // is read as a flag and rejected.
    if (!(ls >> kind) || kind[0] == '#') continue;
    if (kind == "atlas") {
      AtlasSpec a;
      if (!(ls >> a.key >> a.width >> a.height >> a.texture >> a.material)) return fail("atlas line is short");
      if (a.width <= 0 || a.height <= 0) return fail("atlas size must be positive");
      std::string t;
      while (ls >> t) {
        if (tierDivisor(t) == 0) return fail("unknown low-end tier " + t);
        a.tiers.push_back(t);
      }
      if (out.atlas(a.key)) return fail("atlas " + a.key + " twice");
      out.atlases.push_back(a);
    } else if (kind == "frame") {
      FrameSpec f;
      if (!(ls >> f.atlas >> f.table >> f.id >> f.name >> f.x >> f.y >> f.width >> f.height))
        return fail("frame line is short");
      if (!out.atlas(f.atlas)) return fail("frame of unknown atlas " + f.atlas);
      if (f.width <= 0 || f.height <= 0) return fail("frame " + f.name + " has no area");
      std::string flag;
      while (ls >> flag) {
        if (flag == "blank") f.blank = true;
        else if (flag == "clamped") f.clamped = true;
        else return fail("unknown flag " + flag);
      }
      if (out.frame(f.ref())) return fail("frame " + f.ref() + " twice");
      out.frames.push_back(f);
    } else if (kind == "overlap") {
      OverlapSpec o;
      if (!(ls >> o.a >> o.b)) return fail("overlap line is short");
      std::string flag;
      if (ls >> flag) {
        if (flag != "shared") return fail("unknown overlap flag " + flag);
        o.shared = true;
      }
      if (!out.frame(o.a) || !out.frame(o.b)) return fail("overlap names an unknown frame");
      out.overlaps.push_back(o);
    } else {
      return fail("unknown line kind " + kind);
    }
  }
  return true;
}

std::vector<std::pair<std::string, std::string>> findOverlaps(const FrameTable& table) {
  std::vector<std::pair<std::string, std::string>> out;
  for (size_t i = 0; i < table.frames.size(); ++i)
    for (size_t j = i + 1; j < table.frames.size(); ++j) {
      const FrameSpec& a = table.frames[i];
      const FrameSpec& b = table.frames[j];
      if (a.atlas != b.atlas) continue;
      // Rectangles that just touch do not count: x 0 width 10 beside x 10 gives 10 - 10 = 0.
      int ox = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
      int oy = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
      if (ox > 0 && oy > 0) out.emplace_back(a.ref(), b.ref());
    }
  return out;
}

}  // namespace atlas
