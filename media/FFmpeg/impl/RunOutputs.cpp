// The end of a run that was not stopped: what it wrote must be a finished output, or the run
// fails with a text that names the file.
#include <sys/stat.h>

#include <algorithm>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpeg/impl/InputSeek.h"
#include "media/FFmpeg/impl/RunSupport.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "platform/core/Format.h"

namespace media {

void TCustomFFmpeg::CheckRunOutputs(const TTranscodeRun& run) {
  // A cut whose start no packet reached starts at or past the data the input holds, whatever
  // its duration said (a guess from the bit rate, or none at all).
  int cutFile = -1;
  for (int i = 0; i < run.nb_input_files && cutFile < 0; ++i)
    if (Finput_files_start_time[i] > 0) cutFile = i;
  if ((cutFile >= 0 || Fstart_time > 0) && !run.start_reached) {
    const int fi = cutFile >= 0 ? cutFile : 0;
    const AVFormatContext* ic = run.input_files[fi];
    const std::int64_t start = (cutFile >= 0 ? Finput_files_start_time[fi] : 0) + Fstart_time;
    // The length the container states; where the libraries only estimate one (from the time
    // stamps of packets that may each hold many pictures, or from a bit rate that may be a
    // mere marker), what was read is at least as long.
    const std::int64_t end =
        ic->duration > 0 && ic->duration_estimation_method == AVFMT_DURATION_FROM_STREAM
            ? ic->duration
            : std::max(ic->duration, run.file_table[fi].read_end);
    // Neither (a bare H.264 stream, no time stamps, whose seek the libraries refuse): unknown.
    throw FFmpegException(files::PastTheEndText(run::FileNameOf(ic), start, end));
  }

  for (int i = 0; i < run::DistinctOutputs(run, FJoinMode); ++i) {
    const AVFormatContext* oc = run.output_files[i];
    const String fileName = run::FileNameOf(oc);
    // The file must still be at its name: a folder removed during the run takes the file with
    // it while the writes go on into the unlinked file, and a file put at the name since (or a
    // link turned elsewhere) is not what the run wrote.
    const TOutputFileId& id = Foutput_file_ids[i];
    struct stat info {};
    if (id.Valid && ::stat(fileName.c_str(), &info) != 0)
      throw FFmpegException(FormatAVError(fileName, AVERROR(ENOENT)));
    if (!run::IsOutputFile(info, id))
      throw FFmpegException(fileName + ": the output was replaced by another file");
    // Every picture and sound stream it was set to carry got something where its source had
    // something to give.
    bool pictures = false, sound = false;
    for (int k = 0; k < run.nb_ostreams; ++k) {
      const TAVOutputStream& ost = *run.ost_table[k];
      if (run.output_files[ost.file_index] != oc || !ost.mux) continue;
      const AVMediaType type = ost.st->codecpar->codec_type;
      pictures = pictures || type == AVMEDIA_TYPE_VIDEO;
      sound = sound || type == AVMEDIA_TYPE_AUDIO;
      if (ost.mux->packets > 0 || !run::MustHoldPackets(run, ost)) continue;
      throw FFmpegException(pl::Format("%s: nothing was written to output stream #%d.%d (%s)",
                                       {fileName, i, ost.st->index, MediaTypeName(type)}));
    }
    // Streams whose sources had nothing are kept empty beside others, but a file with nothing
    // at all (a sound-only output of a source whose sound stream is empty) is no output.
    if (!run::OutputWritten(run, oc))
      throw FFmpegException(pl::Format(
          "%s: nothing was written: the input has %s to convert",
          {fileName, pictures && sound ? "no pictures and no sound"
                     : pictures        ? "no pictures"
                     : sound           ? "no sound"
                                       : "nothing"}));
  }
}

}  // namespace media
