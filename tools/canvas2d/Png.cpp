/*
 * Writes images and text to disk and reads PNGs back. Both the pointer writer and writeText create
 * the parent folders first and give up if that fails. The canvas overload converts its pixels to
 * bytes and passes them to the pointer overload.
 */
#include "tools/canvas2d/Png.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Png.h"

namespace art {

namespace {
bool makeParent(const std::string& file) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  // A bare file name has no parent, so nothing is created and ec stays clear. A folder that
  // already exists sets no error either.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return !ec;
}
}  // namespace

bool writePng(const std::string& file, const uint8_t* rgba, int width, int height) {
  if (!makeParent(file)) return false;
  return plat::image::savePng(file, rgba, width, height);
}

bool writePng(const std::string& file, const Canvas& canvas) {
  std::vector<uint8_t> px = canvas.toRgba8();
  return writePng(file, px.data(), canvas.width(), canvas.height());
}

bool readPng(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height) {
  return plat::image::loadPng(file, rgba, width, height);
}

bool writeText(const std::string& file, const std::string& text) {
  if (!makeParent(file)) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // A failed open shows here too, since the insertion leaves the fail state set.
  return bool(out);
}

}  // namespace art
