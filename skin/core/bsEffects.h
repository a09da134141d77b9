#pragma once
// The skin engine's images and pixel work.
//
// - TbsBitmap: a 32-bit top-down bitmap with alpha (TbsColor pixels, 0xAARRGGBB, bytes B,G,R,A in
//   memory, rows Width × 4 bytes with no padding) that owns a DIB section, a memory DC with it
//   selected and, from first use, a canvas on that DC. It fills, keys, checks its alpha, copies
//   in and out (Assign, AssignTo, PCX, its own stream form), draws itself onto DCs, canvases and
//   other TbsBitmaps (plain, colour-keyed or alpha-blended, at a point, stretched, tiled) and
//   takes the colour and reflection effects. New pixels are zero.
// - The pixel kernels: fill, copy, alpha write, keyed copy and the two blend variants, reached
//   through slots filled once at start-up.
// - TbsEffectBmp: a 24-bit top-down bitmap without alpha (rows padded to 4 bytes) for animated
//   transitions (the morph family) and the image effects.
//
// Ownership: a TbsBitmap owns its DIB section, DC and canvas; a TbsEffectBmp owns its DIB
// section. Drawing calls never keep the objects they are given.
// Threads: the interface thread only (the live-bitmap registry is not locked); the kernels touch
// only the memory they are given and may run anywhere.

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Streams.h"
#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsSkinKeywords.h"

namespace skin {

// ---- Colours ---------------------------------------------------------------------------------

using TbsColor = std::uint32_t;  // 0xAARRGGBB
using PbsColor = TbsColor*;
using PbsColorArray = TbsColor*;

// The colour key of see-through pixels (red 0x7F, green 0, blue 0x7F, alpha 0); equal as an RGB
// colour reference.
constexpr TbsColor bsTransparentKey = 0x007F007F;

// 0x00BBGGRR → 0xFFRRGGBB.
constexpr TbsColor ColorRefToBsColor(pl::COLORREF Color) {
  return 0xFF000000u | ((Color & 0xFFu) << 16) | (Color & 0xFF00u) | ((Color >> 16) & 0xFFu);
}
// ColorToRGB, then ColorRefToBsColor, then Alpha × 2^24 added with wrap-around: the alpha byte
// is (255 + Alpha) mod 256 (Alpha 255 gives 254).
TbsColor ColorToBsColorAlpha(pl::TColor Color, pl::BYTE Alpha);
// Each of R, G, B limited to 0..255.
TbsColor MakeBsColor(int R, int G, int B, pl::BYTE A);

// ---- Pixel kernels ---------------------------------------------------------------------------

// Slot types. Counts of 0 or less process nothing; rectangles are inclusive.
using TbsBlendPixelProc = TbsColor (*)(TbsColor Src, TbsColor Dst);
using TbsBlendLineProc = void (*)(const TbsColor* Src, TbsColor* Dst, int Count);
using TbsCopyLineProc = void (*)(const TbsColor* Src, TbsColor* Dst, int Count);
using TbsFillPixelsProc = void (*)(TbsColor* Dst, int Count, TbsColor Color);
using TbsFillPixelRectProc = void (*)(TbsColor* Bits, int Width, int Height, TbsColor Color, int Left,
                                      int Top, int Right, int Bottom);
using TbsSetPixelsAlphaProc = void (*)(TbsColor* Dst, int Count, pl::BYTE Alpha);
using TbsSetRectAlphaProc = void (*)(TbsColor* Bits, int Width, int Height, pl::BYTE Alpha, int Left, int Top,
                                     int Right, int Bottom);

// The slots, filled before main and fixed afterwards. BlendPixel and BlendLine get the packed
// variants when HasMMX() holds, else the plain ones.
extern TbsBlendPixelProc BlendPixel;
extern TbsBlendLineProc BlendLine;
extern TbsCopyLineProc CopyLineKeyed;  // skips key pixels, writes the others with alpha 255
extern TbsCopyLineProc CopyPixels;
extern TbsFillPixelsProc FillPixels;
extern TbsFillPixelRectProc FillPixelRect;
extern TbsSetPixelsAlphaProc SetPixelsAlpha;
extern TbsSetRectAlphaProc SetRectAlpha;

// The two variants, callable directly. Plain: alpha 255 gives Src, 0 gives Dst, otherwise each
// colour byte is (S·a + D·(255 − a)) div 256 with alpha 255. Packed: every byte, alpha included,
// is (D·(256 − a) + S·a) div 256.
TbsColor BlendPixelPlain(TbsColor Src, TbsColor Dst);
TbsColor BlendPixelPacked(TbsColor Src, TbsColor Dst);
void BlendLinePlain(const TbsColor* Src, TbsColor* Dst, int Count);
void BlendLinePacked(const TbsColor* Src, TbsColor* Dst, int Count);

struct TbsBlendKernels {
  TbsBlendPixelProc BlendPixel;
  TbsBlendLineProc BlendLine;
};
// The pair InitBlendKernels puts into the slots for this processor answer.
TbsBlendKernels BlendKernelsFor(bool MMX);

// The processor test: the identification instruction, family (bits 8..11 of the signature) 5 or
// more and feature bit 23. HasMMXFor decides from given answers; HasMMX asks the processor.
bool HasMMXFor(bool HasCpuId, std::uint32_t Signature, std::uint32_t FeatureFlags);
bool HasMMX();
// The packed kernels are portable integer code, so no processor state is left to clear; kept
// for the callers that end a run of packed work.
inline void EndMMX() {}
// The layer provides TransparentBlt and AlphaBlend, so this is true once the unit started.
bool IsMsImg32Loaded();
int GetScreenColorDepth();

// ---- 32-bit bitmap ---------------------------------------------------------------------------

class TbsBitmap;
class TbsBitmapLink;  // skin/core/bsBitmapLink.h

// The live bitmap whose memory DC is DC (first registered), or null.
TbsBitmap* FindBitmapByDC(pl::HDC DC);

class TbsBitmap : public pl::TPersistent {
 public:
  PL_CLASS(TbsBitmap, pl::TPersistent)
  TbsBitmap();
  ~TbsBitmap() override;
  TbsBitmap(const TbsBitmap&) = delete;
  TbsBitmap& operator=(const TbsBitmap&) = delete;

