#include "tools/skingen/SkinAssets.h"

#include <algorithm>
#include <cmath>

namespace skingen {

std::vector<std::uint8_t> MakeWav(const std::vector<double>& Samples, int Rate, double PeakDb) {
  double peak = 0;
  for (double s : Samples) peak = std::max(peak, std::abs(s));
  const double gain = peak > 0 ? std::pow(10.0, PeakDb / 20) / peak : 0;
  std::vector<std::uint8_t> out;
  const auto u32 = [&](std::uint32_t V) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(V >> (8 * i)));
  };
  const auto u16 = [&](std::uint16_t V) {
    out.push_back(static_cast<std::uint8_t>(V));
    out.push_back(static_cast<std::uint8_t>(V >> 8));
  };
  const auto tag = [&](const char* T) { out.insert(out.end(), T, T + 4); };
  const auto data = static_cast<std::uint32_t>(Samples.size() * 2);
  tag("RIFF");
  u32(36 + data);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(Rate));
  u32(static_cast<std::uint32_t>(Rate * 2));
  u16(2);
  u16(16);
  tag("data");
  u32(data);
  for (double s : Samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -1.0, 1.0) * 32767))));
  return out;
}

std::vector<TAssetFile> MakeAssets() { return {}; }

}  // namespace skingen
