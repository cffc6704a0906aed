/*
 * Runs GET requests on one network thread through a curl multi handle, while the main thread
 * starts, polls and releases them. Each request sits in a fixed slot whose atomic state says which
 * thread may touch its fields. start checks the address and queues the slot, run transfers it, end
 * marks it Finished, and poll checks and renames a download and runs the callback. Redirects are
 * followed here, so each hop passes the address checks. The public methods take no lock, so they
 * belong on the one thread that calls poll.
 */
#include "platform/services/WebClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/WebAddress.h"

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kProtocols = "http,https";
constexpr const char* kUserAgent = "TenorStage/0.1";

void globalInit() {
  static std::once_flag once;
  // Run once per process, however many clients are made and on whichever threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl reads a timeout of 0 as no limit of the caller's own, so zero, negative and NaN become 1
// ms. Fractions round up: 0.0004 s is 1 ms, not 0. The upper bound fits a 32-bit long.
long toMillis(double seconds) {
  if (!(seconds > 0)) return 1;
  double ms = std::ceil(seconds * 1000.0);
  return ms > 2e9 ? 2'000'000'000L : static_cast<long>(ms);
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Leaves -1 behind, so a second call on the same variable does nothing.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Numbers the partial files of every client in the process.
std::atomic<uint64_t>& partSerial() {
  // One counter for the process, because clients share its process id and would otherwise build
  // equal names.
  static std::atomic<uint64_t> serial{0};
  return serial;
}

// One shared constant, so result can return a reference even for a handle that has no slot.
const WebResult& noRequestResult() {
  static const WebResult r = [] {
    WebResult x;
    x.status = WebStatus::NetworkError;
    x.error = WebError::NoRequest;
    x.errorText = "no such web request (all slots were taken, or it was released)";
    return x;
  }();
  return r;
}

}  // namespace

const char* webErrorName(WebError error) {
  switch (error) {
    case WebError::None: return "none";
    case WebError::HttpStatus: return "http status";
    case WebError::Refused: return "refused";
    case WebError::Connect: return "connect";
    case WebError::TimedOut: return "timed out";
    case WebError::Stalled: return "stalled";
    case WebError::TooLarge: return "too large";
    case WebError::Incomplete: return "incomplete";
    case WebError::LengthMismatch: return "length mismatch";
    case WebError::CheckFailed: return "check failed";
    case WebError::FileError: return "file error";
    case WebError::TooManyRedirects: return "too many redirects";
    case WebError::BadResponse: return "bad response";
    case WebError::Transfer: return "transfer";
    case WebError::Cancelled: return "cancelled";
    case WebError::NoRequest: return "no request";
  }
  return "?";
}

struct WebClient::Impl {
  // Free -> (main) Queued -> (network thread) Running -> (network thread) Finished -> (main, poll) Done
  // -> (main) Free. Whoever holds a state owns the slot's fields; the atomic hands them over.
  enum class State : uint8_t { Free, Queued, Running, Finished, Done };

  struct Slot {
    std::atomic<State> state{State::Free};
    std::atomic<bool> cancel{false};
    // Part of the handle's id and raised at release, so a handle kept from an earlier use of the
    // slot stops matching.
    uint32_t generation = 1;
    bool abandoned = false;  // released while the network thread still had it
    bool toFile = false;
    bool notify = false;     // a callback is owed from poll
    bool attached = false;   // in the multi handle (network thread)
    CURL* easy = nullptr;
    WebOptions options;
    int64_t cap = 0;
    fs::path target, part;
    int fd = -1;
    ContentCheck check;
    WebCallback onDone;
    WebResult result;
    Clock::time_point started, lastProgress;
    int redirects = 0;
    // The response being read (network thread).
    int status = 0;
    int64_t announced = -1;   // Content-Length, -1 when not given
    int64_t received = 0;     // body bytes
    int64_t progress = 0;     // every byte seen, headers too
    // The value of progress at the last timeout check; a difference means that something has
    // arrived since.
    int64_t seenProgress = 0;
    bool headersDone = false;
    bool stopAfterHeaders = false;  // an error or a redirect: its body is not wanted
    WebError abort = WebError::None;
    int fileErrno = 0;
    std::string location;
    std::string reason;
    char errbuf[CURL_ERROR_SIZE] = {};
  };

  CURLM* multi = nullptr;
  std::array<Slot, kMaxRequests> slots;
  std::atomic<bool> quit{false};
  // Lets poll skip the walk over the slots while nothing has ended.
  std::atomic<int> finished{0};  // slots Finished and not yet taken in by poll
  int active = 0;                // transfers in the multi handle (network thread)
  int owed = 0;                  // callbacks owed (main)
  std::thread network;

  Impl() {
    globalInit();
    multi = curl_multi_init();
    for (Slot& s : slots) {
      // May come back null; start passes over a slot without a handle.
      s.easy = curl_easy_init();
      s.result.url.reserve(256);
      s.location.reserve(256);
      s.reason.reserve(64);
    }
    // Started last, because run uses the multi handle and the slots at once.
    network = std::thread([this] { run(); });
  }

  ~Impl() {
    // Flag, wake-up, join, in this order: the wake-up cuts short a wait of up to a second, and
    // only after the join may this thread touch slots that were still running.
    quit.store(true);
    curl_multi_wakeup(multi);
    network.join();
    for (Slot& s : slots) {
      // A download that finished but was never taken in by poll.
      if (s.state.load() == State::Finished && s.toFile && s.result.status == WebStatus::Success)
        ::unlink(s.part.c_str());
      if (s.easy) curl_easy_cleanup(s.easy);
    }
    if (multi) curl_multi_cleanup(multi);
  }

  // The low byte is the slot index plus one, the rest the generation: slot 2 in generation 5 gives
  // 5 * 256 + 3 = 1283, from which lookup gets index 2 back.
  static uint32_t makeId(size_t index, uint32_t generation) {
    return (generation << 8) | static_cast<uint32_t>(index + 1);
  }

  Slot* lookup(WebRequest r) {
    if (!r.valid()) return nullptr;
    // A low byte of 0 wraps to a huge index and is turned away by the range check.
    size_t index = (r.id & 0xff) - 1;
    if (index >= slots.size()) return nullptr;
    Slot& s = slots[index];
    // An abandoned slot is still busy on the network thread, but its request was released, so no
    // handle finds it.
    if (s.state.load() == State::Free || s.abandoned || makeId(index, s.generation) != r.id) return nullptr;
    return &s;
  }

  // ---- curl callbacks (network thread) ----

  static size_t onHeader(char* data, size_t size, size_t count, void* user) {
    // curl calls this once for each header line. Returning fewer bytes than were given makes curl
    // stop the transfer.
    Slot& s = *static_cast<Slot*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    s.progress += static_cast<int64_t>(n);
    if (line.substr(0, 5) == "HTTP/") {
      // A new response begins (after a 100 Continue, or the first).
      s.status = 0;
      s.announced = -1;
      s.headersDone = false;
      s.location.clear();
      s.reason.clear();
      size_t sp = line.find(' ');
      if (sp != std::string_view::npos) {
        std::string_view rest = line.substr(sp + 1);
        int code = 0;
        // Exactly three digits are needed: "HTTP/1.1 404 Not Found" gives code 404 and, from the
        // fourth character after it, the reason "Not Found". Anything shorter leaves the status at
        // 0, which completed reports as a bad response.
        auto [p, ec] = std::from_chars(rest.data(), rest.data() + std::min<size_t>(rest.size(), 3), code);
        if (ec == std::errc() && p == rest.data() + 3) s.status = code;
        if (rest.size() > 4) s.reason.assign(trim(rest.substr(4)));
      }
      return n;
    }
    // The empty line closes the header block, so status, length and location are all known by now.
    if (trim(line).empty()) {
      if (s.status >= 100 && s.status < 200) return n;  // an interim answer: the real one follows
      s.headersDone = true;
      if (s.status < 200 || s.status >= 300) {
        // Redirects and errors are decided on their headers; their bodies are not read.
        s.stopAfterHeaders = true;
        // curl reports this stop as an error of its own; stopAfterHeaders tells completed to go by
        // the status instead.
        return 0;
      }
      // Refuses an oversized body before any of it is read. With no length given, announced is -1
      // and passes; onBody then does the counting.
      if (s.announced > s.cap) {
        s.abort = WebError::TooLarge;
        return 0;
      }
      // The length has just been held against the cap, so a server cannot make this reserve more
      // than the request allows.
      if (!s.toFile && s.announced > 0) s.result.body.reserve(static_cast<size_t>(s.announced));
      return n;
    }
    if (startsWithNoCase(line, "content-length:")) {
      std::string_view v = trim(line.substr(15));
      int64_t len = -1;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), len);
      // The whole value has to be a number that fits: "12x", a negative or an overflowing length
      // counts as not given.
      s.announced = (ec == std::errc() && p == v.data() + v.size() && len >= 0) ? len : -1;
    } else if (startsWithNoCase(line, "location:")) {
      s.location.assign(trim(line.substr(9)));
    }
    return n;
  }

  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    Slot& s = *static_cast<Slot*>(user);
    size_t n = size * count;
    s.progress += static_cast<int64_t>(n);
    if (!s.headersDone) return n;
    // Tested before anything is stored, so the cap is never passed. With a cap of 100 and 90
    // received, 10 more bytes fit and 11 end the transfer.
    if (s.received + static_cast<int64_t>(n) > s.cap) {
      s.abort = WebError::TooLarge;
      return 0;
    }
    if (s.toFile) {
      size_t off = 0;
      while (off < n) {
        // write may take only part of the data, so the loop goes on from off. An interrupted call
        // is repeated, and a write that takes nothing is treated as a full disk.
        ssize_t w = ::write(s.fd, data + off, n - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
          s.fileErrno = w < 0 ? errno : ENOSPC;
          s.abort = WebError::FileError;
          return 0;
        }
        off += static_cast<size_t>(w);
      }
    } else {
      s.result.body.append(data, n);
    }
    s.received += static_cast<int64_t>(n);
    return n;
  }

  // ---- the network thread ----

  void run() {
    while (!quit.load()) {
      for (Slot& s : slots) {
        State st = s.state.load();
        if (st == State::Queued) {
          s.state.store(State::Running);
          // A request released while still queued ends here without being sent.
          if (s.cancel.load()) end(s, WebStatus::NetworkError, WebError::Cancelled, "cancelled");
          else begin(s);
        } else if (st == State::Running && s.cancel.load()) {
          end(s, WebStatus::NetworkError, WebError::Cancelled, "cancelled");
        }
      }
      if (active > 0) {
        int still = 0;
        // The header and body callbacks run inside this call, so they are on the network thread
        // and may use the slot freely.
        curl_multi_perform(multi, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
          if (msg->msg != CURLMSG_DONE) continue;
          char* user = nullptr;
          curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &user);
          Slot* s = reinterpret_cast<Slot*>(user);
          if (s && s->attached) completed(*s, msg->data.result);
        }
        // Comes after the messages are read, so a transfer that completed in this pass counts as
        // completed even if its time has just run out.
        checkTimeouts();
      }
      // Woken early by curl_multi_wakeup when the main thread queues or cancels a request.
      curl_multi_poll(multi, nullptr, 0, active > 0 ? 10 : 1000, nullptr);
    }
    // On quitting, what is left is ended as cancelled, which closes the files and removes the
    // partial ones before the destructor joins.
    for (Slot& s : slots) {
      State st = s.state.load();
      if (st == State::Running || st == State::Queued) end(s, WebStatus::NetworkError, WebError::Cancelled, "cancelled");
    }
  }

  void resetResponse(Slot& s) {
    // Clears what belongs to one response, as each redirect hop begins a new one. started and
    // redirects are left alone, since they count for the request as a whole.
    s.status = 0;
    s.announced = -1;
    s.received = 0;
    s.progress = 0;
    s.seenProgress = 0;
    s.headersDone = false;
    s.stopAfterHeaders = false;
    s.abort = WebError::None;
    s.fileErrno = 0;
    s.location.clear();
    s.reason.clear();
    s.errbuf[0] = '\0';
    s.result.body.clear();
    s.lastProgress = Clock::now();
  }

  void configure(Slot& s) {
    CURL* e = s.easy;
    // The handle is reused from request to request; without the reset, the speed limit of an
    // earlier one would carry over to one that sets none.
    curl_easy_reset(e);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &s);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, each one checked
    // Keeps curl from using signals for timeouts, which do not go together with a transfer on a
    // second thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Requests to this machine go there directly, even when the environment names a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMillis(s.options.connectTimeout));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &s);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s.errbuf);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (s.options.maxBytesPerSecond > 0)
      curl_easy_setopt(e, CURLOPT_MAX_RECV_SPEED_LARGE, static_cast<curl_off_t>(s.options.maxBytesPerSecond));
  }

  bool attach(Slot& s) {
    // The total limit covers all hops, so each gets what is left: with 30 s allowed and 12 s gone,
    // curl is given 18000 ms. Once nothing is left, toMillis makes it 1 ms.
    double elapsed = std::chrono::duration<double>(Clock::now() - s.started).count();
    curl_easy_setopt(s.easy, CURLOPT_URL, s.result.url.c_str());
    curl_easy_setopt(s.easy, CURLOPT_TIMEOUT_MS, toMillis(s.options.totalTimeout - elapsed));
    resetResponse(s);
    if (curl_multi_add_handle(multi, s.easy) != CURLM_OK) return false;
    s.attached = true;
    ++active;
    return true;
  }

  void begin(Slot& s) {
    configure(s);
    if (!attach(s)) end(s, WebStatus::NetworkError, WebError::Transfer, "the transfer could not be started");
  }

  // Ends the transfer with a result and hands the slot back to the main thread. A successful
  // download keeps its partial file for poll to check and rename.
  void end(Slot& s, WebStatus status, WebError error, std::string text) {
    // Cancelling and the time limits come here with the handle still attached; completed has
    // detached it already. The test keeps active from being lowered twice.
    if (s.attached) {
      curl_multi_remove_handle(multi, s.easy);
      s.attached = false;
      --active;
    }
    // The data is synced here, before poll can rename the file, so the target's name is not given
    // to content still waiting to be written.
    if (s.fd >= 0 && status == WebStatus::Success) {
      if (::fsync(s.fd) != 0 || ::close(s.fd) != 0) {
        status = WebStatus::NetworkError;
        error = WebError::FileError;
        text = "cannot write " + s.part.string() + ": " + std::strerror(errno);
      }
      s.fd = -1;
    }
    closeFd(s.fd);
    // A failed download's partial file goes, unless the main thread released the request and removed
    // the file itself (by then the name may belong to a new download).
    if (s.toFile && status != WebStatus::Success && !s.cancel.load()) ::unlink(s.part.c_str());
    s.result.status = status;
    s.result.error = error;
    // The status of the last response read, or 0 when none arrived.
    s.result.httpStatus = s.status;
    s.result.bytes = s.received;
    if (status != WebStatus::Success) {
      s.result.body.clear();
      s.result.errorText = "GET " + s.result.url + ": " + text;
    }
    // Comes after the result is filled in, because from here on the slot belongs to the main
    // thread and may be reused.
    s.state.store(State::Finished);
    // The count can trail the state: poll may take this slot in while handling another and lower
    // the count first, and this add then evens it out.
    finished.fetch_add(1);
  }

  void completed(Slot& s, CURLcode code) {
    // Detached first, since redirect attaches the same handle again for the next hop.
    curl_multi_remove_handle(multi, s.easy);
    s.attached = false;
    --active;

    // The abort reasons are read before the curl code, because a callback that stops the transfer
    // shows up there only as a failed write.
    if (s.abort == WebError::TooLarge) {
      return end(s, WebStatus::NetworkError, WebError::TooLarge,
                 "the body is larger than the " + std::to_string(s.cap) + " bytes allowed");
    }
    if (s.abort == WebError::FileError) {
      return end(s, WebStatus::NetworkError, WebError::FileError,
                 "cannot write " + s.part.string() + ": " + std::strerror(s.fileErrno));
    }
    if (!s.stopAfterHeaders && code != CURLE_OK) {
      std::string text = s.errbuf[0] ? s.errbuf : curl_easy_strerror(code);
      WebError kind = WebError::Transfer;
      switch (code) {
        case CURLE_OPERATION_TIMEDOUT: kind = WebError::TimedOut; break;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: kind = WebError::Connect; break;
        case CURLE_PARTIAL_FILE:
          // With a length announced the answer is shorter than it said; without one, merely cut off.
          if (s.announced >= 0 && s.received != s.announced) {
            kind = WebError::LengthMismatch;
            text = "received " + std::to_string(s.received) + " bytes of the " + std::to_string(s.announced) +
                   " announced (" + text + ")";
          } else {
            kind = WebError::Incomplete;
          }
          break;
        case CURLE_RECV_ERROR:
        case CURLE_HTTP2_STREAM: kind = WebError::Incomplete; break;
        case CURLE_UNSUPPORTED_PROTOCOL: kind = WebError::Refused; break;
        case CURLE_GOT_NOTHING:
        case CURLE_WEIRD_SERVER_REPLY: kind = WebError::BadResponse; break;
        default: break;
      }
      return end(s, WebStatus::NetworkError, kind, text);
    }

    const int status = s.status;
    if (status >= 400) {
      std::string text = "HTTP " + std::to_string(status);
      if (!s.reason.empty()) text += " " + s.reason;
      return end(s, WebStatus::HttpError, WebError::HttpStatus, text);
    }
    // Other 3xx answers, such as 304, and redirects without a location fall through to the bad
    // response below.
    if (status >= 300 && !s.location.empty() &&
        (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)) {
      return redirect(s);
    }
    if (status < 200 || status >= 300) {
      return end(s, WebStatus::NetworkError, WebError::BadResponse, "unexpected HTTP status " + std::to_string(status));
    }
    // Holds even when curl reports success, so a success with an announced length has exactly that
    // many bytes.
    if (s.announced >= 0 && s.received != s.announced) {
      return end(s, WebStatus::NetworkError, WebError::LengthMismatch,
                 "received " + std::to_string(s.received) + " bytes of the " + std::to_string(s.announced) +
                     " announced");
    }
    end(s, WebStatus::Success, WebError::None, {});
  }

  void redirect(Slot& s) {
    // redirects counts the hops already taken: with a limit of 5, five are followed and the sixth
    // ends the request.
    if (s.redirects >= s.options.maxRedirects) {
      return end(s, WebStatus::NetworkError, WebError::TooManyRedirects,
                 "more than " + std::to_string(s.options.maxRedirects) + " redirects");
    }
    auto next = resolveWebAddress(s.result.url, s.location);
    // result.url is the address of the current hop, so the move is judged from where the request
    // is now, not from where it began.
    const auto here = parseWebAddress(s.result.url);
    std::string why = "it is not a web address";
    if (!next || !here || !isFetchableAddress(*next, &why) || !isAllowedRedirect(*here, *next, &why)) {
      return end(s, WebStatus::NetworkError, WebError::Refused, "refused redirect to " + s.location + ": " + why);
    }
    ++s.redirects;
    s.result.url = next->url;
    // Both the length and the write position go back to 0; truncating alone would leave the next
    // body starting after a gap.
    if (s.toFile && (::ftruncate(s.fd, 0) != 0 || ::lseek(s.fd, 0, SEEK_SET) != 0)) {
      return end(s, WebStatus::NetworkError, WebError::FileError, "cannot rewrite " + s.part.string());
    }
    if (!attach(s)) end(s, WebStatus::NetworkError, WebError::Transfer, "the transfer could not be restarted");
  }

  void checkTimeouts() {
    const Clock::time_point now = Clock::now();
    for (Slot& s : slots) {
      // Looks only at slots in the multi handle; the others may belong to the main thread.
      if (!s.attached) continue;
      // The clock is read once per pass instead of in the callbacks. Header bytes count as
      // progress too, and time spent connecting counts as quiet.
      if (s.progress != s.seenProgress) {
        s.seenProgress = s.progress;
        s.lastProgress = now;
      }
      const double total = std::chrono::duration<double>(now - s.started).count();
      const double quiet = std::chrono::duration<double>(now - s.lastProgress).count();
      if (total > s.options.totalTimeout) {
        end(s, WebStatus::NetworkError, WebError::TimedOut,
            "no complete answer within " + std::to_string(s.options.totalTimeout) + " s");
      } else if (quiet > s.options.stallTimeout) {
        end(s, WebStatus::NetworkError, WebError::Stalled,
            "nothing arrived for " + std::to_string(s.options.stallTimeout) + " s");
      }
    }
  }

  // ---- the main thread ----

  WebRequest start(std::string_view url, const WebOptions& options, bool toFile, const fs::path& target,
                   ContentCheck check, WebCallback onDone) {
    size_t index = slots.size();
    for (size_t i = 0; i < slots.size(); ++i) {
      // Only the main thread takes a slot out of Free, so looking and then filling it in needs no
      // exchange on the atomic.
      if (slots[i].state.load() == State::Free && slots[i].easy) {
        index = i;
        break;
      }
    }
    if (index == slots.size()) {
      Log::warningF("Web: no free request slot (all {0} in use); GET {1} not sent", {kMaxRequests, url});
      return WebRequest{};
    }
    Slot& s = slots[index];
    s.toFile = toFile;
    s.options = options;
    // Zero or less means the default, which differs between a file and a body kept in memory.
    s.cap = options.maxBytes > 0 ? options.maxBytes : (toFile ? kDefaultFileCap : kDefaultMemoryCap);
    s.check = std::move(check);
    s.onDone = std::move(onDone);
    s.abandoned = false;
    s.cancel.store(false);
    s.redirects = 0;
    s.status = 0;
    s.received = 0;
    s.started = Clock::now();
    s.result = WebResult{};
    s.result.url.assign(url);
    // Made before the checks, so a refused request also has a handle and reports its error through
    // poll like a failed transfer.
    const WebRequest handle{makeId(index, s.generation)};

    auto address = parseWebAddress(url);
    std::string why = "it is not a web address";
    // The comma runs decided first and then returns the handle; the same form serves the file
    // errors below.
    if (!address || !isFetchableAddress(*address, &why)) return decided(s, WebError::Refused, "refused: " + why), handle;
    s.result.url = address->url;

    if (toFile) {
      if (target.filename().empty()) return decided(s, WebError::FileError, "no file name to download to"), handle;
      for (const Slot& other : slots) {
        // A Finished download still blocks its target, because poll has yet to rename it. A Done
        // one is in place or has failed, and an abandoned one will not be renamed.
        State st = other.state.load();
        if (&other != &s && other.toFile && !other.abandoned && st != State::Free && st != State::Done &&
            other.target == target)
          return decided(s, WebError::FileError, "already downloading to " + target.string()), handle;
      }
      s.target = target;
      // A partial file of its own (the process and a serial in its name, created exclusively): no other
      // transfer, here or in another client or process, writes into it or removes it, even one whose
      // target names the same file by another path.
      for (int attempt = 0; attempt < 4; ++attempt) {
        s.part = target;
        // "a.bin" in process 4321 with serial 7 becomes "a.bin.4321-7.part". It lies beside the
        // target, so the rename stays within one file system.
        s.part += "." + std::to_string(::getpid()) + "-" + std::to_string(partSerial().fetch_add(1) + 1) + ".part";
        s.fd = ::open(s.part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name that is already taken is worth another serial; any other error would come
        // back the same.
        if (s.fd >= 0 || errno != EEXIST) break;
      }
      if (s.fd < 0) {
        std::string text = "cannot write " + s.part.string() + ": " + std::strerror(errno);
        s.toFile = false;  // there is no partial file to look after
        return decided(s, WebError::FileError, text), handle;
      }
    }
    // Every field has to be set by now. The wake-up follows the store, so the thread finds the
    // slot queued when it looks.
    s.state.store(State::Queued);  // the network thread owns it from here
    curl_multi_wakeup(multi);
    return handle;
  }

  // A request that ends before it reaches the network: done from the next poll on.
  void decided(Slot& s, WebError error, const std::string& text) {
    s.result.status = WebStatus::NetworkError;
    s.result.error = error;
    s.result.errorText = "GET " + s.result.url + ": " + text;
    // Goes to Finished without passing the network thread, and counts itself so that poll takes it
    // in like the rest.
    s.state.store(State::Finished);
    finished.fetch_add(1);
  }

  // Takes in a finished request: the download's check and rename, the log line, the callback.
  void takeIn(Slot& s) {
    // Changed before releaseSlot can run: poll has already lowered the count for this slot, and
    // releaseSlot would lower it again if it still saw Finished.
    s.state.store(State::Done);
    if (s.abandoned) return releaseSlot(s);  // its partial file is gone already
    WebResult& r = s.result;
    if (r.status == WebStatus::Success && s.toFile) {
      // The check sees the partial file, so content that fails it never replaces a file already at
      // the target.
      if (s.check && !s.check(s.part, r.bytes)) {
        r.status = WebStatus::NetworkError;
        r.error = WebError::CheckFailed;
        r.errorText = "GET " + r.url + ": the content failed its check";
      } else if (::rename(s.part.c_str(), s.target.c_str()) != 0) {
        r.status = WebStatus::NetworkError;
        r.error = WebError::FileError;
        r.errorText = "GET " + r.url + ": cannot rename to " + s.target.string() + ": " + std::strerror(errno);
      }
      if (r.status != WebStatus::Success) ::unlink(s.part.c_str());
    }
    if (r.status != WebStatus::Success) {
      if (r.error == WebError::Refused) Log::warningF("Web: {0}", {r.errorText});
      else Log::infoF("Web: {0}", {r.errorText});
    }
    // The callback is only marked here and run by poll after all finished slots are taken in.
    // Without one, the slot stays Done, and its result readable, until the caller releases it.
    if (s.onDone) {
      s.notify = true;
      ++owed;
    }
  }

  void releaseSlot(Slot& s) {
    const State st = s.state.load();
    // Skipped when takeIn brings back an abandoned slot, whose generation was raised and whose
    // callback was dropped when it was released.
    if (!s.abandoned) {
      ++s.generation;  // the handle is dead from here on
      // The id has 24 bits for the generation, so it starts again at 1 before the shift in makeId
      // would lose its top bits.
      if (s.generation >= (1u << 24)) s.generation = 1;
      if (s.notify) --owed;
      s.notify = false;
    }
    if (st == State::Queued || st == State::Running) {
      // The network thread has it: it stops the transfer, and poll frees the slot once it is back. The
      // partial file goes now, so the target's name is free for a new download at once.
      s.abandoned = true;
      if (s.toFile) ::unlink(s.part.c_str());
      s.cancel.store(true);
      curl_multi_wakeup(multi);
      return;
    }
    if (st == State::Finished) {
      // Back from the network thread but not taken in: a finished download's file is not wanted.
      finished.fetch_sub(1);
      if (!s.abandoned && s.toFile && s.result.status == WebStatus::Success) ::unlink(s.part.c_str());
    }
    s.part.clear();
    s.toFile = false;
    s.check = nullptr;
    s.onDone = nullptr;
    s.target.clear();
    s.result.body = std::string();  // give a large body's memory back
    s.result.errorText.clear();
    s.abandoned = false;
    // Last, since a Free slot may be taken by the next start, which counts on the old callback and
    // paths being gone.
    s.state.store(State::Free);
  }

  void poll() {
    if (finished.load() > 0) {
      for (Slot& s : slots) {
        if (s.state.load() != State::Finished) continue;
        finished.fetch_sub(1);
        takeIn(s);
      }
    }
    if (owed > 0) {
      for (Slot& s : slots) {
        if (!s.notify) continue;
        s.notify = false;
        --owed;
        // A callback may release its own request and even start a new one in the same slot; the
        // changed generation then keeps the new one from being released below.
        const uint32_t generation = s.generation;
        // Moved out before the call, because a release from inside the callback clears onDone and
        // would destroy the function while it runs.
        WebCallback cb = std::move(s.onDone);
        s.onDone = nullptr;
        // The slot is released right after this, so the result can be read only during the
        // callback; what is needed later has to be copied. Releasing inside the callback empties
        // the body at once.
        if (cb) cb(s.result);
        if (s.generation == generation && s.state.load() == State::Done) releaseSlot(s);  // unless the callback did
      }
    }
  }

  int pending() const {
    int n = 0;
    for (const Slot& s : slots) {
      State st = s.state.load();
      // A finished request still counts until poll has taken it in; a released one does not, even
      // while the network thread is winding it down.
      n += (st == State::Queued || st == State::Running || st == State::Finished) && !s.abandoned;
    }
    return n;
  }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the full Impl.
WebClient::~WebClient() = default;

WebRequest WebClient::get(std::string_view url, const WebOptions& options, WebCallback onDone) {
  return impl_->start(url, options, false, {}, {}, std::move(onDone));
}

WebRequest WebClient::download(std::string_view url, const fs::path& target, ContentCheck check,
                               const WebOptions& options, WebCallback onDone) {
  return impl_->start(url, options, true, target, std::move(check), std::move(onDone));
}

void WebClient::poll() { impl_->poll(); }

bool WebClient::done(WebRequest request) const {
  const Impl::Slot* s = impl_->lookup(request);
  // A handle that is stale or never got a slot counts as done, so a loop waiting on it ends. A
  // live one turns done only through poll, so such a loop has to call poll.
  return !s || s->state.load() == Impl::State::Done;
}

const WebResult& WebClient::result(WebRequest request) const {
  static const WebResult pendingResult;
  const Impl::Slot* s = impl_->lookup(request);
  if (!s) return noRequestResult();
  // Until poll has taken the request in, the caller gets a shared default result, because the
  // slot's own may still be written by the network thread.
  return s->state.load() == Impl::State::Done ? s->result : pendingResult;
}

void WebClient::release(WebRequest request) {
  // A stale handle finds no slot, so releasing the same request twice does nothing the second
  // time.
  if (Impl::Slot* s = impl_->lookup(request)) impl_->releaseSlot(*s);
}

int WebClient::running() const { return impl_->pending(); }

}  // namespace plat
