#pragma once
// Helpers shared by the units of a conversion run (set-up, codecs, loop, packet step, writer,
// report, clean-up). Called on the conversion thread with the engine's libraries loaded.

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media::run {

inline void Log(pl::TObject* sender, TLogLevel level, const String& message) {
  GetFFLogger()->Log(sender, level, message);
}

// The media type of an output stream: its encoder's, else its muxer stream's.
inline AVMediaType OutputType(const TAVOutputStream& ost) {
  if (const AVCodecContext* enc = ost.enc()) return enc->codec_type;
  return ost.st && ost.st->codecpar ? ost.st->codecpar->codec_type : AVMEDIA_TYPE_UNKNOWN;
}

inline String OutputTypeName(const TAVOutputStream& ost) { return MediaTypeName(OutputType(ost)); }

// Whether the output stream must hold packets at the end of a run: a picture or sound stream
// whose source gave packets of the part converted. One fed by a source stream that had nothing
// there (a sound stream without packets) is kept empty, as its source is.
inline bool MustHoldPackets(const TTranscodeRun& run, const TAVOutputStream& ost) {
  const AVMediaType type = ost.st->codecpar->codec_type;
  return (type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO) &&
         run.ist_table[ost.source_index]->converted_packets > 0;
}

// Whether any stream of output `oc` got a packet.
inline bool OutputWritten(const TTranscodeRun& run, const AVFormatContext* oc) {
  for (int k = 0; k < run.nb_ostreams; ++k) {
    const TAVOutputStream& ost = *run.ost_table[k];
    if (run.output_files[ost.file_index] == oc && ost.mux && ost.mux->packets > 0) return true;
  }
  return false;
}

// The records that own an encoder: all of them, or the first block's in join mode.
inline int EncoderRecordCount(const TTranscodeRun& run, bool joinMode) {
  return joinMode ? run.nb_first_streams : run.nb_ostreams;
}

// The outputs that get a header, a dump, chapters and a trailer: one in join mode, where the
// entries repeat one context.
inline int DistinctOutputs(const TTranscodeRun& run, bool joinMode) {
  return joinMode ? std::min(1, run.nb_output_files) : run.nb_output_files;
}

// The name a file shows in the log: its file name, or the URL the library was given.
String FileNameOf(const AVFormatContext* ctx);

// Whether `info` describes the file the run identified as an output (any file when it could
// identify none).
inline bool IsOutputFile(const struct stat& info, const TOutputFileId& id) {
  return !id.Valid || (static_cast<std::uint64_t>(info.st_dev) == id.Device &&
                       static_cast<std::uint64_t>(info.st_ino) == id.Inode);
}

struct TPacketFree {
  void operator()(AVPacket* pkt) const { ff::av_packet_free(&pkt); }
};
using TPacketPtr = std::unique_ptr<AVPacket, TPacketFree>;

// A new empty packet; raises "Out of memory" when none can be made.
inline TPacketPtr NewPacket() {
  TPacketPtr pkt(ff::av_packet_alloc());
  if (!pkt) throw FFmpegException("Out of memory");
  return pkt;
}

// Unreferences the packet when the scope ends, whatever happened.
struct TPacketUnref {
  AVPacket* pkt;
  ~TPacketUnref() { ff::av_packet_unref(pkt); }
};

}  // namespace media::run
