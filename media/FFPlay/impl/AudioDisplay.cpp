// The audio display: a triggered waveform per channel, or a spectrum scrolling one column per
// refresh. Play thread.
#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

#include "media/FFPlay/PlayerDisplay.h"
#include "media/FFPlay/impl/PlayerInternal.h"
#include "platform/core/Format.h"

namespace media {

namespace {

int RingIndex(std::int64_t i) {
  const std::int64_t m = i % SAMPLE_ARRAY_SIZE;
  return static_cast<int>(m < 0 ? m + SAMPLE_ARRAY_SIZE : m);
}

// Copies `count` samples of the ring `from`, from ring position `first` on, to the same places
// of the ring `to` (at most a whole ring).
void CopyRing(const std::vector<std::int16_t>& from, std::vector<std::int16_t>& to, std::int64_t first,
              int count) {
  int i = RingIndex(first);
  count = std::min(count, SAMPLE_ARRAY_SIZE);
  while (count > 0) {
    const int piece = std::min(count, SAMPLE_ARRAY_SIZE - i);
    std::copy_n(from.begin() + i, piece, to.begin() + i);
    count -= piece;
    i = 0;
  }
}

void FillRect(SDL_Renderer* r, int x, int y, int w, int h, Uint8 red, Uint8 green, Uint8 blue) {
  if (w <= 0 || h <= 0) return;
  ff::SDL_SetRenderDrawColor(r, red, green, blue, 255);
  const SDL_Rect rect{x, y, w, h};
  ff::SDL_RenderFillRect(r, &rect);
}

}  // namespace

void TCustomPlayer::DisplayAudio(TVideoState& is) {
  TDisplay& d = *FDisplay;
  SDL_Renderer* r = d.renderer;
  const int channels = is.audio_out_channels;
  if (!r || channels <= 0 || is.width <= 0 || is.height <= 0) return;
  const int bits = AudioDisplayBits(is.height);
  const int nb = 1 << (bits - 1);
  const int mode = is.show_audio;
  const bool paused = is.paused;
  // The audio thread writes on into the ring: what is drawn is copied at once, under its lock.
  std::vector<std::int16_t>& s = d.samples;
  if (s.size() != SAMPLE_ARRAY_SIZE) s.assign(SAMPLE_ARRAY_SIZE, 0);

  int start;
  {
    std::lock_guard lock(is.sample_lock);
    if (paused) {
      start = is.last_i_start;
    } else {
      const int used = mode == saWave ? is.width.load() : 2 * nb;
      // Sample frames not yet played: what SDL still has, less what it has played since the last
      // callback began (64-bit: the elapsed time times the rate overflows 32 bits in ~50 ms).
      std::int64_t delay = (is.audio_buf_size - is.audio_buf_index) / (2 * channels);
      const std::int64_t callback = Faudio_callback_time;
      if (callback != 0)
        delay -= (ff::av_gettime() - callback) * is.audio_out_rate / 1000000;
      delay += 2 * used;
      if (delay < used) delay = used;
      start = RingIndex(is.sample_array_index - delay * channels);
    }
    // The wave looks up to 1000 samples back for its trigger, and reads 9 sample frames ahead.
    const int back = mode == saWave && !paused ? 1000 : 0;
    const int ahead = channels * (mode == saWave ? std::max(is.width.load(), 10) + 1 : 2 * nb);
    CopyRing(is.sample_array, s, std::int64_t{start} - back, back + ahead);
  }

  if (mode == saWave) {
    if (!paused) {
      int best = INT_MIN;
      const int from = start;
      for (int i = 0; i < 1000; i += channels) {
        const int idx = RingIndex(std::int64_t{from} - i);
        const int a = s[idx];
        const int b = s[RingIndex(idx + 4 * channels)];
        const int c = s[RingIndex(idx + 5 * channels)];
        const int dd = s[RingIndex(idx + 9 * channels)];
        if (best < a - dd && ((b ^ c) < 0)) {
          best = a - dd;
          start = idx;
        }
      }
      is.last_i_start = start;
    }
    FillRect(r, is.xleft, is.ytop, is.width, is.height, 0, 0, 0);
    const int h = is.height / channels;
    const int h2 = h * 9 / 20;
    ff::SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    for (int ch = 0; ch < channels; ++ch) {
      int i = RingIndex(start + ch);
      const int y1 = is.ytop + ch * h + h / 2;
      for (int x = 0; x < is.width; ++x) {
        const int v = (s[i] * h2) >> 15;
        if (v < 0)
          FillRect(r, is.xleft + x, y1 + v, 1, -v, 255, 255, 255);
        else
          FillRect(r, is.xleft + x, y1, 1, v, 255, 255, 255);
        i = RingIndex(i + channels);
      }
    }
    for (int ch = 1; ch < channels; ++ch)
      FillRect(r, is.xleft, is.ytop + ch * h, is.width, 1, 255, 255, 255);
    is.last_i_start = start;
    return;
  }

  // Spectrum.
  const int shownChannels = std::min(channels, 2);
  if (bits != is.rdft_bits || !is.rdft) {
    if (is.rdft) ff::av_tx_uninit(&is.rdft);
    if (is.rdft_data) ff::av_free(is.rdft_data);
    is.rdft_data = nullptr;
    const float scale = 1.0f;
    if (ff::av_tx_init(&is.rdft, &is.rdft_fn, AV_TX_FLOAT_RDFT, 0, 2 * nb, &scale, AV_TX_UNALIGNED) < 0) {
      is.rdft = nullptr;
      is.rdft_bits = 0;
      return;
    }
    is.rdft_bits = bits;
    is.rdft_data = static_cast<float*>(ff::av_malloc(sizeof(float) * 4 * nb));
    if (!is.rdft_data) {
      ff::av_tx_uninit(&is.rdft);
      is.rdft_bits = 0;
      return;
    }
  }
  d.rdftOut.assign(static_cast<std::size_t>(2) * (nb + 1) * 2, 0.0f);
  for (int ch = 0; ch < shownChannels; ++ch) {
    float* block = is.rdft_data + 2 * nb * ch;
    int i = RingIndex(start + ch);
    for (int x = 0; x < 2 * nb; ++x) {
      const double w = static_cast<double>(x - nb) / nb;
      block[x] = static_cast<float>(s[i] * (1 - w * w));
      i = RingIndex(i + channels);
    }
    is.rdft_fn(is.rdft, d.rdftOut.data() + static_cast<std::ptrdiff_t>(2) * (nb + 1) * ch, block,
               sizeof(float));
  }
  const double f = 1.0 / std::sqrt(static_cast<double>(nb));
  const auto level = [&](int ch, int y) {
    const float* out = d.rdftOut.data() + static_cast<std::ptrdiff_t>(2) * (nb + 1) * ch;
    const double re = out[2 * y], im = out[2 * y + 1];
    return static_cast<int>(std::min<std::int64_t>(
        pl::Round(std::sqrt(f * std::sqrt(re * re + im * im))), 255));
  };
  for (int y = 0; y < is.height && y <= nb; ++y) {
    const int a = level(0, y);
    const int b = shownChannels > 1 ? level(1, y) : a;  // mono: the one channel for both
    // Row height - 1 - y: the lowest bin at the bottom row, inside the area.
    FillRect(r, is.xpos, is.ytop + is.height - 1 - y, 1, 1, static_cast<Uint8>(a),
             static_cast<Uint8>(b), static_cast<Uint8>((a + b) / 2));
  }
  if (++is.xpos >= is.xleft + is.width) is.xpos = is.xleft;
}

}  // namespace media
