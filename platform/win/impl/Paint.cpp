// Painting: window DCs over the backing images, the update region, paint and erase.
#include <map>

#include "platform/gfx/impl/Dc.h"
#include "platform/gfx/impl/Objects.h"
#include "platform/win/impl/Widget.h"
#include "platform/win/impl/WndInternal.h"

namespace pl::impl {
namespace {

// The DCs handed out for windows: DC id → its window.
std::map<std::uint64_t, HWND>& WindowDcs() {
  static std::map<std::uint64_t, HWND> dcs;
  return dcs;
}

HWND& LockedWindow() {
  static HWND locked;
  return locked;
}

QRect ClientQRect(const Wnd& w) { return QRect(0, 0, w.client.Width(), w.client.Height()); }

// A rect as a region (null: the whole client); a region's box as a rect (empty: all zero).
QRegion AreaOf(const Wnd& w, const RECT* rect) {
  return rect ? QRegion(rect->Left, rect->Top, rect->Width(), rect->Height()) : QRegion(ClientQRect(w));
}

RECT BoxOf(const QRegion& region) {
  if (region.isEmpty()) return {};
  const QRect box = region.boundingRect();
  return {box.left(), box.top(), box.right() + 1, box.bottom() + 1};
}

// Sends the WM_NCPAINT a frame change left owed; returns the window again, or null once a
// handler destroyed it.
Wnd* PaintPendingFrame(HWND hwnd, Wnd* w) {
  if (!w->framePending) return w;
  w->framePending = false;
  SendMessage(hwnd, WM_NCPAINT, 1, 0);
  return PeekWnd(hwnd);
}

std::shared_ptr<Surface> SurfaceOf(Wnd& w) {
  std::shared_ptr<Surface>& backing = Backing(w);
  if (!backing) backing = std::make_shared<Surface>();
  return backing;
}

// A DC on the backing image: the whole window, or the client part.
HDC MakeWindowDc(Wnd& w, bool whole) {
  HDC dc = NewDc(Dc::Type::Window, SurfaceOf(w));
  auto d = GetDc(dc);
  if (!d) return {};
  if (whole) {
    d->limit = QRect(0, 0, w.window.Width(), w.window.Height());
  } else {
    d->offset = QPoint(w.client.Left, w.client.Top);
    d->limit = QRect(w.client.Left, w.client.Top, w.client.Width(), w.client.Height());
  }
  WindowDcs()[dc.Value()] = w.handle;
  ++w.openDcs;
  return dc;
}

bool FreeWindowDc(HWND hwnd, HDC dc) {
  auto& dcs = WindowDcs();
  auto it = dcs.find(dc.Value());
  if (it == dcs.end() || it->second != hwnd) return false;
  dcs.erase(it);
  QRect shown;
  if (auto d = GetDc(dc); d && d->limit) shown = *d->limit;
  Unregister(dc.Value());
  if (Wnd* w = PeekWnd(hwnd)) {
    --w->openDcs;
    if (shown.isValid()) ShowBacking(*w, &shown);
    else ShowBacking(*w);
  }
  return true;
}

QRegion RegionOf(HRGN region) {
  auto r = GetRegion(region);
  return r ? r->region : QRegion();
}

void EraseNow(HWND hwnd) {
  Wnd* w = PeekWnd(hwnd);
  if (!w || !(w = PaintPendingFrame(hwnd, w)) || !w->erasePending) return;
  w->erasePending = false;
  HDC dc = MakeWindowDc(*w, false);
  if (auto d = GetDc(dc)) d->state.clip = w->update & ClientQRect(*w);
  SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(dc.Value()), 0);
  FreeWindowDc(hwnd, dc);
}

void Invalidate(Wnd& w, const QRegion& area, bool erase) {
  w.update += area & ClientQRect(w);
  if (erase) w.erasePending = true;
}

void Validate(Wnd& w, const QRegion& area) {
  w.update -= area;
  if (w.update.isEmpty()) w.erasePending = false;
}

// A visible sibling above child `c` of `p` hides it entirely.
bool HiddenBySiblingAbove(const Wnd& c, const Wnd& p) {
  for (HWND s : p.children) {
    if (s == c.handle) return false;
    const Wnd* o = PeekWnd(s);
    if (o && (o->style & WS_VISIBLE) && !o->minimized && !o->region &&
        !(o->exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) && o->window.Left <= c.window.Left &&
        o->window.Top <= c.window.Top && o->window.Right >= c.window.Right &&
        o->window.Bottom >= c.window.Bottom)
      return true;
  }
  return false;
}

// A child window (or one inside it) that a visible sibling above hides entirely, such as a
// maximized MDI child under another, waits with its update region until it shows again.
// ownLevel: the parents are known to show, so only the window's own siblings count.
bool CoveredBySibling(const Wnd& w, bool ownLevel = false) {
  for (const Wnd* c = &w; c && (c->style & WS_CHILD);) {
    const Wnd* p = PeekWnd(c->parent);
    if (!p) return false;
    if (HiddenBySiblingAbove(*c, *p)) return true;
    if (ownLevel) return false;
    c = p;
  }
  return false;
}

// The part of a window's client (client coordinates) that no visible sibling above it, nor above
// one of its parents, hides: where its paint shows. The update region beyond it waits until the
// window shows there (as a covered window waits whole).
QRegion VisibleClient(const Wnd& w) {
  QRegion visible(ClientQRect(w));
  QPoint origin(-w.client.Left, -w.client.Top);  // c's window origin in w's client coordinates
  for (const Wnd* c = &w; c && (c->style & WS_CHILD);) {
    const Wnd* p = PeekWnd(c->parent);
    if (!p) break;
    const QPoint shift = origin - QPoint(c->window.Left, c->window.Top);  // p's client → w's client
    for (HWND s : p->children) {
      if (s == c->handle) break;
      const Wnd* o = PeekWnd(s);
      if (!o || !(o->style & WS_VISIBLE) || o->minimized || (o->exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)))
        continue;
      const QRect box = QRect(o->window.Left, o->window.Top, o->window.Width(), o->window.Height()).translated(shift);
      if (!visible.intersects(box)) continue;
      if (o->region) visible -= o->regionMask.translated(box.topLeft());
      else visible -= box;
      if (visible.isEmpty()) return visible;
    }
    origin = shift - QPoint(p->client.Left, p->client.Top);
    c = p;
  }
  return visible;
}

