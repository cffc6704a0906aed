#pragma once
// Opening a web address in the system's browser. Only http and https addresses with a host are handed
// on, in the parser's normalised form, as one argument to the platform (SDL's opener on the desktop,
// which starts the browser without a shell); anything else is refused with a log line. Headless, a
// recorder keeps what would have been opened.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class IUrlHandler {
 public:
  virtual ~IUrlHandler() = default;
  // Hands one checked address to the system. False when the system could not take it.
  virtual bool openUrl(const std::string& url) = 0;
};

class RecordingUrlHandler final : public IUrlHandler {
 public:
  bool openUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class UrlOpener {
 public:
  explicit UrlOpener(IUrlHandler& handler) : handler_(&handler) {}
  void setHandler(IUrlHandler& handler) { handler_ = &handler; }

  // True when the address was accepted and the system took it.
  bool open(std::string_view url);

 private:
  IUrlHandler* handler_;
};

}  // namespace plat
