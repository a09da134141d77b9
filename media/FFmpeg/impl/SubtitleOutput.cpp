// Subtitle encoding of one subtitle output stream: the subtitle's times, the encoder call into
// the engine's subtitle buffer and the packets (two for DVB: draw, then clear).
#include <cstdint>
#include <cstring>

#include "media/FFmpeg/impl/RunSupport.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {

constexpr AVRational kMilliseconds{1, 1000};

// Why the encoder cannot take the subtitle's rectangles, or empty when it can. A bitmap encoder
// needs pictures with a palette, a text encoder the text form the library's decoders give (ASS).
String RectangleMismatch(const AVCodecContext* enc, const AVSubtitle& sub) {
  const AVCodecDescriptor* desc = ff::avcodec_descriptor_get(enc->codec_id);
  const bool bitmap = desc && (desc->props & AV_CODEC_PROP_BITMAP_SUB);
  const bool text = desc && (desc->props & AV_CODEC_PROP_TEXT_SUB);
  for (unsigned i = 0; i < sub.num_rects; ++i) {
    const AVSubtitleRect* rect = sub.rects ? sub.rects[i] : nullptr;
    if (!rect) return "it has a missing rectangle";
    if (bitmap && (rect->type != SUBTITLE_BITMAP || !rect->data[0] || !rect->data[1]))
      return "the encoder takes bitmap subtitles, the subtitle holds text";
    if (text && (rect->type != SUBTITLE_ASS || !rect->ass))
      return "the encoder takes text subtitles, the subtitle holds a bitmap";
  }
  return {};
}

// Sets the rectangle count for the time of one encoder call and gives the subtitle its own back.
struct TRectCount {
  AVSubtitle* sub;
  unsigned saved;
  ~TRectCount() { sub->num_rects = saved; }
};

}  // namespace

void TCustomFFmpeg::DoSubtitleOut(AVFormatContext* os, TAVOutputStream& ost, TAVInputStream& ist,
                                  AVSubtitle* sub, std::int64_t pts) {
  if (pts == AV_NOPTS_VALUE) {
    const char* text = "Subtitle packets must have a pts";
    if (Fexit_on_error) throw FFmpegException(text);
    GetFFLogger()->Log(this, llError, text);
    return;
  }
  AVCodecContext* enc = ost.enc();
  const String mismatch = RectangleMismatch(enc, *sub);
  if (!mismatch.empty()) {
    GetFFLogger()->Log(this, llError,
                       pl::Format("Output stream #%d.%d (%s): %s",
                                  {ost.file_index, ost.index,
                                   String(ff::avcodec_get_name(enc->codec_id)), mismatch}));
    throw FFmpegException("Subtitle encoding failed");
  }
  if (!Fsubtitle_out) {
    Fsubtitle_out = static_cast<std::uint8_t*>(ff::av_malloc(kSubtitleOutSize));
    if (!Fsubtitle_out) throw FFmpegException("Out of memory");
  }

  // DVB: the first packet draws the subtitle, the second (without rectangles) clears it.
  const bool dvb = enc->codec_id == AV_CODEC_ID_DVB_SUBTITLE;
  const int count = dvb ? 2 : 1;
  const AVRational streamBase = ost.st->time_base;
  for (int i = 0; i < count; ++i) {
    sub->pts = ff::av_rescale_q(pts, ist.st->time_base, AV_TIME_BASE_Q) +
               ff::av_rescale_q(sub->start_display_time, kMilliseconds, AV_TIME_BASE_Q);
    sub->end_display_time -= sub->start_display_time;
    sub->start_display_time = 0;
    int size;
    {
      TRectCount rects{sub, sub->num_rects};
      if (i == 1) sub->num_rects = 0;
      size = ff::avcodec_encode_subtitle(enc, Fsubtitle_out, kSubtitleOutSize, sub);
    }
    if (size < 0) {
      GetFFLogger()->Log(this, llError, FormatAVError("avcodec_encode_subtitle()", size));
      throw FFmpegException("Subtitle encoding failed");
    }
    if (size == 0) continue;  // nothing to show (an empty text event)

    run::TPacketPtr pkt = run::NewPacket();
    if (ff::av_new_packet(pkt.get(), size) < 0) throw FFmpegException("Out of memory");
    std::memcpy(pkt->data, Fsubtitle_out, static_cast<std::size_t>(size));
    pkt->stream_index = ost.index;
    pkt->pts = ff::av_rescale_q(sub->pts, AV_TIME_BASE_Q, streamBase);
    if (dvb) {
      const std::uint32_t shown = i == 0 ? sub->start_display_time : sub->end_display_time;
      pkt->pts += ff::av_rescale_q(shown, kMilliseconds, streamBase);
    } else if (sub->end_display_time != 0 && sub->end_display_time != UINT32_MAX) {
      // The cue's end, when known: containers keep it as the packet's duration.
      pkt->duration = ff::av_rescale_q(sub->end_display_time, kMilliseconds, streamBase);
    }
    pkt->dts = pkt->pts;
    WriteFrame(os, pkt.get(), ost);
  }
}

}  // namespace media
