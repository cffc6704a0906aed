#pragma once
// PNG files for the asset makers and their tests (stb_image and stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/canvas2d/Canvas.h"

namespace art {

// Writes straight-alpha RGBA8 rows from the top; makes the folder. False when it cannot write.
bool writePng(const std::string& file, const uint8_t* rgba, int width, int height);
bool writePng(const std::string& file, const Canvas& canvas);
// Reads any PNG as RGBA8 rows from the top. False when it cannot.
bool readPng(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height);

// Writes a small text file; makes the folder. False when it cannot.
bool writeText(const std::string& file, const std::string& text);

}  // namespace art
