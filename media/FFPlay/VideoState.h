#pragma once
// The player's playback state and its owner seam.
//
// TVideoState is everything that belongs to one playback: the input, the packet queues from the
// demux thread to the decoders, the 2-slot picture queue (decoded YUV420P pictures for the
// display), the 4-slot subtitle queue, the audio, video, external and master clocks, the
// display-time scheduling and frame dropping of the refresh step, audio resync, and the seek and
// pause state. TPlayerOwner is what the playback needs of the player that owns it: its option
// fields, its seek and picture events, and the calls back into it (position, state changes, the
// frame hook, display and picture allocation, error reports). The component derives from it; a
// test harness can too.
//
// Ownership: the owner owns the state (FVideoState, from StreamOpen to DoExit); the state owns
// its queues, picture slots (each slot's YUV420P frame), queued subtitles, decoder contexts,
// filter graph and threads. Every thread of the state is joined before it dies.
// Threads: a thread comment on each function names where it runs. Fields read by several threads
// without a lock are atomics (whole values); the packet queues, picture queue and subtitle queue
// are guarded by their own mutex and condition; each picture slot's pixels by the slot's mutex.
// Times are Double seconds of the stream's timeline unless said otherwise; "now" is the state's
// time source (av_gettime by default) in seconds.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "media/FFPlay/PacketQueue.h"
#include "media/FFmpegLoader/FFBaseComponent.h"
#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/Threads.h"
#include "platform/sys/SdlAudio.h"

namespace media {

using pl::String;

enum TPlayState { psPlay, psPause, psResume, psStep, psStop, psEnd };
enum TShowAudio { saNone, saWave, saRDFT };
enum Tav_sync_type { AV_SYNC_AUDIO_MASTER, AV_SYNC_VIDEO_MASTER, AV_SYNC_EXTERNAL_CLOCK };

inline constexpr int VIDEO_PICTURE_QUEUE_SIZE = 2;
inline constexpr int SUBPICTURE_QUEUE_SIZE = 4;
inline constexpr int SAMPLE_ARRAY_SIZE = 2 * 65536;
inline constexpr double AV_NOSYNC_THRESHOLD = 10.0;
inline constexpr int AUDIO_DIFF_AVG_NB = 20;
inline constexpr int SAMPLE_CORRECTION_PERCENT_MAX = 10;
// The demux thread's queue limits.
inline constexpr int MAX_QUEUE_SIZE = 15 * 1024 * 1024;
inline constexpr int MIN_AUDIOQ_SIZE = 20 * 16 * 1024;
inline constexpr int MIN_FRAMES = 5;
// A seek with wait gives up on an event after this many 100 ms steps.
inline constexpr int kSeekWaitSteps = 100;
// Seconds: a first picture (after the open or a seek) further ahead of where the play starts
// waits until the sound reaches it; a nearer one shows when it comes and the sound starts with it.
inline constexpr double kFirstPictureLeadMax = 1.0;

class TVideoState;

// What the playback needs of its player. The F fields are the player's options and shared flags;
// the playback reads them on its threads while they are atomics, the others only while opening.
class TPlayerOwner {
 public:
  TPlayerOwner() = default;
  virtual ~TPlayerOwner() = default;
  TPlayerOwner(const TPlayerOwner&) = delete;
  TPlayerOwner& operator=(const TPlayerOwner&) = delete;

  // ---- calls into the player (defaults suit a headless owner) ----
  // Logs `text` at llError with Sender(); with `store` it becomes FLastErrMsg. Any thread.
  virtual void ReportError(const String& text, bool store);
  // The sender of the playback's log lines.
  virtual pl::TObject* Sender() { return nullptr; }
  // Position report (refresh step; video thread at the end of the input). Default: nothing.
  virtual void UpdatePosition() {}
  // Frame hook on the picture just queued (video thread, slot mutex held); `picture` is the
  // slot's YUV420P frame, which the hook may draw into. Default: nothing, false.
  virtual bool DoHook(AVFrame* picture, double pts);
  // Sets FState; the component also raises its event. Any thread.
  virtual void ChangeState(TPlayState state) { FState = state; }
  // Draws the current content (refresh step, event-loop thread). Default: nothing.
  virtual void VideoDisplay() {}
  // The video thread needs the write slot (re)allocated: the component posts its allocation
  // event and runs is.AllocPicture() (plus its texture) on the event-loop thread. Default: runs
  // is.AllocPicture() at once on the calling thread.
  virtual void RequestAllocPicture(TVideoState& is);
  // The refresh thread asks for a refresh step: the component posts its refresh event, whose
  // handler runs is.VideoRefreshTimer(true) and then sets is.refresh to 0. Default: both at once
  // on the calling thread.
  virtual void PostRefresh(TVideoState& is);
  // A failed demux thread asks the event loop to end the playback. Default: nothing.
  virtual void PostQuit(TVideoState& /*is*/) {}
  // The demux thread is closing the input `ic`: the probe lets go of it if it holds it. Default:
  // nothing.
  virtual void DetachProbe(AVFormatContext* /*ic*/) {}
  // Per-playback settings back to their defaults (after a playback and a failed open).
  virtual void ResetPlayState();

