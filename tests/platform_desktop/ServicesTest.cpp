// The desktop's service hooks that can be checked without a person at the screen: the locale SDL
// reports, and a dialog where no message box can be shown.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/desktop/DesktopServices.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Locale.h"

namespace {

using namespace plat;

TEST(DesktopServices, LocaleComesFromThePlatformsPreferences) {
  const char* was = std::getenv("LANG");
  const std::string saved = was ? was : "";
  ::setenv("LANG", "pt_BR.UTF-8", 1);
  ::unsetenv("LANGUAGE");
  SdlLocaleSource source;
  const auto list = source.preferredLocales();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(normalizeLocale(list.front()).value_or(""), "pt_BR");
  EXPECT_EQ(userLocale(&source), "pt_BR");
  if (was) ::setenv("LANG", saved.c_str(), 1);
  else ::unsetenv("LANG");
}

TEST(DesktopServices, WithoutADisplayADialogIsAnsweredDismissedOnALaterPoll) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  SdlDialogBackend backend;
  Dialogs dialogs(backend);
  int answers = 0;
  DialogOutcome outcome = DialogOutcome::Clicked;
  const DialogId id = dialogs.show({"Quit the game", "Are you sure?", "Quit", "Cancel"}, [&](const DialogEvent& e) {
    ++answers;
    outcome = e.outcome;
  });
  EXPECT_TRUE(id.valid());
  EXPECT_EQ(answers, 0) << "show returns before any answer";
  for (int i = 0; i < 500 && answers == 0; ++i) {
    dialogs.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(outcome, DialogOutcome::Dismissed);
  EXPECT_EQ(backend.shownCount(), 1);
}

}  // namespace
