#include "media/tests/TestMedia.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <numbers>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/tests/MediaOutput.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"

namespace media::testmedia {
namespace {

struct TKindRow {
  TTestMedia Kind;
  const char* FileName;
  const char* Muxer;
  const char* Video;  // encoder names; null: no such stream
  const char* Audio;
  const char* Subtitle;
};

constexpr TKindRow kKinds[] = {
    {TTestMedia::AviMpeg4Mp3, "bars.avi", "avi", "mpeg4", "libmp3lame", nullptr},
    {TTestMedia::Mp4H264Aac, "bars.mp4", "mp4", "libx264", "aac", nullptr},
    {TTestMedia::Mp3, "tone.mp3", "mp3", nullptr, "libmp3lame", nullptr},
    {TTestMedia::Wav, "tone.wav", "wav", nullptr, "pcm_s16le", nullptr},
    {TTestMedia::MkvSrt, "bars.mkv", "matroska", "mpeg4", "libmp3lame", "srt"},
    {TTestMedia::MkvFlac, "flac.mkv", "matroska", "mpeg4", "flac", nullptr},
    {TTestMedia::Adts, "tone.aac", "adts", nullptr, "aac", nullptr},
    {TTestMedia::TsH264Aac, "bars.ts", "mpegts", "libx264", "aac", nullptr},
    {TTestMedia::MpegPs, "bars.mpg", "mpeg", "mpeg1video", "mp2", nullptr},
    {TTestMedia::MpegVideo, "bars.m1v", "mpeg1video", "mpeg1video", nullptr, nullptr},
    {TTestMedia::MkvH264Aac, "h264.mkv", "matroska", "libx264", "aac", nullptr},
    {TTestMedia::FlvH264Aac, "bars.flv", "flv", "libx264", "aac", nullptr},
    {TTestMedia::AviH264Mp3, "h264.avi", "avi", "libx264", "libmp3lame", nullptr},
    {TTestMedia::WebmVp8Vorbis, "bars.webm", "webm", "libvpx", "libvorbis", nullptr},
    {TTestMedia::MkvMpeg4Mp3, "mp3.mkv", "matroska", "mpeg4", "libmp3lame", nullptr},
    {TTestMedia::H264Stream, "bars.h264", "h264", "libx264", nullptr, nullptr},
};

const TKindRow& Row(TTestMedia kind) {
  for (const auto& row : kKinds)
    if (row.Kind == kind) return row;
  throw pl::Exception("Test media: unknown kind");
}

// Colour bars in BT.601 YUV: white, yellow, cyan, green, magenta, red, blue, black.
constexpr std::uint8_t kBars[8][3] = {{235, 128, 128}, {210, 16, 146}, {170, 166, 16},
                                      {145, 54, 34},   {106, 202, 222}, {81, 90, 240},
                                      {41, 240, 110},  {16, 128, 128}};

constexpr const char* kAssHeader =
    "[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 384\r\nPlayResY: 288\r\n\r\n"
    "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
    "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
    "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
    "Style: Default,Arial,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0\r\n"
    "\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
    "Text\r\n";

constexpr const char* kLabel = "Test media";

struct TOutStream {
  AVCodecContext* Codec = nullptr;  // owned by the output
  AVStream* Stream = nullptr;
  AVFrame* Frame = nullptr;
  std::int64_t NextPts = 0;  // in the codec's time base
  std::int64_t EndPts = 0;
};

// Writes one file; the destructor frees whatever was made, also after a failure.
class TWriter {
 public:
  TWriter(const String& path, const TKindRow& row, const TTestMediaParams& params)
      : path_(path), row_(row), params_(params) {}
  ~TWriter() {
    for (TOutStream* s : {&video_, &audio_, &subtitle_}) ff::av_frame_free(&s->Frame);
  }
  TWriter(const TWriter&) = delete;
  TWriter& operator=(const TWriter&) = delete;

