#include "platform/desktop/QuitSignals.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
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

// Bytes in the watcher's pipe: a signal, the loop going into a message box (so the watcher starts
// asking the window whether it is being closed), and the end of the watcher.
constexpr char kSignal = 's', kModal = 'm', kStop = 'x';

struct State {
  int pipe[2] = {-1, -1};
  std::thread watcher;
  std::function<void()> lastWords;
  struct sigaction oldInt {}, oldTerm {};
  bool installed = false;
  std::atomic<bool> raised{false};
  std::mutex modal;  // held by the watcher while it ends the process, so the loop does not go on meanwhile
  bool inModal = false;
  std::function<bool()> closeAsked;  // set while the loop is in a box; asked under `modal`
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

// The loop is held by a message box and the game is to end (a signal, or the window closed): the box
// goes, so the loop goes on and quits the ordinary way. Should it still be held a second later, the
// store is written here and the process ends.
void endTheBox(State& s) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until) {
    {
      std::lock_guard lock(s.modal);
      if (!s.inModal) return;
      endForkedChildren();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::lock_guard lock(s.modal);
  if (!s.inModal) return;
  Log::warning("Desktop: a message box holds the game past a request to quit; the store is written and the game ends");
  if (s.lastWords) s.lastWords();
  std::_Exit(0);
}

// While a box holds the loop, whether the window was closed meanwhile (asked every 20 ms).
bool windowClosedDuringBox(State& s) {
  std::lock_guard lock(s.modal);
  return s.inModal && s.closeAsked && s.closeAsked();
}

void watch() {
  State& s = state();
  for (;;) {
    bool watching = false;
    {
      std::lock_guard lock(s.modal);
      watching = s.inModal && s.closeAsked && !s.raised;
    }
    pollfd in{s.pipe[0], POLLIN, 0};
    const int ready = ::poll(&in, 1, watching ? 20 : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      if (!windowClosedDuringBox(s) || s.raised.exchange(true)) continue;
      Log::info("Desktop: the window was closed while a message box was up; the game ends");
      endTheBox(s);
      continue;
    }
    char c = 0;
    const ssize_t n = ::read(s.pipe[0], &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == kStop) return;
    if (c == kModal) continue;  // the next round watches the window
    if (s.raised.exchange(true)) continue;
    Log::info("Desktop: a quit signal came; the game ends");
    endTheBox(s);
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

bool QuitSignals::enterModal(std::function<bool()> closeAsked) {
  State& s = state();
  {
    std::lock_guard lock(s.modal);
    if (s.raised) return false;
    s.inModal = true;
    s.closeAsked = std::move(closeAsked);
    if (!s.closeAsked || !s.installed) return true;
  }
  const char c = kModal;
  if (::write(s.pipe[1], &c, 1) < 0) {
    // The pipe is full: the watcher is awake already.
  }
  return true;
}

void QuitSignals::leaveModal() {
  std::lock_guard lock(state().modal);
  state().inModal = false;
  state().closeAsked = nullptr;
}

}  // namespace plat
