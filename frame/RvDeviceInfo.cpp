/*
 * Derives the interface scale and reference size from the screen and publishes them as statics.
 * Before a measurement, followScreen keeps the scale in step with the engine's screen; awake then
 * gathers the live facts and measure computes the final values. From then on s_measured stops size
 * changes from overwriting them, until the engine starts again.
 */
#include "frame/RvDeviceInfo.h"

#include <algorithm>

#include "frame/EasyDebug.h"
#include "platform/core/Camera.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
constexpr float kInv1024 = 0.0009765625f;

// Half the height, in world units, of an orthographic camera showing a w x h reference screen.
float orthoSizeFor(float w, float h) { return h * 0.5f * (1.0f / (std::max(w, h) * kInv1024)); }
}  // namespace

int RvDeviceInfo::memoryCapacity = 1024;
float RvDeviceInfo::screenScaleFactor = 1;
float RvDeviceInfo::screenInverseScaleFactor = 1;

// The start values follow the engine's screen from the first engine on.
const bool RvDeviceInfo::s_followsScreen = (plat::Engine::addScreenListener(&RvDeviceInfo::followScreen), true);

void RvDeviceInfo::classStartScale() {
  const int longer = std::max(plat::Screen::width(), plat::Screen::height());
  // A longer side of 2048 gives a scale of 2 and an inverse of 0.5. An unknown size falls back to
  // 1, which keeps the division below from dividing by zero.
  screenScaleFactor = longer > 0 ? static_cast<float>(longer) * kInv1024 : 1.0f;
  screenInverseScaleFactor = 1.0f / screenScaleFactor;
}

void RvDeviceInfo::resetToClassDefaults() {
  // Only the memory figure and the two scale factors are reset with this flag; the other published
  // sizes keep their last values.
  s_measured = false;
  memoryCapacity = 1024;
  classStartScale();
}

void RvDeviceInfo::followScreen(bool engineStarted) {
  if (engineStarted) {
    resetToClassDefaults();
  } else if (!s_measured) {
    classStartScale();
  }
}

RvDeviceInfo::RvDeviceInfo()
    : uiWidth(static_cast<float>(plat::Screen::width())), uiHeight(static_cast<float>(plat::Screen::height())) {}

void RvDeviceInfo::awake() {
  const int w = plat::Screen::width();
  const int h = plat::Screen::height();
  const plat::Camera* cam = plat::Camera::main();
  const float aspect = cam ? cam->aspect() : (h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f);
  measure(w, h, plat::Application::systemMemorySize(), aspect);
}

void RvDeviceInfo::measure(int screenWidth, int screenHeight, int systemMemoryMB, float mainCameraAspect) {
  // Replaced before any arithmetic, as both sides are used as divisors further down.
  if (screenWidth <= 0 || screenHeight <= 0) {
    plat::Log::errorF("RvDeviceInfo: screen size {0} x {1} is not usable; taking 1024 x 768",
                      {screenWidth, screenHeight});
    screenWidth = 1024;
    screenHeight = 768;
  }
  const float W = static_cast<float>(screenWidth);
  const float H = static_cast<float>(screenHeight);

  s_measured = true;
  memoryCapacity = systemMemoryMB;
  EasyDebug::Log("P", "System memory size: {0} (using value: {1})", {systemMemoryMB, memoryCapacity});

  uiWidth = W;
  uiHeight = H;
  aspectFixIphone5 = 1.0f;
  if (uiWidth / uiHeight > 1.6f) {
    uiHeight = 640;
    uiWidth = 960;
    screenWidthUI = 960;
    screenHeightUI = 640;
    const float c = orthoSizeFor(W, H);        // what the real screen would need
    const float b = orthoSizeFor(960, 640);    // 341.333..., the 960 x 640 reference
    // On 1136 x 640, c is about 288.45 and b about 341.33, so the factor is about 0.845. The scale
    // below then becomes 1.109375 * 0.845, about 0.9375.
    aspectFixIphone5 = b >= c ? c / b : b / c;  // never above 1
  }

  screenScaleFactor = std::max(W, H) * kInv1024 * aspectFixIphone5;
  screenInverseScaleFactor = 1.0f / screenScaleFactor;
  // A 1024 x 768 screen gives 384; the 960 x 640 reference gives about 341.33.
  uiOrthographicSize = orthoSizeFor(uiWidth, uiHeight);

  screenWidthUI = static_cast<int>(uiWidth);
  screenHeightUI = static_cast<int>(uiHeight);
  // Each side is capped on its own. 2048 x 1536 at 4:3 becomes 1024 x 768, while 1136 x 640 at
  // 1.775 gets width 960 here and keeps the height of 640 set above.
  if (screenWidth > 1024) screenWidthUI = mainCameraAspect > 1.65f ? 960 : 1024;
  if (screenHeight > 768) screenHeightUI = mainCameraAspect > 1.65f ? 640 : 768;

  uiScale = 1;
  EasyDebug::Log("S", "Scale: {0}", {screenScaleFactor});
  EasyDebug::Log("S", "Inverse: {0}", {screenInverseScaleFactor});

  screenWidthUIScaled = screenInverseScaleFactor * W;
  screenHeightUIScaled = screenInverseScaleFactor * H;
}

void RvDeviceInfo::calculateWorldPixelsAfterCameraOrthoSizeIsSetup(const plat::Camera* camera) {
  if (camera) {
    const plat::Vector3 a = camera->screenToWorldPoint(plat::Vector3{0, 0, 0});
    const plat::Vector3 b = camera->screenToWorldPoint(plat::Vector3{1, 0, 0});
    EasyDebug::Log("*", "worldPointB.x - worldPointA.x: {0} / {1}", {b.x, a.x});
  } else {
    plat::Log::error("RvDeviceInfo: no camera to measure a screen pixel with");
  }
  // The two world points serve only the log line; this fixed value is stored with or without a
  // camera.
  screenPixelInWorldPixels = 0.79998779296875f;
  EasyDebug::Log("*", "screenPixelInWorldPixels: {0}", {screenPixelInWorldPixels});
}
