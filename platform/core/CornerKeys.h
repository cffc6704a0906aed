#pragma once
// A desktop has no multi-touch, so four keys stand in for the four corner controllers: Q, P, Z and M
// hold a touch at the controller of seat 0 (top left), 1 (top right), 2 (bottom left) and 3 (bottom
// right). The game tells the platform where its controllers are on the screen; a seat it has not placed
// presses kDefaultInset pixels in from its corner. Header only: the game sets it, a backend reads it.
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace plat {

class CornerKeys {
 public:
  static constexpr int kSeats = 4;
  static constexpr float kDefaultInset = 80;

  // Screen pixels, origin lower left.
  static void setPosition(int seat, Vector2 screenPixels) {
    if (!valid(seat)) return;
    table().position[seat] = screenPixels;
    table().placed[seat] = true;
  }
  static void clearPosition(int seat) {
    if (valid(seat)) table().placed[seat] = false;
  }
  static void clearAll() {
    for (int s = 0; s < kSeats; ++s) table().placed[s] = false;
  }
  static bool placed(int seat) { return seat >= 0 && seat < kSeats && table().placed[seat]; }

  // Where seat's key presses on a screen of this size.
  static Vector2 position(int seat, int screenWidth, int screenHeight) {
    if (!valid(seat)) return {};
    if (table().placed[seat]) return table().position[seat];
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const float left = kDefaultInset, right = w - kDefaultInset;
    const float top = h - kDefaultInset, bottom = kDefaultInset;
    switch (seat) {
      case 0: return {left, top};
      case 1: return {right, top};
      case 2: return {left, bottom};
      default: return {right, bottom};
    }
  }

 private:
  struct Table {
    Vector2 position[kSeats];
    bool placed[kSeats] = {false, false, false, false};
  };
  static Table& table() {
    static Table t;
    return t;
  }
  static bool valid(int seat) {
    if (seat >= 0 && seat < kSeats) return true;
    Log::warningF("CornerKeys: seat {0} is not 0 to 3", {seat});
    return false;
  }
};

}  // namespace plat
