// Icons as GDI objects: a 1 bpp AND mask and an optional colour image.

#include "platform/gfx/impl/Dc.h"

namespace pl {

using namespace impl;

namespace {

std::shared_ptr<IconObject> GetIcon(HICON h) { return Get<IconObject>(h, GdiKind::Icon); }

// A memory DC over a surface for the duration of a draw.
struct TempDc {
  explicit TempDc(std::shared_ptr<Surface> s) : bitmap(NewBitmap(std::move(s))), dc(CreateCompatibleDC(nullptr)) {
    SelectObject(dc, bitmap);
  }
  ~TempDc() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  TempDc(const TempDc&) = delete;
  TempDc& operator=(const TempDc&) = delete;
  HBITMAP bitmap;
  HDC dc;
};

}  // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  auto mask = BitmapSurface(info->hbmMask);
  if (!mask) return {};
  std::shared_ptr<Surface> color;
  if (info->hbmColor) {
    color = BitmapSurface(info->hbmColor);
    if (!color) return {};
    if (color->Width() != mask->Width() || color->Height() != mask->Height()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return {};
    }
  } else if (mask->Height() % 2 != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);  // a monochrome icon stacks AND over XOR
    return {};
  }
  auto icon = std::make_shared<IconObject>();
  icon->mask = CloneSurface(*mask);
  if (icon->mask->Bpp() != 1) icon->mask->Convert(1);
  if (color) icon->color = CloneSurface(*color);
  icon->isIcon = info->fIcon;
  icon->hotX = info->xHotspot;
  icon->hotY = info->yHotspot;
  return HICON(Register(icon));
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  auto i = GetIcon(icon);
  if (!i) return FALSE;
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->fIcon = i->isIcon;
  info->xHotspot = i->hotX;
  info->yHotspot = i->hotY;
  info->hbmMask = NewBitmap(CloneSurface(*i->mask));
  info->hbmColor = i->color ? NewBitmap(CloneSurface(*i->color)) : HBITMAP();
  return TRUE;
}

BOOL DestroyIcon(HICON icon) {
  if (!GetIcon(icon)) return FALSE;
  Unregister(icon.Value());
  return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker,
                UINT flags) {
  (void)step;
  auto d = GetDc(dc);
  auto i = d ? GetIcon(icon) : nullptr;
  if (!i) return FALSE;
  if (flicker) {
    SetLastError(ERROR_INVALID_PARAMETER);  // drawing through a flicker-free buffer: not used
    return FALSE;
  }
  const int w = i->mask->Width();
  const int h = i->color ? i->mask->Height() : i->mask->Height() / 2;
  if (cx == 0) cx = w;
  if (cy == 0) cy = h;
  if (flags == 0) flags = DI_NORMAL;
  // The mask is black (0) where the image shows: AND with it, then XOR the image in, as a
  // text colour of black and a background of white make 1 bpp sources read.
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF bk = SetBkColor(dc, RGB(255, 255, 255));
  TempDc mask(CloneSurface(*i->mask));
  BOOL ok = TRUE;
  if (flags & DI_MASK) ok = StretchBlt(dc, x, y, cx, cy, mask.dc, 0, 0, w, h, SRCAND);
  if (flags & DI_IMAGE) {
    if (i->color) {
      TempDc color(CloneSurface(*i->color));
      ok = ok && StretchBlt(dc, x, y, cx, cy, color.dc, 0, 0, w, h, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
    } else {
      ok = ok && StretchBlt(dc, x, y, cx, cy, mask.dc, 0, h, w, h, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
    }
  }
  SetTextColor(dc, text);
  SetBkColor(dc, bk);
  return ok;
}

}  // namespace pl
