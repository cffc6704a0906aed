// sound_maker: writes the game's sounds as 16-bit PCM mono WAV files.
//
//   sound_maker --out <resource dir> [--espeak <espeak-ng>] [--work <dir>] [--jobs N] [--only <path>]...
//               <manifest>...
//
// Every music and sound entry of the given manifests (the asset manifest, or files holding a single
// entry of it) is made into <resource dir>/<path>.wav; --only limits that to the named paths. Entries
// are made in parallel; a file is replaced only once it is complete.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/manifest/Manifest.h"
#include "tools/sounds/Dsp.h"
#include "tools/sounds/Recipes.h"
#include "tools/sounds/Speech.h"
#include "tools/wav/WavFile.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: sound_maker --out <dir> [--espeak <exe>] [--work <dir>] [--jobs N] [--only <path>]... "
               "<manifest>...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, espeak, workDir;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::set<std::string> only;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& to) {
      if (i + 1 >= argc) return false;
      to = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--out") {
      if (!value(outDir)) return usage();
    } else if (a == "--espeak") {
      if (!value(espeak)) return usage();
    } else if (a == "--work") {
      if (!value(workDir)) return usage();
    } else if (a == "--jobs") {
      if (!value(v)) return usage();
      jobs = unsigned(std::max(1, std::atoi(v.c_str())));
    } else if (a == "--only") {
      if (!value(v)) return usage();
      only.insert(v);
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      files.push_back(a);
    }
  }
  if (outDir.empty() || files.empty()) return usage();
  if (workDir.empty()) workDir = (std::filesystem::temp_directory_path() / "sound_maker").string();

  std::vector<assets::Entry> todo;
  bool failed = false;
  for (const std::string& f : files) {
    assets::Manifest m = assets::load(f);
    for (const std::string& err : m.errors) std::fprintf(stderr, "%s: %s\n", f.c_str(), err.c_str());
    if (!m.ok()) failed = true;
    for (assets::Entry& e : m.entries) {
      if (e.isAudio() && (only.empty() || only.count(e.path))) todo.push_back(std::move(e));
    }
  }
  if (failed) return 1;

  std::atomic<size_t> next{0};
  std::atomic<bool> anyError{false};
  std::mutex logLock;
  auto worker = [&] {
    for (size_t i = next++; i < todo.size(); i = next++) {
      const assets::Entry& e = todo[i];
      snd::Made made = e.speech ? snd::speak(e, espeak, workDir) : snd::synthesise(e);
      std::string error = made.error;
      if (made.ok) {
        std::filesystem::path target = std::filesystem::path(outDir) / (e.path + ".wav");
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        std::filesystem::path partial = target;
        partial += ".part";
        if (wav::writePcm16(partial.string(), made.samples, 1, snd::kRate, &error)) {
          std::filesystem::rename(partial, target, ec);
          if (ec) error = "cannot rename " + partial.string() + ": " + ec.message();
        }
        if (error.empty()) continue;
      }
      std::lock_guard<std::mutex> lock(logLock);
      std::fprintf(stderr, "sound_maker: %s\n", error.c_str());
      anyError = true;
    }
  };
  std::vector<std::thread> pool;
  unsigned n = std::min<unsigned>(jobs, unsigned(std::max<size_t>(1, todo.size())));
  for (unsigned k = 0; k < n; ++k) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  return anyError ? 1 : 0;
}
