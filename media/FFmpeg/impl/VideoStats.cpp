// The per-frame statistics file of the video outputs.
#include <cmath>
#include <cstdio>

#include "media/FFmpeg/impl/RunSupport.h"

namespace media {

void TCustomFFmpeg::DoVideoStats(TAVOutputStream& ost, int frame_size) {
  if (!Fvstats_file) {
    Fvstats_file = std::fopen(Fvstats_filename.c_str(), "w");
    if (!Fvstats_file) throw FFmpegException("fopen fail: " + Fvstats_filename);
  }
  const AVCodecContext* enc = ost.enc();
  if (!enc || enc->codec_type != AVMEDIA_TYPE_VIDEO) return;
  std::FILE* f = Fvstats_file;
  std::fprintf(f, "frame= %5d q= %2.1f ", ost.frame_number,
               static_cast<double>(ost.coded_quality) / FF_QP2LAMBDA);
  if (enc->flags & AV_CODEC_FLAG_PSNR) {
    const double error = static_cast<double>(ost.coded_error[0]) /
                         (static_cast<double>(enc->width) * enc->height * 255.0 * 255.0);
    std::fprintf(f, "PSNR= %6.2f ", -10.0 * std::log10(error));
  }
  std::fprintf(f, "f_size= %6d ", frame_size);
  const double tick = av_q2d(enc->time_base);
  double t = static_cast<double>(ost.sync_opts) * tick;
  if (t < 0.01) t = 0.01;
  const double bitrate = frame_size * 8.0 / tick / 1000.0;
  const double average = static_cast<double>(Fvideo_size) * 8.0 / t / 1000.0;
  std::fprintf(f, "s_size= %8.0fkB time= %0.3f br= %7.1fkbits/s avg_br= %7.1fkbits/s ",
               static_cast<double>(Fvideo_size) / 1024, t, bitrate, average);
  std::fprintf(f, "type= %c\n",
               ff::av_get_picture_type_char(static_cast<AVPictureType>(ost.coded_pict_type)));
}

}  // namespace media
