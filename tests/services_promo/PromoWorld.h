#pragma once
// A headless engine with the run's platform services on a temporary folder (store, web client, data
// folder, a recorder for opened addresses), the cross-promotion's templates, a local HTTP server, and
// frames that take in the web's answers as the game's loop does. Every setting the cross-promotion reads
// is put back when the world goes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "frame/FrameServices.h"
#include "platform/core/Audio.h"
#include "platform/core/Resources.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/services/Services.h"
#include "services/CrossPromoVideoPlayer.h"
#include "services/FileLoader.h"
#include "services/PromoAddresses.h"
#include "services/RemoteConfigStuff.h"
#include "services/RvSaveInterface.h"
#include "tests/platform_services/ServicesTestSupport.h"

namespace promotest {

using Clock = std::chrono::steady_clock;

inline std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The video the build encoded: 9.5 seconds, pictures and sound.
inline std::filesystem::path testVideoPath() {
  return std::filesystem::path(plat::Resources::root()) / "Video" / "PromoTest.mp4";
}

inline plat::HeadlessConfig smallScreen() {
  plat::HeadlessConfig c;
  c.engine.screenWidth = 320;
  c.engine.screenHeight = 240;
  c.frameRate = 30;
  return c;
}

class PromoWorld {
 public:
  explicit PromoWorld(const plat::HeadlessConfig& config = smallScreen()) : driver(config) {
    plat::Resources::setRoot(GAME_RESOURCE_DIR);
    FrameServices::attach(services);
    RvSaveInterface::attachStore(&services.store());
    registerCrossPromoTemplates();
    RemoteConfigStuff::resetForTests();
  }
  ~PromoWorld() {
    server.stop();
    RemoteConfigStuff::configAddressSetting.clear();
    RemoteConfigStuff::resetForTests();
    PromoAddresses::allowedHostsSetting.clear();
    FileLoader::maxBytesSetting = int64_t{32} << 20;
    plat::Audio::setPaused(false);
    RvSaveInterface::attachStore(nullptr);
    FrameServices::detach();
  }
  PromoWorld(const PromoWorld&) = delete;
  PromoWorld& operator=(const PromoWorld&) = delete;

  // The server's address, with 127.0.0.1 allowed as the promotion's host.
  std::string serve(const std::string& path) {
    if (!serverStarted) {
      server.start();
      serverStarted = true;
    }
    PromoAddresses::allowedHostsSetting = {"127.0.0.1"};
    return server.url(path);
  }

  // One frame of the game's loop: the engine's, then the services' (the web's answers come in there).
  // Returns the frame's wall time in seconds.
  double frame() {
    const auto t0 = Clock::now();
    driver.step();
    services.poll();
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }
  // Frames (1 ms apart) until `done` holds or `seconds` of wall time passed; whether it held.
  bool runUntil(const std::function<bool()>& done, double seconds = 5) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (Clock::now() > end) return false;
      longestFrame = std::max(longestFrame, frame());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void runFor(double seconds) {
    runUntil([] { return false; }, seconds);
  }
  // Until no web request is left.
  bool settle(double seconds = 5) {
    return runUntil([this] { return services.web().running() == 0; }, seconds);
  }

  plat::DataFolder& folder() { return services.dataFolder(); }
  plat::KeyValueStore& store() { return services.store(); }
  bool hasVideo() { return folder().isFile("promo.mp4"); }
  // Files in the data folder whose name ends in ".part".
  int partFiles() {
    int n = 0;
    for (const auto& e : folder().list()) n += e.name.ends_with(".part") ? 1 : 0;
    return n;
  }

  plat::Services services;
  plat::HeadlessDriver driver;
  servicestest::LocalServer server;
  bool serverStarted = false;
  double longestFrame = 0;
};

}  // namespace promotest
