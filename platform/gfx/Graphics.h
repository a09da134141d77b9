#pragma once
// The framework's drawing classes over the GDI-style API of Gdi.h and GdiText.h.
//
// - TPen, TBrush, TFont describe drawing tools; each creates its GDI handle on first use and owns
//   it. A change fires OnChange, through which a canvas reselects the new handle into its DC.
// - TCanvas draws on a DC made on demand by CreateHandle (a bitmap's canvas selects the bitmap
//   into a memory DC; other surfaces derive their own canvas) or attached with SetHandle (not
//   owned). It owns its Pen, Brush and Font. Lock/Unlock (recursive) serialise threads that share
//   the canvas's bitmap: a worker fills a bitmap through ScanLine while holding its Canvas()->Lock().
// - TGraphic is the abstract picture; TBitmap (1, 8, 24 or 32 bits a pixel, rows top-down, each
//   padded to 4 bytes, with our own BMP codec), TIcon (ICO files) and the codecs of
//   ImageCodecs.h derive from it. A TBitmap owns its HBITMAP until ReleaseHandle.
// - TPicture holds one graphic of any registered class and loads and saves files by extension.
//
// Threads: an object belongs to the thread that uses it; a bitmap shared between threads is only
// touched under its Canvas()->Lock(). The TPicture file-format table is locked; any thread may
// register into it or read it. Framework operations raise the Exceptions.h classes; nothing here
// calls back on another thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Streams.h"
#include "platform/core/String.h"
#include "platform/core/Threads.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "platform/gfx/Types.h"

namespace pl {

class TBitmap;
class TCanvas;
class TGraphic;

// ---- Drawing tools --------------------------------------------------------------------------

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// Pen modes in R2_* order: the ROP2 of mode m is m + 1.
enum TPenMode {
  pmBlack, pmNotMerge, pmMaskNotPen, pmNotCopy, pmMaskPenNot, pmNot, pmXor, pmNotMask,
  pmMask, pmNotXor, pmNop, pmMergeNotPen, pmCopy, pmMergePenNot, pmMerge, pmWhite
};
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// Base of TPen, TBrush and TFont: a value object with change notification.
class TGraphicsObject : public TPersistent {
 public:
  PL_CLASS(TGraphicsObject, TPersistent)
  TNotifyEvent OnChange;

 protected:
  virtual void Changed();
};

class TPen : public TGraphicsObject {
 public:
  PL_CLASS(TPen, TGraphicsObject)
  TPen() = default;
  ~TPen() override;

  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  int Width() const { return width_; }
  void SetWidth(int Value);  // values below 1 act as 1
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode Value);
  int Rop2() const { return static_cast<int>(mode_) + 1; }
  // Created on first use; owned by the pen. Never null while the pen lives.
  HPEN Handle();
  void Assign(TPersistent* Source) override;

 private:
  void Update();
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
  HPEN handle_{};
};

class TBrush : public TGraphicsObject {
 public:
  PL_CLASS(TBrush, TGraphicsObject)
  TBrush() = default;
  ~TBrush() override;

  TColor Color() const { return color_; }
  void SetColor(TColor Value);  // a clear brush becomes solid, as the framework does
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle Value);
  // A pattern bitmap (not owned; the caller keeps it alive while the brush uses it). Null
  // returns to the colour and style.
  TBitmap* Bitmap() const { return bitmap_; }
  void SetBitmap(TBitmap* Value);
  HBRUSH Handle();
  void Assign(TPersistent* Source) override;

 private:
  void Update();
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  TBitmap* bitmap_ = nullptr;
  HBRUSH handle_{};
};

class TFont : public TGraphicsObject {
 public:
  PL_CLASS(TFont, TGraphicsObject)
  TFont() = default;
  ~TFont() override;

  static constexpr int PixelsPerInch = 96;

  const String& Name() const { return name_; }
  void SetName(const String& Value);  // "" is ignored
  // < 0: character height in pixels; > 0: cell height; 0: the default size.
  int Height() const { return height_; }
  void SetHeight(int Value);
  // Points: Height = -MulDiv(Size, 96, 72); reading gives -MulDiv(Height, 72, 96).
  int Size() const;
  void SetSize(int Value);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles Value);
  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset Value);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch Value);
  // Tenths of a degree, counter-clockwise; turns TextOut.
  int Orientation() const { return orientation_; }
  void SetOrientation(int Value);
  HFONT Handle();
  // Takes the description of another font handle (the handle itself stays the caller's); a
  // null or stale handle changes nothing.
  void SetHandle(HFONT Value);
  void Assign(TPersistent* Source) override;

 private:
  void Update();
  String name_ = "Tahoma";
  int height_ = -11;
  TFontStyles style_;
  TColor color_ = clWindowText;
  TFontCharset charset_ = DEFAULT_CHARSET;
  TFontPitch pitch_ = fpDefault;
  int orientation_ = 0;
  HFONT handle_{};
};

