#pragma once
// Shared by the hook tests: an engine with the hook steps and state made public, pictures made
// in memory (owned frames filled by a rule) and plane comparisons. Test thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "media/FFmpeg/tests/RunTestSupport.h"
#include "platform/core/Exceptions.h"

namespace media::testing {

class THookEngine : public TRunEngine {
 public:
  using TCustomFFmpeg::Fdo_deinterlace;
  using TCustomFFmpeg::FFirstHook;
  using TCustomFFmpeg::FHookBuf;
  using TCustomFFmpeg::FHookFrameNumber;
  using TCustomFFmpeg::FOnCustomHook;
  using TCustomFFmpeg::FPostContext;
  using TCustomFFmpeg::FPostHooks;
  using TCustomFFmpeg::Fusing_vhook;
  using TCustomFFmpeg::PreProcessVideo;
  using TCustomFFmpeg::RunCustomHook;
  using TCustomFFmpeg::RunPostHooks;
};


// Bytes per row and rows of plane `p` of a picture of that format and size (0 x 0 past the last).
inline std::pair<int, int> PlaneSize(AVPixelFormat fmt, int width, int height, int p) {
  const AVPixFmtDescriptor* desc = ff::av_pix_fmt_desc_get(fmt);
  for (int c = 0; c < desc->nb_components; ++c) {
    if (desc->comp[c].plane != p) continue;
    const bool chroma = p == 1 || p == 2;
    const int w = chroma ? -((-width) >> desc->log2_chroma_w) : width;
    const int h = chroma ? -((-height) >> desc->log2_chroma_h) : height;
    return {w * desc->comp[c].step, h};
  }
  return {0, 0};
}

// A refcounted picture whose byte at (plane, x, y) is value(plane, x, y).
inline TAVFramePtr MakePicture(AVPixelFormat fmt, int width, int height,
                             const std::function<std::uint8_t(int, int, int)>& value) {
  TAVFramePtr frame(ff::av_frame_alloc());
  if (!frame) throw pl::Exception("av_frame_alloc failed");
  frame->format = fmt;
  frame->width = width;
  frame->height = height;
  if (ff::av_frame_get_buffer(frame.get(), 0) < 0) throw pl::Exception("av_frame_get_buffer failed");
  for (int p = 0; p < 4; ++p) {
    const auto [bytes, rows] = PlaneSize(fmt, width, height, p);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < bytes; ++x) frame->data[p][y * frame->linesize[p] + x] = value(p, x, y);
  }
  return frame;
}

// The visible bytes of plane `p`, row after row.
inline std::vector<std::uint8_t> PlaneBytes(const AVFrame& frame, int p) {
  const auto [bytes, rows] = PlaneSize(static_cast<AVPixelFormat>(frame.format), frame.width,
                                       frame.height, p);
  std::vector<std::uint8_t> out;
  for (int y = 0; y < rows; ++y)
    out.insert(out.end(), frame.data[p] + y * frame.linesize[p],
               frame.data[p] + y * frame.linesize[p] + bytes);
  return out;
}

// Every plane's bytes.
inline std::vector<std::vector<std::uint8_t>> PictureBytes(const AVFrame& frame) {
  std::vector<std::vector<std::uint8_t>> planes;
  for (int p = 0; p < 4; ++p) planes.push_back(PlaneBytes(frame, p));
  return planes;
}

}  // namespace media::testing
