/*
 * Plays a video file by decoding pictures as they fall due on an unscaled clock and handing the
 * sound, decoded whole beforehand, to an AudioSource. prepare() opens the file twice, once for
 * pictures and once for sound, and the next update() announces the result. From then on play()
 * lets update() advance the clock, pull pictures through the Decoder and copy the latest one into
 * the target texture. Errors take the same route: fail() stores a message and update() reports it.
 * After stop(), a failure or the end of the video, prepare() has to run again before play() has
 * any effect.
 */
#include "platform/core/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/core/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace plat {
namespace {

// A sound track longer than this is cut there (a promotion runs well under a minute).
constexpr double kMaxSoundSeconds = 600;

std::string avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The log level is global to the process, so this silences the libraries for all their users; the
// error codes turned into text by avError() carry the reasons instead.
void quietLibraries() {
  static std::once_flag once;
  // A file that is not a video is reported here, once, in our own words.
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// The library's closing functions take the address of a pointer and null it; here that is the
// deleter's own parameter, which unique_ptr no longer needs.
struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwrCloser {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;
using SwrPtr = std::unique_ptr<SwrContext, SwrCloser>;

FormatPtr openFile(const std::string& path, std::string& why) {
  AVFormatContext* raw = nullptr;
  int r = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
  // On failure avformat_open_input() has already freed the context, so `raw` is wrapped only after
  // this check.
  if (r < 0) {
    why = "it does not open as a video (" + avError(r) + ")";
    return nullptr;
  }
  FormatPtr f(raw);
  r = avformat_find_stream_info(f.get(), nullptr);
  if (r < 0) {
    why = "its streams cannot be read (" + avError(r) + ")";
    return nullptr;
  }
  return f;
}

// Builds a decoder from the stream's stored parameters. The codec context has its own copy of
// them, and on failure the partly built context is freed by its CodecPtr.
CodecPtr openDecoder(const AVStream* stream, std::string& why) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) {
    why = std::string("no decoder for ") + avcodec_get_name(stream->codecpar->codec_id);
    return nullptr;
  }
  CodecPtr c(avcodec_alloc_context3(codec));
  if (!c || avcodec_parameters_to_context(c.get(), stream->codecpar) < 0) {
    why = "the decoder cannot be set up";
    return nullptr;
  }
  // One thread keeps decoding on the caller's thread and avoids the extra frames of delay that
  // frame threading brings.
  c->thread_count = 1;
  const int r = avcodec_open2(c.get(), codec, nullptr);
  if (r < 0) {
    why = "the decoder does not open (" + avError(r) + ")";
    return nullptr;
  }
  return c;
}

// The whole sound track as interleaved float samples (one or two channels at the track's rate); false
// with `why` when there is a track that does not decode. No track: true with no channels.
bool decodeSound(const std::string& path, std::vector<float>& samples, int& rate, int& channels, std::string& why) {
  channels = 0;
  FormatPtr fmt = openFile(path, why);
  if (!fmt) return false;
  const int index = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0) return true;
  CodecPtr dec = openDecoder(fmt->streams[index], why);
  if (!dec) return false;
  // Some files give only a channel count; the converter needs a real layout, so the usual one for
  // that count is filled in.
  if (dec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) av_channel_layout_default(&dec->ch_layout, dec->ch_layout.nb_channels);
  rate = dec->sample_rate;
  // Mono stays mono, and anything above two channels, such as a 5.1 track, is mixed down to stereo
  // by the converter.
  channels = std::clamp(dec->ch_layout.nb_channels, 1, 2);
  if (rate <= 0) {
    why = "the sound track has no sample rate";
    return false;
  }
  AVChannelLayout out{};
  av_channel_layout_default(&out, channels);
  SwrContext* rawSwr = nullptr;
  // Input and output rates are equal, so only the sample format and the channel layout change.
  if (swr_alloc_set_opts2(&rawSwr, &out, AV_SAMPLE_FMT_FLT, rate, &dec->ch_layout, dec->sample_fmt, dec->sample_rate,
                          0, nullptr) < 0 ||
      swr_init(rawSwr) < 0) {
    swr_free(&rawSwr);
    why = "the sound track cannot be converted";
    return false;
  }
  SwrPtr swr(rawSwr);
  PacketPtr pkt(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  // Counted in single floats, not in sample frames: 48000 Hz stereo allows 600 * 48000 * 2 =
  // 57,600,000 values.
  const size_t cap = static_cast<size_t>(kMaxSoundSeconds * rate) * static_cast<size_t>(channels);
  // swr_get_out_samples() gives an upper bound, so the vector grows by that much first and is then
  // cut to what was really made. A failed conversion counts as zero samples and leaves the earlier
  // ones untouched.
  auto convert = [&](const uint8_t** in, int inCount) {
    const int room = swr_get_out_samples(swr.get(), inCount);
    if (room <= 0) return;
    const size_t old = samples.size();
    samples.resize(old + static_cast<size_t>(room) * static_cast<size_t>(channels));
    uint8_t* dst = reinterpret_cast<uint8_t*>(samples.data() + old);
    const int made = swr_convert(swr.get(), &dst, room, in, inCount);
    samples.resize(old + static_cast<size_t>(std::max(made, 0)) * static_cast<size_t>(channels));
  };
  bool eof = false;
  // Takes out every finished frame before feeding another packet, as one packet may yield several
  // frames or none. At the end of the file an empty packet puts the decoder into draining, and the
  // loop runs on until it reports its own end.
  while (samples.size() < cap) {
    int r = avcodec_receive_frame(dec.get(), frame.get());
    if (r == 0) {
      convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
      av_frame_unref(frame.get());
      continue;
    }
    if (r == AVERROR_EOF) break;
    if (r != AVERROR(EAGAIN)) {
      why = "the sound track does not decode (" + avError(r) + ")";
      return false;
    }
    if (eof) break;
    r = av_read_frame(fmt.get(), pkt.get());
    if (r == AVERROR_EOF) {
      eof = true;
      avcodec_send_packet(dec.get(), nullptr);
      continue;
    }
    if (r < 0) {
      why = "the file cannot be read (" + avError(r) + ")";
      return false;
    }
    if (pkt->stream_index == index) r = avcodec_send_packet(dec.get(), pkt.get());
    av_packet_unref(pkt.get());
    // Packets the decoder rejects as invalid data are skipped, so a damaged spot in the sound does
    // not end the whole track.
    if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_INVALIDDATA) {
      why = "the sound track does not decode (" + avError(r) + ")";
      return false;
    }
  }
  convert(nullptr, 0);  // what the converter still holds
  // The last converted block may have gone past the cap, which the loop tests only between blocks.
  if (samples.size() > cap) samples.resize(cap);
  return true;
}

}  // namespace

