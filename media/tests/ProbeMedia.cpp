#include "media/tests/ProbeMedia.h"

#include "media/FFmpegLoader/FFUtils.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace media::testmedia {
namespace {

// Owns both contexts and the packet; the destructor frees them, also after a failure.
class TRemuxer {
 public:
  TRemuxer(const pl::String& source, const pl::String& path) : source_(source), path_(path) {}
  ~TRemuxer() {
    ff::av_packet_free(&packet_);
    if (out_) {
      ff::avio_closep(&out_->pb);
      ff::avformat_free_context(out_);
    }
    ff::avformat_close_input(&in_);
  }
  TRemuxer(const TRemuxer&) = delete;
  TRemuxer& operator=(const TRemuxer&) = delete;

  void Run(const TRemuxParams& params) {
    Check(ff::avformat_open_input(&in_, source_.c_str(), nullptr, nullptr), "opening the source");
    Check(ff::avformat_find_stream_info(in_, nullptr), "reading the source");
    Check(ff::avformat_alloc_output_context2(&out_, nullptr, params.Muxer.c_str(), path_.c_str()),
          "creating the output");
    for (const auto& [key, value] : params.Metadata)
      Check(ff::av_dict_set(&out_->metadata, key.c_str(), value.c_str(), 0), "setting a tag");
    if (params.DataStreamFirst) AddDataStream();
    const int offset = static_cast<int>(out_->nb_streams);
    for (unsigned i = 0; i < in_->nb_streams; ++i) {
      AVStream* st = NewStream();
      Check(ff::avcodec_parameters_copy(st->codecpar, in_->streams[i]->codecpar), "copying parameters");
      st->codecpar->codec_tag = 0;
      st->time_base = in_->streams[i]->time_base;
    }
    packet_ = ff::av_packet_alloc();
    if (!packet_) Check(AVERROR(ENOMEM), "allocating a packet");
    Check(ff::avio_open(&out_->pb, path_.c_str(), AVIO_FLAG_WRITE), "opening the file");
    Check(ff::avformat_write_header(out_, nullptr), "writing the header");
    while (ff::av_read_frame(in_, packet_) >= 0) {
      const int index = packet_->stream_index;
      AVStream* target = out_->streams[index + offset];
      ff::av_packet_rescale_ts(packet_, in_->streams[index]->time_base, target->time_base);
      packet_->stream_index = target->index;
      packet_->pos = -1;
      Check(ff::av_interleaved_write_frame(out_, packet_), "writing a packet");
    }
    Check(ff::av_write_trailer(out_), "writing the trailer");
    Check(ff::avio_closep(&out_->pb), "closing the file");
  }

 private:
  void Check(int code, const char* what) const {
    if (code < 0)
      throw pl::Exception(FormatAVError(pl::Format("Test media %s: %s failed", {path_, what}), code));
  }

  AVStream* NewStream() {
    AVStream* st = ff::avformat_new_stream(out_, nullptr);
    if (!st) Check(AVERROR(ENOMEM), "adding a stream");
    return st;
  }

  void AddDataStream() {
    AVCodecParameters* par = NewStream()->codecpar;
    par->codec_type = AVMEDIA_TYPE_DATA;
    par->codec_id = AV_CODEC_ID_SMPTE_KLV;
  }

  pl::String source_, path_;
  AVFormatContext* in_ = nullptr;
  AVFormatContext* out_ = nullptr;
  AVPacket* packet_ = nullptr;
};

}  // namespace

pl::String RemuxTestMedia(const pl::String& source, const pl::String& folder,
                          const pl::String& fileName, const TRemuxParams& params) {
  LoadTestLibraries();
  const pl::String path = folder + "/" + fileName;
  TRemuxer(source, path).Run(params);
  return path;
}

}  // namespace media::testmedia
