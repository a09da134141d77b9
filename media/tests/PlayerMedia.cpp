#include "media/tests/PlayerMedia.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "media/FFmpegLoader/FFUtils.h"
#include "media/tests/FrameMedia.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace media::testmedia {
namespace {

void Check(int code, const char* what) {
  if (code < 0) throw pl::Exception(FormatAVError(pl::Format("Player media: %s failed", {what}), code));
}

// An output file with its streams' encoders; the destructor frees what was made.
class TOutput {
 public:
  TOutput(const pl::String& path, const char* muxer) : path_(path) {
    Check(ff::avformat_alloc_output_context2(&oc_, nullptr, muxer, path.c_str()), "creating the output");
    packet_ = ff::av_packet_alloc();
    if (!packet_) Check(AVERROR(ENOMEM), "allocating a packet");
  }
  ~TOutput() {
    for (AVCodecContext*& c : encoders_) ff::avcodec_free_context(&c);
    ff::av_packet_free(&packet_);
    if (oc_) {
      ff::avio_closep(&oc_->pb);
      ff::avformat_free_context(oc_);
    }
  }
  TOutput(const TOutput&) = delete;
  TOutput& operator=(const TOutput&) = delete;

  AVFormatContext* Context() const { return oc_; }
  AVPacket* Packet() const { return packet_; }

  // Opens `c` (which the output then owns) and adds its stream.
  AVStream* AddEncoded(AVCodecContext* c, const AVCodec* codec) {
    encoders_.push_back(c);
    if (oc_->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(ff::avcodec_open2(c, codec, nullptr), "opening an encoder");
    AVStream* st = AddStream();
    st->time_base = c->time_base;
    Check(ff::avcodec_parameters_from_context(st->codecpar, c), "copying parameters");
    return st;
  }
  AVStream* AddStream() {
    AVStream* st = ff::avformat_new_stream(oc_, nullptr);
    if (!st) Check(AVERROR(ENOMEM), "adding a stream");
    return st;
  }
  void Begin() {
    Check(ff::avio_open(&oc_->pb, path_.c_str(), AVIO_FLAG_WRITE), "opening the file");
    Check(ff::avformat_write_header(oc_, nullptr), "writing the header");
  }
  // Writes Packet(), whose times are in `from`, into stream `st`.
  void Write(AVStream* st, AVRational from) {
    ff::av_packet_rescale_ts(packet_, from, st->time_base);
    packet_->stream_index = st->index;
    Check(ff::av_interleaved_write_frame(oc_, packet_), "writing a packet");
  }
  // Sends `frame` (null: the end) to the encoder of `st` and writes what comes back.
  void Encode(AVCodecContext* c, AVStream* st, AVFrame* frame) {
    Check(ff::avcodec_send_frame(c, frame), "encoding");
    for (;;) {
      const int ret = ff::avcodec_receive_packet(c, packet_);
      if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return;
      Check(ret, "encoding");
      Write(st, c->time_base);
    }
  }
  void End() {
    Check(ff::av_write_trailer(oc_), "writing the trailer");
    Check(ff::avio_closep(&oc_->pb), "closing the file");
  }

 private:
  pl::String path_;
  AVFormatContext* oc_ = nullptr;
  AVPacket* packet_ = nullptr;
  std::vector<AVCodecContext*> encoders_;
};

struct TTone {
  AVCodecContext* Codec;
  AVStream* Stream;
  std::int64_t Next = 0, End = 0;
};

AVCodecContext* ToneEncoder(const AVCodec* codec, int rate, int channels) {
  AVCodecContext* c = ff::avcodec_alloc_context3(codec);
  if (!c) Check(AVERROR(ENOMEM), "allocating an encoder");
  c->sample_fmt = AV_SAMPLE_FMT_S16;
  c->sample_rate = rate;
  ff::av_channel_layout_default(&c->ch_layout, channels);
  c->time_base = {1, rate};
  return c;
}

void EncodeToneFrame(TOutput& out, TTone& tone) {
  AVCodecContext* c = tone.Codec;
  std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(ff::av_frame_alloc(), [](AVFrame* f) { ff::av_frame_free(&f); });
  if (!frame) Check(AVERROR(ENOMEM), "allocating a frame");
  frame->format = c->sample_fmt;
  frame->sample_rate = c->sample_rate;
  frame->nb_samples = static_cast<int>(std::min<std::int64_t>(1024, tone.End - tone.Next));
  Check(ff::av_channel_layout_copy(&frame->ch_layout, &c->ch_layout), "copying a layout");
  Check(ff::av_frame_get_buffer(frame.get(), 0), "allocating samples");
  const int channels = c->ch_layout.nb_channels;
  auto* s = reinterpret_cast<std::int16_t*>(frame->data[0]);
  for (int i = 0; i < frame->nb_samples; ++i) {
    const double t = static_cast<double>(tone.Next + i) / c->sample_rate;
    for (int ch = 0; ch < channels; ++ch)
      s[i * channels + ch] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * t));
  }
  frame->pts = tone.Next;
  tone.Next += frame->nb_samples;
  out.Encode(c, tone.Stream, frame.get());
}