  void Run() {
    // Every encoder is checked before the file is made.
    const AVCodec* video = row_.Video ? FindEncoder(kLabel, row_.Video) : nullptr;
    const AVCodec* audio = row_.Audio ? FindEncoder(kLabel, row_.Audio) : nullptr;
    const AVCodec* subtitle = row_.Subtitle ? FindEncoder(kLabel, row_.Subtitle) : nullptr;
    if (params_.Seconds <= 0 || params_.Width < 16 || params_.Height < 16 ||
        params_.FrameRate <= 0 || params_.SampleRate <= 0 || params_.Channels <= 0 ||
        params_.BFrames < 0)
      throw pl::Exception("Test media: bad parameters");
    out_ = std::make_unique<TMediaOutput>(kLabel, path_, row_.Muxer);
    if (video) AddVideo(video);
    if (audio) AddAudio(audio);
    if (subtitle) AddSubtitle(subtitle);
    void* muxer = out_->Context()->priv_data;
    if (params_.IndexFirst && std::strcmp(row_.Muxer, "mp4") == 0)
      Check(ff::av_opt_set(muxer, "movflags", "+faststart", 0), "asking for the index first");
    if (!params_.LengthHeader && std::strcmp(row_.Muxer, "mp3") == 0)
      Check(ff::av_opt_set(muxer, "write_xing", "0", 0), "leaving the length header out");
    out_->Begin();
    if (subtitle_.Codec) {
      const auto quarter = static_cast<std::int64_t>(params_.Seconds * 250);
      WriteCue(0, quarter, kSubtitleCue1);
      WriteCue(2 * quarter, quarter, kSubtitleCue2);
    }
    for (;;) {
      const bool videoLeft = video_.Codec && video_.NextPts < video_.EndPts;
      const bool audioLeft = audio_.Codec && audio_.NextPts < audio_.EndPts;
      if (!videoLeft && !audioLeft) break;
      if (videoLeft && (!audioLeft || ff::av_compare_ts(video_.NextPts, video_.Codec->time_base,
                                                        audio_.NextPts, audio_.Codec->time_base) <= 0))
        Encode(video_, FillVideo());
      else
        Encode(audio_, FillAudio());
    }
    for (TOutStream* s : {&video_, &audio_})
      if (s->Codec && s->EndPts > 0) Encode(*s, nullptr);
    out_->End();
  }

 private:
  void Check(int code, const char* what) const { out_->Check(code, what); }

