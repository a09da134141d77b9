// Image effects: those of TbsEffectBmp, the colour and reflection effects of TbsBitmap, the glow
// blur and alpha from a mask.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/Format.h"
#include "skin/core/bsEffects.h"
#include "skin/core/impl/bsEffectsCommon.h"

using namespace pl;

namespace skin {

namespace {

using impl::ClampByte;
using impl::Limit;
using impl::RoundByte;

// Applies a byte table to every colour byte.
void MapBytes(TbsEffectBmp& Bmp, const std::array<pl::BYTE, 256>& Table) {
  for (int y = 0; y < Bmp.Height(); ++y) {
    pl::BYTE* row = Bmp.ScanLine(y);
    for (int i = 0; i < 3 * Bmp.Width(); ++i) row[i] = Table[row[i]];
  }
}

// The four-point sample positions of the split blurs, kept inside 0..Size − 1.
struct SplitSample {
  int Lo, Hi;
};
SplitSample SampleAt(int v, int Amount, int Size, int HiSize) {
  int lo = v - Amount;
  if (lo < 0) lo = v;
  int hi = v + Amount;
  if (hi >= HiSize) hi = HiSize - v;
  return {Limit(lo, 0, Size - 1), Limit(hi, 0, Size - 1)};
}

// Average of the four samples into pixel (x, y), in place.
void SplitAverage(TbsEffectBmp& Bmp, int x, int y, SplitSample sx, SplitSample sy) {
  const pl::BYTE* ul = Bmp.PixelPtr(sx.Lo, sy.Lo);
  const pl::BYTE* ll = Bmp.PixelPtr(sx.Lo, sy.Hi);
  const pl::BYTE* ur = Bmp.PixelPtr(sx.Hi, sy.Lo);
  const pl::BYTE* lr = Bmp.PixelPtr(sx.Hi, sy.Hi);
  pl::BYTE* p = Bmp.PixelPtr(x, y);
  for (int c = 0; c < 3; ++c) p[c] = static_cast<pl::BYTE>((ul[c] + ll[c] + ur[c] + lr[c]) / 4);
}

bool IsWhite(const pl::BYTE* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

bool MaskFits(const TbsEffectBmp& Bmp, const TbsEffectBmp& Msk) {
  return Bmp.Width() > 0 && Bmp.Height() > 0 && Msk.Width() == Bmp.Width() && Msk.Height() >= Bmp.Height();
}

void AddNoise(TbsEffectBmp& Bmp, int Amount, bool Mono) {
  if (Amount <= 0) return;
  for (int y = 0; y < Bmp.Height(); ++y) {
    pl::BYTE* p = Bmp.ScanLine(y);
    for (int x = 0; x < Bmp.Width(); ++x, p += 3) {
      if (Mono) {
        const int n = Random(Amount) - Amount / 2;
        for (int c = 0; c < 3; ++c) p[c] = static_cast<pl::BYTE>(ClampByte(p[c] + n));
      } else {
        for (int c = 2; c >= 0; --c) p[c] = static_cast<pl::BYTE>(ClampByte(p[c] + Random(Amount) - Amount / 2));
      }
    }
  }
}

// ---- Hue, saturation and lightness (single precision) ----

struct Hsl {
  float H, S, L;
};

Hsl ToHsl(TbsColor c) {
  const float r = ((c >> 16) & 0xFF) / 255.0f, g = ((c >> 8) & 0xFF) / 255.0f, b = (c & 0xFF) / 255.0f;
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
  Hsl out{0, 0, (mx + mn) / 2};
  if (mx == mn) return out;
  const float delta = mx - mn;
  out.S = out.L < 0.5f ? delta / (mx + mn) : delta / (2 - mx - mn);
  if (mx == r)
    out.H = (g - b) / delta;
  else if (mx != g)
    out.H = (r - g) / delta + 4;
  else
    out.H = (b - r) / delta + 2;
  out.H /= 6;
  if (out.H < 0) out.H += 1;
  return out;
}

float HueChannel(float m1, float m2, float x) {
  x -= std::floor(x);
  if (6 * x < 1) return m1 + (m2 - m1) * 6 * x;
  if (2 * x < 1) return m2;
  if (3 * x < 2) return m1 + (m2 - m1) * (2.0f / 3 - x) * 6;
  return m1;
}

TbsColor FromHsl(const Hsl& v, pl::BYTE Alpha) {
  if (v.S == 0) {
    const int l = static_cast<int>(pl::Round(v.L * 255.0f));
    return MakeBsColor(l, l, l, Alpha);
  }
  const float m2 = v.L <= 0.5f ? v.L * (1 + v.S) : v.L + v.S - v.L * v.S;
  const float m1 = 2 * v.L - m2;
  auto channel = [&](float x) { return static_cast<int>(Limit(pl::Round(HueChannel(m1, m2, x) * 255.0f), -32768, 32767)); };
  return MakeBsColor(channel(v.H + 1.0f / 3), channel(v.H), channel(v.H - 1.0f / 3), Alpha);
}

// s = Delta + Round(v × 255), wrapped once by 255 at the ends, back to 0..1.
float Shifted(float v, int Delta) {
  long long s = Delta + pl::Round(v * 255.0f);
  if (s >= 256)
    s -= 255;
  else if (s < 0)
    s += 255;
  return static_cast<float>(s) / 255.0f;
}

template <class F>
void ForEachVisiblePixel(TbsBitmap& Bitmap, F Change) {
  TbsColor* p = Bitmap.Bits();
  if (!p) return;
  const std::size_t n = static_cast<std::size_t>(Bitmap.Width()) * Bitmap.Height();
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] >> 24) p[i] = Change(p[i]);
}

// One pass of the triangular blur over Count values at In[i × Step], written to Out likewise.
void BlurLine(const int* In, int* Out, int Count, std::ptrdiff_t Step, int r, int Divisor) {
  auto at = [&](long long i) { return In[Limit(i, 0, Count - 1) * Step]; };
  long long sum = 0, sumOut = 0, sumIn = 0;
  for (int k = -r; k <= r; ++k) sum += static_cast<long long>(r + 1 - std::abs(k)) * at(k);
  for (int j = -r; j <= 0; ++j) sumOut += at(j);
  for (int j = 1; j <= r + 1; ++j) sumIn += at(j);
  for (int x = 0; x < Count; ++x) {
    Out[x * Step] = static_cast<int>(sum / Divisor);
    sum += sumIn - sumOut;
    const int entering = at(static_cast<long long>(x) + 1);
    sumOut += entering - at(static_cast<long long>(x) - r);
    sumIn += at(static_cast<long long>(x) + r + 2) - entering;
  }
}

}  // namespace

