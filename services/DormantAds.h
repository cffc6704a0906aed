#pragma once
// Ad services and hooks for networks the game no longer uses. Nothing creates or calls them; they stay
// as the empty forms the ad layer once had.
#include <string_view>

#include "platform/core/Object.h"
#include "services/IAdService.h"

// A video network without a package here: never ready, does nothing.
class DormantAdService : public IAdService {
 public:
  void init() override {}
  bool hasAdReady(AdPlacement) override { return false; }
  void cacheAd(AdPlacement) override {}
  void showAd(AdPlacement) override {}
};

class AdServiceVideoAlt final : public DormantAdService {
 public:
  std::string_view getName() const override { return "VideoAlt"; }
};

// Another such network, which also wanted to hear the app being suspended and resumed.
class AdServiceVideoLegacy final : public DormantAdService {
 public:
  std::string_view getName() const override { return "VideoLegacy"; }
  void onSuspend() {}
  void onResume() {}
};

// The hooks of an audio-ad network.
class AudioAdHooks {
 public:
  AudioAdHooks() = delete;
  static void initialize() {}
  static void enableAudio() {}
  static void disableAudio() {}
  static void playPlacement(std::string_view placement) { (void)placement; }
  static void sendOneTimeConversion() {}
  static bool isAudioEnabled() { return false; }
};

// Once showed an ad at boot; empty.
class BootUpAdvertisement : public plat::Behaviour {};
