#pragma once
// Command line of the `tenors` executable.
#include <cstdint>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  uint64_t seed = 1;
  double seconds = 5;  // headless run length, unless frames are given
  int64_t frames = -1;
  bool help = false;
};

// False (with `error` set) for an unknown option or a bad value.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* usage();

}  // namespace app