// ---- Canvas ----------------------------------------------------------------------------------

using TCopyMode = DWORD;
constexpr TCopyMode cmSrcCopy = SRCCOPY, cmSrcPaint = SRCPAINT, cmSrcAnd = SRCAND,
                    cmSrcInvert = SRCINVERT, cmNotSrcCopy = NOTSRCCOPY, cmDstInvert = DSTINVERT,
                    cmPatCopy = PATCOPY, cmPatInvert = PATINVERT, cmBlackness = BLACKNESS,
                    cmWhiteness = WHITENESS;

class TCanvas : public TPersistent {
 public:
  PL_CLASS(TCanvas, TPersistent)
  TCanvas();
  ~TCanvas() override;

  // The DC, made by CreateHandle when there is none, with Pen, Brush and Font selected. Raises
  // EInvalidOperation "Canvas does not allow drawing" when no DC can be had.
  HDC Handle();
  // Attaches a DC made elsewhere (not owned); null detaches. The previous DC gets its own
  // objects back.
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return static_cast<bool>(dc_); }

  TPen* Pen() { return &pen_; }
  TBrush* Brush() { return &brush_; }
  TFont* Font() { return &font_; }
  void SetPen(TPen* Value) { pen_.Assign(Value); }
  void SetBrush(TBrush* Value) { brush_.Assign(Value); }
  void SetFont(TFont* Value) { font_.Assign(Value); }
  TPoint PenPos();
  void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }
  // Raster operation of Draw, StretchDraw and CopyRect (SRCCOPY by default).
  TCopyMode CopyMode() const { return copyMode_; }
  void SetCopyMode(TCopyMode Value) { copyMode_ = Value; }

  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);  // the end point is left out
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void FillRect(const TRect& Rect);   // brush only, [Left, Right) × [Top, Bottom)
  void FrameRect(const TRect& Rect);  // a 1-pixel brush frame inside Rect
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
  void Polygon(const std::vector<TPoint>& Points);
  void Polyline(const std::vector<TPoint>& Points);

  // Draws Graphic at its own size; null or empty draws nothing.
  void Draw(int X, int Y, TGraphic* Graphic);
  // Draws Graphic scaled into Rect (nearest pixel, no smoothing).
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);
  // Copies Source of Canvas into Dest of this canvas with CopyMode, stretching by nearest pixel.
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);

  void TextOut(int X, int Y, const String& Text);  // moves PenPos to the text's end
  // Text at (X, Y) clipped to Rect; Rect is filled with the brush first unless it is bsClear.
  void TextRect(const TRect& Rect, int X, int Y, const String& Text);
  int TextWidth(const String& Text);
  int TextHeight(const String& Text);
  TSize TextExtent(const String& Text);

  // The pixel's RGB colour, or -1 (CLR_INVALID) outside the surface or the clip.
  TColor Pixels(int X, int Y);
  void SetPixels(int X, int Y, TColor Color);
  // The clip box in logical coordinates.
  TRect ClipRect();

  // Recursive per-canvas lock; any thread. Unlock by the thread that locked.
  void Lock();
  void Unlock();
  bool TryLock();
  int LockCount() const { return lockCount_.load(); }

  // Deselects Pen, Brush and Font from the DC; the next drawing selects them again.
  void Refresh();

  // Before and after every drawing operation (on the drawing thread).
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Makes a DC and attaches it with SetHandle; the default makes none.
  virtual void CreateHandle() {}
  virtual void Changing();
  virtual void Changed();
  // Detaches the current DC (deselecting our objects) and returns it, for subclasses that own it.
  HDC DetachHandle();

 private:
  void SelectPen();
  void SelectBrush();
  void SelectFont();
  void Deselect();
  void RequireDc();

  TPen pen_;
  TBrush brush_;
  TFont font_;
  HDC dc_{};
  HGDIOBJ oldPen_{}, oldBrush_{}, oldFont_{};
  bool penSelected_ = false, brushSelected_ = false, fontSelected_ = false;
  TCopyMode copyMode_ = cmSrcCopy;
  TCriticalSection lock_;
  std::atomic<int> lockCount_{0};
};

// ---- Graphics --------------------------------------------------------------------------------

