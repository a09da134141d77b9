// Device contexts: creation, state, coordinates, clipping, SaveDC/RestoreDC, SelectObject.

#include <QTransform>
#include <algorithm>
#include <cstdint>

#include "platform/gfx/impl/Dc.h"

namespace pl::impl {

namespace {

constexpr int kLoMetricPerInch = 254;  // tenths of a millimetre

void Hold(const DcState& s, int delta) {
  if (s.penObject) s.penObject->selected += delta;
  if (s.brushObject) s.brushObject->selected += delta;
  if (s.fontObject) s.fontObject->selected += delta;
  if (s.bitmapObject) s.bitmapObject->selected += delta;
}

}  // namespace

Dc::Dc(Type t, std::shared_ptr<Surface> s) : GdiObject(GdiKind::Dc), type(t), surface(std::move(s)) {
  state.pen = HPEN(StockObject(BLACK_PEN));
  state.penObject = GetPen(state.pen);
  state.brush = HBRUSH(StockObject(WHITE_BRUSH));
  state.brushObject = GetBrush(state.brush);
  state.font = StockFont(SYSTEM_FONT);
  if (state.font) state.fontObject = Lookup(state.font.Value(), GdiKind::Font);
  if (type == Type::Memory) {
    state.bitmap = StockBitmap();
    state.bitmapObject = Get<BitmapObject>(state.bitmap, GdiKind::Bitmap);
    if (state.bitmapObject) UseBitmap(state.bitmapObject);
  }
  if (!surface) surface = std::make_shared<Surface>();
  Hold(state, +1);
}

Dc::~Dc() {
  Hold(state, -1);
  for (const DcState& s : saved) Hold(s, -1);
}

namespace {

std::int64_t Scale(std::int64_t v, std::int64_t num, std::int64_t den) {
  const std::int64_t p = v * num;
  return p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den);
}

}  // namespace

void Dc::UseBitmap(const std::shared_ptr<BitmapObject>& bitmap) {
  if (!bitmap->stock) {
    surface = bitmap->surface;
    return;
  }
  if (!blank) blank = Surface::Create(1, 1, 1);
  surface = blank ? blank : bitmap->surface;
}

QPoint Dc::ToDevice(int x, int y) const {
  const std::int64_t lx = std::int64_t(x) - state.windowOrg.X, ly = std::int64_t(y) - state.windowOrg.Y;
  const POINT& v = state.viewportOrg;
  if (state.mapMode == MM_LOMETRIC)
    return {ClampCoord(Scale(lx, surface->Dpi(), kLoMetricPerInch) + v.X), ClampCoord(-Scale(ly, surface->Dpi(), kLoMetricPerInch) + v.Y)};
  return {ClampCoord(lx + v.X), ClampCoord(ly + v.Y)};
}

QRect Dc::ToDevice(const RECT& r) const {
  const QPoint a = ToDevice(r.Left, r.Top), b = ToDevice(r.Right, r.Bottom);
  const int l = std::min(a.x(), b.x()), rt = std::max(a.x(), b.x());
  const int t = std::min(a.y(), b.y()), bt = std::max(a.y(), b.y());
  return QRect(l, t, rt - l, bt - t);
}

QPoint Dc::ToLogical(int x, int y) const {
  const std::int64_t dx = std::int64_t(x) - state.viewportOrg.X, dy = std::int64_t(y) - state.viewportOrg.Y;
  const POINT& w = state.windowOrg;
  if (state.mapMode == MM_LOMETRIC)
    return {FitInt(Scale(dx, kLoMetricPerInch, surface->Dpi()) + w.X), FitInt(-Scale(dy, kLoMetricPerInch, surface->Dpi()) + w.Y)};
  return {FitInt(dx + w.X), FitInt(dy + w.Y)};
}

QRegion Dc::DeviceClip() const {
  QRegion area(surface->Bounds().translated(-offset));
  if (limit) area &= limit->translated(-offset);
  if (state.clip) area &= *state.clip;
  return area;
}

