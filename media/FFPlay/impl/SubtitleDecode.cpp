// The subtitle thread: bitmap subtitles from subtitleq into the subtitle queue, their palettes
// turned into AYUV for blending.
#include "media/FFPlay/DecodeSupport.h"
#include "media/FFPlay/VideoState.h"

namespace media {

void TVideoState::SubtitleThread() {
  AVPacket* pkt = ff::av_packet_alloc();
  while (pkt) {
    while (paused && !subtitleq.abort_request && !seek_paused) pl::Sleep(10);
    if (subtitleq.Get(pkt, true) < 0) break;
    if (IsFlushPacket(pkt)) {
      ff::av_packet_unref(pkt);
      ff::avcodec_flush_buffers(subtitle_codec);
      continue;
    }
    {
      std::unique_lock lock(subpq_mutex);
      subpq_cond.wait(lock, [&] {
        return subpq_size < SUBPICTURE_QUEUE_SIZE || subtitleq.abort_request != 0;
      });
    }
    if (subtitleq.abort_request) break;

    const double pts =
        pkt->pts == AV_NOPTS_VALUE ? 0 : static_cast<double>(pkt->pts) * av_q2d(subtitle_st->time_base);
    TQueuedSubtitle& slot = subpq[subpq_windex];
    int got = 0;
    const int ret = ff::avcodec_decode_subtitle2(subtitle_codec, &slot.subtitle, &got, pkt);
    ff::av_packet_unref(pkt);
    if (ret < 0 || !got) continue;
    if (slot.subtitle.format != 0) {  // text subtitles are decoded but not shown
      ff::avsubtitle_free(&slot.subtitle);
      continue;
    }
    slot.pts = pts;
    ConvertSubtitlePalette(slot.subtitle);
    subpq_windex = (subpq_windex + 1) % SUBPICTURE_QUEUE_SIZE;
    std::lock_guard lock(subpq_mutex);
    subpq_size += 1;
  }
  ff::av_packet_free(&pkt);
}

}  // namespace media
