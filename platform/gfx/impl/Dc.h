#pragma once
// The device context: a surface plus the drawing state of Gdi.h. A DC is used by the thread that
// owns it. Coordinates: logical → device by the window/viewport origins (and MM_LOMETRIC scaling);
// device → surface by `offset` (0,0 for memory and screen DCs; a window layer's client DC sets
// it to the client's place in the backing image and `limit` to the area it may touch).
//
// For text and other painter-based drawing: BeginPaint() gives the surface's QPainter set up for
// this DC (device coordinates, clip applied, no anti-aliasing, composition from ROP2 COPYPEN /
// NOT / XORPEN). The painter belongs to the surface: use it only until the next raw access.

#include <QPainter>
#include <QRegion>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/impl/Handles.h"
#include "platform/gfx/impl/Objects.h"
#include "platform/gfx/impl/Surface.h"

namespace pl::impl {

struct DcState {
  HPEN pen;
  HBRUSH brush;
  HFONT font;
  HBITMAP bitmap;
  // The selected objects, kept alive while selected (handles may be deleted only when no DC
  // state holds them, but stock and saved ones stay valid here).
  std::shared_ptr<PenObject> penObject;
  std::shared_ptr<BrushObject> brushObject;
  std::shared_ptr<GdiObject> fontObject;  // the fonts' own class
  std::shared_ptr<BitmapObject> bitmapObject;

  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  UINT textAlign = 0;
  int mapMode = MM_TEXT;
  POINT penPos;
  POINT windowOrg;
  POINT viewportOrg;
  POINT brushOrg;
  std::optional<QRegion> clip;  // device coordinates; none = the whole surface
};

class Dc final : public GdiObject {
 public:
  enum class Type { Memory, Screen, Window, Printer };
  Dc(Type type, std::shared_ptr<Surface> surface);
  ~Dc() override;

  const Type type;
  std::shared_ptr<Surface> surface;  // never null
  QPoint offset;                     // device → surface
  std::optional<QRect> limit;        // surface coordinates the DC may touch (none = all)
  DcState state;
  std::vector<DcState> saved;
  std::shared_ptr<Surface> blank;  // this DC's pixels while the stock bitmap is selected

  // Coordinates.
  QPoint ToDevice(int x, int y) const;
  QRect ToDevice(const RECT& r) const;  // normalised, half-open corners mapped
  QPoint ToLogical(int x, int y) const;
  RECT ToLogical(const QRect& device) const;  // normalised, half-open corners mapped
  // The area drawing may touch, in device coordinates: clip ∩ limit ∩ surface.
  QRegion DeviceClip() const;

  // Makes the selected bitmap's pixels the DC's surface. The stock 1×1 bitmap of a new memory DC
  // gets a private 1×1 monochrome surface instead, so that DCs never share its pixels or painter.
  void UseBitmap(const std::shared_ptr<BitmapObject>& bitmap);

  // The surface's painter for this DC (see above).
  QPainter& BeginPaint();

  // The colour (0xRRGGBB) a brush gives at device pixel (x, y): false where it paints nothing (null
  // brush, a transparent hatch gap). Mono patterns use the text and background colours.
  bool BrushColor(const BrushObject& brush, int x, int y, std::uint32_t* rgb) const;
};

std::shared_ptr<Dc> GetDc(HDC h);
// Registers a DC over a surface (the window layer makes its DCs here).
HDC NewDc(Dc::Type type, std::shared_ptr<Surface> surface);

}  // namespace pl::impl
