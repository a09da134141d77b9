// The classic 3-D look: DrawEdge, DrawFrameControl and DrawFocusRect.

#include <algorithm>

#include "platform/gfx/impl/GdiRaster.h"

namespace pl {

using namespace impl;

namespace {

void FillDevice(Dc& d, const QRect& r, COLORREF color) {
  FillDeviceRect(d, r, Paint{nullptr, color, R2_COPYPEN});
}

// One ring of an edge: top/left lines in `tl`, bottom/right in `br` (these own the corners they
// share), only on the sides in `sides`; shrinks r past the lines drawn.
void Ring(Dc& d, QRect* r, UINT sides, COLORREF tl, COLORREF br) {
  const QRect a = *r;
  if (a.isEmpty()) return;
  if (sides & BF_LEFT) FillDevice(d, QRect(a.left(), a.top(), 1, a.height() - 1), tl);
  if (sides & BF_TOP) FillDevice(d, QRect(a.left(), a.top(), a.width() - 1, 1), tl);
  if (sides & BF_RIGHT) FillDevice(d, QRect(a.right(), a.top(), 1, a.height()), br);
  if (sides & BF_BOTTOM) FillDevice(d, QRect(a.left(), a.bottom(), a.width(), 1), br);
  r->adjust(sides & BF_LEFT ? 1 : 0, sides & BF_TOP ? 1 : 0, sides & BF_RIGHT ? -1 : 0,
            sides & BF_BOTTOM ? -1 : 0);
}

// Draws an edge in device coordinates; returns the interior.
QRect Edge(Dc& d, QRect r, UINT edge, UINT flags) {
  const UINT sides = flags & BF_RECT;
  COLORREF outerTl = 0, outerBr = 0, innerTl = 0, innerBr = 0;
  if (flags & BF_MONO) {
    outerTl = outerBr = GetSysColor(COLOR_WINDOWFRAME);
    innerTl = innerBr = GetSysColor(COLOR_WINDOW);
  } else if (flags & BF_FLAT) {
    outerTl = outerBr = GetSysColor(COLOR_3DSHADOW);
    innerTl = innerBr = GetSysColor(COLOR_3DFACE);
  } else {
    if (edge & BDR_RAISEDOUTER) {
      outerTl = GetSysColor(COLOR_3DLIGHT);
      outerBr = GetSysColor(COLOR_3DDKSHADOW);
    } else {
      outerTl = GetSysColor(COLOR_3DSHADOW);
      outerBr = GetSysColor(COLOR_3DHILIGHT);
    }
    if (edge & BDR_RAISEDINNER) {
      innerTl = GetSysColor(COLOR_3DHILIGHT);
      innerBr = GetSysColor(COLOR_3DSHADOW);
    } else {
      innerTl = GetSysColor(COLOR_3DDKSHADOW);
      innerBr = GetSysColor(COLOR_3DLIGHT);
    }
  }
  if (edge & BDR_OUTER) Ring(d, &r, sides, outerTl, outerBr);
  if (edge & BDR_INNER) Ring(d, &r, sides, innerTl, innerBr);
  if (flags & BF_MIDDLE)
    FillDevice(d, r, GetSysColor(flags & (BF_FLAT | BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
  return r;
}

QRect CenteredSquare(const QRect& r) {
  const int side = std::min(r.width(), r.height());
  return QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
}

COLORREF GlyphColor(UINT state) {
  return GetSysColor(state & DFCS_INACTIVE ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
}

void CheckMark(Dc& d, const QRect& box, COLORREF color) {
  // Columns of a 7 × 7 tick: the top row of each 3-pixel-tall stroke.
  static constexpr int kTop[7] = {2, 3, 4, 3, 2, 1, 0};
  const int x0 = box.left() + (box.width() - 7) / 2, y0 = box.top() + (box.height() - 7) / 2;
  for (int i = 0; i < 7; ++i) FillDevice(d, QRect(x0 + i, y0 + kTop[i], 1, 3), color);
}

void CheckBox(Dc& d, const QRect& r, UINT state) {
  const QRect box = CenteredSquare(r);
  QRect inner = (state & (DFCS_FLAT | DFCS_MONO))
                    ? Edge(d, box, BDR_SUNKENOUTER, BF_RECT | BF_FLAT)
                    : Edge(d, box, EDGE_SUNKEN, BF_RECT);
  FillDevice(d, inner, GetSysColor(state & (DFCS_INACTIVE | DFCS_PUSHED) ? COLOR_3DFACE : COLOR_WINDOW));
  if (state & DFCS_CHECKED) CheckMark(d, inner, GlyphColor(state));
}

void RadioButton(Dc& d, const QRect& r, UINT state) {
  const QRect box = CenteredSquare(r);
  const QRect limit = d.DeviceClip().boundingRect();
  const Coverage outer = EllipseCoverage(box, limit);
  const Coverage ring1 = outer.Outline(1, 1);
  const Coverage rest = outer.Minus(ring1);
  const Coverage ring2 = rest.Outline(1, 1);
  const Coverage middle = rest.Minus(ring2);
  const QPoint c = box.center();
  // Upper-left half of a ring in one colour, lower-right in the other.
  auto half = [&](const Coverage& ring, bool upper) {
    Coverage out(ring.Box());
    for (int y = ring.Box().top(); y <= ring.Box().bottom(); ++y)
      for (int x = ring.Box().left(); x <= ring.Box().right(); ++x)
        if (ring.At(x, y) && ((x - c.x()) + (y - c.y()) < 0) == upper) out.Set(x, y, 1);
    return out;
  };
  const bool flat = state & (DFCS_FLAT | DFCS_MONO);
  Fill(d, half(ring1, true), Paint{nullptr, GetSysColor(COLOR_3DSHADOW), R2_COPYPEN});
  Fill(d, half(ring1, false), Paint{nullptr, GetSysColor(flat ? COLOR_3DSHADOW : COLOR_3DHILIGHT), R2_COPYPEN});
  const COLORREF face = GetSysColor(state & (DFCS_INACTIVE | DFCS_PUSHED) ? COLOR_3DFACE : COLOR_WINDOW);
  Fill(d, half(ring2, true), Paint{nullptr, flat ? face : GetSysColor(COLOR_3DDKSHADOW), R2_COPYPEN});
  Fill(d, half(ring2, false), Paint{nullptr, flat ? face : GetSysColor(COLOR_3DLIGHT), R2_COPYPEN});
  Fill(d, middle, Paint{nullptr, face, R2_COPYPEN});
  if (state & DFCS_CHECKED) {
    const int dot = std::max(2, box.width() / 3);
    const QRect dotBox(c.x() - dot / 2 + (box.width() % 2 ? 0 : 1), c.y() - dot / 2 + (box.height() % 2 ? 0 : 1), dot, dot);
    Fill(d, EllipseCoverage(dotBox, limit), Paint{nullptr, GlyphColor(state), R2_COPYPEN});
  }
}

QRect PushButton(Dc& d, const QRect& r, UINT state) {
  if (state & (DFCS_FLAT | DFCS_MONO)) return Edge(d, r, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE | BF_FLAT);
  const UINT edge = state & (DFCS_PUSHED | DFCS_CHECKED) ? EDGE_SUNKEN : EDGE_RAISED;
  return Edge(d, r, edge, BF_RECT | BF_MIDDLE);
}

// A filled triangle pointing in `dir` (0 up, 1 down, 2 left, 3 right) centred in r.
void Arrow(Dc& d, const QRect& r, int dir, COLORREF color, int shift) {
  const int size = std::max(2, std::min(r.width(), r.height()) / 4);  // rows of the triangle
  const QPoint c = r.center() + QPoint(shift, shift);
  for (int i = 0; i < size; ++i) {
    const int len = 2 * i + 1;
    const int along = i - size / 2;
    switch (dir) {
      case 0: FillDevice(d, QRect(c.x() - i, c.y() + along, len, 1), color); break;
      case 1: FillDevice(d, QRect(c.x() - i, c.y() - along, len, 1), color); break;
      case 2: FillDevice(d, QRect(c.x() + along, c.y() - i, 1, len), color); break;
      default: FillDevice(d, QRect(c.x() - along, c.y() - i, 1, len), color); break;
    }
  }
}

void CaptionGlyph(Dc& d, const QRect& r, UINT kind, COLORREF color, int shift) {
  const int s = std::max(4, std::min(r.width(), r.height()) / 2);
  const QRect g(r.left() + (r.width() - s) / 2 + shift, r.top() + (r.height() - s) / 2 + shift, s, s);
  switch (kind) {
    case DFCS_CAPTIONCLOSE:
      for (int i = 0; i < s; ++i) {
        FillDevice(d, QRect(g.left() + i, g.top() + i, 2, 1), color);
        FillDevice(d, QRect(g.right() - i - 1, g.top() + i, 2, 1), color);
      }
      break;
    case DFCS_CAPTIONMIN:
      FillDevice(d, QRect(g.left(), g.bottom() - 1, s * 2 / 3, 2), color);
      break;
    case DFCS_CAPTIONMAX:
      FillDevice(d, QRect(g.left(), g.top(), s, 2), color);
      FillDevice(d, QRect(g.left(), g.top(), 1, s), color);
      FillDevice(d, QRect(g.right(), g.top(), 1, s), color);
      FillDevice(d, QRect(g.left(), g.bottom(), s, 1), color);
      break;
    default: {  // restore: two overlapping windows
      const int w = s * 2 / 3;
      const QRect back(g.right() - w + 1, g.top(), w, w), front(g.left(), g.bottom() - w + 1, w, w);
      for (const QRect& b : {back, front}) {
        FillDevice(d, QRect(b.left(), b.top(), b.width(), 2), color);
        FillDevice(d, QRect(b.left(), b.top(), 1, b.height()), color);
        FillDevice(d, QRect(b.right(), b.top(), 1, b.height()), color);
        FillDevice(d, QRect(b.left(), b.bottom(), b.width(), 1), color);
        if (b == back) FillDevice(d, front.adjusted(1, 2, -1, -1), GetSysColor(COLOR_3DFACE));
      }
      break;
    }
  }
}

}  // namespace

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const QRect inner = Edge(*d, d->ToDevice(*rect), edge, flags);
  if (flags & BF_ADJUST) {
    const RECT l = d->ToLogical(inner);
    *rect = {l.Left, l.Top, l.Left + inner.width(), l.Top + inner.height()};
  }
  return TRUE;
}

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const QRect r = d->ToDevice(*rect);
  const int shift = state & DFCS_PUSHED ? 1 : 0;
  switch (type) {
    case DFC_BUTTON:
      if (state & DFCS_BUTTONPUSH) PushButton(*d, r, state);
      else if (state & DFCS_BUTTONRADIO) RadioButton(*d, r, state);
      else CheckBox(*d, r, state);
      return TRUE;
    case DFC_SCROLL:
      if ((state & 0xFF) > DFCS_SCROLLRIGHT) break;
      Arrow(*d, PushButton(*d, r, state), int(state & 0xFF), GlyphColor(state), shift);
      return TRUE;
    case DFC_CAPTION:
      if ((state & 0xFF) > DFCS_CAPTIONRESTORE) break;
      CaptionGlyph(*d, PushButton(*d, r, state), state & 0xFF, GlyphColor(state), shift);
      return TRUE;
    default:
      break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const QRect r = d->ToDevice(*rect);
  if (r.isEmpty()) return TRUE;
  Coverage dots(r & d->DeviceClip().boundingRect());
  for (int y = dots.Box().top(); y <= dots.Box().bottom(); ++y)
    for (int x = dots.Box().left(); x <= dots.Box().right(); ++x) {
      const bool onFrame = x == r.left() || x == r.right() || y == r.top() || y == r.bottom();
      if (onFrame && ((x + y) & 1) == 0) dots.Set(x, y, 1);
    }
  Fill(*d, dots, Paint{nullptr, 0, R2_NOT});
  return TRUE;
}

}  // namespace pl
