// The audio path: SDL's audio callback decodes on demand, converts to s16, feeds the sample ring,
// resyncs and mixes at the player's volume.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <cstring>

#include "media/FFPlay/DecodeSupport.h"
#include "media/FFPlay/VideoState.h"
#include "media/FFmpegLoader/SDLBinding.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {
constexpr int kSilenceBytes = 1024;
// The longest start-up wait of the sound for a first picture.
constexpr std::int64_t kAudioHoldMaxUs = 1000000;
// A paced device further behind the wall clock than this starts counting again.
constexpr std::int64_t kPaceRebaseUs = 100000;

std::int64_t SteadyUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

int TVideoState::DecodeAudioFrame(double* pts) {
  TAudioS16Converter* conv = audio_converter.get();
  if (audio_codec == nullptr || conv == nullptr) return -1;
  for (;;) {
    // Every frame the decoder holds comes out before the next packet goes in.
    const int got = ff::avcodec_receive_frame(audio_codec, audio_frame);
    if (got >= 0) {
      if (audio_frame->pts != AV_NOPTS_VALUE)
        audio_clock = static_cast<double>(audio_frame->pts) * av_q2d(audio_st->time_base);
      else if (audio_flushes_taken > 0 && !std::isnan(audio_seek_clock.load()))
        audio_clock = audio_seek_clock.load();
      if (audio_flushes_taken > 0) {  // the clock tells the time after the flushes now
        audio_flush_pending -= audio_flushes_taken;
        audio_flushes_taken = 0;
        if (!AudioClockPending()) EndSoundSeek();
      }
      int size = conv->Prepare(*audio_frame, audio_out_rate, audio_out_channels);
      if (size < 0) {
        Owner->ReportError(
            pl::Format("Cannot convert %s sample format to %s sample format",
                       {ff::av_get_sample_fmt_name(static_cast<AVSampleFormat>(audio_frame->format)),
                        ff::av_get_sample_fmt_name(AV_SAMPLE_FMT_S16)}),
            false);
      } else {
        audio_src_fmt = audio_frame->format;
        size = conv->Convert(*audio_frame, audio_out_rate, audio_out_channels);
        if (size < 0) Owner->ReportError("av_audio_convert() failed", false);
      }
      ff::av_frame_unref(audio_frame);
      if (size <= 0) continue;  // this frame is dropped
      audio_buf = conv->Data();
      *pts = audio_clock;
      audio_clock = audio_clock + static_cast<double>(size) / (2.0 * audio_out_channels * audio_out_rate);
      return size;
    }
    if (got != AVERROR(EAGAIN) && got != AVERROR_EOF)
      GetFFLogger()->Log(Owner->Sender(), llInfo, "avcodec_decode_audio2() failed");

    // The next packet, never waiting for one.
    if (paused || audioq.abort_request) return -1;
    if (audioq.Get(audio_pkt, false) <= 0) return -1;
    if (IsFlushPacket(audio_pkt)) {
      ff::av_packet_unref(audio_pkt);
      ff::avcodec_flush_buffers(audio_codec);
      ++audio_flushes_taken;
      continue;
    }
    const int sent = ff::avcodec_send_packet(audio_codec, audio_pkt);
    ff::av_packet_unref(audio_pkt);
    if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_EOF)
      GetFFLogger()->Log(Owner->Sender(), llInfo, "avcodec_decode_audio2() failed");
  }
}

void TVideoState::AudioCallback(void* opaque, std::uint8_t* stream, int len) {
  auto* is = static_cast<TVideoState*>(opaque);
  TPlayerOwner& owner = *is->Owner;
  owner.Faudio_callback_time = is->GetTime();
  std::memset(stream, 0, static_cast<std::size_t>(len));  // SDL2 hands over an undefined buffer
  // While paused only silence goes out; what is decoded stays for the resume.
  if (is->paused) {
    is->audio_pace_start = 0;
    return;
  }
  if (is->audio_pace_wall) is->PaceAudioDevice(len);
  if (is->audio_hold) {
    const std::int64_t now = SteadyUs();
    if (is->audio_hold_since == 0) is->audio_hold_since = now;
    if (now - is->audio_hold_since < kAudioHoldMaxUs) return;
    is->audio_hold = false;
  }
  while (len > 0) {
    if (is->audio_buf_index >= is->audio_buf_size) {
      double pts = 0;
      const int size = is->DecodeAudioFrame(&pts);
      if (is->audioq.abort_request) return;
      if (size < 0) {
        if (is->audio_buf1.size() < kSilenceBytes) is->audio_buf1.resize(kSilenceBytes);
        std::fill_n(is->audio_buf1.begin(), kSilenceBytes, std::uint8_t{0});
        is->audio_buf = is->audio_buf1.data();
        is->audio_buf_size = kSilenceBytes;
      } else {
        if (is->show_audio != saNone)
          is->UpdateSampleDisplay(reinterpret_cast<const std::int16_t*>(is->audio_buf), size);
        is->audio_buf_size =
            is->SynchronizeAudio(is->audio_buf, size, is->audio_converter->Capacity());
      }
      is->audio_buf_index = 0;
    }
    const int n = std::min(len, is->audio_buf_size - is->audio_buf_index);
    if (!owner.FMute)
      ff::SDL_MixAudioFormat(stream, is->audio_buf + is->audio_buf_index, AUDIO_S16SYS,
                             static_cast<Uint32>(n), owner.FAudioVolume);
    len -= n;
    stream += n;
    is->audio_buf_index += n;
  }
}

void TVideoState::PaceAudioDevice(int len) {
  const int bytesPerSec = audio_out_rate * 2 * audio_out_channels;
  if (bytesPerSec <= 0) return;
  const std::int64_t now = SteadyUs();
  const std::int64_t due =
      audio_pace_start + audio_pace_bytes * 1000000 / bytesPerSec;
  if (audio_pace_start == 0 || now - due > kPaceRebaseUs) {
    // The first buffer, or the device fell behind (a busy machine): count from here.
    audio_pace_start = now;
    audio_pace_bytes = 0;
  } else if (due > now) {
    // At most one buffer's time: the device never waits longer than it would play.
    const std::int64_t wait = std::min<std::int64_t>(due - now, std::int64_t{len} * 1000000 / bytesPerSec);
    std::this_thread::sleep_for(std::chrono::microseconds(wait));
  }
  audio_pace_bytes += len;
}

void TVideoState::UpdateSampleDisplay(const std::int16_t* samples, int size) {
  std::lock_guard lock(sample_lock);
  int count = size / 2;
  int index = sample_array_index;
  while (count > 0) {
    const int piece = std::min(count, SAMPLE_ARRAY_SIZE - index);
    std::copy_n(samples, piece, sample_array.begin() + index);
    samples += piece;
    index += piece;
    if (index >= SAMPLE_ARRAY_SIZE) index = 0;
    count -= piece;
  }
  sample_array_index = index;
}

}  // namespace media
