#pragma once
// The conversion engine. TCustomFFmpeg holds the whole state of one conversion (its files, stream
// maps, the option values waiting for the next stream, buffers, hooks and run flags), so several
// conversions run at once, one engine each. The option handlers fill the state; StartConvert runs
// the conversion inline or on a TConvertThread; Stop, Pause, Resume and Abort steer it; the end is
// announced exactly once per started or aborted engine through OnTerminate.
//
// Ownership: the engine owns its format contexts, the codec contexts of their streams
// (TAVStreamCodec), buffers, filter graph, hook chain, hook contexts, events and both of its
// threads (the conversion thread and the end-notification thread); it joins them before it dies.
// The thread StartConvert returns stays the engine's: the caller may only resume it. The output
// namer, when one is set, is shared with the engine's owner.
//
// Threads: Create, StartConvert, Stop, Pause, Resume, Abort, Reset and the destructor run on the
// caller's thread (usually the main thread; Stop(true) then keeps serving main-thread calls while
// it waits). DoConvert, Transcode and the progress, preview and custom-hook callbacks run on the
// conversion thread (the caller's thread for an inline conversion), as do the calls of the output
// namer (which the engine's owner may give to several engines). DoTerminate and OnTerminate run
// on the conversion thread, on the caller's thread (inline conversion or failed start) or on the
// notification thread of Abort. Stop and Abort may race the end of a conversion and each other;
// the end is still announced once. PostHookLock() guards every engine's post hooks.
// An OnTerminate handler must not destroy its engine: it may run on a thread the engine owns.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "media/FFmpeg/FFmpegTypes.h"
#include "media/FFmpeg/TranscodeRun.h"
#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Object.h"
#include "platform/core/Set.h"
#include "platform/core/String.h"
#include "platform/core/Threads.h"

struct stat;  // <sys/stat.h>

namespace media {

// The engine's own failures.
class FFmpegException : public pl::Exception {
 public:
  using pl::Exception::Exception;
};

class TCustomFFmpeg;

// Streams per file in the engine's fixed-size tables.
inline constexpr int kMaxStreams = 20;

// The codec side of one stream of an input or output file. The stream belongs to the file's
// format context; the codec context (decoder for an input, encoder for an output) belongs to the
// engine and is freed exactly once: by the codec list that closes it, else by CleanUp.
struct TAVStreamCodec {
  int file_index = -1;
  int index = -1;                 // stream number within the file
  AVStream* st = nullptr;
  AVCodecContext* ctx = nullptr;  // owned; null once freed
  bool coding_needed = false;     // the run decodes (input) or encodes (output) this stream
};
using PAVStreamCodec = TAVStreamCodec*;

// Item of the lists of open codecs; new items go to the head.
struct TCodecItem;
using PCodecItem = TCodecItem*;
struct TCodecItem {
  PAVStreamCodec st = nullptr;
  PCodecItem Prev = nullptr;
  PCodecItem Next = nullptr;
};

struct TAVStreamMap {
  std::int32_t file_index = 0;
  std::int32_t stream_index = 0;
  std::int32_t sync_file_index = 0;
  std::int32_t sync_stream_index = 0;
};

struct TAVMetaDataMap {
  std::int32_t out_file = 0;
  std::int32_t in_file = 0;
};

// A pending metadata tag of the next output file.
struct TAVMetadataTag {
  String key;
  String value;
};

// The file an output name led to when the run opened it (a link's target, for a link), so that
// the end of the run and CleanUp deal only with the file this run wrote.
struct TOutputFileId {
  bool Valid = false;    // the file was opened and identified
  bool Existed = false;  // the open found the file rather than made it (the run emptied it)
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  String Path;  // where the file was at the open: the name, or behind a link its target
};

// A file of the file system: its device and inode.
struct TFileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
  // The file a stat record describes.
  static TFileIdentity Of(const struct stat& AInfo);
};

// Where a run puts its output files, decided by the engine's owner (the queue's naming rule)
// while OpenOutputFiles opens them. The calls come on the conversion thread, from the engines of
// several tasks at once: an implementation guards its own state.
class IOutputNamer {
 public:
  virtual ~IOutputNamer() = default;
  // True: each output file is made new, never opened where something is at its name (a file, a
  // folder, a link, also one to nothing). False: a file at the name is written over (behind a
  // link, its target), emptied only once Claim has agreed to it; a name that leads to a named
  // pipe, a socket or a device fails the output ("<name>: the output name is a named pipe, not a
  // file"), as does another user's file or link in a sticky folder that others may write.
  virtual bool Exclusive() const = 0;
  // The file just opened at AName, not yet written or emptied: whether this output may write
  // it; false when another output writes that file. AMade: the open made the file (nothing was
  // at the name): a new file, which no other output writes and which is no input, though its
  // device and inode may be those of a file deleted since (ext4 hands a freed inode number to
  // the next file made at once).
  virtual bool Claim(const String& AName, const TFileIdentity& AFile, bool AMade) = 0;
  // The name to try after AName was taken (something is at it, or Claim refused its file); ""
  // gives up, and the output fails with AName's "File exists".
  virtual String NextName(const String& AName) = 0;
  // The file AFile that this output claimed has no name left as the run lets go of it (the run
  // deleted it: a failure, nothing written; or it was deleted while the run wrote it). Called
  // once the output is closed, before the engine's last descriptor of the file goes, so that no
  // other file has AFile's device and inode yet.
  virtual void Gone(const TFileIdentity& AFile) = 0;
};

struct TFrameHookEntry;  // FrameHook.h
class TPreviewer;        // Previewer.h

