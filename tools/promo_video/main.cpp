// The promotion video of the tests: an MP4 of a given length with a picture track (MPEG-4 part 2) and
// a sound track (AAC), made with FFmpeg's own encoders. The picture changes colour every second and a
// white bar grows across it; the sound is a steady sung "A" (440 Hz) at half volume. Small on purpose: a
// few kilobytes a second.
//
// usage: promo_video_maker <out.mp4> [seconds]
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Width and height must stay even, as the colour planes hold one value per 2 x 2 pixels, here 80 x
// 48.
constexpr int kWidth = 160, kHeight = 96, kFps = 10;
constexpr int kRate = 22050;

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "promo_video_maker: %s\n", what.c_str());
  std::exit(1);
}

// The stream belongs to the format context and goes with it; the codec context is freed separately
// at the end of main().
struct Track {
  AVStream* stream = nullptr;
  AVCodecContext* codec = nullptr;
};

// Creates an encoder and its stream. setUp fills in the format before the encoder is opened, since
// size, rate and sample format are fixed from then on.
Track addTrack(AVFormatContext* oc, AVCodecID id, void (*setUp)(AVCodecContext*)) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (!codec) die(std::string("no encoder for ") + avcodec_get_name(id));
  Track t;
  t.stream = avformat_new_stream(oc, nullptr);
  t.codec = avcodec_alloc_context3(codec);
  if (!t.stream || !t.codec) die("out of memory");
  setUp(t.codec);
  // Containers such as MP4 keep the decoder's setup data in the file header and not in the
  // packets. The flag has effect only if set before opening.
  if (oc->oformat->flags & AVFMT_GLOBALHEADER) t.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(t.codec, codec, nullptr) < 0) die(std::string("cannot open the encoder ") + codec->name);
  // Copied after opening, because the encoder produces that setup data while it opens.
  avcodec_parameters_from_context(t.stream->codecpar, t.codec);
  t.stream->time_base = t.codec->time_base;
  return t;
}

// Sends one frame and writes whatever packets are ready, which may be none, as encoders hold
// frames back. A null frame ends the input and brings out the rest.
void drain(AVFormatContext* oc, Track& t, AVFrame* frame) {
  if (avcodec_send_frame(t.codec, frame) < 0) die("encoding failed");
  AVPacket* pkt = av_packet_alloc();
  while (avcodec_receive_packet(t.codec, pkt) == 0) {
    // The muxer may replace the stream's time base when the header is written. If it chose
    // 1/10240, picture 5 in tenths of a second would become 5120.
    av_packet_rescale_ts(pkt, t.codec->time_base, t.stream->time_base);
    pkt->stream_index = t.stream->index;
    if (av_interleaved_write_frame(oc, pkt) < 0) die("writing failed");
  }
  av_packet_free(&pkt);
}

