#pragma once
// Where the frame's components find the platform services of the run: the data folder, the web-address
// opener, the dialogs, the wall clock and the user's locale. The app attaches its services once at
// start-up; tests attach their own pieces. A component that needs a service nobody attached logs one
// line and does nothing.
#include <string>
#include <string_view>

namespace plat {
class DataFolder;
class Dialogs;
class IWallClock;
class Services;
class UrlOpener;
}  // namespace plat

class FrameServices {
 public:
  FrameServices() = delete;

  // Every service of the run at once.
  static void attach(plat::Services& services);
  // Back to nothing attached (the system clock and the environment's locale stay available).
  static void detach();

  static void setDataFolder(plat::DataFolder* folder) { s_dataFolder = folder; }
  static void setUrlOpener(plat::UrlOpener* urls) { s_urls = urls; }
  static void setDialogs(plat::Dialogs* dialogs) { s_dialogs = dialogs; }
  // nullptr: the system clock.
  static void setClock(const plat::IWallClock* clock) { s_clock = clock; }
  // Empty: the platform's locale as the environment gives it.
  static void setLocale(std::string_view locale) { s_locale.assign(locale); }

  static plat::DataFolder* dataFolder() { return s_dataFolder; }
  static plat::UrlOpener* urls() { return s_urls; }
  static plat::Dialogs* dialogs() { return s_dialogs; }
  static const plat::IWallClock& clock();
  // The user's locale: the attached one, else the platform's answer (environment, then "en_US").
  static std::string locale();

 private:
  static inline plat::DataFolder* s_dataFolder = nullptr;
  static inline plat::UrlOpener* s_urls = nullptr;
  static inline plat::Dialogs* s_dialogs = nullptr;
  static inline const plat::IWallClock* s_clock = nullptr;
  static inline std::string s_locale;
};