struct TCustomHookContext {
  TRGBConvertContext* Context = nullptr;  // owned by the engine
};

struct TPostHookContext {
  TRGBConvertContext* Context = nullptr;      // owned by the engine
  // The engine's preview window, or none. Shared, so that a paint in progress keeps it alive
  // while the main thread switches previews off; the last owner frees it outside PostHookLock.
  std::shared_ptr<TPreviewer> Previewer;
  std::int64_t preview_last_time = 0;         // microseconds
  std::int64_t preview_cur_time = 0;          // microseconds
};

enum TPostHook { phPreview, phBitmap, phHBITMAP };
using TPostHooks = pl::TSet<TPostHook>;

// Held while any engine's post hooks are changed or read; never while the preview event runs or
// the preview window paints (those wait for the main thread, which takes this lock).
pl::TCriticalSection& PostHookLock();

// Resets the context's RGB conversion, frees the preview window (taken under PostHookLock, freed
// after it) and zeroes both preview times.
void ResetPostHookContext(TPostHookContext& context);

// Runs the engine's conversion once. Created suspended by StartConvert, owned by the engine.
class TConvertThread : public pl::TThread {
 public:
  PL_CLASS(TConvertThread, pl::TThread)
  explicit TConvertThread(TCustomFFmpeg* AOwner);
  ~TConvertThread() override;

 protected:
  void Execute() override;

 private:
  TCustomFFmpeg* FOwner;
};

namespace ffmpeg {
// Announces the end of an engine that never started (Abort). Owned by the engine.
class TDoTerminateThread : public pl::TThread {
 public:
  PL_CLASS(TDoTerminateThread, pl::TThread)
  explicit TDoTerminateThread(TCustomFFmpeg* AOwner);
  ~TDoTerminateThread() override;

 protected:
  void Execute() override;

 private:
  TCustomFFmpeg* FOwner;
};
}  // namespace ffmpeg

// The engine's settings that SetDefaults gives back their initial values in one assignment:
// the option values waiting for the next file or stream, run switches and statistics. Owned
// pointers among them (matrices, filter graph, statistics file) are released by CleanUp first.
struct TFFmpegSettings {
  // ---- Pending video settings ----
  String Flast_asked_format;
  int Fframe_width = 0;
  int Fframe_height = 0;
  float Fframe_aspect_ratio = 0.0f;
  int Fframe_pix_fmt = -1;     // AVPixelFormat, -1 none
  int Faudio_sample_fmt = -1;  // AVSampleFormat, -1 none
  int Fframe_topBand = 0;
  int Fframe_bottomBand = 0;
  int Fframe_leftBand = 0;
  int Fframe_rightBand = 0;
  // By media type.
  std::array<std::int32_t, 4> Fmax_frames{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
  AVRational Fframe_rate{0, 0};
  float Fvideo_qscale = 0.0f;
  std::uint16_t* Fintra_matrix = nullptr;  // 64 entries (av_malloc), owned; encoders get copies
  std::uint16_t* Finter_matrix = nullptr;
  String Fvideo_rc_override_string;  // empty: none
  bool Fvideo_disable = false;
  int Fvideo_discard = 0;
  String Fvideo_codec_name;  // empty: none
  std::uint32_t Fvideo_codec_tag = 0;
  String Fvideo_language;
  bool Fsame_quality = false;
  bool Fdo_deinterlace = false;
  int Ftop_field_first = -1;
  int Fme_threshold = 0;
  int Fintra_dc_precision = 8;
  bool Floop_input = false;
  int Floop_output = -1;
  bool Fqp_hist = false;
  String Fvfilters;
  bool FEnableFilter = false;
  std::vector<AVFilterGraph*> Fgraph;  // every graph of the run (owned; freed by CleanUp)
  bool Fintra_only = false;

  // ---- Pending audio settings ----
  int Faudio_sample_rate = 44100;
  std::uint64_t Fchannel_layout = 0;
  float Faudio_qscale = -99999.0f;
  bool Faudio_disable = false;
  int Faudio_channels = 2;
  String Faudio_codec_name;  // empty: none
  std::uint32_t Faudio_codec_tag = 0;
  String Faudio_language;

  // ---- Pending subtitle settings ----
  bool Fsubtitle_disable = false;
  String Fsubtitle_codec_name;  // empty: none
  String Fsubtitle_language;
  std::uint32_t Fsubtitle_codec_tag = 0;

  // ---- Muxing and time ----
  float Fmux_preload = 0.5f;    // seconds
  float Fmux_max_delay = 0.7f;  // seconds
  std::int64_t Frecording_time = INT64_MAX;  // microseconds, no limit
  std::int64_t Fstart_time = 0;
  std::int64_t Frecording_timestamp = 0;  // seconds
  std::int64_t Finput_ts_offset = 0;
  int Fmetadata_count = 0;
  std::vector<TAVMetadataTag> Fmetadata;

  // ---- Diagnostics and passes ----
  int Fdo_benchmark = 0;
  bool Fdo_hex_dump = false;
  bool Fdo_pkt_dump = false;
  bool Fdo_psnr = false;
  int Fdo_pass = 0;
  String Fpass_logfilename_prefix;

  // ---- Copy, sync and run switches ----
  int Faudio_stream_copy = 0;
  int Fvideo_stream_copy = 0;
  int Fsubtitle_stream_copy = 0;
  int Fvideo_sync_method = -1;
  int Faudio_sync_method = 0;
  float Faudio_drift_threshold = 0.1f;
  bool Fcopy_ts = false;
  bool Fopt_shortest = false;
  int Fvideo_global_header = 0;
  String Fvstats_filename;  // empty: none
  std::FILE* Fvstats_file = nullptr;
  int Fopt_programid = 0;
  int Fcopy_initial_nonkeyframes = 0;
  bool Frate_emu = false;
  int Fvideo_channel = 0;
  String Fvideo_standard;  // empty: none
  int Faudio_volume = 256;
  bool Fexit_on_error = false;
  int Fusing_stdin = 0;
  bool Fusing_vhook = false;
  int Fverbose = 1;
  int Fthread_count = 0;  // codec threads; 0: the library's automatic count
  int Fq_pressed = 0;

  // ---- Statistics and limits ----
  std::int64_t Fvideo_size = 0;
  std::int64_t Faudio_size = 0;
  std::int64_t Fextra_size = 0;
  int Fnb_frames_dup = 0;
  int Fnb_frames_drop = 0;
  bool FShowDupOrDrop = false;
  bool Finput_sync = false;
  std::int64_t Flimit_filesize = 0;  // 0: none
  bool Fforce_fps = false;
  int Fpgmyuv_compatibility_hack = 0;
  float Fdts_delta_threshold = 10.0f;
  std::uint32_t Fsws_flags = 4;
};

class TCustomFFmpeg : public pl::TObject, protected TFFmpegSettings {
 public:
  PL_CLASS(TCustomFFmpeg, pl::TObject)
  using TProgressEvent = ffmpeg::TProgressEvent;
  using TPreviewBitmapEvent = ffmpeg::TPreviewBitmapEvent;
  using TCustomHookEvent = ffmpeg::TCustomHookEvent;

