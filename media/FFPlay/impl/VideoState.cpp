// The state's life (construction, teardown) and the owner's default calls.
#include "media/FFPlay/VideoState.h"

#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "media/FFmpegLoader/SDLBinding.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"

namespace media {

// ---- TPlayerOwner ----

void TPlayerOwner::ReportError(const String& text, bool store) {
  GetFFLogger()->Log(Sender(), llError, text);
  if (store) FLastErrMsg = text;
}

bool TPlayerOwner::DoHook(AVFrame* /*picture*/, double /*pts*/) { return false; }

void TPlayerOwner::RequestAllocPicture(TVideoState& is) { is.AllocPicture(); }

void TPlayerOwner::PostRefresh(TVideoState& is) {
  is.VideoRefreshTimer(true);
  is.refresh = 0;
}

void TPlayerOwner::ResetPlayState() {
  Fstep = false;
  Fwanted_stream.fill(-1);
  Fseek_by_bytes = -1;
  Fstart_time = AV_NOPTS_VALUE;
  FVerticalFlip = false;
  FSeekEvent.SetEvent();
  FSeeking = false;
}

// ---- TVideoState ----

TVideoState::TVideoState(TPlayerOwner* owner)
    : sample_array(SAMPLE_ARRAY_SIZE, 0), Owner(owner) {}

std::int64_t TVideoState::GetTime() const {
  return TimeSource ? TimeSource() : ff::av_gettime();
}

void TVideoState::JoinThreads() {
  if (!parse_tid.joinable() && !video_tid.joinable() && !subtitle_tid.joinable() &&
      !refresh_tid.joinable() && audio_dev == 0)
    return;
  Abort();
  audioq.Abort();
  videoq.Abort();
  subtitleq.Abort();
  WakePictureQueue();
  WakeSubtitleQueue();
  ReleaseAudioDevice();
  for (std::thread* t : {&parse_tid, &video_tid, &subtitle_tid, &refresh_tid})
    if (t->joinable()) t->join();
}

TVideoState::~TVideoState() {
  JoinThreads();
  for (TQueuedPicture& slot : pictq) ff::av_frame_free(&slot.frame);
  for (TQueuedSubtitle& slot : subpq) FreeSubPicture(slot);
  ff::av_packet_free(&audio_pkt);
  ff::av_frame_free(&audio_frame);
  ff::av_dict_free(&input_options);
  if (audio_codec != nullptr || video_codec != nullptr || subtitle_codec != nullptr) {
    TServingGuard guard(AVCodecLock());
    for (AVCodecContext** c : {&audio_codec, &video_codec, &subtitle_codec})
      if (*c != nullptr) ff::avcodec_free_context(c);
  }
  if (rdft != nullptr) ff::av_tx_uninit(&rdft);
  if (rdft_data != nullptr) ff::av_free(rdft_data);
  if (ic != nullptr) UnicodeCloseInput(&ic);
}

}  // namespace media
