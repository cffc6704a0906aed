#pragma once
// Screen, device and application facts, and the quit request.
#include <cstdint>
#include <string_view>

namespace plat {

enum class PlatformId { LinuxDesktop = 0, Headless = 1, Android = 2 };

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void setSize(int width, int height);  // the backend reports the window's size
  static void setDpi(float dpi);
};

class Application {
 public:
  static int targetFrameRate();  // 60 by default
  static void setTargetFrameRate(int fps);
  static int systemMemorySize();  // MB
  static void setSystemMemorySize(int mb);
  static PlatformId platform();
  static void setPlatform(PlatformId id);
  static bool isDebugBuild();
  static void setDebugBuild(bool debug);
  // Asks the loop to end: onApplicationQuit runs on every behaviour, then the backend stops.
  static void quit();
  static bool quitRequested();
  static bool isFocused();
  static bool isPaused();
};

}  // namespace plat
