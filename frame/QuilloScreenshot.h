#pragma once
// The developer's screenshot and time-scale tool, invoked by hand. Shots go through the platform's
// screenshot call at three times the screen's resolution; a run without a screen writes nothing and
// says so once.
#include <string>

#include "platform/core/Object.h"

class QuilloScreenshot : public plat::Behaviour {
 public:
  static constexpr int kSuperSize = 3;

  // A new object named "QuilloScreenshot" carrying the tool.
  static QuilloScreenshot* initialize();

  // "Source-" aspect "-" 3w "x" 3h ".png", the aspect as up to four decimals without a leading zero:
  // 1920 x 1080 gives Source-1.7778-5760x3240.png.
  static std::string screenshotName(int screenWidth, int screenHeight);

  // Captures the screen into the file named above; false when nothing was taken.
  bool shot1();
  void stopTime();
  void slowTime();
  void normalTime();
};
