#pragma once
// TCustomAVProbe opens a media file (or adopts a format context that another component opened)
// and describes it: file size, stream and program counts, the first stream of each kind,
// file-level information, per-stream records and a CRLF text report (FileInfoText) whose labels,
// line order and number formats the media-information dialog cuts by label.
//
// Ownership: a probe belongs to its Owner. A context opened by LoadFile is the probe's and is
// closed by CloseFile (and by destruction); a context adopted through SetFileHandle stays its
// owner's: the probe never closes or changes it, and the owner keeps it open until it has reset
// the probe's FileHandle or destroyed the probe. Decoder contexts made by StreamDecoder are the
// probe's and are freed by FreeStreamDecoder or CloseFile.
// Threads: a probe is used by one thread at a time, the thread of its caller; it takes no lock
// except AVCodecLock() around freeing a decoder context. An adopted context may be read by its
// owner on another thread; the probe only reads its fields.
// Every failure is a -1 / empty / false result with the text in LastErrMsg; only the library
// check (LoadFile, SetFileHandle) raises.

#include <atomic>
#include <cstdint>
#include <vector>

#include "media/FFmpegLoader/FFBaseComponent.h"
#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/String.h"

namespace media {

using pl::String;

// File-level values. -1 (numbers) and empty (texts) when unknown or no file is open.
struct TFileStreamInfo {
  std::int64_t StartTime = -1;  // microseconds
  std::int64_t Duration = -1;   // microseconds
  int BitRate = -1;             // bits per second
  std::int64_t TimeStamp = -1;  // Unix seconds of the "creation_time" tag; 0 when it has none
  int Year = -1;                // leading number of the "date" (else "year") tag; 0 when none
  int Track = -1;               // leading number of the "track" tag; 0 when none
  String Title, Author, Copyright, Comment, Album, Genre;  // Author falls back to "artist"
};

// Stream records: every number -1 and every text empty when the stream cannot be described.
// StartTime/Duration are in the stream's time base (AV_NOPTS_VALUE when unknown); the Scaled
// values are microseconds (-1 when unknown).
struct TAudioStreamInfo {
  String Language;
  String CodecName;
  std::int64_t StartTime = -1;
  std::int64_t StartTimeScaled = -1;
  std::int64_t Duration = -1;
  std::int64_t DurationScaled = -1;
  int BitRate = -1;
  int Channels = -1;
  int SampleRate = -1;
  AVSampleFormat SampleFormat = AV_SAMPLE_FMT_NONE;
};

struct TVideoStreamInfo {
  String Language;
  String CodecName;
  std::int64_t StartTime = -1;
  std::int64_t StartTimeScaled = -1;
  std::int64_t Duration = -1;
  std::int64_t DurationScaled = -1;
  int BitRate = -1;
  int Height = -1;
  int Width = -1;
  float AspectRatio = -1.0f;  // display width / height; 0 when the sample ratio is unknown
  AVPixelFormat PixFmt = AV_PIX_FMT_NONE;
  AVRational FrameRate{-1, -1};  // the stream's r_frame_rate
};

struct TSubtitleStreamInfo {
  String Language;
  String CodecName;
};

// av_log levels that ReportError takes.
inline constexpr int kProbeLogError = AV_LOG_ERROR;      // 16, logged as llError
inline constexpr int kProbeLogWarning = AV_LOG_WARNING;  // 24, logged as llWarning

class TCustomAVProbe : public TFFBaseComponent {
 public:
  PL_CLASS(TCustomAVProbe, TFFBaseComponent)
  // No file: FileSize, the counts and the first indexes are -1.
  explicit TCustomAVProbe(pl::TComponent* AOwner);
  // Closes an owned context and releases the library user this probe counted. A derived class
  // whose CloseFile override frees state of its own calls CloseFile in its own destructor.
  ~TCustomAVProbe() override;

  // The library operations for the probe's set (kProbeLibraries): LoadAVLib sets the loader's
  // folder to APath and loads the set (the probe counts as one user however often it is
  // called); on failure LastErrMsg gets the loader's text. UnloadAVLib releases that user.
  bool LoadAVLib(const String& APath);
  bool AVLibLoaded() const;
  void UnloadAVLib();

  // Opens and probes a file (through the "unicode" URL form when its name needs it); AFormatName
  // forces an input format. True on success; otherwise no file is open and LastErrMsg holds
  // "Unknown input format: %s", FormatAVError(AFileName, code) (logged as an error) or
  // "%s: could not find codec parameters". Raises pl::Exception "LibAVCodec not loaded." (and so
  // on) when a library of the set is missing, leaving the probe unchanged.
  bool LoadFile(const String& AFileName, const String& AFormatName = {});
  // Ties LoadFile's open and stream search (and later reads of the opened file) to a flag that
  // another thread sets to give up: while *AFlag is set they end at their next read with
  // "Immediate exit requested". The flag outlives the probe's use of it; null unties. Any thread
  // may set the flag; the tie itself is made by the probe's thread.
  void SetInterruptFlag(const std::atomic<bool>* AFlag) { FInterruptFlag = AFlag; }
  // Empties ForceFormat, frees the decoder contexts, closes the context when the probe opened
  // it (an adopted one is only forgotten), then UpdateStreamInfo. Overrides call it last.
  virtual void CloseFile();

  AVFormatContext* FileHandle() const { return FFileHandle; }
  // Closes the current file and adopts Value (null: no file) without taking it over. Raises
  // like LoadFile when a library is missing.
  virtual void SetFileHandle(AVFormatContext* Value);
  // Recomputes FileSize, the counts and the first indexes from the context. Overrides call it
  // first.
  virtual void UpdateStreamInfo();