// ---- TbsEffectBmp effects --------------------------------------------------------------------

void TbsEffectBmp::ChangeBrightness(double Kf) {
  const long double k = impl::LimitFactor(Kf);
  std::array<pl::BYTE, 256> table;
  for (int c = 0; c < 256; ++c) table[c] = static_cast<pl::BYTE>(RoundByte((1 - k) * c + 255 * k));
  MapBytes(*this, table);
}

void TbsEffectBmp::ChangeDarkness(double Kf) {
  const long double k = impl::LimitFactor(Kf);
  std::array<pl::BYTE, 256> table;
  for (int c = 0; c < 256; ++c) table[c] = static_cast<pl::BYTE>(RoundByte((1 - k) * c));
  MapBytes(*this, table);
}

void TbsEffectBmp::Invert() {
  std::array<pl::BYTE, 256> table;
  for (int c = 0; c < 256; ++c) table[c] = static_cast<pl::BYTE>(255 - c);
  MapBytes(*this, table);
}

void TbsEffectBmp::GrayScale() {
  for (int y = 0; y < FHeight; ++y) {
    pl::BYTE* p = ScanLine(y);
    for (int x = 0; x < FWidth; ++x, p += 3) {
      const auto g = static_cast<pl::BYTE>(RoundByte(0.30L * p[2] + 0.59L * p[1] + 0.11L * p[0]));
      p[0] = p[1] = p[2] = g;
    }
  }
}