  // ---- option fields (set before Open) ----
  bool FDisableAudio = false;
  bool FDisableVideo = false;
  bool FDisableDisplay = false;
  int FFrameWidth = 0;
  int FFrameHeight = 0;
  int Fframe_pix_fmt = -1;
  const AVInputFormat* Ffile_iformat = nullptr;
  std::array<int, AVMEDIA_TYPE_NB> Fwanted_stream{-1, -1, -1, -1, -1};  // by media type
  int Fseek_by_bytes = -1;
  std::int64_t Fstart_time = AV_NOPTS_VALUE;
  bool Fgenpts = false;
  int Fworkaround_bugs = 1;
  int Fdebug_mv = 0;
  int Fdebug = 0;
  bool Ffast = false;
  int Flowres = 0;
  int Fidct_algo = 0;
  int Fskip_frame = 0;
  int Fskip_idct = 0;
  int Fskip_loop_filter = 0;
  int Ferror_recognition = 1;
  int Ferror_concealment = 3;
  int Fdecoder_reorder_pts = -1;
  int Fsws_flags = 4;
  String Fvfilters;  // VideoFilters
  Tav_sync_type Fav_sync_type = AV_SYNC_AUDIO_MASTER;
  TShowAudio FShowAudio = saWave;
  int Frdftspeed = 20;
  // ---- fields the playback reads while it runs ----
  std::atomic<int> Fframedrop{1};
  std::atomic<bool> FVerticalFlip{false};
  std::atomic<int> FAudioVolume{128};  // 0..128
  std::atomic<bool> FMute{false};
  std::atomic<bool> Fstep{false};  // step mode
  // ---- shared state ----
  std::atomic<TVideoState*> FVideoState{nullptr};  // the running playback, owned
  std::atomic<bool> FSeeking{false};
  // Counts the seek requests: a position measured before the latest request is not reported.
  std::atomic<std::uint32_t> FSeekSerial{0};
  pl::TEvent FSeekEvent{true, true};  // manual reset, created signalled
  pl::TEvent FPictEvent{true, true};
  std::atomic<std::int64_t> Faudio_callback_time{0};  // microseconds, start of the last callback
  std::atomic<TPlayState> FState{psStop};
  String FLastErrMsg;  // written by ReportError(store) and the opening; read after it
  String FAudioErrMsg;  // why the sound device refused in the last opening, else empty; as FLastErrMsg
};

// One slot of the picture queue. `frame` stands for the display's overlay: a YUV420P frame of
// width x height owned by the slot; its pixels are written (video thread) and read (display,
// CurrentFrame) under `mutex`.
struct TQueuedPicture {
  double pts = 0;
  std::atomic<double> display_time{0};  // wall-clock second at which the picture is due
  std::int64_t pos = -1;                // byte position of its packet, -1 unknown
  AVFrame* frame = nullptr;
  int width = 0;  // the filter output size rounded down to even numbers
  int height = 0;
  int allocated = 0;  // under pictq_mutex: 1 once AllocPicture has run for the request
  int pix_fmt = -1;   // pixel format of the filter output
  AVRational sample_aspect_ratio{0, 1};  // of the filter output picture
  std::mutex mutex;
};

// One slot of the subtitle queue.
struct TQueuedSubtitle {
  double pts = 0;
  AVSubtitle subtitle{};
};

class TVideoState {
 public:
  // A zero-filled state of `owner` (not started): no streams, Duration -1.
  explicit TVideoState(TPlayerOwner* owner);
  // Stops and joins any thread still running, then frees queues, slots, subtitles, decoders and
  // the filter graph. Normally StreamClose has done all of that first.
  ~TVideoState();
  TVideoState(const TVideoState&) = delete;
  TVideoState& operator=(const TVideoState&) = delete;