  // The getters below report "file not loaded." (warning) and give an empty text with no file.
  String FileName();  // the context's url as a file name (UTF-8)
  String FormatName();
  String FormatLongName();
  // The report, every line ending with "\r\n": "File Name: ", "Format Name: ", "Format Long Name: ",
  // "File Size: ", "Duration: " (hh:mm:ss.zzz or N/A), "StartTime: " (when known), "Bit Rate: ",
  // "Time Stamp: " (when known), the file's tags, each program with its streams, then one
  // "Stream #i..." line (codec text, rates, ", StartTime:", ", Duration:") per other stream.
  String FileInfoText();
  // File-level values; with no file every number -1, every text empty, "file not loaded.".
  TFileStreamInfo FileStreamInfo();

  std::int64_t FileSize() const { return FFileSize; }
  const String& ForceFormat() const { return FForceFormat; }
  int StreamCount() const { return FStreamCount; }
  int ProgramCount() const { return FProgramCount; }
  int AudioStreamCount() const { return FAudioStreamCount; }
  int VideoStreamCount() const { return FVideoStreamCount; }
  int SubtitleStreamCount() const { return FSubtitleStreamCount; }
  int FirstAudioStreamIndex() const { return FFirstAudioStreamIndex; }
  int FirstVideoStreamIndex() const { return FFirstVideoStreamIndex; }
  int FirstSubtitleStreamIndex() const { return FFirstSubtitleStreamIndex; }
  const String& LastErrMsg() const { return FLastErrMsg; }

  // The record of one stream; a negative index means the first stream of that kind. Errors
  // (the record stays at -1 / empty): "file not loaded." (warning); "no audio stream." (and
  // video, subtitle), "stream index #%d is invalid.", "stream #%d is not audio stream." (and
  // video, subtitle) (errors).
  TAudioStreamInfo GetAudioStreamInfo(int AStreamIndex);
  TVideoStreamInfo GetVideoStreamInfo(int AStreamIndex);
  TSubtitleStreamInfo GetSubtitleStreamInfo(int AStreamIndex);
  TAudioStreamInfo FirstAudioStreamInfo() { return GetAudioStreamInfo(-1); }
  TVideoStreamInfo FirstVideoStreamInfo() { return GetVideoStreamInfo(-1); }
  TSubtitleStreamInfo FirstSubtitleStreamInfo() { return GetSubtitleStreamInfo(-1); }

  // Whether the stream is of that kind; false with "file not loaded." or "stream index #%d is
  // invalid." for no file or a bad index.
  bool IsAudioStream(int AStreamIndex);
  bool IsVideoStream(int AStreamIndex);
  bool IsSubtitleStream(int AStreamIndex);

 protected:
  // Logs AMsg through the process logger with this probe as Sender, at the level of the av_log
  // level ALevel, and keeps it in LastErrMsg.
  void ReportError(int ALevel, const String& AMsg);
  // Reports "file not loaded." and gives false when no file is open.
  bool CheckFileLoaded();
  // Stream checks shared by the records and the frame decoder: the stream of AStreamIndex (or of
  // firstIndex when it is negative) when it is of `type`, else null after reporting why.
  AVStream* StreamOfType(int AStreamIndex, AVMediaType type, int firstIndex);
  // Raises pl::Exception "LibAVCodec not loaded.", "LibAVFormat not loaded.", "LibAVUtil not
  // loaded." or "LibSwScale not loaded." for the first of these libraries that is not bound.
  static void CheckProbeLibraries();

  // The stream of a valid index (0 <= i < nb_streams of the open context), else null.
  AVStream* Stream(int AStreamIndex) const;
  // The stream's time base with a zero denominator repaired (to the numerator, or 1): a copy,
  // the context is never changed. {0, 1} for an invalid index.
  AVRational StreamTimeBase(int AStreamIndex) const;
  // The probe's decoder context for a stream, made on first use from the stream's parameters
  // (pkt_timebase = StreamTimeBase, framerate = r_frame_rate, one thread) and kept until
  // FreeStreamDecoder or CloseFile. It is not opened: the caller opens it with avcodec_open2
  // while holding AVCodecLock(). Null for an invalid index or a failed allocation.
  AVCodecContext* StreamDecoder(int AStreamIndex);
  // Frees (closing it under AVCodecLock()) the decoder context of a stream, if any.
  void FreeStreamDecoder(int AStreamIndex);

  AVFormatContext* FFileHandle = nullptr;
  bool FOwnHandle = false;
  String FLastErrMsg;
  String FForceFormat;
  std::int64_t FFileSize = -1;
  int FStreamCount = -1;
  int FProgramCount = -1;
  int FAudioStreamCount = -1;
  int FVideoStreamCount = -1;
  int FSubtitleStreamCount = -1;
  int FFirstAudioStreamIndex = -1;
  int FFirstVideoStreamIndex = -1;
  int FFirstSubtitleStreamIndex = -1;

 private:
  bool IsStreamType(int AStreamIndex, AVMediaType type);
  void FreeStreamDecoders();
  static int InterruptCallback(void* AProbe);  // the libraries' interrupt callback

  std::atomic<const std::atomic<bool>*> FInterruptFlag{nullptr};

  std::vector<AVCodecContext*> decoders_;  // by stream index; null where none was made
  bool libraryUser_ = false;               // LoadAVLib counted one user of the set
};

}  // namespace media
