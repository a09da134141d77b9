// The progress report of the conversion run: frame count, speed, quantiser, size, output time
// and bit rate as the progress event or a log line, and the size summary at the end.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "media/FFmpeg/impl/RunSupport.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {

constexpr double kLambdaPerQp = 118.0;

// The report text: pieces appended with C formatting, cut at 1023 bytes.
class TReportText {
 public:
  [[gnu::format(printf, 2, 3)]] void Append(const char* format, ...) {
    const std::size_t used = std::strlen(text_);
    if (used + 1 >= sizeof text_) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text_ + used, sizeof text_ - used, format, args);
    va_end(args);
  }
  String Text() const { return text_; }

 private:
  char text_[1024] = {};
};

double Psnr(double d) { return -10.0 * std::log10(d); }

// Quality shown for an output stream: the last packet's quantiser, -1 for a stream copy.
float StreamQuality(const TAVOutputStream& ost) {
  return ost.encoding_needed ? static_cast<float>(ost.coded_quality / kLambdaPerQp) : -1.0f;
}

}  // namespace

void TCustomFFmpeg::PrintReport(TTranscodeRun& run, int file_index, bool is_last) {
  int frameNumber = -1;
  int fps = -1;
  float quality = -1.0f;

  std::int64_t totalSize = 0;
  const AVFormatContext* oc = run.nb_output_files > 0 ? run.output_files[0] : nullptr;
  if (oc && oc->pb) {
    totalSize = ff::avio_size(oc->pb);
    if (totalSize < 0) totalSize = std::max<std::int64_t>(ff::avio_seek(oc->pb, 0, SEEK_CUR), 0);
  }

  TReportText text;
  double tMin = 1e10;
  // Subtitle streams end at their last cue: they set the output time only without audio or video.
  double subtitleMin = 1e10;
  bool videoCounted = false;
  for (int i = 0; i < run.nb_ostreams; ++i) {
    TAVOutputStream& ost = *run.ost_table[i];
    const AVCodecContext* enc = ost.enc();
    const bool video = run::OutputType(ost) == AVMEDIA_TYPE_VIDEO;
    if (videoCounted && video) {
      text.Append("q=%2.1f ", StreamQuality(ost));
    } else if (!videoCounted && video && ost.show_fps == 1) {
      const float elapsed = static_cast<float>(ff::av_gettime() - Ftimer_start) / 1000000.0f;
      frameNumber = ost.frame_number;
      if (frameNumber < 1) return;  // nothing before the first frame reaches the encoder
      fps = elapsed > 1 ? static_cast<int>(pl::Trunc(frameNumber / elapsed + 0.5)) : 0;
      quality = StreamQuality(ost);
      text.Append("frame=%5d fps=%3d q=%3.1f ", frameNumber, fps, quality);
      if (is_last) text.Append("L");
      if (Fqp_hist) {
        const std::int64_t qp = pl::Round(ost.coded_quality / kLambdaPerQp);
        if (qp >= 0 && qp < static_cast<std::int64_t>(Fqp_histogram.size())) ++Fqp_histogram[qp];
        for (int j = 0; j < 32; ++j)
          text.Append("%X", static_cast<int>(pl::Round(std::log10(Fqp_histogram[j] + 1.0) /
                                                       std::log10(2.0))));
      }
      if (enc && (enc->flags & AV_CODEC_FLAG_PSNR)) {
        double errorSum = 0;
        double scaleSum = 0;
        text.Append("PSNR=");
        for (int j = 0; j < 3; ++j) {
          double error;
          double scale = static_cast<double>(enc->width) * enc->height * 255.0 * 255.0;
          if (is_last) {
            error = static_cast<double>(enc->error[j]);
            scale *= frameNumber;
          } else {
            error = static_cast<double>(ost.coded_error[j]);
          }
          if (j) scale /= 4;
          errorSum += error;
          scaleSum += scale;
          text.Append("%c:%2.2f ", "YUV"[j], Psnr(error / scale));
        }
        text.Append("*:%2.2f ", Psnr(errorSum / scaleSum));
      }
      videoCounted = true;
    }
    if (ost.mux && ost.st) {
      // How far the stream has come: what its encoder was fed counts, not only what it gave back,
      // so the time moves with the conversion while an encoder holds pictures in its look-ahead.
      const std::int64_t end = std::max(ost.mux->end_pos, ost.mux->sent_end);
      const double pts = static_cast<double>(end) * av_q2d(ost.st->time_base);
      double& min = run::OutputType(ost) == AVMEDIA_TYPE_SUBTITLE ? subtitleMin : tMin;
      if (pts > 0 && pts < min) min = pts;
    }
  }
  if (tMin >= 1e10) tMin = subtitleMin;
  // No stream has written anything yet: the floor applies.
  if (tMin >= 1e10 || tMin < 0.01) tMin = 0.01;
  // Within a run the output time never goes back.
  tMin = std::max(tMin, run.reported_time);
  run.reported_time = tMin;

  if (FOnProgress || Fverbose > 0 || is_last) {
    const double bitrate = static_cast<double>(totalSize) * 8 / tMin / 1000.0;
    text.Append("size=%8.0fkB time=%0.2f bitrate=%6.1fkbits/s", totalSize / 1024.0, tMin,
                bitrate);
    if (Fnb_frames_dup || Fnb_frames_drop) {
      text.Append(" dup=%d drop=%d", Fnb_frames_dup, Fnb_frames_drop);
      if (FShowDupOrDrop && Fverbose >= 0 && FOnProgress) {
        FShowDupOrDrop = false;
        GetFFLogger()->Log(this, llVerbose, text.Text());
      }
    }
    if (FOnProgress)
      FOnProgress(this, file_index, frameNumber, fps, quality, static_cast<float>(bitrate),
                  totalSize, pl::Trunc(tMin * 1000000.0), FTotalOutputDuration);
    else if (Fverbose >= 0)
      GetFFLogger()->Log(this, llVerbose, text.Text());
  }

  if (is_last && Fverbose >= 0) {
    const double raw = static_cast<double>(Fvideo_size + Faudio_size + Fextra_size);
    char summary[256];
    std::snprintf(summary, sizeof summary,
                  "video:%1.0fkB audio:%1.0fkB global headers:%1.0fkB muxing overhead %f%%",
                  Fvideo_size / 1024.0, Faudio_size / 1024.0, Fextra_size / 1024.0,
                  (static_cast<double>(totalSize) - raw) * 100.0 / raw);
    GetFFLogger()->Log(this, llVerbose, summary);
  }
}

}  // namespace media