// The picture side: the file open on its video stream, one frame waiting to be shown.
struct VideoPlayer::Decoder {
  FormatPtr fmt;
  CodecPtr codec;
  PacketPtr packet{av_packet_alloc()};
  FramePtr next{av_frame_alloc()};     // decoded, not yet due
  FramePtr current{av_frame_alloc()};  // the picture to show now
  SwsContext* sws = nullptr;
  int stream = -1;
  double timeBase = 0;
  // Timestamps need not begin at zero. With a time base of 1/90000 and a start time of 126000 this
  // is 1.4 s, and a picture stamped 129000 is then due at about 0.033 s.
  double start = 0;
  double duration = 0;
  bool nextValid = false;
  double nextTime = 0;
  bool demuxEnded = false;
  bool decoderEnded = false;

  ~Decoder() { sws_freeContext(sws); }

  bool open(const std::string& path, std::string& why) {
    fmt = openFile(path, why);
    if (!fmt) return false;
    stream = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0) {
      why = "it holds no picture track";
      return false;
    }
    const AVStream* s = fmt->streams[stream];
    codec = openDecoder(s, why);
    if (!codec) return false;
    if (codec->width <= 0 || codec->height <= 0) {
      why = "its pictures have no size";
      return false;
    }
    timeBase = av_q2d(s->time_base);
    start = s->start_time != AV_NOPTS_VALUE ? static_cast<double>(s->start_time) * timeBase : 0;
    // The container's duration is in microseconds (12,500,000 is 12.5 s), the stream's in its own
    // time base. When neither is known the duration stays 0, and update() finds the end by running
    // out of pictures.
    if (fmt->duration > 0) duration = static_cast<double>(fmt->duration) / AV_TIME_BASE;
    else if (s->duration > 0) duration = static_cast<double>(s->duration) * timeBase;
    return true;
  }

  // The next picture into `next`: 1, 0 at the end, -1 (with `why`) on an error.
  int decodeNext(std::string& why) {
    for (;;) {
      int r = avcodec_receive_frame(codec.get(), next.get());
      if (r == 0) {
        const int64_t pts = next->best_effort_timestamp != AV_NOPTS_VALUE ? next->best_effort_timestamp : next->pts;
        // A picture without a timestamp keeps the time of the one before it and so falls due
        // together with it.
        nextTime = pts != AV_NOPTS_VALUE ? static_cast<double>(pts) * timeBase - start : nextTime;
        return 1;
      }
      if (r == AVERROR_EOF) {
        decoderEnded = true;
        return 0;
      }
      if (r != AVERROR(EAGAIN)) {
        why = "a picture does not decode (" + avError(r) + ")";
        return -1;
      }
      if (demuxEnded) return 0;
      r = av_read_frame(fmt.get(), packet.get());
      if (r == AVERROR_EOF) {
        demuxEnded = true;
        avcodec_send_packet(codec.get(), nullptr);
        continue;
      }
      if (r < 0) {
        why = "the file cannot be read (" + avError(r) + ")";
        return -1;
      }
      if (packet->stream_index == stream) r = avcodec_send_packet(codec.get(), packet.get());
      // av_read_frame() hands over a reference for packets of every stream, so those of other
      // tracks are released here too.
      av_packet_unref(packet.get());
      if (r < 0 && r != AVERROR(EAGAIN)) {
        why = "a picture does not decode (" + avError(r) + ")";
        return -1;
      }
    }
  }

  // `current` into the texture, scaled to fit and centred.
  bool show(Texture& tex, std::string& why) {
    const int tw = tex.width(), th = tex.height();
    const int fw = current->width, fh = current->height;
    if (tw <= 0 || th <= 0 || fw <= 0 || fh <= 0) return true;
    std::vector<uint8_t>& px = tex.pixels();
    const size_t need = static_cast<size_t>(tw) * static_cast<size_t>(th) * 4;
    if (px.size() != need) {
      // The opaque black fill happens only when the buffer does not match the texture's size;
      // otherwise just the picture's rectangle is written and the bars keep their pixels.
      px.assign(need, 0);
      for (size_t i = 3; i < need; i += 4) px[i] = 255;
    }
    // Fit inside, keeping the picture's shape (even sizes for the converter's chroma).
    int w = tw, h = static_cast<int>(static_cast<int64_t>(tw) * fh / fw);
    if (h > th) {
      h = th;
      w = static_cast<int>(static_cast<int64_t>(th) * fw / fh);
    }
    w = std::max(2, w & ~1);
    h = std::max(2, h & ~1);
    // The minimum of 2 above could exceed a texture one pixel wide or high, and the converter
    // would write outside the buffer.
    w = std::min(w, tw);
    h = std::min(h, th);
    // Reuses the converter while sizes and format stay the same, and replaces it when the file
    // changes them midway.
    sws = sws_getCachedContext(sws, fw, fh, static_cast<AVPixelFormat>(current->format), w, h, AV_PIX_FMT_RGBA,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws) {
      why = "its pictures cannot be converted";
      return false;
    }
    const int ox = (tw - w) / 2, oy = (th - h) / 2;
    uint8_t* dst[4] = {px.data() + (static_cast<size_t>(oy) * static_cast<size_t>(tw) + static_cast<size_t>(ox)) * 4,
                       nullptr, nullptr, nullptr};
    // The stride is a full texture row, not the picture's width, so each line lands below the last
    // within the centred rectangle.
    const int stride[4] = {tw * 4, 0, 0, 0};
    sws_scale(sws, current->data, current->linesize, 0, fh, dst, stride);
    tex.markPixelsChanged();
    return true;
  }
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