  // ---- time ----
  // Microseconds of the time source; `TimeSource` replaces av_gettime (tests).
  std::int64_t GetTime() const;
  double Now() const { return static_cast<double>(GetTime()) / 1000000.0; }

  // ---- clocks (any thread) ----
  // After a seek, until the audio decoder has given a frame from the new position, the audio
  // clock is the seek's target (or, after a seek by bytes, its time from before the seek), and
  // an audio master gives way to the video clock when there is video.
  double GetAudioClock() const;
  bool AudioClockPending() const { return audio_flush_pending > 0; }
  double GetVideoClock() const;
  // The video clock as a position: it runs on from the picture on screen, but not past the next
  // picture's time while that picture is on its way (the decoder has packets for it and has not
  // given the input's last picture): a late picture would take it back.
  double GetPictureClock() const;
  double GetExternalClock() const;
  double GetMasterClock() const;
  // While the sound leads (SoundLeads), where the play stands: the sound's clock once the sound
  // has decoded from where the play starts, else that place (the open's start, or where the last
  // seek landed; NaN after a seek by bytes: unknown).
  double GetPlayClock() const;
  // The sound gives the time until a picture does: an audio master plays and the video clock has
  // not been set since the open or the last flush (no picture shown, or a first picture waiting
  // for the sound).
  bool SoundLeads() const {
    return audio_stream >= 0 && av_sync_type == AV_SYNC_AUDIO_MASTER && !video_clock_known;
  }

  // ---- picture queue ----
  // Display time of a picture with `pts`: updates frame_last_pts/frame_last_delay, applies the
  // slave-clock correction and advances frame_timer. Video thread (under pictq_mutex).
  double ComputeTargetTime(double pts);
  // Seconds of one frame for the video clock: video_frame_duration when set, else from the video
  // stream's frame rate, else 0.
  double VideoFrameDuration() const;
  // Video clock update, then QueuePicture: a known pts sets the clock; an unknown one takes the
  // clock's value. Without `ptsKnown`, pts 0 counts as unknown. 0, or -1 when videoq is aborted.
  // Video thread.
  int OutputPicture(AVFrame* frame, double pts, std::int64_t pos, bool ptsKnown = false);
  // Waits for a free slot (shrinking skip_frames when the queue is full and no refresh is
  // pending), has the slot (re)allocated through the owner when its size differs, copies the
  // YUV420P `frame` into it (upside down with FVerticalFlip), runs the owner's DoHook and queues
  // it with its display time. 0 (also when the picture was skipped because the slot could not be
  // allocated or the frame is not YUV420P), -1 when videoq is aborted. Video thread.
  int QueuePicture(AVFrame* frame, double pts, std::int64_t pos);
  // (Re)creates the write slot's frame at its requested width x height, marks it allocated and
  // wakes the waiting QueuePicture. Event-loop thread (or the video thread for a headless owner).
  void AllocPicture();
  // The refresh step: shows, holds or drops queued pictures, expires subtitles, draws through
  // the owner and reports the position. advance false only redraws. Event-loop thread.
  void VideoRefreshTimer(bool advance);
  // Decoder-side skip rule for one decoded picture: true when it goes on. Video thread.
  bool SkipFramePasses();
  // The video side of a flush (the video decoder took the flush packet): resets the video
  // timing, zeroes both display times and waits until the refresh step has emptied the picture
  // queue. False when videoq was aborted meanwhile. Video thread.
  bool VideoFlushReset();
  // Wakes whatever waits on pictq_cond or subpq_cond (after aborting videoq or subtitleq).
  void WakePictureQueue();
  void WakeSubtitleQueue();
  // Frees one queued subtitle's rectangles and clears the slot.
  static void FreeSubPicture(TQueuedSubtitle& slot);

