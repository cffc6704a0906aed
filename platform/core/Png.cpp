/*
 * Passes PNG decoding and encoding to stb, whose implementation is built into this translation
 * unit, and moves the pixels between stb's buffers and the caller's as four bytes each.
 */
#include "platform/core/Png.h"

#include <cstring>

// The stb implementations are compiled here, once, with their own warnings silenced.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace plat::image {

bool loadPng(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height, std::string* error) {
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load(0);
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  // The outputs are still untouched here, so a failed load leaves the caller's pixels and size as
  // they were.
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
    return false;
  }
  // Both sides are widened before multiplying, so the byte count is not computed in int.
  rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  width = w;
  height = h;
  return true;
}

bool savePng(const std::string& file, const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return false;
  // The last argument is the row stride: rows must be packed, 400 bytes for a width of 100.
  return stbi_write_png(file.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace plat::image
