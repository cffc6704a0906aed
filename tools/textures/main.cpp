// texture_maker: draws the models' textures into the resource folder.
//   texture_maker --list <file> --out <folder> [--jobs N]
// The list holds one texture path a line (the manifest's texture entries); each becomes
// <folder>/<path>.png. A path without a painter is an error, reported with the others at the end.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/canvas2d/Png.h"
#include "tools/textures/Paint.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: texture_maker --list <file> --out <folder> [--jobs N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string list, out;
  // hardware_concurrency may return 0 when the count is unknown; that becomes one thread.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A flag given last, without its value, fails the i + 1 test and falls through to usage, like
    // an unknown argument.
    if (a == "--list" && i + 1 < argc) {
      list = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--jobs" && i + 1 < argc) {
      // atoi gives 0 for text that does not start with a number, which max turns into one job.
      jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else {
      return usage();
    }
  }
  if (list.empty() || out.empty()) return usage();

  std::ifstream in(list);
  if (!in) {
    std::fprintf(stderr, "texture_maker: cannot read %s\n", list.c_str());
    return 1;
  }
  std::vector<std::string> paths;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) paths.push_back(line);
  }

  std::atomic<size_t> next{0};
  std::mutex m;
  std::vector<std::string> failures;
  auto work = [&] {
    // The atomic counter hands each index to exactly one thread, so a slow texture does not hold
    // up the rest; paths is only read here and needs no lock.
    for (size_t i = next++; i < paths.size(); i = next++) {
      const std::string& path = paths[i];
      std::optional<tex::Painter> p = tex::painterFor(path);
      std::string fault;
      if (!p) {
        fault = path + ": no painter for this texture";
      } else {
        art::Canvas cv(p->width, p->height);
        p->paint(cv);
        if (!art::writePng(out + "/" + path + ".png", cv)) fault = path + ": cannot write " + out + "/" + path + ".png";
      }
      if (!fault.empty()) {
        std::lock_guard<std::mutex> lock(m);
        failures.push_back(fault);
      }
    }
  };
  std::vector<std::thread> pool;
  // No more threads than textures; an empty list starts none and ends as a success with 0
  // textures.
  for (unsigned j = 0; j < std::min<unsigned>(jobs, static_cast<unsigned>(paths.size())); ++j) pool.emplace_back(work);
  // After the joins no worker is left, so failures can be read without the mutex.
  for (std::thread& t : pool) t.join();

  // Threads finish in varying order; sorting makes the report the same on each run.
  std::sort(failures.begin(), failures.end());
  for (const std::string& f : failures) std::fprintf(stderr, "texture_maker: %s\n", f.c_str());
  if (!failures.empty()) return 1;
  std::printf("texture_maker: %zu textures in %s\n", paths.size(), out.c_str());
  return 0;
}
