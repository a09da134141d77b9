#include "media/tests/FrameMedia.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "media/FFmpegLoader/FFUtils.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace media::testmedia {
namespace {

constexpr int kBits = 8;
constexpr std::uint8_t kWhite = 235, kBlack = 16, kNeutral = 128;

struct TContextDeleter {
  void operator()(AVCodecContext* c) const { ff::avcodec_free_context(&c); }
  void operator()(AVFrame* f) const { ff::av_frame_free(&f); }
  void operator()(AVPacket* p) const { ff::av_packet_free(&p); }
  void operator()(AVFormatContext* oc) const {
    ff::avio_closep(&oc->pb);
    ff::avformat_free_context(oc);
  }
};
template <class T>
using TOwned = std::unique_ptr<T, TContextDeleter>;

void Check(int code, const char* what) {
  if (code < 0) throw pl::Exception(FormatAVError(pl::Format("Frame media: %s failed", {what}), code));
}

void DrawFrameNumber(AVFrame& f, int number) {
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      f.data[0][y * f.linesize[0] + x] = (number >> (x * kBits / f.width)) & 1 ? kWhite : kBlack;
  for (int plane = 1; plane <= 2; ++plane)
    for (int y = 0; y < f.height / 2; ++y) std::memset(f.data[plane] + y * f.linesize[plane], kNeutral, f.width / 2);
}

// A writable picture in the encoder's format and size.
TOwned<AVFrame> AllocPicture(const AVCodecContext* c) {
  TOwned<AVFrame> frame(ff::av_frame_alloc());
  if (!frame) Check(AVERROR(ENOMEM), "allocating a frame");
  frame->format = c->pix_fmt;
  frame->width = c->width;
  frame->height = c->height;
  Check(ff::av_frame_get_buffer(frame.get(), 0), "allocating a picture");
  return frame;
}

// Every packet of the video, in order.
std::vector<TOwned<AVPacket>> EncodeFrames(AVCodecContext* c, const TFrameVideoParams& params) {
  TOwned<AVFrame> frame = AllocPicture(c);
  std::vector<TOwned<AVPacket>> packets;
  const auto receive = [&] {
    for (;;) {
      TOwned<AVPacket> packet(ff::av_packet_alloc());
      if (!packet) Check(AVERROR(ENOMEM), "allocating a packet");
      const int rc = ff::avcodec_receive_packet(c, packet.get());
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
      Check(rc, "encoding");
      packets.push_back(std::move(packet));
    }
  };
  for (int n = 0; n < params.Frames; ++n) {
    Check(ff::av_frame_make_writable(frame.get()), "making a picture writable");
    DrawFrameNumber(*frame, n);
    frame->pts = n;
    Check(ff::avcodec_send_frame(c, frame.get()), "encoding");
    receive();
  }
  Check(ff::avcodec_send_frame(c, nullptr), "encoding");
  receive();
  return packets;
}

}  // namespace