class TGraphic : public TPersistent {
 public:
  PL_CLASS(TGraphic, TPersistent)

  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int Value) = 0;
  virtual void SetHeight(int Value) = 0;
  virtual void SetSize(int AWidth, int AHeight);
  virtual bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool Value);
  bool Modified() const { return modified_; }
  void SetModified(bool Value);

  // A new, empty graphic of this object's class (TPicture copies graphics through it).
  virtual std::unique_ptr<TGraphic> NewEmpty() const = 0;

  // Whole file through LoadFromStream / SaveToStream; file errors raise EFOpenError /
  // EFCreateError, bad data the class's EInvalidGraphic.
  virtual void LoadFromFile(const String& FileName);
  virtual void SaveToFile(const String& FileName);
  // Read one image from the stream's position, leaving the position after it; write one image.
  virtual void LoadFromStream(TStream& Stream) = 0;
  virtual void SaveToStream(TStream& Stream) = 0;
  // An embedded resource (see pl_embed_resources) of the class's resource type; raises
  // EResNotFound "Resource %s not found" when missing. The default reads type "RCDATA" through
  // LoadFromStream.
  virtual void LoadFromResourceName(const String& ResName);

  TNotifyEvent OnChange;

 protected:
  friend class TCanvas;
  // Draws the graphic scaled into Rect of ACanvas.
  virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;
  // Sets Modified and fires OnChange.
  virtual void Changed();

 private:
  bool transparent_ = false;
  bool modified_ = false;
};

// pfDevice stands for the screen's depth: 32 bits. A bitmap never reports it.
enum TPixelFormat { pfDevice, pf1bit, pf8bit, pf24bit, pf32bit };
enum TTransparentMode { tmAuto, tmFixed };
enum TBitmapHandleType { bmDIB, bmDDB };

namespace impl {
class BitmapCanvas;
class Surface;
}  // namespace impl

class TBitmap : public TGraphic {
 public:
  PL_CLASS(TBitmap, TGraphic)
  TBitmap();
  ~TBitmap() override;

  // From a TBitmap: a deep copy of pixels, palette, format and transparency settings; another
  // graphic must know how to write itself into a bitmap (its AssignTo); null empties the bitmap.
  void Assign(TPersistent* Source) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TBitmap>(); }

  // The bitmap's canvas (created on first use, owned by the bitmap). A 1- or 8-bit bitmap is
  // converted to 24 bits first.
  TCanvas* Canvas();
  bool HasCanvas() const { return static_cast<bool>(canvas_); }

  bool Empty() const override { return width_ == 0 || height_ == 0; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetWidth(int Value) override { SetSize(Value, height_); }
  void SetHeight(int Value) override { SetSize(width_, Value); }
  // Keeps the pixels of the overlap; new pixels are zero. Negative sizes act as 0; a side above
  // 32767 or an image above 256 MiB raises EInvalidGraphic.
  void SetSize(int AWidth, int AHeight) override;

  TPixelFormat PixelFormat() const { return format_; }
  // Converts the pixels: to 8 bits through a 6×6×6 colour cube with 40 greys, to 1 bit white
  // against everything else, up by the palette; 32-bit X bytes from a conversion are 0.
  void SetPixelFormat(TPixelFormat Value);
  bool Monochrome() const { return format_ == pf1bit; }
  void SetMonochrome(bool Value);  // false makes a 32-bit bitmap of a 1-bit one
  // Palette of a 1- or 8-bit bitmap (2 or 256 entries as RGB, 0x00BBGGRR); empty otherwise.
  std::vector<COLORREF> ColorTable() const;
  // Sets entries 0..n-1 of the palette (extra entries are ignored; raises EInvalidGraphic on a
  // bitmap without palette).
  void SetColorTable(const std::vector<COLORREF>& Colors);

  // First byte of row Row (0 = top); rows are 4-byte padded. Raises EInvalidGraphic "Scan line
  // index out of range" outside 0..Height-1. The address stays valid until the size, the pixel
  // format or the handle changes.
  void* ScanLine(int Row);
  // Bytes from one row to the next.
  int BytesPerLine() const;

  // The bitmap handle (created for a non-empty bitmap; null when empty). Owned by the bitmap.
  HBITMAP Handle();
  bool HandleAllocated() const { return static_cast<bool>(handle_); }
  // Takes ownership of a bitmap handle (null empties the bitmap).
  void SetHandle(HBITMAP Value);
  // Gives the handle to the caller; the bitmap becomes empty.
  HBITMAP ReleaseHandle();
  // Every bitmap is a DIB; bmDDB is accepted and changes nothing.
  TBitmapHandleType HandleType() const { return bmDIB; }
  void SetHandleType(TBitmapHandleType) {}

  // tmAuto: the bottom-left pixel's colour (clNone while empty); tmFixed: the colour as set.
  TColor TransparentColor();
  void SetTransparentColor(TColor Value);  // clDefault means tmAuto, any other colour tmFixed
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode Value);

  // BMP: 1/4/8/16/24/32 bits, BI_RGB or BI_BITFIELDS, either row order, read from the
  // stream's position to the end of the pixels (4 bits load as 8, 16 as 24). Bad, truncated or
  // missing data raises EInvalidGraphic "Bitmap image is not valid" and keeps the bitmap as it
  // was. Saving an empty bitmap writes nothing.
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  // Resource type "BITMAP": a BMP file or a bare DIB (info header first).
  void LoadFromResourceName(const String& ResName) override;

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  friend class impl::BitmapCanvas;
  // Adopts Surface with Handle (a new handle over it when null); on failure nothing changes.
  void TakeSurface(std::shared_ptr<impl::Surface> Surface, HBITMAP Handle = HBITMAP{});
  void FreeImage();
  void FreeCanvasContext();

  HBITMAP handle_{};
  std::shared_ptr<impl::Surface> surface_;
  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = pf32bit;
  TTransparentMode transparentMode_ = tmAuto;
  TColor transparentColor_ = clDefault;
  std::unique_ptr<impl::BitmapCanvas> canvas_;
};