  void AddVideo(const AVCodec* codec) {
    AVCodecContext* c = video_.Codec = out_->NewEncoder(codec);
    c->width = params_.Width & ~1;
    c->height = params_.Height & ~1;
    c->time_base = {1, params_.FrameRate};
    c->framerate = {params_.FrameRate, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = params_.Gop;
    c->bit_rate = params_.Grain ? 4000000 : 400000;
    c->max_b_frames = params_.BFrames;  // over the preset's
    if (std::strcmp(codec->name, "libx264") == 0) {
      ff::av_opt_set(c->priv_data, "preset", "ultrafast", 0);
      ff::av_opt_set(c->priv_data, "x264-params", "scenecut=0", 0);  // key frames only by the GOP
    } else if (std::strcmp(codec->name, "libvpx") == 0) {
      ff::av_opt_set(c->priv_data, "deadline", "realtime", 0);  // its default is slow
    }
    video_.Stream = out_->AddEncoded(c, codec);
    video_.EndPts = std::llround(params_.Seconds * params_.FrameRate);
    video_.Frame = NewFrame();
    video_.Frame->format = c->pix_fmt;
    video_.Frame->width = c->width;
    video_.Frame->height = c->height;
    Check(ff::av_frame_get_buffer(video_.Frame, 0), "allocating a picture");
  }

  void AddAudio(const AVCodec* codec) {
    AVCodecContext* c = audio_.Codec = out_->NewEncoder(codec);
    c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    c->sample_rate = params_.SampleRate;
    ff::av_channel_layout_default(&c->ch_layout, params_.Channels);
    c->bit_rate = 64000;
    c->time_base = {1, params_.SampleRate};
    audio_.Stream = out_->AddEncoded(c, codec);
    audio_.EndPts = params_.EmptySound ? 0 : std::llround(params_.Seconds * params_.SampleRate);
    audio_.Frame = NewFrame();
    audio_.Frame->format = c->sample_fmt;
    audio_.Frame->sample_rate = c->sample_rate;
    audio_.Frame->nb_samples = c->frame_size > 0 ? c->frame_size : 1024;
    Check(ff::av_channel_layout_copy(&audio_.Frame->ch_layout, &c->ch_layout), "copying a layout");
    Check(ff::av_frame_get_buffer(audio_.Frame, 0), "allocating samples");
  }

  void AddSubtitle(const AVCodec* codec) {
    AVCodecContext* c = subtitle_.Codec = out_->NewEncoder(codec);
    c->time_base = {1, 1000};
    c->subtitle_header = reinterpret_cast<std::uint8_t*>(ff::av_strdup(kAssHeader));
    c->subtitle_header_size = static_cast<int>(std::strlen(kAssHeader));
    subtitle_.Stream = out_->AddEncoded(c, codec);
  }

  AVFrame* NewFrame() {
    AVFrame* frame = ff::av_frame_alloc();
    if (!frame) Check(AVERROR(ENOMEM), "allocating a frame");
    return frame;
  }

  // Colour bars moving 4 pixels to the left per frame.
  AVFrame* FillVideo() {
    AVFrame* f = video_.Frame;
    Check(ff::av_frame_make_writable(f), "making a picture writable");
    const int shift = static_cast<int>(video_.NextPts * 4 % f->width);
    const auto bar = [&](int x) { return ((x + shift) % f->width) * 8 / f->width; };
    std::uint32_t noise = static_cast<std::uint32_t>(video_.NextPts) * 2654435761u + 1;
    for (int y = 0; y < f->height; ++y)
      for (int x = 0; x < f->width; ++x) {
        int value = kBars[bar(x)][0];
        if (params_.Grain) {
          noise = noise * 1664525u + 1013904223u;
          value = std::clamp(value + static_cast<int>(noise >> 27) - 16, 16, 235);
        }
        f->data[0][y * f->linesize[0] + x] = static_cast<std::uint8_t>(value);
      }
    for (int y = 0; y < f->height / 2; ++y)
      for (int x = 0; x < f->width / 2; ++x) {
        f->data[1][y * f->linesize[1] + x] = kBars[bar(2 * x)][1];
        f->data[2][y * f->linesize[2] + x] = kBars[bar(2 * x)][2];
      }
    f->pts = video_.NextPts++;
    return f;
  }

  // A 440 Hz tone, or the beep in silence, in the encoder's own sample format.
  AVFrame* FillAudio() {
    AVFrame* f = audio_.Frame;
    Check(ff::av_frame_make_writable(f), "making samples writable");
    const auto format = static_cast<AVSampleFormat>(f->format);
    const bool planar = ff::av_sample_fmt_is_planar(format) != 0;
    const AVSampleFormat packed = ff::av_get_packed_sample_fmt(format);
    const int channels = f->ch_layout.nb_channels;
    for (int i = 0; i < f->nb_samples; ++i) {
      const double t = static_cast<double>(audio_.NextPts + i) / f->sample_rate;
      const double beep = t - params_.BeepAt;
      const double value =
          params_.BeepAt < 0 ? 0.3 * std::sin(2 * std::numbers::pi * 440 * t)
          : beep >= 0 && beep < kBeepSeconds ? 0.5 * std::sin(2 * std::numbers::pi * kBeepHz * beep)
                                             : 0.0;
      for (int ch = 0; ch < channels; ++ch) {
        std::uint8_t* plane = f->data[planar ? ch : 0];
        const int index = planar ? i : i * channels + ch;
        switch (packed) {
          case AV_SAMPLE_FMT_S16: reinterpret_cast<std::int16_t*>(plane)[index] = static_cast<std::int16_t>(value * 32767); break;
          case AV_SAMPLE_FMT_S32: reinterpret_cast<std::int32_t*>(plane)[index] = static_cast<std::int32_t>(value * 2147483647.0); break;
          case AV_SAMPLE_FMT_FLT: reinterpret_cast<float*>(plane)[index] = static_cast<float>(value); break;
          case AV_SAMPLE_FMT_DBL: reinterpret_cast<double*>(plane)[index] = value; break;
          default: throw pl::Exception("Test media: unsupported sample format of the audio encoder");
        }
      }
    }
    f->pts = audio_.NextPts;
    audio_.NextPts += f->nb_samples;
    return f;
  }

  // Sends a frame (null: the end) and writes every packet the encoder gives back.
  void Encode(TOutStream& s, AVFrame* frame) { out_->Encode(s.Codec, s.Stream, frame); }

  void WriteCue(std::int64_t startMs, std::int64_t durationMs, const char* text) {
    const String dialogue = String("0,0,Default,,0,0,0,,") + text;
    AVSubtitleRect rect{};
    rect.type = SUBTITLE_ASS;
    rect.ass = const_cast<char*>(dialogue.c_str());
    AVSubtitleRect* rects[] = {&rect};
    AVSubtitle sub{};
    sub.end_display_time = static_cast<std::uint32_t>(durationMs);
    sub.num_rects = 1;
    sub.rects = rects;
    sub.pts = startMs * 1000;
    std::uint8_t buffer[1024];
    const int size = ff::avcodec_encode_subtitle(subtitle_.Codec, buffer, sizeof buffer, &sub);
    Check(size, "encoding a subtitle");
    AVPacket* packet = out_->Packet();
    Check(ff::av_new_packet(packet, size), "allocating a packet");
    std::memcpy(packet->data, buffer, static_cast<std::size_t>(size));
    packet->pts = packet->dts = startMs;
    packet->duration = durationMs;
    out_->Write(subtitle_.Stream, subtitle_.Codec->time_base);
  }

  String path_;
  const TKindRow& row_;
  TTestMediaParams params_;
  std::unique_ptr<TMediaOutput> out_;  // from Run on
  TOutStream video_, audio_, subtitle_;
};

String PathIn(const String& folder, const String& fileName) { return folder + "/" + fileName; }

}  // namespace

void LoadTestLibraries() {
  static std::once_flag once;  // a failure leaves it open, so the next call tries again
  std::call_once(once, [] {
    if (!FFLoader().Load(kProbeLibraries)) throw pl::Exception("Test media: " + FFLoader().LastErrMsg());
  });
}

String DefaultFileName(TTestMedia kind) { return Row(kind).FileName; }

String WriteTestMedia(const String& folder, TTestMedia kind, const TTestMediaParams& params,
                      const String& fileName) {
  LoadTestLibraries();
  const TKindRow& row = Row(kind);
  const String path = PathIn(folder, fileName.empty() ? String(row.FileName) : fileName);
  TWriter(path, row, params).Run();
  return path;
}

String WriteChineseNamedMedia(const String& folder, const TTestMediaParams& params) {
  return WriteTestMedia(folder, TTestMedia::AviMpeg4Mp3, params, "彩条测试视频.avi");
}

String WriteTruncatedMedia(const String& folder, TTestMedia kind, double fraction,
                           const TTestMediaParams& params) {
  const String path =
      WriteTestMedia(folder, kind, params, "truncated" + pl::ExtractFileExt(DefaultFileName(kind)));
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (!error)
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(static_cast<double>(size) * fraction), error);
  if (error) throw pl::Exception("Test media " + path + ": cutting failed: " + error.message());
  return path;
}

String WriteEmptyFile(const String& folder, const String& fileName) {
  const String path = PathIn(folder, fileName);
  if (!std::ofstream(path, std::ios::binary | std::ios::trunc))
    throw pl::Exception("Test media: cannot create " + path);
  return path;
}

String WriteNonMediaFile(const String& folder, const String& fileName) {
  const String path = PathIn(folder, fileName);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "This is a plain text file with a media extension.\nIt holds no audio and no video.\n";
  if (!out) throw pl::Exception("Test media: cannot write " + path);
  return path;
}

String WriteHostileWavHeader(const String& folder, const String& fileName) {
  std::string bytes;
  const auto put = [&](std::uint32_t value, int size) {  // little-endian
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes += "RIFF";
  put(99 - 8, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);      // PCM
  put(1, 2);      // mono
  put(8000, 4);   // samples a second
  put(16000, 4);  // bytes a second
  put(2, 2);      // bytes a sample
  put(16, 2);     // bits a sample
  bytes += "LIST";
  put(0xFA00001A, 4);
  bytes += "INFOINAM";
  put(kHostileTagSize, 4);
  bytes.resize(99, 'x');  // the tag's first bytes, then the file ends
  const String path = PathIn(folder, fileName);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw pl::Exception("Test media: cannot write " + path);
  return path;
}

}  // namespace media::testmedia
