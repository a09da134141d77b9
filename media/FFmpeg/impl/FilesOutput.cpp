// Setting up the output files of a conversion, and opening their files when the run starts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "media/FFmpeg/impl/FilesStreams.h"
#include "media/FFmpeg/impl/OptionLog.h"
#include "media/FFmpeg/impl/OutputOpen.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "platform/core/Files.h"

namespace media {

namespace {

// "YYYY-MM-DDTHH:MM:SS.000000Z" of a time in seconds since 1970 (UTC).
String CreationTimeText(std::int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (!gmtime_r(&time, &utc)) return {};
  return pl::Format(
      "%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.000000Z",
      {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec});
}

// Whether the muxer needs a frame number in the file name. The image muxer always did, unless
// it is told to overwrite one picture ("update").
bool NeedsNumber(const AVOutputFormat* format,
                 const std::vector<TCustomFFmpeg::TPrivateOption>& privateOptions) {
  if (format->flags & AVFMT_NEEDNUMBER) return true;
  if (String(format->name) != "image2") return false;
  for (const auto& option : privateOptions)
    if (option.Target == TCustomFFmpeg::ptMuxer && option.Name == "update")
      return option.Value == "0";
  return true;
}

// "<name>: Output file is the same file as input #<n>" when `info` describes the file of an open
// input (the same device and inode: also through another path or a link), else "". Writing it
// would destroy that input.
String SameAsInputText(const String& fileName, const struct stat& info,
                       const std::vector<AVFormatContext*>& inputs, int count) {
  for (int i = 0; i < count; ++i) {
    const AVFormatContext* ic = inputs[i];
    struct stat input {};
    if (ic && ic->url && ::stat(URLToFileName(ic->url).c_str(), &input) == 0 &&
        input.st_dev == info.st_dev && input.st_ino == info.st_ino)
      return pl::Format("%s: Output file is the same file as input #%d", {fileName, i});
  }
  return {};
}

// The same for the file at `fileName`; "" when nothing is there.
String SameAsInputText(const String& fileName, const std::vector<AVFormatContext*>& inputs,
                       int count) {
  struct stat info {};
  return ::stat(fileName.c_str(), &info) == 0 ? SameAsInputText(fileName, info, inputs, count) : String();
}

// "<name>: the output name is a named pipe, not a file" (a socket, a device) for what `mode`
// describes, or "" for a regular file or a folder (whose open fails with the system's reason).
String NotAFileText(const String& fileName, mode_t mode) {
  const char* kind = S_ISFIFO(mode)                    ? "a named pipe"
                     : S_ISSOCK(mode)                  ? "a socket"
                     : S_ISCHR(mode) || S_ISBLK(mode)  ? "a device"
                                                       : nullptr;
  return kind ? pl::Format("%s: the output name is %s, not a file", {fileName, kind}) : String();
}

// The same for the file at `fileName` (behind a link: its target); "" when nothing is there.
String NotAFileText(const String& fileName) {
  struct stat info {};
  return ::stat(fileName.c_str(), &info) == 0 ? NotAFileText(fileName, info.st_mode) : String();
}

// Whether the libraries take `url` for a file of the file system: a "unicode:utf8:" URL, or a
// name without a protocol (the letters, digits, '+', '-' and '.' before a ':' name one).
bool NamesAFile(std::string_view url) {
  if (IsUnicodeURL(url)) return true;
  const std::size_t end = url.find_first_not_of(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
  return !url.empty() && (end == std::string_view::npos || url[end] != ':');
}

}  // namespace

TFileIdentity TFileIdentity::Of(const struct stat& AInfo) {
  return {static_cast<std::uint64_t>(AInfo.st_dev), static_cast<std::uint64_t>(AInfo.st_ino)};
}

int TCustomFFmpeg::OptOutputFile(const String& AFileName, bool AJoin) {
  if (FJoinMode) {
    FLastErrMsg = "Cannot join more than one output file.";
    return -1;
  }
  FEnableFilter = !Fvfilters.empty();
  const int file = Fnb_output_files;
  const int firstOCodec = Fnb_ocodecs;
  AVFormatContext* oc = nullptr;
  bool registered = false;
  // A refused output leaves nothing behind: no context, streams, encoders or filters.
  files::TScopeExit release([&] {
    if (file >= FMaxFiles) return;
    if (registered) {
      Foutput_files[file] = nullptr;
      Fnb_output_files = file;
    }
    files::FreeStreamCodecs(Foutput_stream_codecs[file]);
    for (AVBSFContext*& chain : Fbitstream_filters[file]) ff::av_bsf_free(&chain);
    for (int i = firstOCodec; i <= Fnb_ocodecs && i < static_cast<int>(Foutput_codecs.size()); ++i)
      Foutput_codecs[i] = nullptr;
    Fnb_ocodecs = firstOCodec;
    Foutput_file_created[file] = 0;
    ff::avformat_free_context(oc);
  });
  const auto refuse = [&](const String& message) {
    FLastErrMsg = message;
    return -1;
  };
  if (file >= FMaxFiles)
    return refuse(pl::Format("Too many output files (at most %d)", {FMaxFiles}));
  if (const String same = SameAsInputText(URLToFileName(AFileName), Finput_files, Fnb_input_files);
      !same.empty())
    return refuse(same);

  const AVOutputFormat* format = nullptr;
  if (!Flast_asked_format.empty()) {
    format = ff::av_guess_format(Flast_asked_format.c_str(), nullptr, nullptr);
    const String asked = Flast_asked_format;
    // Consumed also when refused, so that the next output is not refused for it again.
    Flast_asked_format.clear();
    if (!format)
      return refuse(
          pl::Format("Requested output format '%s' is not a suitable output format", {asked}));
  } else {
    format = ff::av_guess_format(nullptr, AFileName.c_str(), nullptr);
    if (!format)
      return refuse(pl::Format("Unable to find a suitable output format for '%s'", {AFileName}));
  }
  const std::string url = FileNameToURL(AFileName);  // kept whole
  if (ff::avformat_alloc_output_context2(&oc, format, nullptr, url.c_str()) < 0 || !oc)
    throw FFmpegException("avformat_alloc_context failed");
  files::FreeStreamCodecs(Foutput_stream_codecs[file]);
  for (AVBSFContext*& chain : Fbitstream_filters[file]) ff::av_bsf_free(&chain);

  bool useVideo =
      format->video_codec != AV_CODEC_ID_NONE || Fvideo_stream_copy || !Fvideo_codec_name.empty();
  bool useAudio =
      format->audio_codec != AV_CODEC_ID_NONE || Faudio_stream_copy || !Faudio_codec_name.empty();
  bool useSubtitle = format->subtitle_codec != AV_CODEC_ID_NONE || Fsubtitle_stream_copy ||
                     !Fsubtitle_codec_name.empty();
  if (Fnb_input_files > 0) {
    bool hasVideo = false, hasAudio = false, hasSubtitle = false;
    try {
      CheckInputStreamTypes(hasVideo, hasAudio, hasSubtitle, AJoin);
    } catch (const pl::Exception& e) {
      return refuse(pl::Format("check_audio_video_sub_inputs fail: %s", {e.Message()}));
    }
    useVideo = useVideo && hasVideo;
    useAudio = useAudio && hasAudio;
    useSubtitle = useSubtitle && hasSubtitle;
  }
  if (Faudio_disable) useAudio = false;
  if (Fvideo_disable) useVideo = false;
  if (Fsubtitle_disable) useSubtitle = false;

  const struct {
    bool Use;
    void (TCustomFFmpeg::*Create)(AVFormatContext*, int);
    const char* Failure;
  } creators[] = {{useVideo, &TCustomFFmpeg::NewVideoStream, "new_video_stream fail: %s"},
                  {useAudio, &TCustomFFmpeg::NewAudioStream, "new_audio_stream fail: %s"},
                  {useSubtitle, &TCustomFFmpeg::NewSubtitleStream, "new_subtitle_stream fail: %s"}};
  for (const auto& creator : creators) {
    if (!creator.Use) continue;
    try {
      (this->*creator.Create)(oc, file);
    } catch (const pl::Exception& e) {
      return refuse(pl::Format(creator.Failure, {e.Message()}));
    }
  }

  if (Frecording_timestamp != 0)
    ff::av_dict_set(&oc->metadata, "creation_time", CreationTimeText(Frecording_timestamp).c_str(),
                    0);
  // Last tag first, so of two tags with one key the first given stays.
  for (int i = std::min<int>(Fmetadata_count, static_cast<int>(Fmetadata.size())) - 1; i >= 0; --i)
    ff::av_dict_set(&oc->metadata, Fmetadata[i].key.c_str(), Fmetadata[i].value.c_str(), 0);
  Fmetadata.clear();
  Fmetadata_count = 0;

  Foutput_files[file] = oc;
  ++Fnb_output_files;
  registered = true;

  if (NeedsNumber(format, FPrivateOptions) && ff::av_filename_number_test(url.c_str()) == 0)
    return refuse(AFileName + ": Number syntax expected in filename");

  // The file is opened by OpenOutputFiles; preload and the loop count go to the header
  // options (AddMuxerPrivateOptions).
  oc->max_delay = static_cast<int>(Fmux_max_delay * 1000000.0);
  oc->flags |= AVFMT_FLAG_NONBLOCK;
  SetContextOptions(FOptions, oc, FOptions.avformat_opts, AV_OPT_FLAG_ENCODING_PARAM);
  Fstreamid_map.fill(0);

  if (AJoin && Fnb_input_files > 1) {
    if (Fnb_output_files + Fnb_input_files - 1 > FMaxFiles)
      return refuse(pl::Format("Too many output files (at most %d)", {FMaxFiles}));
    FJoinMode = true;
    std::int64_t total = 0;
    for (int i = 0; i < Fnb_input_files; ++i)
      if (Finput_files[i] && Finput_files[i]->duration != AV_NOPTS_VALUE)
        total += Finput_files[i]->duration;
    FTotalOutputDuration = total == 0 ? -1 : total;
    // One entry per input, all the same context; its streams' records stay with the first.
    for (int i = 1; i < Fnb_input_files; ++i) Foutput_files[Fnb_output_files++] = oc;
  }
  release.Dismiss();
  return Fnb_output_files;
}

void TCustomFFmpeg::OpenOutputFiles() {
  for (int i = 0; i < Fnb_output_files; ++i) {
    AVFormatContext* oc = Foutput_files[i];
    // Join-mode entries after the first find the shared context open already.
    if (!oc || oc->pb || (oc->oformat->flags & AVFMT_NOFILE)) continue;
    const std::string_view url = oc->url ? oc->url : "";
    const String fileName = URLToFileName(url);
    Foutput_file_ids[i] = {};
    if (!NamesAFile(url)) {  // a protocol's URL: the protocol opens it
      if (const String same = SameAsInputText(fileName, Finput_files, Fnb_input_files); !same.empty())
        throw FFmpegException(same);
      const int rc = UnicodeOpenOutput(oc, oc->url, AVIO_FLAG_WRITE, nullptr);
      if (rc < 0) throw FFmpegException(FormatAVError(fileName, rc));
      Foutput_file_created[i] = 0;
      continue;
    }
    TOpenedOutput opened = OpenOutputFile(fileName);
    const int rc = UnicodeIOAdopt(&oc->pb, opened.Fd);
    if (rc < 0) throw FFmpegException(FormatAVError(opened.Name, rc));
    if (opened.Name != fileName) {
      ff::av_free(oc->url);
      oc->url = ff::av_strdup(FileNameToURL(opened.Name).c_str());
      if (!oc->url) throw FFmpegException("Out of memory");
    }
    Foutput_file_created[i] = opened.Id.Valid ? 1 : 0;
    // The file now at the name (behind a link: its target) is the one this run writes.
    Foutput_file_ids[i] = opened.Id;
  }
}

TCustomFFmpeg::TOpenedOutput TCustomFFmpeg::OpenOutputFile(const String& AFileName) {
  const std::shared_ptr<IOutputNamer> namer = FOutputNamer;
  const bool exclusive = namer && namer->Exclusive();
  String name = AFileName;
  for (int attempt = 0;; ++attempt) {
    const auto taken = [&] {
      String next = attempt < kMaxOutputNames ? namer->NextName(name) : String();
      if (next.empty()) throw FFmpegException(FormatAVError(name, AVERROR(EEXIST)));
      name = next;
    };
    // Where the namer decides, only a regular file is written over: a pipe, a socket or a device
    // is refused before it is opened (its open may wait for a reader, or act on the device).
    if (struct stat info {}; !exclusive && namer && ::stat(name.c_str(), &info) == 0)
      if (const String refused = NotAFileText(name, info.st_mode); !refused.empty())
        throw FFmpegException(refused);
    if (FBeforeOutputOpen) FBeforeOutputOpen(name);
    const files::TOutputOpen opening = files::OpenOutputName(name, exclusive);
    const String& made = opening.Made;
    const int fd = opening.Fd;
    if (fd < 0) {
      const int error = opening.Error;
      // Another user's file or link in a shared folder: left as it is, the output fails.
      if (!opening.Refused.empty()) throw FFmpegException(opening.Refused);
      if (error == EEXIST && exclusive) {
        taken();
        continue;
      }
      // Put at the name since the look above.
      if (const String refused = error == ENXIO && namer ? NotAFileText(name) : String(); !refused.empty())
        throw FFmpegException(refused);
      throw FFmpegException(FormatAVError(name, AVERROR(error)));
    }
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      const int error = errno;
      ::close(fd);
      throw FFmpegException(FormatAVError(name, AVERROR(error)));
    }
    const bool regular = S_ISREG(info.st_mode);
    if (const String refused = namer ? NotAFileText(name, info.st_mode) : String(); !refused.empty()) {
      ::close(fd);
      throw FFmpegException(refused);
    }
    const TFileIdentity file = TFileIdentity::Of(info);
    // Checked again on the file itself: a link to an input may have taken the output's name
    // since. Nothing of it was changed by the open.
    if (const String same = SameAsInputText(name, info, Finput_files, Fnb_input_files); !same.empty()) {
      ::close(fd);
      if (!namer) throw FFmpegException(same);
      taken();
      continue;
    }
    if (namer && !namer->Claim(name, file, made == name)) {
      // Another output writes that file: one made here goes again; one found is left as it was.
      struct stat now {};
      if (!made.empty() && ::lstat(made.c_str(), &now) == 0 && S_ISREG(now.st_mode) &&
          TFileIdentity::Of(now) == file)
        ::unlink(made.c_str());
      ::close(fd);
      taken();
      continue;
    }
    if (regular && info.st_size > 0 && ::ftruncate(fd, 0) != 0) {
      const int error = errno;
      ::close(fd);
      throw FFmpegException(FormatAVError(name, AVERROR(error)));
    }
    TOpenedOutput opened{fd, name, {}};
    if (regular) {
      char* real = ::realpath((made.empty() ? name : made).c_str(), nullptr);
      opened.Id = {true, made.empty(), file.Device, file.Inode, real ? String(real) : name};
      std::free(real);
    }
    return opened;
  }
}

}  // namespace media