  // AMaxFiles must lie in 1..512 (else EAssertionFailed).
  explicit TCustomFFmpeg(int AMaxFiles);
  // Stops and waits for the conversion, releases everything, joins the engine's threads. A class
  // that overrides Transcode calls Stop(true) in its own destructor.
  ~TCustomFFmpeg() override;

  // Starts the conversion (once until Reset). Inline: runs it and returns null when it has ended.
  // Threaded: returns the engine-owned conversion thread, suspended; the caller resumes it.
  // Missing outputs or inputs: logged, FatalException set, OnTerminate raised, null returned.
  TConvertThread* StartConvert(bool AUseThread, pl::TThreadPriority APriority = pl::tpNormal);
  // Starts the conversion thread that StartConvert returned. When the system cannot start it,
  // the run ends here as a failed start does (FatalException, the reason, OnTerminate).
  void ResumeConvert();
  // Asks the conversion to stop; with AWaitFor waits until the conversion thread has finished
  // its body (on the main thread serving main-thread calls in 20 ms steps).
  void Stop(bool AWaitFor);
  // Converting: Stop(AWaitFor). Never started: announces the end on a notification thread (and
  // with AWaitFor waits for it). Terminated: nothing.
  void Abort(bool AWaitFor);
  // Never started: the end is announced here, on the calling thread, without a thread of its own
  // (a caller that ends many waiting engines at once); true. Started or ended: nothing, false.
  bool EndUnstarted();
  // The end was announced without a start (Abort or EndUnstarted before StartConvert).
  bool EndedUnstarted() const { return FEndedUnstarted; }
  // Holds / releases a threaded conversion at its next safe point (no lock held there).
  void Pause();
  void Resume();
  // Makes the engine idle again for a new task (when the queue's libraries are loaded).
  void Reset();

  int nb_input_files() const { return Fnb_input_files; }
  int nb_output_files() const { return Fnb_output_files; }
  bool Finished() const { return FFinished; }
  bool FatalException() const { return FFatalException; }
  String FatalMessage() const;
  bool Converting() const { return FConverting; }
  bool Terminated() const { return FTerminated; }
  String LastErrMsg() const { return FLastErrMsg; }

  // Set while the engine does not convert: its threads read them without a lock. The task
  // component binds them once, before a task joins its list, to its own handlers, whose setters
  // may be called at any time.
  void SetOnProgress(TProgressEvent value) { FOnProgress = std::move(value); }
  void SetOnPreviewBitmap(TPreviewBitmapEvent value) { FOnPreviewBitmap = std::move(value); }
  void SetOnCustomHook(TCustomHookEvent value) { FOnCustomHook = std::move(value); }
  void SetOnTerminate(pl::TNotifyEvent value) { FOnTerminate = std::move(value); }
  // Decides where the outputs go when the run opens them (see IOutputNamer); null: each file at
  // its name is created or written over, through a link too. Set while the engine is idle; the
  // engine shares it and calls it on the conversion thread.
  void SetOutputNamer(std::shared_ptr<IOutputNamer> value) { FOutputNamer = std::move(value); }

  // Lists of open codecs.
  static PCodecItem AddCodecItem(PCodecItem& list, PAVStreamCodec st);
  static void RemoveCodecItem(PCodecItem& list, PAVStreamCodec st);
  // Close (free) the codec of every item whose stream needed coding, under AVCodecLock, then free
  // every item. The encoder's two-pass statistics input is freed with it.
  static void CloseEncoderList(PCodecItem& list);
  static void CloseDecoderList(PCodecItem& list);

  std::int64_t ReportInterval = 500000;   // microseconds
  std::int64_t PreviewInterval = 100000;  // microseconds

  // ---- option handlers: begin ----
  // Options (FFmpegOptions.h holds the vocabulary). All run on the caller's thread while the
  // engine is idle, SetPostHooks excepted. Failures raise FFmpegException with fixed texts,
  // EConvertError for a number that is not one, EAssertionFailed for a tag that is not 4 chars.

