#pragma once
// Command line of the `tenors` executable.
#include <cstdint>
#include <string>

namespace app {

// The bounds of the numbers on the command line.
inline constexpr double kMaxSeconds = 86400;       // --seconds: a day
inline constexpr int64_t kMaxFrames = 86400 * 60;  // --frames: a day at 60 frames a second
inline constexpr int kMinWidth = 320, kMinHeight = 240, kMaxSide = 16384;  // --size, with 1:2 to 4:1

struct Options {
  bool headless = false;
  uint64_t seed = 1;
  bool seedGiven = false;  // --seed was given: the run replays that seed
  int width = 0, height = 0;  // --size; 0: the run's default (the window's 1280x720, headless 1024x768)
  bool verbose = false;       // information lines reach the console too (warnings and errors always do)
  double seconds = 5;  // headless run length, unless frames are given
  int64_t frames = -1;
  bool help = false;
  std::string style;  // --style: a headless run (it sets `headless`) plays one whole game of this style
};

// False (with `error` set) for an unknown option or a bad value.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* usage();

// The seed of the run's random source: the one given with --seed; else 1 headless (runs repeat), and for
// a windowed game one drawn from `clockNanos` (a party game should not replay the same moves every
// evening).
uint64_t runSeed(const Options& options, bool windowed, uint64_t clockNanos);

}  // namespace app