RECT Dc::ToLogical(const QRect& device) const {
  const QPoint a = ToLogical(device.left(), device.top());
  const QPoint b = ToLogical(device.right() + 1, device.bottom() + 1);
  return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

QPainter& Dc::BeginPaint() {
  QPainter& p = surface->Painter();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setWorldTransform(QTransform::fromTranslate(offset.x(), offset.y()));
  p.setClipRegion(DeviceClip());
  switch (state.rop2) {
    case R2_NOT: p.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case R2_XORPEN: p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    default: p.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
  return p;
}

bool Dc::BrushColor(const BrushObject& brush, int x, int y, std::uint32_t* rgb) const {
  switch (brush.style) {
    case BS_SOLID:
      *rgb = RgbOf(brush.color);
      return true;
    case BS_HATCHED: {
      const int hx = ((x - state.brushOrg.X) % 8 + 8) % 8, hy = ((y - state.brushOrg.Y) % 8 + 8) % 8;
      const bool h = hy == 7, v = hx == 7, f = hx == hy, b = hx + hy == 7;
      bool on = false;
      switch (brush.hatch) {
        case HS_HORIZONTAL: on = h; break;
        case HS_VERTICAL: on = v; break;
        case HS_FDIAGONAL: on = f; break;
        case HS_BDIAGONAL: on = b; break;
        case HS_CROSS: on = h || v; break;
        case HS_DIAGCROSS: on = f || b; break;
        default: break;
      }
      if (on) {
        *rgb = RgbOf(brush.color);
        return true;
      }
      *rgb = RgbOf(state.bkColor);
      return state.bkMode == OPAQUE;
    }
    case BS_PATTERN: {
      Surface& p = *brush.pattern;
      if (p.Width() <= 0 || p.Height() <= 0) return false;
      const int px = ((x - state.brushOrg.X) % p.Width() + p.Width()) % p.Width();
      const int py = ((y - state.brushOrg.Y) % p.Height() + p.Height()) % p.Height();
      if (p.Bpp() == 1 && !p.IsDib())
        *rgb = RgbOf(p.Index(px, py) ? state.bkColor : state.textColor);
      else
        *rgb = p.Get(px, py) & 0xFFFFFF;
      return true;
    }
    default:
      return false;
  }
}

std::shared_ptr<Dc> GetDc(HDC h) { return Get<Dc>(h, GdiKind::Dc); }

HDC NewDc(Dc::Type type, std::shared_ptr<Surface> surface) {
  return HDC(Register(std::make_shared<Dc>(type, std::move(surface))));
}

}  // namespace pl::impl

namespace pl {

using namespace impl;

namespace {

int KindOf(const Dc& dc, const QRegion& r) { return RegionKind(r & dc.DeviceClip()); }

// Sets *out to value when out is given.
template <class T>
void Give(T* out, const T& value) {
  if (out) *out = value;
}

}  // namespace

HDC CreateCompatibleDC(HDC dc) {
  if (dc && !GetDc(dc)) return {};
  return NewDc(Dc::Type::Memory, nullptr);
}

BOOL DeleteDC(HDC dc) {
  auto object = GetDc(dc);
  if (!object || object->type == Dc::Type::Window) {
    if (object) SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Unregister(dc.Value());
  return TRUE;
}

HDC GetDC(std::nullptr_t) {
  auto surface = Surface::Create(1, 1, 32);
  return surface ? NewDc(Dc::Type::Screen, surface) : HDC();
}

int ReleaseDC(std::nullptr_t, HDC dc) {
  auto object = GetDc(dc);
  if (!object || object->type != Dc::Type::Screen) {
    if (object) SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  Unregister(dc.Value());
  return 1;
}

int SaveDC(HDC dc) {
  auto d = GetDc(dc);
  if (!d) return 0;
  d->saved.push_back(d->state);
  Hold(d->saved.back(), +1);
  return int(d->saved.size());
}

BOOL RestoreDC(HDC dc, int savedDc) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  const int depth = int(d->saved.size());
  const int level = savedDc < 0 ? depth + 1 + savedDc : savedDc;
  if (savedDc == 0 || level < 1 || level > depth) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Hold(d->state, -1);
  d->state = std::move(d->saved[size_t(level - 1)]);
  for (size_t i = size_t(level); i < d->saved.size(); ++i) Hold(d->saved[i], -1);
  d->saved.resize(size_t(level - 1));
  if (d->type == Dc::Type::Memory && d->state.bitmapObject) d->UseBitmap(d->state.bitmapObject);
  return TRUE;
}

// ---- State -----------------------------------------------------------------------------------

namespace {

template <class T, class Setter>
T SetState(HDC dc, T failure, Setter set) {
  auto d = GetDc(dc);
  return d ? set(d->state) : failure;
}

template <class T>
T Swap(T& field, T value) {
  T old = field;
  field = value;
  return old;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF c) {
  return SetState(dc, CLR_INVALID, [&](DcState& s) { return Swap(s.textColor, c & 0xFFFFFF); });
}
COLORREF GetTextColor(HDC dc) {
  return SetState(dc, CLR_INVALID, [](DcState& s) { return s.textColor; });
}
COLORREF SetBkColor(HDC dc, COLORREF c) {
  return SetState(dc, CLR_INVALID, [&](DcState& s) { return Swap(s.bkColor, c & 0xFFFFFF); });
}
COLORREF GetBkColor(HDC dc) {
  return SetState(dc, CLR_INVALID, [](DcState& s) { return s.bkColor; });
}

namespace {
int SetRanged(HDC dc, int value, int low, int high, int DcState::*field) {
  if (value < low || value > high) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return SetState(dc, 0, [&](DcState& s) { return Swap(s.*field, value); });
}
}  // namespace

int SetBkMode(HDC dc, int mode) { return SetRanged(dc, mode, TRANSPARENT, OPAQUE, &DcState::bkMode); }
int GetBkMode(HDC dc) { return SetState(dc, 0, [](DcState& s) { return s.bkMode; }); }
int SetROP2(HDC dc, int mode) { return SetRanged(dc, mode, R2_BLACK, R2_WHITE, &DcState::rop2); }
int GetROP2(HDC dc) { return SetState(dc, 0, [](DcState& s) { return s.rop2; }); }
int SetStretchBltMode(HDC dc, int mode) {
  return SetRanged(dc, mode, BLACKONWHITE, HALFTONE, &DcState::stretchMode);
}
int GetStretchBltMode(HDC dc) { return SetState(dc, 0, [](DcState& s) { return s.stretchMode; }); }
int SetMapMode(HDC dc, int mode) { return SetRanged(dc, mode, MM_TEXT, MM_LOMETRIC, &DcState::mapMode); }
int GetMapMode(HDC dc) { return SetState(dc, 0, [](DcState& s) { return s.mapMode; }); }

namespace {
BOOL SetPoint(HDC dc, POINT DcState::*field, POINT value, POINT* previous, bool relative) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  POINT& p = d->state.*field;
  Give(previous, p);
  p = relative ? POINT{FitInt(std::int64_t(p.X) + value.X), FitInt(std::int64_t(p.Y) + value.Y)} : value;
  return TRUE;
}
BOOL GetPoint(HDC dc, POINT DcState::*field, POINT* out) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  Give(out, d->state.*field);
  return TRUE;
}
}  // namespace

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) {
  return SetPoint(dc, &DcState::brushOrg, {x, y}, previous, false);
}
BOOL GetBrushOrgEx(HDC dc, POINT* origin) { return GetPoint(dc, &DcState::brushOrg, origin); }
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
  return SetPoint(dc, &DcState::windowOrg, {x, y}, previous, false);
}
BOOL GetWindowOrgEx(HDC dc, POINT* origin) { return GetPoint(dc, &DcState::windowOrg, origin); }
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous) {
  return SetPoint(dc, &DcState::windowOrg, {dx, dy}, previous, true);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  return SetPoint(dc, &DcState::viewportOrg, {x, y}, previous, false);
}
BOOL GetViewportOrgEx(HDC dc, POINT* origin) { return GetPoint(dc, &DcState::viewportOrg, origin); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) {
  return SetPoint(dc, &DcState::viewportOrg, {dx, dy}, previous, true);
}
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  return SetPoint(dc, &DcState::penPos, {x, y}, previous, false);
}
BOOL GetCurrentPositionEx(HDC dc, POINT* position) { return GetPoint(dc, &DcState::penPos, position); }

