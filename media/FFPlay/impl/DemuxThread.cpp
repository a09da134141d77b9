// The demux thread: opens the input, chooses and opens the streams, then keeps the packet queues
// filled, carrying out seeks, following pause and handling the end of the input.
#include <climits>
#include <cmath>
#include <cstring>

#include "media/FFPlay/VideoState.h"
#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "platform/core/Format.h"

namespace media {

std::atomic<TVideoState*> TVideoState::GlobalVideoState{nullptr};

int TVideoState::InterruptCallback(void* opaque) {
  const auto* is = static_cast<const TVideoState*>(opaque);
  return is != nullptr && is->abort_request == 1 ? 1 : 0;
}

namespace {

constexpr std::uint32_t kPollMs = 10;
constexpr std::uint32_t kErrorPollMs = 100;

// Capture-device input formats: late pictures are never dropped for them.
constexpr const char* kDeviceFormats[] = {"vfwcap", "vfwcapture", "video4linux2,v4l2"};

bool IsDeviceFormat(const char* name) {
  for (const char* device : kDeviceFormats)
    if (std::strcmp(name, device) == 0) return true;
  return false;
}

}  // namespace

void TVideoState::TakeInputOptions() {
  const TPlayerOwner& owner = *Owner;
  if (owner.FFrameWidth > 0 && owner.FFrameHeight > 0)
    ff::av_dict_set(&input_options, "video_size",
                    pl::Format("%dx%d", {owner.FFrameWidth, owner.FFrameHeight}).c_str(), 0);
  if (owner.Fframe_pix_fmt >= 0) {
    if (const char* name = ff::av_get_pix_fmt_name(static_cast<AVPixelFormat>(owner.Fframe_pix_fmt)))
      ff::av_dict_set(&input_options, "pixel_format", name, 0);
  }
  ff::av_dict_set(&input_options, "framerate", "25", 0);
  genpts = owner.Fgenpts;
}

bool TVideoState::ClaimOpen() {
  std::lock_guard lock(open_mutex);
  if (!open_abandoned) open_claimed = true;
  return open_claimed;
}

bool TVideoState::OpenAbandoned() {
  std::lock_guard lock(open_mutex);
  return open_abandoned;
}

bool TVideoState::AbandonOpen() {
  {
    std::lock_guard lock(open_mutex);
    if (open_claimed) return false;
    open_abandoned = true;
  }
  Abort();  // what the libraries still read is interrupted where they ask
  return true;
}

void TVideoState::ReadThread() {
  TPlayerOwner& owner = *Owner;
  // Per media type: the chosen stream, the streams seen so far, the best rank so far.
  int chosen[AVMEDIA_TYPE_NB], seen[AVMEDIA_TYPE_NB], best[AVMEDIA_TYPE_NB];
  for (int t = 0; t < AVMEDIA_TYPE_NB; ++t) chosen[t] = -1, seen[t] = 0, best[t] = -1;
  video_stream = audio_stream = subtitle_stream = -1;
  GlobalVideoState = this;
  bool ok = false;
  AVPacket* pkt = ff::av_packet_alloc();

  [&] {
    // Until ClaimOpen the owner may have let go of this open: a failure is reported only once
    // the open is claimed, and nothing else of the owner is read before.
    const auto fail = [&](const String& text) {
      if (ClaimOpen()) owner.ReportError(text, true);
    };
    ic = ff::avformat_alloc_context();
    if (!ic || !pkt) {
      fail("av_mallocz() failed.");
      return;
    }
    ic->interrupt_callback.callback = &TVideoState::InterruptCallback;
    ic->interrupt_callback.opaque = this;
    int err = UnicodeOpenInput(&ic, FileNameToURL(filename).c_str(), iformat, &input_options);
    ff::av_dict_free(&input_options);
    if (err < 0) {  // ic was freed
      fail(FormatAVError(filename, err));
      return;
    }
    if (genpts) ic->flags |= AVFMT_FLAG_GENPTS;
    if (ff::avformat_find_stream_info(ic, nullptr) < 0) {
      fail(pl::Format("%s: could not find codec parameters", {filename}));
      return;
    }
    if (!ClaimOpen()) return;
    if (ic->pb) ic->pb->eof_reached = 0;
    if (owner.Fseek_by_bytes < 0) owner.Fseek_by_bytes = (ic->iformat->flags & AVFMT_TS_DISCONT) ? 1 : 0;
    IsImage2 = std::strcmp(ic->iformat->name, "image2") == 0 ? 1 : 0;
    IsDevice = IsDeviceFormat(ic->iformat->name) ? 1 : 0;
    if (ic->start_time != AV_NOPTS_VALUE) StartTime = ic->start_time;
    Duration = ic->duration != AV_NOPTS_VALUE ? ic->duration : -1;
    seek_clock = static_cast<double>(StartTime) / AV_TIME_BASE;  // where the play starts

    if (owner.Fstart_time != AV_NOPTS_VALUE) {
      std::int64_t target = owner.Fstart_time;
      if (ic->start_time != AV_NOPTS_VALUE) target += ic->start_time;
      seek_clock = static_cast<double>(target) / AV_TIME_BASE;
      if (ff::avformat_seek_file(ic, -1, INT64_MIN, target, INT64_MAX, 0) < 0)
        owner.ReportError(pl::Format("%s: could not seek to position %0.3f",
                                     {filename, static_cast<double>(target) / 1000000.0}),
                          false);
    }

    // Per type the stream ranked best wins, the first on ties; a wanted number restricts the
    // choice to that one stream. The rank is 1 for the library's best stream of its type, else 0.
    for (unsigned i = 0; i < ic->nb_streams; ++i) {
      AVStream* st = ic->streams[i];
      st->discard = AVDISCARD_ALL;
      const int type = st->codecpar->codec_type;
      if (type < 0 || type >= AVMEDIA_TYPE_NB) continue;
      const int wanted = owner.Fwanted_stream[static_cast<std::size_t>(type)];
      if (wanted >= 0 && wanted != seen[type]) {
        ++seen[type];
        continue;
      }
      ++seen[type];
      const int rank = ff::av_find_best_stream(ic, static_cast<AVMediaType>(type), -1, -1, nullptr, 0) ==
                               static_cast<int>(i) ? 1 : 0;
      if (rank > best[type]) {
        const bool allowed = type == AVMEDIA_TYPE_AUDIO ? !owner.FDisableAudio
                             : type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_SUBTITLE
                                 ? !owner.FDisableVideo
                                 : false;
        best[type] = rank;
        if (allowed) chosen[type] = static_cast<int>(i);
      }
    }

    // With pictures to come, the sound starts with the first of them.
    audio_hold = chosen[AVMEDIA_TYPE_VIDEO] >= 0;
    if (chosen[AVMEDIA_TYPE_AUDIO] >= 0) StreamComponentOpen(chosen[AVMEDIA_TYPE_AUDIO]);
    int ret = -1;
    if (chosen[AVMEDIA_TYPE_VIDEO] >= 0) ret = StreamComponentOpen(chosen[AVMEDIA_TYPE_VIDEO]);
    if (ret < 0) audio_hold = false;
    if (ret < 0 && !owner.FDisableDisplay) show_audio = saRDFT;
    if (chosen[AVMEDIA_TYPE_SUBTITLE] >= 0) StreamComponentOpen(chosen[AVMEDIA_TYPE_SUBTITLE]);
    if (abort_request) return;  // superseded during the open: nothing to report
    if (video_stream < 0 && audio_stream < 0) {
      owner.ReportError(pl::Format("%s: could not open codecs, no stream to play.", {filename}), true);
      return;
    }
    ok = true;
    demux_loop_running = true;
    Opened = 1;
    {
      // The owner takes the playback on first: its probe reports on the input (on the main
      // thread), which the reads below would change (a transport stream adds programs and streams).
      std::unique_lock lock(abort_mutex);
      abort_changed.wait(lock, [this] { return reading || abort_request; });
    }

    bool eof = false;
    while (!abort_request) {
      if (paused != last_paused) {
        last_paused = paused;
        if (last_paused)
          read_pause_return = ff::av_read_pause(ic);
        else
          ff::av_read_play(ic);
      }
      if (seek_req) CarryOutSeek(eof);

      // Enough read ahead: wait.
      const bool full = audioq.size + videoq.size + subtitleq.size > MAX_QUEUE_SIZE;
      const bool wanted = (audio_stream >= 0 && audioq.size <= MIN_AUDIOQ_SIZE) ||
                          (video_stream >= 0 && videoq.nb_packets <= MIN_FRAMES) ||
                          (subtitle_stream >= 0 && subtitleq.nb_packets <= MIN_FRAMES);
      if (full || !wanted) {
        PauseUnlessAborted(kPollMs);
        continue;
      }
      // The end is where the demuxer says so: with the file read to its end it may still hold
      // packets (a transport stream's last ones) that the next reads give.
      if (eof) {
        if (video_stream >= 0) {
          // Without a video thread nobody takes them: the end is the other streams'.
          if (video_thread_running)
            videoq.PutEnd(video_stream);
          else
            videoq.Flush();
          owner.FPictEvent.SetEvent();
        }
        PauseUnlessAborted(kPollMs);
        if (audioq.size + videoq.size + subtitleq.size == 0) ReachEOF = 1;
        continue;
      }

      Reading = 1;
      const int r = ff::av_read_frame(ic, pkt);
      Reading = 0;
      if (abort_request) {
        ff::av_packet_unref(pkt);
        break;
      }
      if (r == AVERROR(EAGAIN)) {
        PauseUnlessAborted(kPollMs);
        continue;
      }
      if (r < 0) {
        if (video_stream >= 0) owner.FPictEvent.SetEvent();
        if (!IsImage2 && !ErrorEOF) {
          ErrorEOF = 1;
          if (r == AVERROR_EOF)
            GetFFLogger()->Log(owner.Sender(), llInfo, "reach end of file: %s", {filename});
          else
            owner.ReportError(pl::Format("error #%d while reading file: %s", {r, filename}), false);
        }
        if (r == AVERROR_EOF || (ic->pb && ff::avio_feof(ic->pb))) eof = true;
        if (ic->pb && ic->pb->error) break;
        PauseUnlessAborted(kErrorPollMs);
        continue;
      }
      QueuePacket(pkt);
    }
    demux_loop_running = false;
    owner.FSeekEvent.SetEvent();  // a seek waiting for this loop gets no more
    while (!abort_request) PauseUnlessAborted(kErrorPollMs);
  }();

  demux_loop_running = false;
  if (Opened != 1) Opened = -1;
  TVideoState* self = this;
  GlobalVideoState.compare_exchange_strong(self, nullptr);
  for (int index : {audio_stream.load(), video_stream.load(), subtitle_stream.load()})
    if (index >= 0) StreamComponentClose(index);
  const bool abandoned = OpenAbandoned();
  if (!abandoned) owner.DetachProbe(ic);
  if (ic) UnicodeCloseInput(&ic);
  ff::av_packet_free(&pkt);
  if (!ok && !abandoned) owner.PostQuit(*this);
  if (Opened == -1) Opened = -2;
  demux_done = true;
}

}  // namespace media
