/*
 * Runs the promotion's file loader against a local HTTP server whose addresses answer well or
 * break off in different ways, and against a second process killed in mid-download. DownloadWorld
 * registers the addresses before the first serve() starts the server. The download tests make a
 * loader, run frames until no web request is left, then look in the data folder for promo.mp4 and
 * ".part" files. Handlers run on the server's threads, so they and the tests signal each other
 * through the atomics halfSent and release, while the video bytes stay unchanged after the
 * constructor.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "services/FileLoader.h"
#include "tests/services_promo/PromoWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace std::chrono_literals;
using promotest::PromoWorld;
using testsupport::LogCapture;

struct DownloadWorld : PromoWorld {
  DownloadWorld() {
    video = promotest::readBytes(promotest::testVideoPath());
    auto& s = server.server;
    s.Get("/promo.mp4", [this](const httplib::Request&, httplib::Response& res) { res.set_content(video, "video/mp4"); });
    // Chunked, and the connection drops after 1000 bytes.
    s.Get("/cut", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("video/mp4", [this](size_t offset, httplib::DataSink& sink) {
        // The provider is called again with the offset reached so far: at 0 it writes 1000 bytes,
        // at 1000 it returns false, which drops the connection without the closing chunk.
        if (offset >= 1000) return false;
        sink.write(video.data(), 1000);
        return true;
      });
    });
    // Announces the whole video and sends 1000 bytes of it.
    s.Get("/short", [this](const httplib::Request&, httplib::Response& res) {
      // Here the length header carries video.size(), so the client can tell that 1000 bytes are
      // too few.
      res.set_content_provider(video.size(), "video/mp4", [this](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset >= 1000) return false;
        sink.write(video.data(), 1000);
        return true;
      });
    });
    s.Get("/page", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<!doctype html><html><body>Sign in to continue</body></html>", "text/html");
    });
    s.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // The target is the good video, so a client that followed the redirect would succeed and fail
    // the test.
    s.Get("/moved", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(server.url("/promo.mp4")); });
    // The first half, then nothing until the test says so.
    s.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(video.size(), "video/mp4", [this](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset == 0) {
          sink.write(video.data(), video.size() / 2);
          halfSent = true;
          return true;
        }
        const auto until = promotest::Clock::now() + 5s;
        while (!release && promotest::Clock::now() < until) std::this_thread::sleep_for(1ms);
        // False even after the release: this address never delivers more than the first half, so
        // its download has to fail.
        return false;
      });
    });
  }
  // Runs before the base destructor stops the server, so a handler waiting in "/held" need not sit
  // out its 5 seconds.
  ~DownloadWorld() { release = true; }

  FileLoader* make() { return plat::SceneObject::create("Loader").addComponent<FileLoader>(); }
  void download(FileLoader& f, const std::string& url) {
    f.loadData(url);
    // settle() returns on the frame that leaves no request running, so loading must already be
    // false by then.
    ASSERT_TRUE(settle(10));
    EXPECT_FALSE(f.loading);
  }

  std::string video;
  std::atomic<bool> halfSent{false}, release{false};
};

// Every broken answer leaves no "promo.mp4" and no partial file, says why, and the next try works.
TEST(PromoDownload, ABrokenAnswerLeavesNoVideoAndARetryWorks) {
  struct Case {
    const char* path;  // on the server, or a whole address
    const char* why;
    // 0 keeps the loader's current limit.
    int64_t cap = 0;
  };
  for (const Case& c : {Case{"/cut", "GET"}, Case{"/short", "announced"}, Case{"/page", "failed its check"},
                        Case{"/promo.mp4", "larger than", 20000}, Case{"/gone", "HTTP 404"},
                        Case{"/moved", "redirects"}, Case{"ftp://127.0.0.1/promo.mp4", "only https"},
                        Case{"https://cdn.example.net/promo.mp4", "not an allowed host"},
                        Case{"http://10.1.1.1/promo.mp4", "only allowed to this machine"}}) {
    SCOPED_TRACE(c.path);
    DownloadWorld w;
    const std::string url = std::string(c.path).find("://") != std::string::npos ? c.path : w.serve(c.path);
    PromoAddresses::allowedHostsSetting = {"127.0.0.1", "10.1.1.1"};
    if (c.cap > 0) FileLoader::maxBytesSetting = c.cap;
    FileLoader* f = w.make();
    LogCapture log(plat::LogLevel::Warning);
    w.download(*f, url);
    EXPECT_FALSE(f->hasFileLoaded());
    EXPECT_FALSE(w.hasVideo());
    EXPECT_EQ(w.partFiles(), 0);
    EXPECT_EQ(log.count(plat::LogLevel::Warning), 1) << log.all();
    EXPECT_NE(log.all().find(c.why), std::string::npos) << log.all();

    // Back to 32 MiB (33554432 bytes), or the case capped at 20000 would refuse the retry too.
    FileLoader::maxBytesSetting = int64_t{32} << 20;
    int loaded = 0;
    // Subscribed after the broken attempt, so the count covers the retry alone.
    f->dataLoaded.subscribe([&loaded](const std::string&) { ++loaded; });
    w.download(*f, w.serve("/promo.mp4"));
    EXPECT_TRUE(f->hasFileLoaded());
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(w.folder().readFile("promo.mp4").value_or(""), w.video);
    EXPECT_EQ(f->mediaPath(), (w.folder().root() / "promo.mp4").string());
  }
}

// While one download runs a second request does nothing; an empty address starts nothing; the file can
// be cleared.
TEST(PromoDownload, OneDownloadAtATimeAndAnEmptyAddressStartsNothing) {
  DownloadWorld w;
  FileLoader* f = w.make();
  LogCapture log(plat::LogLevel::Info);
  f->loadData("");
  EXPECT_FALSE(f->loading);
  EXPECT_EQ(w.services.web().running(), 0);
  f->loadData(w.serve("/held"));
  EXPECT_TRUE(f->loading);
  f->loadData(w.serve("/promo.mp4"));
  // Still the "/held" request: the second call neither started a request nor logged a "load from "
  // line.
  EXPECT_EQ(w.services.web().running(), 1);
  EXPECT_EQ(log.countContaining("load from "), 1);
  EXPECT_TRUE(w.runUntil([&] { return w.halfSent.load(); }));
  EXPECT_FALSE(w.hasVideo());
  w.release = true;
  ASSERT_TRUE(w.settle(10));
  EXPECT_FALSE(f->loading);
  EXPECT_FALSE(w.hasVideo());
  w.download(*f, w.serve("/promo.mp4"));
  ASSERT_TRUE(f->hasFileLoaded());
  f->clearFile();
  EXPECT_FALSE(f->hasFileLoaded());
}

// A process killed in the middle of writing the video leaves only its partial file; the next start
// removes it, and the download works.
TEST(PromoDownload, AProcessKilledDuringTheWriteLeavesNoVideo) {
  DownloadWorld w;
  const std::string url = w.serve("/held");
  const std::filesystem::path target = w.folder().root() / "promo.mp4";
  // The other process: its own web client writes into the same folder until it is killed.
  pid_t child = -1;
  std::string program = PROMO_DOWNLOAD_CHILD, address = url, file = target.string();
  char* args[] = {program.data(), address.data(), file.data(), nullptr};
  ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, args, environ), 0);
  struct Reaper {
    pid_t pid;
    int status = 0;
    // Setting pid to -1 makes a second call, such as the destructor's, do nothing. The guard
    // matters because ::kill with -1 would signal every process this user may signal.
    void kill() {
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      pid = -1;
    }
    // Ends the child also when an ASSERT leaves the test early.
    ~Reaper() { kill(); }
  } reaper{child};
  // halfSent tells only that the server wrote its half; the ".part" file shows that the child has
  // begun its own.
  ASSERT_TRUE(w.runUntil([&] { return w.halfSent.load() && w.partFiles() == 1; }, 10));
  w.runFor(0.1);
  reaper.kill();
  // Killed by the signal, not ended by itself, so the download was still under way.
  EXPECT_TRUE(WIFSIGNALED(reaper.status));
  w.release = true;
  EXPECT_FALSE(w.hasVideo());
  EXPECT_EQ(w.partFiles(), 1);

  FileLoader* f = w.make();
  // Creating the loader is enough to remove the partial file; no frame has run yet.
  EXPECT_EQ(w.partFiles(), 0);
  EXPECT_FALSE(f->hasFileLoaded());
  w.download(*f, w.serve("/promo.mp4"));
  EXPECT_EQ(w.folder().readFile("promo.mp4").value_or(""), w.video);
}

TEST(PromoDownload, TheMp4CheckWantsAnFtypBoxFirst) {
  DownloadWorld w;
  struct Case {
    std::string bytes;
    bool mp4;
  };
  // The literal is split because "f" is a hex digit and would be read into \x18. The explicit 24
  // keeps the embedded zeros, and the first four bytes, big-endian 0x18, give the box that same
  // length of 24.
  const std::string ftyp("\0\0\0\x18" "ftypisom\0\0\x02\0isomiso2", 24);
  // The refused ones are a page, a wrong box type, a box size far beyond the 24 bytes present, a
  // 24-byte box cut to 12, and an empty file.
  for (const Case& c : {Case{w.video, true}, Case{ftyp, true}, Case{"<html><body>no</body></html>", false},
                        Case{std::string("\0\0\0\x18" "moovisom\0\0\x02\0isomiso2", 24), false},
                        Case{std::string("\xff\xff\xff\xff" "ftypisom\0\0\x02\0isomiso2", 24), false},
                        Case{ftyp.substr(0, 12), false}, Case{"", false}}) {
    ASSERT_TRUE(w.folder().writeFile("probe", c.bytes));
    EXPECT_EQ(FileLoader::looksLikeMp4(w.folder().root() / "probe", static_cast<int64_t>(c.bytes.size())), c.mp4)
        << c.bytes.substr(0, 12);
  }
}

}  // namespace