double VideoPlayer::length() const { return decoder_ && prepared_ ? decoder_->duration : 0; }
int VideoPlayer::width() const { return decoder_ && prepared_ ? decoder_->codec->width : 0; }
int VideoPlayer::height() const { return decoder_ && prepared_ ? decoder_->codec->height : 0; }
AudioSource* VideoPlayer::audioSource() const { return audio_.get(); }

// Does all its work before returning, including decoding the full sound track, so a long track
// holds up the caller. The Decoder stays local until everything has succeeded, so a failure leaves
// decoder_ empty.
void VideoPlayer::prepare() {
  quietLibraries();
  stop();
  failed_ = false;
  pendingError_.clear();
  auto d = std::make_unique<Decoder>();
  std::string why;
  if (url.empty()) {
    fail("no file is set");
    return;
  }
  if (!d->open(url, why)) {
    fail(why);
    return;
  }
  std::vector<float> samples;
  int rate = 0, channels = 0;
  if (!decodeSound(url, samples, rate, channels, why)) {
    fail(why);
    return;
  }
  if (channels > 0 && !samples.empty()) {
    AudioSource* source = audio_.get();
    if (!source) {
      source = object().addConfigured<AudioSource>([](AudioSource& s) {
        s.playOnAwake = false;
        s.ignoreGlobalPause = true;
      });
      audio_ = source;
    }
    if (source) {
      // Repeated here because a source kept from an earlier prepare() does not pass through the
      // callback above.
      source->playOnAwake = false;
      source->ignoreGlobalPause = true;
      source->setClip(std::make_shared<AudioClip>(url, rate, channels, std::move(samples)));
    }
  }
  // Prepared from the next frame on, as a player that prepares beside the frames would be.
  decoder_ = std::move(d);
  announcePrepared_ = true;
}

