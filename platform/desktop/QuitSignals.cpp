#include "platform/desktop/QuitSignals.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Log.h"

namespace plat {
namespace {

constexpr char kSignal = 's', kStop = 'x';

struct State {
  int pipe[2] = {-1, -1};
  std::thread watcher;
  std::function<void()> lastWords;
  struct sigaction oldInt {}, oldTerm {};
  bool installed = false;
  std::atomic<bool> raised{false};
  std::mutex modal;  // held by the watcher while it ends the process, so the loop does not go on meanwhile
  bool inModal = false;
};

State& state() {
  static State s;
  return s;
}

void onSignal(int) {
  const int saved = errno;
  const char c = kSignal;
  if (::write(state().pipe[1], &c, 1) < 0) {
    // The pipe is full: a signal is on its way already.
  }
  errno = saved;
}

std::string exeOf(const std::string& pid) {
  char buf[4096];
  const ssize_t n = ::readlink(("/proc/" + pid + "/exe").c_str(), buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// Ends the children that are forks of this program (no other program in them): a message box's own
// process. Children that run another program (a browser being opened) are left alone.
int endForkedChildren() {
  const pid_t self = ::getpid();
  const std::string exe = exeOf("self");
  int ended = 0;
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  while (dirent* e = ::readdir(proc)) {
    if (e->d_name[0] < '1' || e->d_name[0] > '9') continue;
    char stat[512];
    const std::string path = std::string("/proc/") + e->d_name + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    const ssize_t n = ::read(fd, stat, sizeof stat - 1);
    ::close(fd);
    if (n <= 0) continue;
    stat[n] = 0;
    // "pid (comm) state ppid ...": the name may hold anything, so read after its last ')'.
    const char* close = std::strrchr(stat, ')');
    if (!close) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(close + 1, " %c %d", &state, &ppid) != 2 || ppid != self) continue;
    if (!exe.empty() && exeOf(e->d_name) == exe && ::kill(static_cast<pid_t>(std::atoi(e->d_name)), SIGKILL) == 0)
      ++ended;
  }
  ::closedir(proc);
  return ended;
}

void watch() {
  State& s = state();
  for (;;) {
    char c = 0;
    const ssize_t n = ::read(s.pipe[0], &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == kStop) return;
    if (s.raised.exchange(true)) continue;
    Log::info("Desktop: a quit signal came; the game ends");
    // The loop quits within a frame, unless a message box holds it: then the box goes.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
      {
        std::lock_guard lock(s.modal);
        if (!s.inModal) break;
        endForkedChildren();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::lock_guard lock(s.modal);
    if (!s.inModal) continue;
    Log::warning("Desktop: a message box holds the game past a quit signal; the store is written and the game ends");
    if (s.lastWords) s.lastWords();
    std::_Exit(0);
  }
}

}  // namespace

bool QuitSignals::install(std::function<void()> lastWords) {
  State& s = state();
  if (s.installed) return true;
  if (::pipe2(s.pipe, O_CLOEXEC) != 0) {
    Log::warningF("Desktop: no pipe for quit signals ({0}); they keep their usual handling", {std::strerror(errno)});
    return false;
  }
  ::fcntl(s.pipe[1], F_SETFL, O_NONBLOCK);
  s.lastWords = std::move(lastWords);
  s.raised = false;
  s.inModal = false;
  s.watcher = std::thread(watch);
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &sa, &s.oldInt);
  ::sigaction(SIGTERM, &sa, &s.oldTerm);
  s.installed = true;
  return true;
}

void QuitSignals::uninstall() {
  State& s = state();
  if (!s.installed) return;
  ::sigaction(SIGINT, &s.oldInt, nullptr);
  ::sigaction(SIGTERM, &s.oldTerm, nullptr);
  const char c = kStop;
  while (::write(s.pipe[1], &c, 1) < 0 && errno == EINTR) {
  }
  s.watcher.join();
  ::close(s.pipe[0]);
  ::close(s.pipe[1]);
  s.pipe[0] = s.pipe[1] = -1;
  s.lastWords = nullptr;
  s.installed = false;
}

bool QuitSignals::raised() { return state().raised.load(); }

bool QuitSignals::enterModal() {
  std::lock_guard lock(state().modal);
  if (state().raised) return false;
  state().inModal = true;
  return true;
}

void QuitSignals::leaveModal() {
  std::lock_guard lock(state().modal);
  state().inModal = false;
}

}  // namespace plat
