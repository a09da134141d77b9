#pragma once
// Helpers shared by the effects unit's sources: the runtime's rounding and the byte limits.

#include <cmath>
#include <cstdint>

#include "skin/core/bsEffects.h"

namespace skin::impl {

// Nearest, ties to even, in the precision it is given (the default rounding mode).
inline long double RoundL(long double x) { return std::nearbyintl(x); }

inline int ClampByte(long long v) { return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v)); }
// Round, then limited to 0..255 (NaN gives 0).
inline int RoundByte(long double x) {
  if (!(x == x)) return 0;
  if (x <= 0) return x > -0.5L ? 0 : ClampByte(static_cast<long long>(RoundL(x)));
  if (x >= 255) return 255;
  return static_cast<int>(RoundL(x));
}
// Kf limited to 0..1; NaN counts as 0.
inline double LimitFactor(double Kf) {
  if (!(Kf == Kf) || Kf < 0) return 0;
  return Kf > 1 ? 1 : Kf;
}
// Integer value limited to Lo..Hi.
inline int Limit(long long v, int Lo, int Hi) { return v < Lo ? Lo : (v > Hi ? Hi : static_cast<int>(v)); }

constexpr int AlphaOf(TbsColor c) { return static_cast<int>(c >> 24); }

}  // namespace skin::impl
