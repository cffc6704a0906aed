// The main thread's cost of a frame while a download runs: one WebClient::poll, timed alone, while the
// network thread takes in an endless body from a server on 127.0.0.1 at 16 MiB/s (a fast home line;
// the loopback itself would fill the disk) and writes it to a file. The rest of the frame is stood in for by 4 ms of either busy
// work or sleep (a loop waiting for the display).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/services/DataFolder.h"
#include "platform/services/WebClient.h"
#include "platform/core/Log.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sends an endless body in 64 KiB chunks until the client goes away.
class StreamingServer {
 public:
  StreamingServer() : chunk_(64 * 1024, 'v') {
    server_.set_write_timeout(1, 0);
    server_.set_keep_alive_max_count(1);
    server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        return sink.write(chunk_.data(), chunk_.size());
      });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~StreamingServer() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/endless"; }

 private:
  std::string chunk_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

void frameWithDownload(benchmark::State& state, bool busyFrame) {
  plat::Log::setEchoLevel(plat::LogLevel::Error);
  StreamingServer server;
  auto folder = plat::DataFolder::temporary("bench-web");
  plat::WebClient web;
  plat::WebOptions options;
  options.maxBytes = int64_t{1} << 40;
  options.maxBytesPerSecond = int64_t{16} << 20;
  plat::WebRequest r = web.download(server.url(), folder->root() / "promo.mp4", {}, options);
  // Warm up: connection made, headers in, body flowing.
  for (int i = 0; i < 20; ++i) {
    web.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  int64_t frames = 0, allocations = 0;
  for (auto _ : state) {
    if (busyFrame) {
      auto until = Clock::now() + std::chrono::milliseconds(4);  // the rest of the frame, busy
      while (Clock::now() < until) benchmark::DoNotOptimize(frames);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(4));  // the rest of the frame, waiting
    }
    testsupport::AllocationCounter allocs;
    auto t0 = Clock::now();
    web.poll();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    allocations += allocs.count();
    ++frames;
  }
  if (web.done(r)) state.SkipWithError(web.result(r).errorText.c_str());
  auto size = folder->fileSize("promo.mp4.part");
  state.counters["downloaded/frame"] = static_cast<double>(size.value_or(0)) / static_cast<double>(frames + 20);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  web.release(r);
}

void BM_FrameWithRunningDownload(benchmark::State& state) { frameWithDownload(state, state.range(0) != 0); }
// 64 KiB is the default budget; 0 lifts it, to show what one poll would otherwise take on.
BENCHMARK(BM_FrameWithRunningDownload)
    ->ArgName("busy")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);

void BM_FrameWithNothingRunning(benchmark::State& state) {
  plat::WebClient web;
  for (auto _ : state) web.poll();
}
BENCHMARK(BM_FrameWithNothingRunning);

}  // namespace
