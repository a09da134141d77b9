// Opening and closing a playback and its streams: StreamOpen, StreamComponentOpen/Close,
// StreamSwitchChannel, the refresh thread, StreamClose and DoExit.
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>
#include <system_error>

#include "media/FFPlay/DecodeSupport.h"
#include "media/FFPlay/VideoState.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/sys/AudioThreads.h"
#include "platform/sys/Sound.h"

namespace media {

namespace {

constexpr std::uint32_t kOpenPollMs = 10;
constexpr int kAudioBufferSamples = 1024;
// How long an audio open waits for the output's answer: a sound server that does not answer
// leaves the playback without sound after that (pictures play; a sound file fails to open).
constexpr std::chrono::seconds kDeviceAnswerBound{2};
// How long an audio open refused a device waits for the devices being closed (another
// playback's, a system sound's) before it asks once more.
constexpr std::chrono::seconds kDeviceFreeBound{2};

// Waits until `done` holds, in steps of 10 ms; on the main thread the calls queued for it run
// meanwhile (its window messages do not: they could start another open inside this one).
template <class F>
void WaitPolling(F done) {
  while (!done()) {
    if (pl::IsMainThread())
      pl::CheckSynchronize(kOpenPollMs);
    else
      pl::Sleep(kOpenPollMs);
  }
}

// The player's error recognition level (0 none, 1 careful, 2 compliant, 3 and more aggressive)
// as the decoder's error recognition flags.
int ErrRecognitionFlags(int level) {
  int flags = 0;
  if (level >= 1) flags |= AV_EF_CAREFUL;
  if (level >= 2) flags |= AV_EF_COMPLIANT;
  if (level >= 3) flags |= AV_EF_AGGRESSIVE;
  return flags;
}

// Copies the player's decoder options into a new decoder context.
void ApplyDecoderOptions(const TPlayerOwner& owner, AVCodecContext* c) {
  if (owner.Fdebug_mv != 0) ff::av_opt_set_int(c, "debug_mv", owner.Fdebug_mv, AV_OPT_SEARCH_CHILDREN);
  c->debug = owner.Fdebug;
  c->workaround_bugs = owner.Fworkaround_bugs;
  c->lowres = owner.Flowres;
  c->idct_algo = owner.Fidct_algo;
  if (owner.Ffast) c->flags2 |= AV_CODEC_FLAG2_FAST;
  c->skip_frame = static_cast<AVDiscard>(owner.Fskip_frame);
  c->skip_idct = static_cast<AVDiscard>(owner.Fskip_idct);
  c->skip_loop_filter = static_cast<AVDiscard>(owner.Fskip_loop_filter);
  c->err_recognition = ErrRecognitionFlags(owner.Ferror_recognition);
  c->error_concealment = owner.Ferror_concealment;
}

// The fields of a stream decoded on a thread of its own: video or subtitles.
struct TThreadedStream {
  AVCodecContext*& codec;
  AVStream*& st;
  std::atomic<int>& index;
  TPacketQueue& queue;
  std::thread& thread;
  void (TVideoState::*body)();
};

TThreadedStream ThreadedStream(TVideoState& is, bool video) {
  if (video)
    return {is.video_codec, is.video_st, is.video_stream, is.videoq, is.video_tid,
            &TVideoState::VideoThread};
  return {is.subtitle_codec, is.subtitle_st, is.subtitle_stream, is.subtitleq, is.subtitle_tid,
          &TVideoState::SubtitleThread};
}

}  // namespace

bool TVideoState::StreamOpen(TPlayerOwner& owner, const String& fileName,
                             const AVInputFormat* iformat, bool paused) {
  TVideoState* is = StartOpen(owner, fileName, iformat, paused);
  if (!is) return false;
  WaitPolling([is] { return is->Opened != 0; });
  if (!FinishOpen(owner, is)) return false;
  is->StartReading();
  return true;
}

TVideoState* TVideoState::StartOpen(TPlayerOwner& owner, const String& fileName,
                                    const AVInputFormat* iformat, bool paused, std::uint32_t serial) {
  pl::Assert(owner.FVideoState == nullptr, "StreamOpen: a playback is open already");
  auto* is = new (std::nothrow) TVideoState(&owner);
  if (!is) {
    owner.ReportError("av_mallocz() failed.", true);
    return nullptr;
  }
  if (paused) {
    is->paused = 1;
    is->open_paused = 1;
    owner.Fstep = false;
  }
  is->filename = fileName;
  is->iformat = iformat;
  is->serial = serial;
  is->av_sync_type = owner.Fav_sync_type;
  is->TakeInputOptions();
  if (!is->StartThread(is->parse_tid, &TVideoState::ReadThread)) {
    owner.FLastErrMsg = "SDL_CreateThread() failed.";
    delete is;
    return nullptr;
  }
  return is;
}

bool TVideoState::FinishOpen(TPlayerOwner& owner, TVideoState* is) {
  if (is->Opened == 1) {
    owner.FVideoState = is;
    if (is->video_stream < 0 && !owner.FDisableDisplay) is->show_audio = owner.FShowAudio;
    if (!is->StartThread(is->refresh_tid, &TVideoState::RefreshThread)) {
      owner.FLastErrMsg = "SDL_CreateThread() failed.";
      DoExit(owner);
      return false;
    }
    return true;
  }
  WaitPolling([is] { return is->Opened != -1; });  // the demux thread is cleaning up
  is->parse_tid.join();
  delete is;
  owner.ResetPlayState();
  return false;
}

void TVideoState::DoExit(TPlayerOwner& owner) {
  TVideoState* is = owner.FVideoState;
  if (!is) return;
  is->StreamClose();
  owner.FVideoState = nullptr;
  delete is;
  owner.ResetPlayState();
}

void TVideoState::Abort() {
  {
    std::lock_guard lock(abort_mutex);
    abort_request = 1;
  }
  abort_changed.notify_all();
  WakeRefresh();
}

void TVideoState::StartReading() {
  {
    std::lock_guard lock(abort_mutex);
    reading = true;
  }
  abort_changed.notify_all();
}

void TVideoState::WakeRefresh() {
  {
    std::lock_guard lock(refresh_mutex);
    refresh_wake = true;
  }
  refresh_changed.notify_all();
}

void TVideoState::PauseUnlessAborted(std::uint32_t AMs) {
  std::unique_lock lock(abort_mutex);
  abort_changed.wait_for(lock, std::chrono::milliseconds(AMs), [this] { return abort_request != 0; });
}

void TVideoState::StreamClose() {
  Abort();
  if (parse_tid.joinable()) parse_tid.join();
  if (refresh_tid.joinable()) refresh_tid.join();
  for (TQueuedPicture& slot : pictq) {
    std::lock_guard lock(slot.mutex);
    ff::av_frame_free(&slot.frame);
  }
}

bool TVideoState::StartThread(std::thread& thread, void (TVideoState::*body)()) {
  try {
    thread = std::thread([this, body] {
      (this->*body)();
      // SDL keeps a failed call's error text per thread and frees it only for its own threads.
      ff::SDL_TLSCleanup();
    });
    return true;
  } catch (const std::system_error&) {
    Owner->ReportError("SDL_CreateThread() failed.", false);
    return false;
  }
}

void TVideoState::RefreshThread() {
  // Paused with no picture waiting and no seek under way, a refresh step has nothing to show:
  // the thread then sleeps until something wakes it, or for at most kIdleRefreshMs.
  constexpr auto kIdleRefreshMs = std::chrono::milliseconds(100);
  const auto idle = [this] { return paused && pictq_size == 0 && !seek_req && !seek_done && !seek_paused; };
  while (abort_request != 1) {
    if (refresh != 1) {
      refresh = 1;
      Owner->PostRefresh(*this);
    }
    const bool audioDisplay = audio_stream >= 0 && show_audio != saNone;
    if (!idle()) {
      pl::Sleep(static_cast<std::uint32_t>(audioDisplay ? Owner->Frdftspeed : 5));
      continue;
    }
    std::unique_lock lock(refresh_mutex);
    refresh_changed.wait_for(lock, kIdleRefreshMs, [&] { return refresh_wake || !idle(); });
    refresh_wake = false;
  }
}

int TVideoState::StreamComponentOpen(int index) {
  if (!ic || index < 0 || index >= static_cast<int>(ic->nb_streams)) return -1;
  TPlayerOwner& owner = *Owner;
  AVStream* st = ic->streams[index];
  const AVCodecParameters* par = st->codecpar;
  const AVCodec* codec = ff::avcodec_find_decoder(par->codec_id);
  AVCodecContext* c = codec ? ff::avcodec_alloc_context3(codec) : nullptr;
  int ret = c ? ff::avcodec_parameters_to_context(c, par) : -1;
  if (ret >= 0) {
    c->pkt_timebase = st->time_base;
    ApplyDecoderOptions(owner, c);
    // Video decodes on as many threads as FFmpeg finds useful; audio and subtitles on one.
    c->thread_count = par->codec_type == AVMEDIA_TYPE_VIDEO ? 0 : 1;
    TServingGuard guard(AVCodecLock());
    ret = ff::avcodec_open2(c, codec, nullptr);
  }
  const auto closeDecoder = [&c] {
    TServingGuard guard(AVCodecLock());
    ff::avcodec_free_context(&c);
  };
  if (ret < 0) {
    owner.ReportError("avcodec_open() failed.", false);
    if (c) closeDecoder();
    return -1;
  }

  switch (par->codec_type) {
    case AVMEDIA_TYPE_AUDIO: {
      const int channels = TAudioS16Converter::OutputChannels(c->ch_layout.nb_channels);
      SDL_AudioSpec wanted{};
      wanted.freq = c->sample_rate;
      wanted.format = AUDIO_S16SYS;
      wanted.channels = static_cast<Uint8>(channels);
      wanted.silence = 0;
      wanted.samples = kAudioBufferSamples;
      wanted.callback = &TVideoState::AudioCallback;
      wanted.userdata = this;
      const pl::TSdlAudioDevice dev = OpenAudioDevice(wanted, channels > 0 && c->sample_rate > 0);
      if (dev.Id == 0) {
        closeDecoder();  // not left open
        // A playback ended during the open (a newer open, a stop) needs no sound.
        if (abort_request) return -1;
        owner.FAudioErrMsg = "SDL_OpenAudio() failed: " + dev.Error;
        owner.ReportError(owner.FAudioErrMsg, false);
        return -1;
      }
      GetFFLogger()->Log(owner.Sender(), llDebug, pl::Format("using audio driver: %s\n", {dev.Driver}));
      audio_dev = dev.Id;
      audio_hw_buf_size = static_cast<int>(dev.Obtained.size);
      audio_pace_wall = dev.Driver == "dummy";
      audio_pace_start = audio_pace_bytes = 0;
      audio_src_fmt = AV_SAMPLE_FMT_S16;
      audio_out_channels = channels;
      audio_out_rate = c->sample_rate;
      audio_codec = c;
      audio_st = st;
      AudioDuration = st->duration != AV_NOPTS_VALUE
                          ? ff::av_rescale_q(st->duration, st->time_base, AV_TIME_BASE_Q)
                          : -1;
      audio_buf_size = 0;
      audio_buf_index = 0;
      InitAudioSync(c->sample_rate);
      if (!audio_pkt) audio_pkt = ff::av_packet_alloc();
      if (!audio_frame) audio_frame = ff::av_frame_alloc();
      audio_converter = std::make_shared<TAudioS16Converter>();
      audioq.Init();
      // The clock keeps its value until the first frame (0 at the start, the old stream's
      // after a switch); an audio master leaves the pictures their own time meanwhile.
      audio_flushes_taken = 0;
      audio_seek_clock = NAN;
      audio_flush_pending = 1;
      audioq.PutFlush();
      st->discard = AVDISCARD_DEFAULT;
      audio_stream = index;
      pl::SdlAudioCalls()->PauseAudioDevice(dev.Id, 0);
      break;
    }
    case AVMEDIA_TYPE_VIDEO:
    case AVMEDIA_TYPE_SUBTITLE: {
      const bool video = par->codec_type == AVMEDIA_TYPE_VIDEO;
      const TThreadedStream s = ThreadedStream(*this, video);
      s.codec = c;
      s.st = st;
      s.queue.Init();
      s.queue.PutFlush();
      if (video) video_thread_running = true;
      if (!StartThread(s.thread, s.body)) {
        if (video) video_thread_running = false;
        s.codec = nullptr;
        s.st = nullptr;
        closeDecoder();
        return -1;
      }
      st->discard = AVDISCARD_DEFAULT;
      s.index = index;
      break;
    }
    default:
      closeDecoder();
      return -1;
  }
  return 0;
}

void TVideoState::StreamComponentClose(int index) {
  if (!ic || index < 0 || index >= static_cast<int>(ic->nb_streams)) return;
  AVStream* st = ic->streams[index];
  AVCodecContext* c = nullptr;
  if (index == video_stream || index == subtitle_stream) {
    const bool video = index == video_stream;
    const TThreadedStream s = ThreadedStream(*this, video);
    s.queue.Abort();
    if (video) {
      WakePictureQueue();
    } else {
      subtitle_stream_changed = 1;
      WakeSubtitleQueue();
    }
    if (s.thread.joinable()) s.thread.join();
    s.queue.End();
    c = s.codec;
    s.codec = nullptr;
    s.st = nullptr;
    s.index = -1;
  } else if (index == audio_stream) {
    audioq.Abort();
    ReleaseAudioDevice();
    audioq.End();
    audio_converter.reset();
    audio_buf = nullptr;
    audio_buf_size = audio_buf_index = 0;
    c = audio_codec;
    audio_codec = nullptr;
    audio_st = nullptr;
    audio_stream = -1;
    AudioDuration = -1;
  } else {
    return;  // not an open stream
  }
  st->discard = AVDISCARD_ALL;
  TServingGuard guard(AVCodecLock());
  ff::avcodec_free_context(&c);
}

pl::TSdlAudioDevice TVideoState::OpenAudioDevice(const SDL_AudioSpec& AWanted, bool APlayable) {
  pl::TSdlAudioDevice dev;
  if (!APlayable) {
    dev.Refused = true;
    dev.Error = "no sample rate or channel count";
    return dev;
  }
  const auto aborted = [this] { return abort_request != 0; };
  const auto open = [&] {
    return pl::OpenSdlAudioDevice(AWanted, std::chrono::steady_clock::now() + kDeviceAnswerBound, aborted);
  };
  dev = open();
  if (dev.Refused) {
    // A system sound still playing (a snapshot's shutter, a run's reminder), or a device of an
    // earlier playback still closing, may hold the only output device there is: the file's
    // sound goes first, and the cue is cut.
    pl::PlaySound(nullptr, pl::SND_PURGE);
    const auto until = std::chrono::steady_clock::now() + kDeviceFreeBound;
    while (!aborted() && !pl::WaitAudioThreads(std::chrono::milliseconds(kOpenPollMs)) &&
           std::chrono::steady_clock::now() < until) {
    }
    if (!aborted()) dev = open();
  }
  return dev;
}

void TVideoState::ReleaseAudioDevice() {
  const SDL_AudioDeviceID dev = audio_dev;
  audio_dev = 0;
  if (dev == 0) return;
  const pl::TSdlAudioCalls* sdl = pl::SdlAudioCalls();  // bound: the device was opened through it
  sdl->PauseAudioDevice(dev, 1);  // waits for a callback under way; none comes after
  const auto close = [dev, sdl] {
    sdl->CloseAudioDevice(dev);
    sdl->TLSCleanup();  // SDL's error text of this thread
  };
  if (!pl::StartAudioThread(close, Owner)) close();  // no thread to spare: closed here
}

bool TVideoState::StreamSwitchChannel(int type, int index) {
  TPlayerOwner& owner = *Owner;
  const auto fail = [&owner](const char* text) {
    owner.ReportError(text, true);
    return false;
  };
  const int current = type == AVMEDIA_TYPE_VIDEO ? video_stream
                      : type == AVMEDIA_TYPE_AUDIO ? audio_stream
                                                   : subtitle_stream;
  const int lowest = type == AVMEDIA_TYPE_SUBTITLE ? -1 : 0;
  if (current < lowest) return fail("the current stream is not valid.");
  if (index < lowest || !ic || index >= static_cast<int>(ic->nb_streams))
    return fail("the stream index is not valid.");
  if (index == current) return true;
  if (index == -1) {
    StreamComponentClose(current);
    return true;
  }
  const AVCodecParameters* par = ic->streams[index]->codecpar;
  if (par->codec_type != type) return fail("the stream type is not matched.");
  switch (type) {
    case AVMEDIA_TYPE_VIDEO:
    case AVMEDIA_TYPE_SUBTITLE:
      break;
    case AVMEDIA_TYPE_AUDIO:
      if (par->sample_rate == 0 || par->ch_layout.nb_channels == 0)
        return fail("the audio stream is not invalid.");
      break;
    default:
      return fail("the stream type is invalid.");
  }
  if (current >= 0) StreamComponentClose(current);
  StreamComponentOpen(index);
  return true;
}

}  // namespace media
