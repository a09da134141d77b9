#include "media/tests/MediaOutput.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace media::testmedia {

const AVCodec* FindEncoder(const pl::String& label, const char* name) {
  const AVCodec* codec = ff::avcodec_find_encoder_by_name(name);
  if (!codec)
    throw pl::Exception(
        pl::Format("%s: the encoder \"%s\" is missing from this FFmpeg build", {label, name}));
  return codec;
}

TMediaOutput::TMediaOutput(const pl::String& label, const pl::String& path, const char* muxer)
    : label_(label), path_(path) {
  Check(ff::avformat_alloc_output_context2(&oc_, nullptr, muxer, path.c_str()),
        "creating the output");
  packet_ = ff::av_packet_alloc();
  if (!packet_) Check(AVERROR(ENOMEM), "allocating a packet");
}

TMediaOutput::~TMediaOutput() {
  for (AVCodecContext*& c : encoders_) ff::avcodec_free_context(&c);
  ff::av_packet_free(&packet_);
  if (oc_) {
    ff::avio_closep(&oc_->pb);
    ff::avformat_free_context(oc_);
  }
}

void TMediaOutput::Check(int code, const char* what) const {
  if (code >= 0) return;
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  ff::av_strerror(code, text, sizeof text);
  throw pl::Exception(pl::Format("%s %s: %s failed: %s", {label_, path_, what, text}));
}

AVCodecContext* TMediaOutput::NewEncoder(const AVCodec* codec) {
  AVCodecContext* c = ff::avcodec_alloc_context3(codec);
  if (!c) Check(AVERROR(ENOMEM), "allocating an encoder");
  encoders_.push_back(c);
  return c;
}

AVStream* TMediaOutput::AddEncoded(AVCodecContext* c, const AVCodec* codec) {
  if (oc_->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  Check(ff::avcodec_open2(c, codec, nullptr), "opening an encoder");
  AVStream* st = AddStream();
  st->time_base = c->time_base;
  Check(ff::avcodec_parameters_from_context(st->codecpar, c), "copying parameters");
  return st;
}

AVStream* TMediaOutput::AddStream() {
  AVStream* st = ff::avformat_new_stream(oc_, nullptr);
  if (!st) Check(AVERROR(ENOMEM), "adding a stream");
  return st;
}

void TMediaOutput::Begin() {
  Check(ff::avio_open(&oc_->pb, path_.c_str(), AVIO_FLAG_WRITE), "opening the file");
  Check(ff::avformat_write_header(oc_, nullptr), "writing the header");
}

void TMediaOutput::Write(AVStream* st, AVRational from) {
  ff::av_packet_rescale_ts(packet_, from, st->time_base);
  packet_->stream_index = st->index;
  Check(ff::av_interleaved_write_frame(oc_, packet_), "writing a packet");
}

void TMediaOutput::Encode(AVCodecContext* c, AVStream* st, AVFrame* frame) {
  Check(ff::avcodec_send_frame(c, frame), "encoding");
  for (;;) {
    const int ret = ff::avcodec_receive_packet(c, packet_);
    if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return;
    Check(ret, "encoding");
    Write(st, c->time_base);
  }
}

void TMediaOutput::End() {
  Check(ff::av_write_trailer(oc_), "writing the trailer");
  Check(ff::avio_closep(&oc_->pb), "closing the file");
}

}  // namespace media::testmedia