// An icon: the images of an ICO file (the bytes are kept as read) and the one shown, the largest.
class TIcon : public TGraphic {
 public:
  PL_CLASS(TIcon, TGraphic)
  TIcon();
  ~TIcon() override;

  void Assign(TPersistent* Source) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TIcon>(); }

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  // An icon's size comes from its image: another size raises EInvalidGraphic "Cannot change the
  // size of an icon".
  void SetWidth(int Value) override;
  void SetHeight(int Value) override;

  // The icon handle of the shown image, made on first use and owned by the icon.
  HICON Handle();
  // Takes ownership of an icon handle (null empties the icon).
  void SetHandle(HICON Value);
  // Gives the handle to the caller; the icon becomes empty.
  HICON ReleaseHandle();

  // ICO: 1/4/8/24/32-bit images with their masks, and PNG images. Bad data raises
  // EInvalidGraphic "Icon image is not valid".
  void LoadFromStream(TStream& Stream) override;
  // Writes the ICO bytes as loaded, or a one-image 32-bit ICO for an icon made from a handle.
  void SaveToStream(TStream& Stream) override;

 protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

 private:
  struct Data;
  std::unique_ptr<Data> data_;
};

// ---- Pictures --------------------------------------------------------------------------------

using TGraphicClass = std::unique_ptr<TGraphic> (*)();
template <class T>
std::unique_ptr<TGraphic> GraphicClassOf() {
  return std::make_unique<T>();
}

class TPicture : public TPersistent {
 public:
  PL_CLASS(TPicture, TPersistent)
  TPicture();
  ~TPicture() override;

  // The graphic (owned; null when none).
  TGraphic* Graphic() const { return graphic_.get(); }
  // Holds a copy of Value (a graphic of Value's class, assigned from it); null clears.
  void SetGraphic(TGraphic* Value);
  // The graphic as a bitmap; any other graphic is replaced by an empty TBitmap.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* Value) { SetGraphic(Value); }
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // By the file's extension (ASCII case ignored): bmp, png, jpg, jpeg, gif, ico and registered
  // ones. An unknown extension raises EInvalidGraphic "Unknown picture file extension (.%s)";
  // a failed load keeps the previous graphic.
  void LoadFromFile(const String& FileName);
  // Saves the graphic in its own format; nothing happens without a graphic.
  void SaveToFile(const String& FileName);

  void Assign(TPersistent* Source) override;

  // Adds (or replaces) the class that loads files with this extension (without the dot).
  static void RegisterFileFormat(const String& Extension, const String& Description,
                                 TGraphicClass GraphicClass);
  // The class registered for an extension (with or without the dot), or null.
  static TGraphicClass FileFormat(const String& Extension);

  TNotifyEvent OnChange;

 protected:
  void AssignTo(TPersistent* Dest) override;

 private:
  void Changed();
  void Take(std::unique_ptr<TGraphic> Graphic);
  std::unique_ptr<TGraphic> graphic_;
};

}  // namespace pl
