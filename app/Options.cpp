#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "app/StyleNames.h"
#include "platform/core/SplitMix.h"

namespace app {
namespace {

template <class T>
bool number(std::string_view text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

const char* usage() {
  return "usage: tenors [--headless] [--seed N] [--seconds S] [--frames N] [--size WxH] [--fullscreen]\n"
         "              [--windowed] [--no-vsync] [--mute] [--verbose] [--style NAME]\n"
         "  --headless   run without a window and print what was run\n"
         "  --style NAME with --headless: play one whole game of the style (Tutorial, Original, Phantom,\n"
         "               Rapido, Powerups, FatLady, RoyalRumble, LastManStanding) through the screens by\n"
         "               taps, print its acts, scores, crowns and winner; the exit status is 0 when the run\n"
         "               came back to the menu\n"
         "  --seed N     seed of the game's random source (default: 1 headless, else from the clock)\n"
         "  --seconds S  length of a headless run in seconds (default 5)\n"
         "  --frames N   length of a headless run in frames (instead of seconds)\n"
         "  --size WxH   screen size (default: a 1280x720 window, headless 1024x768)\n"
         "  --fullscreen open the window full screen\n"
         "  --no-vsync   do not wait for the display's refresh\n"
         "  --mute       no sound\n"
         "  --verbose    information lines on the console too (warnings and errors always)\n";
}

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    std::string_view value;
    bool hasValue = false;
    if (size_t eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      hasValue = true;
    }
    auto needValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--seed") {
      if (!needValue()) return false;
      if (!number(value, out.seed)) {
        error = "--seed wants a whole number, not '" + std::string(value) + "'";
        return false;
      }
      out.seedGiven = true;
    } else if (a == "--seconds") {
      if (!needValue()) return false;
      double s = 0;
      if (!number(value, s) || !std::isfinite(s) || s < 0) {
        error = "--seconds wants a number of seconds, not '" + std::string(value) + "'";
        return false;
      }
      out.seconds = s;
    } else if (a == "--frames") {
      if (!needValue()) return false;
      int64_t f = 0;
      if (!number(value, f) || f < 0) {
        error = "--frames wants a whole number, not '" + std::string(value) + "'";
        return false;
      }
      out.frames = f;
    } else if (a == "--size") {
      if (!needValue()) return false;
      // The same bounds as the window's (the desktop backend reads the option again for the window).
      const size_t x = value.find_first_of("xX");
      int w = 0, h = 0;
      if (x == std::string_view::npos || !number(value.substr(0, x), w) || !number(value.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384) {
        error = "--size wants WIDTHxHEIGHT between 64 and 16384, not '" + std::string(value) + "'";
        return false;
      }
      out.width = w;
      out.height = h;
    } else if (a == "--style") {
      if (!needValue()) return false;
      if (styleNamed(value) == Modes::EMPTY) {
        error = "--style wants one of " + styleNameList() + ", not '" + std::string(value) + "'";
        return false;
      }
      out.style = std::string(value);
    } else if (a == "--verbose") {
      out.verbose = true;
    } else if (a == "--fullscreen" || a == "--windowed" || a == "--no-vsync" || a == "--mute") {
      // window options, read by the desktop backend
    } else {
      error = "unknown option '" + std::string(argv[i]) + "'";
      return false;
    }
  }
  return true;
}

uint64_t runSeed(const Options& options, bool windowed, uint64_t clockNanos) {
  if (options.seedGiven) return options.seed;
  if (!windowed) return 1;
  // splitmix64 of the clock: nearby start times give unrelated seeds.
  const uint64_t z = plat::splitMix64(clockNanos);
  return z != 0 ? z : 1;
}

}  // namespace app
