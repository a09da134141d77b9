#include "media/tests/PlayerMedia.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "media/tests/FrameMedia.h"
#include "media/tests/MediaOutput.h"

namespace media::testmedia {
namespace {

constexpr const char* kLabel = "Player media";

struct TTone {
  AVCodecContext* Codec;
  AVStream* Stream;
  std::int64_t Next = 0, End = 0;
};

AVCodecContext* ToneEncoder(TMediaOutput& out, const AVCodec* codec, int rate, int channels) {
  AVCodecContext* c = out.NewEncoder(codec);
  c->sample_fmt = AV_SAMPLE_FMT_S16;
  c->sample_rate = rate;
  ff::av_channel_layout_default(&c->ch_layout, channels);
  c->time_base = {1, rate};
  return c;
}

void EncodeToneFrame(TMediaOutput& out, TTone& tone) {
  AVCodecContext* c = tone.Codec;
  std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(ff::av_frame_alloc(), [](AVFrame* f) { ff::av_frame_free(&f); });
  if (!frame) out.Check(AVERROR(ENOMEM), "allocating a frame");
  frame->format = c->sample_fmt;
  frame->sample_rate = c->sample_rate;
  // A codec of fixed frames gets whole ones, the last ending in silence.
  frame->nb_samples = c->frame_size > 0 ? c->frame_size : static_cast<int>(std::min<std::int64_t>(1024, tone.End - tone.Next));
  out.Check(ff::av_channel_layout_copy(&frame->ch_layout, &c->ch_layout), "copying a layout");
  out.Check(ff::av_frame_get_buffer(frame.get(), 0), "allocating samples");
  const int channels = c->ch_layout.nb_channels;
  auto* s = reinterpret_cast<std::int16_t*>(frame->data[0]);
  for (int i = 0; i < frame->nb_samples; ++i) {
    const double t = static_cast<double>(tone.Next + i) / c->sample_rate;
    const double value = tone.Next + i < tone.End ? 8000 * std::sin(2 * std::numbers::pi * 440 * t) : 0;
    for (int ch = 0; ch < channels; ++ch) s[i * channels + ch] = static_cast<std::int16_t>(value);
  }
  frame->pts = tone.Next;
  tone.Next += frame->nb_samples;
  out.Encode(c, tone.Stream, frame.get());
}

}  // namespace

pl::String WriteTwoAudioStreams(const pl::String& folder, double seconds) {
  const pl::String path = folder + "/two_audio.mkv";
  const AVCodec* pcm = FindEncoder(kLabel, "pcm_s16le");
  TMediaOutput out(kLabel, path, "matroska");
  TTone tones[2];
  const int rates[2] = {44100, 22050}, channels[2] = {2, 1};
  for (int i = 0; i < 2; ++i) {
    tones[i].Codec = ToneEncoder(out, pcm, rates[i], channels[i]);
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

pl::String WriteTone(const pl::String& folder, double seconds, const char* muxer, const pl::String& fileName) {
  const pl::String path = folder + "/" + fileName;
  const AVCodec* mp2 = FindEncoder(kLabel, "mp2");
  TMediaOutput out(kLabel, path, muxer);
  TTone tone{ToneEncoder(out, mp2, 44100, 2), nullptr};
  tone.Codec->bit_rate = 128000;
  tone.Stream = out.AddEncoded(tone.Codec, mp2);
  tone.End = std::llround(seconds * 44100);
  out.Begin();
  while (tone.Next < tone.End) EncodeToneFrame(out, tone);
  out.Encode(tone.Codec, tone.Stream, nullptr);
  out.End();
  return path;
}

pl::String WriteBitmapSubtitleVideo(const pl::String& folder, int frames) {
  TFrameVideoParams video;
  video.Frames = frames;
  video.FileName = "dvdsub_video.avi";
  const pl::String source = WriteFrameNumberVideo(folder, video);
  const pl::String path = folder + "/dvdsub.mkv";

  const AVCodec* dvdsub = FindEncoder(kLabel, "dvdsub");
  TMediaOutput out(kLabel, path, "matroska");
  AVFormatContext* in = nullptr;
  out.Check(ff::avformat_open_input(&in, source.c_str(), nullptr, nullptr), "opening the video");
  std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closeIn(&in, ff::avformat_close_input);
  out.Check(ff::avformat_find_stream_info(in, nullptr), "reading the video");

  AVStream* vst = out.AddStream();
  out.Check(ff::avcodec_parameters_copy(vst->codecpar, in->streams[0]->codecpar), "copying parameters");
  vst->codecpar->codec_tag = 0;
  vst->time_base = in->streams[0]->time_base;

  AVCodecContext* c = out.NewEncoder(dvdsub);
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
  out.Check(size, "encoding the subtitle");
  AVPacket* pkt = out.Packet();
  out.Check(ff::av_new_packet(pkt, size), "allocating a packet");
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

pl::String WriteFrameNumberVideoWithTone(const pl::String& folder, TFrameVideoParams video, double toneSeconds,
                                         const char* muxer, const pl::String& fileName) {
  video.Muxer = "nut";
  video.FileName = fileName + ".video.nut";
  const pl::String source = WriteFrameNumberVideo(folder, video);
  const pl::String path = folder + "/" + fileName;

  const AVCodec* mp2 = FindEncoder(kLabel, "mp2");
  TMediaOutput out(kLabel, path, muxer);
  AVFormatContext* in = nullptr;
  out.Check(ff::avformat_open_input(&in, source.c_str(), nullptr, nullptr), "opening the video");
  std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closeIn(&in, ff::avformat_close_input);
  out.Check(ff::avformat_find_stream_info(in, nullptr), "reading the video");
  const AVStream* ist = in->streams[0];
  AVStream* vst = out.AddStream();
  out.Check(ff::avcodec_parameters_copy(vst->codecpar, ist->codecpar), "copying parameters");
  vst->codecpar->codec_tag = 0;
  vst->time_base = ist->time_base;
  vst->avg_frame_rate = vst->r_frame_rate = {video.FrameRate, 1};
  TTone tone{ToneEncoder(out, mp2, 44100, 2), nullptr};
  tone.Codec->bit_rate = 128000;
  tone.Stream = out.AddEncoded(tone.Codec, mp2);
  tone.End = std::llround(toneSeconds * 44100);
  out.Begin();

  // The pictures and the sound in the order of their times (the output's packet carries what the
  // tone's encoder gives, so the next picture waits in a packet of its own).
  std::unique_ptr<AVPacket, void (*)(AVPacket*)> pkt(ff::av_packet_alloc(), [](AVPacket* p) { ff::av_packet_free(&p); });
  if (!pkt) out.Check(AVERROR(ENOMEM), "allocating a packet");
  // The first picture at 0, where the tone starts: a container that moved decoding times before
  // it (B-frames) up to 0 moved the pictures' times with them.
  bool picture = ff::av_read_frame(in, pkt.get()) >= 0;
  const std::int64_t origin = picture && pkt->pts != AV_NOPTS_VALUE ? pkt->pts : 0;
  const auto rebase = [&] {
    if (!picture) return;
    if (pkt->pts != AV_NOPTS_VALUE) pkt->pts -= origin;
    if (pkt->dts != AV_NOPTS_VALUE) pkt->dts -= origin;
  };
  rebase();
  while (picture || tone.Next < tone.End) {
    if (picture && (tone.Next >= tone.End ||
                    ff::av_compare_ts(pkt->dts, ist->time_base, tone.Next, tone.Codec->time_base) <= 0)) {
      pkt->pos = -1;
      ff::av_packet_move_ref(out.Packet(), pkt.get());
      out.Write(vst, ist->time_base);
      picture = ff::av_read_frame(in, pkt.get()) >= 0;
      rebase();
    } else {
      EncodeToneFrame(out, tone);
    }
  }
  out.Encode(tone.Codec, tone.Stream, nullptr);
  out.End();
  return path;
}

pl::String WriteCopiedCut(const pl::String& folder, const pl::String& source, int keyPicture, double soundLead,
                          const char* muxer, const pl::String& fileName, bool keyPts) {
  const pl::String path = folder + "/" + fileName;
  TMediaOutput out(kLabel, path, muxer);
  AVFormatContext* in = nullptr;
  out.Check(ff::avformat_open_input(&in, source.c_str(), nullptr, nullptr), "opening the source");
  std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closeIn(&in, ff::avformat_close_input);
  out.Check(ff::avformat_find_stream_info(in, nullptr), "reading the source");
  const int video = ff::av_find_best_stream(in, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int audio = ff::av_find_best_stream(in, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  out.Check(video < 0 ? video : audio, "finding the source's streams");
  std::vector<AVStream*> streams(in->nb_streams, nullptr);
  for (const int i : {video, audio}) {
    const AVStream* ist = in->streams[i];
    AVStream* st = out.AddStream();
    out.Check(ff::avcodec_parameters_copy(st->codecpar, ist->codecpar), "copying parameters");
    st->codecpar->codec_tag = 0;
    st->time_base = ist->time_base;
    streams[static_cast<std::size_t>(i)] = st;
  }
  out.Begin();

  std::unique_ptr<AVPacket, void (*)(AVPacket*)> pkt(ff::av_packet_alloc(), [](AVPacket* p) { ff::av_packet_free(&p); });
  if (!pkt) out.Check(AVERROR(ENOMEM), "allocating a packet");
  // The sound read before the cut's key picture, kept until the cut's start is known.
  std::vector<std::unique_ptr<AVPacket, void (*)(AVPacket*)>> sound;
  const AVRational us{1, AV_TIME_BASE};
  std::int64_t origin = AV_NOPTS_VALUE;  // the cut's start, microseconds
  int keys = 0;
  const auto write = [&](AVPacket* p) {
    const AVRational tb = in->streams[p->stream_index]->time_base;
    const std::int64_t shift = ff::av_rescale_q(origin, us, tb);
    if (p->pts != AV_NOPTS_VALUE) p->pts -= shift;
    if (p->dts != AV_NOPTS_VALUE) p->dts -= shift;
    p->pos = -1;
    AVStream* st = streams[static_cast<std::size_t>(p->stream_index)];
    ff::av_packet_move_ref(out.Packet(), p);
    out.Write(st, tb);
  };
  while (ff::av_read_frame(in, pkt.get()) >= 0) {
    const AVRational tb = in->streams[pkt->stream_index]->time_base;
    if (pkt->stream_index == video && origin == AV_NOPTS_VALUE) {
      if (!(pkt->flags & AV_PKT_FLAG_KEY) || keys++ < keyPicture || pkt->dts == AV_NOPTS_VALUE) {
        ff::av_packet_unref(pkt.get());
        continue;
      }
      origin = ff::av_rescale_q(pkt->dts, tb, us) - std::llround(soundLead * AV_TIME_BASE);
      if (!keyPts) pkt->pts = AV_NOPTS_VALUE;
      for (auto& p : sound)
        if (ff::av_rescale_q(p->pts, in->streams[audio]->time_base, us) >= origin) write(p.get());
      sound.clear();
      write(pkt.get());
    } else if (pkt->stream_index == video) {
      write(pkt.get());
    } else if (pkt->stream_index == audio && pkt->pts != AV_NOPTS_VALUE && origin == AV_NOPTS_VALUE) {
      sound.emplace_back(ff::av_packet_clone(pkt.get()), [](AVPacket* p) { ff::av_packet_free(&p); });
      if (!sound.back()) out.Check(AVERROR(ENOMEM), "copying a packet");
      ff::av_packet_unref(pkt.get());
    } else if (pkt->stream_index == audio && pkt->pts != AV_NOPTS_VALUE &&
               ff::av_rescale_q(pkt->pts, tb, us) >= origin) {
      write(pkt.get());
    } else {
      ff::av_packet_unref(pkt.get());
    }
  }
  if (origin == AV_NOPTS_VALUE) out.Check(AVERROR(EINVAL), "finding the cut's key picture");
  out.End();
  return path;
}

}  // namespace media::testmedia
