// Release of a conversion's resources, the lists of open codecs and the post-hook lock.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpeg/FrameHook.h"
#include "media/FFmpeg/impl/FilesStreams.h"
#include "media/FFmpeg/impl/RunSupport.h"
#include "media/FFmpeg/impl/XvidGuard.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "platform/core/Format.h"

namespace media {

namespace {

constexpr int kMatrixBytes = 64 * sizeof(std::uint16_t);
constexpr std::size_t kMaxLogFileName = 1023;

// What RemoveUnusableOutput did.
enum class TRemoved { Nothing, Deleted, Emptied };

// Removes the output `fileName` of a run when its file (`fd`, open still: the file the run
// opened, `id`) is a regular file that is empty or, with `unusable` (a failed run, or a run that
// wrote nothing into it), whatever it holds. The file is sought at its name and, when the name
// leads elsewhere now (its link was turned to another file), where the open found it (id.Path).
// A file the run created goes; behind a link the link stays, and a file the run emptied (the
// user's) is emptied again rather than deleted, as is a file of more than one name (hard links).
// A file put at the name since is left alone. A file that no name leads to any more but that
// still holds the unfinished output is emptied, so that none is left anywhere. Answers what it
// did to a file that held data, and in `where` the path of that file (behind a link, the
// target's), which the note gives.
TRemoved RemoveUnusableOutput(pl::TObject* sender, const String& fileName, const TOutputFileId& id,
                              bool unusable, int fd, String& where) {
  struct stat mine {};
  // Gone (deleted, or its folder removed): nothing of it is left to remove.
  if (fd < 0 || ::fstat(fd, &mine) != 0 || !S_ISREG(mine.st_mode) || mine.st_nlink == 0)
    return TRemoved::Nothing;
  if (mine.st_size != 0 && !unusable) return TRemoved::Nothing;
  const auto ours = [&](const struct stat& AInfo) {
    return S_ISREG(AInfo.st_mode) && AInfo.st_dev == mine.st_dev && AInfo.st_ino == mine.st_ino;
  };
  const char* what = mine.st_size == 0 ? "empty" : "unfinished";
  const auto failed = [&](const char* step) {
    GetFFLogger()->Log(sender, llError,
                       pl::Format("Cannot %s %s output \"%s\": %s",
                                  {step, what, where, std::strerror(errno)}));
    return TRemoved::Nothing;
  };
  const auto empty = [&] {
    if (mine.st_size == 0) return TRemoved::Nothing;
    if (::ftruncate(fd, 0) != 0) return failed("empty");
    return TRemoved::Emptied;
  };
  const auto remove = [&](const String& AFile) {
    // Another name of the file (a hard link) would keep what deleting this one leaves.
    if (mine.st_nlink > 1) return empty();
    if (::unlink(AFile.c_str()) != 0) return failed("delete");
    return mine.st_size != 0 ? TRemoved::Deleted : TRemoved::Nothing;
  };
  struct stat name {}, info {};
  where = fileName;
  if (::lstat(fileName.c_str(), &name) == 0 && ::stat(fileName.c_str(), &info) == 0 && ours(info)) {
    if (!S_ISLNK(name.st_mode)) return remove(fileName);
    // Behind the link the note names its target, the file emptied or deleted; the link stays.
    char* real = ::realpath(fileName.c_str(), nullptr);
    const String target = real ? String(real) : String();
    std::free(real);
    if (!target.empty()) where = target;
    if (id.Existed) return empty();
    if (target.empty()) return failed("delete");
    struct stat again {};
    if (::lstat(target.c_str(), &again) != 0 || !ours(again)) return TRemoved::Nothing;
    return remove(target);
  }
  where = id.Path.empty() ? fileName : id.Path;
  if (!id.Path.empty() && ::lstat(id.Path.c_str(), &info) == 0 && ours(info))
    return id.Existed ? empty() : remove(id.Path);
  return empty();
}

void CloseCodecList(PCodecItem& list) {
  PCodecItem item = list;
  list = nullptr;
  while (item) {
    PCodecItem next = item->Next;
    PAVStreamCodec st = item->st;
    if (st && st->coding_needed && st->ctx) {
      ff::av_freep(&st->ctx->stats_in);
      const run::TEncoderSetUpGuard xvid(st->ctx->codec);  // see XvidGuard.h
      TServingGuard lock(AVCodecLock());
      ff::avcodec_free_context(&st->ctx);
    }
    delete item;
    item = next;
  }
}

}  // namespace

pl::TCriticalSection& PostHookLock() {
  static pl::TCriticalSection lock;
  return lock;
}

void ResetPostHookContext(TPostHookContext& context) {
  if (context.Context) ResetRGBConvertContext(*context.Context);
  std::shared_ptr<TPreviewer> dropped;  // freed after the lock is released
  {
    // The main thread switches previews on and off (SetPostHooks) under the lock, also while a
    // conversion thread cleans up.
    pl::TCriticalSection::Guard guard(PostHookLock());
    dropped = std::move(context.Previewer);
  }
  context.preview_last_time = 0;
  context.preview_cur_time = 0;
}

PCodecItem TCustomFFmpeg::AddCodecItem(PCodecItem& list, PAVStreamCodec st) {
  auto* item = new TCodecItem{st, nullptr, list};
  if (list) list->Prev = item;
  list = item;
  return item;
}

void TCustomFFmpeg::RemoveCodecItem(PCodecItem& list, PAVStreamCodec st) {
  for (PCodecItem item = list; item; item = item->Next) {
    if (item->st != st) continue;
    if (item->Prev) item->Prev->Next = item->Next;
    else list = item->Next;
    if (item->Next) item->Next->Prev = item->Prev;
    delete item;
    return;
  }
}

void TCustomFFmpeg::CloseEncoderList(PCodecItem& list) { CloseCodecList(list); }

void TCustomFFmpeg::CloseDecoderList(PCodecItem& list) { CloseCodecList(list); }

std::uint16_t* TCustomFFmpeg::CopyMatrix(const std::uint16_t* matrix) {
  if (!matrix) return nullptr;
  auto* copy = static_cast<std::uint16_t*>(ff::av_malloc(kMatrixBytes));
  if (!copy) throw FFmpegException("Out of memory");
  std::memcpy(copy, matrix, kMatrixBytes);
  return copy;
}

String TCustomFFmpeg::PassLogFileName(int index) const {
  String name = (Fpass_logfilename_prefix.empty() ? String("ffmpeg2pass")
                                                  : Fpass_logfilename_prefix) +
                "-" + pl::IntToStr(index) + ".log";
  if (name.size() > kMaxLogFileName) name.resize(kMaxLogFileName);
  return name;
}

void TCustomFFmpeg::CleanUp() {
  if (!FFLoader().Loaded(kQueueLibraries)) return;
  // 1. Option contexts and audio buffers.
  FreeFFOptions(FOptions);
  ff::av_freep(&Faudio_buf);
  ff::av_freep(&Faudio_out);
  ff::av_freep(&Finput_tmp);
  ff::av_freep(&Fsamples);
  Fallocated_audio_buf_size = 0;
  Fallocated_audio_out_size = 0;
  Fsamples_size = 0;
  // Codecs a run left in the lists point into the stream records freed below.
  CloseEncoderList(FEncoderList);
  CloseDecoderList(FDecoderList);

  // 2. Output files. A joined output repeats its context in the entries after its first; those
  // share the first entry's streams and encoders. A failed run deletes the files it created, so
  // that none is left looking finished (behind a link: the target it wrote, emptied rather than
  // deleted where it was the user's; a file of several names is emptied), also where the name
  // leads elsewhere by now; the failure's message says so. Other runs (a stopped one too) keep
  // them, but for those they wrote nothing into (a stopped one: nothing into one of its picture
  // or sound streams).
  const int outputs = std::min<int>(Fnb_output_files, FMaxFiles);
  const bool failed = FFatalException;
  std::vector<String> notes;  // what was done to unfinished outputs
  for (int i = 0; i < outputs; ++i) {
    AVFormatContext* oc = Foutput_files[i];
    const bool created = Foutput_file_created[i] != 0;
    const bool unwritten = Foutput_file_unwritten[i] != 0;
    const TOutputFileId id = Foutput_file_ids[i];
    Foutput_file_created[i] = 0;
    Foutput_file_unwritten[i] = 0;
    Foutput_file_ids[i] = {};
    const bool repeated =
        oc && std::find(Foutput_files.begin(), Foutput_files.begin() + i, oc) !=
                  Foutput_files.begin() + i;
    if (repeated) {
      Foutput_stream_codecs[i].clear();
      continue;
    }
    files::FreeStreamCodecs(Foutput_stream_codecs[i]);
    if (!oc) continue;
    const String fileName = oc->url ? URLToFileName(oc->url) : String();
    // The file itself stays at hand after the close, wherever its name leads by now.
    int kept = -1;
    if (created && oc->pb) {
      const int fd = UnicodeIOFileDescriptor(oc->pb);
      if (fd >= 0) kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    }
    if (oc->pb && !(oc->oformat && (oc->oformat->flags & AVFMT_NOFILE))) {
      const int err = UnicodeCloseOutput(oc);
      if (err < 0) GetFFLogger()->Log(this, llError, FormatAVError(fileName, err));
    }
    ff::avformat_free_context(oc);  // streams, programs, chapters and their metadata
    if (kept < 0) continue;
    String where;
    const TRemoved removed = created && !fileName.empty()
                                 ? RemoveUnusableOutput(this, fileName, id, failed || unwritten, kept, where)
                                 : TRemoved::Nothing;
    // A file with no name left (deleted just now, or while it was written) is no output's any
    // more: the namer lets it go while the descriptor still keeps its inode number taken.
    struct stat left {};
    if (FOutputNamer && ::fstat(kept, &left) == 0 && left.st_nlink == 0) FOutputNamer->Gone(TFileIdentity::Of(left));
    ::close(kept);
    if (removed != TRemoved::Nothing && !unwritten)
      notes.push_back(pl::Format(removed == TRemoved::Deleted
                                       ? "the unfinished output \"%s\" was deleted"
                                       : "the unfinished output \"%s\" was emptied",
                                   {where}));
  }
  std::fill(Foutput_files.begin(), Foutput_files.begin() + outputs, nullptr);
  Fnb_output_files = 0;
  for (const String& note : notes) {
    GetFFLogger()->Log(this, llError, note);
    std::lock_guard lock(FThreadLock);
    FFatalMessage += (FFatalMessage.empty() ? "" : "; ") + note;
  }

  // 3. Input files.
  const int inputs = std::min<int>(Fnb_input_files, FMaxFiles);
  for (int i = 0; i < inputs; ++i) {
    files::FreeStreamCodecs(Finput_stream_codecs[i]);
    if (Finput_files[i]) UnicodeCloseInput(&Finput_files[i]);
  }
  Fnb_input_files = 0;

  // 4. Pending settings that own memory, buffers, hooks and the filter graph.
  ff::av_freep(&Fintra_matrix);
  ff::av_freep(&Finter_matrix);
  if (Fvstats_file) {
    if (std::fclose(Fvstats_file) != 0)
      GetFFLogger()->Log(this, llError, "Cannot close \"" + Fvstats_filename + "\"");
    Fvstats_file = nullptr;
  }
  Fvstats_filename.clear();
  Fvideo_codec_name.clear();
  Faudio_codec_name.clear();
  Fsubtitle_codec_name.clear();
  Fvideo_standard.clear();
  Fvideo_rc_override_string.clear();
  Fvideo_language.clear();
  Faudio_language.clear();
  Fsubtitle_language.clear();
  Fsubtitle_codec_tag = 0;
  ff::av_freep(&Fbit_buffer);
  ff::av_bsf_free(&Fvideo_bitstream_filters);
  ff::av_bsf_free(&Faudio_bitstream_filters);
  ff::av_bsf_free(&Fsubtitle_bitstream_filters);
  for (auto& row : Fbitstream_filters)
    for (auto& chain : row) ff::av_bsf_free(&chain);
  FrameHookRelease(FFirstHook);
  ff::av_freep(&FHookBuf);
  FHookBufSize = 0;
  for (AVFilterGraph*& graph : Fgraph) ff::avfilter_graph_free(&graph);
  Fgraph.clear();
  ff::av_freep(&Fsubtitle_out);

  // 5. Picture conversion contexts.
  ResetRGBConvertContext(*FHookRGB);
  ResetPostHookContext(FPostContext);
}

}  // namespace media