String WriteFrameNumberVideo(const String& folder, const TFrameVideoParams& params) {
  LoadTestLibraries();
  if (params.Frames < 1 || params.Frames > 1 << kBits || params.Gop < 1 || params.Width < 16 ||
      params.Height < 16 || params.FrameRate < 1 || params.BFrames < 0)
    throw pl::Exception("Frame media: bad parameters");
  const String path = folder + "/" + params.FileName;
  const AVCodec* codec = ff::avcodec_find_encoder_by_name(params.Codec.c_str());
  if (!codec) throw pl::Exception(pl::Format("Frame media: the %s encoder is missing", {params.Codec}));
  const AVOutputFormat* muxer = ff::av_guess_format(params.Muxer.c_str(), nullptr, nullptr);
  if (!muxer) throw pl::Exception("Frame media: no muxer " + params.Muxer);

  TOwned<AVCodecContext> c(ff::avcodec_alloc_context3(codec));
  if (!c) Check(AVERROR(ENOMEM), "allocating the encoder");
  c->width = params.Width & ~1;
  c->height = params.Height & ~1;
  c->time_base = {1, params.FrameRate};
  c->framerate = {params.FrameRate, 1};
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  c->gop_size = params.Gop;
  c->max_b_frames = params.BFrames;
  c->flags |= AV_CODEC_FLAG_QSCALE;
  // mpeg4: the headers apart from frame 0; others keep theirs in the stream unless the container
  // wants them apart.
  if (params.Codec == "mpeg4" || (muxer->flags & AVFMT_GLOBALHEADER)) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  c->global_quality = FF_QP2LAMBDA * 2;
  // Key frames only by the GOP (x264 takes a threshold of 0 as no scene cuts, others a high one).
  ff::av_opt_set_int(c->priv_data, "sc_threshold", params.Codec == "libx264" ? 0 : 1000000000, 0);
  Check(ff::avcodec_open2(c.get(), codec, nullptr), "opening the encoder");
  std::vector<TOwned<AVPacket>> packets = EncodeFrames(c.get(), params);

  AVFormatContext* raw = nullptr;
  Check(ff::avformat_alloc_output_context2(&raw, nullptr, params.Muxer.c_str(), path.c_str()), "creating the output");
  TOwned<AVFormatContext> oc(raw);
  AVStream* st = ff::avformat_new_stream(oc.get(), nullptr);
  if (!st) Check(AVERROR(ENOMEM), "adding a stream");
  st->time_base = c->time_base;
  Check(ff::avcodec_parameters_from_context(st->codecpar, c.get()), "copying parameters");
  Check(ff::avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE), "opening the file");
  Check(ff::avformat_write_header(oc.get(), nullptr), "writing the header");
  for (std::size_t i = 0; i < packets.size(); ++i) {
    AVPacket* packet = packets[i].get();
    if (params.KeyFrames == TKeyFrames::FirstKeyDropped && i == 0) continue;
    if (params.KeyFrames == TKeyFrames::NoneFlagged) packet->flags &= ~AV_PKT_FLAG_KEY;
    ff::av_packet_rescale_ts(packet, c->time_base, st->time_base);
    packet->stream_index = st->index;
    Check(ff::av_write_frame(oc.get(), packet), "writing a packet");
  }
  Check(ff::av_write_trailer(oc.get()), "writing the trailer");
  Check(ff::avio_closep(&oc->pb), "closing the file");
  return path;
}

String WriteFrameNumberImage(const String& folder, int number, const String& fileName) {
  LoadTestLibraries();
  const String path = folder + "/" + fileName;
  const AVCodec* codec = ff::avcodec_find_encoder_by_name("mjpeg");
  if (!codec) throw pl::Exception("Frame media: the mjpeg encoder is missing");
  TOwned<AVCodecContext> c(ff::avcodec_alloc_context3(codec));
  if (!c) Check(AVERROR(ENOMEM), "allocating the encoder");
  c->width = 160;
  c->height = 64;
  c->time_base = {1, 25};
  c->pix_fmt = AV_PIX_FMT_YUVJ420P;
  Check(ff::avcodec_open2(c.get(), codec, nullptr), "opening the encoder");
  TOwned<AVFrame> frame = AllocPicture(c.get());
  DrawFrameNumber(*frame, number);
  frame->pts = 0;
  Check(ff::avcodec_send_frame(c.get(), frame.get()), "encoding");
  TOwned<AVPacket> packet(ff::av_packet_alloc());
  if (!packet) Check(AVERROR(ENOMEM), "allocating a packet");
  Check(ff::avcodec_receive_packet(c.get(), packet.get()), "encoding");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw pl::Exception("Frame media: cannot create " + path);
  const bool written = std::fwrite(packet->data, 1, static_cast<std::size_t>(packet->size), file) ==
                       static_cast<std::size_t>(packet->size);
  if ((std::fclose(file) != 0) || !written) throw pl::Exception("Frame media: cannot write " + path);
  return path;
}

int ReadFrameNumber(const std::function<int(int x, int y)>& brightness, int width, int height) {
  int number = 0;
  for (int bit = 0; bit < kBits; ++bit) {
    const int value = brightness((2 * bit + 1) * width / (2 * kBits), height / 2);
    if (value > 160)
      number |= 1 << bit;
    else if (value > 90)
      return -1;
  }
  return number;
}

}  // namespace media::testmedia
