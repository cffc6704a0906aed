#pragma once
// Device metrics, measured once when the component is created and published as statics that the whole
// interface is laid out by. The interface is designed for a reference screen whose longer side is 1024
// pixels; on screens wider than 16:10 the reference becomes 960 x 640 and an extra factor shrinks
// everything so that the height still fits. Computed in single precision.
#include "platform/core/Object.h"

namespace plat {
class Camera;
}

class RvDeviceInfo : public plat::Behaviour {
 public:
  static constexpr int QUALITY_LOW_MEM_LIMIT = 720;     // MB; below it the menu takes its lower quality
  static constexpr int QUALITY_LOWEST_MEM_LIMIT = 512;  // MB; below it the game runs as low-end

  // Until the component measures, the class start values: 1024 MB and the scale of the engine's screen
  // (max(W, H) / 1024 and its inverse), taken when the engine starts and when its screen size changes.
  // Defined in RvDeviceInfo.cpp, so that whoever reads them also links what keeps them current.
  static int memoryCapacity;  // MB
  static float screenScaleFactor;
  static float screenInverseScaleFactor;
  static inline float uiOrthographicSize = 384;
  static inline int screenWidthUI = 1024;
  static inline int screenHeightUI = 768;
  static inline float screenWidthUIScaled = 1024;
  static inline float screenHeightUIScaled = 768;
  static inline float uiScale = 1;
  static inline float screenPixelInWorldPixels = 0;

  static bool isBelowLowMemLimit() { return memoryCapacity < QUALITY_LOW_MEM_LIMIT; }
  static bool isBelowLowestMemLimit() { return memoryCapacity < QUALITY_LOWEST_MEM_LIMIT; }

  // The values before the component is created: memory 1024 MB and the scale of the current screen.
  static void resetToClassDefaults();
  // Whether a creation step has measured since the engine started.
  static bool measured() { return s_measured; }

  // Sets uiWidth and uiHeight to the screen size.
  RvDeviceInfo();

  // The creation step: measures the engine's screen, memory and main camera.
  void awake() override;
  // The creation step for given facts (the main camera's aspect ratio decides the reference size of
  // screens larger than 1024 x 768).
  void measure(int screenWidth, int screenHeight, int systemMemoryMB, float mainCameraAspect);

  // Called by the game root right after it made the UI camera.
  static void calculateWorldPixelsAfterCameraOrthoSizeIsSetup(const plat::Camera* camera);

  float uiWidth = 0;
  float uiHeight = 0;
  float aspectFixIphone5 = 1;

 private:
  static void followScreen(bool engineStarted);
  static void classStartScale();
  static inline bool s_measured = false;
  static const bool s_followsScreen;
};
