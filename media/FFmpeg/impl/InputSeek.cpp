// The seek of an input to the start of a cut, checked by reading on from where it lands.
#include "media/FFmpeg/impl/InputSeek.h"

#include <algorithm>
#include <cstdio>

#include "media/FFmpeg/impl/RunSupport.h"
#include "media/FFmpeg/impl/TranscodeLoopSteps.h"
#include "platform/core/Format.h"

namespace media::files {

namespace {

// The first step back from a landing that does not hold; each further one doubles.
constexpr std::int64_t kFirstStepUs = 1000000;
constexpr int kMaxSeeks = 16;
// What is read on from a landing before the check gives up and keeps it (key frames that far
// apart, or a main stream without packets there).
constexpr std::int64_t kMaxCheckBytes = std::int64_t{64} << 20;

std::int64_t Microseconds(std::int64_t ts, AVRational tb) {
  return ts == AV_NOPTS_VALUE ? ts : ff::av_rescale_q(ts, tb, AV_TIME_BASE_Q);
}

// The stream whose key frames decoding starts from: the main picture stream (not a cover
// picture), else the main sound stream; -1 for none.
int MainStream(AVFormatContext* ic) {
  for (const AVMediaType type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
    const int index = ff::av_find_best_stream(ic, type, -1, -1, nullptr, 0);
    if (index < 0) continue;
    const AVStream* st = ic->streams[index];
    if (st->discard != AVDISCARD_ALL && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
      return index;
  }
  return -1;
}

// What reading on from a landing found.
struct TLandingCheck {
  bool Decided = false;  // the main stream's first key frame, or a picture at the start before it
  bool Holds = false;    // decoding from the landing shows every picture from the start
  bool ReachedStart = false;  // a packet at or after the start came
  bool AtEnd = false;         // read to the input's end
  std::int64_t End = AV_NOPTS_VALUE;       // the end of the packets read
  std::int64_t FirstDts = AV_NOPTS_VALUE;  // of the main stream's first packet
  std::int64_t KeyDts = AV_NOPTS_VALUE;    // of its first key frame
};

// Reads on from where the input was put: the main stream `si` must come to a key frame before a
// picture at or after `start` (every time here in microseconds on the input's clock). The
// pictures decoded before that key frame are the ones before it on screen, so it holds when it
// comes within one picture of the start: nothing can show between the start and it. After a key
// frame that holds, the reads go on until a packet reaches the start or the input ends.
TLandingCheck CheckLanding(AVFormatContext* ic, int si, std::int64_t start) {
  TLandingCheck check;
  const run::TPacketPtr holder = run::NewPacket();
  AVPacket* pkt = holder.get();
  const std::int64_t from = ic->pb ? ff::avio_seek(ic->pb, 0, SEEK_CUR) : 0;
  for (;;) {
    const int ret = ff::av_read_frame(ic, pkt);
    if (ret < 0) {
      check.AtEnd = ret == AVERROR_EOF;
      break;
    }
    const run::TPacketUnref unref{pkt};
    const AVStream* st = ic->streams[pkt->stream_index];
    const std::int64_t t = Microseconds(pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts, st->time_base);
    const std::int64_t duration = transcode::PacketDurationUs(st, *pkt);
    if (t != AV_NOPTS_VALUE) {
      check.End = std::max(check.End, t + duration);
      check.ReachedStart = check.ReachedStart || t >= start;
    }
    if (pkt->stream_index == si && !check.Decided) {
      const std::int64_t dts = pkt->dts != AV_NOPTS_VALUE ? Microseconds(pkt->dts, st->time_base) : t;
      if (check.FirstDts == AV_NOPTS_VALUE) check.FirstDts = dts;
      if (pkt->flags & AV_PKT_FLAG_KEY) {
        check.Decided = true;
        check.Holds = t == AV_NOPTS_VALUE || t - start < std::max<std::int64_t>(duration, 1);
        check.KeyDts = dts;
      } else if (t != AV_NOPTS_VALUE && t >= start) {
        check.Decided = true;  // a picture from the start that no key frame before it decodes
      }
    }
    if (check.Decided && (!check.Holds || check.ReachedStart)) break;
    if (ic->pb && ff::avio_seek(ic->pb, 0, SEEK_CUR) - from > kMaxCheckBytes) break;
  }
  return check;
}

}  // namespace

TStartSeek SeekToStart(AVFormatContext* ic, std::int64_t timestamp) {
  TStartSeek result;
  const int si = MainStream(ic);
  const auto seekTo = [&](std::int64_t t) {
    if (si < 0) return ff::av_seek_frame(ic, -1, t, AVSEEK_FLAG_BACKWARD) >= 0;
    const AVRational tb = ic->streams[si]->time_base;
    return ff::av_seek_frame(ic, si, ff::av_rescale_q(t, AV_TIME_BASE_Q, tb), AVSEEK_FLAG_BACKWARD) >= 0;
  };
  if (si < 0) {
    result.Seeked = seekTo(timestamp);
    return result;
  }

  const std::int64_t inputStart = ic->start_time != AV_NOPTS_VALUE ? ic->start_time : 0;
  std::int64_t target = timestamp;
  std::int64_t step = kFirstStepUs;
  for (int i = 0; i < kMaxSeeks; ++i) {
    // A seek the input refuses is not tried again from elsewhere (for a stream without an index
    // each try may read it all): it stays where the libraries left it.
    if (!seekTo(target)) {
      if (i == 0) return result;
      break;
    }
    const TLandingCheck check = CheckLanding(ic, si, timestamp);
    result.ReachedStart = result.ReachedStart || check.ReachedStart;
    if (check.AtEnd && !check.ReachedStart && check.End != AV_NOPTS_VALUE)
      result.End = std::max(result.End, check.End - inputStart);
    // Undecided: nothing from the start on needs a key frame here, or nothing more tells.
    if (!check.Decided || check.Holds) {
      // The landing again: the same seek, or straight to the key frame found further back.
      result.Seeked = seekTo(i > 0 && check.KeyDts != AV_NOPTS_VALUE ? check.KeyDts : target);
      return result;
    }
    target = std::min(target, check.FirstDts != AV_NOPTS_VALUE ? check.FirstDts : target) - step;
    step *= 2;
    if (target <= inputStart) break;
  }
  // The input's own start: before its first packet, else at it.
  result.Seeked = seekTo(std::min(target, inputStart)) || seekTo(inputStart);
  return result;
}

pl::String PastTheEndText(const pl::String& fileName, std::int64_t start, std::int64_t length) {
  const double seconds = static_cast<double>(start) / AV_TIME_BASE;
  if (length <= 0)
    return pl::Format("%s: the start time %.3f s is past the end of the input (length unknown)",
                      {fileName, seconds});
  return pl::Format("%s: the start time %.3f s is past the end of the input (%.3f s)",
                    {fileName, seconds, static_cast<double>(length) / AV_TIME_BASE});
}

}  // namespace media::files
