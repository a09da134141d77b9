// TbsEffectBmp: construction, pixel rows, drawing and the morph family.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Format.h"
#include "skin/core/bsEffects.h"
#include "skin/core/impl/bsEffectsCommon.h"

using namespace pl;

namespace skin {

namespace {

using impl::RoundByte;

// Blends Count pixels of Row with those of Other: t × s + (1 − t) × m, rounded and limited.
void MixRun(pl::BYTE* Row, const pl::BYTE* Other, int Count, long double t) {
  const impl::TWeights w(t, 1 - t);
  for (int i = 0; i < 3 * Count; ++i) Row[i] = static_cast<pl::BYTE>(impl::MixBytes(w, Row[i], Other[i]));
}

// Blends every row with BMP's by a weight per column (t on Self): 1 keeps Self, 0 takes BMP.
void BlendByColumn(TbsEffectBmp& Self, const TbsEffectBmp& BMP, const std::vector<long double>& t) {
  std::vector<impl::TWeights> weights;
  weights.reserve(t.size());
  for (long double v : t) weights.emplace_back(v, 1 - v);
  for (int y = 0; y < Self.Height(); ++y) {
    pl::BYTE* row = Self.ScanLine(y);
    const pl::BYTE* other = BMP.ScanLine(y);
    for (std::size_t x = 0; x < t.size(); ++x, row += 3, other += 3) {
      if (t[x] == 1) continue;
      if (t[x] == 0) {
        std::memcpy(row, other, 3);
        continue;
      }
      for (int c = 0; c < 3; ++c) row[c] = static_cast<pl::BYTE>(impl::MixBytes(weights[x], row[c], other[c]));
    }
  }
}

// The weight of the k-th column or row away from a band edge.
inline long double EdgeWeight(int k, long double step) { return std::min<long double>(1, k * step); }

int RoundInt(double v) { return static_cast<int>(pl::Round(v)); }

}  // namespace

void TbsEffectBmp::Allocate(int cx, int cy) {
  BITMAPINFOHEADER& h = FBmpInfo.bmiHeader;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  if (cx <= 0 || cy <= 0) return;
  h.biWidth = cx;
  h.biHeight = -cy;
  void* bits = nullptr;
  HBITMAP handle = CreateDIBSection(HDC{}, &FBmpInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!handle || !bits) {
    if (handle) DeleteObject(handle);
    h.biWidth = h.biHeight = 0;
    return;
  }
  FHandle = handle;
  FBits = static_cast<pl::BYTE*>(bits);
  FWidth = cx;
  FHeight = cy;
  FStride = (3 * cx + 3) & ~3;
  FSize = FStride * cy;
}

TbsEffectBmp::TbsEffectBmp(int cx, int cy) { Allocate(cx, cy); }

TbsEffectBmp::~TbsEffectBmp() {
  if (FHandle) DeleteObject(FHandle);
}

std::unique_ptr<TbsEffectBmp> TbsEffectBmp::CreateFromhWnd(HBITMAP hBmp) {
  std::unique_ptr<TbsEffectBmp> result(new TbsEffectBmp());
  BITMAP info{};
  if (hBmp && GetObject(hBmp, sizeof info, &info) > 0) {
    result->Allocate(info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight);
    if (result->FBits) {
      HDC dc = CreateCompatibleDC(HDC{});
      BITMAPINFO bi = result->FBmpInfo;
      GetDIBits(dc, hBmp, 0, static_cast<UINT>(result->FHeight), result->FBits, &bi, DIB_RGB_COLORS);
      DeleteDC(dc);
    }
  } else {
    result->Allocate(0, 0);
  }
  return result;
}

std::unique_ptr<TbsEffectBmp> TbsEffectBmp::CreateCopy(const TbsEffectBmp& hBmp) {
  auto result = std::make_unique<TbsEffectBmp>(hBmp.FWidth, hBmp.FHeight);
  if (result->FBits) std::memcpy(result->FBits, hBmp.FBits, static_cast<std::size_t>(hBmp.FSize));
  return result;
}

void TbsEffectBmp::GetScanLine(int y, void* Line) const {
  std::memcpy(Line, ScanLine(y), static_cast<std::size_t>(3 * FWidth));
}

void TbsEffectBmp::SetScanLine(int y, const void* Line) {
  std::memcpy(ScanLine(y), Line, static_cast<std::size_t>(3 * FWidth));
}

void TbsEffectBmp::Draw(HDC hDC, int x, int y) {
  if (!FBits) return;
  SetDIBitsToDevice(hDC, x, y, static_cast<DWORD>(FWidth), static_cast<DWORD>(FHeight), 0, 0, 0,
                    static_cast<UINT>(FHeight), FBits, &FBmpInfo, DIB_RGB_COLORS);
}

void TbsEffectBmp::Stretch(HDC hDC, int x, int y, int cx, int cy) {
  if (!FBits || cx <= 0 || cy <= 0) return;
  StretchDIBits(hDC, x, y, cx, cy, 0, 0, FWidth, FHeight, FBits, &FBmpInfo, DIB_RGB_COLORS, SRCCOPY);
}

void TbsEffectBmp::DrawRect(HDC hDC, int hx, int hy, int x, int y, int cx, int cy) {
  if (!FBits || cx <= 0 || cy <= 0) return;
  StretchDIBits(hDC, hx, hy, cx, cy, x, y, cx, cy, FBits, &FBmpInfo, DIB_RGB_COLORS, SRCCOPY);
}

void TbsEffectBmp::CopyRect(const TbsEffectBmp& BMP, const TRect& Rct, int StartX, int StartY) {
  const int right = std::min(Rct.Right, FWidth - 1), bottom = std::min(Rct.Bottom, FHeight - 1);
  for (int y = std::max(Rct.Top, 0); y <= bottom; ++y) {
    const int by = StartY + y - Rct.Top;
    if (by < 0 || by >= BMP.FHeight) continue;
    for (int x = std::max(Rct.Left, 0); x <= right; ++x) {
      const int bx = StartX + x - Rct.Left;
      if (bx < 0 || bx >= BMP.FWidth) continue;
      std::memcpy(PixelPtr(x, y), BMP.PixelPtr(bx, by), 3);
    }
  }
}

// ---- Morphs ----------------------------------------------------------------------------------

void TbsEffectBmp::Morph(const TbsEffectBmp& BMP, double Kf) {
  if (!FBits || BMP.FWidth != FWidth || BMP.FHeight != FHeight) return;
  const long double k = impl::LimitFactor(Kf);
  const impl::TWeights w(1 - k, k);
  const int bytes = 3 * FWidth;
  if (static_cast<long long>(bytes) * FHeight < 65536) {
    for (int y = 0; y < FHeight; ++y) {
      pl::BYTE* row = ScanLine(y);
      const pl::BYTE* other = BMP.ScanLine(y);
      for (int i = 0; i < bytes; ++i) row[i] = static_cast<pl::BYTE>(impl::MixBytes(w, row[i], other[i]));
    }
    return;
  }
  // Large images. The sum is s + K·(m − s) exactly, so away from halves the result is
  // s + Round(K·d) with d = m − s; the differences whose K·d lies near a half (every odd d at
  // K = 0.5) take a per-source-byte table computed the exact way.
  constexpr std::int16_t kNearHalf = 0x7FFF;
  std::array<std::int16_t, 511> offset;
  std::vector<pl::BYTE> exact;
  const double kd = static_cast<double>(k);
  for (int d = -255; d <= 255; ++d) {
    const double v = kd * d;
    const double r = (v + 0x1.8p52) - 0x1.8p52;
    if (std::abs(std::abs(v - r) - 0.5) > 1e-9) {
      offset[d + 255] = static_cast<std::int16_t>(r);
      continue;
    }
    offset[d + 255] = kNearHalf;
    if (exact.empty()) exact.resize(511 * 256);
    for (int sb = std::max(0, -d); sb <= std::min(255, 255 - d); ++sb)
      exact[(d + 255) * 256 + sb] = static_cast<pl::BYTE>(impl::MixBytes(w, sb, sb + d));
  }
  for (int y = 0; y < FHeight; ++y) {
    pl::BYTE* row = ScanLine(y);
    const pl::BYTE* other = BMP.ScanLine(y);
    for (int i = 0; i < bytes; ++i) {
      const int index = other[i] - row[i] + 255;
      const int o = offset[index];
      row[i] = static_cast<pl::BYTE>(o != kNearHalf ? row[i] + o : exact[index * 256 + row[i]]);
    }
  }
}

void TbsEffectBmp::MorphRect(const TbsEffectBmp& BMP, double Kf, const TRect& Rct, int StartX, int StartY) {
  if (!FBits) return;
  const long double k = impl::LimitFactor(Kf);
  for (int y = std::max(Rct.Top, 0); y < std::min(Rct.Bottom, FHeight); ++y) {
    const int by = StartY + y - Rct.Top;
    if (by < 0 || by >= BMP.FHeight) continue;
    for (int x = std::max(Rct.Left, 0); x < std::min(Rct.Right, FWidth); ++x) {
      const int bx = StartX + x - Rct.Left;
      if (bx < 0 || bx >= BMP.FWidth) continue;
      pl::BYTE* p = PixelPtr(x, y);
      const pl::BYTE* q = BMP.PixelPtr(bx, by);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<pl::BYTE>(RoundByte((1 - k) * p[c] + k * q[c]));
    }
  }
}

void TbsEffectBmp::MorphHGrad(const TbsEffectBmp& BMP, double Kf) {
  if (!FBits || BMP.FWidth != FWidth || BMP.FHeight != FHeight) return;
  const int w = FWidth;
  const int b = RoundInt(w * impl::LimitFactor(Kf));
  const int c = (w - b) / 2;
  const long double step = c == 0 ? 1.0L : 1.0L / c;
  const int h = std::max(0, w / 2 - b / 2);
  const int d = std::min(w - 1, w / 2 + b / 2);
  std::vector<long double> t(static_cast<std::size_t>(w), 0.0L);
  for (int k = 1; k <= h; ++k) t[h - k] = EdgeWeight(k, step);
  for (int k = 1; d + k < w; ++k) t[d + k] = EdgeWeight(k, step);
  BlendByColumn(*this, BMP, t);
}

void TbsEffectBmp::MorphVGrad(const TbsEffectBmp& BMP, double Kf) {
  if (!FBits || BMP.FWidth != FWidth || BMP.FHeight != FHeight) return;
  const int H = FHeight;
  const int b = RoundInt(H * impl::LimitFactor(Kf));
  const int c = (H - 1 - b) / 2;
  const long double step = c == 0 ? 0.0L : 1.0L / c;
  const int h = std::max(0, H / 2 - b / 2);
  const int d = std::min(H - 1, H / 2 + b / 2);
  const std::size_t bytes = static_cast<std::size_t>(3 * FWidth);
  for (int y = h; y <= d; ++y) std::memcpy(ScanLine(y), BMP.ScanLine(y), bytes);
  for (int k = 1; k <= h; ++k) MixRun(ScanLine(h - k), BMP.ScanLine(h - k), FWidth, EdgeWeight(k, step));
  for (int k = 1; d + k < H; ++k) MixRun(ScanLine(d + k), BMP.ScanLine(d + k), FWidth, EdgeWeight(k, step));
}

void TbsEffectBmp::MorphGrad(const TbsEffectBmp& BMP, double Kf) {
  if (FWidth < FHeight)
    MorphVGrad(BMP, Kf);
  else
    MorphHGrad(BMP, Kf);
}

void TbsEffectBmp::MorphLeftGrad(const TbsEffectBmp& BMP, double Kf) {
  if (!FBits || BMP.FWidth != FWidth || BMP.FHeight != FHeight) return;
  int b = RoundInt(FWidth * impl::LimitFactor(Kf));
  b = std::min(std::max(b, 1), FWidth - 1);
  const long double step = b == 0 ? 1.0L : 1.0L / b;
  std::vector<long double> t(static_cast<std::size_t>(FWidth), 1.0L);
  for (int x = 0; x <= b; ++x) t[x] = EdgeWeight(x, step);
  BlendByColumn(*this, BMP, t);
}

void TbsEffectBmp::MorphRightGrad(const TbsEffectBmp& BMP, double Kf) {
  if (!FBits || BMP.FWidth != FWidth || BMP.FHeight != FHeight) return;
  const int w = FWidth;
  const int c = impl::Limit(w - RoundInt(w * impl::LimitFactor(Kf)), 0, w - 1);
  const long double step = 1.0L / (w - c);
  std::vector<long double> t(static_cast<std::size_t>(w), 1.0L);
  for (int x = w - 1; x >= c; --x) t[x] = EdgeWeight(w - 1 - x, step);
  BlendByColumn(*this, BMP, t);
}

void TbsEffectBmp::MorphPush(const TbsEffectBmp& BMP, double Kf) {
  if (!FBits || BMP.FWidth != FWidth || BMP.FHeight != FHeight) return;
  const int w = FWidth;
  const int b = impl::Limit(RoundInt(w * impl::LimitFactor(Kf)), 0, w - 1);
  for (int y = 0; y < FHeight; ++y) {
    pl::BYTE* row = ScanLine(y);
    if (w - b - 1 > 0) std::memmove(row + 3 * (b + 1), row, static_cast<std::size_t>(3 * (w - b - 1)));
    std::memcpy(row, BMP.ScanLine(y) + 3 * (w - b - 1), static_cast<std::size_t>(3 * (b + 1)));
  }
}

void TbsEffectBmp::MorphLeftSlide(const TbsEffectBmp& BMP, double Kf) {
  if (!FBits || BMP.FWidth != FWidth || BMP.FHeight != FHeight) return;
  const int w = FWidth;
  const int b = std::min(std::max(RoundInt(w * impl::LimitFactor(Kf)), 1), w - 1);
  for (int y = 0; y < FHeight; ++y)
    std::memcpy(ScanLine(y), BMP.ScanLine(y) + 3 * (w - b), static_cast<std::size_t>(3 * b));
}

void TbsEffectBmp::MorphRightSlide(const TbsEffectBmp& BMP, double Kf) {
  if (!FBits || BMP.FWidth != FWidth || BMP.FHeight != FHeight) return;
  const int w = FWidth;
  const int b = std::min(std::max(RoundInt(w * impl::LimitFactor(Kf)), 1), w - 1);
  for (int y = 0; y < FHeight; ++y)
    std::memcpy(ScanLine(y) + 3 * (w - b), BMP.ScanLine(y), static_cast<std::size_t>(3 * b));
}

void MorphByKind(TbsEffectBmp& Self, const TbsEffectBmp& BMP, TbsMorphKind Kind, double Kf) {
  using TMorph = void (TbsEffectBmp::*)(const TbsEffectBmp&, double);
  static constexpr std::array<TMorph, 7> kMorphs = {
      &TbsEffectBmp::Morph,          &TbsEffectBmp::MorphGrad,      &TbsEffectBmp::MorphLeftGrad,
      &TbsEffectBmp::MorphRightGrad, &TbsEffectBmp::MorphLeftSlide, &TbsEffectBmp::MorphRightSlide,
      &TbsEffectBmp::MorphPush};
  const auto index = static_cast<std::size_t>(Kind);
  if (index < kMorphs.size()) (Self.*kMorphs[index])(BMP, Kf);
}

}  // namespace skin
