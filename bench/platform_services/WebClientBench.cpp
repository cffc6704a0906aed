// What the main thread pays for downloads. The transfer itself (the socket, writing the partial file,
// its fsync and close) runs on the web client's own network thread; the main thread only polls once a
// frame. While a transfer merely runs, that poll reads two atomics. The frame that pays is the one in
// which a download completes: poll takes it in, runs the caller's content check (here: read the whole
// file back and compare it, as a checksum would), renames the partial file over the target, and calls
// the callback. That frame's poll is timed alone, for downloads of 64 KiB and 1 MiB from a server on
// 127.0.0.1, and for 1 MiB without a content check (what the client itself costs).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/WebClient.h"

namespace {

using Clock = std::chrono::steady_clock;

// Serves /body?n=N: N bytes of a fixed pattern.
class BodyServer {
 public:
  BodyServer() {
    server_.set_keep_alive_max_count(1);
    server_.Get("/body", [this](const httplib::Request& req, httplib::Response& res) {
      const size_t n = std::stoul(req.get_param_value("n"));
      res.set_content(body(n), "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~BodyServer() {
    server_.stop();
    thread_.join();
  }
  static std::string body(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
    return s;
  }
  std::string url(size_t n) const { return "http://127.0.0.1:" + std::to_string(port_) + "/body?n=" + std::to_string(n); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

void BM_FrameInWhichADownloadCompletes(benchmark::State& state) {
  plat::Log::setEchoLevel(plat::LogLevel::Error);
  const size_t size = static_cast<size_t>(state.range(0));
  const bool withCheck = state.range(1) != 0;
  BodyServer server;
  const std::string expected = BodyServer::body(size);
  auto folder = plat::DataFolder::temporary("bench-web");
  const std::filesystem::path target = folder->root() / "promo.mp4";
  plat::WebClient web;
  auto check = [&](const std::filesystem::path& part, int64_t bytes) {
    if (bytes != static_cast<int64_t>(expected.size())) return false;
    std::ifstream in(part, std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return got == expected;
  };
  int64_t completions = 0;
  for (auto _ : state) {
    bool called = false;
    plat::WebRequest r = web.download(server.url(size), target, withCheck ? plat::ContentCheck(check) : plat::ContentCheck{},
                                      {}, [&](const plat::WebResult&) { called = true; });
    // Frames go by (untimed) until the one whose poll takes the finished transfer in.
    double takeIn = 0;
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    while (!called && Clock::now() < giveUp) {
      const auto t0 = Clock::now();
      web.poll();
      const auto t1 = Clock::now();
      if (called) takeIn = std::chrono::duration<double>(t1 - t0).count();
      else std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!called) {
      state.SkipWithError("the download did not complete");
      break;
    }
    state.SetIterationTime(takeIn);
    ++completions;
    (void)r;
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["completed"] = static_cast<double>(completions);
}
BENCHMARK(BM_FrameInWhichADownloadCompletes)
    ->ArgNames({"bytes", "check"})
    ->Args({64 << 10, 1})
    ->Args({1 << 20, 1})
    ->Args({1 << 20, 0})  // the rename and the callback alone
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);

void BM_FrameWithNothingRunning(benchmark::State& state) {
  plat::WebClient web;
  for (auto _ : state) web.poll();
}
BENCHMARK(BM_FrameWithNothingRunning);

}  // namespace
