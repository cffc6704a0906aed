#pragma once
// The window part of a screenshot program: its arguments, the desktop window, the resource root, the
// frames and the pictures. Every *_shots program starts the same way:
//   ShotHarness shots("note_shots", "note-shots");   // the window titled "note shots", 1024x768
//   if (int rc = shots.open(argc, argv)) return rc;
//   ... build the scene, shots.run(1.5); shots.take("lobby"); ...
//   return shots.finish(0);
// The arguments: --out <folder>, --offscreen (SDL's offscreen driver, no display needed), and the rest
// (--size WxH, --windowed, ...) as the game's own desktop parser reads them.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/desktop/DesktopApp.h"


class ShotHarness {
 public:
  // `name` in the messages (and, underscores as spaces, the window's title); the pictures go to
  // `folder` unless --out names another; run(), take() and the waits step by `frame`.
  ShotHarness(const char* name, const char* folder, double frame = 1.0 / 60);
  ShotHarness(const ShotHarness&) = delete;
  ShotHarness& operator=(const ShotHarness&) = delete;
  virtual ~ShotHarness();

  // The window's options: before open(), for a program that needs more than the defaults (size,
  // engine step); after it, as the arguments left them.
  plat::DesktopOptions& options() { return m_options; }
  // The log's console level from open() on, for a program that quiets it.
  void echo(plat::LogLevel level) { m_echo = level; }
  // Reads the arguments, makes the folder, opens the window and points the resources at the build's
  // folder (unless GAME_RESOURCE_DIR is set). 0 when ready, else the code for main to return: 2 for bad
  // arguments, plat::kDesktopUnavailable when no window could be opened.
  int open(int argc, char** argv);

  plat::DesktopApp& app() { return m_app; }
  const std::string& folder() const { return m_folder; }
  const char* name() const { return m_name; }
  double frame() const { return m_frame; }

  void frames(int n);
  // round(seconds / frame) frames.
  void run(double seconds);
  // Frames until `done` holds, at most `maxSeconds` worth; whether it held.
  bool runUntil(const std::function<bool()>& done, double maxSeconds);
  // Writes <folder>/<name>.png at the next frame and says so, with `detail` in brackets when given.
  // Returns the path.
  std::string take(const std::string& name, const std::string& detail = {});

  // Closes the window (and, in a game, shuts the services) and returns `code`, for main.
  int finish(int code) {
    close();
    return code;
  }
  virtual void close();

 protected:
  virtual void onFrame() {}  // after each step of run(), runUntil() and frames()

 private:
  const char* m_name;
  double m_frame;
  std::optional<plat::LogLevel> m_echo;
  plat::DesktopOptions m_options;
  std::string m_folder;
  plat::DesktopApp m_app;
  bool m_open = false;
};
