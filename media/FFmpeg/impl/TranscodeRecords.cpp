// Release of the per-run records' FFmpeg objects.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

TAVInputStream::~TAVInputStream() { Release(); }

void TAVInputStream::Release() {
  if (!ff::av_frame_free) return;  // libraries gone: nothing of theirs can be held
  ff::av_frame_free(&decoded);
  ff::av_frame_free(&picref);
  ff::av_frame_free(&filter_frame);
  ff::swr_free(&to_s16);
  ff::av_channel_layout_uninit(&to_s16_layout);
  ff::av_channel_layout_uninit(&audio_layout);
}

AVCodecContext* TAVInputStream::dec() const { return codec ? codec->ctx : nullptr; }

TOutputMux::~TOutputMux() { Release(); }

void TOutputMux::Release() {
  if (ff::avcodec_free_context) ff::avcodec_free_context(&reopen_settings);
}

TAVOutputStream::~TAVOutputStream() { Release(); }

void TAVOutputStream::Release() {
  if (logfile) {
    std::fclose(logfile);
    logfile = nullptr;
  }
  if (!ff::av_frame_free) return;
  ff::av_frame_free(&pict_tmp);
  ff::av_frame_free(&audio_frame);
  ff::sws_freeContext(img_resample_ctx);
  img_resample_ctx = nullptr;
  ff::swr_free(&resample);
  ff::swr_free(&reformat_ctx);
  if (fifo) ff::av_audio_fifo_free(fifo);
  fifo = nullptr;
}

AVCodecContext* TAVOutputStream::enc() const { return codec ? codec->ctx : nullptr; }

}  // namespace media
