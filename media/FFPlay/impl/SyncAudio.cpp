// Audio resync: audio frames are cut or lengthened when audio follows another clock.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "media/FFPlay/VideoState.h"
#include "platform/core/Format.h"

namespace media {

void TVideoState::InitAudioSync(int sampleRate) {
  // The averaging forgets a measurement to 1 % after AUDIO_DIFF_AVG_NB frames.
  audio_diff_avg_coef = std::exp(std::log10(0.01) / AUDIO_DIFF_AVG_NB);
  audio_diff_avg_count = 0;
  audio_diff_cum = 0;
  // Two SDL buffers of 1024 samples.
  audio_diff_threshold = sampleRate > 0 ? 2.0 * 1024 / sampleRate : 0;
}

int TVideoState::SynchronizeAudio(std::uint8_t* samples, int size, int capacity) {
  const int n = 2 * audio_out_channels;
  const bool audioIsSlave = (av_sync_type == AV_SYNC_VIDEO_MASTER && video_stream >= 0) ||
                            av_sync_type == AV_SYNC_EXTERNAL_CLOCK;
  if (!audioIsSlave || n <= 0 || size < n) return size;

  const double diff = GetAudioClock() - GetMasterClock();
  if (diff >= AV_NOSYNC_THRESHOLD) {  // far ahead: start the averaging again
    audio_diff_avg_count = 0;
    audio_diff_cum = 0;
    return size;
  }
  audio_diff_cum = diff + audio_diff_avg_coef * audio_diff_cum;
  if (audio_diff_avg_count < AUDIO_DIFF_AVG_NB) {
    audio_diff_avg_count += 1;  // not enough measurements yet
    return size;
  }
  const double avg = audio_diff_cum * (1.0 - audio_diff_avg_coef);
  if (std::fabs(avg) < audio_diff_threshold) return size;

  std::int64_t wanted = size + pl::Round(diff * audio_out_rate) * n;
  const int nb = size / n;
  const std::int64_t minSize =
      static_cast<std::int64_t>(nb) * (100 - SAMPLE_CORRECTION_PERCENT_MAX) / 100 * n;
  const std::int64_t maxSize =
      static_cast<std::int64_t>(nb) * (100 + SAMPLE_CORRECTION_PERCENT_MAX) / 100 * n;
  if (wanted < minSize)
    wanted = minSize;
  else if (wanted > maxSize)
    wanted = maxSize;
  // Never past the buffer.
  wanted = std::min<std::int64_t>(wanted, std::max(size, capacity / n * n));

  if (wanted < size) return static_cast<int>(wanted);
  // Lengthen with copies of the last sample frame.
  const int extra = static_cast<int>((wanted - size) / n);
  const std::uint8_t* last = samples + size - n;
  for (int i = 0; i < extra; ++i) std::memcpy(samples + size + i * n, last, n);
  return size + extra * n;
}

}  // namespace media
