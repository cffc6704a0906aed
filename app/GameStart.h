#pragma once
// The game's own start-up, run once the engine stands: the start scene's objects and behaviours (the
// main camera; one start object carrying the entry behaviour, the back key, the suspension watcher, the
// usage statistics and, when ads are switched on, the ad manager; the achievements' front; and one
// object, "Achievements", carrying the achievements), the same for the desktop and headless runs.
#include <string>
#include <string_view>

namespace plat {
class Services;
}

namespace app {
inline constexpr std::string_view kAchievementsObject = "Achievements";
// `services`: the run's platform services (dialogs, key-value store, ...), attached for the game's
// components; null takes the services of the run if there are any, else the game runs without them (a
// warning: the quit dialog does not open, settings are not kept).
void startGame(plat::Services* services = nullptr);
// What the start-up reached, for the headless summary (one or more lines, each ending in '\n').
std::string startupSummary();
}