  // ---- audio synchronisation ----
  // Sets the averaging constants for a stream of `sampleRate` Hz (audio stream open).
  void InitAudioSync(int sampleRate);
  // Resync of one decoded frame of `size` bytes of s16 at audio_out_channels/audio_out_rate in
  // `samples` (room for `capacity` bytes): the new size, cut or lengthened by at most 10 % (never
  // past capacity). SDL audio thread.
  int SynchronizeAudio(std::uint8_t* samples, int size, int capacity);

  // ---- seek and pause (the caller's thread) ----
  // Requests a seek unless one is pending; with `wait`, waits for the demux thread to carry it
  // out and, with video, for the first new picture (bounded; released when the demux loop or the
  // video thread has ended), pumping pending synchronised calls on the main thread.
  void StreamSeek(std::int64_t pos, std::int64_t rel, TSeekFlags flags, bool wait);
  // The seek window of the pending request: [lower, upper] around seek_pos.
  void SeekBounds(std::int64_t& lower, std::int64_t& upper) const;
  // Pause toggle (bounded waits for the seek and first-picture events). Resuming ends the pause
  // of a file opened paused: it no longer comes after the resume.
  void StreamPause();
  // A picture of a file opened paused is queued: after the second one the open's pause is
  // reached (psPause), unless a resume came first. Video thread.
  void CountOpenPicture();
  // The video decoder has given the input's last picture after a seek's flush, and no picture of
  // the seek: the seek ends where it landed (the clock runs on from there, the end can come).
  // Video thread.
  void EndSeekWithoutPicture();
  // A video stream whose thread runs: its pictures give the clock and end each seek.
  bool PicturesRun() const { return video_stream >= 0 && video_thread_running; }
  // Without running pictures the sound's clock gives the position once it tells the place of the
  // last seek carried out: at once after a seek by time, after one by bytes when the sound has
  // decoded a frame from there. Then seek_clock_stale ends, unless a newer request is pending.
  // Demux thread (a seek carried out) and audio thread (a frame after a flush).
  void EndSoundSeek();