  // One option by its exact, case-sensitive name; any other name goes to OptDefault.
  void ParseOption(const String& AName, const String& AValue);
  // A library option: the generic codec, format and scaler contexts; older names that are
  // private options today (remembered per target); else a private option of the pending encoder
  // or muxer. False when the name or value is blank, nothing knows the name or the value is
  // refused.
  bool OptDefault(const String& name, const String& value);
  bool SetIntOption(const String& name, int value);
  bool OptBitrate(const String& name, const String& value);
  void OptFormat(const String& value);
  void OptVerbose(int value);
  // Codec threads of the decoders and encoders, the contexts already prepared included (0: the
  // library's automatic count, the default).
  void SetCodecThreads(int value);
  int CodecThreads() const { return Fthread_count; }

  void OptFrameSize(const String& value);
  void OptFrameRate(const String& value);
  void OptFrameAspectRatio(const String& value);
  void OptFrameCropTop(int value);
  void OptFrameCropBottom(int value);
  void OptFrameCropLeft(int value);
  void OptFrameCropRight(int value);
  void OptFramePixFmt(const String& value);
  void OptAudioSampleFmt(const String& value);
  void OptQScale(float value);
  void OptVideoCodec(const String& value);
  void OptAudioCodec(const String& value);
  void OptSubtitleCodec(const String& value);
  void OptVideoTag(const String& value);
  void OptAudioTag(const String& value);
  void OptSubtitleTag(const String& value);
  void OptAudioRate(int value);
  void OptAudioChannels(int value);
  void OptPass(int value);
  void OptIntraMatrix(const String& value);
  void OptInterMatrix(const String& value);
  // Fills 64 coefficients from "c0,c1,...,c63"; a missing comma or a coefficient of 0 raises
  // "Syntax error in matrix ..." (the coefficients read so far stay).
  static void ParseMatrixCoeffs(std::uint16_t* matrix, const String& text);
  void OptBitstreamFilter(const String& name, const String& value);
  void OptVideoFilters(const String& value);
  void OptVideoHook(const String& value);

  void OptTarget(const String& value);
  void ApplyTarget(const String& type, const String& norm, const String& defaultNorm);
  void ApplyPreset(const String& name, const String& value);

  void OptMap(const String& value);
  void OptMapMetaData(const String& value);
  void OptInputTsScale(const String& value);
  void OptStreamId(const String& name, const String& value);
  void OptMetadata(const String& value);
  void AddMetadataTag(const String& key, const String& value);
  // Microseconds of a duration (or a date); raises FFmpegException naming the option otherwise.
  static std::int64_t ParseTimeOption(const String& name, const String& value, bool isDuration);
  void OptRecordingTime(const String& name, const String& value);
  void OptStartTime(const String& name, const String& value);
  void OptInputTsOffset(const String& name, const String& value);
  void OptRecordingTimestamp(const String& name, const String& value);
  void OptVStats();
  void OptVStatsFile(const String& value);
  void SetRecordingTime(std::int64_t value);
  void SetStartTime(std::int64_t value);
  void SetProgramID(int value);
  void SetAudioVolume(int value);
  void SetAudioSyncMethod(int value);
  void SetVideoSyncMethod(int value);
  void SetMuxMaxDelay(float value);
  void SetMuxPreload(float value);
  // May run while converting: serialised with the post hooks by PostHookLock.
  void SetPostHooks(TPostHooks value);
  TPostHooks PostHooks() const;  // read under PostHookLock

  // One more stream on the last output file; set up with the output streams.
  void OptNewVideoStream();
  void OptNewAudioStream();
  void OptNewSubtitleStream();

  // Where a remembered private option belongs.
  enum TPrivateTarget { ptVideo, ptAudio, ptSubtitle, ptMuxer };
  struct TPrivateOption {
    TPrivateTarget Target;
    String Name;
    String Value;
  };
  // Adds the private pairs remembered for the encoder's media type that the encoder knows to
  // *dict (made when null; pairs already there stay), for avcodec_open2.
  void AddEncoderPrivateOptions(const AVCodec* codec, AVDictionary** dict) const;
  // Adds the remembered muxer pairs that the muxer knows, and "preload" (Fmux_preload in
  // microseconds) and "loop" (Floop_output, when the muxer's option can take it) when it has such
  // options, for avformat_write_header.
  void AddMuxerPrivateOptions(const AVOutputFormat* format, AVDictionary** dict) const;

 protected:
  friend struct TOptionAccess;  // the option table's rows
  void OptCodec(String& name, int& streamCopy, const String& value);
  // Sets FPostHooks (the caller holds PostHookLock). When phPreview goes, the previewer leaves the
  // engine and is returned, for the caller to drop after releasing the lock.
  [[nodiscard]] std::shared_ptr<TPreviewer> UpdatePostHooks(TPostHooks value);
  // Remembers a private pair (replacing one of the same target and name).
  void SetPrivateOption(const TPrivateOption& option);
  // Adds a frame-hook library (args[0]) with its arguments to FFirstHook; 0 on success.
  int FrameHookAdd(const std::vector<String>& args);

  // Private pairs of encoders and muxer, kept until the option reset (SetDefaults clears them).
  std::vector<TPrivateOption> FPrivateOptions;
  // The filter names behind each pending bitstream-filter chain (video, audio, subtitle), valid
  // while the chain field still holds the context built from them.
  struct TPendingBsf {
    const AVBSFContext* Built = nullptr;
    String Names;
  };
  std::array<TPendingBsf, 3> FPendingBsf;
  // ---- option handlers: end ----

