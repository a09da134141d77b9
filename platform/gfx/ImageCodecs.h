#pragma once
// Picture classes for PNG, JPEG and GIF files (TPicture loads them by the extensions png, jpg,
// jpeg and gif).
//
// - TPngImage keeps an image as the file describes it: the IHDR colour type and bit depth, the
//   palette and the tRNS transparency are kept through load and save. True-colour rows are
//   B,G,R bytes, grey and palette rows are packed as in the file (1, 2, 4 or 8 bits a pixel, most
//   significant bits first), and the alpha of the alpha colour types lives in rows of its own
//   (AlphaScanline). 16-bit images show their high bytes; the low bytes are kept for saving.
//   Drawing blends each pixel with its alpha.
// - TJPEGImage holds a 24-bit picture; it saves the bytes it loaded unchanged, otherwise it
//   compresses at CompressionQuality (90 unless set) as a baseline JFIF file.
// - TGIFImage reads every frame of a file (position, delay, transparent index) and draws the
//   first; made from a TBitmap, it reduces the colours with giflib's median cut (no dithering) and
//   writes one GIF89a frame without a loop extension.
//
// Each object owns its pixel data. Malformed or truncated data raises EInvalidGraphic
// "<PNG|JPEG|GIF> image is not valid (<reason>)" and leaves the object as it was. Threads: an
// image belongs to the thread that uses it; the codecs hold no shared state, so different threads
// may load and save different images at the same time.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Streams.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Types.h"

namespace pl {

namespace impl {
struct PngRaster;
}  // namespace impl

// ---- PNG -------------------------------------------------------------------------------------

// IHDR colour types.
constexpr std::uint8_t COLOR_GRAYSCALE = 0, COLOR_RGB = 2, COLOR_PALETTE = 3,
                       COLOR_GRAYSCALEALPHA = 4, COLOR_RGBALPHA = 6;

// ptmBit: one colour (a tRNS colour, or palette entries that are fully transparent) is see-through;
// ptmPartial: an alpha channel, or palette entries with partial alpha.
enum TPngTransparencyMode { ptmNone, ptmBit, ptmPartial };

struct TPngHeader {
  int Width = 0;
  int Height = 0;
  std::uint8_t BitDepth = 0;
  std::uint8_t ColorType = 0;
  std::uint8_t InterlaceMethod = 0;  // as read; images are always saved without interlacing
};

class TPngImage : public TGraphic {
 public:
  PL_CLASS(TPngImage, TGraphic)
  TPngImage();
  ~TPngImage() override;

  // From a TPngImage: a copy. From a TBitmap: an 8-bit RGB image of its pixels (an empty bitmap
  // gives an empty image). Null empties. Anything else: the source's AssignTo or EConvertError.
  void Assign(TPersistent* Source) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TPngImage>(); }

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  // Keeps the colour type, bit depth, palette and tRNS and the pixels of the overlap; new pixels
  // are zero. Same limits as TBitmap::SetSize.
  void SetWidth(int Value) override { SetSize(Value, Height()); }
  void SetHeight(int Value) override { SetSize(Width(), Value); }
  void SetSize(int AWidth, int AHeight) override;

  // The IHDR fields (all zero while empty).
  const TPngHeader* Header() const { return &header_; }
  TPngTransparencyMode TransparencyMode() const;
  // The see-through colour of ptmBit images as RGB (0x00BBGGRR), else clNone.
  TColor TransparentColor() const;

  // Row y of the colour data (layout above). Raises EInvalidGraphic "Scan line index out of
  // range" outside 0..Height-1.
  void* Scanline(int y);
  // Row y of the alpha channel (one byte a pixel) for the alpha colour types, else null; the same
  // range check as Scanline.
  std::uint8_t* AlphaScanline(int y);
  // A pixel's colour as RGB (0x00BBGGRR); -1 (CLR_INVALID) outside the image.
  TColor Pixels(int X, int Y) const;
  // Stores the nearest value the image can hold (grey: luminance; palette: the nearest entry);
  // outside the image nothing happens.
  void SetPixels(int X, int Y, TColor Value);
  // Gives the image an alpha channel: grey becomes grey with alpha and RGB becomes RGBA (alpha
  // 0 on the tRNS colour, 255 elsewhere; the tRNS colour goes); a palette image gets an alpha
  // for every entry (255 where tRNS had none). Images that have alpha stay as they are.
  void CreateAlpha();

