// An audio stream with packets its decoder refuses.
#include "media/tests/RunMedia.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "media/tests/MediaOutput.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Exceptions.h"

namespace media::testmedia {

String WriteCorruptAudio(const String& folder, int goodFrames, int badPackets,
                         const String& fileName) {
  LoadTestLibraries();
  const String path = folder + "/" + fileName;
  const String label = "corrupt audio";
  TMediaOutput out(label, path, "nut");
  const AVCodec* codec = FindEncoder(label, "mp2");
  AVCodecContext* c = out.NewEncoder(codec);
  c->sample_rate = 44100;
  c->sample_fmt = AV_SAMPLE_FMT_S16;
  c->bit_rate = 128000;
  c->time_base = AVRational{1, 44100};
  ff::av_channel_layout_default(&c->ch_layout, 2);
  AVStream* st = out.AddEncoded(c, codec);
  out.Begin();

  struct TFrame {
    AVFrame* f = ff::av_frame_alloc();
    ~TFrame() { ff::av_frame_free(&f); }
  } holder;
  AVFrame* frame = holder.f;
  if (!frame) throw pl::Exception(label + ": cannot allocate a frame");
  std::int64_t pts = 0;
  auto tone = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      frame->nb_samples = c->frame_size;
      frame->format = c->sample_fmt;
      frame->sample_rate = c->sample_rate;
      out.Check(ff::av_channel_layout_copy(&frame->ch_layout, &c->ch_layout), "a frame layout");
      out.Check(ff::av_frame_get_buffer(frame, 0), "a frame buffer");
      auto* samples = reinterpret_cast<std::int16_t*>(frame->data[0]);
      for (int i = 0; i < frame->nb_samples; ++i) {
        const auto v = static_cast<std::int16_t>(
            8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(pts + i) / c->sample_rate));
        samples[2 * i] = samples[2 * i + 1] = v;
      }
      frame->pts = pts;
      pts += frame->nb_samples;
      out.Encode(c, st, frame);
      ff::av_frame_unref(frame);
    }
  };
  tone(goodFrames);
  for (int b = 0; b < badPackets; ++b) {
    AVPacket* pkt = out.Packet();
    out.Check(ff::av_new_packet(pkt, 64), "a bad packet");
    std::memset(pkt->data, 0, 64);
    pkt->pts = pkt->dts = pts;
    pkt->duration = c->frame_size;
    pkt->flags = AV_PKT_FLAG_KEY;
    pts += c->frame_size;
    out.Write(st, c->time_base);
  }
  tone(goodFrames);
  out.Encode(c, st, nullptr);
  out.End();
  return path;
}

String WriteManyAudioStreams(const String& folder, int streams, int chosen, double seconds,
                             const String& fileName) {
  LoadTestLibraries();
  const String path = folder + "/" + fileName;
  const String label = "many streams";
  TMediaOutput out(label, path, "mpegts");
  const AVCodec* codec = FindEncoder(label, "mp2");
  struct TTrack {
    AVCodecContext* c;
    AVStream* st;
    std::int64_t pts = 0;
  };
  std::vector<TTrack> tracks;
  for (int i = 0; i < streams; ++i) {
    AVCodecContext* c = out.NewEncoder(codec);
    const bool main = i == chosen;
    c->sample_rate = main ? 44100 : 32000;
    c->sample_fmt = AV_SAMPLE_FMT_S16;
    c->bit_rate = main ? 192000 : 32000;
    c->time_base = AVRational{1, c->sample_rate};
    ff::av_channel_layout_default(&c->ch_layout, main ? 2 : 1);
    tracks.push_back({c, out.AddEncoded(c, codec)});
  }
  out.Begin();

  struct TFrame {
    AVFrame* f = ff::av_frame_alloc();
    ~TFrame() { ff::av_frame_free(&f); }
  } holder;
  AVFrame* frame = holder.f;
  if (!frame) throw pl::Exception(label + ": cannot allocate a frame");
  // One frame of each stream in turn, the stream furthest behind first, so the muxer interleaves.
  for (;;) {
    TTrack* next = nullptr;
    for (TTrack& t : tracks)
      if (static_cast<double>(t.pts) / t.c->sample_rate < seconds &&
          (!next || t.pts * next->c->sample_rate < next->pts * t.c->sample_rate))
        next = &t;
    if (!next) break;
    AVCodecContext* c = next->c;
    frame->nb_samples = c->frame_size;
    frame->format = c->sample_fmt;
    frame->sample_rate = c->sample_rate;
    out.Check(ff::av_channel_layout_copy(&frame->ch_layout, &c->ch_layout), "a frame layout");
    out.Check(ff::av_frame_get_buffer(frame, 0), "a frame buffer");
    const int channels = c->ch_layout.nb_channels;
    auto* samples = reinterpret_cast<std::int16_t*>(frame->data[0]);
    for (int i = 0; i < frame->nb_samples; ++i) {
      const auto v = static_cast<std::int16_t>(
          8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(next->pts + i) / c->sample_rate));
      for (int ch = 0; ch < channels; ++ch) samples[channels * i + ch] = v;
    }
    frame->pts = next->pts;
    next->pts += frame->nb_samples;
    out.Encode(c, next->st, frame);
    ff::av_frame_unref(frame);
  }
  for (TTrack& t : tracks) out.Encode(t.c, t.st, nullptr);
  out.End();
  return path;
}

}  // namespace media::testmedia