  // ---- files and streams: begin ----
  // Input and output files and the streams of the outputs. Everything here runs on the caller's
  // thread while the engine is idle, with the queue's libraries loaded.
 public:
  // Opens one input (any UTF-8 name, through the Unicode IO), reads its stream parameters (under
  // no lock, so a slow input holds up no other engine) and gives every stream an engine-owned
  // decoder context (Finput_stream_codecs); the input's video and audio parameters become the
  // pending values of the next outputs. A pending start time (a cut) puts the input where the
  // pictures from the start decode (files::SeekToStart), or refuses a start at or past its end
  // ("%s: the start time %.3f s is past the end of the input (%.3f s)") where the container
  // states its length or the seek read to its end. True on success; false with the reason in
  // LastErrMsg, and then nothing of the input stays open.
  // Raises FFmpegException for an unknown forced format ("Unknown input format: \"%s\""), a
  // failed allocation or an invalid stream type. A Stop or Abort from another thread (or the
  // interrupt flag) ends an open under way with "Immediate exit requested" (after FormatAVError's
  // file name).
  bool OptInputFile(const String& AFileName);
  // The libraries' interrupt callback of an input being opened: a stop was asked, or the
  // interrupt flag is set.
  static int InterruptOpen(void* AEngine);
  // A flag whose setting (on any thread) also ends an open under way, as a stop does; null: none.
  // It must outlive the opens it is given for.
  void SetInterruptFlag(const std::atomic<bool>* AFlag) { FInterruptFlag = AFlag; }
  // Sets up one output: its format, its streams with their encoder contexts
  // (Foutput_stream_codecs), metadata and muxing settings; an output that is the file of an open
  // input (also through another path or a link) is refused ("<name>: Output file is the same
  // file as input #<n>"); with AJoin over several inputs, join mode. The file itself is neither
  // created nor truncated here (OpenOutputFiles does that when the run starts). Returns the new
  // output count, or -1 with the reason in LastErrMsg, and then nothing of this output stays. In
  // join mode Foutput_files holds the one context once per input; its stream records are in
  // Foutput_stream_codecs of the first of these entries only.
  int OptOutputFile(const String& AFileName, bool AJoin);

 protected:
  // Checks a codec name (encoder or decoder of `type`): an empty name gives true and
  // AV_CODEC_ID_NONE; an unknown name, a codec of another type, or an experimental codec while
  // `strict` is above -2 gives false with the reason in FLastErrMsg.
  bool FindCodec(const String& name, AVMediaType type, bool encoder, int strict, AVCodecID& id);
  // Which media types the open inputs hold (only input 0 with firstInputOnly). Raises
  // FFmpegException "invalid codec_type of input file" for a type value outside the library's.
  void CheckInputStreamTypes(bool& hasVideo, bool& hasAudio, bool& hasSubtitle,
                             bool firstInputOnly);

  // Add one stream to output `file` (whose context is oc) from the pending stream settings and
  // reset the settings they consume. Each stream gets a TAVStreamCodec in
  // Foutput_stream_codecs[file] whose ctx is an engine-owned encoder context: for an encoded
  // stream allocated for its encoder and configured but not opened (the run opens it and copies
  // it into the stream's codecpar), coding_needed true; for stream copy a context of the media
  // type that keeps the pending aspect (video) or channels and rate (audio), coding_needed false.
  // The stream's bitstream filters go to Fbitstream_filters[file]; a named encoder goes to
  // Foutput_codecs. Raise FFmpegException ("Could not alloc stream", the FindCodec texts,
  // "error parsing rc_override").
  void NewVideoStream(AVFormatContext* oc, int file);
  void NewAudioStream(AVFormatContext* oc, int file);
  // Only with a subtitle codec name or stream copy pending; otherwise logs that no stream is made.
  void NewSubtitleStream(AVFormatContext* oc, int file);
  // The part the creators share: a stream of oc with its Fstreamid_map identifier, the pending
  // bitstream filters handed over, and its record with an encoder context of the media type,
  // allocated for the encoder chosen for codecName (the format's default without a name) unless
  // it is a stream copy, with codecTag (when not 0) and, unless a stream copy, the values of the
  // type's option context; a named encoder is also put into Foutput_codecs at Fnb_ocodecs.
  TAVStreamCodec& AddOutputStream(AVFormatContext* oc, int file, AVMediaType type,
                                  const String& codecName, bool copy,
                                  AVBSFContext*& pendingFilters, std::uint32_t codecTag);

  // The encoder for codec name `name` in output oc, or null for an empty name (the caller
  // guesses the format's default). Names pass an alias table first: a name this build has no
  // encoder for that the table lists, or that names a codec the libraries know (e.g.
  // "msmpeg4v1"), becomes the listed replacement ("libfaac" is "aac"), else the format's default
  // encoder of the type. A codec that the format refuses is replaced by the format's default
  // encoder too. Every replacement by a default is logged at llWarning naming both codecs. A
  // name that nothing knows ("h264_nonexistent") is refused with FindCodec's "Unknown encoder
  // '%s'", as is an encoder of another type or an experimental one: FFmpegException.
  const AVCodec* ChooseEncoder(const String& name, AVMediaType type, const AVFormatContext* oc);

