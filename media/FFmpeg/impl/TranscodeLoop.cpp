// The conversion run: set-up, then the read loop (input choice, time-stamp corrections, limits,
// join-mode file changes, progress) and the end of the run (decoders drained, trailers, final
// report, codecs closed, the outputs checked).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpeg/impl/RunSupport.h"
#include "media/FFmpeg/impl/TranscodeLoopSteps.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {

// Waiting for an input that has nothing to give yet.
constexpr auto kNoPacketWait = std::chrono::milliseconds(10);

}  // namespace

void TCustomFFmpeg::Transcode(AVFormatContext** output_files, int nb_output_files,
                              AVFormatContext** input_files, int nb_input_files,
                              TAVStreamMap* stream_maps, int nb_stream_maps) {
  TTranscodeRun run;
  run.output_files = output_files;
  run.nb_output_files = nb_output_files;
  run.input_files = input_files;
  run.nb_input_files = nb_input_files;
  run.stream_maps = stream_maps;
  run.nb_stream_maps = nb_stream_maps;
  SetUpTranscode(run);
  TranscodeLoop(run);
}

void TCustomFFmpeg::TranscodeLoop(TTranscodeRun& run) {
  using namespace transcode;

  // Logs (or, with Fexit_on_error, raises) the decoding failure of ist.
  auto decodeFailed = [&](const TAVInputStream& ist) {
    const String msg =
        pl::Format("Error while decoding stream #%d.%d (%s)",
                   {ist.file_index, ist.st->index, MediaTypeName(ist.st->codecpar->codec_type)});
    if (Fexit_on_error) throw FFmpegException(msg);
    if (Fverbose >= 0) GetFFLogger()->Log(this, llVerbose, msg);
  };

  // The input file to read next; -1 for none.
  auto chooseFile = [&]() -> int {
    if (FJoinMode) {
      const int block = run.nb_first_streams;
      for (int i = run.file_index * block; i < (run.file_index + 1) * block && i < run.nb_ostreams;
           ++i)
        if (FrameLimitReached(*run.ost_table[i], Fmax_frames)) return -1;
      return run.file_index;
    }
    int chosen = -1;
    double ipts_min = 1e100;
    double opts_min = 1e100;
    for (int i = 0; i < run.nb_ostreams; ++i) {
      const TAVOutputStream& ost = *run.ost_table[i];
      const TAVInputStream& ist = *run.ist_table[ost.source_index];
      const int fi = ist.file_index;
      if (ist.is_past_recording_time || run.no_packet[fi]) continue;
      const double opts = OutputTime(ost);
      const double ipts = static_cast<double>(ist.pts);
      if (!run.file_table[fi].eof_reached) {
        if (ipts < ipts_min) {
          ipts_min = ipts;
          if (Finput_sync) chosen = fi;
        }
        if (opts < opts_min) {
          opts_min = opts;
          if (!Finput_sync) chosen = fi;
        }
      }
      if (FrameLimitReached(ost, Fmax_frames)) return -1;
    }
    return chosen;
  };

  // Join mode: the current input has ended. Drains its decoders and the encoders they feed,
  // carries the output positions into the next block and moves on; true after the last input.
  auto endOfJoinedFile = [&]() -> bool {
    const int cur = run.file_index;
    const TAVInputFile& file = run.file_table[cur];
    for (int k = file.ist_index; k < file.ist_index + file.nb_streams; ++k) {
      TAVInputStream& ist = *run.ist_table[k];
      if (!ist.decoding_needed) continue;
      if (DecodeInputPacket(run, ist, k, nullptr) < 0) decodeFailed(ist);
      if (AVCodecContext* dec = ist.dec()) ff::avcodec_flush_buffers(dec);
      ist.decoder_flushed = 1;
    }
    const int block = run.nb_first_streams;
    for (int i = 0; i < block && i < run.nb_ostreams; ++i) {
      const TAVOutputStream& ost = *run.ost_table[i];
      AVCodecContext* enc = ost.enc();
      if (ost.encoding_needed && enc && enc->codec &&
          (enc->codec->capabilities & AV_CODEC_CAP_ENCODER_FLUSH))
        ff::avcodec_flush_buffers(enc);
    }
    const bool last = cur >= run.nb_input_files - 1;
    if (!last) ReopenEncoders(run);
    for (int i = (cur + 1) * block; i < run.nb_ostreams; ++i) {
      run.ost_table[i]->sync_opts = run.ost_table[i - block]->sync_opts;
      run.ost_table[i]->frame_number = run.ost_table[i - block]->frame_number;
    }
    double end_time = 0.0;
    for (int i = cur * block; i < (cur + 1) * block && i + block < run.nb_ostreams; ++i) {
      TAVOutputStream& ost = *run.ost_table[i];
      end_time = std::max(end_time, OutputTime(ost));
      ost.show_fps = 0;
    }
    if (last) return true;
    Finput_files_ts_offset[cur + 1] += pl::Round(end_time * 1000000.0);
    run.file_index = cur + 1;
    return false;
  };

  // Corrects the packet's times (file offset, scale, discontinuities); false when the packet
  // is past the recording time and is dropped.
  auto correctTimes = [&](AVPacket* pkt, int fi, TAVInputStream& ist) -> bool {
    const AVRational tb = ist.st->time_base;
    const std::int64_t offset = ff::av_rescale_q(Finput_files_ts_offset[fi], AV_TIME_BASE_Q, tb);
    if (pkt->dts != AV_NOPTS_VALUE) pkt->dts += offset;
    if (pkt->pts != AV_NOPTS_VALUE) pkt->pts += offset;
    if (pkt->stream_index < kMaxStreams) {
      const double scale = Finput_files_ts_scale[fi][pkt->stream_index];
      if (scale != 0.0) {
        if (pkt->pts != AV_NOPTS_VALUE) pkt->pts = pl::Round(pkt->pts * scale);
        if (pkt->dts != AV_NOPTS_VALUE) pkt->dts = pl::Round(pkt->dts * scale);
      }
    }
    const AVFormatContext* is = run.input_files[fi];
    if (pkt->dts != AV_NOPTS_VALUE && ist.next_pts != AV_NOPTS_VALUE &&
        (is->iformat->flags & AVFMT_TS_DISCONT)) {
      const std::int64_t pkt_dts = ff::av_rescale_q(pkt->dts, tb, AV_TIME_BASE_Q);
      const std::int64_t delta = pkt_dts - ist.next_pts;
      if ((static_cast<double>(std::llabs(delta)) > Fdts_delta_threshold * 1000000.0 ||
           pkt_dts + 1 < ist.pts) &&
          !Fcopy_ts) {
        Finput_files_ts_offset[fi] -= delta;
        if (Fverbose > 2)
          GetFFLogger()->Log(this, llVerbose, "timestamp discontinuity %d, new offset= %d",
                             {delta, Finput_files_ts_offset[fi]});
        const std::int64_t shift = ff::av_rescale_q(delta, AV_TIME_BASE_Q, tb);
        pkt->dts -= shift;
        if (pkt->pts != AV_NOPTS_VALUE) pkt->pts -= shift;
      }
    }
    if (Frecording_time != INT64_MAX && pkt->pts != AV_NOPTS_VALUE &&
        ff::av_compare_ts(pkt->pts, tb, Frecording_time + Fstart_time, AV_TIME_BASE_Q) >= 0) {
      ist.is_past_recording_time = 1;
      return false;
    }
    return true;
  };

  // The packet's time on its input, from the input's start (microseconds), before any
  // correction; AV_NOPTS_VALUE when it has none.
  auto inputPosition = [&](const AVPacket* pkt, int fi, const TAVInputStream& ist) {
    const std::int64_t t = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
    if (t == AV_NOPTS_VALUE) return t;
    const std::int64_t start = run.input_files[fi]->start_time;
    return ff::av_rescale_q(t, ist.st->time_base, AV_TIME_BASE_Q) -
           (start != AV_NOPTS_VALUE ? start : 0);
  };

  // Notes a packet at or after the cut's start: the input's own start (by its position) and the
  // output's (by its corrected time, as the packet step's start gate). A packet without a time
  // counts, as nothing tells it is before the start.
  auto noteStartReached = [&](const AVPacket* pkt, int fi, TAVInputStream& ist,
                              std::int64_t position) {
    if (position != AV_NOPTS_VALUE)
      run.file_table[fi].read_end =
          std::max(run.file_table[fi].read_end, position + PacketDurationUs(ist.st, *pkt));
    const std::int64_t t = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
    if (position == AV_NOPTS_VALUE || t == AV_NOPTS_VALUE ||
        (position >= Finput_files_start_time[fi] &&
         ff::av_rescale_q(t, ist.st->time_base, AV_TIME_BASE_Q) >= Fstart_time)) {
      ++ist.converted_packets;
      run.start_reached = true;
    }
  };

  // The rounds, until no input is left, a limit is reached or the run is stopped.
  auto readLoop = [&] {
    const run::TPacketPtr holder = run::NewPacket();
    AVPacket* pkt = holder.get();
    for (;;) {
      if (!PassPauseGate()) {
        FBroken = true;
        break;
      }
      const int fi = chooseFile();
      if (fi < 0) {
        if (FJoinMode || run.no_packet_count == 0) break;
        ClearNoPacket(run);
        std::this_thread::sleep_for(kNoPacketWait);
        continue;
      }
      if (Flimit_filesize != 0 && run.nb_output_files > 0) {
        AVIOContext* pb = run.output_files[0]->pb;
        if (pb && ff::avio_seek(pb, 0, SEEK_CUR) > Flimit_filesize) break;
      }
      AVFormatContext* is = run.input_files[fi];
      run::TPacketUnref unref{pkt};
      const int ret = ff::av_read_frame(is, pkt);
      if (ret == AVERROR(EAGAIN)) {
        run.no_packet[fi] = 1;
        ++run.no_packet_count;
        if (FJoinMode) std::this_thread::sleep_for(kNoPacketWait);
        continue;
      }
      if (ret < 0) {
        // Only the end of the file ends it well: a read error (a failing disk, a share that
        // went away) fails the run, also where the demuxer reports it as the end.
        const int err = ret == AVERROR_EOF && is->pb && is->pb->error < 0 ? is->pb->error : ret;
        if (err != AVERROR_EOF) throw FFmpegException(FormatAVError(run::FileNameOf(is), err));
        run.file_table[fi].eof_reached = 1;
        if (FJoinMode) {
          if (endOfJoinedFile()) break;
          continue;
        }
        if (Fopt_shortest) break;
        continue;
      }
      ClearNoPacket(run);
      if (Fdo_pkt_dump)
        ff::av_pkt_dump_log2(nullptr, AV_LOG_DEBUG, pkt, Fdo_hex_dump,
                             is->streams[pkt->stream_index]);

      const TAVInputFile& file = run.file_table[fi];
      if (pkt->stream_index < file.nb_streams) {
        const int ist_index = file.ist_index + pkt->stream_index;
        TAVInputStream& ist = *run.ist_table[ist_index];
        const std::int64_t position = ist.discard ? AV_NOPTS_VALUE : inputPosition(pkt, fi, ist);
        if (!ist.discard && correctTimes(pkt, fi, ist)) {
          noteStartReached(pkt, fi, ist, position);
          if (DecodeInputPacket(run, ist, ist_index, pkt) < 0) {
            decodeFailed(ist);
            continue;  // no report in this round
          }
        }
      }
      const std::int64_t now = ff::av_gettime();
      if (now - run.last_report_time > ReportInterval) {
        run.last_report_time = now;
        PrintReport(run, fi, false);
      }
    }
  };

  // An output that nothing was handed to (a stop before anything was written, a start past the
  // end) is left for CleanUp to delete; so is a stopped one that lacks one of the picture or sound
  // streams its source fed (an encoder still in its look-ahead when the stop came), since nothing
  // is drained.
  auto markUnwrittenOutputs = [&](bool stopped) {
    for (int i = 0; i < run::DistinctOutputs(run, FJoinMode); ++i) {
      const AVFormatContext* oc = run.output_files[i];
      bool each = true;
      for (int k = 0; k < run.nb_ostreams && stopped; ++k) {
        const TAVOutputStream& ost = *run.ost_table[k];
        if (run.output_files[ost.file_index] == oc && ost.mux && run::MustHoldPackets(run, ost))
          each = each && ost.mux->packets > 0;
      }
      Foutput_file_unwritten[i] = run::OutputWritten(run, oc) && each ? 0 : 1;
    }
  };

  // Drains what the decoders still hold (and so the encoders' delayed pictures), writes the
  // trailers, the final report, closes codecs. A stopped run ends at once: what the codecs still
  // hold (an encoder's look-ahead is a second or more of pictures to encode) is dropped, and
  // each file ends with what was written when the stop came.
  auto endOfRun = [&] {
    const bool stopped = FBroken;
    for (int k = 0; k < run.nb_istreams && !stopped; ++k) {
      TAVInputStream& ist = *run.ist_table[k];
      if (ist.decoding_needed && ist.decoder_flushed != 1 &&
          DecodeInputPacket(run, ist, k, nullptr) < 0)
        decodeFailed(ist);
    }
    const int trailers = run::DistinctOutputs(run, FJoinMode);
    for (int i = 0; i < trailers; ++i) {
      AVFormatContext* oc = run.output_files[i];
      int ret = ff::av_write_trailer(oc);
      if (ret >= 0 && oc->pb) {
        ff::avio_flush(oc->pb);
        ret = oc->pb->error;
      }
      if (ret < 0) throw FFmpegException(FormatAVError(run::FileNameOf(oc), ret));
    }
    markUnwrittenOutputs(stopped);
    PrintReport(run, -1, true);
    CloseEncoders(run);
    CloseDecoders(run);
    if (!stopped) CheckRunOutputs(run);
  };

  try {
    Ftimer_start = ff::av_gettime();
    run.last_report_time = Ftimer_start;
    run.file_index = 0;
    ClearNoPacket(run);
    readLoop();
    endOfRun();
    FFinished = !FBroken;
  } catch (...) {
    FreeTranscodeTables(run);
    throw;
  }
  FreeTranscodeTables(run);
}

}  // namespace media
