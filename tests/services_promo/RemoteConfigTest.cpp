/*
 * Tests the remote configuration in two layers: parseRemoteConfig on plain text, then
 * RemoteConfigStuff fetching over HTTP from a local server. The fetch tests share ConfigWorld,
 * whose /config handler answers with the current document and counts its hits. A test therefore
 * sets the document first, creates the object through make, steps the world with settle or runFor,
 * and only then reads the object's fields, the event counter and the captured log. A refused
 * document or failed fetch must leave no partial values behind.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "services/RemoteConfigDocument.h"
#include "services/RemoteConfigStuff.h"
#include "tests/services_promo/PromoWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using promotest::PromoWorld;
using testsupport::LogCapture;
using namespace std::chrono_literals;

// ---- the document ----

TEST(RemoteConfigDocument, AWholeDocumentGivesItsValuesAndMissingKeysTheirDefaults) {
  // The platform argument selects the keys that start with "android"; addLoadUrl, maxViews and
  // skipRequest carry no platform. iosEnabled holds a string where a boolean would be due, and the
  // document is still taken, so another platform's keys are not checked for their kind.
  const RemoteConfigParse full = parseRemoteConfig(
      R"({"androidEnabled": true, "addLoadUrl": "https://cdn.example.org/p.mp4", "androidStoreUrl": "https://s.example.org/g",
          "androidVersion": 7, "maxViews": 3, "skipRequest": -1, "iosEnabled": "ignored"})",
      "android");
  // This has to be an ASSERT: the lines below dereference values, which is empty after a refusal.
  ASSERT_TRUE(full.values) << full.error;
  EXPECT_TRUE(full.values->adEnabled);
  EXPECT_EQ(full.values->adLoadUrl, "https://cdn.example.org/p.mp4");
  EXPECT_EQ(full.values->storeUrl, "https://s.example.org/g");
  EXPECT_EQ(full.values->version, 7);
  EXPECT_EQ(full.values->maxViews, 3);
  // Negative numbers pass through unchanged; the parser checks the kind and the 32-bit range, not
  // whether a count makes sense.
  EXPECT_EQ(full.values->skipAdsMod, -1);

  const RemoteConfigParse empty = parseRemoteConfig("{}", "android");
  ASSERT_TRUE(empty.values) << empty.error;
  EXPECT_FALSE(empty.values->adEnabled);
  EXPECT_EQ(empty.values->adLoadUrl, "");
  EXPECT_EQ(empty.values->storeUrl, "");
  EXPECT_EQ(empty.values->version, 0);
  EXPECT_EQ(empty.values->maxViews, 0);
  EXPECT_EQ(empty.values->skipAdsMod, 0);

  // The 32-bit ends are whole numbers like any other.
  const RemoteConfigParse ends = parseRemoteConfig(R"({"androidVersion": -2147483648, "maxViews": 2147483647})", "android");
  // One step further out, 2147483648 or -2147483649, is refused in the next test, so these two pin
  // the exact edges of the range.
  ASSERT_TRUE(ends.values) << ends.error;
  EXPECT_EQ(ends.values->version, INT_MIN);
  EXPECT_EQ(ends.values->maxViews, INT_MAX);
}

TEST(RemoteConfigDocument, AWrongKindABigNumberOrNoObjectRefusesTheWholeDocument) {
  struct Case {
    const char* text;
    // A part of the error text that must appear, not the whole message.
    const char* why;
  };
  // Nothing is converted to fit: "1" is no number, 1 is no boolean, 2.5 is not rounded, and null
  // counts as a wrong kind rather than a missing key. The large numbers would pass unnoticed if
  // they were simply cut to 32 bits: 2147483648 would become INT_MIN and 18446744073709551615
  // would become -1.
  for (const Case& c : {Case{"", "not JSON"}, Case{"{\"maxViews\": 3", "not JSON"}, Case{"<html>hi</html>", "not JSON"},
                        Case{"[1, 2]", "not an object"}, Case{"\"text\"", "not an object"}, Case{"42", "not an object"},
                        Case{"null", "not an object"}, Case{R"({"androidEnabled": 1})", "not a boolean"},
                        Case{R"({"androidEnabled": "true"})", "not a boolean"},
                        Case{R"({"addLoadUrl": 5})", "not a string"}, Case{R"({"androidStoreUrl": null})", "not a string"},
                        Case{R"({"androidVersion": "1"})", "not a whole number"},
                        Case{R"({"maxViews": 2.5})", "not a whole number"},
                        Case{R"({"skipRequest": true})", "not a whole number"},
                        Case{R"({"androidVersion": 2147483648})", "beyond 32 bits"},
                        Case{R"({"maxViews": -2147483649})", "beyond 32 bits"},
                        Case{R"({"skipRequest": 18446744073709551615})", "beyond 32 bits"},
                        Case{R"({"maxViews": 1e400})", ""}}) {
    SCOPED_TRACE(c.text);
    const RemoteConfigParse p = parseRemoteConfig(c.text, "android");
    EXPECT_FALSE(p.values);
    EXPECT_FALSE(p.error.empty());
    EXPECT_NE(p.error.find(c.why), std::string::npos) << p.error;
  }
}

// ---- the fetch ----

struct ConfigWorld : PromoWorld {
  // The handlers capture this and read document when a request comes in, so a test may still
  // change it after construction, as long as it does so before calling make.
  ConfigWorld() {
    auto& s = server.server;
    s.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(document, "application/json");
    });
    // The body is a valid document on purpose: only the status can be the reason for refusing it.
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("{}", "application/json");
    });
    // The target exists and would answer with a good document, so a client that followed the
    // redirect would load it and fail the test.
    s.Get("/moved", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(server.url("/config")); });
    // A valid document, one byte every 200 ms.
    s.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
      // offset is the number of bytes already sent, so each call sends the next one. Returning
      // true keeps the response going, and done() ends it once the text is through.
      res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
        const std::string doc = "{\"maxViews\": 3}";
        if (offset >= doc.size()) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(200ms);
        sink.write(doc.data() + offset, 1);
        return true;
      });
    });
  }

  // A configuration object whose fetch goes to `address`, counting its change events.
  RemoteConfigStuff* make(const std::string& address) {
    // The address is static and must be set before addComponent, since creating the component
    // starts the fetch. The subscription comes after that, so an event raised during creation
    // would not be counted. All objects made in one world add to the same events counter.
    RemoteConfigStuff::configAddressSetting = address;
    plat::SceneObject o = plat::SceneObject::create("Config");
    RemoteConfigStuff* c = o.addComponent<RemoteConfigStuff>();
    int* n = &events;
    c->configChangedEvent.subscribe([n] { ++*n; });
    return c;
  }

  std::string document = "{}";
  // Atomic because the server's handlers run on its own threads while the test reads the count.
  std::atomic<int> hits{0};
  int events = 0;
};

TEST(RemoteConfigFetch, AValidDocumentGivesItsValuesTheLogLineLoadedAndOneEvent) {
  ConfigWorld w;
  w.document = R"({"androidEnabled": true, "addLoadUrl": "https://cdn.example.org/p.mp4", "androidVersion": 4,
                   "maxViews": 2, "skipRequest": 1, "androidStoreUrl": "https://store.example.org/g"})";
  LogCapture log(plat::LogLevel::Info);
  RemoteConfigStuff* c = w.make(w.serve("/config"));
  EXPECT_FALSE(c->loaded);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(c->loaded);
  EXPECT_EQ(w.events, 1);
  EXPECT_TRUE(c->adEnabled);
  EXPECT_EQ(c->adLoadUrl, "https://cdn.example.org/p.mp4");
  EXPECT_EQ(c->storeUrl, "https://store.example.org/g");
  EXPECT_EQ(c->version, 4);
  EXPECT_EQ(c->maxViews, 2);
  EXPECT_EQ(c->skipAdsMod, 1);
  EXPECT_EQ(log.countContaining("loaded True target url https://cdn.example.org/p.mp4"), 1) << log.all();

  // One fetch per process: a second configuration object asks nothing.
  RemoteConfigStuff* again = w.make(w.serve("/config"));
  // Running on for a while gives a stray second request time to reach the server; without it, the
  // hit count could still be 1 merely because it was read too early.
  w.runFor(0.2);
  EXPECT_EQ(w.hits.load(), 1);
  EXPECT_FALSE(again->loaded);
}

TEST(RemoteConfigFetch, MissingKeysTakeTheirDefaults) {
  ConfigWorld w;
  w.document = R"({"maxViews": 5})";
  LogCapture log(plat::LogLevel::Info);
  RemoteConfigStuff* c = w.make(w.serve("/config"));
  ASSERT_TRUE(w.settle());
  // loaded says that a document was taken, not that the promotion is on: here it is true while
  // adEnabled stays false.
  EXPECT_TRUE(c->loaded);
  EXPECT_FALSE(c->adEnabled);
  EXPECT_EQ(c->adLoadUrl, "");
  EXPECT_EQ(c->version, 0);
  EXPECT_EQ(c->maxViews, 5);
  EXPECT_EQ(c->skipAdsMod, 0);
  EXPECT_EQ(log.countContaining("loaded False target url "), 1) << log.all();
}

// Refused documents, error statuses, refused addresses and redirects: nothing loaded, no event, one
// warning saying why, and the defaults stand.
TEST(RemoteConfigFetch, AFailedFetchLeavesTheDefaultsWithOneWarning) {
  struct Case {
    const char* path;      // on the server, or a whole address when it has a scheme
    std::string document;  // what /config answers
    const char* why;
  };
  // The oversized document is legal JSON, since white space may precede the braces; its length
  // alone, 12 bytes over the limit, gets it refused. 4294967296 is 2^32, which cut to 32 bits
  // would be 0 and look like a missing version.
  for (const Case& c : {Case{"/config", "not json at all", "not JSON"},
                        Case{"/config", "<!doctype html><html></html>", "not JSON"},
                        Case{"/config", "[{\"maxViews\": 3}]", "not an object"},
                        Case{"/config", "{\"androidVersion\": 4294967296}", "beyond 32 bits"},
                        Case{"/config", "{\"androidEnabled\": \"yes\"}", "not a boolean"},
                        Case{"/config", std::string(RemoteConfigStuff::kMaxDocumentBytes + 10, ' ') + "{}", "larger than"},
                        Case{"/broken", "", "HTTP 500"},
                        Case{"/moved", "{}", "redirect"},
                        Case{"ftp://127.0.0.1/config", "", "not allowed"},
                        Case{"http://10.0.0.1/config", "", "only allowed to this machine"}}) {
    SCOPED_TRACE(c.path);
    ConfigWorld w;
    w.document = c.document;
    const std::string address = std::string(c.path).find("://") != std::string::npos ? c.path : w.serve(c.path);
    LogCapture log(plat::LogLevel::Warning);
    RemoteConfigStuff* rc = w.make(address);
    ASSERT_TRUE(w.settle());
    // The extra frames give a late event or a second warning the chance to show up before the
    // counts are checked.
    w.runFor(0.05);
    EXPECT_FALSE(rc->loaded);
    EXPECT_EQ(w.events, 0);
    EXPECT_FALSE(rc->adEnabled);
    EXPECT_EQ(rc->maxViews, 0);
    EXPECT_EQ(log.countContaining("RemoteConfigStuff: the configuration"), 1) << log.all();
    EXPECT_NE(log.all().find(c.why), std::string::npos) << log.all();
  }
}

// A server that never answers, or answers one byte at a time: the frames go on at their pace, nothing is
// loaded while it lasts.
TEST(RemoteConfigFetch, NoFrameWaitsForASilentOrSlowServer) {
  for (const bool silent : {true, false}) {
    SCOPED_TRACE(silent ? "silent" : "trickle");
    ConfigWorld w;
    servicestest::SilentServer quiet;
    // The silent server's address does not come from w.serve, so its host is allowed here, before
    // make starts the request.
    PromoAddresses::allowedHostsSetting = {"127.0.0.1"};
    RemoteConfigStuff* c = w.make(silent ? quiet.url("/config") : w.serve("/trickle"));
    // The trickled document has 15 bytes at 200 ms each, about 3 seconds in all, so after one
    // second it cannot be complete.
    w.runFor(1.0);
    EXPECT_FALSE(c->loaded);
    EXPECT_EQ(w.events, 0);
    // The limit is half the gap between two trickled bytes, so a frame that waited for even one of
    // them would break it.
    EXPECT_LT(w.longestFrame, 0.1);
    plat::SceneObject::destroyImmediate(c->object());  // the request goes with it
    EXPECT_TRUE(w.settle());
  }
}

TEST(RemoteConfigFetch, WithoutAnAddressNothingIsFetched) {
  ConfigWorld w;
  // Called for its effect, with the address it returns left unused: a request sent by mistake
  // would be seen in hits.
  w.serve("/config");
  LogCapture log(plat::LogLevel::Warning);
  RemoteConfigStuff* c = w.make("");
  EXPECT_EQ(w.services.web().running(), 0);
  w.runFor(0.1);
  EXPECT_EQ(w.hits.load(), 0);
  EXPECT_FALSE(c->loaded);
  EXPECT_EQ(log.count(plat::LogLevel::Warning), 0) << log.all();
}

}  // namespace
