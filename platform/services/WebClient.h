#pragma once
// Web requests: GET into memory and GET into a file, on libcurl's multi interface. Nothing here waits on
// the network: the transfers run on the client's own network thread, and `poll`, called once a frame
// from the main loop, only takes in what has finished (running the caller's content check and the
// final rename) and returns. Results are read by handle, or delivered to a callback from `poll`.
//
// Rules: https anywhere, plain http only to this machine (for tests), no other scheme; redirects are
// followed by this class, each one checked against the same rules, and never from https to http nor
// from a public host to this machine or a private network. A transfer stops with an error after
// `connectTimeout` without a connection, `stallTimeout` without a single byte arriving, or
// `totalTimeout` in all. A body larger than `maxBytes` stops the transfer.
//
// A download is written to a partial file of its own in the target's folder (the target's name followed
// by ".<process>-<serial>.part") and renamed
// over the target only when the transfer completed, its length matches the length the server announced,
// and the caller's check of the content passes. Otherwise the partial file is removed, and a target that
// was there before is left as it was.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

enum class WebStatus : uint8_t {
  Pending,
  Success,
  HttpError,     // the server answered with a status of 400 or more
  NetworkError,  // everything else that went wrong: refused, unreachable, timed out, too large, ...
};

enum class WebError : uint8_t {
  None,
  HttpStatus,        // with WebStatus::HttpError
  Refused,           // the address (or a redirect's) breaks the rules above
  Connect,           // no connection could be made
  TimedOut,          // connect or total timeout
  Stalled,           // no byte arrived for stallTimeout
  TooLarge,          // the body is over maxBytes
  Incomplete,        // the connection ended before the body did
  LengthMismatch,    // the body's length is not the announced one
  CheckFailed,       // the caller's content check said no
  FileError,         // the partial file could not be written or renamed
  TooManyRedirects,
  BadResponse,       // an answer that is not HTTP, or a status the client does not handle
  Transfer,          // any other transfer error
  Cancelled,
  NoRequest,         // an unknown handle, or no free request slot
};

const char* webErrorName(WebError error);

struct WebOptions {
  double connectTimeout = 10.0;   // seconds
  double stallTimeout = 20.0;     // seconds without a byte arriving
  double totalTimeout = 600.0;    // seconds from the request to the last byte
  int64_t maxBytes = 0;           // 0: kDefaultMemoryCap for memory bodies, kDefaultFileCap for files
  int maxRedirects = 5;
  int64_t maxBytesPerSecond = 0;  // 0: as fast as it comes
};

struct WebResult {
  WebStatus status = WebStatus::Pending;
  WebError error = WebError::None;
  int httpStatus = 0;      // of the last response, 0 when there was none
  int64_t bytes = 0;       // body bytes received
  std::string body;        // memory requests, on success
  std::string url;         // the last address asked, after redirects
  std::string errorText;   // one line for the log, empty on success

  bool done() const { return status != WebStatus::Pending; }
  bool succeeded() const { return status == WebStatus::Success; }
};

struct WebRequest {
  uint32_t id = 0;
  bool valid() const { return id != 0; }
  bool operator==(const WebRequest&) const = default;
};

// Given the finished partial file and its length; false refuses it. Runs on the main thread, from poll.
using ContentCheck = std::function<bool(const std::filesystem::path& file, int64_t size)>;
// Called from poll with the finished result; the request is released right after.
using WebCallback = std::function<void(const WebResult& result)>;

class WebClient {
 public:
  static constexpr int kMaxRequests = 8;
  static constexpr int64_t kDefaultMemoryCap = int64_t{1} << 20;   // 1 MiB
  static constexpr int64_t kDefaultFileCap = int64_t{256} << 20;   // 256 MiB

  WebClient();    // starts the network thread
  ~WebClient();   // stops every transfer, removes their partial files, ends the thread
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Both return at once. A refused address still gets a handle whose result (Refused) is done from the
  // next poll on. When all kMaxRequests slots are taken the handle is invalid, and reads as done with
  // WebError::NoRequest.
  WebRequest get(std::string_view url, const WebOptions& options = {}, WebCallback onDone = {});
  WebRequest download(std::string_view url, const std::filesystem::path& target, ContentCheck check = {},
                      const WebOptions& options = {}, WebCallback onDone = {});

  // Once a frame. Never waits on the network; allocates nothing while transfers merely run.
  void poll();

  bool done(WebRequest request) const;
  // The result so far; a handle that is unknown reads as done with WebError::NoRequest.
  const WebResult& result(WebRequest request) const;
  // Stops the transfer when it still runs (removing its partial file) and frees the slot. A request
  // without a callback keeps its slot until released.
  void release(WebRequest request);

  int running() const;  // requests not yet taken in by poll

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
