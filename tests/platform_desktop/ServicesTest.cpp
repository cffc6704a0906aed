// The desktop's service hooks that can be checked without a person at the screen: the locale SDL
// reports, a dialog where no message box can be shown, and the per-user data folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/desktop/DesktopServices.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Locale.h"
#include "platform/services/Services.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The value is copied at once because the setenv below may invalidate the pointer getenv
    // returned. A variable that was not set leaves old_ empty, which is not the same as one set to
    // "".
    if (const char* was = std::getenv(name)) old_ = was;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  // A copy would have its own destructor and put the old value back a second time, at a moment of
  // its own.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DesktopServices, LocaleComesFromThePlatformsPreferences) {
  const char* was = std::getenv("LANG");
  const std::string saved = was ? was : "";
  ::setenv("LANG", "pt_BR.UTF-8", 1);
  ::unsetenv("LANGUAGE");
  SdlLocaleSource source;
  const auto list = source.preferredLocales();
  ASSERT_FALSE(list.empty());
  // LANG=pt_BR.UTF-8 has to come out as pt_BR, without the encoding. A name that cannot be
  // normalized becomes "" and fails the comparison.
  EXPECT_EQ(normalizeLocale(list.front()).value_or(""), "pt_BR");
  EXPECT_EQ(userLocale(&source), "pt_BR");
  if (was) ::setenv("LANG", saved.c_str(), 1);
  else ::unsetenv("LANG");
}

TEST(DesktopServices, WithoutADisplayADialogIsAnsweredDismissedOnALaterPoll) {
  // No display for this test only: the tests after it open windows.
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::optional<std::string> savedDisplay = display ? std::optional<std::string>(display) : std::nullopt;
  const std::optional<std::string> savedWayland = wayland ? std::optional<std::string>(wayland) : std::nullopt;
  // A destructor does this so the variables come back however the test is left. One that was unset
  // needs nothing, since the test leaves it unset.
  struct Restore {
    const std::optional<std::string>& d;
    const std::optional<std::string>& w;
    ~Restore() {
      if (d) ::setenv("DISPLAY", d->c_str(), 1);
      if (w) ::setenv("WAYLAND_DISPLAY", w->c_str(), 1);
    }
  } restore{savedDisplay, savedWayland};
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  SdlDialogBackend backend;
  Dialogs dialogs(backend);
  int answers = 0;
  // Starts as the answer not expected, so the check for Dismissed cannot pass unless the callback
  // ran.
  DialogOutcome outcome = DialogOutcome::Clicked;
  const DialogId id = dialogs.show({"Quit the game", "Are you sure?", "Quit", "Cancel"}, [&](const DialogEvent& e) {
    ++answers;
    outcome = e.outcome;
  });
  EXPECT_TRUE(id.valid());
  EXPECT_EQ(answers, 0) << "show returns before any answer";
  // At most 500 polls 10 ms apart, about 5 seconds; with no answer by then, answers is still 0 and
  // the check below fails.
  for (int i = 0; i < 500 && answers == 0; ++i) {
    dialogs.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(outcome, DialogOutcome::Dismissed);
  EXPECT_EQ(backend.shownCount(), 1);
}

TEST(DesktopServices, SetupGivesAFolderUnderXdgDataHomeAndTheStoreKeepsItsValuesThere) {
  // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds the
  // new folder's name.
  std::string pattern = (fs::temp_directory_path() / "tenorstage-xdg-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  // Symbolic links are resolved here because the folders compared with it below are canonical too.
  const fs::path home = fs::canonical(pattern);
  {
    ScopedEnv xdg("XDG_DATA_HOME", home.string());
    DesktopServices desktop;
    const ServicesSetup setup = desktop.setup();
    ASSERT_FALSE(setup.dataFolder.empty());
    ASSERT_TRUE(fs::is_directory(setup.dataFolder)) << setup.dataFolder;
    const fs::path folder = fs::canonical(setup.dataFolder);
    // For home /tmp/a, the folder /tmp/a/b gives "b", /tmp/c gives "../c" and home itself gives
    // "."; only the first kind passes.
    const fs::path inside = folder.lexically_relative(home);
    EXPECT_TRUE(!inside.empty() && *inside.begin() != ".." && inside != ".") << folder << " is not under " << home;
    // The setup points into desktop, so desktop has to outlive every Services built from it.
    EXPECT_EQ(setup.urlHandler, &desktop.urls);
    EXPECT_EQ(setup.dialogBackend, &desktop.dialogs);
    EXPECT_EQ(setup.localeSource, &desktop.locales);

    fs::path storeFile;
    {
      Services services(setup);
      EXPECT_FALSE(services.dataFolder().isTemporary());
      EXPECT_EQ(fs::canonical(services.dataFolder().root()), folder);
      ASSERT_TRUE(services.store().persistent());
      storeFile = services.store().path();
      // weakly_canonical accepts a file that does not exist yet, where canonical would throw; the
      // file is only required after the flush.
      EXPECT_EQ(fs::weakly_canonical(storeFile).parent_path(), folder);
      services.store().set("launchedBefore", 1);
      services.store().set("multiplayerLastReminder", "2024-05-01");
    }  // shutting down flushes
    EXPECT_TRUE(fs::is_regular_file(storeFile)) << storeFile;
    {
      Services again(desktop.setup());  // the next run of the game finds what the last one kept
      EXPECT_EQ(again.store().getInt("launchedBefore"), 1);
      EXPECT_EQ(again.store().getString("multiplayerLastReminder"), "2024-05-01");
    }
  }
  // With an error code, a failed clean-up neither throws nor fails the test.
  std::error_code ec;
  fs::remove_all(home, ec);
}

// The folder is named after the game once (not ".../tenorstage/tenorstage").
TEST(DesktopServices, TheDataFolderIsNamedAfterTheGameOnce) {
  std::string pattern = (fs::temp_directory_path() / "tenorstage-xdg-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path home = fs::canonical(pattern);
  {
    ScopedEnv xdg("XDG_DATA_HOME", home.string());
    const fs::path folder = desktopDataFolder();
    ASSERT_FALSE(folder.empty());
    // home starts empty and canonical throws on a missing path, so desktopDataFolder must have
    // created the folder itself.
    EXPECT_EQ(fs::canonical(folder), home / "tenorstage");
  }
  std::error_code ec;
  fs::remove_all(home, ec);
}

}  // namespace
