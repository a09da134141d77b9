// TbsBitmap: sizing and platform objects, the live-bitmap registry, pixel access, fills, the
// alpha and colour-key rules, Assign and AssignTo, the colour functions.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/Exceptions.h"
#include "skin/core/bsEffects.h"
#include "skin/core/impl/bsEffectsCommon.h"

using namespace pl;

namespace skin {

namespace {

// Live bitmaps in registration order (interface thread only). Never destroyed, so a bitmap
// that outlives static destruction can still leave it.
std::vector<TbsBitmap*>& Registry() {
  static auto* list = new std::vector<TbsBitmap*>;
  return *list;
}

}  // namespace

TbsBitmap* FindBitmapByDC(HDC DC) {
  if (!DC) return nullptr;
  for (TbsBitmap* b : Registry())
    if (b->DC() == DC) return b;
  return nullptr;
}

TbsColor ColorToBsColorAlpha(TColor Color, BYTE Alpha) {
  return ColorRefToBsColor(ColorToRGB(Color)) + (static_cast<TbsColor>(Alpha) << 24);
}

TbsColor MakeBsColor(int R, int G, int B, BYTE A) {
  const TbsColor r = static_cast<TbsColor>(impl::Limit(R, 0, 255));
  const TbsColor g = static_cast<TbsColor>(impl::Limit(G, 0, 255));
  const TbsColor b = static_cast<TbsColor>(impl::Limit(B, 0, 255));
  return (static_cast<TbsColor>(A) << 24) | (r << 16) | (g << 8) | b;
}

TbsBitmap::TbsBitmap() {
  BITMAPINFOHEADER& h = FBitmapInfo.bmiHeader;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biPlanes = 1;
  h.biBitCount = 32;
  h.biCompression = BI_RGB;
}

TbsBitmap::~TbsBitmap() {
  auto& list = Registry();
  if (FRegistered) list.erase(std::find(list.begin(), list.end(), this));
  FreeImage();
  FCanvas.reset();
}

void TbsBitmap::FreeImage() {
  if (FCanvas) FCanvas->SetHandle(HDC{});
  if (FDC) DeleteDC(FDC);
  if (FHandle) DeleteObject(FHandle);
  FDC = HDC{};
  FHandle = HBITMAP{};
  FBits = nullptr;
  FWidth = FHeight = 0;
}

void TbsBitmap::SetSize(int AWidth, int AHeight) {
  const long long w = std::llabs(static_cast<long long>(AWidth));
  const long long h = std::llabs(static_cast<long long>(AHeight));
  if (w == 0 || h == 0) return;
  if (w == FWidth && h == FHeight) return;
  FreeImage();
  if (w > 0x7FFF || h > 0x7FFF) throw Exception("Can't allocate the DIB handle");
  FBitmapInfo.bmiHeader.biWidth = static_cast<LONG>(w);
  FBitmapInfo.bmiHeader.biHeight = -static_cast<LONG>(h);
  void* bits = nullptr;
  HBITMAP handle = CreateDIBSection(HDC{}, &FBitmapInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!handle || !bits) {
    if (handle) DeleteObject(handle);
    throw Exception("Can't allocate the DIB handle");
  }
  HDC dc = CreateCompatibleDC(HDC{});
  if (!dc) {
    DeleteObject(handle);
    throw Exception("Can't create compatible DC");
  }
  if (!SelectObject(dc, handle)) {
    DeleteDC(dc);
    DeleteObject(handle);
    throw Exception("Can't bslect an object into DC");
  }
  FHandle = handle;
  FDC = dc;
  FBits = static_cast<TbsColor*>(bits);
  if (!FRegistered) {
    Registry().push_back(this);
    FRegistered = true;
  }
  if (FCanvas) FCanvas->SetHandle(FDC);
  FWidth = static_cast<int>(w);
  FHeight = static_cast<int>(h);
}

TCanvas* TbsBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>();
    if (FDC) FCanvas->SetHandle(FDC);
  }
  return FCanvas.get();
}