namespace {
BOOL MapPoints(HDC dc, POINT* points, int count, QPoint (Dc::*map)(int, int) const) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  if (count < 0 || (count > 0 && !points)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (int i = 0; i < count; ++i) {
    const QPoint p = ((*d).*map)(points[i].X, points[i].Y);
    points[i] = {p.x(), p.y()};
  }
  return TRUE;
}
}  // namespace

BOOL LPtoDP(HDC dc, POINT* points, int count) { return MapPoints(dc, points, count, &Dc::ToDevice); }
BOOL DPtoLP(HDC dc, POINT* points, int count) { return MapPoints(dc, points, count, &Dc::ToLogical); }

// ---- Clipping --------------------------------------------------------------------------------

namespace {

// The clip as it stands, or the whole DC area when there is none.
QRegion CurrentClip(const Dc& d) { return d.state.clip ? *d.state.clip : d.DeviceClip(); }

int SetClip(Dc& d, QRegion region) {
  d.state.clip = std::move(region);
  return KindOf(d, *d.state.clip);
}

}  // namespace

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  auto d = GetDc(dc);
  if (!d) return ERROR;
  return SetClip(*d, CurrentClip(*d) & d->ToDevice(RECT{left, top, right, bottom}));
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  auto d = GetDc(dc);
  if (!d) return ERROR;
  return SetClip(*d, CurrentClip(*d) - QRegion(d->ToDevice(RECT{left, top, right, bottom})));
}

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
  auto d = GetDc(dc);
  if (!d) return ERROR;
  if (!region) {
    if (mode != RGN_COPY) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return ERROR;
    }
    d->state.clip.reset();
    return KindOf(*d, d->DeviceClip());
  }
  auto r = GetRegion(region);
  if (!r) return ERROR;
  if (mode == RGN_COPY) return SetClip(*d, r->region);
  QRegion combined;
  if (!CombineRegions(CurrentClip(*d), r->region, mode, &combined)) return ERROR;
  return SetClip(*d, std::move(combined));
}

