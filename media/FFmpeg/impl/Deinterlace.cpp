// Vertical 5-tap deinterlacing of planar 8-bit pictures.
#include "media/FFmpeg/impl/Deinterlace.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace media {

namespace {

// True for planar YUV (or gray) formats whose components are 8-bit samples of their own planes.
bool IsPlanar8Bit(const AVPixFmtDescriptor* desc) {
  if (!desc || desc->nb_components == 0) return false;
  constexpr std::uint64_t kRefused = AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_HWACCEL |
                                     AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM |
                                     AV_PIX_FMT_FLAG_FLOAT | AV_PIX_FMT_FLAG_BAYER;
  if (desc->flags & kRefused) return false;
  if (desc->nb_components > 1 && !(desc->flags & AV_PIX_FMT_FLAG_PLANAR)) return false;
  for (int c = 0; c < desc->nb_components; ++c) {
    const AVComponentDescriptor& comp = desc->comp[c];
    if (comp.depth != 8 || comp.step != 1 || comp.shift != 0 || comp.offset != 0) return false;
  }
  return true;
}

// One plane: even lines copied, odd lines filtered from the two lines above and below.
void DeinterlacePlane(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                      int width, int height) {
  auto line = [&](int y) { return src + std::ptrdiff_t{std::clamp(y, 0, height - 1)} * srcPitch; };
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = dst + std::ptrdiff_t{y} * dstPitch;
    if (y % 2 == 0) {
      std::memcpy(out, line(y), static_cast<std::size_t>(width));
      continue;
    }
    const std::uint8_t* m2 = line(y - 2);
    const std::uint8_t* m1 = line(y - 1);
    const std::uint8_t* c0 = line(y);
    const std::uint8_t* p1 = line(y + 1);
    const std::uint8_t* p2 = line(y + 2);
    for (int x = 0; x < width; ++x) {
      const int sum = -m2[x] + 4 * m1[x] + 2 * c0[x] + 4 * p1[x] - p2[x];
      out[x] = static_cast<std::uint8_t>(std::clamp((sum + 4) >> 3, 0, 255));
    }
  }
}

}  // namespace

int Deinterlace(const TAVPicture& dst, const TAVPicture& src, AVPixelFormat pix_fmt, int width,
                int height) {
  const AVPixFmtDescriptor* desc = ff::av_pix_fmt_desc_get(pix_fmt);
  if (!IsPlanar8Bit(desc) || width <= 0 || height <= 0 || width % 4 != 0 || height % 4 != 0)
    return AVERROR(EINVAL);
  int planes = 0;
  for (int c = 0; c < desc->nb_components; ++c) planes = std::max(planes, desc->comp[c].plane + 1);
  for (int p = 0; p < planes; ++p)
    if (!src.data[p] || !dst.data[p]) return AVERROR(EINVAL);
  for (int p = 0; p < planes; ++p) {
    const bool chroma = p == 1 || p == 2;
    const int w = chroma ? -((-width) >> desc->log2_chroma_w) : width;
    const int h = chroma ? -((-height) >> desc->log2_chroma_h) : height;
    DeinterlacePlane(dst.data[p], dst.linesize[p], src.data[p], src.linesize[p], w, h);
  }
  return 0;
}

}  // namespace media
