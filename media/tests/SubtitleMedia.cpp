#include "media/tests/SubtitleMedia.h"

#include <array>
#include <cstring>
#include <vector>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "media/tests/MediaOutput.h"
#include "media/tests/TestMedia.h"

namespace media::testmedia {
namespace {

constexpr const char* kLabel = "Bitmap subtitles";
constexpr int kCanvasWidth = 720;
constexpr int kCanvasHeight = 576;
constexpr int kRectWidth = 64;
constexpr int kRectHeight = 16;
// Transparent, white, black and grey, as ARGB.
constexpr std::array<std::uint32_t, 4> kPalette = {0x00000000u, 0xFFFFFFFFu, 0xFF000000u,
                                                   0xFF808080u};

// Encodes one cue: a white box with a black frame and a grey stripe whose row depends on `cue`.
void WriteCue(TMediaOutput& out, AVCodecContext* c, AVStream* st, const TBitmapCue& cue, int n) {
  std::vector<std::uint8_t> pixels(kRectWidth * kRectHeight, 1);
  for (int y = 0; y < kRectHeight; ++y)
    for (int x = 0; x < kRectWidth; ++x) {
      std::uint8_t& p = pixels[static_cast<std::size_t>(y * kRectWidth + x)];
      if (y == 0 || x == 0 || y == kRectHeight - 1 || x == kRectWidth - 1) p = 2;
      if (y == 4 + 2 * n) p = 3;
    }
  std::array<std::uint32_t, 4> palette = kPalette;

  AVSubtitleRect rect{};
  rect.type = SUBTITLE_BITMAP;
  rect.x = 100;
  rect.y = 400;
  rect.w = kRectWidth;
  rect.h = kRectHeight;
  rect.nb_colors = static_cast<int>(palette.size());
  rect.data[0] = pixels.data();
  rect.linesize[0] = kRectWidth;
  rect.data[1] = reinterpret_cast<std::uint8_t*>(palette.data());
  rect.linesize[1] = static_cast<int>(palette.size() * 4);
  AVSubtitleRect* rects[] = {&rect};
  AVSubtitle sub{};
  sub.start_display_time = 0;
  sub.end_display_time = cue.DurationMs;
  sub.num_rects = 1;
  sub.rects = rects;
  sub.pts = cue.StartMs * 1000;

  std::vector<std::uint8_t> buffer(65536);
  const int size =
      ff::avcodec_encode_subtitle(c, buffer.data(), static_cast<int>(buffer.size()), &sub);
  out.Check(size, "encoding a subtitle");
  AVPacket* packet = out.Packet();
  out.Check(ff::av_new_packet(packet, size), "allocating a packet");
  std::memcpy(packet->data, buffer.data(), static_cast<std::size_t>(size));
  packet->pts = packet->dts = cue.StartMs;
  packet->duration = cue.DurationMs;
  packet->flags |= AV_PKT_FLAG_KEY;
  out.Write(st, AVRational{1, 1000});
}

}  // namespace

pl::String WriteBitmapSubtitles(const pl::String& folder, const pl::String& fileName) {
  LoadTestLibraries();
  const pl::String path = folder + "/" + fileName;
  const AVCodec* codec = FindEncoder(kLabel, "dvdsub");
  TMediaOutput out(kLabel, path, "matroska");
  AVCodecContext* c = out.NewEncoder(codec);
  c->time_base = {1, 1000};
  c->width = kCanvasWidth;
  c->height = kCanvasHeight;
  AVStream* st = out.AddEncoded(c, codec);
  out.Begin();
  int n = 0;
  for (const TBitmapCue& cue : kBitmapCues) WriteCue(out, c, st, cue, n++);
  out.End();
  return path;
}

}  // namespace media::testmedia
