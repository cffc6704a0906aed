#pragma once
// One source of full-screen ads ("interstitials") behind the ad manager, with the placements the game
// asks for and what a show gave. Placements and results appear in log lines by their names.
#include <string_view>

enum class AdPlacement : int { Default = 0, Startup = 1, CoinGuy = 2, Preroll = 3 };
enum class AdDisplayResult : int { Fail = -1, NormalShown = 0, IncentivizedShown = 1 };

std::string_view adPlacementName(AdPlacement placement);
std::string_view adDisplayResultName(AdDisplayResult result);

class IAdService {
 public:
  virtual ~IAdService() = default;
  // The name in log lines.
  virtual std::string_view getName() const = 0;
  virtual void init() = 0;
  virtual bool hasAdReady(AdPlacement placement) = 0;
  virtual void cacheAd(AdPlacement placement) = 0;
  virtual void showAd(AdPlacement placement) = 0;
};