  // Absolute values are taken; a 0 side or the current size changes nothing. A new size gets new,
  // zero-filled pixels. Failures raise pl::Exception "Can't allocate the DIB handle", "Can't
  // create compatible DC" or "Can't bslect an object into DC" and leave the bitmap empty.
  void SetSize(int AWidth, int AHeight);
  bool Empty() const { return !FHandle; }

  pl::HBITMAP Handle() const { return FHandle; }
  pl::HDC DC() const { return FDC; }
  // Created on first use, bound to DC. Raw pixel access ends the canvas's open drawing first.
  pl::TCanvas* Canvas();
  // The pixels (null while empty); current with any canvas drawing.
  TbsColor* Bits();
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool Value) { FAlphaBlend = Value; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value) { FTransparent = Value; }
  const pl::String& Name() const { return FName; }
  void SetName(const pl::String& Value) { FName = Value; }
  bool NewFormat() const { return FNewFormat; }
  void SetNewFormat(bool Value) { FNewFormat = Value; }

  void Clear(TbsColor Color);
  void SetAlpha(pl::BYTE Alpha);
  void SetAlpha(pl::BYTE Alpha, const pl::TRect& Rect);
  // Clipped to the bitmap; blends a row of Color over the rectangle when AlphaBlend is set,
  // else sets the pixels.
  void FillRect(const pl::TRect& R, TbsColor Color);
  // AlphaBlend := some pixel has an alpha byte other than 0 and 255.
  void CheckingAlphaBlend();
  void CheckingAlphaBlend(const pl::TRect& ARect);
  // Pixels whose red, green and blue each differ from Color's by less than 6 become the key;
  // Transparent := some pixel was keyed.
  void CheckingTransparent(TbsColor Color = bsTransparentKey);
  void CheckingTransparent(const pl::TRect& ARect, TbsColor Color = bsTransparentKey);
  void CheckRGBA();   // colour bytes lowered to the alpha byte
  void CheckRGBA2();  // premultiplies: alpha × value / 255, rounded
  void FlipVert();

  // From a TbsBitmap (pixels, Name, Transparent, AlphaBlend), a TBitmap (32-bit: pixels as they
  // are, then CheckingAlphaBlend; other formats: blitted, alpha 255), another TGraphic
  // (DrawGraphic, alpha 255) or a TPicture. An empty source empties this bitmap. Other classes
  // raise EConvertError.
  void Assign(pl::TPersistent* Source) override;