// Starts or resumes. A paused source continues where it was, in step with time_, which pause()
// leaves alone.
void VideoPlayer::play() {
  if (!prepared_ || playing_ || ended_ || failed_) return;
  playing_ = true;
  if (AudioSource* s = audio_.get()) {
    if (s->isPaused()) s->unPause();
    else s->play();
  }
}

void VideoPlayer::pause() {
  if (!playing_) return;
  playing_ = false;
  if (AudioSource* s = audio_.get()) s->pause();
}

void VideoPlayer::stop() {
  playing_ = false;
  prepared_ = false;
  ended_ = false;
  announcePrepared_ = false;
  time_ = 0;
  framesShown_ = 0;
  decoder_.reset();
  if (AudioSource* s = audio_.get()) s->stop();
}

// Only records the failure; the log line and errorReceived wait for the next update(). It destroys
// the Decoder, so callers must not touch it afterwards.
void VideoPlayer::fail(std::string message) {
  playing_ = false;
  prepared_ = false;
  announcePrepared_ = false;
  decoder_.reset();
  if (AudioSource* s = audio_.get()) s->stop();
  pendingError_ = "VideoPlayer: cannot play \"" + url + "\": " + message;
}

// Moves every picture due by time_ through `current` and draws only the last. With pictures at 0,
// 0.04, 0.08 and 0.12 s and a clock at 0.1, the one at 0.08 is drawn, the one at 0.12 waits in
// `next`, and framesShown_ rises by one. Returns false after fail().
bool VideoPlayer::showDueFrames() {
  Decoder& d = *decoder_;
  bool fresh = false;
  std::string why;
  for (;;) {
    if (!d.nextValid) {
      if (d.decoderEnded) break;
      const int r = d.decodeNext(why);
      if (r < 0) {
        fail(why);
        return false;
      }
      if (r == 0) break;
      d.nextValid = true;
    }
    if (d.nextTime > time_) break;
    // av_frame_move_ref() overwrites its target without releasing it, so the old picture would
    // leak without this.
    av_frame_unref(d.current.get());
    av_frame_move_ref(d.current.get(), d.next.get());
    d.nextValid = false;
    fresh = true;
  }
  if (fresh) {
    ++framesShown_;
    if (targetTexture && !d.show(*targetTexture, why)) {
      fail(why);
      return false;
    }
  }
  return true;
}

void VideoPlayer::update() {
  if (!pendingError_.empty() && !failed_) {
    // Set before the callback, which may call prepare() and clear it again; the message is copied
    // because prepare() also empties pendingError_.
    failed_ = true;
    const std::string message = pendingError_;
    Log::warning(message);
    if (errorReceived) errorReceived(*this, message);
    return;
  }
  // The callback may call play(), in which case the clock already advances in this same update.
  if (announcePrepared_) {
    announcePrepared_ = false;
    prepared_ = true;
    if (prepareCompleted) prepareCompleted(*this);
  }
  if (!playing_ || !decoder_) return;
  time_ += Time::unscaledDeltaTime();
  const double len = decoder_->duration;
  // Holding the clock at the length lets the last pictures be shown before the end is announced.
  if (len > 0 && time_ > len) time_ = len;
  if (!showDueFrames()) return;
  const bool atEnd = len > 0 ? time_ >= len : (decoder_->decoderEnded && !decoder_->nextValid);
  if (atEnd) {
    // The state is final before loopPointReached runs, and nothing follows it, so the callback may
    // call stop() or prepare().
    playing_ = false;
    ended_ = true;
    if (AudioSource* s = audio_.get()) s->stop();
    if (loopPointReached) loopPointReached(*this);
  }
}

void VideoPlayer::onDestroy() {
  decoder_.reset();
  prepareCompleted = nullptr;
  loopPointReached = nullptr;
  errorReceived = nullptr;
}

}  // namespace plat
