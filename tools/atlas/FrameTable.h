#pragma once
// The atlas description the 2D asset makers work from (tools/atlas/frames.txt): the atlases, their
// textures and materials, every frame rectangle, and which rectangles share pixels.
#include <string>
#include <utility>
#include <vector>

namespace atlas {

struct AtlasSpec {
  std::string key;
  int width = 0, height = 0;
  std::string texture;   // resource path of the full-size PNG
  std::string material;  // resource path of the material
  std::vector<std::string> tiers;  // low-end tiers: "low" (half size), "superlow" (quarter size)
};

struct FrameSpec {
  std::string atlas;  // atlas key
  std::string table;  // "Frames" or "MenuUIFrames"
  int id = 0;
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  bool blank = false;    // meant to show nothing
  bool clamped = false;  // runs past the atlas edge
  std::string ref() const { return table + ":" + std::to_string(id); }
};

struct OverlapSpec {
  std::string a, b;  // frame refs, "Table:id"
  bool shared = false;
};

struct FrameTable {
  std::vector<AtlasSpec> atlases;
  std::vector<FrameSpec> frames;
  std::vector<OverlapSpec> overlaps;

  const AtlasSpec* atlas(const std::string& key) const;
  const FrameSpec* frame(const std::string& ref) const;
  std::vector<const FrameSpec*> framesOf(const std::string& atlasKey) const;
  const OverlapSpec* overlap(const std::string& refA, const std::string& refB) const;
};

// Reads the description; false with a message naming the line when it is malformed.
bool loadFrameTable(const std::string& file, FrameTable& out, std::string& error);

// Scale divisor of a low-end tier: 2 for "low", 4 for "superlow", 0 for an unknown tier.
int tierDivisor(const std::string& tier);

// Every pair of frames of one atlas whose rectangles share pixels, as refs in table order.
std::vector<std::pair<std::string, std::string>> findOverlaps(const FrameTable& table);

}  // namespace atlas