  // ZSoft PCX (manufacturer byte 10 or 205; 8-bit paletted rows, run-length or raw). Another
  // first byte changes nothing; a header or data that does not fit the stream raises
  // EInvalidGraphic and changes nothing.
  void LoadFromPcxStream(pl::TStream& Stream);
  // Name (int32 length, UTF-16LE), width, height (≤ 0: bottom-up rows), B,G,R,A pixels. A record
  // that does not fit the stream raises EReadError and changes nothing.
  void LoadFromStream(pl::TStream& Stream);
  void SaveToStream(pl::TStream& Stream);

  // No bounds checks. Unlike Bits(), these do not end open canvas drawing (which writes the
  // pixels as it goes).
  TbsColor* GetScanLine(int Y) { return FBits + static_cast<std::ptrdiff_t>(Y) * FWidth; }
  TbsColor* GetPixelPtr(int X, int Y) { return GetScanLine(Y) + X; }
  // 0 / nothing outside the bitmap.
  TbsColor GetPixel(int X, int Y);
  void SetPixel(int X, int Y, TbsColor Color);

  // ---- Drawing. The source's mode: AlphaBlend → blend, else Transparent → key, else copy.
  // A DC that is another live TbsBitmap's is composed into directly (alpha kept).
  void Draw(pl::HDC DC, int X, int Y);
  void Draw(pl::HDC DC, int X, int Y, const pl::TRect& SrcRect);
  void Draw(pl::HDC DC, const pl::TRect& DstRect);
  void Draw(pl::HDC DC, const pl::TRect& DstRect, const pl::TRect& SrcRect);
  void Draw(pl::TCanvas* Canvas, int X, int Y);
  void Draw(pl::TCanvas* Canvas, int X, int Y, const pl::TRect& SrcRect);
  void Draw(pl::TCanvas* Canvas, const pl::TRect& DstRect);
  void Draw(pl::TCanvas* Canvas, const pl::TRect& DstRect, const pl::TRect& SrcRect);
  void Draw(TbsBitmap* Bitmap, int X, int Y);
  void Draw(TbsBitmap* Bitmap, int X, int Y, const pl::TRect& SrcRect);
  void Draw(TbsBitmap* Bitmap, const pl::TRect& DstRect);
  void Draw(TbsBitmap* Bitmap, const pl::TRect& DstRect, const pl::TRect& SrcRect);

  // Repeats SrcRect over DstRect, unscaled; the last cells take the top-left part of SrcRect.
  void Tile(pl::HDC DC, const pl::TRect& DstRect, const pl::TRect& SrcRect);
  void Tile(pl::TCanvas* Canvas, const pl::TRect& DstRect, const pl::TRect& SrcRect);
  void Tile(TbsBitmap* Bitmap, const pl::TRect& DstRect, const pl::TRect& SrcRect);
  // As Tile, drawing (whole) only the cells that meet DstClip; an empty DstClip draws all.
  void TileClip(pl::HDC DC, const pl::TRect& DstRect, const pl::TRect& DstClip, const pl::TRect& SrcRect);
  void TileClip(pl::TCanvas* Canvas, const pl::TRect& DstRect, const pl::TRect& DstClip,
                const pl::TRect& SrcRect);
  void TileClip(TbsBitmap* Bitmap, const pl::TRect& DstRect, const pl::TRect& DstClip,
                const pl::TRect& SrcRect);
  // Puts SrcRect of Bitmap underneath this bitmap at (X, Y): alpha-0 pixels take the source,
  // partly transparent ones are blended over it, opaque ones stay.
  void MergeDraw(TbsBitmap& Bitmap, int X, int Y, const pl::TRect& SrcRect);
  // Stretches Graphic into DstRect; the graphic's magenta (255, 0, 255) pixels leave this
  // bitmap's pixels as they were.
  void DrawGraphic(pl::TGraphic* Graphic, const pl::TRect& DstRect);

  // A new link to this bitmap with its Name and the rectangle (the text form is read by
  // ParseRectText); the caller owns it and includes skin/core/bsBitmapLink.h.
  std::unique_ptr<TbsBitmapLink> GetBitmapLink(const pl::TRect& Rect);
  std::unique_ptr<TbsBitmapLink> GetBitmapLink(const pl::String& Rect);

