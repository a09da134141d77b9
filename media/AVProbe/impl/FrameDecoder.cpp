// TAVProbe: life cycle, stream choice, decoding and the picture record.

#include "media/AVProbe/FrameDecoder.h"

#include <memory>
#include <string_view>

#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace media {
namespace {

constexpr const char* kReadonlyHandle = "file cannot be seeked, handle is readonly.";
constexpr const char* kEofReached = "stream eof reached.";

struct TFrameDeleter {
  void operator()(AVFrame* frame) const { ff::av_frame_free(&frame); }
};
struct TPacketDeleter {
  void operator()(AVPacket* packet) const { ff::av_packet_free(&packet); }
};

TPictureType PictureTypeOf(int type) {
  return type >= ptUnknown && type <= ptBI ? static_cast<TPictureType>(type) : ptUnknown;
}

}  // namespace

TAVProbe::TAVProbe(pl::TComponent* AOwner) : TCustomAVProbe(AOwner) {}

TAVProbe::~TAVProbe() { CloseFile(); }

void TAVProbe::CloseFile() {
  FSeekIndex = -1;
  FStartTime = -1;
  FDecodeIndex = -1;
  FEOF = false;
  ResetPicture();
  FLastPTS = AV_NOPTS_VALUE;
  FLastPos = -1;
  CloseDecoder();
  ResetRGBConvertContext(FRGBContext);
  TCustomAVProbe::CloseFile();
}

void TAVProbe::UpdateStreamInfo() {
  TCustomAVProbe::UpdateStreamInfo();
  FSeekIndex = -1;
  FStartTime = -1;
  if (!FFileHandle) return;
  FSeekIndex = FFirstVideoStreamIndex >= 0 ? FFirstVideoStreamIndex : FFirstAudioStreamIndex;
  const std::int64_t start = FSeekIndex >= 0 ? Stream(FSeekIndex)->start_time : FFileHandle->start_time;
  FStartTime = start == AV_NOPTS_VALUE ? 0 : start;
}

void TAVProbe::SetDecoderThreads(int Value) { FDecoderThreads = Value < 0 ? 0 : Value; }

bool TAVProbe::CheckFileHandle() {
  if (!CheckFileLoaded()) return false;
  if (!FOwnHandle) {
    ReportError(kProbeLogWarning, kReadonlyHandle);
    throw pl::Exception(kReadonlyHandle);
  }
  return true;
}

int TAVProbe::SelectDecodeStream(int AStreamIndex) {
  if (!CheckFileHandle()) return -1;
  const AVStream* st =
      StreamOfType(AStreamIndex, AVMEDIA_TYPE_VIDEO, FDecodeIndex >= 0 ? FDecodeIndex : FFirstVideoStreamIndex);
  if (!st) return -1;
  const int index = st->index;
  if (index != FDecodeIndex) ResetPicture();
  FDecodeIndex = index;
  return index;
}

bool TAVProbe::OpenDecoder(int AStreamIndex) {
  const String openFailed = pl::Format("Error while opening codec for input file stream #%d", {AStreamIndex});
  AVCodecContext* context = StreamDecoder(AStreamIndex);
  if (!context) {
    ReportError(kProbeLogError, openFailed);
    return false;
  }
  if (context->width == 0 || context->height == 0) {
    ReportError(kProbeLogError, "frame size of codec is invalid.");
    return false;
  }
  if (FCodec == context) return true;
  CloseDecoder();
  const AVCodec* decoder = ff::avcodec_find_decoder(context->codec_id);
  if (!decoder) {
    ReportError(kProbeLogError, pl::Format("Unsupported codec (id=%d) for input file stream #%d",
                                           {static_cast<int>(context->codec_id), AStreamIndex}));
    return false;
  }
  context->thread_count = FDecoderThreads;
  if (FDecoderThreads != 1) context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  int rc;
  {
    TServingGuard guard(AVCodecLock());
    rc = ff::avcodec_open2(context, decoder, nullptr);
  }
  if (rc < 0) {
    FreeStreamDecoder(AStreamIndex);  // a context that failed to open is not used again
    ReportError(kProbeLogError, openFailed);
    return false;
  }
  FCodec = context;
  FCodecIndex = AStreamIndex;
  FDraining = false;
  return true;
}

