#include "media/FFmpeg/EncoderFormats.h"

#include <climits>
#include <cstdlib>
#include <ctime>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "platform/core/Format.h"

namespace media {
namespace {

// Whether `value` is in the list that ends with `end`.
template <class T>
bool Listed(const T* list, T value, T end) {
  for (const T* p = list; *p != end; ++p)
    if (*p == value) return true;
  return false;
}

// "YYYY-MM-DDTHH:MM:SS.uuuuuuZ" of a time in microseconds since 1970 (UTC).
pl::String CreationTimeText(std::int64_t us) {
  const std::time_t seconds = static_cast<std::time_t>(us / 1000000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return pl::Format("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.6dZ",
                    {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                     utc.tm_sec, static_cast<int>(us % 1000000)});
}

// Adds one stream to `oc` with the parameters of `in` and a new encoder context of them.
int CopyFeedStream(AVFormatContext* oc, const AVStream& in, bool audioStreamCopy,
                   bool videoStreamCopy, std::vector<TFeedStream>& streams) {
  TCodecContextPtr codec(ff::avcodec_alloc_context3(nullptr));
  if (!codec) throw FFmpegException("avcodec_alloc_context failed");
  int rc = ff::avcodec_parameters_to_context(codec.get(), in.codecpar);
  if (rc < 0) return rc;
  AVStream* st = ff::avformat_new_stream(oc, nullptr);
  if (!st) return AVERROR(ENOMEM);
  rc = ff::avcodec_parameters_copy(st->codecpar, in.codecpar);
  if (rc < 0) return rc;
  st->time_base = in.time_base;
  st->avg_frame_rate = in.avg_frame_rate;
  st->r_frame_rate = in.r_frame_rate;
  st->sample_aspect_ratio = in.sample_aspect_ratio;
  st->disposition = in.disposition;
  ff::av_dict_copy(&st->metadata, in.metadata, 0);
  codec->time_base = in.time_base;

  const AVCodec* encoder = ff::avcodec_find_encoder(codec->codec_id);
  bool copy = false;
  if (codec->codec_type == AVMEDIA_TYPE_AUDIO) {
    copy = audioStreamCopy;
    if (!copy) ChooseSampleFmt(codec.get(), encoder);
  } else if (codec->codec_type == AVMEDIA_TYPE_VIDEO) {
    copy = videoStreamCopy;
    if (!copy) ChoosePixelFmt(codec.get(), encoder);
  }
  streams.push_back({st, std::move(codec), copy});
  return 0;
}

}  // namespace

void ChooseSampleFmt(AVCodecContext* context, const AVCodec* codec) {
  if (!codec || !codec->sample_fmts) return;
  if (Listed(codec->sample_fmts, context->sample_fmt, AV_SAMPLE_FMT_NONE)) return;
  context->sample_fmt = codec->sample_fmts[0];
}

void ChooseSampleRate(AVCodecContext* context, const AVCodec* codec, pl::TObject* sender) {
  if (!codec || !codec->supported_samplerates) return;
  std::int64_t bestDistance = INT_MAX;
  int best = 0;
  for (const int* rate = codec->supported_samplerates; *rate != 0; ++rate) {
    const std::int64_t distance = std::llabs(std::int64_t{context->sample_rate} - *rate);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = *rate;
    }
  }
  if (bestDistance != 0)
    GetFFLogger()->Log(sender, llWarning,
                       "Requested sampling rate unsupported using closest supported (%d)", {best});
  context->sample_rate = best;
}

void ChoosePixelFmt(AVCodecContext* context, const AVCodec* codec) {
  if (!codec || !codec->pix_fmts) return;
  if (Listed(codec->pix_fmts, context->pix_fmt, AV_PIX_FMT_NONE)) return;
  if (context->codec_id == AV_CODEC_ID_MJPEG &&
      context->strict_std_compliance <= FF_COMPLIANCE_UNOFFICIAL &&
      (context->pix_fmt == AV_PIX_FMT_YUV420P || context->pix_fmt == AV_PIX_FMT_YUV422P))
    return;
  context->pix_fmt = codec->pix_fmts[0];
}

void TCodecContextDeleter::operator()(AVCodecContext* context) const {
  ff::avcodec_free_context(&context);
}

int ReadFFServerStreams(AVFormatContext* oc, const pl::String& url, bool audioStreamCopy,
                        bool videoStreamCopy, std::vector<TFeedStream>& streams) {
  AVFormatContext* feed = nullptr;
  int rc = UnicodeOpenInput(&feed, url.c_str(), nullptr, nullptr);
  if (rc < 0) return rc;
  struct TCloser {
    AVFormatContext*& Feed;
    ~TCloser() { UnicodeCloseInput(&Feed); }
  } closer{feed};

  bool bitExact = false;
  for (unsigned i = 0; i < feed->nb_streams; ++i) {
    rc = CopyFeedStream(oc, *feed->streams[i], audioStreamCopy, videoStreamCopy, streams);
    if (rc < 0) return rc;
    if (streams.back().Codec->flags & AV_CODEC_FLAG_BITEXACT) bitExact = true;
  }
  if (!bitExact) {
    rc = ff::av_dict_set(&oc->metadata, "creation_time",
                         CreationTimeText(ff::av_gettime()).c_str(), 0);
    if (rc < 0) return rc;
  }
  return 0;
}

}  // namespace media
