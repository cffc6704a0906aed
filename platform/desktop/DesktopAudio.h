#pragma once
// The SDL audio device: stereo float output, the engine's sources mixed in SDL's callback. After every
// frame sync() hands the sources' voices to the mixer under the device lock.
#include <string>

#include "platform/core/Audio.h"
#include "platform/desktop/AudioMixer.h"

namespace plat {

class DesktopAudio {
 public:
  DesktopAudio() = default;
  ~DesktopAudio();
  DesktopAudio(const DesktopAudio&) = delete;
  DesktopAudio& operator=(const DesktopAudio&) = delete;

  // Opens the default output device (through `driver` when not empty). False, logged, without one.
  bool open(const std::string& driver = {});
  void close();
  bool isOpen() const { return device_ != 0; }

  // Main thread, after a frame.
  void sync();

  int outputRate() const { return mixer_.outputRate(); }
  const AudioMixer& mixer() const { return mixer_; }

 private:
  static void callback(void* self, unsigned char* stream, int bytes);

  unsigned device_ = 0;
  bool subsystem_ = false;
  AudioMixer mixer_;
  AudioVoice voices_[AudioMixer::kMaxVoices];
  int voiceCount_ = 0;
};

}  // namespace plat
