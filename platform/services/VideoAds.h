#pragma once
// The video-ad package: the game's side of a video-ad network. The game registers one listener,
// initialises the package with its id at the network, asks whether the default ad is ready and shows it;
// the network reports readiness, errors, the start and the end of a show through the listener.
//
// The package keeps the bookkeeping of a show, whatever network sits behind it:
//  - every show it started ends with exactly one onAdsDidFinish, also when the network reports an error
//    instead of an end (onAdsDidError, then onAdsDidFinish with Failed), or cannot start the ad at all;
//  - a start or an end reported while no show runs is dropped with a warning, so a stray report cannot
//    resume the audio that something else paused;
//  - an error reported while no show runs reaches the listener as an error only.
//
// DesktopVideoAds is the package of the desktop and headless runs: no network stands behind it, so it
// never has an ad ready and shows nothing; a show asked of it anyway ends at once as failed.
#include <string>
#include <string_view>

namespace plat {

enum class VideoAdResult { Failed = 0, Skipped = 1, Finished = 2 };
std::string_view videoAdResultName(VideoAdResult result);

class IVideoAdListener {
 public:
  virtual void onAdsReady(std::string_view placementId) = 0;
  virtual void onAdsDidError(std::string_view message) = 0;
  virtual void onAdsDidStart(std::string_view placementId) = 0;
  virtual void onAdsDidFinish(std::string_view placementId, VideoAdResult result) = 0;

 protected:
  ~IVideoAdListener() = default;
};

class VideoAdPackage {
 public:
  // The placement of the package's default ad, the one the game shows.
  static constexpr std::string_view kDefaultPlacement = "defaultVideo";

  VideoAdPackage() = default;
  virtual ~VideoAdPackage() = default;
  VideoAdPackage(const VideoAdPackage&) = delete;
  VideoAdPackage& operator=(const VideoAdPackage&) = delete;

  // One listener at a time; null removes it (reports then reach nobody, shows still end).
  void setListener(IVideoAdListener* listener) { listener_ = listener; }
  IVideoAdListener* listener() const { return listener_; }

  void initialize(std::string_view gameId);
  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  void setDebugMode(bool on) { debugMode_ = on; }
  bool debugMode() const { return debugMode_; }

  // Whether the default ad is ready (never before initialize).
  bool isReady() const { return initialized_ && networkHasAd(); }
  // Shows the default ad. While a show runs a second one is refused with an error (the running one
  // still ends as usual).
  void show();
  bool showing() const { return showing_; }

 protected:
  // ---- what the network behind the package does ----
  virtual void networkInitialize(std::string_view gameId) { (void)gameId; }
  virtual bool networkHasAd() const = 0;
  // Starts showing the default ad; false when it cannot (the show then ends as failed).
  virtual bool networkShow() = 0;

  // ---- what the network reports; passed on to the listener as described above ----
  void reportReady(std::string_view placementId);
  void reportStarted();
  void reportError(std::string_view message);
  void reportFinished(VideoAdResult result);

 private:
  void finish(VideoAdResult result);

  IVideoAdListener* listener_ = nullptr;
  std::string gameId_;
  bool initialized_ = false;
  bool debugMode_ = true;
  bool showing_ = false;
};

class DesktopVideoAds final : public VideoAdPackage {
 protected:
  bool networkHasAd() const override { return false; }
  bool networkShow() override { return false; }
};

}  // namespace plat