const AVCodec* Encoder(const char* name) {
  const AVCodec* codec = ff::avcodec_find_encoder_by_name(name);
  if (!codec) throw pl::Exception(pl::Format("Player media: the encoder \"%s\" is missing", {name}));
  return codec;
}

}  // namespace

pl::String WriteTwoAudioStreams(const pl::String& folder, double seconds) {
  const pl::String path = folder + "/two_audio.mkv";
  TOutput out(path, "matroska");
  const AVCodec* pcm = Encoder("pcm_s16le");
  TTone tones[2];
  const int rates[2] = {44100, 22050}, channels[2] = {2, 1};
  for (int i = 0; i < 2; ++i) {
    tones[i].Codec = ToneEncoder(pcm, rates[i], channels[i]);
    tones[i].Stream = out.AddEncoded(tones[i].Codec, pcm);
    tones[i].End = std::llround(seconds * rates[i]);
  }
  out.Begin();
  for (;;) {
    TTone* next = nullptr;
    for (TTone& t : tones)
      if (t.Next < t.End &&
          (!next || ff::av_compare_ts(t.Next, t.Codec->time_base, next->Next, next->Codec->time_base) < 0))
        next = &t;
    if (!next) break;
    EncodeToneFrame(out, *next);
  }
  for (TTone& t : tones) out.Encode(t.Codec, t.Stream, nullptr);
  out.End();
  return path;
}

pl::String WriteBitmapSubtitleVideo(const pl::String& folder, int frames) {
  TFrameVideoParams video;
  video.Frames = frames;
  video.FileName = "dvdsub_video.avi";
  const pl::String source = WriteFrameNumberVideo(folder, video);
  const pl::String path = folder + "/dvdsub.mkv";

  AVFormatContext* in = nullptr;
  Check(ff::avformat_open_input(&in, source.c_str(), nullptr, nullptr), "opening the video");
  std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closeIn(&in, ff::avformat_close_input);
  Check(ff::avformat_find_stream_info(in, nullptr), "reading the video");

  TOutput out(path, "matroska");
  AVStream* vst = out.AddStream();
  Check(ff::avcodec_parameters_copy(vst->codecpar, in->streams[0]->codecpar), "copying parameters");
  vst->codecpar->codec_tag = 0;
  vst->time_base = in->streams[0]->time_base;

  const AVCodec* dvdsub = Encoder("dvdsub");
  AVCodecContext* c = ff::avcodec_alloc_context3(dvdsub);
  if (!c) Check(AVERROR(ENOMEM), "allocating an encoder");
  c->width = video.Width;
  c->height = video.Height;
  c->time_base = {1, 1000};
  AVStream* sst = out.AddEncoded(c, dvdsub);
  out.Begin();

  // The cue: index 0 transparent black, 1 opaque white (upper half), 2 opaque red (lower half).
  std::uint8_t pixels[kCueWidth * kCueHeight];
  for (int y = 0; y < kCueHeight; ++y)
    std::memset(pixels + y * kCueWidth, y < kCueHeight / 2 ? 1 : 2, kCueWidth);
  std::uint32_t palette[4] = {0x00000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF};
  AVSubtitleRect rect{};
  rect.type = SUBTITLE_BITMAP;
  rect.x = rect.y = 8;
  rect.w = kCueWidth;
  rect.h = kCueHeight;
  rect.nb_colors = 4;
  rect.data[0] = pixels;
  rect.linesize[0] = kCueWidth;
  rect.data[1] = reinterpret_cast<std::uint8_t*>(palette);
  AVSubtitleRect* rects[] = {&rect};
  AVSubtitle sub{};
  sub.end_display_time = kCueMs;
  sub.num_rects = 1;
  sub.rects = rects;
  sub.pts = 0;
  std::vector<std::uint8_t> buffer(64 * 1024);
  const int size = ff::avcodec_encode_subtitle(c, buffer.data(), static_cast<int>(buffer.size()), &sub);
  Check(size, "encoding the subtitle");
  AVPacket* pkt = out.Packet();
  Check(ff::av_new_packet(pkt, size), "allocating a packet");
  std::memcpy(pkt->data, buffer.data(), static_cast<std::size_t>(size));
  pkt->pts = pkt->dts = 0;
  pkt->duration = kCueMs;
  out.Write(sst, {1, 1000});

  while (ff::av_read_frame(in, pkt) >= 0) {
    if (pkt->stream_index == 0) {
      pkt->pos = -1;
      out.Write(vst, in->streams[0]->time_base);
    }
    ff::av_packet_unref(pkt);
  }
  out.End();
  return path;
}

}  // namespace media::testmedia