  // ---- decoding and demux: begin ----
  // Creates the owner's playback for `fileName` and waits until the demux thread has opened it
  // (serving the main thread's queued calls when called there): StartOpen, then FinishOpen.
  // Caller's thread.
  static bool StreamOpen(TPlayerOwner& owner, const String& fileName,
                         const AVInputFormat* iformat, bool paused);
  // The first half: a state for `fileName` (with `serial`) whose demux thread opens it meanwhile
  // (Opened turns 1 or -1). It takes the owner's input options now; null with FLastErrMsg set
  // when no thread could be made. Caller's thread.
  static TVideoState* StartOpen(TPlayerOwner& owner, const String& fileName,
                                const AVInputFormat* iformat, bool paused, std::uint32_t serial = 0);
  // The second half, once Opened is not 0: an open state becomes owner.FVideoState with its
  // refresh thread running (true); a failed one is freed once its demux thread has cleaned up,
  // and the owner's play state is reset (false, FLastErrMsg says why). The demux thread reads
  // nothing more from the input until StartReading. Caller's thread.
  static bool FinishOpen(TPlayerOwner& owner, TVideoState* is);
  // Lets the demux thread of an open playback read on: the owner has taken it on (its probe has
  // reported on the input, on another thread, while nothing changed it). Any thread.
  void StartReading();
  // Lets go of an open that the libraries still hold (inside avformat_open_input or the stream
  // search, where nothing may interrupt them): true when the demux thread had not yet claimed the
  // open for the owner; it then finishes alone, touching nothing of the owner, and sets
  // demux_done; the caller frees the state after that. False once claimed: the open ends as
  // usual, at once after an Abort (which leaves the sound's device unasked for). Any thread.
  bool AbandonOpen();
  // Ends and frees the owner's playback (StreamClose, delete, ResetPlayState). Caller's thread.
  static void DoExit(TPlayerOwner& owner);
  // Aborts, joins the demux and refresh threads, releases the picture slots.
  void StreamClose();
  // Sets abort_request and wakes the demux thread from its polling pauses. Any thread.
  void Abort();
  // The demux thread's polling pause: AMs, or less once Abort has been called.
  void PauseUnlessAborted(std::uint32_t AMs);
  // Ends the refresh thread's wait while paused: a picture, a seek, the pause toggle or the abort
  // gives it work. Any thread.
  void WakeRefresh();
  // Opens the decoder of stream `index` and starts its thread or audio device: 0 or -1.
  int StreamComponentOpen(int index);
  // Stops the thread or audio device of stream `index` and closes its decoder.
  void StreamComponentClose(int index);
  // Has the audio output (pl::OpenSdlAudioDevice) open a device for AWanted (APlayable false:
  // none is asked for), waiting for its answer at most kDeviceAnswerBound and never once the
  // playback is aborted. A refused device is asked for once more after the system's sound has
  // been stopped and the devices being closed have closed (up to kDeviceFreeBound): with one
  // device at a time, the file's sound goes first. Demux thread (or the caller's, for a switch).
  pl::TSdlAudioDevice OpenAudioDevice(const SDL_AudioSpec& AWanted, bool APlayable);
  // Lets go of the audio device: its callback is stopped here (it is called no more once this
  // returns), and the device is closed on a thread of its own (pl::StartAudioThread, for the
  // owner), since a close waits for the driver to take the device's last data. Caller's thread.
  void ReleaseAudioDevice();
  // Switches the stream of media type `type` (0 video, 1 audio, 3 subtitle) to `index`.
  bool StreamSwitchChannel(int type, int index);
  // Thread bodies.
  void ReadThread();
  void RefreshThread();
  void VideoThread();
  void SubtitleThread();
  // SDL audio callback; `opaque` is the state. SDL audio thread.
  static void AudioCallback(void* opaque, std::uint8_t* stream, int len);
  // Sleeps until the wall clock reaches the time of the next `len` bytes of the paced device.
  void PaceAudioDevice(int len);
  // Decodes the next audio frame into audio_buf as s16: bytes, or -1 (paused, aborted, no packet
  // waiting). SDL audio thread.
  int DecodeAudioFrame(double* pts);
  // Appends `size` bytes of s16 samples to the sample ring, under sample_lock. SDL audio thread.
  void UpdateSampleDisplay(const std::int16_t* samples, int size);
  // Interrupts blocking I/O once abort_request is set; `opaque` is the state.
  static int InterruptCallback(void* opaque);
  // The state whose demux thread runs (null when none).
  static std::atomic<TVideoState*> GlobalVideoState;
  // Decoded audio to s16 at the device's rate and channels, with its output buffer (audio_buf
  // points into it); made by StreamComponentOpen, dropped by StreamComponentClose.
  std::shared_ptr<class TAudioS16Converter> audio_converter;
  // ---- decoding and demux: end ----

  // ---- fields ----
  // Time source in microseconds; empty means av_gettime.
  std::function<std::int64_t()> TimeSource;

  // Threads.
  std::thread parse_tid;  // demux
  std::thread video_tid;
  std::thread subtitle_tid;
  std::thread refresh_tid;
  // Set by the demux thread while its loop carries out seek requests, and by the video thread
  // while it runs; a seek with wait stops waiting once they are false.
  std::atomic<bool> demux_loop_running{false};
  std::atomic<bool> video_thread_running{false};

  // Input.
  const AVInputFormat* iformat = nullptr;
  AVFormatContext* ic = nullptr;
  String filename;
  // The owner's input hints and genpts as StartOpen took them (the demux thread reads these).
  AVDictionary* input_options = nullptr;
  bool genpts = false;
  // The owner's number for this playback's events (its serial).
  std::uint32_t serial = 0;
  // Set when the demux thread has done all it does (the join that follows returns at once).
  std::atomic<bool> demux_done{false};

  // Control.
  std::atomic<int> abort_request{0};
  bool reading = false;    // under abort_mutex: StartReading was called
  std::mutex abort_mutex;  // with abort_changed, wakes PauseUnlessAborted and the wait for StartReading
  std::condition_variable abort_changed;
  std::mutex refresh_mutex;  // with refresh_changed and refresh_wake, ends the refresh thread's paused wait
  std::condition_variable refresh_changed;
  bool refresh_wake = false;
  std::atomic<int> paused{0};
  int last_paused = 0;
  std::atomic<int> read_pause_return{0};

