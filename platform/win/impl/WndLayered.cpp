// Window regions and layered windows.
#include <algorithm>

#include "platform/gfx/impl/Dc.h"
#include "platform/gfx/impl/Objects.h"
#include "platform/win/impl/WndInternal.h"

namespace pl {

using namespace impl;

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  CheckUiThread("SetWindowRgn");
  Wnd* w = FindWnd(hwnd);
  if (!w) return 0;
  QRegion mask;
  if (region) {
    auto r = GetRegion(region);
    if (!r) return 0;
    mask = r->region;
  }
  if (w->region && w->region != region) DeleteObject(w->region);
  w->region = region;
  w->regionMask = mask;
  SyncWidgets(*w);
  if (redraw) {
    w->framePending = true;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  CheckUiThread("GetWindowRgn");
  Wnd* w = FindWnd(hwnd);
  auto r = GetRegion(region);
  if (!w || !r || !w->region) return 0;  // ERROR
  r->region = w->regionMask;
  return RegionKind(r->region);
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  CheckUiThread("SetLayeredWindowAttributes");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  if (!(w->exStyle & WS_EX_LAYERED) || w->perPixel) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  w->colorKey = key;
  w->alpha = alpha;
  w->layeredFlags = flags & (LWA_ALPHA | LWA_COLORKEY);
  SyncWidgets(*w);
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
  CheckUiThread("GetLayeredWindowAttributes");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  if (!(w->exStyle & WS_EX_LAYERED) || w->perPixel || !w->layeredFlags) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (key) *key = w->colorKey;
  if (alpha) *alpha = w->alpha;
  if (flags) *flags = w->layeredFlags;
  return TRUE;
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, const POINT* ptDst, const SIZE* size, HDC src,
                         const POINT* ptSrc, COLORREF key, const BLENDFUNCTION* blend,
                         DWORD flags) {
  CheckUiThread("UpdateLayeredWindow");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  if (!(w->exStyle & WS_EX_LAYERED) || w->layeredFlags || (size && (size->cx < 0 || size->cy < 0))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<Dc> source;
  if (src && !(source = GetDc(src))) return FALSE;
  if (ptDst || size) {
    RECT r = w->window;
    UINT swp = SWP_NOZORDER | SWP_NOACTIVATE | (ptDst ? 0u : SWP_NOMOVE) | (size ? 0u : SWP_NOSIZE);
    SetWindowPos(hwnd, {}, ptDst ? ptDst->X : r.Left, ptDst ? ptDst->Y : r.Top,
                 size ? size->cx : r.Width(), size ? size->cy : r.Height(), swp);
    if (!(w = FindWnd(hwnd))) return FALSE;
  }
  ResizeBacking(*w);
  if (source && Backing(*w) && Backing(*w)->Width() > 0) {
    QImage& dst = Backing(*w)->Image();
    Surface& from = *source->surface;
    from.Image();  // ends an open painter
    QPoint origin = source->ToDevice(ptSrc ? ptSrc->X : 0, ptSrc ? ptSrc->Y : 0) + source->offset;
    int k = (blend && (flags & ULW_ALPHA)) ? blend->SourceConstantAlpha : 255;
    bool perPixelSource = blend && (flags & ULW_ALPHA) && (blend->AlphaFormat & AC_SRC_ALPHA);
    std::uint32_t keyRgb = RgbOf(key);
    for (int y = 0; y < dst.height(); ++y) {
      auto* line = reinterpret_cast<std::uint32_t*>(dst.scanLine(y));
      for (int x = 0; x < dst.width(); ++x) {
        int sx = origin.x() + x, sy = origin.y() + y;
        std::uint32_t p = 0;
        if (sx >= 0 && sy >= 0 && sx < from.Width() && sy < from.Height()) p = from.Get(sx, sy);
        std::uint32_t a = perPixelSource ? (p >> 24) : 255;
        if ((flags & ULW_OPAQUE)) a = 255;
        if ((flags & ULW_COLORKEY) && (p & 0xFFFFFF) == keyRgb) a = 0, p = 0;
        auto scale = [k](std::uint32_t c) { return (c * static_cast<std::uint32_t>(k) + 127) / 255; };
        std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (!perPixelSource) {  // an opaque source is premultiplied by its alpha here
          r = r * a / 255, g = g * a / 255, b = b * a / 255;
        }
        line[x] = (scale(a) << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
      }
    }
  }
  w->perPixel = true;
  w->update = QRegion();
  w->erasePending = w->framePending = w->internalPaint = false;
  SyncWidgets(*w);
  ShowBacking(*w);
  return TRUE;
}

}  // namespace pl
