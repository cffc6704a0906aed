/*
 * Collects the live scaling figures, formats them as text and draws them each frame. currentFacts
 * takes the snapshot, buildReport writes it out with the RvDeviceInfo statics and the place from
 * creditsButtonPlace, and update passes the text to the debug box.
 */
#include "frame/ScalingDebug.h"

#include "battle/BattleParams.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Camera.h"
#include "platform/core/DebugGui.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"

ScalingFacts ScalingDebug::currentFacts() {
  ScalingFacts f;
  // Without such a camera the size keeps its default of 0, and the report shows that.
  if (const plat::Camera* ui = plat::Camera::findByObjectName("UI Camera")) f.uiCameraOrthographicSize = ui->orthographicSize;
  f.iphoneAspectRatio = BattleParams::IPHONE_ASPECT_RATIO;
  f.screenSizeMultiplier = BattleParams::SCREENSIZE_MULTIPLIER;
  return f;
}

plat::Vector3 ScalingDebug::creditsButtonPlace(const ScalingFacts& f) {
  const plat::Vector3 p = f.creditsButtonPosition * f.screenSizeMultiplier;
  // The half-size case wins over the aspect flag: (410, 290, -20) becomes (205, 145, -10), less
  // (35, 60, 0) gives (170, 85, -10). At multiplier 1 with the flag set, the result is (420, 230,
  // -20). The exact comparison works because 0.5 has an exact float form.
  if (f.screenSizeMultiplier == 0.5f) return p - f.faceCreditsPlus;
  if (f.iphoneAspectRatio) return p - f.faceCreditsPlus2;
  return p;
}

void ScalingDebug::buildReport(std::string& out, const ScalingFacts& f) {
  // Clearing first lets the same string be refilled every frame instead of growing.
  out.clear();
  out += "--- Scaling debug ---";
  plat::formatTo(out, "\nDevice resolution: {0}x{1}", {plat::Screen::width(), plat::Screen::height()});
  plat::formatTo(out, "\nRvDeviceInfo.screenWidthUI: {0}", {RvDeviceInfo::screenWidthUI});
  plat::formatTo(out, "\nRvDeviceInfo.screenWidthUIScaled: {0}", {RvDeviceInfo::screenWidthUIScaled});
  plat::formatTo(out, "\nRvDeviceInfo.screenHeightUI: {0}", {RvDeviceInfo::screenHeightUI});
  plat::formatTo(out, "\nRvDeviceInfo.screenHeightUIScaled: {0}", {RvDeviceInfo::screenHeightUIScaled});
  plat::formatTo(out, "\nRvDeviceInfo.screenScaleFactor: {0}", {RvDeviceInfo::screenScaleFactor});
  plat::formatTo(out, "\nRvDeviceInfo.screenInverseScaleFactor: {0}", {RvDeviceInfo::screenInverseScaleFactor});
  plat::formatTo(out, "\nRvDeviceInfo.uiOrthographicSize: {0}", {RvDeviceInfo::uiOrthographicSize});
  plat::formatTo(out, "\nm_uiCamera.orthographicSize: {0}", {f.uiCameraOrthographicSize});
  plat::formatTo(out, "\nIPHONE_ASPECT_RATIO: {0}", {f.iphoneAspectRatio});
  const plat::Vector3 c = creditsButtonPlace(f);
  plat::formatTo(out, "\nCred btn pos({0:F1}, {1:F1}, {2:F1})", {c.x, c.y, c.z});
}

void ScalingDebug::update() {
  buildReport(m_text, currentFacts());
  plat::DebugGui::box(m_text);
}
