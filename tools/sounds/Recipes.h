#pragma once
// What each sound of the manifest is made of: the recipe is chosen by the resource path, the length
// and the loop flag come from the manifest entry.
#include <string>
#include <string_view>
#include <vector>

#include "tools/manifest/Manifest.h"

namespace snd {

struct Made {
  bool ok = false;
  std::string error;
  std::vector<float> samples;  // mono at kRate
};

bool hasRecipe(std::string_view path);
// Synthesises a music or sound entry that is not speech.
Made synthesise(const assets::Entry& e);

}  // namespace snd