  // Opens the file of every output that has one for writing (creating or emptying it) through
  // the Unicode IO, and marks in Foutput_file_created the regular files it created or emptied.
  // A file name is opened by the engine itself (the file stays at hand for CleanUp, wherever its
  // name leads by then), as FOutputNamer decides: exclusively, or written over once claimed; an
  // output that the namer moves to another name takes that name (its context's url) for the
  // rest of the run. Other URLs go to their protocol. No open waits: a named pipe without a
  // reader fails at once (without a namer with the system's reason, "No such device or address").
  // Another user's file or link at a name in a sticky folder that others may write is never
  // written nor followed (files::OpenOutputName): the output fails with "<name>: the output name
  // is another user's file in a shared folder" and the file stays as it was.
  // The transcode set-up calls it before avformat_write_header, whose options come from
  // AddMuxerPrivateOptions (preload, loop, muxer private pairs). Join-mode copies of a context
  // are opened once. Raises FFmpegException with FormatAVError of the file name, or
  // OptOutputFile's text for a file that has become an input's since (with a namer, that name
  // counts as taken instead); files opened before stay open for CleanUp.
  void OpenOutputFiles();
  // The file of one output, opened for writing as FOutputNamer decides (at most kMaxOutputNames
  // names are asked for), and emptied when it is a regular file.
  struct TOpenedOutput {
    int Fd = -1;         // the caller's to close
    String Name;         // the name it was opened at
    TOutputFileId Id;    // valid for a regular file
  };
  static constexpr int kMaxOutputNames = 1000;
  TOpenedOutput OpenOutputFile(const String& AFileName);

  // A display aspect ratio `ratio` as a sample aspect fraction with both terms at most 255.
  static AVRational AspectFraction(double ratio);
  // Appends to encoder's rc_override one entry per "start,end,q" triple of `text` (triples
  // separated by "/"); raises FFmpegException "error parsing rc_override" for a malformed one.
  static void ParseRcOverride(const String& text, AVCodecContext* encoder);
  // The pending display aspect of an input video of that size whose sample aspect is sar.
  static float InputDisplayAspect(int width, int height, AVRational sar);
  // ---- files and streams: end ----

 protected:
  // The conversion body: Transcode, closing both codec lists, CleanUp, DoTerminate, each
  // guarded (an error is logged at llQuiet, kept as FatalMessage, and the next step runs).
  void DoConvert();
  // Announces the end once: clears FConverting, sets FTerminated, forgets the thread, raises
  // OnTerminate.
  void DoTerminate();
  // Releases what a conversion holds (files, codecs, buffers, hooks, filter graph).
  void CleanUp();
  void SetDefaults();

  // One conversion run over the file tables and stream maps: SetUpTranscode, then
  // TranscodeLoop. Returns when the run ends (finished or stopped) and sets FFinished = !FBroken;
  // raises FFmpegException on failure. It calls PassPauseGate at safe points and stops when that
  // answers false.
  virtual void Transcode(AVFormatContext** output_files, int nb_output_files,
                         AVFormatContext** input_files, int nb_input_files,
                         TAVStreamMap* stream_maps, int nb_stream_maps);

  // ---- transcode run: begin ----
  // The steps of one run. All run on the conversion thread (the caller's thread for an inline
  // conversion) and work on the run object of the current Transcode call. Failures raise
  // FFmpegException with the run's fixed texts.

  // Set-up: the no-packet flags, then BuildInputStreams, BuildOutputStreams, OpenEncoders,
  // OpenDecoders, InitInputPts, ApplyMetadataMaps, CopyAllChapters, WriteHeaders (which opens the
  // output files and initialises the bitstream filters first) and DumpStreamMapping; an
  // exception in any of them runs FreeTranscodeTables and leaves unchanged.
  void SetUpTranscode(TTranscodeRun& run);
  void BuildInputStreams(TTranscodeRun& run);
  void BuildOutputStreams(TTranscodeRun& run);
  void MapOutputStreams(TTranscodeRun& run);
  // The input stream table index of the source of output record `ost` (map n / output file j).
  int MapStreamByMap(TTranscodeRun& run, const TAVOutputStream& ost, int n);
  int FindSourceStream(TTranscodeRun& run, const TAVOutputStream& ost, int j);
  void SetupOutputCodecs(TTranscodeRun& run);
  void SetupStreamCopy(TTranscodeRun& run, TAVOutputStream& ost);
  void SetupEncoding(TTranscodeRun& run, TAVOutputStream& ost, int i);
  void OpenPassLogFile(TAVOutputStream& ost, int i);
  // Opens every encoded stream's encoder (the first block's in join mode) under AVCodecLock,
  // adds it to FEncoderList and copies its parameters into the muxer stream.
  void OpenEncoders(TTranscodeRun& run);
  void OpenDecoders(TTranscodeRun& run);
  void InitInputPts(TTranscodeRun& run);
  void ApplyMetadataMaps(TTranscodeRun& run);
  void CopyAllChapters(TTranscodeRun& run);
  void CopyChapters(AVFormatContext* is, int in_file, AVFormatContext* os);
  void WriteHeaders(TTranscodeRun& run);
  void DumpStreamMapping(TTranscodeRun& run);
  // Releases the run's tables and what they hold; a second call does nothing.
  void FreeTranscodeTables(TTranscodeRun& run);
  void ClearNoPacket(TTranscodeRun& run);
  // Join mode: every encoder of the first block gets a fresh context from its saved settings.
  void ReopenEncoders(TTranscodeRun& run);
  void CloseEncoders(TTranscodeRun& run);
  void CloseDecoders(TTranscodeRun& run);

