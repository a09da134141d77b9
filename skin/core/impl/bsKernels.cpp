// The pixel kernels, their start-up choice, the processor test and the process-wide
// pseudo-random generator.

#include <cpuid.h>

#include <cstring>
#include <mutex>
#include <random>

#include "platform/gfx/Gdi.h"
#include "skin/core/bsEffects.h"

namespace skin {

namespace {

constexpr TbsColor kRB = 0x00FF00FF;

void CopyLineKeyedKernel(const TbsColor* Src, TbsColor* Dst, int Count) {
  for (int i = 0; i < Count; ++i) {
    const TbsColor s = Src[i];
    if ((s & 0x00FFFFFFu) != bsTransparentKey) Dst[i] = s | 0xFF000000u;
  }
}

void CopyPixelsKernel(const TbsColor* Src, TbsColor* Dst, int Count) {
  if (Count <= 0 || Src == Dst) return;
  std::memmove(Dst, Src, static_cast<std::size_t>(Count) * sizeof(TbsColor));
}

void FillPixelsKernel(TbsColor* Dst, int Count, TbsColor Color) {
  for (int i = 0; i < Count; ++i) Dst[i] = Color;
}

void FillPixelRectKernel(TbsColor* Bits, int Width, int, TbsColor Color, int Left, int Top, int Right,
                         int Bottom) {
  if (Right < Left || Bottom < Top) return;
  for (int y = Top; y <= Bottom; ++y)
    FillPixelsKernel(Bits + static_cast<std::ptrdiff_t>(y) * Width + Left, Right - Left + 1, Color);
}

void SetPixelsAlphaKernel(TbsColor* Dst, int Count, pl::BYTE Alpha) {
  const TbsColor a = static_cast<TbsColor>(Alpha) << 24;
  for (int i = 0; i < Count; ++i) Dst[i] = (Dst[i] & 0x00FFFFFFu) | a;
}

void SetRectAlphaKernel(TbsColor* Bits, int Width, int, pl::BYTE Alpha, int Left, int Top, int Right,
                        int Bottom) {
  if (Right < Left || Bottom < Top) return;
  for (int y = Top; y <= Bottom; ++y)
    SetPixelsAlphaKernel(Bits + static_cast<std::ptrdiff_t>(y) * Width + Left, Right - Left + 1, Alpha);
}

// (S·a + D·(255 − a)) div 256 on red, green and blue; alpha 255.
inline TbsColor BlendPlainPartial(TbsColor s, TbsColor d, TbsColor a) {
  const TbsColor na = 255 - a;
  const TbsColor rb = (((s & kRB) * a + (d & kRB) * na) >> 8) & kRB;
  const TbsColor g = (((s & 0xFF00u) * a + (d & 0xFF00u) * na) >> 8) & 0xFF00u;
  return 0xFF000000u | rb | g;
}

// (D·(256 − a) + S·a) div 256 on all four bytes, two bytes a lane.
inline TbsColor BlendPackedAll(TbsColor s, TbsColor d, TbsColor a) {
  const TbsColor na = 256 - a;
  const TbsColor rb = (((d & kRB) * na + (s & kRB) * a) >> 8) & kRB;
  const TbsColor ag = (((d >> 8) & kRB) * na + ((s >> 8) & kRB) * a) & 0xFF00FF00u;
  return ag | rb;
}

TbsBlendKernels ChooseKernels() { return BlendKernelsFor(HasMMX()); }
const TbsBlendKernels kChosen = ChooseKernels();

std::mutex gRandomLock;
std::mt19937& Generator() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}

}  // namespace

TbsColor BlendPixelPlain(TbsColor Src, TbsColor Dst) {
  const TbsColor a = Src >> 24;
  if (a == 255) return Src;
  if (a == 0) return Dst;
  return BlendPlainPartial(Src, Dst, a);
}

TbsColor BlendPixelPacked(TbsColor Src, TbsColor Dst) { return BlendPackedAll(Src, Dst, Src >> 24); }

void BlendLinePlain(const TbsColor* Src, TbsColor* Dst, int Count) {
  // Branch-free (see BlendLinePacked): alpha 0 keeps Dst, alpha 255 takes Src.
  for (int i = 0; i < Count; ++i) {
    const TbsColor s = Src[i], d = Dst[i], a = s >> 24;
    const TbsColor opaque = 0u - static_cast<TbsColor>(a == 255);
    const TbsColor clear = 0u - static_cast<TbsColor>(a == 0);
    const TbsColor mixed = (s & opaque) | (BlendPlainPartial(s, d, a) & ~opaque);
    Dst[i] = (d & clear) | (mixed & ~clear);
  }
}

void BlendLinePacked(const TbsColor* Src, TbsColor* Dst, int Count) {
  // Branch-free so that the compiler can vectorise it: alpha 0 gives Dst by the formula itself,
  // alpha 255 is selected.
  for (int i = 0; i < Count; ++i) {
    const TbsColor s = Src[i], a = s >> 24;
    const TbsColor opaque = 0u - static_cast<TbsColor>(a == 255);
    Dst[i] = (s & opaque) | (BlendPackedAll(s, Dst[i], a) & ~opaque);
  }
}

TbsBlendKernels BlendKernelsFor(bool MMX) {
  return MMX ? TbsBlendKernels{BlendPixelPacked, BlendLinePacked}
             : TbsBlendKernels{BlendPixelPlain, BlendLinePlain};
}

bool HasMMXFor(bool HasCpuId, std::uint32_t Signature, std::uint32_t FeatureFlags) {
  if (!HasCpuId) return false;
  if (((Signature >> 8) & 0xF) < 5) return false;
  return (FeatureFlags & (1u << 23)) != 0;
}

bool HasMMX() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  const bool hasCpuId = __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0;
  return HasMMXFor(hasCpuId, eax, edx);
}

bool IsMsImg32Loaded() { return true; }

int GetScreenColorDepth() {
  pl::HDC dc = pl::GetDC(nullptr);
  if (!dc) return 0;
  const int depth = pl::GetDeviceCaps(dc, pl::BITSPIXEL) * pl::GetDeviceCaps(dc, pl::PLANES);
  pl::ReleaseDC(nullptr, dc);
  return depth;
}

TbsBlendPixelProc BlendPixel = kChosen.BlendPixel;
TbsBlendLineProc BlendLine = kChosen.BlendLine;
TbsCopyLineProc CopyLineKeyed = CopyLineKeyedKernel;
TbsCopyLineProc CopyPixels = CopyPixelsKernel;
TbsFillPixelsProc FillPixels = FillPixelsKernel;
TbsFillPixelRectProc FillPixelRect = FillPixelRectKernel;
TbsSetPixelsAlphaProc SetPixelsAlpha = SetPixelsAlphaKernel;
TbsSetRectAlphaProc SetRectAlpha = SetRectAlphaKernel;

int Random(int Range) {
  if (Range <= 0) return 0;
  std::lock_guard<std::mutex> guard(gRandomLock);
  return std::uniform_int_distribution<int>(0, Range - 1)(Generator());
}

void RandSeed(std::uint32_t Seed) {
  std::lock_guard<std::mutex> guard(gRandomLock);
  Generator().seed(Seed);
}

}  // namespace skin
