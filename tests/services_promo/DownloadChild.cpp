// The other process of the download tests: downloads one address into one file with its own web client,
// and runs until it is killed (or 30 seconds have passed).
//   promo_download_child <address> <target file>
#include <chrono>
#include <thread>

#include "platform/services/WebClient.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  plat::WebClient web;
  const plat::WebRequest r = web.download(argv[1], argv[2]);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    web.poll();
    if (web.done(r)) return web.result(r).succeeded() ? 0 : 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 3;
}
