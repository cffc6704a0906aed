/*
 * Drives a desktop app in fixed time steps so that a program can build a scene and save pictures
 * of it. open() has to return 0 before frames are stepped. The waits go through frames(), which
 * steps the app and then calls onFrame(), while take() steps the app itself and leaves that hook
 * out. m_open lets finish() and the destructor both reach close() with the app closed once.
 */
#include "tests/support/ShotHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/Resources.h"

ShotHarness::ShotHarness(const char* name, const char* folder, double frame)
    : m_name(name), m_frame(frame), m_folder(folder) {
  m_options.width = 1024;
  m_options.height = 768;
  m_options.audio = false;
  m_options.vsync = false;
  m_options.title = name;
  std::replace(m_options.title.begin(), m_options.title.end(), '_', ' ');
}

// The derived part is already gone here, so an overriding close() cannot run; a subclass that
// relies on its own must be closed earlier.
ShotHarness::~ShotHarness() { ShotHarness::close(); }

int ShotHarness::open(int argc, char** argv) {
  std::vector<const char*> rest = {argc > 0 ? argv[0] : m_name};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A trailing --out without a folder fails this test and is handed to the desktop parser.
    if (a == "--out" && i + 1 < argc) {
      m_folder = argv[++i];
    } else if (a == "--offscreen") {
      m_options.videoDriver = "offscreen";
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!plat::parseDesktopArgs(static_cast<int>(rest.size()), rest.data(), m_options)) {
    std::fprintf(stderr, "usage: %s [--out <folder>] [--offscreen] [--size WxH] [desktop options]\n", m_name);
    return 2;
  }
  std::filesystem::create_directories(m_folder);
  if (m_echo) plat::Log::setEchoLevel(*m_echo);
  if (!m_app.open(m_options)) {
    std::fprintf(stderr, "%s: no window could be opened (run under xvfb-run -a, or pass --offscreen)\n", m_name);
    return plat::kDesktopUnavailable;
  }
  m_open = true;
  if (const char* env = std::getenv("GAME_RESOURCE_DIR"); !env || !*env) plat::Resources::setRoot(GAME_RESOURCE_DIR);
  return 0;
}

void ShotHarness::frames(int n) {
  for (int i = 0; i < n; ++i) {
    m_app.step(m_frame);
    onFrame();
  }
}

void ShotHarness::run(double seconds) { frames(static_cast<int>(std::lround(seconds / m_frame))); }

bool ShotHarness::runUntil(const std::function<bool()>& done, double maxSeconds) {
  const long most = std::lround(maxSeconds / m_frame);
  for (long i = 0; i < most; ++i) {
    if (done()) return true;
    frames(1);
  }
  // The loop tests before each frame, so this last test covers what the final frame brought about.
  return done();
}

std::string ShotHarness::take(const std::string& name, const std::string& detail) {
  const std::string path = m_folder + "/" + name + ".png";
  m_app.requestScreenshot(path);
  m_app.step(m_frame);
  if (detail.empty())
    std::printf("wrote %s\n", path.c_str());
  else
    std::printf("wrote %s (%s)\n", path.c_str(), detail.c_str());
  return path;
}

void ShotHarness::close() {
  if (!m_open) return;
  m_open = false;
  m_app.close();
}