void TbsEffectBmp::SplitBlur(int Amount) {
  if (Amount <= 0) return;
  for (int y = 0; y < FHeight; ++y) {
    const SplitSample sy = SampleAt(y, Amount, FHeight, FHeight);
    for (int x = 0; x < FWidth; ++x) SplitAverage(*this, x, y, SampleAt(x, Amount, FWidth, FWidth), sy);
  }
}

void TbsEffectBmp::Mosaic(int ASize) {
  if (ASize <= 1) return;
  for (int y = 0; y < FHeight; ++y) {
    const int top = y - y % ASize;
    for (int x = 0; x < FWidth; ++x) std::memcpy(PixelPtr(x, y), PixelPtr(x - x % ASize, top), 3);
  }
}

void TbsEffectBmp::AddMonoNoise(int Amount) { AddNoise(*this, Amount, true); }
void TbsEffectBmp::AddColorNoise(int Amount) { AddNoise(*this, Amount, false); }

void TbsEffectBmp::Rotate90_1(TbsEffectBmp& Dst) {
  if (Dst.FWidth != FHeight || Dst.FHeight != FWidth) return;
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x) std::memcpy(Dst.PixelPtr(y, FWidth - 1 - x), PixelPtr(x, y), 3);
}

void TbsEffectBmp::Rotate90_2(TbsEffectBmp& Dst) {
  if (Dst.FWidth != FHeight || Dst.FHeight != FWidth) return;
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x) std::memcpy(Dst.PixelPtr(FHeight - 1 - y, x), PixelPtr(x, y), 3);
}

void TbsEffectBmp::FlipVert(TbsEffectBmp& Dst) {
  if (Dst.FWidth != FWidth || Dst.FHeight != FHeight) return;
  for (int y = 0; y < FHeight; ++y)
    std::memcpy(Dst.ScanLine(FHeight - 1 - y), ScanLine(y), static_cast<std::size_t>(3 * FWidth));
}

void TbsEffectBmp::Resize(TbsEffectBmp& Dst) {
  if (!FBits || !Dst.FBits) return;
  const long double kx = static_cast<long double>(Dst.FWidth - 1) / FWidth;
  const long double ky = static_cast<long double>(Dst.FHeight - 1) / FHeight;
  const int bw = static_cast<int>(impl::RoundSafe(kx)) + 1, bh = static_cast<int>(impl::RoundSafe(ky)) + 1;
  for (int y = 0; y < FHeight; ++y) {
    const int top = static_cast<int>(impl::RoundSafe(ky * y));
    for (int x = 0; x < FWidth; ++x) {
      const int left = static_cast<int>(impl::RoundSafe(kx * x));
      for (int dy = top; dy < std::min(top + bh, Dst.FHeight); ++dy)
        for (int dx = left; dx < std::min(left + bw, Dst.FWidth); ++dx) std::memcpy(Dst.PixelPtr(dx, dy), PixelPtr(x, y), 3);
    }
  }
}

void TbsEffectBmp::Wave(int XDIV, int YDIV, int RatioVal) {
  if (XDIV == 0 || YDIV == 0 || !FBits) return;
  const std::vector<pl::BYTE> copy(FBits, FBits + FSize);
  for (int y = 0; y < FHeight; ++y) {
    const long double shiftX = std::sin(static_cast<long double>(y) / YDIV) * RatioVal;
    for (int x = 0; x < FWidth; ++x) {
      const int sx = Limit(impl::RoundSafe(shiftX + x), 0, FWidth - 1);
      const int sy = Limit(impl::RoundSafe(y + RatioVal * std::sin(static_cast<long double>(x) / XDIV)), 0,
                           FHeight - 1);
      std::memcpy(PixelPtr(x, y), copy.data() + static_cast<std::ptrdiff_t>(sy) * FStride + 3 * sx, 3);
    }
  }
}

