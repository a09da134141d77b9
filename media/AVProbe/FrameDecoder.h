#pragma once
// TAVProbe adds frame access to the media probe: seeking by time or byte, decoding the next
// picture of a video stream, stepping to the next or previous key frame or to the previous
// frame, and handing the current picture out as a bitmap. The current picture and its times are
// kept in a TFrameInfo record (FrameInfo).
//
// Ownership: the probe owns its decoder (one open at a time), the picture buffer (grown to the
// largest picture, kept until the probe dies) and its RGB conversion context. Frame operations
// need a file the probe opened itself (LoadFile); on an adopted context (SetFileHandle) they
// raise pl::Exception "file cannot be seeked, handle is readonly.".
// Threads: a probe is used by one thread at a time (its caller's); decoder opening and closing
// hold AVCodecLock(). Every failure is a false result with LastErrMsg set and a log line.

#include <cstdint>
#include <vector>

#include "media/AVProbe/AVProbe.h"
#include "media/FFmpegLoader/FFBaseComponent.h"
#include "media/FFmpegLoader/FFUtils.h"
#include "platform/gfx/Graphics.h"

namespace media {

// The current picture. Picture's planes point into Buffer, which belongs to the probe and stays
// valid until the next picture or the probe's end.
struct TFrameInfo {
  int PixFmt = -1;  // AVPixelFormat of the picture
  int Width = -1;
  int Height = -1;
  bool IsKeyFrame = false;
  TPictureType PictureType = ptUnknown;
  std::int64_t PTS = AV_NOPTS_VALUE;  // microseconds from the stream's start
  std::int64_t OriginalDTS = AV_NOPTS_VALUE;  // of the packet that completed the picture, in
  std::int64_t OriginalPTS = AV_NOPTS_VALUE;  // the stream's time base
  int StreamIndex = -1;
  std::int64_t Position = -1;  // read position when the decode that produced it began
  bool Ready = false;
  TAVPicture Picture;
  std::uint8_t* Buffer = nullptr;
  int Size = 0;  // allocated bytes of Buffer
};

// av_log level of the information texts ("stream eof reached.", the still-image seek text).
inline constexpr int kProbeLogInfo = AV_LOG_INFO;

class TAVProbe : public TCustomAVProbe {
 public:
  PL_CLASS(TAVProbe, TCustomAVProbe)
  explicit TAVProbe(pl::TComponent* AOwner);
  ~TAVProbe() override;

  // Forgets the picture, the last time and position, the decoder and the seek stream, then
  // closes the file as the base does.
  void CloseFile() override;
  // The base's update, then the seek stream (first video, else first audio, else none) and its
  // start time.
  void UpdateStreamInfo() override;

  // Seeks to APTS: microseconds from the stream's start, or a byte position with sfByte. A
  // negative APTS seeks to the start. Empties the picture. False with "could not seek to
  // position %0.3f seconds" / "... %d bytes", the still-image text, or "stream eof reached."
  // when the seek ended at the end of the input; Eof() then tells whether it did (also after a
  // failed seek).
  bool Seek(std::int64_t APTS, TSeekFlags ASeekFlags);
  // Decodes the next picture of the stream (-1: the stream decoded last, else the first video
  // stream). At the end of the input the pictures the decoder still holds come out first; then
  // false with "stream eof reached.". A still image ("image2" or a single-image demuxer such as
  // "jpeg_pipe") gives its one picture again.
  bool Decode(int AStreamIndex = -1);
  // Seeks forward one frame past the current picture and decodes the key frame found there.
  bool DecodeNextKeyFrame(int AStreamIndex = -1);
  // Decodes the picture just before the current one (the first picture stays the first).
  bool DecodePreviousFrame(int AStreamIndex = -1);
  // Decodes the nearest key frame before the current picture (before the end of the file when
  // there is none). False, with "Could not seek to the previous key-frame. " in front of
  // LastErrMsg, when no earlier picture can be reached.
  bool DecodePreviousKeyFrame(int AStreamIndex = -1);
  // Puts the current picture into ABitmap (24-bit). False with "picture not ready, please decode
  // first" (ABitmap untouched) when there is none; on a failed conversion ABitmap becomes a
  // black picture of the frame's size.
  bool CopyToBitmap(pl::TBitmap* ABitmap);

  // The read position of the input in bytes; -1 with "file not loaded." or "cannot get
  // position".
  std::int64_t Position();
  // The end of the input was reached (EOF is a macro of <cstdio>, hence the name).
  bool Eof() const { return FEOF; }
  const TFrameInfo& FrameInfo() const { return FPicture; }

  // Decoding threads for decoders opened from now on: 1 (the default) keeps the time of a
  // picture exactly on the packet that completed it; 0 lets FFmpeg choose, more than 1 asks for
  // that many, and the time then comes from the frame's best-effort time stamp.
  int DecoderThreads() const { return FDecoderThreads; }
  void SetDecoderThreads(int Value);

 protected:
  // No file: "file not loaded." (warning), false. Adopted context: the readonly text (warning)
  // and pl::Exception.
  bool CheckFileHandle();
  // The stream to decode (see Decode), or -1 after reporting why; a change of stream empties
  // the picture.
  int SelectDecodeStream(int AStreamIndex);
  bool OpenDecoder(int AStreamIndex);
  bool CanSeek();
  void ResetPicture();

 private:
  // What the packet that completed a picture said.
  struct TPacketInfo {
    std::int64_t Dts = AV_NOPTS_VALUE;
    std::int64_t Pts = AV_NOPTS_VALUE;
    int StreamIndex = -1;
    int Flags = 0;
  };
  // False with "frame size of codec is invalid." for a picture without a valid size.
  bool FillPicture(const AVFrame& frame, const TPacketInfo& packet, std::int64_t position);
  void FlushDecoder();
  void CloseDecoder();
  bool IsStillImage() const;
  std::int64_t FrameDuration(int AStreamIndex) const;
  // The current picture's time, else the last picture's, else `fallback`.
  std::int64_t CurrentOrLastPTS(std::int64_t fallback) const;
  // The input's read position (bytes consumed, not bytes buffered); -1 without an I/O context.
  std::int64_t ReadPosition() const;

  AVCodecContext* FCodec = nullptr;  // the open decoder (the base owns the context)
  int FCodecIndex = -1;              // its stream
  bool FDraining = false;            // the end of the input was sent to FCodec
  TPacketInfo FLastPacket;           // the packet sent to FCodec last
  TRGBConvertContext FRGBContext;
  int FSeekIndex = -1;
  std::int64_t FStartTime = -1;
  int FDecodeIndex = -1;
  bool FEOF = false;
  TFrameInfo FPicture;
  std::int64_t FLastPTS = AV_NOPTS_VALUE;
  std::int64_t FLastPos = -1;
  int FDecoderThreads = 1;
  std::vector<std::uint8_t> buffer_;  // FPicture.Buffer
};

}  // namespace media
