// Linked into every test and benchmark: run straight from the build tree (not through CTest), it still
// finds the resources the asset makers wrote there. A GAME_RESOURCE_DIR in the environment wins.
#include <cstdlib>

namespace {

const bool kResourceRootSet = [] {
  ::setenv("GAME_RESOURCE_DIR", GAME_RESOURCE_DIR, 0);
  return true;
}();

}  // namespace