  // One PNG file from the stream's position; the position ends after it.
  void LoadFromStream(TStream& Stream) override;
  // Writes what the image holds (colour type, bit depth, palette, tRNS, samples); an empty image
  // writes nothing.
  void SaveToStream(TStream& Stream) override;
  // LoadFromResourceName (TGraphic's): an embedded resource of type "RCDATA" holding a PNG file.

 protected:
  // From a TPngImage: a copy; to a TBitmap: pf32bit with the alpha (not premultiplied) in the
  // fourth byte when the image has any transparency, else pf24bit.
  void AssignTo(TPersistent* Dest) override;
  // Blends the image into Rect (nearest-pixel scaling) with each pixel's alpha.
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  void Take(std::unique_ptr<impl::PngRaster> Raster);
  std::unique_ptr<impl::PngRaster> raster_;
  TPngHeader header_;
};

// ---- JPEG ------------------------------------------------------------------------------------

class TJPEGImage : public TGraphic {
 public:
  PL_CLASS(TJPEGImage, TGraphic)
  static constexpr int kDefaultQuality = 90;
  TJPEGImage();
  ~TJPEGImage() override;

  // From a TJPEGImage: a copy (kept bytes included). From a TBitmap: its pixels at 24 bits.
  // Null empties. Anything else: the source's AssignTo or EConvertError.
  void Assign(TPersistent* Source) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TJPEGImage>(); }

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  void SetWidth(int Value) override { SetSize(Value, Height()); }
  void SetHeight(int Value) override { SetSize(Width(), Value); }
  // Keeps the pixels of the overlap; new pixels are black.
  void SetSize(int AWidth, int AHeight) override;

  // 1..100 (clamped); a change applies to the next save (kept bytes are dropped).
  int CompressionQuality() const { return quality_; }
  void SetCompressionQuality(int Value);

  // One JPEG file: the rest of the stream from its position (the position ends at its end).
  void LoadFromStream(TStream& Stream) override;
  // The loaded bytes when the picture is unchanged since loading, else a new baseline file.
  void SaveToStream(TStream& Stream) override;

 protected:
  // To a TBitmap: pf24bit.
  void AssignTo(TPersistent* Dest) override;
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  void Modify();
  std::unique_ptr<TBitmap> bitmap_;
  std::vector<std::uint8_t> data_;  // the file bytes while they match bitmap_
  int quality_ = kDefaultQuality;
};

// ---- GIF -------------------------------------------------------------------------------------

class TGIFImage : public TGraphic {
 public:
  PL_CLASS(TGIFImage, TGraphic)
  TGIFImage();
  ~TGIFImage() override;

  // From a TGIFImage: a copy. From a TBitmap: one frame of its pixels reduced to at most 256
  // colours (as it will be saved). Null empties. Anything else: the source's AssignTo or
  // EConvertError.
  void Assign(TPersistent* Source) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TGIFImage>(); }

  // The logical screen.
  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  // A GIF's size comes from its frames: another size raises EInvalidGraphic "Cannot change the
  // size of a GIF image".
  void SetWidth(int Value) override;
  void SetHeight(int Value) override;

  int FrameCount() const;
  // Frame Index (0-based) at its own size, 24 bits a pixel; when the frame has a transparent
  // index the bitmap is Transparent with that index's colour (tmFixed). Owned by the image.
  // A bad index raises EListError "List index out of bounds (%d)".
  TBitmap* FrameBitmap(int Index) const;
  // The frame's rectangle on the logical screen.
  TRect FrameRect(int Index) const;
  int FrameDelay(int Index) const;             // hundredths of a second
  int FrameTransparentIndex(int Index) const;  // -1 when none

  void LoadFromStream(TStream& Stream) override;
  // The loaded (or encoded) file bytes.
  void SaveToStream(TStream& Stream) override;

 protected:
  // To a TBitmap: the first frame on the logical screen at 24 bits (see-through pixels black).
  void AssignTo(TPersistent* Dest) override;
  // The first frame, scaled with the logical screen into Rect; see-through pixels are skipped.
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  struct Frame;
  void Load(std::vector<std::uint8_t> Data);
  void CheckIndex(int Index) const;
  std::vector<std::uint8_t> data_;
  std::vector<Frame> frames_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace pl