  // ---- Effects. Pixels with alpha 0 are left alone by the colour effects.
  void ChangeBitmapBrightness(int DeltaBrightness);
  void SetBitmapHue(int Hue);
  void ChangeBitmapSat(int DeltaSat);
  void ChangeBitmapHue(int DeltaHue);
  // Flipped, then faded: alpha × f (f from 1 at the top to 0 at mid-height) div 3, 4 or 2.
  void Reflection();
  void Reflection2();
  void Reflection3();

 protected:
  // Into a TBitmap or a TPicture's bitmap: 32-bit, this size, drawn at (0, 0).
  void AssignTo(pl::TPersistent* Dest) override;

 private:
  void FreeImage();
  void SyncPixels();
  void ReflectionBy(int D);

  PbsColorArray FBits = nullptr;
  int FWidth = 0;
  int FHeight = 0;
  pl::String FName;
  pl::BITMAPINFO FBitmapInfo{};
  pl::HBITMAP FHandle{};
  pl::HDC FDC{};
  std::unique_ptr<pl::TCanvas> FCanvas;
  bool FAlphaBlend = false;
  bool FTransparent = false;
  bool FNewFormat = false;
  bool FRegistered = false;
};

// The length-prefixed UTF-16LE name field of the stream forms. ReadStreamString raises
// EReadError when the length is negative or longer than what the stream holds.
void WriteStreamString(pl::TStream& Stream, const pl::String& S);
pl::String ReadStreamString(pl::TStream& Stream);

// ---- Drawing routines ------------------------------------------------------------------------

// How a source draws: by its AlphaBlend and Transparent flags.
enum class TbsDrawMode { Copy, Blend, Keyed };
TbsDrawMode DrawModeOf(const TbsBitmap& Source);

// The stretch algorithm into a pixel array of w × h: Dst is top-down (the TbsBitmap routines,
// truncating index map) or bottom-up (the DIB routines, rounding index map). Nothing when SrcRect
// is empty or not wholly inside Source, or Clip ∩ (0, 0, w, h) ∩ DstRect is empty.
void StretchToBitmap(TbsDrawMode Mode, TbsColor* Dst, int w, int h, const pl::TRect& DstRect,
                     const pl::TRect& Clip, TbsBitmap& Source, const pl::TRect& SrcRect);
void StretchToDIB(TbsDrawMode Mode, TbsColor* Dst, int w, int h, const pl::TRect& DstRect,
                  const pl::TRect& Clip, TbsBitmap& Source, const pl::TRect& SrcRect);

// ---- Effect bitmap ---------------------------------------------------------------------------

class TbsEffectBmp {
 public:
  // A cx × cy bitmap of zero pixels; a size that is not above 0 (or cannot be had) gives an
  // empty 0 × 0 bitmap on which every operation does nothing.
  TbsEffectBmp(int cx, int cy);
  // hBmp's pixels in this format (empty for a bad handle).
  static std::unique_ptr<TbsEffectBmp> CreateFromhWnd(pl::HBITMAP hBmp);
  static std::unique_ptr<TbsEffectBmp> CreateCopy(const TbsEffectBmp& hBmp);
  ~TbsEffectBmp();
  TbsEffectBmp(const TbsEffectBmp&) = delete;
  TbsEffectBmp& operator=(const TbsEffectBmp&) = delete;