int GetClipBox(HDC dc, RECT* box) {
  auto d = GetDc(dc);
  if (!d || !box) {
    if (d) SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  const QRegion clip = d->DeviceClip();
  if (clip.isEmpty()) {
    *box = {};
    return NULLREGION;
  }
  *box = d->ToLogical(clip.boundingRect());
  return RegionKind(clip);
}

int GetClipRgn(HDC dc, HRGN region) {
  auto d = GetDc(dc);
  auto r = d ? GetRegion(region) : nullptr;
  if (!r) return -1;
  if (!d->state.clip) return 0;
  r->region = *d->state.clip;
  return 1;
}

// ---- Selection -------------------------------------------------------------------------------

namespace {

template <class H, class T>
HGDIOBJ Replace(H& handle, std::shared_ptr<T>& object, H newHandle, std::shared_ptr<T> newObject) {
  const H old = handle;
  if (object) object->selected -= 1;
  newObject->selected += 1;
  handle = newHandle;
  object = std::move(newObject);
  return old;
}

}  // namespace

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  auto d = GetDc(dc);
  if (!d) return {};
  auto o = LookupAny(object.Value());
  if (!o) return {};
  DcState& s = d->state;
  switch (o->Kind()) {
    case GdiKind::Pen:
      return Replace(s.pen, s.penObject, HPEN(object), std::static_pointer_cast<PenObject>(o));
    case GdiKind::Brush:
      return Replace(s.brush, s.brushObject, HBRUSH(object), std::static_pointer_cast<BrushObject>(o));
    case GdiKind::Font:
      return Replace(s.font, s.fontObject, HFONT(object), o);
    case GdiKind::Bitmap: {
      auto bitmap = std::static_pointer_cast<BitmapObject>(o);
      // A bitmap lives in one memory DC at a time (stock ones excepted); this DC's own states,
      // current and saved, may hold it already.
      int own = s.bitmapObject == bitmap ? 1 : 0;
      for (const DcState& saved : d->saved) own += saved.bitmapObject == bitmap ? 1 : 0;
      if (d->type != Dc::Type::Memory || (bitmap->selected > own && !bitmap->stock)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return {};
      }
      d->UseBitmap(bitmap);
      return Replace(s.bitmap, s.bitmapObject, HBITMAP(object), std::move(bitmap));
    }
    case GdiKind::Region:
      return HGDIOBJ(std::uint64_t(SelectClipRgn(dc, HRGN(object))));
    default:
      SetLastError(ERROR_INVALID_HANDLE);
      return {};
  }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  auto d = GetDc(dc);
  if (!d) return {};
  switch (type) {
    case OBJ_PEN: return d->state.pen;
    case OBJ_BRUSH: return d->state.brush;
    case OBJ_FONT: return d->state.font;
    case OBJ_BITMAP: return d->state.bitmap;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return {};
  }
}

}  // namespace pl