// One colour per second, a bar of the elapsed part of the video along the bottom.
void paint(AVFrame* f, int index, double seconds) {
  static const unsigned char colours[][3] = {{200, 40, 40},  {220, 150, 30}, {60, 170, 60}, {40, 120, 200},
                                              {140, 60, 180}, {30, 160, 160}, {200, 80, 140}, {120, 120, 40},
                                              {70, 70, 160},  {160, 100, 60}};
  const double t = static_cast<double>(index) / kFps;
  // Picture 25 lies at 2.5 s and takes colour 2; after ten seconds the colours start again. In a
  // video of 9.5 s its bar is 160 * 2.5 / 9.5, or 42 pixels wide.
  const unsigned char* c = colours[static_cast<int>(t) % 10];
  const int bar = static_cast<int>(kWidth * (t / seconds));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool white = y >= kHeight * 3 / 4 && x < bar;
      const double r = white ? 235 : c[0], g = white ? 235 : c[1], b = white ? 235 : c[2];
      // RGB to limited-range YUV. Rows are addressed through linesize because the buffers may be
      // padded beyond the picture width.
      f->data[0][y * f->linesize[0] + x] = static_cast<uint8_t>(0.257 * r + 0.504 * g + 0.098 * b + 16);
      // The top left pixel of each 2 x 2 block supplies its colour.
      if ((x & 1) == 0 && (y & 1) == 0) {
        f->data[1][(y / 2) * f->linesize[1] + x / 2] = static_cast<uint8_t>(-0.148 * r - 0.291 * g + 0.439 * b + 128);
        f->data[2][(y / 2) * f->linesize[2] + x / 2] = static_cast<uint8_t>(0.439 * r - 0.368 * g - 0.071 * b + 128);
      }
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) die("usage: promo_video_maker <out.mp4> [seconds]");
  const std::string out = argv[1];
  const double seconds = argc > 2 ? std::atof(argv[2]) : 9.5;
  // Text that is no number becomes 0 and is refused here; the negated form also refuses NaN.
  if (!(seconds > 0 && seconds < 600)) die("the length must be between 0 and 600 seconds");
  av_log_set_level(AV_LOG_ERROR);

  AVFormatContext* oc = nullptr;
  if (avformat_alloc_output_context2(&oc, nullptr, "mp4", out.c_str()) < 0 || !oc) die("no mp4 muxer");
  Track video = addTrack(oc, AV_CODEC_ID_MPEG4, [](AVCodecContext* c) {
    c->width = kWidth;
    c->height = kHeight;
    c->time_base = AVRational{1, kFps};
    c->framerate = AVRational{kFps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = kFps * 2;
    c->bit_rate = 40000;
  });
  Track audio = addTrack(oc, AV_CODEC_ID_AAC, [](AVCodecContext* c) {
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = kRate;
    av_channel_layout_default(&c->ch_layout, 1);
    c->time_base = AVRational{1, kRate};
    c->bit_rate = 24000;
  });
  if (avio_open(&oc->pb, out.c_str(), AVIO_FLAG_WRITE) < 0) die("cannot write " + out);
  if (avformat_write_header(oc, nullptr) < 0) die("cannot write the header");

  AVFrame* vf = av_frame_alloc();
  vf->format = AV_PIX_FMT_YUV420P;
  vf->width = kWidth;
  vf->height = kHeight;
  av_frame_get_buffer(vf, 0);
  AVFrame* af = av_frame_alloc();
  af->format = AV_SAMPLE_FMT_FLTP;
  af->sample_rate = kRate;
  av_channel_layout_default(&af->ch_layout, 1);
  // The encoder dictates the block size. The fallback serves an encoder that reports 0 because it
  // accepts blocks of varying size.
  af->nb_samples = audio.codec->frame_size > 0 ? audio.codec->frame_size : 1024;
  av_frame_get_buffer(af, 0);

  // For 9.5 s this gives 95 pictures and 209475 samples.
  const int pictures = static_cast<int>(std::lround(seconds * kFps));
  const int64_t samples = static_cast<int64_t>(std::llround(seconds * kRate));
  int picture = 0;
  int64_t sample = 0;
  // Interleaved by time, as a player reads them.
  while (picture < pictures || sample < samples) {
    const double vt = static_cast<double>(picture) / kFps;
    const double at = static_cast<double>(sample) / kRate;
    // The track that is behind goes next, and a tie goes to the picture. With blocks of 1024
    // samples (46 ms), picture 0 is followed by three blocks before picture 1 at 0.1 s. Once one
    // track is finished the other runs on alone.
    if (picture < pictures && (sample >= samples || vt <= at)) {
      // The encoder may still hold the previous buffer; this gives the frame a fresh one if so,
      // before it is painted over.
      av_frame_make_writable(vf);
      paint(vf, picture, seconds);
      vf->pts = picture++;
      drain(oc, video, vf);
    } else {
      av_frame_make_writable(af);
      float* s = reinterpret_cast<float*>(af->data[0]);
      // The last block is filled up with silence: 205 blocks hold 209920 samples, 445 more than
      // needed.
      for (int i = 0; i < af->nb_samples; ++i, ++sample)
        s[i] = sample < samples ? 0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(sample) / kRate)) : 0.f;
      // The loop has already moved sample past this block, so its length is taken off to get the
      // time of its first sample.
      af->pts = sample - af->nb_samples;
      drain(oc, audio, af);
    }
  }
  // Both encoders are emptied before the trailer, which needs the complete list of packets for the
  // index.
  drain(oc, video, nullptr);
  drain(oc, audio, nullptr);
  av_write_trailer(oc);
  avio_closep(&oc->pb);
  av_frame_free(&vf);
  av_frame_free(&af);
  avcodec_free_context(&video.codec);
  avcodec_free_context(&audio.codec);
  avformat_free_context(oc);
  return 0;
}