void TAVProbe::CloseDecoder() {
  if (FCodecIndex >= 0) FreeStreamDecoder(FCodecIndex);
  FCodec = nullptr;
  FCodecIndex = -1;
  FDraining = false;
  FLastPacket = {};
}

void TAVProbe::FlushDecoder() {
  if (!FCodec) return;
  ff::avcodec_flush_buffers(FCodec);
  FDraining = false;
  FLastPacket = {};
}

// "image2", and the single-image demuxers ("jpeg_pipe", "png_pipe", ...) that read picture
// files by content in place of "image2".
bool TAVProbe::IsStillImage() const {
  if (!FFileHandle || !FFileHandle->iformat) return false;
  const std::string_view name = FFileHandle->iformat->name;
  constexpr std::string_view kPipe = "_pipe";
  return pl::SameText(name, "image2") ||
         (name.size() > kPipe.size() && pl::SameText(name.substr(name.size() - kPipe.size()), kPipe));
}

bool TAVProbe::Decode(int AStreamIndex) {
  const int index = SelectDecodeStream(AStreamIndex);
  if (index < 0) return false;
  if (FPicture.Ready && IsStillImage()) return true;
  if (FEOF) {
    ReportError(kProbeLogInfo, kEofReached);
    return false;
  }
  if (!OpenDecoder(index)) return false;
  const std::int64_t position = ReadPosition();
  const std::unique_ptr<AVFrame, TFrameDeleter> frame(ff::av_frame_alloc());
  const std::unique_ptr<AVPacket, TPacketDeleter> packet(ff::av_packet_alloc());
  if (!frame || !packet) {
    ReportError(kProbeLogError, FormatAVError("decode", AVERROR(ENOMEM)));
    return false;
  }
  for (;;) {
    const int received = ff::avcodec_receive_frame(FCodec, frame.get());
    if (received >= 0) {
      // A picture that the end of the input flushed out has no packet of its own.
      const TPacketInfo info =
          FDraining ? TPacketInfo{frame->pkt_dts, frame->pts, index, 0} : FLastPacket;
      GetFFLogger()->Log(this, llDebug, "pkt.st_idx=%d, dts=%d, pts=%d, flags=%d, pict_type=%d",
                         {info.StreamIndex, info.Dts, info.Pts, info.Flags,
                          static_cast<int>(frame->pict_type)});
      return FillPicture(*frame, info, position);
    }
    if (received == AVERROR_EOF) break;
    // The decoder wants more input (or lost a picture to bad data): read on.
    if (ff::av_read_frame(FFileHandle, packet.get()) < 0) {
      if (FDraining) break;
      ff::avcodec_send_packet(FCodec, nullptr);  // let the held pictures out
      FDraining = true;
      continue;
    }
    if (packet->stream_index == index && packet->size > 0) {
      FLastPacket = {packet->dts, packet->pts, packet->stream_index, packet->flags};
      ff::avcodec_send_packet(FCodec, packet.get());  // a refused packet loses only itself
    }
    ff::av_packet_unref(packet.get());
  }
  FEOF = true;
  ReportError(kProbeLogInfo, kEofReached);
  return false;
}

