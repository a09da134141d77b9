#include "media/tests/SoundOnset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Exceptions.h"

namespace media::testmedia {
namespace {

// Sample i of the first channel of a decoded audio frame, as a fraction of full scale.
double FirstChannelSample(const AVFrame& frame, int i) {
  const auto format = static_cast<AVSampleFormat>(frame.format);
  const int step = ff::av_sample_fmt_is_planar(format) ? 1 : frame.ch_layout.nb_channels;
  const std::uint8_t* data = frame.data[0];
  switch (ff::av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_S16: return reinterpret_cast<const std::int16_t*>(data)[i * step] / 32768.0;
    case AV_SAMPLE_FMT_S32: return reinterpret_cast<const std::int32_t*>(data)[i * step] / 2147483648.0;
    case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(data)[i * step];
    case AV_SAMPLE_FMT_DBL: return reinterpret_cast<const double*>(data)[i * step];
    default: throw pl::Exception("sound onset: unsupported sample format");
  }
}

// The opened file with the decoder of its audio stream.
struct TOnsetInput {
  AVFormatContext* ic = nullptr;
  AVCodecContext* dec = nullptr;
  AVPacket* pkt = ff::av_packet_alloc();
  AVFrame* frame = ff::av_frame_alloc();
  TOnsetInput() = default;
  TOnsetInput(const TOnsetInput&) = delete;
  TOnsetInput& operator=(const TOnsetInput&) = delete;
  ~TOnsetInput() {
    ff::av_frame_free(&frame);
    ff::av_packet_free(&pkt);
    ff::avcodec_free_context(&dec);
    ff::avformat_close_input(&ic);
  }
};

}  // namespace

double SoundOnsetAfterPicture(const pl::String& path, double level) {
  LoadTestLibraries();
  const pl::String label = "sound onset in " + path + ": ";
  TOnsetInput in;
  if (!in.pkt || !in.frame) throw pl::Exception(label + "out of memory");
  if (ff::avformat_open_input(&in.ic, path.c_str(), nullptr, nullptr) < 0 ||
      ff::avformat_find_stream_info(in.ic, nullptr) < 0)
    throw pl::Exception(label + "the file does not open");
  const int audio = ff::av_find_best_stream(in.ic, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (audio < 0) throw pl::Exception(label + "no audio stream");
  const AVStream* sound = in.ic->streams[audio];
  const AVCodec* codec = ff::avcodec_find_decoder(sound->codecpar->codec_id);
  in.dec = codec ? ff::avcodec_alloc_context3(codec) : nullptr;
  if (!in.dec || ff::avcodec_parameters_to_context(in.dec, sound->codecpar) < 0)
    throw pl::Exception(label + "no decoder for the audio");
  in.dec->pkt_timebase = sound->time_base;
  if (ff::avcodec_open2(in.dec, codec, nullptr) < 0)
    throw pl::Exception(label + "the audio decoder does not open");

  constexpr double kNone = std::numeric_limits<double>::infinity();
  double picture = kNone;
  double onset = kNone;
  const auto receive = [&] {
    while (ff::avcodec_receive_frame(in.dec, in.frame) >= 0) {
      const std::int64_t ts = in.frame->best_effort_timestamp;
      for (int i = 0; onset == kNone && ts != AV_NOPTS_VALUE && i < in.frame->nb_samples; ++i)
        if (std::fabs(FirstChannelSample(*in.frame, i)) >= level)
          onset = static_cast<double>(ts) * av_q2d(sound->time_base) +
                  static_cast<double>(i) / in.frame->sample_rate;
      ff::av_frame_unref(in.frame);
    }
  };
  while (ff::av_read_frame(in.ic, in.pkt) >= 0) {
    const AVStream* st = in.ic->streams[in.pkt->stream_index];
    if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && in.pkt->pts != AV_NOPTS_VALUE)
      picture = std::min(picture, static_cast<double>(in.pkt->pts) * av_q2d(st->time_base));
    else if (in.pkt->stream_index == audio && ff::avcodec_send_packet(in.dec, in.pkt) >= 0)
      receive();
    ff::av_packet_unref(in.pkt);
  }
  if (ff::avcodec_send_packet(in.dec, nullptr) >= 0) receive();
  if (picture == kNone) throw pl::Exception(label + "no picture");
  if (onset == kNone) throw pl::Exception(label + "the sound never gets that loud");
  return onset - picture;
}

}  // namespace media::testmedia
