#pragma once
// The picture layer under the picture container: an image decoded from a file's bytes that can
// report its size and format and be drawn scaled on a device context. It stands on the platform's
// own codecs (BMP, PNG, JPEG, GIF, ICO); nothing here decodes a second time.
//
// Calls never raise: each object keeps the status of its last failed call until GetLastStatus
// reads it (which resets it to Ok); a successful call leaves an earlier failure recorded.
// Ownership: a TGPImage owns its decoded graphic; a TGPGraphics draws on a DC it does not own.
// Threads: an object belongs to the thread that made it; the codecs share no state.

#include <cstdint>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Streams.h"
#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Types.h"

namespace pl::listview {

enum Status {
  Ok, GenericError, InvalidParameter, OutOfMemory, ObjectBusy, InsufficientBuffer, NotImplemented,
  Win32Error, WrongState, Aborted, FileNotFound, ValueOverflow, AccessDenied, UnknownImageFormat,
  FontFamilyNotFound, FontStyleNotFound, NotTrueTypeFont, UnsupportedGdiplusVersion,
  GdiplusNotInitialized, PropertyNotFound, PropertyNotSupported
};

enum TGPImageFormat {
  ifUndefined, ifMemoryBMP, ifBMP, ifEMF, ifWMF, ifJPEG, ifPNG, ifGIF, ifTIFF, ifEXIF, ifIcon
};

// A colour as 0xAARRGGBB, opaque (system colours resolved first).
std::uint32_t ColorToGdipColor(TColor Color);

class TGdiplusBase : public TObject {
 public:
  PL_CLASS(TGdiplusBase, TObject)
};

class TGPImage : public TGdiplusBase {
 public:
  PL_CLASS(TGPImage, TGdiplusBase)
  // Decodes the rest of Stream from its position (the colour-management flag is accepted and
  // changes nothing). Data of no known format leaves the image without a native object and the
  // status UnknownImageFormat; a known format that fails to decode, InvalidParameter.
  explicit TGPImage(TStream& Stream, bool useEmbeddedColorManagement = false);
  // The file's bytes, decoded as above; a file that cannot be read gives FileNotFound.
  explicit TGPImage(const String& FileName, bool useEmbeddedColorManagement = false);
  ~TGPImage() override;

  TGPImageFormat GetFormat();
  unsigned GetWidth();
  unsigned GetHeight();
  // The status of the last failed call (Ok when none), which then resets to Ok.
  Status GetLastStatus();
  // The status of the load, kept apart from later calls.
  Status LoadStatus() const { return loadStatus; }

  // The decoded picture (owned; null when decoding failed).
  TGraphic* NativeImage() const { return nativeImage.get(); }

 private:
  void Load(TStream& Stream);
  Status Record(Status s);

  std::unique_ptr<TGraphic> nativeImage;
  TGPImageFormat format = ifUndefined;
  Status lastResult = Ok;
  Status loadStatus = Ok;
};

class TGPGraphics : public TGdiplusBase {
 public:
  PL_CLASS(TGPGraphics, TGdiplusBase)
  // Draws on the DC (not owned; it must outlive the object). A null DC gives InvalidParameter.
  explicit TGPGraphics(HDC hdc);
  ~TGPGraphics() override;

  // The image scaled into (x, y, width, height); a null or undecoded image gives
  // InvalidParameter and draws nothing; an empty target draws nothing.
  Status DrawImageRect(TGPImage* image, int x, int y, int width, int height);
  Status GetLastStatus();

 private:
  Status Record(Status s);
  std::unique_ptr<TCanvas> nativeGraphics;
  Status lastResult = Ok;
};

}  // namespace pl::listview
