#pragma once
// Reading a conversion's result back for the run tests: per stream its type, codec, packet count,
// key flag of the first packet and the time its packets span. Any thread; the libraries of the
// run tests must be loaded.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/String.h"

namespace media::testing {

struct TStreamSummary {
  AVMediaType Type = AVMEDIA_TYPE_UNKNOWN;
  AVCodecID Codec = AV_CODEC_ID_NONE;
  int Packets = 0;
  bool FirstKey = false;
  std::int64_t FirstPts = AV_NOPTS_VALUE;  // microseconds
  std::int64_t EndPts = AV_NOPTS_VALUE;    // microseconds: max(pts + duration)
  std::int64_t Span() const {
    return FirstPts == AV_NOPTS_VALUE || EndPts == AV_NOPTS_VALUE ? 0 : EndPts - FirstPts;
  }
};

// The streams of the file at `path` with what its packets hold; empty when it cannot be opened.
inline std::vector<TStreamSummary> ReadStreams(const pl::String& path) {
  std::vector<TStreamSummary> streams;
  AVFormatContext* ic = nullptr;
  if (ff::avformat_open_input(&ic, path.c_str(), nullptr, nullptr) < 0) return streams;
  if (ff::avformat_find_stream_info(ic, nullptr) < 0) {
    ff::avformat_close_input(&ic);
    return streams;
  }
  for (unsigned i = 0; i < ic->nb_streams; ++i) {
    TStreamSummary s;
    s.Type = ic->streams[i]->codecpar->codec_type;
    s.Codec = ic->streams[i]->codecpar->codec_id;
    streams.push_back(s);
  }
  AVPacket* pkt = ff::av_packet_alloc();
  while (ff::av_read_frame(ic, pkt) >= 0) {
    if (pkt->stream_index < static_cast<int>(streams.size())) {
      TStreamSummary& s = streams[static_cast<std::size_t>(pkt->stream_index)];
      const AVRational tb = ic->streams[pkt->stream_index]->time_base;
      const std::int64_t t = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
      if (s.Packets == 0) s.FirstKey = (pkt->flags & AV_PKT_FLAG_KEY) != 0;
      ++s.Packets;
      if (t != AV_NOPTS_VALUE) {
        const std::int64_t start = ff::av_rescale_q(t, tb, AV_TIME_BASE_Q);
        const std::int64_t end = ff::av_rescale_q(t + pkt->duration, tb, AV_TIME_BASE_Q);
        s.FirstPts = s.FirstPts == AV_NOPTS_VALUE ? start : std::min(s.FirstPts, start);
        s.EndPts = s.EndPts == AV_NOPTS_VALUE ? end : std::max(s.EndPts, end);
      }
    }
    ff::av_packet_unref(pkt);
  }
  ff::av_packet_free(&pkt);
  ff::avformat_close_input(&ic);
  return streams;
}

// The first stream of `type`, or null.
inline const TStreamSummary* StreamOf(const std::vector<TStreamSummary>& streams,
                                      AVMediaType type) {
  for (const TStreamSummary& s : streams)
    if (s.Type == type) return &s;
  return nullptr;
}

}  // namespace media::testing
