// The window options the executable passes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/DesktopApp.h"

namespace {

TEST(DesktopArgs, SizeAndFullscreen) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    int width, height;
    bool fullscreen;
  };
  // The size may follow as a separate argument or after "=", with a small or a capital x. Refused
  // sizes, including one with trailing text such as "800x600x2", leave the default 1280 by 720 in
  // place.
  const Case cases[] = {
      {{}, true, 1280, 720, false},
      {{"--size", "800x600"}, true, 800, 600, false},
      {{"--size=1024X768", "--fullscreen"}, true, 1024, 768, true},
      {{"--seed", "7", "--fullscreen", "--headless"}, true, 1280, 720, true},  // others are the caller's
      {{"--size", "10x10"}, false, 1280, 720, false},
      {{"--size", "800x"}, false, 1280, 720, false},
      {{"--size", "800x600x2"}, false, 1280, 720, false},
      {{"--size", "wide"}, false, 1280, 720, false},
      {{"--size"}, false, 1280, 720, false},
  };
  for (const Case& c : cases) {
    // As in main, the first entry is the program's name and not an option.
    std::vector<const char*> argv{"tenors"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string line;
    for (const char* a : argv) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    // New options for each row, so a refused row is compared with the defaults and not with the
    // row before.
    plat::DesktopOptions o;
    EXPECT_EQ(plat::parseDesktopArgs(static_cast<int>(argv.size()), argv.data(), o), c.ok);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
    EXPECT_EQ(o.fullscreen, c.fullscreen);
  }
}

}  // namespace
