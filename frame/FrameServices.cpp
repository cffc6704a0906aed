/*
 * Holds plain pointers to services it does not own, so they must stay alive until replaced or
 * detached; the locale is kept as its own string.
 */
#include "frame/FrameServices.h"

#include "platform/services/Locale.h"
#include "platform/services/Services.h"
#include "platform/services/WallClock.h"

void FrameServices::attach(plat::Services& services) {
  s_dataFolder = &services.dataFolder();
  s_urls = &services.urls();
  s_dialogs = &services.dialogs();
  s_clock = &services.clock();
  s_locale = services.locale();
}

void FrameServices::detach() {
  s_dataFolder = nullptr;
  s_urls = nullptr;
  s_dialogs = nullptr;
  s_clock = nullptr;
  s_locale.clear();
}

const plat::IWallClock& FrameServices::clock() {
  // Made on the first call and kept, so a reference to the fallback outlives later attach and
  // detach calls.
  static const plat::SystemWallClock system;
  return s_clock ? *s_clock : system;
}

std::string FrameServices::locale() { return s_locale.empty() ? plat::userLocale() : s_locale; }
