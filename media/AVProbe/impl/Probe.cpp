#include <charconv>
#include <climits>

#include "media/AVProbe/AVProbe.h"
#include "media/AVProbe/impl/ProbeReport.h"
#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace media {
namespace {

constexpr const char* kFileNotLoaded = "file not loaded.";

// The libraries the probe calls, in the order they are checked, with their texts.
struct TRequiredLibrary {
  TLibrary Library;
  const char* Text;
};
constexpr TRequiredLibrary kRequiredLibraries[] = {
    {avCodec, "LibAVCodec not loaded."},
    {avFormat, "LibAVFormat not loaded."},
    {avUtil, "LibAVUtil not loaded."},
    {swScale, "LibSwScale not loaded."},
};

// The wording of each stream kind in the record errors.
struct TKindTexts {
  AVMediaType Type;
  const char* NoStream;
  const char* NotOfKind;
};
constexpr TKindTexts kKindTexts[] = {
    {AVMEDIA_TYPE_AUDIO, "no audio stream.", "stream #%d is not audio stream."},
    {AVMEDIA_TYPE_VIDEO, "no video stream.", "stream #%d is not video stream."},
    {AVMEDIA_TYPE_SUBTITLE, "no subtitle stream.", "stream #%d is not subtitle stream."},
};

const TKindTexts& TextsOf(AVMediaType type) {
  for (const TKindTexts& row : kKindTexts)
    if (row.Type == type) return row;
  return kKindTexts[0];
}

int ClampToInt(std::int64_t value) {
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The leading decimal number of a tag's value ("3/12" gives 3), 0 when it has none.
int LeadingNumber(const String& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The common part of the stream records.
template <class TRecord>
void FillTimes(TRecord& record, const AVStream& st, AVRational timeBase) {
  record.StartTime = st.start_time;
  record.Duration = st.duration;
  if (st.start_time != AV_NOPTS_VALUE)
    record.StartTimeScaled = ff::av_rescale_q(st.start_time, timeBase, AV_TIME_BASE_Q);
  if (st.duration != AV_NOPTS_VALUE)
    record.DurationScaled = ff::av_rescale_q(st.duration, timeBase, AV_TIME_BASE_Q);
}

template <class TRecord>
void FillNames(TRecord& record, const AVStream& st) {
  record.Language = GetMetadataValue(st.metadata, "language", "");
  record.CodecName = CodecNameText(*st.codecpar, false);
}

}  // namespace

TCustomAVProbe::TCustomAVProbe(pl::TComponent* AOwner) : TFFBaseComponent(AOwner) {}

TCustomAVProbe::~TCustomAVProbe() {
  TCustomAVProbe::CloseFile();
  if (libraryUser_) FFLoader().Unload(kProbeLibraries);
}

// ---- Libraries ----

bool TCustomAVProbe::LoadAVLib(const String& APath) {
  FFLoader().SetLibraryPath(APath);
  if (!FFLoader().Load(kProbeLibraries)) {
    FLastErrMsg = FFLoader().LastErrMsg();
    return false;
  }
  if (libraryUser_)
    FFLoader().Unload(kProbeLibraries);  // this probe already counts as a user
  libraryUser_ = true;
  return true;
}

bool TCustomAVProbe::AVLibLoaded() const { return FFLoader().Loaded(kProbeLibraries); }

void TCustomAVProbe::UnloadAVLib() {
  if (!libraryUser_) return;
  CloseFile();  // the context is closed while its library is still bound
  libraryUser_ = false;
  FFLoader().Unload(kProbeLibraries);
}

void TCustomAVProbe::CheckProbeLibraries() {
  for (const TRequiredLibrary& row : kRequiredLibraries)
    if (!FFLoader().Loaded(row.Library)) throw pl::Exception(row.Text);
}

// ---- Opening and closing ----

bool TCustomAVProbe::LoadFile(const String& AFileName, const String& AFormatName) {
  CheckProbeLibraries();
  CloseFile();
  const AVInputFormat* format = nullptr;
  if (!AFormatName.empty()) {
    format = ff::av_find_input_format(AFormatName.c_str());
    if (!format) {
      FLastErrMsg = pl::Format("Unknown input format: %s", {AFormatName});
      return false;
    }
  }
  AVFormatContext* context = ff::avformat_alloc_context();
  if (!context) {
    ReportError(kProbeLogError, FormatAVError(AFileName, AVERROR(ENOMEM)));
    return false;
  }
  context->flags |= AVFMT_FLAG_NONBLOCK;
  context->interrupt_callback.callback = &TCustomAVProbe::InterruptCallback;
  context->interrupt_callback.opaque = this;
  const std::string url = FileNameToURL(AFileName);
  const int rc = UnicodeOpenInput(&context, url.c_str(), format, nullptr);  // frees it on failure
  if (rc < 0) {
    ReportError(kProbeLogError, FormatAVError(AFileName, rc));
    return false;
  }
  FFileHandle = context;
  FOwnHandle = true;
  if (ff::avformat_find_stream_info(FFileHandle, nullptr) < 0) {
    CloseFile();
    FLastErrMsg = pl::Format("%s: could not find codec parameters", {AFileName});
    return false;
  }
  UpdateStreamInfo();
  FForceFormat = AFormatName;
  return true;
}

int TCustomAVProbe::InterruptCallback(void* AProbe) {
  const std::atomic<bool>* flag = static_cast<TCustomAVProbe*>(AProbe)->FInterruptFlag.load();
  return flag && flag->load() ? 1 : 0;
}

void TCustomAVProbe::CloseFile() {
  FForceFormat.clear();
  FreeStreamDecoders();
  if (FFileHandle && FOwnHandle) UnicodeCloseInput(&FFileHandle);
  FFileHandle = nullptr;
  FOwnHandle = false;
  UpdateStreamInfo();
}

void TCustomAVProbe::SetFileHandle(AVFormatContext* Value) {
  CheckProbeLibraries();
  CloseFile();
  FOwnHandle = false;
  FFileHandle = Value;
  UpdateStreamInfo();
}

void TCustomAVProbe::UpdateStreamInfo() {
  FFileSize = -1;
  FStreamCount = FProgramCount = -1;
  FAudioStreamCount = FVideoStreamCount = FSubtitleStreamCount = -1;
  FFirstAudioStreamIndex = FFirstVideoStreamIndex = FFirstSubtitleStreamIndex = -1;
  if (!FFileHandle) return;

  // The file system's size first: it never touches the I/O context, which an adopted context's
  // owner may be reading on another thread.
  const String fileName = URLToFileName(FFileHandle->url ? FFileHandle->url : "");
  FFileSize = FileSizeByName(fileName);  // -1 for a missing file or a folder
  if (FFileSize < 0) FFileSize = FOwnHandle && FFileHandle->pb ? ff::avio_size(FFileHandle->pb) : 0;
  if (FFileSize < 0) FFileSize = 0;

  FStreamCount = static_cast<int>(FFileHandle->nb_streams);
  FProgramCount = static_cast<int>(FFileHandle->nb_programs);
  FAudioStreamCount = FVideoStreamCount = FSubtitleStreamCount = 0;
  for (int i = 0; i < FStreamCount; ++i) {
    const auto count = [i](int& counter, int& first) {
      ++counter;
      if (first < 0) first = i;
    };
    switch (FFileHandle->streams[i]->codecpar->codec_type) {
      case AVMEDIA_TYPE_VIDEO: count(FVideoStreamCount, FFirstVideoStreamIndex); break;
      case AVMEDIA_TYPE_AUDIO: count(FAudioStreamCount, FFirstAudioStreamIndex); break;
      case AVMEDIA_TYPE_SUBTITLE: count(FSubtitleStreamCount, FFirstSubtitleStreamIndex); break;
      default: break;
    }
  }
}

// ---- Errors and checks ----

void TCustomAVProbe::ReportError(int ALevel, const String& AMsg) {
  GetFFLogger()->Log(this, AVToLogLevel(ALevel), AMsg);
  FLastErrMsg = AMsg;
}

bool TCustomAVProbe::CheckFileLoaded() {
  if (FFileHandle) return true;
  ReportError(kProbeLogWarning, kFileNotLoaded);
  return false;
}

AVStream* TCustomAVProbe::Stream(int AStreamIndex) const {
  if (!FFileHandle || AStreamIndex < 0 || static_cast<unsigned>(AStreamIndex) >= FFileHandle->nb_streams)
    return nullptr;
  return FFileHandle->streams[AStreamIndex];
}

AVRational TCustomAVProbe::StreamTimeBase(int AStreamIndex) const {
  const AVStream* st = Stream(AStreamIndex);
  return st ? probereport::RepairedTimeBase(st->time_base) : AVRational{0, 1};
}

bool TCustomAVProbe::IsStreamType(int AStreamIndex, AVMediaType type) {
  if (!CheckFileLoaded()) return false;
  const AVStream* st = Stream(AStreamIndex);
  if (!st) {
    ReportError(kProbeLogError, pl::Format("stream index #%d is invalid.", {AStreamIndex}));
    return false;
  }
  return st->codecpar->codec_type == type;
}

bool TCustomAVProbe::IsAudioStream(int AStreamIndex) { return IsStreamType(AStreamIndex, AVMEDIA_TYPE_AUDIO); }
bool TCustomAVProbe::IsVideoStream(int AStreamIndex) { return IsStreamType(AStreamIndex, AVMEDIA_TYPE_VIDEO); }
bool TCustomAVProbe::IsSubtitleStream(int AStreamIndex) {
  return IsStreamType(AStreamIndex, AVMEDIA_TYPE_SUBTITLE);
}

AVStream* TCustomAVProbe::StreamOfType(int AStreamIndex, AVMediaType type, int firstIndex) {
  if (!CheckFileLoaded()) return nullptr;
  const TKindTexts& texts = TextsOf(type);
  int index = AStreamIndex;
  if (index < 0) {
    index = firstIndex;
    if (index < 0) {
      ReportError(kProbeLogError, texts.NoStream);
      return nullptr;
    }
  }
  AVStream* st = Stream(index);
  if (!st) {
    ReportError(kProbeLogError, pl::Format("stream index #%d is invalid.", {index}));
    return nullptr;
  }
  if (st->codecpar->codec_type != type) {
    ReportError(kProbeLogError, pl::Format(texts.NotOfKind, {index}));
    return nullptr;
  }
  return st;
}

// ---- Descriptions ----

String TCustomAVProbe::FileName() {
  if (!CheckFileLoaded()) return {};
  return URLToFileName(FFileHandle->url ? FFileHandle->url : "");
}

String TCustomAVProbe::FormatName() {
  if (!CheckFileLoaded()) return {};
  return FFileHandle->iformat && FFileHandle->iformat->name ? FFileHandle->iformat->name : "";
}

String TCustomAVProbe::FormatLongName() {
  if (!CheckFileLoaded()) return {};
  return FFileHandle->iformat && FFileHandle->iformat->long_name ? FFileHandle->iformat->long_name : "";
}

TFileStreamInfo TCustomAVProbe::FileStreamInfo() {
  TFileStreamInfo info;
  if (!CheckFileLoaded()) return info;
  const AVFormatContext& c = *FFileHandle;
  info.StartTime = c.start_time == AV_NOPTS_VALUE ? -1 : c.start_time;
  info.Duration = c.duration == AV_NOPTS_VALUE ? -1 : c.duration;
  info.BitRate = ClampToInt(c.bit_rate);
  info.TimeStamp = 0;
  const String created = GetMetadataValue(c.metadata, "creation_time", "");
  std::int64_t createdUs = 0;
  if (!created.empty() && ff::av_parse_time(&createdUs, created.c_str(), 0) >= 0)
    info.TimeStamp = createdUs / 1000000;
  info.Year = LeadingNumber(GetMetadataValue(c.metadata, "date", GetMetadataValue(c.metadata, "year", "")));
  info.Track = LeadingNumber(GetMetadataValue(c.metadata, "track", ""));
  info.Title = GetMetadataValue(c.metadata, "title", "");
  info.Author = GetMetadataValue(c.metadata, "author", GetMetadataValue(c.metadata, "artist", ""));
  info.Copyright = GetMetadataValue(c.metadata, "copyright", "");
  info.Comment = GetMetadataValue(c.metadata, "comment", "");
  info.Album = GetMetadataValue(c.metadata, "album", "");
  info.Genre = GetMetadataValue(c.metadata, "genre", "");
  return info;
}

String TCustomAVProbe::FileInfoText() {
  if (!CheckFileLoaded()) return {};
  const TFileStreamInfo info = FileStreamInfo();
  return probereport::FileInfoText(*FFileHandle, FFileSize, info);
}

TAudioStreamInfo TCustomAVProbe::GetAudioStreamInfo(int AStreamIndex) {
  TAudioStreamInfo info;
  const AVStream* st = StreamOfType(AStreamIndex, AVMEDIA_TYPE_AUDIO, FFirstAudioStreamIndex);
  if (!st) return info;
  const AVCodecParameters& par = *st->codecpar;
  FillNames(info, *st);
  FillTimes(info, *st, probereport::RepairedTimeBase(st->time_base));
  info.BitRate = ClampToInt(par.bit_rate);
  info.Channels = par.ch_layout.nb_channels;
  info.SampleRate = par.sample_rate;
  info.SampleFormat = static_cast<AVSampleFormat>(par.format);
  return info;
}

TVideoStreamInfo TCustomAVProbe::GetVideoStreamInfo(int AStreamIndex) {
  TVideoStreamInfo info;
  const AVStream* st = StreamOfType(AStreamIndex, AVMEDIA_TYPE_VIDEO, FFirstVideoStreamIndex);
  if (!st) return info;
  const AVCodecParameters& par = *st->codecpar;
  FillNames(info, *st);
  FillTimes(info, *st, probereport::RepairedTimeBase(st->time_base));
  info.BitRate = ClampToInt(par.bit_rate);
  info.Height = par.height;
  info.Width = par.width;
  const AVRational sar = par.sample_aspect_ratio;
  // An unknown ratio, a zero denominator or a zero height give 0 rather than a division by zero.
  info.AspectRatio = sar.num == 0 || sar.den == 0 || par.height == 0
                         ? 0.0f
                         : static_cast<float>(par.width * (static_cast<double>(sar.num) / sar.den) / par.height);
  info.PixFmt = static_cast<AVPixelFormat>(par.format);
  info.FrameRate = st->r_frame_rate;
  return info;
}

TSubtitleStreamInfo TCustomAVProbe::GetSubtitleStreamInfo(int AStreamIndex) {
  TSubtitleStreamInfo info;
  const AVStream* st = StreamOfType(AStreamIndex, AVMEDIA_TYPE_SUBTITLE, FFirstSubtitleStreamIndex);
  if (st) FillNames(info, *st);
  return info;
}

// ---- Decoder contexts ----

AVCodecContext* TCustomAVProbe::StreamDecoder(int AStreamIndex) {
  const AVStream* st = Stream(AStreamIndex);
  if (!st) return nullptr;
  if (decoders_.size() <= static_cast<std::size_t>(AStreamIndex)) decoders_.resize(AStreamIndex + 1, nullptr);
  AVCodecContext*& decoder = decoders_[AStreamIndex];
  if (decoder) return decoder;
  AVCodecContext* context = ff::avcodec_alloc_context3(nullptr);
  if (!context) return nullptr;
  if (ff::avcodec_parameters_to_context(context, st->codecpar) < 0) {
    ff::avcodec_free_context(&context);
    return nullptr;
  }
  context->pkt_timebase = StreamTimeBase(AStreamIndex);
  context->framerate = st->r_frame_rate;
  context->thread_count = 1;
  decoder = context;
  return decoder;
}

void TCustomAVProbe::FreeStreamDecoder(int AStreamIndex) {
  if (AStreamIndex < 0 || static_cast<std::size_t>(AStreamIndex) >= decoders_.size()) return;
  AVCodecContext*& decoder = decoders_[AStreamIndex];
  if (!decoder) return;
  TServingGuard guard(AVCodecLock());
  ff::avcodec_free_context(&decoder);
}

void TCustomAVProbe::FreeStreamDecoders() {
  for (std::size_t i = 0; i < decoders_.size(); ++i) FreeStreamDecoder(static_cast<int>(i));
  decoders_.clear();
}

}  // namespace media
