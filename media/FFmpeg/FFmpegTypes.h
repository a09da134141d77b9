#pragma once
// Value records and event types of the conversion engine and the task component.
// TInputOptions / TOutputOptions describe one input and one output of a task; TProgressInfo,
// TTerminateInfo, TPreviewInfo and THookInfo are the argument records of the component's events.
// The component's event types live in namespace media; the engine's lower-level callbacks (plain
// arguments, the engine as sender) live in namespace media::ffmpeg, because both sets share names.
//
// All records are plain values: their texts (UTF-8) own their data, copying copies them. Bitmaps
// referenced by TPreviewInfo / THookInfo belong to the engine and are valid during the event only.
// Nothing here keeps state; any thread may use its own records.

#include <cstdint>
#include <functional>

#include "platform/core/Object.h"
#include "platform/core/String.h"

namespace pl {
class TBitmap;
}

namespace media {

using pl::String;

// FFmpeg's "no time stamp" value (the smallest 64-bit integer).
inline constexpr std::int64_t kNoPtsValue = INT64_MIN;

// Disc target preset.
enum TOptionTargetType : std::uint32_t { ttIgnore = 0, ttVCD = 1, ttSVCD = 2, ttDVD = 3 };
// Television norm of a target.
enum TOptionNormType : std::uint32_t { ntAuto = 0, ntPAL = 1, ntNTSC = 2 };
// The norm used when ntAuto cannot decide: ntPAL or ntNTSC only.
using TOptionNormDefault = TOptionNormType;

// Metadata of an output.
struct TStreamInfo {
  double TimeStamp = -1.0;  // days since 1899-12-30, local time: 0 now, > 0 that moment, < 0 none
  std::int32_t Year = -1;   // used when > 0
  std::int32_t Track = -1;  // used when > 0
  String Title;
  String Author;
  String Copyright;
  String Comment;
  String Album;
  String Genre;
};

// One input file of a task.
struct TInputOptions {
  String FileName;
  String FileFormat;                     // forced demuxer; empty: detect
  std::int64_t TimeStart = kNoPtsValue;  // microseconds
  std::int32_t ProgramID = -1;           // negative: none
  String ExtOptions;                     // "name=value" per line
  std::int32_t Tag = 0;
  void* Data = nullptr;
};
using PInputOptions = TInputOptions*;

// One output file of a task. Numeric settings are used only when they hold a real value (see
// the component's mapping); -1 means unset.
struct TOutputOptions {
  String FileName;
  String FileExt;
  String FileFormat;
  std::int32_t PacketSize = -1;
  std::int32_t MuxRate = -1;
  float MuxDelay = -1.0f;
  float MuxPreload = -1.0f;
  String AudioCodec;
  String AudioPreset;
  bool DisableAudio = false;
  std::int32_t AudioVolume = -1;
  std::int32_t AudioChannels = -1;
  std::int32_t AudioSampleRate = -1;
  std::int32_t AudioBitrate = -1;
  std::int32_t AudioBitRateTolerance = -1;
  String AudioLanguage;
  std::int32_t AudioSyncMethod = 0;
  String AudioTag;
  String VideoCodec;
  String VideoPreset;
  bool DisableVideo = false;
  String FrameRate;
  String FrameSize;
  String FrameAspectRatio;
  std::int32_t CropTop = -1;
  std::int32_t CropBottom = -1;
  std::int32_t CropLeft = -1;
  std::int32_t CropRight = -1;
  std::int32_t GroupPictureSize = -1;
  std::int32_t VideoBitrate = -1;
  std::int32_t VideoMaxRate = -1;
  std::int32_t VideoMinRate = -1;
  std::int32_t VideoBitRateTolerance = -1;
  std::int32_t VideoBufSize = -1;
  std::int32_t VideoSyncMethod = -1;
  String VideoTag;
  String VideoFilters;
  String VideoLanguage;
  String SubtitleCodec;
  String SubtitlePreset;
  bool DisableSubtitle = false;
  String SubtitleLanguage;
  bool InputSync = false;
  bool CopyTimestamp = false;
  std::int64_t TimeStart = kNoPtsValue;   // microseconds
  std::int64_t TimeLength = kNoPtsValue;  // microseconds
  TStreamInfo Info;
  TOptionTargetType TargetType = ttIgnore;
  TOptionNormType NormType = ntAuto;
  TOptionNormDefault NormDefault = ntPAL;
  bool CustomHook = false;
  bool Join = false;
  String ExtOptions;
  std::int32_t Tag = 0;
  void* Data = nullptr;
};
using POutputOptions = TOutputOptions*;

static_assert(sizeof(TOptionTargetType) == 4 && sizeof(TOptionNormType) == 4 &&
              sizeof(TOptionNormDefault) == 4);

// Gives the record its defaults (texts emptied).
void InitInputOptions(TInputOptions& options);
void InitOutputOptions(TOutputOptions& options);

// Argument of the component's OnProgress.
struct TProgressInfo {
  std::int32_t TaskIndex = 0;
  std::int32_t FileIndex = 0;  // -1 in the final report of a conversion
  std::int32_t FrameNumber = 0;
  std::int32_t FPS = 0;
  float Quality = 0.0f;
  float BitRate = 0.0f;  // kbit/s
  std::int64_t CurrentSize = 0;
  std::int64_t CurrentDuration = 0;  // microseconds
  std::int64_t TotalDuration = 0;    // microseconds; <= 0 unknown
};
using PProgressInfo = TProgressInfo*;

// Argument of the component's OnTerminate; TaskIndex -1 is the end of the whole run.
struct TTerminateInfo {
  std::int32_t TaskIndex = 0;
  bool Finished = false;
  bool Exception = false;
  String ExceptionMsg;
};

// Argument of the component's OnPreviewBitmap.
struct TPreviewInfo {
  std::int32_t TaskIndex = 0;
  pl::TBitmap* Bitmap = nullptr;
  std::int32_t FrameNumber = 0;
  std::int64_t PTS = 0;
};

// Argument of the component's OnCustomHook; the handler may change Update and StopHook.
struct THookInfo {
  std::int32_t TaskIndex = 0;
  pl::TBitmap* Bitmap = nullptr;
  std::int32_t FrameNumber = 0;
  std::int64_t PTS = 0;
  bool Update = true;
  bool StopHook = false;
};
using PHookInfo = THookInfo*;

// The component's events; the sender is the component.
using TProgressEvent = std::function<void(pl::TObject* Sender, PProgressInfo AProgressInfo)>;
using TTerminateEvent =
    std::function<void(pl::TObject* Sender, const TTerminateInfo& ATerminateInfo)>;
using TPreviewBitmapEvent =
    std::function<void(pl::TObject* Sender, const TPreviewInfo& APreviewInfo)>;
using TCustomHookEvent = std::function<void(pl::TObject* Sender, PHookInfo AHookInfo)>;

namespace ffmpeg {
// The engine's callbacks; the sender is the engine. The end of a conversion is a TNotifyEvent.
using TProgressEvent = std::function<void(
    pl::TObject* Sender, std::int32_t AFileIndex, std::int32_t AFrameNumber, std::int32_t AFPS,
    float AQuality, float ABitRate, std::int64_t ACurrentSize, std::int64_t ACurrentDuration,
    std::int64_t ATotalDuration)>;
using TPreviewBitmapEvent = std::function<void(pl::TObject* Sender, pl::TBitmap* ABitmap,
                                               std::int32_t AFrameNumber, std::int64_t APTS)>;
using TCustomHookEvent =
    std::function<void(pl::TObject* Sender, pl::TBitmap* ABitmap, std::int32_t AFrameNumber,
                       std::int64_t APTS, bool& AUpdate, bool& AStopHook)>;
}  // namespace ffmpeg

}  // namespace media