  // The read loop and the end of the run (flush, trailers, final report, codecs closed,
  // FFinished, FreeTranscodeTables).
  void TranscodeLoop(TTranscodeRun& run);
  // The end of a run that was not stopped: raises FFmpegException when what it wrote is not a
  // finished output: a cut whose start no packet reached ("the start time ... is past the end of
  // the input", with the length the container states, else the end of what was read when that
  // is later than the libraries' estimate, or "(length unknown)" when neither tells one), an
  // output no longer at its name, a picture or sound stream that got nothing while its source
  // gave packets of the part converted, or an output that got nothing at all ("%s: nothing was
  // written: the input has no sound to convert", or "no pictures", "no pictures and no sound").
  void CheckRunOutputs(const TTranscodeRun& run);
  // One packet of input stream `ist` (table index ist_index), or the end of its input (pkt
  // null), carried to every output it feeds. 0 when handled, -1 when the decoder failed.
  int DecodeInputPacket(TTranscodeRun& run, TAVInputStream& ist, int ist_index,
                        const AVPacket* pkt);
  // The progress report: the progress event (or a log line) and, with is_last, the summary. Its
  // time is the earliest of the output streams' positions, each the later of what its muxer got
  // and what its encoder was fed; within a run it never goes back.
  void PrintReport(TTranscodeRun& run, int file_index, bool is_last);

  // Audio output: resampling or conversion to the encoder's format, drift compensation, framing
  // through the stream's FIFO, encoding and writing. buf holds `size` bytes of the packed s16
  // samples described by ist (audio_channels, audio_rate, audio_layout).
  void do_audio_out(AVFormatContext* os, TAVOutputStream& ost, TAVInputStream& ist,
                    const std::uint8_t* buf, int size);
  // The volume step on `count` s16 samples (256 leaves them as they are).
  static void AdjustVolume(std::int16_t* samples, int count, int volume);
  // End of input for an audio output: the FIFO's rest as a last frame, then the encoder drained.
  void FlushAudioOutput(AVFormatContext* os, TAVOutputStream& ost);
  // Sends `frame` (null: the end of the stream) to ost's encoder and writes every packet it
  // gives back; counts the bytes into Faudio_size or Fvideo_size, keeps the video packet's
  // quality statistics and pass-1 text. Returns the bytes written; `written`, when given,
  // receives the packet count and the last packet's size and encoder pts (microseconds).
  struct TEncodedPackets {
    int count = 0;
    int last_size = 0;
    std::int64_t last_pts = AV_NOPTS_VALUE;
  };
  int EncodeAndWrite(AVFormatContext* os, TAVOutputStream& ost, const AVFrame* frame,
                     TEncodedPackets* written = nullptr);
  // The engine's one packet writer: ost's bitstream-filter chain, then the interleaved write;
  // keeps the stream's dts increasing and its end position. pkt's times are in the muxer
  // stream's time base; the writer takes its data.
  void WriteFrame(AVFormatContext* os, AVPacket* pkt, TAVOutputStream& ost);

  // Video steps of the run (video filter graph, picture output, hooks, subtitles).
  bool ConfigureFilters(TTranscodeRun& run, TAVInputStream& ist, TAVOutputStream& ost);
  // Counts the picture, then deinterlaces it and runs the custom hook or the frame-hook chain on
  // the engine's copy in FHookBuf; the frame then holds that copy, without buffer references.
  void PreProcessVideo(TAVInputStream& ist, AVFrame* picture);
  // The custom hook on a picture of the hook buffer: a 24-bit bitmap round trip through
  // FOnCustomHook; a stop request or a failed conversion turns both hook kinds off.
  void RunCustomHook(TAVPicture& picture, AVPixelFormat pix_fmt, int width, int height,
                     std::int64_t pts);
  // The preview bitmap event or the preview window for `picture`, the frame just handed to enc
  // that produced a packet (pts in microseconds); at most once per PreviewInterval.
  void RunPostHooks(const AVFrame* picture, const AVCodecContext* enc, std::int64_t pts);
  // Takes the next picture of ist's filter graph into ist.picref; false when none is ready.
  bool GetFilteredVideoPicture(TAVInputStream& ist);
  void DoVideoOut(AVFormatContext* os, TAVOutputStream& ost, TAVInputStream& ist,
                  AVFrame* picture, int& frame_size);
  void DoVideoStats(TAVOutputStream& ost, int frame_size);
  void DoSubtitleOut(AVFormatContext* os, TAVOutputStream& ost, TAVInputStream& ist,
                     AVSubtitle* sub, std::int64_t pts);

  // Quantiser histogram of the progress report (this engine's own).
  std::array<int, 52> Fqp_histogram{};
  // ---- transcode run: end ----
  // A safe point of the conversion (hold no lock when calling): waits while paused; false once
  // the conversion is to stop.
  bool PassPauseGate();

  // Logs at llQuiet with the engine as sender, sets FFatalException and FFatalMessage.
  void SetFatal(const String& message);
  // A private copy of a 64-entry quantiser matrix for one encoder (the encoder frees it), or
  // null for none.
  static std::uint16_t* CopyMatrix(const std::uint16_t* matrix);
  // Name of the two-pass log file of output stream `index`: the prefix ("ffmpeg2pass" when
  // Fpass_logfilename_prefix is empty), "-", the index, ".log"; cut to 1023 bytes.
  String PassLogFileName(int index) const;

