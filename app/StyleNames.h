#pragma once
// The play styles by the names the command line, the autoplay, the tests and the benchmarks use: one
// table of all of them, in the carousel's order after the tutorial.
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "battle/Modes.h"

namespace app {

struct StyleName {
  Modes mode;
  const char* name;
};

inline constexpr std::array<StyleName, 8> kStyleNames{{
    {Modes::Tutorial, "Tutorial"},
    {Modes::Original, "Original"},
    {Modes::Phantom, "Phantom"},
    {Modes::Rapido, "Rapido"},
    {Modes::Powerups, "Powerups"},
    {Modes::FatLady, "FatLady"},
    {Modes::RoyalRumble, "RoyalRumble"},
    {Modes::LastManStanding, "LastManStanding"},
}};

// The style of a name in any case, or EMPTY.
inline Modes styleNamed(std::string_view name) {
  for (const StyleName& s : kStyleNames) {
    const std::string_view n = s.name;
    if (n.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < n.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(n[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return s.mode;
  }
  return Modes::EMPTY;
}

inline const char* styleName(Modes mode) {
  for (const StyleName& s : kStyleNames)
    if (s.mode == mode) return s.name;
  return "?";
}

// "Tutorial, Original, ..., LastManStanding".
inline std::string styleNameList() {
  std::string out;
  for (const StyleName& s : kStyleNames) {
    if (!out.empty()) out += ", ";
    out += s.name;
  }
  return out;
}

}  // namespace app
