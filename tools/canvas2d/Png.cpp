#include "tools/canvas2d/Png.h"

#include <filesystem>
#include <fstream>

// The stb implementations, compiled once here with their own warnings silenced.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace art {

namespace {
bool makeParent(const std::string& file) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return !ec;
}
}  // namespace

bool writePng(const std::string& file, const uint8_t* rgba, int width, int height) {
  if (!makeParent(file)) return false;
  return stbi_write_png(file.c_str(), width, height, 4, rgba, width * 4) != 0;
}

bool writePng(const std::string& file, const Canvas& canvas) {
  std::vector<uint8_t> px = canvas.toRgba8();
  return writePng(file, px.data(), canvas.width(), canvas.height());
}

bool readPng(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height) {
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!data) return false;
  rgba.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  width = w;
  height = h;
  return true;
}

bool writeText(const std::string& file, const std::string& text) {
  if (!makeParent(file)) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

}  // namespace art
