#pragma once
// PNG files in and out (stb_image and stb_image_write), for the renderer, screenshots and the asset
// makers. Pixels are RGBA8, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace plat::image {

// Reads a PNG into RGBA8 rows from the top. False (and `error` says why) when it cannot.
bool loadPng(const std::string& file, std::vector<uint8_t>& rgba, int& width, int& height, std::string* error = nullptr);

// Writes RGBA8 rows from the top as a PNG. False when the file cannot be written.
bool savePng(const std::string& file, const uint8_t* rgba, int width, int height);

}  // namespace plat::image