// WM_PAINT calls at most for one paint of a window (see PaintNow).
constexpr int kPaintPasses = 3;

bool HasVisibleUpdate(const Wnd& w) { return !w.update.isEmpty() && w.update.intersects(VisibleClient(w)); }

// Paints hwnd and the windows inside it that show; parentShows: the walk came down from the
// parent, whose own cover is settled.
void PaintTree(HWND hwnd, bool parentShows = false) {
  const Wnd* cw = PeekWnd(hwnd);
  if (!cw || CoveredBySibling(*cw, parentShows)) return;
  // A window whose update region lies where it is hidden waits (UpdateWindow still paints it).
  if (cw->framePending || cw->internalPaint || HasVisibleUpdate(*cw)) PaintNow(hwnd);
  Wnd* w = PeekWnd(hwnd);  // the paint may have destroyed it
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) PaintTree(c, true);
}

}  // namespace

void DropWindowDcs(HWND hwnd) {
  auto& dcs = WindowDcs();
  for (auto it = dcs.begin(); it != dcs.end();) {
    if (it->second == hwnd) {
      Unregister(it->first);
      it = dcs.erase(it);
    } else {
      ++it;
    }
  }
  if (LockedWindow() == hwnd) LockedWindow() = {};
}

void PaintNow(HWND hwnd) {
  Wnd* w = PeekWnd(hwnd);
  if (!w || !IsVisibleChain(*w) || !w->redraw || w->perPixel) return;
  if (!(w = PaintPendingFrame(hwnd, w))) return;
  if (w->update.isEmpty() && !w->internalPaint) return;
  // A window resized while it painted (a list whose scroll bar went in its paint) is painted again
  // where the resize and its WM_SIZE invalidated it, a few times at most.
  for (int pass = 0; pass < kPaintPasses; ++pass) {
    w->painting = true;
    w->resizedWhilePainting = false;
    SendMessage(hwnd, WM_PAINT, 0, 0);
    if (!(w = PeekWnd(hwnd))) return;
    w->painting = false;
    const QRegion again = w->resizedWhilePainting ? (w->update & VisibleClient(*w)) : QRegion();
    w->resizedWhilePainting = false;
    // A procedure that neither began a paint nor passed WM_PAINT on would be asked forever.
    if (!w->update.isEmpty()) w->update = (w->update & ClientQRect(*w)) - VisibleClient(*w);
    w->erasePending = w->erasePending && !w->update.isEmpty();
    w->internalPaint = false;
    if (again.isEmpty() || pass + 1 == kPaintPasses || !IsVisibleChain(*w) || !w->redraw) break;
    w->update += again;
    w->erasePending = true;
  }
}

}  // namespace pl::impl

