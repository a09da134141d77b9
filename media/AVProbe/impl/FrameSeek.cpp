// TAVProbe: seeking and the steps by key frame and by frame.

#include "media/AVProbe/FrameDecoder.h"
#include "platform/core/Format.h"

namespace media {

bool TAVProbe::CanSeek() {
  if (!CheckFileHandle()) return false;
  if (IsStillImage()) {
    ReportError(kProbeLogInfo, "\"image2\" format cannot to be seeked.");
    return false;
  }
  return true;
}

std::int64_t TAVProbe::FrameDuration(int AStreamIndex) const {
  return FrameDurationUs(Stream(AStreamIndex)->r_frame_rate);
}

std::int64_t TAVProbe::CurrentOrLastPTS(std::int64_t fallback) const {
  if (FPicture.PTS != AV_NOPTS_VALUE) return FPicture.PTS;
  return FLastPTS != AV_NOPTS_VALUE ? FLastPTS : fallback;
}

bool TAVProbe::Seek(std::int64_t APTS, TSeekFlags ASeekFlags) {
  if (!CanSeek()) return false;
  const bool hasIO = FFileHandle->pb != nullptr;
  if (hasIO) ReportError(AV_LOG_DEBUG, pl::Format("currunt position %d bytes", {ReadPosition()}));
  const bool byBytes = ASeekFlags.Contains(sfByte);
  std::int64_t target = APTS < 0 ? 0 : APTS;
  if (!byBytes) {
    if (FSeekIndex >= 0) target = ff::av_rescale_q(target, AV_TIME_BASE_Q, StreamTimeBase(FSeekIndex));
    if (FStartTime > 0) target += FStartTime;
  }
  FlushDecoder();
  FEOF = false;
  ResetPicture();

  const int flags = SeekFlagsToInt(ASeekFlags);
  int rc;
  if (APTS > 0) {
    rc = ff::av_seek_frame(FFileHandle, FSeekIndex, target, flags);
  } else {
    rc = ff::av_seek_frame(FFileHandle, FSeekIndex, 0, flags | AVSEEK_FLAG_BACKWARD);
    if (rc < 0) rc = ff::av_seek_frame(FFileHandle, FSeekIndex, APTS, flags & ~AVSEEK_FLAG_BACKWARD);
  }
  // The position line comes first, so that LastErrMsg names a failure; a seek that ended at
  // the end of the input sets EOF whether it worked or not.
  const bool atEnd = hasIO && ff::avio_feof(FFileHandle->pb);
  if (hasIO) ReportError(AV_LOG_DEBUG, pl::Format("seek to position %d bytes", {ReadPosition()}));
  if (rc < 0)
    ReportError(kProbeLogError,
                byBytes ? pl::Format("could not seek to position %d bytes", {APTS})
                        : pl::Format("could not seek to position %0.3f seconds",
                                     {static_cast<double>(APTS) / 1000000}));
  else if (atEnd)
    ReportError(kProbeLogInfo, "stream eof reached.");
  FEOF = atEnd;
  return rc >= 0 && !atEnd;
}

bool TAVProbe::DecodeNextKeyFrame(int AStreamIndex) {
  const int index = SelectDecodeStream(AStreamIndex);
  if (index < 0) return false;
  const std::int64_t d = FrameDuration(index);
  const std::int64_t target = FPicture.PTS > 0 ? FPicture.PTS + d : d;
  return Seek(target, {}) && Decode(index);
}

bool TAVProbe::DecodePreviousKeyFrame(int AStreamIndex) {
  const int index = SelectDecodeStream(AStreamIndex);
  if (index < 0) return false;
  const std::int64_t d = FrameDuration(index);
  // No picture yet: search back from the end of the file.
  const std::int64_t ref =
      CurrentOrLastPTS(FFileHandle->duration != AV_NOPTS_VALUE ? FFileHandle->duration : 0);

  // Each try seeks one frame further back and decodes. The read position cannot tell whether a
  // try moved before the current picture: some demuxers (MP4) move it only when the next packet
  // is read. A picture not earlier than the reference sends the search on to the next try. Once
  // the tries have passed the start of the stream, such a picture means there is none to reach.
  for (std::int64_t back = d;; back += d) {
    Seek(ref - back, {sfBackward});
    if (Decode(index) && (FPicture.PTS < ref || FPicture.PTS <= 0)) return true;
    if (back <= ref) continue;
    FLastErrMsg = "Could not seek to the previous key-frame. " + FLastErrMsg;
    return false;
  }
}

bool TAVProbe::DecodePreviousFrame(int AStreamIndex) {
  const int index = SelectDecodeStream(AStreamIndex);
  if (index < 0) return false;
  const std::int64_t target = CurrentOrLastPTS(0) - 2 * FrameDuration(index);
  if (!DecodePreviousKeyFrame(index)) return false;
  while (FPicture.PTS <= target)
    if (!Decode(index)) return false;
  return true;
}

}  // namespace media