void TbsEffectBmp::MaskBlur(const TbsEffectBmp& Msk, int Amount) {
  if (Amount <= 0 || !MaskFits(*this, Msk)) return;
  for (int y = 0; y < FHeight; ++y) {
    const SplitSample sy = SampleAt(y, Amount, FHeight, FHeight);
    for (int x = 0; x < FWidth; ++x)
      if (!IsWhite(Msk.PixelPtr(x, y))) SplitAverage(*this, x, y, SampleAt(x, Amount, FWidth, FWidth), sy);
  }
}

void TbsEffectBmp::MaskAntialiasing(const TbsEffectBmp& Msk, int Amount) {
  if (Amount <= 0 || !MaskFits(*this, Msk)) return;
  for (int y = 0; y < FHeight; ++y) {
    const SplitSample sy = SampleAt(y, Amount, FHeight, FHeight);
    const SplitSample my = SampleAt(y, Amount, Msk.FHeight, Msk.FHeight);
    for (int x = 0; x < FWidth; ++x) {
      if (IsWhite(Msk.PixelPtr(x, y))) continue;
      const SplitSample sx = SampleAt(x, Amount, FWidth, FWidth);
      if (IsWhite(Msk.PixelPtr(sx.Lo, my.Lo)) || IsWhite(Msk.PixelPtr(sx.Lo, my.Hi)) ||
          IsWhite(Msk.PixelPtr(sx.Hi, my.Lo)) || IsWhite(Msk.PixelPtr(sx.Hi, my.Hi)))
        SplitAverage(*this, x, y, sx, sy);
    }
  }
}

void TbsEffectBmp::MaskFillColor(const TbsEffectBmp& Msk, TColor C, double kf) {
  if (!MaskFits(*this, Msk)) return;
  const COLORREF rgb = ColorToRGB(C);
  const int target[3] = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
  const long double k = kf;
  for (int y = 0; y < FHeight; ++y) {
    pl::BYTE* p = ScanLine(y);
    for (int x = 0; x < FWidth; ++x, p += 3) {
      if (IsWhite(Msk.PixelPtr(x, y))) continue;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<pl::BYTE>(RoundByte((1 - k) * p[c] + k * target[c]));
    }
  }
}

void ApplyInActiveEffect(TbsEffectBmp& Bmp, TbsInActiveEffect Effect) {
  switch (Effect) {
    case ieBrightness: Bmp.ChangeBrightness(0.5); break;
    case ieDarkness: Bmp.ChangeDarkness(0.3); break;
    case ieGrayScale: Bmp.GrayScale(); break;
    case ieNoise: Bmp.AddMonoNoise(50); break;
    case ieSplitBlur: Bmp.SplitBlur(1); break;
    case ieInvert: Bmp.Invert(); break;
  }
}

// ---- TbsBitmap effects -----------------------------------------------------------------------

void TbsBitmap::ChangeBitmapBrightness(int DeltaBrightness) {
  if (DeltaBrightness == 0) return;
  ForEachVisiblePixel(*this, [&](TbsColor p) {
    return MakeBsColor(static_cast<int>((p >> 16) & 0xFF) + DeltaBrightness,
                       static_cast<int>((p >> 8) & 0xFF) + DeltaBrightness,
                       static_cast<int>(p & 0xFF) + DeltaBrightness, static_cast<pl::BYTE>(p >> 24));
  });
}

void TbsBitmap::SetBitmapHue(int Hue) {
  const float h = static_cast<float>(Limit(Hue, 0, 255)) / 255.0f;
  ForEachVisiblePixel(*this, [&](TbsColor p) {
    Hsl v = ToHsl(p);
    v.H = h;
    return FromHsl(v, static_cast<pl::BYTE>(p >> 24));
  });
}

void TbsBitmap::ChangeBitmapSat(int DeltaSat) {
  if (DeltaSat == 0) return;
  ForEachVisiblePixel(*this, [&](TbsColor p) {
    Hsl v = ToHsl(p);
    v.S = Shifted(v.S, DeltaSat);
    return FromHsl(v, static_cast<pl::BYTE>(p >> 24));
  });
}