  // Seeking.
  std::atomic<int> seek_req{0};
  std::atomic<int> seek_flags{0};
  std::atomic<std::int64_t> seek_pos{0};
  std::atomic<std::int64_t> seek_rel{0};
  std::atomic<int> seek_done{0};
  std::atomic<int> seek_flushed{0};
  std::atomic<int> seek_paused{0};
  // 1 from a seek request until the clock that gives the position tells the new place: with
  // running pictures once the video thread has queued the seek's first picture (or found that
  // none comes), else once the sound's clock does (EndSoundSeek); or until the seek failed. The
  // clock meanwhile tells the old place, so no position is reported.
  std::atomic<int> seek_clock_stale{0};
  // Stream seconds where the play starts: the open's start, then where the last seek carried out
  // landed (NaN after a seek by bytes): the clock when no picture of it comes, and the place the
  // first picture is measured from.
  std::atomic<double> seek_clock{0};
  // Hands the seek over between the caller (the request), the demux thread (a failed seek, or
  // one the sound's clock tells at once), the video thread (the seek's first picture, or none) and
  // the audio thread (the sound's first frame after a seek by bytes): the end of one seek never
  // takes a newer request's stale clock away.
  std::mutex seek_mutex;

  // Synchronisation.
  Tav_sync_type av_sync_type = AV_SYNC_AUDIO_MASTER;
  double external_clock = 0;
  std::int64_t external_clock_time = 0;

  // Audio.
  std::atomic<int> audio_stream{-1};
  AVStream* audio_st = nullptr;
  AVCodecContext* audio_codec = nullptr;  // the audio decoder, owned
  TPacketQueue audioq;
  std::atomic<double> audio_clock{0};
  // Flush packets queued in audioq (at open and by seeks) that the audio decoder has not yet
  // followed with a decoded frame: while above 0, audio_clock still tells the time from before
  // them. Raised by the opener and the demux thread, lowered by the audio thread.
  std::atomic<int> audio_flush_pending{0};
  int audio_flushes_taken = 0;  // audio thread: flush packets taken since its last frame
  // Stream seconds of the last seek by time, NaN after a seek by bytes; the audio clock while
  // that seek's flush is pending.
  std::atomic<double> audio_seek_clock{0};
  double audio_diff_cum = 0;
  double audio_diff_avg_coef = 0;
  double audio_diff_threshold = 0;
  int audio_diff_avg_count = 0;
  int audio_hw_buf_size = 0;
  std::uint32_t audio_dev = 0;  // SDL audio device, 0 none
  // Of the s16 output (and of the device); the clocks read them on other threads.
  std::atomic<int> audio_out_channels{0};
  std::atomic<int> audio_out_rate{0};
  std::vector<std::uint8_t> audio_buf1;  // the silence played when no audio is decoded
  // The decoded s16 (audio_converter's buffer, sized from nb_samples with resync room) or the
  // silence of audio_buf1.
  std::uint8_t* audio_buf = nullptr;
  std::atomic<int> audio_buf_size{0};   // bytes in audio_buf
  std::atomic<int> audio_buf_index{0};  // bytes already handed to SDL
  AVPacket* audio_pkt = nullptr;        // the packet being decoded, owned
  AVFrame* audio_frame = nullptr;       // decoder output, owned
  int audio_src_fmt = -1;               // AVSampleFormat the converter was built for
  // Sound waits for the pictures at the start: while set, the callback plays silence and decodes
  // nothing. The demux thread sets it when it opens a video stream; the first queued picture, the
  // end of the video thread or kAudioHoldMaxUs of waiting clear it.
  std::atomic<bool> audio_hold{false};
  std::int64_t audio_hold_since = 0;  // steady-clock µs of the first held callback (audio thread)
  // SDL's "dummy" driver keeps no time of its own (it asks for buffers a little early), so its
  // callbacks are held to the wall clock. Audio thread, except audio_pace_wall (set at open).
  bool audio_pace_wall = false;
  std::int64_t audio_pace_start = 0;  // steady-clock µs of the first paced buffer, 0 none
  std::int64_t audio_pace_bytes = 0;  // bytes handed over since then

  // Audio display.
  std::atomic<int> show_audio{saNone};  // TShowAudio ordinal
  // SAMPLE_ARRAY_SIZE samples, a ring, and where the next ones go: written by the audio thread
  // (UpdateSampleDisplay), copied by the play thread before it draws them, both under
  // sample_lock.
  std::mutex sample_lock;
  std::vector<std::int16_t> sample_array;
  std::atomic<int> sample_array_index{0};
  int last_i_start = 0;  // play thread
  AVTXContext* rdft = nullptr;
  av_tx_fn rdft_fn = nullptr;
  int rdft_bits = 0;
  float* rdft_data = nullptr;  // av_malloc'd
  int xpos = 0;

