/*
 * Turns one spoken manifest line into finished samples. speak runs the espeak program as a child
 * process, waits for it, reads the WAV file it left and passes the audio to toGameFormat, which
 * returns mono samples at kRate. Every early return in speak leaves ok false and puts the entry's
 * path in the error, so a caller can tell which line failed.
 */
#include "tools/sounds/Speech.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tools/sounds/Dsp.h"

extern char** environ;

namespace snd {

std::vector<float> toGameFormat(const wav::Audio& in) {
  size_t ch = std::max<size_t>(1, in.format.channels);
  std::vector<float> mono(in.frames());
  for (size_t f = 0; f < mono.size(); ++f) {
    double s = 0;
    for (size_t c = 0; c < ch; ++c) s += in.samples[f * ch + c];
    mono[f] = float(s / double(ch));
  }
  std::vector<float> out = resample(mono, int(in.format.sampleRate), kRate);
  // Trim what lies below -50 dB of the peak at both ends, keeping 30 ms around the words.
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  // Silence has no peak to trim against, so an all-zero or empty buffer goes back here as it is.
  if (peak <= 0) return out;
  float floor = peak * 0.0032f;
  size_t first = 0, last = out.size();
  while (first < out.size() && std::fabs(out[first]) < floor) ++first;
  while (last > first && std::fabs(out[last - 1]) < floor) --last;
  size_t margin = size_t(0.03 * kRate);
  // The peak sample is never below the floor, so first < last here; both clamps keep the added
  // margin inside the buffer.
  first = first > margin ? first - margin : 0;
  last = std::min(out.size(), last + margin);
  std::vector<float> cut(out.begin() + std::ptrdiff_t(first), out.begin() + std::ptrdiff_t(last));
  Track tr(cut.size(), false);
  tr.data() = std::move(cut);
  finish(tr, 0.89);
  return std::move(tr.data());
}

Made speak(const assets::Entry& e, const std::string& espeak, const std::string& workDir) {
  Made out;
  if (!e.speech || e.say.empty()) {
    out.error = e.path + ": not a spoken line";
    return out;
  }
  if (espeak.empty()) {
    out.error = e.path + ": no espeak-ng given (--espeak)";
    return out;
  }
  std::string name = e.path;
  std::replace(name.begin(), name.end(), '/', '_');
  std::filesystem::create_directories(workDir);
  std::string raw = (std::filesystem::path(workDir) / (name + ".espeak.wav")).string();
  // The announcer: a British voice, a little slow and low, so the lines carry over the music.
  std::vector<std::string> args = {espeak, "-v", "en-gb", "-s", "150", "-p", "40", "-w", raw, "--", e.say};
  // argv points into the strings of args, so args must stay alive and unchanged until the spawn
  // call; the list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, espeak.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    out.error = e.path + ": cannot start " + espeak;
    return out;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    out.error = e.path + ": espeak-ng failed";
    return out;
  }
  wav::ReadResult r = wav::readFile(raw);
  // The recording is in memory by now, so the raw file goes whether or not it could be read.
  std::filesystem::remove(raw);
  if (!r.ok) {
    out.error = e.path + ": " + r.error;
    return out;
  }
  out.samples = toGameFormat(r.audio);
  if (out.samples.empty()) {
    out.error = e.path + ": espeak-ng said nothing";
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace snd