  // ---- File tables ----
  int FMaxFiles;
  std::vector<AVFormatContext*> Finput_files;             // files
  std::vector<std::int64_t> Finput_files_ts_offset;       // files
  // By input file: the start of the cut on that input (microseconds; 0 for none), for the end of
  // the run, which fails a cut whose start no packet of the input reached.
  std::vector<std::int64_t> Finput_files_start_time;      // files
  std::vector<std::array<double, kMaxStreams>> Finput_files_ts_scale;  // files rows, all 0
  std::vector<const AVCodec*> Finput_codecs;              // forced decoders, one per input stream
                                                          // (files x 20 at first, grows)
  int Fnb_input_files = 0;
  int Fnb_icodecs = 0;
  std::vector<AVFormatContext*> Foutput_files;            // files
  std::vector<const AVCodec*> Foutput_codecs;             // files x 20 named encoders
  int Fnb_output_files = 0;
  int Fnb_ocodecs = 0;
  std::vector<TAVStreamMap> Fstream_maps;                 // files x 20
  int Fnb_stream_maps = 0;
  std::vector<TAVMetaDataMap> Fmeta_data_maps;            // files
  int Fnb_meta_data_maps = 0;
  std::array<std::int32_t, kMaxStreams> Fstreamid_map{};
  // Engine-owned codec contexts of the open files' streams, by file, one record per stream
  // (a deque, so records never move while the codec lists point at them).
  std::vector<std::deque<TAVStreamCodec>> Finput_stream_codecs;   // files
  std::vector<std::deque<TAVStreamCodec>> Foutput_stream_codecs;  // files
  // By output file: the engine opened this regular file for writing (created or emptied it);
  // only such a file is deleted by CleanUp when it is left empty.
  std::vector<std::uint8_t> Foutput_file_created;         // files
  // By output file: the run handed nothing to its muxer, or it was stopped before one of the
  // file's picture or sound streams got a packet; CleanUp deletes such a file when the engine
  // created it, rather than keep a file with nothing, or only part of its streams, in it.
  std::vector<std::uint8_t> Foutput_file_unwritten;       // files
  // By output file: the file OpenOutputFiles opened at its name.
  std::vector<TOutputFileId> Foutput_file_ids;            // files
  // Called with an output's name after OpenOutputFile has looked at what is there and before it
  // opens the name (tests put a file there). Set while the engine is idle; conversion thread.
  std::function<void(const String&)> FBeforeOutputOpen;

  // ---- Option contexts ----
  TFFOptions FOptions;

  // ---- Run buffers (av_malloc'ed, owned) ----
  std::int64_t Ftimer_start = 0;
  std::uint8_t* Faudio_buf = nullptr;
  std::uint8_t* Faudio_out = nullptr;
  unsigned int Fallocated_audio_out_size = 0;
  unsigned int Fallocated_audio_buf_size = 0;
  std::uint8_t* Finput_tmp = nullptr;
  unsigned int Fsamples_size = 0;
  std::int16_t* Fsamples = nullptr;
  // Pending bitstream-filter chains (one finalised filter list each) and, per output file, the
  // chains of its 20 streams; all owned.
  AVBSFContext* Fvideo_bitstream_filters = nullptr;
  AVBSFContext* Faudio_bitstream_filters = nullptr;
  AVBSFContext* Fsubtitle_bitstream_filters = nullptr;
  std::vector<std::array<AVBSFContext*, kMaxStreams>> Fbitstream_filters;  // files rows
  int Fbit_buffer_size = 262144;
  std::uint8_t* Fbit_buffer = nullptr;
  // The subtitle encoder's output (kSubtitleOutSize bytes), made on the first subtitle.
  static constexpr int kSubtitleOutSize = 1048576;
  std::uint8_t* Fsubtitle_out = nullptr;

  // ---- Lifecycle ----
  PCodecItem FEncoderList = nullptr;
  PCodecItem FDecoderList = nullptr;
  TConvertThread* FThread = nullptr;  // the running conversion thread; under FThreadLock
  // Made (manual reset, not signalled) by the first run or end of the engine, before the thread
  // that sets them: an engine that waits in a queue holds no descriptor for them.
  std::unique_ptr<pl::TEvent> FStopEvent;
  std::unique_ptr<pl::TEvent> FTermEvent;

  // ---- Hooks ----
  TFrameHookEntry* FFirstHook = nullptr;  // the chain; released by FrameHookRelease
  std::uint8_t* FHookBuf = nullptr;
  int FHookBufSize = 0;
  TCustomHookContext FHookContext;
  int FHookFrameNumber = 0;
  TPostHookContext FPostContext;
  TPostHooks FPostHooks;  // under PostHookLock

  // ---- Run flags ----
  bool FJoinMode = false;
  std::atomic<bool> FConverting{false};
  std::atomic<bool> FBroken{false};
  std::atomic<bool> FOpening{false};  // OptInputFile opens an input: a stop interrupts it
  std::atomic<const std::atomic<bool>*> FInterruptFlag{nullptr};
  std::atomic<bool> FFinished{false};
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFatalException{false};
  String FFatalMessage;  // under FThreadLock
  std::int64_t FTotalOutputDuration = -1;
  String FLastErrMsg;

  // ---- Callbacks ----
  TCustomHookEvent FOnCustomHook;
  TPreviewBitmapEvent FOnPreviewBitmap;
  TProgressEvent FOnProgress;
  pl::TNotifyEvent FOnTerminate;
  std::shared_ptr<IOutputNamer> FOutputNamer;

 private:
  friend class TConvertThread;
  friend class ffmpeg::TDoTerminateThread;

  void ResetRunFlags();
  // Joins and frees the engine's finished threads.
  void FreeThreads();

  mutable std::mutex FThreadLock;  // FThread, FFatalMessage, the thread objects, the claims
  bool FStartClaimed = false;      // StartConvert or Abort has taken this run (one end only)
  std::atomic<bool> FEndAnnounced{false};
  std::atomic<bool> FEndedUnstarted{false};
  TConvertThread* FConvertThreadObject = nullptr;          // owned until FreeThreads
  ffmpeg::TDoTerminateThread* FTermThreadObject = nullptr;  // owned until FreeThreads
  std::unique_ptr<pl::TPauseGate> FPauseGate;
  std::unique_ptr<TRGBConvertContext> FHookRGB;
  std::unique_ptr<TRGBConvertContext> FPostRGB;
};

}  // namespace media
