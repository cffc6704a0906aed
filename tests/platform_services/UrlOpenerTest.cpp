/*
 * Checks the filter between the game and the system's URL handler. UrlOpener passes on well-formed
 * http and https addresses in normalised form, and answers false with one warning for a rejected
 * address or a handler that fails.
 */
#include <gtest/gtest.h>

#include "platform/services/UrlOpener.h"
#include "tests/platform_services/ServicesTestSupport.h"

namespace {

using testsupport::LogCapture;

TEST(ServicesUrl, HandsOnlyWebAddressesToTheSystem) {
  LogCapture log;
  plat::RecordingUrlHandler recorder;
  plat::UrlOpener opener(recorder);

  EXPECT_TRUE(opener.open("https://store.example.com/app?id=tenor&ref=menu"));
  EXPECT_TRUE(opener.open("http://example.com/page"));
  EXPECT_TRUE(opener.open("HTTPS://Example.COM"));
  EXPECT_EQ(log.warnings(), 0);

  for (const char* url : {"file:///etc/passwd", "ftp://example.com/", "javascript:alert(1)", "mailto:a@example.com",
                          "intent://scan/#Intent;end", "", "https://", "https://exa mple.com/",
                          "https://example.com/\n--help", "-https://example.com", "example.com"}) {
    // Cleared each round, so the single warning counted below belongs to this address.
    log.clear();
    EXPECT_FALSE(opener.open(url)) << url;
    EXPECT_EQ(log.warnings(), 1) << url;
  }
  // What was handed on is the checked, normalised address, one per call.
  ASSERT_EQ(recorder.opened.size(), 3u);
  EXPECT_EQ(recorder.opened[0], "https://store.example.com/app?id=tenor&ref=menu");
  EXPECT_EQ(recorder.opened[1], "http://example.com/page");
  // Normalising lowers the scheme and adds the root path, but leaves the host's letters as they
  // were.
  EXPECT_EQ(recorder.opened[2], "https://Example.COM/");  // host names are not case-sensitive
}

TEST(ServicesUrl, ASystemThatCannotOpenIsLogged) {
  // The address used below is valid, so the false result and the warning come from the handler's
  // own refusal.
  struct Failing : plat::IUrlHandler {
    bool openUrl(const std::string&) override { return false; }
  } failing;
  LogCapture log;
  plat::UrlOpener opener(failing);
  EXPECT_FALSE(opener.open("https://example.com/"));
  EXPECT_EQ(log.warnings(), 1);
}

}  // namespace
