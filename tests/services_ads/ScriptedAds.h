#pragma once
// Ad services and a video-ad package whose answers a test sets, and the ad manager set up over them.
//
// ScriptedService: ready or not per test; every call is written to one shared call list ("CrossPromo.
// hasAdReady(Preroll)", "VideoMulti.showAd(Preroll)", ...), so a test sees which service was asked in
// which order. ScriptedVideoAds: the platform package with a settable readiness and what a show does.
// AdsFixture: an engine, a store in a temporary folder, the log, and a manager made on a seeded random
// source over the two scripted services "CrossPromo" and "VideoMulti" (loaded in that order).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/EasyDebug.h"
#include "frame/Timer.h"
#include "platform/core/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/services/DataFolder.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/VideoAds.h"
#include "services/AdServiceVideoMulti.h"
#include "services/QuilloAdManager.h"
#include "services/RvSaveInterface.h"
#include "tests/support/LogCapture.h"

namespace adstest {

inline std::vector<std::string>& calls() {
  static std::vector<std::string> list;
  return list;
}

class ScriptedService final : public IAdService {
 public:
  explicit ScriptedService(std::string name) : name_(std::move(name)) {}
  std::string_view getName() const override { return name_; }
  void init() override { note("init", nullptr); }
  bool hasAdReady(AdPlacement p) override {
    note("hasAdReady", &p);
    return ready;
  }
  void cacheAd(AdPlacement p) override { note("cacheAd", &p); }
  void showAd(AdPlacement p) override { note("showAd", &p); }

  bool ready = false;

 private:
  void note(const char* op, const AdPlacement* p) {
    std::string line = name_ + "." + op + "(";
    if (p) line += adPlacementName(*p);
    calls().push_back(line + ")");
  }
  std::string name_;
};

class ScriptedVideoAds final : public plat::VideoAdPackage {
 public:
  enum class OnShow { Start, Refuse };
  using VideoAdPackage::reportError;
  using VideoAdPackage::reportFinished;
  using VideoAdPackage::reportReady;
  using VideoAdPackage::reportStarted;

  bool ready = true;
  OnShow onShow = OnShow::Start;
  int shows = 0;

 protected:
  bool networkHasAd() const override { return ready; }
  bool networkShow() override {
    ++shows;
    if (onShow == OnShow::Refuse) return false;
    reportStarted();
    return true;
  }
};

// The services of the manager being made.
struct Loaded {
  static inline ScriptedService* promo = nullptr;
  static inline ScriptedService* video = nullptr;
  static inline bool realVideo = false;  // the real video-ad service in place of the scripted one
};

inline void loadScripted(QuilloAdManager& m) {
  auto promo = std::make_unique<ScriptedService>("CrossPromo");
  Loaded::promo = promo.get();
  m.loadService(std::move(promo), true);
  if (Loaded::realVideo) {
    Loaded::video = nullptr;
    m.loadService<AdServiceVideoMulti>(true);
    return;
  }
  auto video = std::make_unique<ScriptedService>("VideoMulti");
  Loaded::video = video.get();
  m.loadService(std::move(video), true);
}

class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    RvSaveInterface::attachStore(&store);
    QuilloAdManager::resetForTests();
    QuilloAdManager::serviceLoader = &loadScripted;
    Loaded::realVideo = false;
    calls().clear();
    plat::Audio::setPaused(false);
  }
  ~AdsFixture() override {
    if (managerObject) plat::SceneObject::destroyImmediate(managerObject);
    QuilloAdManager::resetForTests();
    AdServiceVideoMulti::attachPackage(nullptr);
    RvSaveInterface::attachStore(nullptr);
    plat::Audio::setPaused(false);
  }

  // The manager's creation (its set-up) on a random source seeded with `seed`.
  QuilloAdManager* make(uint64_t seed = 7) {
    plat::Random::initState(seed);
    managerObject = plat::SceneObject::create("Ads");
    return managerObject.addComponent<QuilloAdManager>();
  }
  QuilloAdManager& manager() { return *QuilloAdManager::Instance(); }
  std::vector<std::string> names(const std::vector<IAdService*>& list) const {
    std::vector<std::string> out;
    for (IAdService* s : list) out.emplace_back(s->getName());
    return out;
  }
  // The messages of the manager's lines, in order.
  std::vector<std::string> adLines() const {
    std::vector<std::string> out;
    const std::string top = EasyDebug::frame("A", "");
    const std::string head = top.substr(0, top.size() / 2);  // "\nAAAAA\n"
    for (const std::string& t : log.texts())
      if (t.size() > 2 * head.size() && t.starts_with(head) && t.ends_with(head))
        out.push_back(t.substr(head.size(), t.size() - 2 * head.size()));
    return out;
  }
  void seconds(double s) { driver.runSeconds(s); }

  plat::HeadlessDriver driver;
  plat::DataFolder folder = std::move(*plat::DataFolder::temporary("services-ads-test"));
  plat::KeyValueStore store{folder};
  testsupport::LogCapture log{plat::LogLevel::Info};
  plat::SceneObject managerObject;
};

}  // namespace adstest