  pl::HBITMAP Handle() const { return FHandle; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Size() const { return FSize; }  // bytes: stride × Height
  int Stride() const { return FStride; }
  pl::BYTE* Bits() const { return FBits; }
  const pl::BITMAPINFO& BmpInfo() const { return FBmpInfo; }

  // Row y (no bounds checks): its address, a copy of its 3 × Width bytes, and pixel access as
  // B, G, R.
  pl::BYTE* ScanLine(int y) const { return FBits + static_cast<std::ptrdiff_t>(y) * FStride; }
  void GetScanLine(int y, void* Line) const;
  void SetScanLine(int y, const void* Line);
  pl::BYTE* PixelPtr(int x, int y) const { return ScanLine(y) + 3 * x; }

  void Draw(pl::HDC hDC, int x, int y);
  void Stretch(pl::HDC hDC, int x, int y, int cx, int cy);
  // The cx × cy block at (x, y) to (hx, hy), unscaled and unflipped.
  void DrawRect(pl::HDC hDC, int hx, int hy, int x, int y, int cx, int cy);
  // Inclusive Rct (cut to the bitmap) takes BMP's pixels from (StartX, StartY).
  void CopyRect(const TbsEffectBmp& BMP, const pl::TRect& Rct, int StartX, int StartY);

  // Morphs towards BMP by Kf (0..1; NaN counts as 0); nothing unless BMP has this size.
  void Morph(const TbsEffectBmp& BMP, double Kf);
  void MorphRect(const TbsEffectBmp& BMP, double Kf, const pl::TRect& Rct, int StartX, int StartY);
  void MorphGrad(const TbsEffectBmp& BMP, double Kf);
  void MorphHGrad(const TbsEffectBmp& BMP, double Kf);
  void MorphVGrad(const TbsEffectBmp& BMP, double Kf);
  void MorphLeftGrad(const TbsEffectBmp& BMP, double Kf);
  void MorphRightGrad(const TbsEffectBmp& BMP, double Kf);
  void MorphLeftSlide(const TbsEffectBmp& BMP, double Kf);
  void MorphRightSlide(const TbsEffectBmp& BMP, double Kf);
  void MorphPush(const TbsEffectBmp& BMP, double Kf);

  // Effects.
  void ChangeBrightness(double Kf);
  void ChangeDarkness(double Kf);
  void GrayScale();
  void Invert();
  void SplitBlur(int Amount);
  void Mosaic(int ASize);
  void AddMonoNoise(int Amount);
  void AddColorNoise(int Amount);
  void Rotate90_1(TbsEffectBmp& Dst);  // counter-clockwise; Dst is Height × Width
  void Rotate90_2(TbsEffectBmp& Dst);  // clockwise
  void FlipVert(TbsEffectBmp& Dst);
  void Resize(TbsEffectBmp& Dst);
  void Wave(int XDIV, int YDIV, int RatioVal);
  void MaskBlur(const TbsEffectBmp& Msk, int Amount);
  void MaskAntialiasing(const TbsEffectBmp& Msk, int Amount);
  void MaskFillColor(const TbsEffectBmp& Msk, pl::TColor C, double kf);

 private:
  TbsEffectBmp() = default;
  void Allocate(int cx, int cy);

  pl::HBITMAP FHandle{};
  int FWidth = 0;
  int FHeight = 0;
  int FStride = 0;
  int FSize = 0;
  pl::BYTE* FBits = nullptr;
  pl::BITMAPINFO FBmpInfo{};
};

// The morph of the skin's kind: mkDefault Morph, mkGradient MorphGrad, mkLeftGradient
// MorphLeftGrad, mkRightGradient MorphRightGrad, mkLeftSlide MorphLeftSlide, mkRightSlide
// MorphRightSlide, mkPush MorphPush.
void MorphByKind(TbsEffectBmp& Self, const TbsEffectBmp& BMP, TbsMorphKind Kind, double Kf);
// A control's hot fade counts steps of 0.2 from the normal (0) to the hot (5) look, so that it
// rests at exactly 0 or 1. One tick towards the hot look (AHot) or the normal one: false once the
// fade rests at that end (AStep set to it), when its timer stops.
inline bool StepHotFade(int& AStep, bool AHot) {
  if (AHot && AStep < 5) {
    ++AStep;
  } else if (!AHot && AStep > 0) {
    --AStep;
  } else {
    AStep = AHot ? 5 : 0;
    return false;
  }
  return true;
}
// The inactive-window effect: ieBrightness ChangeBrightness(0.5), ieDarkness ChangeDarkness(0.3),
// ieGrayScale GrayScale, ieNoise AddMonoNoise(50), ieSplitBlur SplitBlur(1), ieInvert Invert.
void ApplyInActiveEffect(TbsEffectBmp& Bmp, TbsInActiveEffect Effect);

// ---- Unit routines on TbsBitmap --------------------------------------------------------------

// Separable triangular blur of radius Radius (nothing when not above 0; radii above 32767 act as
// 32767); every alpha becomes 255.
void BlurBitmap(TbsBitmap& Bitmap, int Radius);
// Alpha := (red + green + blue) div 3 of the mask pixel at the same place; nothing unless Mask
// is at least Bitmap's size. The checked form then premultiplies (CheckRGBA2).
void SetAlphaFromMask(TbsBitmap& Bitmap, TbsBitmap& Mask);
void SetAlphaFromMaskChecked(TbsBitmap& Bitmap, TbsBitmap& Mask);

// The process-wide pseudo-random generator of the noise effects: a uniform integer
// 0 .. Range − 1 (0 when Range is not above 0). RandSeed restarts the sequence.
int Random(int Range);
void RandSeed(std::uint32_t Seed);

}  // namespace skin
