/*
 * Plays the engine's voices through SDL's default output as stereo floats, mixed on SDL's audio
 * thread. sync() changes the voices under the device lock, so a swap never falls in the middle of
 * a mix. Until open() succeeds, sync() does nothing.
 */
#include "platform/desktop/DesktopAudio.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"

namespace plat {

DesktopAudio::~DesktopAudio() { close(); }

bool DesktopAudio::open(const std::string& driver) {
  if (device_) return true;
  if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warningF("Audio: no audio ({0}); the game plays silent", {SDL_GetError()});
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &DesktopAudio::callback;
  want.userdata = this;
  // Only the rate may differ from what was asked, say 44100, so the mixer is given have.freq
  // below. SDL converts the rest, and callback() can count on stereo floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) {
    Log::warningF("Audio: no output device ({0}); the game plays silent", {SDL_GetError()});
    close();
    return false;
  }
  mixer_.setOutputRate(have.freq);
  Log::infoF("Audio: {0} Hz stereo through {1}", {have.freq, SDL_GetCurrentAudioDriver()});
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void DesktopAudio::close() {
  // Closing the device first ends the callbacks, so the mixer can be emptied below without the
  // lock.
  if (device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
  // The mixer lets go of its clips with the sources' voices.
  mixer_.setVoices(nullptr, 0);
  for (AudioVoice& v : voices_) v = AudioVoice{};
}

void DesktopAudio::sync() {
  if (!device_) return;
  const int n = Audio::voices(voices_, AudioMixer::kMaxVoices);
  SDL_LockAudioDevice(device_);
  mixer_.setVoices(voices_, n);
  SDL_UnlockAudioDevice(device_);
  for (int i = n; i < voiceCount_; ++i) voices_[i] = AudioVoice{};  // let go of clips no longer used
  voiceCount_ = n;
}

void DesktopAudio::callback(void* self, unsigned char* stream, int bytes) {
  auto* a = static_cast<DesktopAudio*>(self);
  // A stereo frame takes 8 bytes: 8192 bytes are 1024 frames.
  a->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace plat
