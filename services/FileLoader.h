#pragma once
// The promotion video's download into the app's data folder as "promo.mp4".
//
// The body streams into a partial file beside it (the web client's ".part" file), which becomes
// "promo.mp4" only when the whole body arrived, its length is the one announced, it is no larger than
// `maxBytesSetting`, and it begins as an MP4 file does. A cut, over-size or HTML answer, a refused
// address, or a process killed in the middle leaves no "promo.mp4" (and a later start removes what a
// killed process left), and the next loadData tries again.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "frame/CallbackList.h"
#include "platform/core/Object.h"
#include "platform/services/WebClient.h"

namespace plat {
class DataFolder;
}

class FileLoader : public plat::Behaviour {
 public:
  static constexpr std::string_view kFileName = "promo.mp4";
  static constexpr double kConnectTimeout = 15, kStallTimeout = 30, kTotalTimeout = 600;
  // The largest video taken. Setting: the app may change it.
  static inline int64_t maxBytesSetting = int64_t{32} << 20;

  // The video's full path ("" without a data folder), the `mediaPath`.
  std::string fullPath;
  bool loading = false;
  using DataLoaded = CallbackList<void(const std::string&), 4>;
  DataLoaded dataLoaded{"FileLoader.dataLoaded"};

  const std::string& mediaPath() const { return fullPath; }

  // Sets fullPath and removes partial files that an ended process left.
  void awake() override;
  void onDestroy() override;

  bool hasFileLoaded() const;
  void clearFile();
  // Nothing while loading or for an empty address; an address the promotion may not use is refused
  // with a warning. Otherwise logs "load from <address>" and starts the download.
  void loadData(std::string_view url);
  // The download arrived as fullPath: logs " loaded to<path>" and raises dataLoaded.
  void onDataLoaded();

  // Whether the file begins as an MP4 (ISO media) file does: a box of type "ftyp" first.
  static bool looksLikeMp4(const std::filesystem::path& file, int64_t size);

 private:
  void onDownloaded(const plat::WebResult& result);
  plat::WebRequest m_request;
};