bool TAVProbe::FillPicture(const AVFrame& frame, const TPacketInfo& packet, std::int64_t position) {
  const auto format = static_cast<AVPixelFormat>(frame.format);
  const int size = ff::av_image_get_buffer_size(format, frame.width, frame.height, 1);
  if (size <= 0) {
    ReportError(kProbeLogError, "frame size of codec is invalid.");
    return false;
  }
  if (size > FPicture.Size) {
    buffer_.resize(static_cast<std::size_t>(size));
    FPicture.Buffer = buffer_.data();
    FPicture.Size = size;
  }
  FPicture.PixFmt = format;
  FPicture.Width = frame.width;
  FPicture.Height = frame.height;
  FPicture.IsKeyFrame = frame.key_frame == 1;
  FPicture.PictureType = PictureTypeOf(frame.pict_type);

  // With frame threading the decoder runs several packets behind, so the packet that completed
  // the picture says nothing about its time; the decoder's own estimate does.
  std::int64_t raw = AV_NOPTS_VALUE;
  if (FDecoderThreads != 1) raw = frame.best_effort_timestamp;
  if (raw == AV_NOPTS_VALUE) raw = packet.Dts != AV_NOPTS_VALUE ? packet.Dts : frame.pts;
  if (raw == AV_NOPTS_VALUE) raw = packet.Pts;
  if (FPicture.PTS != AV_NOPTS_VALUE) FLastPTS = FPicture.PTS;
  if (raw != AV_NOPTS_VALUE) {
    const AVStream* st = Stream(FDecodeIndex);
    if (st->start_time != AV_NOPTS_VALUE) raw -= st->start_time;
    FPicture.PTS = ff::av_rescale_q(raw, StreamTimeBase(FDecodeIndex), AV_TIME_BASE_Q);
    ff::av_log(nullptr, AV_LOG_DEBUG, "decode PTS: %0.3f\n", static_cast<double>(FPicture.PTS) / 1000000);
  } else {
    FPicture.PTS = AV_NOPTS_VALUE;
  }
  FPicture.OriginalDTS = packet.Dts;
  FPicture.OriginalPTS = packet.Pts;
  FPicture.StreamIndex = packet.StreamIndex;
  if (FPicture.Position != -1) FLastPos = FPicture.Position;
  FPicture.Position = position;

  ff::av_image_fill_arrays(FPicture.Picture.data, FPicture.Picture.linesize, FPicture.Buffer, format,
                           frame.width, frame.height, 1);
  ff::av_image_copy(FPicture.Picture.data, FPicture.Picture.linesize,
                    const_cast<const std::uint8_t**>(frame.data), frame.linesize, format, frame.width,
                    frame.height);
  FPicture.Ready = true;
  return true;
}

void TAVProbe::ResetPicture() {
  if (FPicture.PTS != AV_NOPTS_VALUE) FLastPTS = FPicture.PTS;
  if (FPicture.Position != -1) FLastPos = FPicture.Position;
  FPicture.PixFmt = FPicture.Width = FPicture.Height = FPicture.StreamIndex = -1;
  FPicture.Position = -1;
  FPicture.IsKeyFrame = false;
  FPicture.PictureType = ptUnknown;
  FPicture.PTS = FPicture.OriginalDTS = FPicture.OriginalPTS = AV_NOPTS_VALUE;
  FPicture.Ready = false;
}

std::int64_t TAVProbe::Position() {
  if (!CheckFileLoaded()) return -1;
  if (!FFileHandle->pb) {
    ReportError(kProbeLogWarning, "cannot get position");
    return -1;
  }
  return ReadPosition();
}

std::int64_t TAVProbe::ReadPosition() const {
  AVIOContext* pb = FFileHandle ? FFileHandle->pb : nullptr;
  return pb ? ff::avio_seek(pb, 0, SEEK_CUR) : -1;
}

bool TAVProbe::CopyToBitmap(pl::TBitmap* ABitmap) {
  pl::Assert(ABitmap != nullptr, "CopyToBitmap needs a bitmap");
  if (!FPicture.Ready) {
    ReportError(kProbeLogError, "picture not ready, please decode first");
    return false;
  }
  if (FrameToBitmap(FRGBContext, FPicture.Picture, static_cast<AVPixelFormat>(FPicture.PixFmt),
                    FPicture.Width, FPicture.Height)) {
    ABitmap->Assign(FRGBContext.Bitmap.get());
    return true;
  }
  ABitmap->SetSize(FPicture.Width, FPicture.Height);
  pl::TCanvas* canvas = ABitmap->Canvas();
  canvas->Brush()->SetColor(0);
  canvas->Brush()->SetStyle(pl::bsSolid);
  canvas->FillRect(canvas->ClipRect());
  ff::av_log(nullptr, AV_LOG_ERROR, "convert picture to bitmap failed\n");
  return false;
}

}  // namespace media
