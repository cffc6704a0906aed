#pragma once
// Video playback from a file: the pictures go into a target texture, the sound into an audio source on
// the player's object. Decoded with FFmpeg.
//
//   prepare()   opens the file, reads its length and decodes its whole sound track into a clip; the
//               result arrives from the next rendered frame on, as `prepareCompleted` or `errorReceived`
//   play()      starts (or goes on) at the current time; the sound starts with it
//   every frame while playing, the time advances with the engine's unscaled clock; the picture due at
//               that time is written into the target texture (scaled to fit, centred, black around it)
//   the end     at the video's length playback stops and `loopPointReached` is called once
//   an error    a file that does not open or decode calls `errorReceived` once, with one line saying
//               why, and playback stops
//
// The sound plays through the game's global audio pause (the video is shown while the game's own audio
// is paused for it). Nothing here blocks on anything but the local file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Render.h"

namespace plat {

class VideoPlayer : public Behaviour {
 public:
  VideoPlayer();
  ~VideoPlayer() override;
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  // The file to play (a path on this machine).
  std::string url;
  // Where the pictures go; a video without one decodes but shows nothing.
  std::shared_ptr<Texture> targetTexture;

  std::function<void(VideoPlayer&)> prepareCompleted;
  std::function<void(VideoPlayer&)> loopPointReached;
  std::function<void(VideoPlayer&, const std::string& message)> errorReceived;

  void prepare();
  void play();
  void pause();
  // Stops and closes the file; prepare() opens it again.
  void stop();

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  // Seconds; 0 until prepared (from the frame after prepare() on).
  double length() const;
  double time() const { return time_; }
  int width() const;   // the picture's size, 0 until prepared
  int height() const;
  // Pictures written into the target texture so far.
  int64_t framesShown() const { return framesShown_; }
  // The audio source the sound plays on; null without a sound track (or before prepare).
  AudioSource* audioSource() const;

  void update() override;
  void onDestroy() override;

 private:
  struct Decoder;
  void fail(std::string message);
  bool showDueFrames();

  std::unique_ptr<Decoder> decoder_;
  ComponentHandle<AudioSource> audio_;
  double time_ = 0;
  int64_t framesShown_ = 0;
  bool prepared_ = false;
  bool playing_ = false;
  bool ended_ = false;
  bool announcePrepared_ = false;
  bool failed_ = false;
  std::string pendingError_;
};

}  // namespace plat
