/*
 * Drives plat::WebClient against servers inside the test process, then checks the address rules it
 * depends on without any network. A test starts a request with get() or download(), polls until
 * done() and reads result(). The ServicesWeb fixture supplies routes that act out the failures:
 * bodies cut short, wrong lengths, slow bytes and forbidden redirects. Its parameterised
 * subclasses run tables of cases over those routes. Handlers run on server threads and share the
 * fixture's video, sent and gate with the test, so the server has to stop before the fixture is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/services/DataFolder.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebClient.h"
#include "tests/platform_services/ServicesTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using plat::WebClient;
using plat::WebError;
using plat::WebOptions;
using plat::WebRequest;
using plat::WebResult;
using plat::WebStatus;
using servicestest::LocalServer;
using testsupport::LogCapture;
using servicestest::SilentServer;
using Clock = std::chrono::steady_clock;

// The letters repeat every 26 bytes, which does not divide 1000: byte 0 is 'a' but byte 1000 is
// 'g'. A 1000-byte chunk that lands in the wrong place therefore changes the content.
std::string pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
  return s;
}

// Short timeouts, so failing cases end quickly.
WebOptions quick() {
  WebOptions o;
  o.connectTimeout = 1.0;
  o.stallTimeout = 1.0;
  o.totalTimeout = 3.0;
  return o;
}

// Runs frames (one poll each, 1 ms apart) until the request is done. Reports the frames run and the
// longest single poll.
struct Frames {
  int count = 0;
  double longestPoll = 0;
};
// Reaching limitSeconds is not reported as a failure; the caller has to check the result. The
// default of 5 s is longer than the 3 s total in quick(), so the client's own timeout comes first.
Frames runUntilDone(WebClient& web, WebRequest r, double limitSeconds = 5.0) {
  Frames f;
  const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!web.done(r) && Clock::now() < end) {
    // The time is taken around poll() alone, so the 1 ms sleep does not count towards the longest
    // poll.
    auto t0 = Clock::now();
    web.poll();
    f.longestPoll = std::max(f.longestPoll, std::chrono::duration<double>(Clock::now() - t0).count());
    ++f.count;
    std::this_thread::sleep_for(1ms);
  }
  return f;
}

// The route handlers capture this. The members video, sent and gate are declared after server and
// so are destroyed before it, which is why TearDown() stops the server while they still exist.
class ServicesWeb : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.server;
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    // set_content sends the length ahead of the body, so here an oversized body can be recognised
    // from the headers.
    s.Get("/video", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(video, "application/octet-stream");
    });
    // The whole body without a length: only the running count can see it is too large.
    s.Get("/video-chunked", [this](const httplib::Request&, httplib::Response& res) {
      // httplib calls the provider again and again with the number of bytes sent so far. For 20000
      // bytes that is twenty chunks of 1000, then a call at offset 20000 whose done() ends the
      // body properly.
      res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
        if (offset >= video.size()) {
          sink.done();
          return true;
        }
        sink.write(video.data() + offset, std::min<size_t>(1000, video.size() - offset));
        return true;
      });
    });
    // Chunked, and the connection drops after 1000 bytes.
    s.Get("/cut", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
        // Returning false makes httplib give up the connection without the closing chunk. That
        // missing end is the client's only sign that the body is incomplete, as no length was
        // announced.
        if (offset >= 1000) return false;
        sink.write(video.data(), 1000);
        return true;
      });
    });
    // Announces the whole video, sends 1000 bytes, then closes.
    s.Get("/short", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(video.size(), "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= 1000) return false;
                                 sink.write(video.data(), 1000);
                                 return true;
                               });
    });
    // One byte every `gap` milliseconds, `n` bytes.
    s.Get("/trickle", [](const httplib::Request& req, httplib::Response& res) {
      // Both parameters must be in the query: a missing one reads as an empty string, on which
      // std::stoi and std::stoul throw.
      int gap = std::stoi(req.get_param_value("gap"));
      size_t n = std::stoul(req.get_param_value("n"));
      res.set_chunked_content_provider("text/plain", [gap, n](size_t offset, httplib::DataSink& sink) {
        if (offset >= n) {
          sink.done();
          return true;
        }
        // The pause comes before each byte, the first included, so n bytes take at least n times
        // gap: 10 bytes at 25 ms take 250 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(gap));
        sink.write("x", 1);
        return true;
      });
    });
    // Announces 2000 bytes and sends the first 1000 of them (its id's letter), then waits for its gate:
    // gate 1 then drops the connection, gate 2 sends the rest.
    s.Get("/gated", [this](const httplib::Request& req, httplib::Response& res) {
      // The id indexes sent and gate, so it must be 0, 1 or 2.
      const int id = std::stoi(req.get_param_value("id"));
      res.set_content_provider(2000, "application/octet-stream",
                               [this, id](size_t offset, size_t, httplib::DataSink& sink) {
                                 const std::string half(1000, static_cast<char>('a' + id));
                                 if (offset == 0) {
                                   sink.write(half.data(), half.size());
                                   // Set once the write has returned. The test learns that the
                                   // half has left the server, not that the client has stored it.
                                   sent[id].store(true);
                                   return true;
                                 }
                                 // The wait is bounded because stopping the server waits for its
                                 // handlers; a test that gives up without opening the gate would
                                 // otherwise hang in TearDown().
                                 const auto until = Clock::now() + 5s;
                                 while (!gate[id].load() && Clock::now() < until) std::this_thread::sleep_for(1ms);
                                 if (id == 1) return false;
                                 sink.write(half.data(), half.size());
                                 return true;
                               });
    });
    s.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // set_redirect uses 302 unless told otherwise, so the explicit 307 has the client follow a
    // second kind of redirect.
    s.Get("/to-video", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/video", 307); });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
    // The first address is on this machine, where plain http is accepted; the target is plain http
    // on another host and must be refused.
    s.Get("/to-remote-http", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://example.com/promo.mp4");
    });
    // The target is the route itself, so the chain ends only when the client stops following.
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.start();
  }
  void TearDown() override { server.stop(); }

  // The request stays in last_ and is not released here, so the returned reference is read while
  // the request is still held. The wait can also end on its time limit, with the request
  // unfinished.
  const WebResult& fetch(const std::string& path, const WebOptions& options = quick()) {
    last_ = web.get(server.url(path), options);
    runUntilDone(web, last_);
    return web.result(last_);
  }

  // The partial files of downloads to `target` (each transfer has its own).
  static std::vector<fs::path> partsOf(const fs::path& target) {
    std::vector<fs::path> out;
    // With the error code, a folder that cannot be opened gives an empty listing instead of an
    // exception.
    std::error_code ec;
    const std::string prefix = target.filename().string() + ".";
    for (const auto& e : fs::directory_iterator(target.parent_path(), ec)) {
      const std::string name = e.path().filename().string();
      // The size test has to precede compare(), since size() - 5 would wrap around for a shorter
      // name. For promo.mp4 the prefix is "promo.mp4.", so promo.mp4.1.part matches and promo.mp4
      // itself does not.
      if (name.rfind(prefix, 0) == 0 && name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0)
        out.push_back(e.path());
    }
    return out;
  }
  // True if the target or a partial file of it exists. Only for tests that start without a target,
  // since an older one would count as well.
  bool leftovers(const fs::path& target) const { return fs::exists(target) || !partsOf(target).empty(); }

  LogCapture log;
  LocalServer server;
  WebClient web;
  plat::DataFolder folder = std::move(*plat::DataFolder::temporary("web-test"));
  std::string video = pattern(20000);
  WebRequest last_;
  // Indexed by the id in /gated requests. Server threads set sent and read gate while the test
  // thread does the reverse, hence the atomics.
  std::atomic<bool> sent[3] = {}, gate[3] = {};
};

TEST_F(ServicesWeb, GetsABodyIntoMemory) {
  const WebResult& r = fetch("/hello");
  EXPECT_EQ(r.status, WebStatus::Success) << r.errorText;
  EXPECT_EQ(r.httpStatus, 200);
  EXPECT_EQ(r.body, "hello world");
  EXPECT_TRUE(r.errorText.empty());
}

// One route and the outcome expected of it. An httpStatus of 0 skips that check, and a maxBytes of
// 0 sets no limit, as the successful /to-hello case shows.
struct StatusCase {
  const char* path;
  WebStatus status;
  WebError error;
  int httpStatus;
  int64_t maxBytes;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of StatusCase;
// without it a failing case is printed as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.path << " cap " << c.maxBytes; }

class ServicesWebStatus : public ServicesWeb, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ServicesWebStatus, TellsOutcomesApart) {
  const StatusCase& c = GetParam();
  WebOptions o = quick();
  o.maxBytes = c.maxBytes;
  const WebResult& r = fetch(c.path, o);
  EXPECT_EQ(r.status, c.status) << r.errorText;
  EXPECT_EQ(r.error, c.error) << r.errorText;
  if (c.httpStatus) {
    EXPECT_EQ(r.httpStatus, c.httpStatus);
  }
  // A failure must not expose a body even when bytes did arrive, such as the "not here" sent with
  // the 404 or the first 1000 bytes of /cut.
  if (c.status != WebStatus::Success) {
    EXPECT_FALSE(r.errorText.empty());
    EXPECT_TRUE(r.body.empty());
  }
}

// The cap is inclusive: the 20000-byte video fails with 5000 and passes with exactly 20000.
// Refused redirects still report 302, the status of the answer that named the forbidden target.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServicesWebStatus,
    ::testing::Values(StatusCase{"/missing", WebStatus::HttpError, WebError::HttpStatus, 404, 0},
                      StatusCase{"/broken", WebStatus::HttpError, WebError::HttpStatus, 500, 0},
                      StatusCase{"/video", WebStatus::NetworkError, WebError::TooLarge, 200, 5000},
                      StatusCase{"/video-chunked", WebStatus::NetworkError, WebError::TooLarge, 200, 5000},
                      StatusCase{"/video", WebStatus::Success, WebError::None, 200, 20000},
                      StatusCase{"/cut", WebStatus::NetworkError, WebError::Incomplete, 200, 0},
                      StatusCase{"/short", WebStatus::NetworkError, WebError::LengthMismatch, 200, 0},
                      StatusCase{"/to-hello", WebStatus::Success, WebError::None, 200, 0},
                      StatusCase{"/to-file", WebStatus::NetworkError, WebError::Refused, 302, 0},
                      StatusCase{"/to-ftp", WebStatus::NetworkError, WebError::Refused, 302, 0},
                      StatusCase{"/to-remote-http", WebStatus::NetworkError, WebError::Refused, 302, 0},
                      StatusCase{"/loop", WebStatus::NetworkError, WebError::TooManyRedirects, 302, 0}),
    [](const auto& info) {
      // GoogleTest names may hold only letters, digits and underscores and must be unique. The
      // leading slash is skipped and the index is added because /video occurs twice, which gives
      // video_2 and video_4.
      std::string n = info.param.path + 1;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n + "_" + std::to_string(info.index);
    });

TEST_F(ServicesWeb, ARedirectIsFollowedToItsTarget) {
  const WebResult& r = fetch("/to-hello");
  EXPECT_EQ(r.body, "hello world");
  // The result carries the address that finally answered, not the one asked for.
  EXPECT_EQ(r.url, server.url("/hello"));
}

TEST_F(ServicesWeb, RefusesOtherSchemesAndPlainHttpElsewhereWithoutSendingAnything) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/promo.mp4", "gopher://127.0.0.1/",
                          "http://example.com/config", "http://10.0.0.1/", "not an address", ""}) {
    log.clear();
    WebRequest r = web.get(url);
    web.poll();  // decided at once: the first poll has the answer
    EXPECT_TRUE(web.done(r)) << url;
    // Nothing may be in progress, which shows that the refusal did not come from a transfer that
    // was started and then failed.
    EXPECT_EQ(web.running(), 0);
    EXPECT_EQ(web.result(r).status, WebStatus::NetworkError) << url;
    EXPECT_EQ(web.result(r).error, WebError::Refused) << url;
    EXPECT_EQ(log.warnings(), 1) << url;
    // Gives the slot back, so the rounds do not use up the client's fixed number of requests.
    web.release(r);
  }
}

TEST_F(ServicesWeb, AServerThatNeverAnswersTimesOutWhileFramesGoOn) {
  SilentServer silent;
  WebOptions o;
  // The total limit is below the stall limit, so it must be the one that fires and the error must
  // be TimedOut. The next test reverses the two and expects Stalled.
  o.totalTimeout = 1.0;
  o.stallTimeout = 5.0;
  WebRequest r = web.get(silent.url("/config"), o);
  Frames f = runUntilDone(web, r);
  EXPECT_EQ(web.result(r).error, WebError::TimedOut) << web.result(r).errorText;
  EXPECT_EQ(web.result(r).status, WebStatus::NetworkError);
  // A poll that waited for the network would take the whole second and leave only a frame or two. The
  // bounds leave room for a loaded machine: at most 50 ms a frame, and no single poll near the timeout.
  EXPECT_GT(f.count, 20);                        // the loop went on meanwhile
  EXPECT_LT(f.longestPoll, o.totalTimeout / 2);  // and no frame waited for the request
}

TEST_F(ServicesWeb, SilenceLongerThanTheStallLimitStops) {
  SilentServer silent;
  WebOptions o;
  o.stallTimeout = 0.15;
  o.totalTimeout = 5.0;
  WebRequest r = web.get(silent.url("/config"), o);
  runUntilDone(web, r);
  EXPECT_EQ(web.result(r).error, WebError::Stalled) << web.result(r).errorText;
}

// A /trickle response and the stall limit it runs against; error None means that the body must
// arrive whole.
struct TrickleCase {
  int gapMs;
  int bytes;
  double stallLimit;
  WebError error;
};
void PrintTo(const TrickleCase& c, std::ostream* os) { *os << c.gapMs << " ms gaps, stall limit " << c.stallLimit; }
class ServicesWebTrickle : public ServicesWeb, public ::testing::WithParamInterface<TrickleCase> {};

TEST_P(ServicesWebTrickle, OnlyGapsLongerThanTheStallLimitStop) {
  const TrickleCase& c = GetParam();
  WebOptions o;
  o.stallTimeout = c.stallLimit;
  o.totalTimeout = 5.0;
  const WebResult& r = fetch("/trickle?gap=" + std::to_string(c.gapMs) + "&n=" + std::to_string(c.bytes), o);
  EXPECT_EQ(r.error, c.error) << r.errorText;
  if (c.error == WebError::None) {
    EXPECT_EQ(r.body, std::string(static_cast<size_t>(c.bytes), 'x'));
  }
}

// The steady case passes because each byte restarts the stall count: no 25 ms gap reaches 100 ms.
// In the other case the first gap of 250 ms is already past the 80 ms limit, although the total
// limit of 5 s is far away.
INSTANTIATE_TEST_SUITE_P(Cases, ServicesWebTrickle,
                         ::testing::Values(TrickleCase{25, 10, 0.1, WebError::None},  // 0.25 s in all, > the limit
                                           TrickleCase{250, 3, 0.08, WebError::Stalled}),
                         [](const auto& info) { return info.param.error == WebError::None ? "Steady" : "TooSlow"; });

TEST_F(ServicesWeb, ADownloadReplacesItsTargetOnlyWhenCompleteAndChecked) {
  fs::path target = folder.root() / "promo.mp4";
  int checks = 0;
  // The check receives the partial file, so the whole body has to be readable on disk by the time
  // it is called. It compares the content as well as the size, and the counter shows that it ran
  // once.
  WebRequest r = web.download(server.url("/to-video"), target, [&](const fs::path& part, int64_t size) {
    ++checks;
    std::ifstream in(part, std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    return size == static_cast<int64_t>(video.size()) && got == video;
  });
  // No poll has run yet: starting a download must not create the target.
  EXPECT_FALSE(fs::exists(target));
  runUntilDone(web, r);
  EXPECT_EQ(web.result(r).status, WebStatus::Success) << web.result(r).errorText;
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(*folder.readFile("promo.mp4"), video);
  EXPECT_TRUE(partsOf(target).empty());
}

// A download that must fail, and why. checkPasses is what the check callback would answer; name
// becomes the test's name and so may hold no spaces or punctuation.
struct DownloadCase {
  const char* name;
  const char* path;
  WebError error;
  int64_t maxBytes;
  bool checkPasses;
};
void PrintTo(const DownloadCase& c, std::ostream* os) { *os << c.name; }
class ServicesWebDownload : public ServicesWeb, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(ServicesWebDownload, AFailedDownloadLeavesNothingBehind) {
  const DownloadCase& c = GetParam();
  fs::path target = folder.root() / "promo.mp4";
  WebOptions o = quick();
  o.maxBytes = c.maxBytes;
  // The check answers true in all cases but FailsTheCheck, so the other errors must come from the
  // transfer itself and not from the callback.
  WebRequest r = web.download(server.url(c.path), target, [&](const fs::path&, int64_t) { return c.checkPasses; }, o);
  runUntilDone(web, r);
  EXPECT_EQ(web.result(r).error, c.error) << web.result(r).errorText;
  EXPECT_NE(web.result(r).status, WebStatus::Success);
  EXPECT_FALSE(leftovers(target));
  // The folder starts empty, so this also catches a leftover whose name partsOf() would not
  // recognise.
  EXPECT_TRUE(folder.list().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServicesWebDownload,
    ::testing::Values(DownloadCase{"CutInTheMiddle", "/cut", WebError::Incomplete, 0, true},
                      DownloadCase{"WrongLength", "/short", WebError::LengthMismatch, 0, true},
                      DownloadCase{"FailsTheCheck", "/video", WebError::CheckFailed, 0, false},
                      DownloadCase{"OverTheCap", "/video", WebError::TooLarge, 5000, true},
                      DownloadCase{"OverTheCapWithoutALength", "/video-chunked", WebError::TooLarge, 5000, true},
                      DownloadCase{"NotFound", "/missing", WebError::HttpStatus, 0, true},
                      DownloadCase{"RedirectToFile", "/to-file", WebError::Refused, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesWeb, AFailedDownloadKeepsTheOldTarget) {
  ASSERT_TRUE(folder.writeFile("promo.mp4", "old video"));
  // The empty braces stand for no check; they are needed to reach the options argument behind it.
  WebRequest r = web.download(server.url("/cut"), folder.root() / "promo.mp4", {}, quick());
  runUntilDone(web, r);
  EXPECT_EQ(web.result(r).error, WebError::Incomplete);
  EXPECT_EQ(*folder.readFile("promo.mp4"), "old video");
  EXPECT_TRUE(partsOf(folder.root() / "promo.mp4").empty());
}

TEST_F(ServicesWeb, StoppingADownloadRemovesItsPartialFile) {
  SilentServer silent;
  fs::path target = folder.root() / "promo.mp4";
  {
    // This client is destroyed at the end of the block with its transfer still running, so its
    // destructor has to remove the partial file.
    WebClient own;
    WebRequest r = own.download(silent.url("/promo.mp4"), target);
    own.poll();
    EXPECT_EQ(partsOf(target).size(), 1u);
    EXPECT_FALSE(own.done(r));
  }
  EXPECT_FALSE(leftovers(target));

  WebRequest r = web.download(silent.url("/promo.mp4"), target);
  web.poll();
  // Releasing a running request must do the same while the client lives on, and at once: the file
  // is looked for without another poll.
  web.release(r);
  EXPECT_FALSE(leftovers(target));
  EXPECT_EQ(web.running(), 0);

  // The name is free at once: the old transfer, stopping behind the scenes, leaves the new one alone.
  WebRequest again = web.download(server.url("/video"), target, {}, quick());
  runUntilDone(web, again);
  EXPECT_EQ(web.result(again).status, WebStatus::Success) << web.result(again).errorText;
  EXPECT_EQ(folder.readFile("promo.mp4").value_or(""), video);
}

// Two downloads to one file (another client, and a path that names the file another way): the one that
// fails takes only its own partial file with it, and the other lands whole.
TEST_F(ServicesWeb, EachDownloadWritesAPartialFileOfItsOwn) {
  const fs::path target = folder.root() / "promo.mp4";
  // A different spelling of the same file, so comparing the two paths as text would not reveal the
  // clash.
  const fs::path sameFile = folder.root() / "." / "promo.mp4";
  // Polls both clients while waiting for either, so neither transfer stalls for want of polling.
  // If both names refer to the same client, it is polled twice a turn.
  auto wait = [&](WebClient& a, WebClient& b, auto done) {
    const auto until = Clock::now() + 5s;
    while (!done() && Clock::now() < until) {
      a.poll();
      b.poll();
      std::this_thread::sleep_for(1ms);
    }
    // A failed ASSERT leaves this lambda only; the test body carries on.
    ASSERT_TRUE(done());
  };
  struct Case {
    const char* name;
    bool otherClient;
  };
  for (const Case& c : {Case{"another client", true}, Case{"another path to the file", false}}) {
    SCOPED_TRACE(c.name);
    // Flags left over from the round before would open the gates too early and end the first wait
    // before anything was sent.
    for (auto& g : gate) g.store(false);
    for (auto& f : sent) f.store(false);
    // The round before leaves a finished file here, which could pass for the result of this one.
    fs::remove(target);
    WebClient other;
    WebClient& second = c.otherClient ? other : web;
    const WebRequest failing = web.download(server.url("/gated?id=1"), target, {}, quick());
    // The first download must have its half under way before the second starts, so that both
    // partial files exist together.
    wait(web, second, [&] { return sent[1].load(); });
    const WebRequest landing = second.download(server.url("/gated?id=2"), sameFile, {}, quick());
    ASSERT_TRUE(landing.valid());
    wait(web, second, [&] { return sent[2].load(); });
    std::this_thread::sleep_for(50ms);  // both halves written to their files
    gate[1].store(true);
    wait(web, second, [&] { return web.done(failing); });
    // Gate 1 drops the connection after 1000 of the 2000 announced bytes, hence LengthMismatch.
    EXPECT_EQ(web.result(failing).error, WebError::LengthMismatch) << web.result(failing).errorText;
    gate[2].store(true);
    wait(web, second, [&] { return second.done(landing); });
    EXPECT_EQ(second.result(landing).status, WebStatus::Success) << second.result(landing).errorText;
    // Id 2 writes 'a' + 2, which is 'c', and id 1 writes 'b'. Finding 2000 times 'c' shows that
    // nothing of the failed download got into the file.
    EXPECT_EQ(folder.readFile("promo.mp4").value_or(""), std::string(2000, 'c'));
    EXPECT_TRUE(partsOf(target).empty());
    web.release(failing);
    second.release(landing);
  }
}

TEST_F(ServicesWeb, CallbacksComeFromPollAndFreeTheirSlot) {
  // Four at once on the wire (the test server's listen queue holds five), four refused at once.
  std::vector<std::string> bodies;
  for (int i = 0; i < WebClient::kMaxRequests; ++i) {
    // Odd numbers ask the server and even ones are refused for their scheme.
    std::string url = i % 2 ? server.url("/hello") : "ftp://127.0.0.1/hello";
    web.get(url, quick(), [&](const WebResult& r) { bodies.push_back(r.succeeded() ? r.body : "refused"); });
  }
  // Even the refused requests have not called back yet: callbacks wait for poll(), so get() does
  // not call into its caller.
  EXPECT_TRUE(bodies.empty());
  // Every slot is taken: one more request is not sent, and reads as done.
  WebRequest extra = web.get(server.url("/hello"));
  EXPECT_FALSE(extra.valid());
  EXPECT_TRUE(web.done(extra));
  EXPECT_EQ(web.result(extra).error, WebError::NoRequest);

  for (int i = 0; i < 2000 && bodies.size() < WebClient::kMaxRequests; ++i) {
    web.poll();
    std::this_thread::sleep_for(1ms);
  }
  // The order in which the requests finish is not fixed, so the answers are sorted before
  // comparing.
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{"hello world", "hello world", "hello world", "hello world", "refused",
                                              "refused", "refused", "refused"}));
  EXPECT_EQ(web.running(), 0);
  // Nothing was released by hand: a request with a callback gives up its slot once the callback
  // has run.
  EXPECT_TRUE(web.get(server.url("/hello")).valid());  // the slots are free again
}

TEST_F(ServicesWeb, AClosedPortIsANetworkError) {
  // Stopping the server frees a port that was in use a moment ago, so connecting to it is refused.
  // TearDown() may stop the server again, as stop() does nothing once the thread is joined.
  int port = server.port;
  server.stop();
  WebRequest r = web.get("http://127.0.0.1:" + std::to_string(port) + "/hello", quick());
  runUntilDone(web, r);
  EXPECT_EQ(web.result(r).status, WebStatus::NetworkError);
  EXPECT_EQ(web.result(r).error, WebError::Connect) << web.result(r).errorText;
}

TEST(ServicesWebAddress, RedirectsKeepToHttpsAndAPublicHostNeverLeadsInside) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  for (const Case& c : {
           Case{"https://cdn.example.com/a", "https://other.example.net/b", true},
           Case{"https://cdn.example.com/a", "http://cdn.example.com/b", false},
           Case{"https://cdn.example.com/a", "http://127.0.0.1/b", false},
           Case{"https://cdn.example.com/a", "https://127.0.0.1/b", false},
           Case{"https://cdn.example.com/a", "https://localhost/b", false},
           Case{"https://cdn.example.com/a", "https://router.localhost/b", false},
           Case{"https://cdn.example.com/a", "https://10.1.2.3/b", false},
           Case{"https://cdn.example.com/a", "https://172.20.0.1/b", false},
           Case{"https://cdn.example.com/a", "https://172.32.0.1/b", true},
           Case{"https://cdn.example.com/a", "https://192.168.1.1/b", false},
           Case{"https://cdn.example.com/a", "https://169.254.169.254/latest", false},
           Case{"https://cdn.example.com/a", "https://[::1]/b", false},
           Case{"https://cdn.example.com/a", "https://[fd00::1]/b", false},
           Case{"https://cdn.example.com/a", "https://[fe80::1]/b", false},
           Case{"https://cdn.example.com/a", "https://[::ffff:10.0.0.1]/b", false},
           Case{"https://cdn.example.com/a", "https://[2001:db8::1]/b", true},
           Case{"https://8.8.8.8/a", "https://0.0.0.0/b", false},
           // A test server on this machine may send the game on within it.
           Case{"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/b", true},
           Case{"http://127.0.0.1:8080/a", "https://cdn.example.com/b", true},
       }) {
    auto from = plat::parseWebAddress(c.from);
    auto to = plat::parseWebAddress(c.to);
    ASSERT_TRUE(from && to) << c.from << " -> " << c.to;
    std::string why;
    EXPECT_EQ(plat::isAllowedRedirect(*from, *to, &why), c.allowed) << c.from << " -> " << c.to;
    // The reason must be filled in for a refusal and stay empty for an allowed redirect.
    EXPECT_EQ(why.empty(), c.allowed) << why;
  }
}

TEST(ServicesWebAddress, FetchesHttpsAnywhereAndHttpOnlyOnThisMachine) {
  struct Case {
    const char* url;
    bool fetchable;
    bool openable;
  };
  for (const Case& c : {Case{"https://example.com/promo.mp4", true, true}, Case{"HTTPS://Example.com/", true, true},
                        Case{"http://127.0.0.1:8080/x", true, true}, Case{"http://127.3.4.5/x", true, true},
                        Case{"http://localhost/x", true, true}, Case{"http://[::1]:99/x", true, true},
                        Case{"http://example.com/", false, true}, Case{"http://127.0.0.1.example.com/", false, true},
                        Case{"http://128.0.0.1/", false, true}, Case{"file:///etc/passwd", false, false},
                        Case{"ftp://example.com/", false, false}, Case{"javascript:alert(1)", false, false},
                        Case{"https://", false, false}}) {
    auto a = plat::parseWebAddress(c.url);
    // An address that does not parse counts as neither, and the && keeps the empty result from
    // being dereferenced.
    bool fetchable = a && plat::isFetchableAddress(*a);
    bool openable = a && plat::isOpenableAddress(*a);
    EXPECT_EQ(fetchable, c.fetchable) << c.url;
    EXPECT_EQ(openable, c.openable) << c.url;
  }
}

}  // namespace