  // Subtitles.
  std::atomic<int> subtitle_stream{-1};
  AVStream* subtitle_st = nullptr;
  AVCodecContext* subtitle_codec = nullptr;  // owned
  TPacketQueue subtitleq;
  std::atomic<int> subtitle_stream_changed{0};
  std::array<TQueuedSubtitle, SUBPICTURE_QUEUE_SIZE> subpq;
  std::atomic<int> subpq_size{0};
  std::atomic<int> subpq_rindex{0};
  std::atomic<int> subpq_windex{0};
  std::mutex subpq_mutex;
  std::condition_variable subpq_cond;

  // Video.
  std::atomic<int> video_stream{-1};
  AVStream* video_st = nullptr;
  AVCodecContext* video_codec = nullptr;  // owned
  TPacketQueue videoq;
  std::atomic<double> frame_timer{0};
  double frame_last_pts = 0;
  double frame_last_delay = 0;
  std::atomic<double> video_clock{0};
  // Seconds per frame of the filter output, 0 unknown; set by the video thread from its graph.
  std::atomic<double> video_frame_duration{0};
  std::atomic<double> video_current_pts{0};
  std::atomic<double> video_current_pts_drift{0};
  // 1 once the video clock tells the time since the open or the last flush: a picture was shown
  // (refresh step), or a seek that gives none set it where it landed (video thread). 0 again at a
  // flush (video thread).
  std::atomic<int> video_clock_known{0};
  // The first picture after the open or a flush is held back until the sound reaches its time
  // (kFirstPictureLeadMax): the display shows black meanwhile and the position follows the sound.
  // Set and cleared by the refresh step, cleared at a flush.
  std::atomic<bool> picture_waits{false};
  std::atomic<std::int64_t> video_current_pos{-1};
  std::array<TQueuedPicture, VIDEO_PICTURE_QUEUE_SIZE> pictq;
  std::atomic<int> pictq_size{0};
  std::atomic<int> pictq_rindex{0};
  std::atomic<int> pictq_windex{0};
  std::mutex pictq_mutex;
  std::condition_variable pictq_cond;
  // The video thread's sink while its graph lives (freed when the thread ends).
  std::atomic<AVFilterContext*> out_video_filter{nullptr};
  std::atomic<float> skip_frames{0};
  float skip_frames_index = 0;

  // Display. The size is set on the play thread and may be read on any.
  std::atomic<int> width{0};
  std::atomic<int> height{0};
  int xleft = 0;
  int ytop = 0;
  int no_background = 0;
  std::atomic<int> refresh{0};

  // Player additions.
  TPlayerOwner* Owner = nullptr;
  std::atomic<int> Opened{0};  // 0 opening, 1 open, -1 failed, -2 failed and demux finished
  std::int64_t StartTime = 0;  // microseconds
  std::int64_t Duration = -1;  // microseconds, -1 unknown
  std::atomic<std::int64_t> AudioDuration{-1};
  int IsImage2 = 0;
  int IsDevice = 0;
  std::atomic<int> ErrorEOF{0};
  std::atomic<int> ReachEOF{0};
  std::atomic<int> EventEOF{0};
  // The video decoder has given its last picture of the input (until the next flush): the end
  // can be reported once the queues have run empty.
  std::atomic<int> video_drained{0};
  // The video decoder has been told that the input ended (until the next flush): the pictures it
  // still gives are the input's last ones.
  std::atomic<int> video_input_ended{0};
  std::atomic<int> Reading{0};
  // 1 or 2 while a file opened paused queues its first two pictures, then 0; under pause_mutex
  // when it ends.
  std::atomic<int> open_paused{0};
  std::mutex pause_mutex;  // the open's pause against a resume