void TbsBitmap::ChangeBitmapHue(int DeltaHue) {
  if (DeltaHue == 0) return;
  ForEachVisiblePixel(*this, [&](TbsColor p) {
    Hsl v = ToHsl(p);
    v.H = Shifted(v.H, DeltaHue);
    return FromHsl(v, static_cast<pl::BYTE>(p >> 24));
  });
}

void TbsBitmap::ReflectionBy(int D) {
  if (!Bits()) return;
  FlipVert();
  double f = 1;
  const double step = 2.0 / FHeight;
  for (int y = 0; y < FHeight; ++y, f -= step) {
    TbsColor* row = GetScanLine(y);
    for (int x = 0; x < FWidth; ++x) {
      const TbsColor a = row[x] >> 24;
      if (a == 0) continue;
      const long long v = std::max<long long>(0, pl::Round(f * a) / D);
      row[x] = (row[x] & 0x00FFFFFFu) | (static_cast<TbsColor>(v) << 24);
    }
  }
}

void TbsBitmap::Reflection() { ReflectionBy(3); }
void TbsBitmap::Reflection2() { ReflectionBy(4); }
void TbsBitmap::Reflection3() { ReflectionBy(2); }

// ---- Unit routines ---------------------------------------------------------------------------

void BlurBitmap(TbsBitmap& Bitmap, int Radius) {
  if (Radius <= 0 || !Bitmap.Bits()) return;
  const int w = Bitmap.Width(), h = Bitmap.Height();
  const long long weight = static_cast<long long>(Radius + 1) * (Radius + 1);
  const int divisor = static_cast<int>(std::min<long long>(weight, 1LL << 30));
  const std::size_t n = static_cast<std::size_t>(w) * h;
  std::vector<int> in(n), planes(3 * n);
  TbsColor* bits = Bitmap.Bits();
  for (int c = 0; c < 3; ++c) {
    const int shift = 8 * c;  // blue, green, red
    for (std::size_t i = 0; i < n; ++i) in[i] = static_cast<int>((bits[i] >> shift) & 0xFF);
    int* plane = planes.data() + c * n;
    for (int y = 0; y < h; ++y)
      BlurLine(in.data() + static_cast<std::size_t>(y) * w, plane + static_cast<std::size_t>(y) * w, w, 1, Radius,
               divisor);
    for (int x = 0; x < w; ++x) BlurLine(plane + x, in.data() + x, h, w, Radius, divisor);
    std::memcpy(plane, in.data(), n * sizeof(int));
  }
  for (std::size_t i = 0; i < n; ++i)
    bits[i] = 0xFF000000u | (static_cast<TbsColor>(planes[2 * n + i]) << 16) |
              (static_cast<TbsColor>(planes[n + i]) << 8) | static_cast<TbsColor>(planes[i]);
}

void SetAlphaFromMask(TbsBitmap& Bitmap, TbsBitmap& Mask) {
  TbsColor* bits = Bitmap.Bits();
  if (!bits || !Mask.Bits() || Mask.Width() < Bitmap.Width() || Mask.Height() < Bitmap.Height()) return;
  for (int y = 0; y < Bitmap.Height(); ++y) {
    TbsColor* row = Bitmap.GetScanLine(y);
    const TbsColor* mask = Mask.GetScanLine(y);
    for (int x = 0; x < Bitmap.Width(); ++x) {
      const TbsColor m = mask[x];
      const TbsColor a = (((m >> 16) & 0xFF) + ((m >> 8) & 0xFF) + (m & 0xFF)) / 3;
      row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
    }
  }
}

void SetAlphaFromMaskChecked(TbsBitmap& Bitmap, TbsBitmap& Mask) {
  SetAlphaFromMask(Bitmap, Mask);
  Bitmap.CheckRGBA2();
}

}  // namespace skin
