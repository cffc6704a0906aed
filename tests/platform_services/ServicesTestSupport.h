#pragma once
// Shared by the services tests: a log capture and a local HTTP server.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace servicestest {

// Keeps what was logged, quietly, and counts warnings from the moment it is made.
class LogCapture {
 public:
  LogCapture() {
    plat::Log::resetCounts();
    plat::Log::setSink([this](plat::LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(text)});
    });
    plat::Log::setEchoLevel(plat::LogLevel::Error);
  }
  ~LogCapture() {
    plat::Log::setSink(nullptr);
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }
  int warnings() const { return plat::Log::count(plat::LogLevel::Warning); }
  int errors() const { return plat::Log::count(plat::LogLevel::Error); }
  void reset() {
    plat::Log::resetCounts();
    std::lock_guard lock(mutex_);
    lines_.clear();
  }
  std::string all() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (auto& [level, text] : lines_) out += text + "\n";
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<plat::LogLevel, std::string>> lines_;
};

// An HTTP server on 127.0.0.1 at a free port, serving from its own thread.
class LocalServer {
 public:
  LocalServer() {
    server.set_keep_alive_max_count(1);  // no idle connection for stop() to wait out
    server.set_keep_alive_timeout(1);
    server.set_read_timeout(1, 0);
    server.set_write_timeout(1, 0);
  }
  ~LocalServer() { stop(); }

  void start() {
    port = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void stop() {
    if (thread_.joinable()) {
      server.stop();
      thread_.join();
    }
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;

 private:
  std::thread thread_;
};

// A socket that listens and never accepts: connections are made by the kernel and never answered.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  int port = 0;

 private:
  int fd_ = -1;
};

}  // namespace servicestest
