/*
 * Builds screenshot names, captures through the platform, and sets the time scale, which stays as
 * set until it is changed again.
 */
#include "frame/QuilloScreenshot.h"

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Screenshot.h"
#include "platform/core/Time.h"

QuilloScreenshot* QuilloScreenshot::initialize() {
  return plat::SceneObject::create("QuilloScreenshot").addComponent<QuilloScreenshot>();
}

std::string QuilloScreenshot::screenshotName(int w, int h) {
  // The casts avoid integer division, which would turn 1920 / 1080 into 1; a height of zero gives
  // an aspect of 0 instead of a division by zero.
  const float aspect = h != 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.0f;
  return plat::format("Source-{0:#.####}-{1}x{2}.png", {aspect, kSuperSize * w, kSuperSize * h});
}

bool QuilloScreenshot::shot1() {
  return plat::Screenshot::capture(screenshotName(plat::Screen::width(), plat::Screen::height()), kSuperSize);
}

void QuilloScreenshot::stopTime() { plat::Time::setTimeScale(0); }
void QuilloScreenshot::slowTime() { plat::Time::setTimeScale(0.1); }
void QuilloScreenshot::normalTime() { plat::Time::setTimeScale(1); }