 private:
  void ExpireSubtitles();
  void DiscardReadSlot();
  // Whether the first picture after the open or a flush, in `slot`, waits for the sound at `t`:
  // it starts to when it lies more than kFirstPictureLeadMax (and less than the file) ahead of
  // where the play stands, and waits until the sound reaches it or stops short of it (ended, or
  // no more coming while the queues are full). When its wait ends the queued pictures' times and
  // the frame timer move on to now. Refresh step.
  bool FirstPictureWaits(const TQueuedPicture& slot, double t);
  void WaitSeekEvent(pl::TEvent& event, const std::atomic<bool>& serving);
  // Starts `body` on `thread`: false, with "SDL_CreateThread() failed." logged, when the system
  // has no thread to give.
  bool StartThread(std::thread& thread, void (TVideoState::*body)());
  void JoinThreads();
  // The demux thread's claim on the open for the owner, after the libraries have opened the input
  // (or failed to): false when AbandonOpen came first (the owner is then not touched).
  bool ClaimOpen();
  bool OpenAbandoned();
  // The owner's input hints as demuxer options (input_options) and genpts. StartOpen.
  void TakeInputOptions();

  // ---- the demux thread's seek (DemuxSeek.cpp) ----
  struct TReadAhead;  // packets read past a landing point, before they are queued
  struct TLanding;    // where a seek landed
  enum class TKeySearch { Found, None, Unknown };
  // Carries out the pending request: seeks the input; for a seek by time with pictures to come a
  // key picture must follow the landing point, else it lands before one (the last group of
  // pictures of an input without an index, or past the last picture while the sound goes on);
  // a rewind to the start lands before the first key picture, also where the input's seek
  // landed past it (the first decoded before the start time, which an input seeking forward by
  // decoding times skips: an MPEG program stream; or without a time stamp, which the input's
  // seek cannot find: a program stream cut with its packets copied), and where the sound starts
  // when that is seconds before the first key picture (a stream cut between two key pictures).
  // Then flushes the queues and queues what was read meanwhile. A failed seek changes nothing:
  // the play goes on where it was. `eof` is cleared after a seek.
  void CarryOutSeek(bool& eof);
  int SeekInput(std::int64_t lower, std::int64_t target, std::int64_t upper, int flags);
  // Reads on from the landing point until a video key packet (Found), the end of the input, the
  // queues' limit or a packet at `stopPos` or after it (None), or a failed read or the abort
  // (Unknown). Every packet read (the one at stopPos aside) goes into `ahead`.
  TKeySearch ReadToKeyPicture(TReadAhead& ahead, TLanding& landing, std::int64_t stopPos);
  // Whether a seek to `target`, at or before the file's start, landed past the first key
  // picture: other pictures were read before the key picture found, or that one is decoded after
  // the first picture shows.
  bool RewindLandedPastStart(std::int64_t target, const TLanding& landing) const;
  // Whether a seek to `target`, at or before the file's start, landed on a first key picture
  // that lies more than kFirstPictureLeadMax past the start with the sound before it left out:
  // an input that seeks by the pictures' times, the sound starting seconds before them.
  bool RewindSkipsTheSound(std::int64_t target, const TLanding& landing) const;
  // Program and transport streams: read in byte order, they go back to their beginning by bytes.
  bool ReadInByteOrder() const;
  // A rewind in an input read in byte order (program and transport streams): the input goes back
  // to its beginning by bytes, where the open read it, and true when a key picture follows,
  // wherever it lies (its packets and the sound before it then in `ahead`, else `ahead` is empty).
  bool RewindToBeginning(TReadAhead& ahead);
  // After a landing with no key picture after it, or a rewind that landed past the first key
  // picture (RewindLandedPastStart) or past the sound before it (RewindSkipsTheSound): a rewind
  // first goes to the beginning (RewindToBeginning); otherwise it lands further back, each time
  // twice as far, before the file's start time too (decoding times may precede it), until a key
  // picture follows before the first landing point (`landedAt` then says where, in AV_TIME_BASE,
  // not before the start). When none does within reach, the input is taken back to the first
  // landing point with `ahead` empty. The last seek's result.
  int LandBeforeKeyPicture(TReadAhead& ahead, const TLanding& first, std::int64_t lower,
                           std::int64_t target, std::int64_t upper, int flags, std::int64_t& landedAt);
  // The packet into its stream's queue (freed when no queue takes it).
  void QueuePacket(AVPacket* pkt);

  std::mutex open_mutex;  // guards the two flags below
  bool open_claimed = false;
  bool open_abandoned = false;
};

}  // namespace media