void TbsBitmap::SyncPixels() {
  // Canvas drawing may hold a painter open on the pixels; end it before raw access.
  if (FCanvas && FBits) GdiFlush();
}

TbsColor* TbsBitmap::Bits() {
  SyncPixels();
  return FBits;
}

TbsColor TbsBitmap::GetPixel(int X, int Y) {
  if (!FBits || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return 0;
  return GetScanLine(Y)[X];
}

void TbsBitmap::SetPixel(int X, int Y, TbsColor Color) {
  if (!FBits || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  GetScanLine(Y)[X] = Color;
}

void TbsBitmap::Clear(TbsColor Color) {
  if (!Bits()) return;
  FillPixels(FBits, FWidth * FHeight, Color);
}

void TbsBitmap::SetAlpha(BYTE Alpha) {
  if (!Bits()) return;
  SetPixelsAlpha(FBits, FWidth * FHeight, Alpha);
}

void TbsBitmap::SetAlpha(BYTE Alpha, const TRect& Rect) {
  if (!Bits() || Rect.Width() == 0 || Rect.Height() == 0) return;
  const int l = std::max(Rect.Left, 0), t = std::max(Rect.Top, 0);
  const int r = std::min(Rect.Right, FWidth), b = std::min(Rect.Bottom, FHeight);
  if (r <= l || b <= t) return;
  SetRectAlpha(FBits, FWidth, FHeight, Alpha, l, t, r - 1, b - 1);
}

void TbsBitmap::FillRect(const TRect& R, TbsColor Color) {
  if (!Bits()) return;
  const int l = std::max(R.Left, 0), t = std::max(R.Top, 0);
  const int r = std::min(R.Right, FWidth), b = std::min(R.Bottom, FHeight);
  if (r <= l || b <= t) return;
  if (FAlphaBlend) {
    std::vector<TbsColor> row(static_cast<std::size_t>(r - l), Color);
    for (int y = t; y < b; ++y) BlendLine(row.data(), GetScanLine(y) + l, r - l);
  } else {
    FillPixelRect(FBits, FWidth, FHeight, Color, l, t, r - 1, b - 1);
  }
  EndMMX();
}

void TbsBitmap::CheckingAlphaBlend() {
  FAlphaBlend = false;
  if (!Bits()) return;
  const std::size_t n = static_cast<std::size_t>(FWidth) * FHeight;
  for (std::size_t i = 0; i < n; ++i) {
    const TbsColor a = FBits[i] >> 24;
    if (a != 0 && a != 255) {
      FAlphaBlend = true;
      return;
    }
  }
}

void TbsBitmap::CheckingAlphaBlend(const TRect&) { CheckingAlphaBlend(); }

void TbsBitmap::CheckingTransparent(TbsColor Color) {
  FTransparent = false;
  if (!Bits()) return;
  const int cr = (Color >> 16) & 0xFF, cg = (Color >> 8) & 0xFF, cb = Color & 0xFF;
  const std::size_t n = static_cast<std::size_t>(FWidth) * FHeight;
  for (std::size_t i = 0; i < n; ++i) {
    const TbsColor p = FBits[i];
    if (std::abs(static_cast<int>((p >> 16) & 0xFF) - cr) < 6 &&
        std::abs(static_cast<int>((p >> 8) & 0xFF) - cg) < 6 &&
        std::abs(static_cast<int>(p & 0xFF) - cb) < 6) {
      FBits[i] = bsTransparentKey;
      FTransparent = true;
    }
  }
}

void TbsBitmap::CheckingTransparent(const TRect&, TbsColor Color) { CheckingTransparent(Color); }

void TbsBitmap::CheckRGBA() {
  if (!Bits()) return;
  const std::size_t n = static_cast<std::size_t>(FWidth) * FHeight;
  for (std::size_t i = 0; i < n; ++i) {
    const TbsColor p = FBits[i], a = p >> 24;
    const TbsColor r = std::min((p >> 16) & 0xFF, a), g = std::min((p >> 8) & 0xFF, a),
                   b = std::min(p & 0xFF, a);
    FBits[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
}

void TbsBitmap::CheckRGBA2() {
  if (!Bits()) return;
  // alpha × value / 255 rounded to nearest: (alpha × value + 127) div 255 (halves cannot occur).
  const std::size_t n = static_cast<std::size_t>(FWidth) * FHeight;
  for (std::size_t i = 0; i < n; ++i) {
    const TbsColor p = FBits[i], a = p >> 24;
    const TbsColor r = (((p >> 16) & 0xFF) * a + 127) / 255, g = (((p >> 8) & 0xFF) * a + 127) / 255,
                   b = ((p & 0xFF) * a + 127) / 255;
    FBits[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
}

void TbsBitmap::FlipVert() {
  if (!Bits()) return;
  std::vector<TbsColor> row(static_cast<std::size_t>(FWidth));
  const std::size_t bytes = row.size() * sizeof(TbsColor);
  for (int y = 0; y < FHeight / 2; ++y) {
    TbsColor* a = GetScanLine(y);
    TbsColor* b = GetScanLine(FHeight - 1 - y);
    std::memcpy(row.data(), a, bytes);
    std::memcpy(a, b, bytes);
    std::memcpy(b, row.data(), bytes);
  }
}

void TbsBitmap::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TbsBitmap*>(Source)) {
    if (src == this) return;
    if (src->Empty()) {
      FreeImage();
    } else {
      SetSize(src->Width(), src->Height());
      std::memcpy(Bits(), src->Bits(), static_cast<std::size_t>(FWidth) * FHeight * sizeof(TbsColor));
    }
    FName = src->FName;
    FTransparent = src->FTransparent;
    FAlphaBlend = src->FAlphaBlend;
    return;
  }
  TGraphic* graphic = dynamic_cast<TGraphic*>(Source);
  if (auto* picture = dynamic_cast<TPicture*>(Source)) graphic = picture->Graphic();
  if (!graphic) {
    if (dynamic_cast<TPicture*>(Source)) {  // a picture without a graphic is empty
      FreeImage();
      return;
    }
    TPersistent::Assign(Source);
    return;
  }
  if (graphic->Empty()) {
    FreeImage();
    return;
  }
  if (auto* bmp = dynamic_cast<TBitmap*>(graphic)) {
    SetSize(bmp->Width(), bmp->Height());
    if (bmp->PixelFormat() == pf32bit && Source == graphic) {
      for (int y = 0; y < FHeight; ++y)
        std::memcpy(GetScanLine(y), bmp->ScanLine(y), static_cast<std::size_t>(FWidth) * sizeof(TbsColor));
      CheckingAlphaBlend();
    } else {
      // Blit a copy: the canvas of a 1- or 8-bit bitmap would convert the caller's pixels.
      TBitmap copy;
      copy.Assign(bmp);
      BitBlt(FDC, 0, 0, FWidth, FHeight, copy.Canvas()->Handle(), 0, 0, SRCCOPY);
      SetAlpha(255);
    }
    return;
  }
  SetSize(graphic->Width(), graphic->Height());
  DrawGraphic(graphic, Rect(0, 0, FWidth, FHeight));
  SetAlpha(255);
}

void TbsBitmap::AssignTo(TPersistent* Dest) {
  TBitmap* bmp = dynamic_cast<TBitmap*>(Dest);
  if (auto* picture = dynamic_cast<TPicture*>(Dest)) bmp = picture->Bitmap();
  if (!bmp) {
    TPersistent::AssignTo(Dest);
    return;
  }
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(FWidth, FHeight);
  if (!Empty()) Draw(bmp->Canvas(), 0, 0);
}

}  // namespace skin
