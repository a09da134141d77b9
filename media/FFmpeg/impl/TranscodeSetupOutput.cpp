// The last set-up steps of a run: the output files opened, their bitstream filters initialised
// and headers written, and the stream mapping logged.
#include <algorithm>
#include <vector>

#include "media/FFmpeg/impl/RunSupport.h"

namespace media {

using run::Log;

namespace {

constexpr int kSdpSize = 2048;

}  // namespace

void TCustomFFmpeg::WriteHeaders(TTranscodeRun& run) {
  OpenOutputFiles();

  // Each stream's chain learns the stream's parameters and gives the muxer what it makes.
  const int count = run::EncoderRecordCount(run, FJoinMode);
  for (int i = 0; i < count; ++i) {
    TAVOutputStream& ost = *run.ost_table[i];
    AVBSFContext* chain = Fbitstream_filters[ost.file_index][ost.index];
    if (!chain || ost.mux->bsf) continue;
    int rc = ff::avcodec_parameters_copy(chain->par_in, ost.st->codecpar);
    if (rc >= 0) {
      chain->time_base_in = ost.st->time_base;
      rc = ff::av_bsf_init(chain);
    }
    if (rc >= 0) rc = ff::avcodec_parameters_copy(ost.st->codecpar, chain->par_out);
    if (rc < 0) throw FFmpegException(FormatAVError("Error initializing bitstream filter", rc));
    ost.mux->bsf = chain;
  }

  const int outputs = run::DistinctOutputs(run, FJoinMode);
  bool allRtp = outputs > 0;
  for (int i = 0; i < outputs; ++i) {
    AVFormatContext* oc = run.output_files[i];
    AVDictionary* options = nullptr;
    AddMuxerPrivateOptions(oc->oformat, &options);
    const int rc = ff::avformat_write_header(oc, &options);
    ff::av_dict_free(&options);
    if (rc < 0) {
      const String message = pl::Format(
          "Could not write header for output file #%d (incorrect codec parameters ?)", {i});
      DumpStreamMapping(run);
      Log(this, llError, message);
      throw FFmpegException(message);
    }
    allRtp = allRtp && String(oc->oformat->name) == "rtp";
  }
  if (allRtp) {
    char sdp[kSdpSize] = {};
    std::vector<AVFormatContext*> files(run.output_files, run.output_files + outputs);
    const int rc = ff::av_sdp_create(files.data(), outputs, sdp, kSdpSize);
    if (rc < 0)
      Log(this, llError, FormatAVError("av_sdp_create", rc));
    else
      Log(this, llInfo, "SDP:\r\n" + pl::Trim(sdp));
  }
}

void TCustomFFmpeg::DumpStreamMapping(TTranscodeRun& run) {
  const int outputs = run::DistinctOutputs(run, FJoinMode);
  for (int i = 0; i < outputs; ++i) {
    AVFormatContext* oc = run.output_files[i];
    ff::av_dump_format(oc, i, run::FileNameOf(oc).c_str(), 1);
  }
  if (Fverbose < 0) return;
  Log(this, llVerbose, "Stream mapping:");
  for (const auto& ost : run.ost_table) {
    const TAVInputStream& ist = *run.ist_table[ost->source_index];
    const String typeName = run::OutputTypeName(*ost);
    Log(this, llVerbose,
        pl::Format(
            "  Stream #%d.%d -> #%d.%d (%s)",
            {ist.file_index, ist.index, FJoinMode ? 0 : ost->file_index, ost->index, typeName}));
    if (ost->sync_ist && ost->sync_ist != &ist)
      Log(this, llVerbose,
          pl::Format(" [sync #%d.%d (%s)]",
                     {ost->sync_ist->file_index, ost->sync_ist->index, typeName}));
  }
}

}  // namespace media
