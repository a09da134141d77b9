#pragma once
// Helpers shared by the effects unit's sources: the runtime's rounding and the byte limits.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "skin/core/bsEffects.h"

namespace skin::impl {

// Extended-precision x rounded to nearest, ties to even (the default rounding mode), for
// |x| < 2^62: adding 1.5 × 2^63 leaves the rounded value in the low bits of the 64-bit
// significand. Much cheaper than nearbyintl, which dominates the per-byte effects otherwise.
static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64, "x87 extended precision expected");
inline long long RoundToInt(long double x) {
  const long double y = x + 0x1.8p63L;
  std::uint64_t significand;
  std::memcpy(&significand, &y, sizeof significand);
  return static_cast<long long>(significand - 0xC000000000000000ull);
}
// The same with NaN as 0 and the result limited to ±2^61.
inline long long RoundSafe(long double x) {
  if (!(x == x)) return 0;
  constexpr long double kLimit = 0x1p61L;
  return RoundToInt(x < -kLimit ? -kLimit : (x > kLimit ? kLimit : x));
}

inline int ClampByte(long long v) { return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v)); }
// Round, then limited to 0..255 (NaN gives 0).
inline int RoundByte(long double x) {
  if (!(x > -1.0L)) return 0;
  if (x >= 255.0L) return 255;
  return ClampByte(RoundToInt(x));
}
// A·a + B·b for weights 0..1 and bytes a, b, rounded as the extended-precision sum would be.
// The sum is taken in double and rounded there; only a value within 1e-9 of a half (where the
// two precisions might round apart) is recomputed in extended precision.
struct TWeights {
  long double A, B;
  double Ad, Bd;
  TWeights(long double a, long double b) : A(a), B(b), Ad(static_cast<double>(a)), Bd(static_cast<double>(b)) {}
};
inline int MixBytes(const TWeights& W, int a, int b) {
  const double v = W.Ad * a + W.Bd * b;
  const double r = (v + 0x1.8p52) - 0x1.8p52;
  const double off = v - r;
  if (off > 0.5 - 1e-9 || off < -0.5 + 1e-9) return RoundByte(W.A * a + W.B * b);
  return ClampByte(static_cast<long long>(r));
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
