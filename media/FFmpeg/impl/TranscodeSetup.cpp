// The set-up of a conversion run: the stream tables, the source of every output stream, the
// input clocks, metadata and chapters; and the release of the tables.
#include <algorithm>

#include "media/FFmpeg/impl/RunSupport.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"

namespace media {

using run::Log;
using run::OutputTypeName;

namespace {

// Whether stream `index` of `ic` belongs to the program `id`.
bool InProgram(const AVFormatContext* ic, int id, int index) {
  for (unsigned p = 0; p < ic->nb_programs; ++p) {
    const AVProgram* program = ic->programs[p];
    if (program->id != id) continue;
    for (unsigned s = 0; s < program->nb_stream_indexes; ++s)
      if (program->stream_index[s] == static_cast<unsigned>(index)) return true;
  }
  return false;
}

// Logs the format of output `file` as the library shows it.
void DumpOutput(const TTranscodeRun& run, int file) {
  AVFormatContext* oc = run.output_files[file];
  ff::av_dump_format(oc, file, run::FileNameOf(oc).c_str(), 1);
}

}  // namespace

String run::FileNameOf(const AVFormatContext* ctx) {
  return ctx && ctx->url ? URLToFileName(ctx->url) : String();
}

void TCustomFFmpeg::SetUpTranscode(TTranscodeRun& run) {
  try {
    run.no_packet.assign(FMaxFiles, 0);
    run.no_packet_count = 0;
    BuildInputStreams(run);
    BuildOutputStreams(run);
    OpenEncoders(run);
    OpenDecoders(run);
    InitInputPts(run);
    ApplyMetadataMaps(run);
    CopyAllChapters(run);
    WriteHeaders(run);
    DumpStreamMapping(run);
  } catch (...) {
    FreeTranscodeTables(run);
    throw;
  }
}

void TCustomFFmpeg::BuildInputStreams(TTranscodeRun& run) {
  run.file_table.assign(run.nb_input_files, {});
  int total = 0;
  for (int i = 0; i < run.nb_input_files; ++i) {
    // A stream found after the file was opened has no decoder record; its packets are dropped.
    const int streams = std::min<int>(static_cast<int>(run.input_files[i]->nb_streams),
                                      static_cast<int>(Finput_stream_codecs[i].size()));
    run.file_table[i].ist_index = total;
    run.file_table[i].nb_streams = streams;
    total += streams;
  }
  run.nb_istreams = total;
  run.ist_table.clear();
  run.ist_table.reserve(total);
  for (int i = 0; i < run.nb_input_files; ++i) {
    for (int k = 0; k < run.file_table[i].nb_streams; ++k) {
      auto& ist = *run.ist_table.emplace_back(std::make_unique<TAVInputStream>());
      ist.st = run.input_files[i]->streams[k];
      ist.codec = &Finput_stream_codecs[i][k];
      ist.file_index = i;
      ist.index = k;
      ist.discard = 1;
      if (Frate_emu) ist.start = ff::av_gettime();
    }
  }
}

void TCustomFFmpeg::BuildOutputStreams(TTranscodeRun& run) {
  int total = 0;
  for (int i = 0; i < run.nb_output_files; ++i) {
    const int streams = static_cast<int>(run.output_files[i]->nb_streams);
    if (streams == 0) {
      DumpOutput(run, i);
      throw FFmpegException(pl::Format("Output file #%d does not contain any stream", {i}));
    }
    if (i == 0) run.nb_first_streams = streams;
    total += streams;
  }
  run.nb_ostreams = total;

  if (run.nb_stream_maps > 0 && run.nb_stream_maps != run.nb_ostreams)
    throw FFmpegException("Number of stream maps must match number of output streams");
  const auto exists = [&](int file, int stream) {
    return file >= 0 && file < run.nb_input_files && stream >= 0 &&
           stream < run.file_table[file].nb_streams;
  };
  for (int n = 0; n < run.nb_stream_maps; ++n) {
    const TAVStreamMap& map = run.stream_maps[n];
    if (!exists(map.file_index, map.stream_index))
      throw FFmpegException(
          pl::Format("Could not find input stream #%d.%d", {map.file_index, map.stream_index}));
    if (!exists(map.sync_file_index, map.sync_stream_index))
      throw FFmpegException(pl::Format("Could not find sync stream #%d.%d",
                                       {map.sync_file_index, map.sync_stream_index}));
  }

  run.ost_table.clear();
  run.ost_table.reserve(total);
  for (int n = 0; n < total; ++n) run.ost_table.push_back(std::make_unique<TAVOutputStream>());
  MapOutputStreams(run);
  SetupOutputCodecs(run);
}

void TCustomFFmpeg::MapOutputStreams(TTranscodeRun& run) {
  // Join mode: the outputs are one context repeated, whose streams and encoders every block
  // shares; the records live with the first entry.
  run.muxes.clear();
  int n = 0;
  for (int j = 0; j < run.nb_output_files; ++j) {
    AVFormatContext* oc = run.output_files[j];
    const int recordFile = FJoinMode ? 0 : j;
    std::deque<TAVStreamCodec>& records = Foutput_stream_codecs[recordFile];
    for (int k = 0; k < static_cast<int>(oc->nb_streams); ++k, ++n) {
      TAVOutputStream& ost = *run.ost_table[n];
      ost.file_index = j;
      ost.index = k;
      ost.st = oc->streams[k];
      pl::Assert(k < static_cast<int>(records.size()), "output stream without codec record");
      ost.codec = &records[k];
      if (!FJoinMode || j == 0) {
        run.muxes.push_back(std::make_unique<TOutputMux>());
        run.muxes.back()->st = ost.st;
      }
      ost.mux = run.muxes[FJoinMode ? k : n].get();

      ost.source_index =
          run.nb_stream_maps > 0 ? MapStreamByMap(run, ost, n) : FindSourceStream(run, ost, j);
      TAVInputStream& source = *run.ist_table[ost.source_index];
      source.discard = 0;
      if (run.nb_stream_maps > 0) {
        const TAVStreamMap& map = run.stream_maps[n];
        ost.sync_ist =
            run.ist_table[run.file_table[map.sync_file_index].ist_index + map.sync_stream_index]
                .get();
      } else {
        ost.sync_ist = &source;
      }
      ost.show_fps = 1;
    }
  }
}

int TCustomFFmpeg::MapStreamByMap(TTranscodeRun& run, const TAVOutputStream& ost, int n) {
  const TAVStreamMap& map = run.stream_maps[n];
  const int source = run.file_table[map.file_index].ist_index + map.stream_index;
  const AVMediaType sourceType = run.ist_table[source]->st->codecpar->codec_type;
  if (sourceType != run::OutputType(ost)) {
    DumpOutput(run, ost.file_index);
    throw FFmpegException(pl::Format("Codec type mismatch for mapping #%d.%d (%s) -> #%d.%d (%s)",
                                     {map.file_index, map.stream_index, MediaTypeName(sourceType),
                                      ost.file_index, ost.index, OutputTypeName(ost)}));
  }
  return source;
}

int TCustomFFmpeg::FindSourceStream(TTranscodeRun& run, const TAVOutputStream& ost, int j) {
  const AVMediaType type = run::OutputType(ost);
  const auto usable = [&](const TAVInputStream& ist) {
    return ist.st->codecpar->codec_type == type && ist.st->discard != AVDISCARD_ALL;
  };
  // The library's own choice of the type in the stream's file ranks above the others.
  const auto rank = [&](const TAVInputStream& ist) {
    return ff::av_find_best_stream(run.input_files[ist.file_index], type, -1, -1, nullptr, 0) ==
                   ist.index
               ? 1
               : 0;
  };
  int found = -1;
  int best = -1;
  for (int i = 0; i < run.nb_istreams; ++i) {
    const TAVInputStream& ist = *run.ist_table[i];
    if (ist.discard != 1 || !usable(ist)) continue;
    if (Fopt_programid != 0 &&
        !InProgram(run.input_files[ist.file_index], Fopt_programid, ist.index))
      continue;
    if (FJoinMode && ist.file_index != j) continue;
    const int score = rank(ist);
    if (score > best) {
      best = score;
      found = i;
    }
  }
  if (found < 0 && Fopt_programid == 0 && !FJoinMode) {
    for (int i = 0; i < run.nb_istreams; ++i)
      if (usable(*run.ist_table[i])) found = i;
  }
  if (found < 0) {
    DumpOutput(run, j);
    throw FFmpegException(
        pl::Format("Could not find input stream matching output stream #%d.%d (%s)",
                   {j, ost.index, OutputTypeName(ost)}));
  }
  return found;
}

void TCustomFFmpeg::InitInputPts(TTranscodeRun& run) {
  for (auto& ist : run.ist_table) {
    const AVRational rate = ist->st->avg_frame_rate;
    ist->pts = 0;
    if (rate.num != 0 && rate.den != 0)
      ist->pts = -pl::Round(static_cast<double>(ist->st->codecpar->video_delay) * 1000000.0 /
                            av_q2d(rate));
    ist->next_pts = AV_NOPTS_VALUE;
    ist->is_start = 1;
  }
}

void TCustomFFmpeg::ApplyMetadataMaps(TTranscodeRun& run) {
  for (int m = 0; m < Fnb_meta_data_maps; ++m) {
    const TAVMetaDataMap& map = Fmeta_data_maps[m];
    const auto fail = [&](const char* format, int index) {
      const String message = pl::Format(format, {index, map.out_file, map.in_file});
      DumpStreamMapping(run);
      Log(this, llError, message);
      throw FFmpegException(message);
    };
    if (map.out_file < 0 || map.out_file >= run.nb_output_files)
      fail("Invalid output file index %d map_meta_data(%d,%d)", map.out_file);
    if (map.in_file < 0 || map.in_file >= run.nb_input_files)
      fail("Invalid input file index %d map_meta_data(%d,%d)", map.in_file);
    AVFormatContext* out = run.output_files[map.out_file];
    if (ff::av_dict_copy(&out->metadata, run.input_files[map.in_file]->metadata,
                         AV_DICT_DONT_OVERWRITE) < 0)
      throw FFmpegException("Out of memory");
  }
}

void TCustomFFmpeg::CopyAllChapters(TTranscodeRun& run) {
  for (int i = 0; i < run.nb_input_files; ++i) {
    AVFormatContext* is = run.input_files[i];
    if (is->nb_chapters == 0) continue;
    // Join mode repeats one context: its chapters are copied once.
    for (int j = 0; j < run::DistinctOutputs(run, FJoinMode); ++j)
      CopyChapters(is, i, run.output_files[j]);
  }
}

void TCustomFFmpeg::CopyChapters(AVFormatContext* is, int in_file, AVFormatContext* os) {
  for (unsigned c = 0; c < is->nb_chapters; ++c) {
    const AVChapter* in = is->chapters[c];
    const std::int64_t offset = ff::av_rescale_q(Fstart_time - Finput_files_ts_offset[in_file],
                                                 AV_TIME_BASE_Q, in->time_base);
    const std::int64_t limit =
        Frecording_time == INT64_MAX
            ? INT64_MAX
            : ff::av_rescale_q(Frecording_time, AV_TIME_BASE_Q, in->time_base);
    if (in->end < offset) continue;
    if (limit != INT64_MAX && in->start > limit + offset) break;

    auto* out = static_cast<AVChapter*>(ff::av_mallocz(sizeof(AVChapter)));
    if (!out) throw FFmpegException("av_mallocz fail");
    out->id = in->id;
    out->time_base = in->time_base;
    out->start = std::max<std::int64_t>(0, in->start - offset);
    out->end = std::min(limit, in->end - offset);
    auto* grown = static_cast<AVChapter**>(
        ff::av_realloc(os->chapters, sizeof(AVChapter*) * (os->nb_chapters + 1)));
    if (!grown || ff::av_dict_copy(&out->metadata, in->metadata, 0) < 0) {
      if (grown) os->chapters = grown;
      ff::av_dict_free(&out->metadata);
      ff::av_free(out);
      throw FFmpegException(grown ? "Out of memory" : "av_realloc fail");
    }
    os->chapters = grown;
    os->chapters[os->nb_chapters++] = out;
  }
}

void TCustomFFmpeg::FreeTranscodeTables(TTranscodeRun& run) {
  ff::av_freep(&Fbit_buffer);
  for (auto& ist : run.ist_table) ist->Release();
  for (auto& ost : run.ost_table) ost->Release();
  for (auto& mux : run.muxes) mux->Release();
  run.ost_table.clear();
  run.ist_table.clear();
  run.muxes.clear();
  run.file_table.clear();
  run.nb_istreams = 0;
  run.nb_ostreams = 0;
  run.nb_first_streams = 0;
}

void TCustomFFmpeg::ClearNoPacket(TTranscodeRun& run) {
  std::fill(run.no_packet.begin(), run.no_packet.end(), 0);
  run.no_packet_count = 0;
}

}  // namespace media