namespace pl {

using namespace impl;

HDC GetDC(HWND hwnd) {
  CheckUiThread("GetDC");
  if (!hwnd) return GetDC(nullptr);
  Wnd* w = FindWnd(hwnd);
  return w ? MakeWindowDc(*w, false) : HDC();
}

HDC GetWindowDC(HWND hwnd) {
  CheckUiThread("GetWindowDC");
  if (!hwnd) return GetDC(nullptr);
  Wnd* w = FindWnd(hwnd);
  return w ? MakeWindowDc(*w, true) : HDC();
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  CheckUiThread("GetDCEx");
  if (!hwnd) return GetDC(nullptr);
  Wnd* w = FindWnd(hwnd);
  if (!w) return {};
  bool whole = (flags & DCX_WINDOW) != 0;
  HDC dc = MakeWindowDc(*w, whole);
  auto d = GetDc(dc);
  bool all = clip.Value() == 1;
  if (d && !all && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    RECT screen = ScreenRect(*w);
    POINT origin = whole ? POINT{screen.Left, screen.Top} : ClientOriginOnScreen(*w);
    QRegion region = RegionOf(clip).translated(-origin.X, -origin.Y);
    QRegion full(whole ? QRect(0, 0, w->window.Width(), w->window.Height()) : ClientQRect(*w));
    d->state.clip = (flags & DCX_INTERSECTRGN) ? (full & region) : (full - region);
  }
  return dc;
}

int ReleaseDC(HWND hwnd, HDC dc) {
  CheckUiThread("ReleaseDC");
  if (!hwnd && !WindowDcs().count(dc.Value())) return ReleaseDC(nullptr, dc);
  if (!hwnd) hwnd = WindowDcs()[dc.Value()];
  if (!FreeWindowDc(hwnd, dc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  CheckUiThread("BeginPaint");
  Wnd* w = FindWnd(hwnd);
  if (!w || !ps) return {};
  if (!(w = PaintPendingFrame(hwnd, w))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return {};
  }
  // The hidden part of the update region stays for when it shows (and its erase with it).
  const QRegion update = w->update & ClientQRect(*w);
  QRegion area = update;
  if (!update.isEmpty()) area &= VisibleClient(*w);
  bool erase = w->erasePending;
  w->update = update - area;
  w->erasePending = erase && !w->update.isEmpty();
  w->internalPaint = false;
  HDC dc = MakeWindowDc(*w, false);
  if (auto d = GetDc(dc)) d->state.clip = area;
  ps->hdc = dc;
  ps->rcPaint = BoxOf(area);
  ps->fErase = FALSE;
  if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(dc.Value()), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  CheckUiThread("EndPaint");
  if (!ps) return FALSE;
  return FreeWindowDc(hwnd, ps->hdc) ? TRUE : FALSE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  CheckUiThread("InvalidateRect");
  if (!hwnd) {
    for (HWND h : TopLevels()) InvalidateRect(h, nullptr, erase);
    return TRUE;
  }
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  Invalidate(*w, AreaOf(*w, rect), erase);
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  CheckUiThread("InvalidateRgn");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  Invalidate(*w, region ? RegionOf(region) : QRegion(ClientQRect(*w)), erase);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  CheckUiThread("ValidateRect");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  Validate(*w, AreaOf(*w, rect));
  return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
  CheckUiThread("ValidateRgn");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  Validate(*w, region ? RegionOf(region) : QRegion(ClientQRect(*w)));
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  CheckUiThread("GetUpdateRect");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = BoxOf(w->update);
  bool any = !w->update.isEmpty();
  if (erase && any) EraseNow(hwnd);
  return any ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
  CheckUiThread("GetUpdateRgn");
  Wnd* w = FindWnd(hwnd);
  auto r = GetRegion(region);
  if (!w || !r) return 0;
  r->region = w->update;
  if (erase && !w->update.isEmpty()) EraseNow(hwnd);
  return RegionKind(r->region);
}

BOOL UpdateWindow(HWND hwnd) {
  CheckUiThread("UpdateWindow");
  if (!FindWnd(hwnd)) return FALSE;
  PaintNow(hwnd);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  CheckUiThread("RedrawWindow");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  QRegion area = region ? RegionOf(region) : AreaOf(*w, rect);
  if (flags & RDW_INVALIDATE) {
    Invalidate(*w, area, flags & RDW_ERASE);
    if (flags & RDW_FRAME) w->framePending = true;
    if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
  }
  if (flags & RDW_VALIDATE) {
    Validate(*w, area);
    if (flags & RDW_NOFRAME) w->framePending = false;
    if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
  }
  if (flags & RDW_NOERASE) w->erasePending = false;
  if (flags & RDW_ALLCHILDREN) {
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
      Wnd* cw = PeekWnd(c);
      if (!cw) continue;
      QRegion sub = area.translated(-(cw->window.Left + cw->client.Left), -(cw->window.Top + cw->client.Top));
      HRGN r = NewRegion(sub);
      RedrawWindow(c, nullptr, r, flags & ~(RDW_UPDATENOW | RDW_ERASENOW));
      DeleteObject(r);
    }
  }
  if (flags & RDW_UPDATENOW) {
    if (flags & RDW_ALLCHILDREN) PaintTree(hwnd);
    else PaintNow(hwnd);
  } else if (flags & RDW_ERASENOW) {
    EraseNow(hwnd);
  }
  return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd) {
  CheckUiThread("LockWindowUpdate");
  HWND& locked = LockedWindow();
  if (hwnd) {
    Wnd* w = FindWnd(hwnd);
    if (!w || (locked && locked != hwnd)) return FALSE;
    locked = hwnd;
    if (w->frame) w->frame->setUpdatesEnabled(false);
    return TRUE;
  }
  if (Wnd* w = PeekWnd(locked); w && w->frame) {
    w->frame->setUpdatesEnabled(true);
    ShowBacking(*w);
  }
  locked = {};
  return TRUE;
}

bool NeedsPaint(HWND hwnd) {
  CheckUiThread("NeedsPaint");
  Wnd* w = PeekWnd(hwnd);
  return w && IsVisibleChain(*w) && w->redraw && !w->perPixel && !CoveredBySibling(*w) &&
         (w->framePending || w->internalPaint || HasVisibleUpdate(*w));
}

void PaintPendingWindows() {
  CheckUiThread("PaintPendingWindows");
  std::vector<HWND> list = TopLevels();
  for (HWND h : list) PaintTree(h);
}

}  // namespace pl
