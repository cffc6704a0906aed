/*
 * Turns the command line into an Options value and settles the seed of the run. parseOptions walks
 * the arguments once, stores what it accepts and stops at the first bad one with a message in
 * error; the check that spans several options waits until the loop is over. runSeed then works
 * from the parsed options and turns to the clock only for a windowed run without a given seed. The
 * limits in the usage text are written out by hand, so a changed bound has to be changed there as
 * well.
 */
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
  // The whole text has to be the number: "", " 5", "+5" and "12x" are refused, and so is a value
  // too large for T. With "12x" the 12 is already in out when false comes back, so callers must go
  // by the result and not by out.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// The screens the layout is drawn for: none smaller than 320 x 240, none narrower than half its height
// or wider than four times it (below these the corner controllers overlap and buttons leave the screen).
bool layoutServes(int w, int h) {
  // The side limits stand before the proportions, so the products are taken only of bounded sides
  // and cannot overflow. 400x900 fails because 2 * 400 is below 900, and 1000x240 because 1000 is
  // above 4 * 240.
  return w >= kMinWidth && h >= kMinHeight && w <= kMaxSide && h <= kMaxSide && 2 * w >= h && w <= 4 * h;
}

}  // namespace

const char* usage() {
  return "usage: tenors [--headless] [--seed N] [--seconds S] [--frames N] [--size WxH] [--fullscreen]\n"
         "              [--windowed] [--no-vsync] [--mute] [--verbose] [--style NAME]\n"
         "  --headless   run without a window and print what was run\n"
         "  --style NAME a headless run that plays one whole game of the style (Original, Phantom, Rapido,\n"
         "               Tutorial, Powerups, FatLady, RoyalRumble, LastManStanding) through the screens by taps,\n"
         "               print its acts, scores, crowns and winner; it lasts as long as the game does (no\n"
         "               --seconds or --frames), and the exit status is 0 when the run came back to the menu\n"
         "  --seed N     seed of the game's random source (default: 1 headless, else from the clock)\n"
         "  --seconds S  length of a headless run in seconds, 0 to 86400 (default 5)\n"
         "  --frames N   length of a headless run in frames, 0 to 5184000 (instead of seconds)\n"
         "  --size WxH   screen size from 320x240 to 16384x16384, the width between half and four times\n"
         "               the height (default: a 1280x720 window, headless 1024x768)\n"
         "  --fullscreen open the window full screen\n"
         "  --no-vsync   do not wait for the display's refresh\n"
         "  --mute       no sound\n"
         "  --verbose    information lines on the console too (warnings and errors always)\n";
}

// Values are stored as they are read, so after false out may hold the options that came before the
// bad one. A repeated option overwrites its earlier value.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  const char* length = nullptr;  // --seconds or --frames, when given
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    std::string_view value;
    bool hasValue = false;
    // "--size=800x600" is split at the first '=' into name and value. "--seed=" counts as having a
    // value, an empty one, which number then refuses.
    if (size_t eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      hasValue = true;
    }
    // Without a value after '=' the next argument is taken, and i moves past it so that the loop
    // does not read it as an option. It is taken whatever it looks like: "--seed --mute" fails
    // because "--mute" is not a number. Each branch calls this once, as a second call could
    // swallow another argument.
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
      // from_chars also reads "nan" and "inf". Both range comparisons are false for a NaN, so
      // without isfinite it would pass as a length.
      if (!number(value, s) || !std::isfinite(s) || s < 0 || s > kMaxSeconds) {
        error = "--seconds wants a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) +
                " (a day), not '" + std::string(value) + "'";
        return false;
      }
      out.seconds = s;
      length = "--seconds";
    } else if (a == "--frames") {
      if (!needValue()) return false;
      int64_t f = 0;
      if (!number(value, f) || f < 0 || f > kMaxFrames) {
        error = "--frames wants a whole number from 0 to " + std::to_string(kMaxFrames) +
                " (a day at 60 frames a second), not '" + std::string(value) + "'";
        return false;
      }
      out.frames = f;
      length = "--frames";
    } else if (a == "--size") {
      if (!needValue()) return false;
      // The desktop backend reads the option again for the window, within these bounds.
      const size_t x = value.find_first_of("xX");
      int w = 0, h = 0;
      // The test for a missing x must come first: npos + 1 wraps to 0, so "800" would be read as
      // both width and height. "800x600x2" fails because "600x2" is left for the height.
      if (x == std::string_view::npos || !number(value.substr(0, x), w) || !number(value.substr(x + 1), h)) {
        error = "--size wants WIDTHxHEIGHT, not '" + std::string(value) + "'";
        return false;
      }
      if (!layoutServes(w, h)) {
        error = "--size " + std::string(value) + " is a screen the layout cannot serve: it wants at least " +
                std::to_string(kMinWidth) + "x" + std::to_string(kMinHeight) + ", at most " + std::to_string(kMaxSide) +
                " a side, and a width between half and four times the height";
        return false;
      }
      out.width = w;
      out.height = h;
    } else if (a == "--style") {
      if (!needValue()) return false;
      // EMPTY is the lookup's answer for an unknown name. What is stored below is the text as
      // typed, not the mode, so whoever uses it has to look it up again.
      if (styleNamed(value) == Modes::EMPTY) {
        error = "--style wants one of " + styleNameList() + ", not '" + std::string(value) + "'";
        return false;
      }
      out.style = std::string(value);
      out.headless = true;  // a style game is the autoplay's, and it plays headless
    } else if (a == "--verbose") {
      out.verbose = true;
    } else if (a == "--fullscreen" || a == "--windowed" || a == "--no-vsync" || a == "--mute") {
      // window options, read by the desktop backend
    } else {
      // Shows the argument as it was typed, since a may have been cut at '='. No branch has
      // matched, so i still points at it.
      error = "unknown option '" + std::string(argv[i]) + "'";
      return false;
    }
  }
  // Tested after the loop so that the clash is found in either order. When both lengths were
  // given, the message names the later one.
  if (!out.style.empty() && length) {
    error = std::string("--style plays one whole game, as long as it lasts; leave out ") + length;
    return false;
  }
  return true;
}

// A given seed is returned unchanged, 0 included. A headless run without one gets 1, so that
// repeated runs start from the same seed.
uint64_t runSeed(const Options& options, bool windowed, uint64_t clockNanos) {
  if (options.seedGiven) return options.seed;
  if (!windowed) return 1;
  // splitmix64 of the clock: nearby start times give unrelated seeds.
  const uint64_t z = plat::splitMix64(clockNanos);
  // A mixed clock value of 0 becomes 1, so a seed drawn from the clock is never 0.
  return z != 0 ? z : 1;
}

}  // namespace app
