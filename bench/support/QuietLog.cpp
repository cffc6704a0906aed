// Linked into every benchmark: the log's information lines stay off the console, so a run shows its
// figures and any warnings. GAME_BENCH_VERBOSE=1 shows them too.
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace {

const bool kQuietLog = [] {
  const char* verbose = std::getenv("GAME_BENCH_VERBOSE");
  if (!verbose || std::strcmp(verbose, "1") != 0) plat::Log::setEchoLevel(plat::LogLevel::Warning);
  return true;
}();

}  // namespace
