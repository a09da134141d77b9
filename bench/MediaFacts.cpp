#include "bench/MediaFacts.h"

#include "media/AVProbe/AVProbe.h"
#include "media/FFmpegLoader/FFmpegBinding.h"

namespace bench {
namespace {

pl::String CodecOf(AVFormatContext* context, int streamIndex) {
  if (streamIndex < 0) return {};
  return ff::avcodec_get_name(context->streams[streamIndex]->codecpar->codec_id);
}

std::int64_t CountPackets(AVFormatContext* context, int streamIndex) {
  if (streamIndex < 0) return 0;
  AVPacket* packet = ff::av_packet_alloc();
  if (!packet) return 0;
  std::int64_t count = 0;
  while (ff::av_read_frame(context, packet) >= 0) {
    if (packet->stream_index == streamIndex) ++count;
    ff::av_packet_unref(packet);
  }
  ff::av_packet_free(&packet);
  return count;
}

}  // namespace

MediaFacts ReadMediaFacts(const pl::String& fileName) {
  MediaFacts facts;
  media::TCustomAVProbe probe(nullptr);
  if (!probe.LoadFile(fileName)) {
    facts.error = probe.LastErrMsg();
    return facts;
  }
  AVFormatContext* context = probe.FileHandle();
  facts.ok = true;
  facts.videoCodec = CodecOf(context, probe.FirstVideoStreamIndex());
  facts.audioCodec = CodecOf(context, probe.FirstAudioStreamIndex());
  const std::int64_t duration = probe.FileStreamInfo().Duration;
  facts.seconds = duration > 0 ? duration / 1e6 : 0;
  facts.videoFrames = CountPackets(context, probe.FirstVideoStreamIndex());
  return facts;
}

}  // namespace bench
