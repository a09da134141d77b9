// The classic frame: borders, edges, the caption (gradient, icon, bold Tahoma text, buttons)
// and the scroll bars, drawn with GDI calls on the window DC.

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/win/impl/NonClientParts.h"

namespace pl::impl {
namespace {


// Brushes and a font made for one paint and deleted after it.
class Tools {
 public:
  ~Tools() {
    for (HGDIOBJ o : objects_) DeleteObject(o);
  }
  HBRUSH Solid(COLORREF c) { return Keep(CreateSolidBrush(c)); }
  HBRUSH Sys(int index) { return GetSysColorBrush(index); }
  // The classic track: a checker of button highlight and face.
  HBRUSH Checker() {
    static const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);
    return Keep(brush);
  }
  HFONT CaptionFont() {
    return Keep(CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
  }

 private:
  template <class H>
  H Keep(H h) {
    if (h) objects_.push_back(h);
    return h;
  }
  std::vector<HGDIOBJ> objects_;
};

void Fill(HDC dc, RECT r, HBRUSH brush) {
  if (!IsRectEmpty(&r)) FillRect(dc, &r, brush);
}

// Horizontal gradient from c0 at the left to c1 at the right, in runs of one colour.
void Gradient(HDC dc, Tools& tools, const RECT& r, COLORREF c0, COLORREF c1) {
  const int w = r.Width();
  if (w <= 0 || r.Height() <= 0) return;
  auto at = [&](int x) {
    auto mix = [&](int a, int b) { return a + MulDiv(b - a, x, std::max(w - 1, 1)); };
    return RGB(mix(GetRValue(c0), GetRValue(c1)), mix(GetGValue(c0), GetGValue(c1)),
               mix(GetBValue(c0), GetBValue(c1)));
  };
  int start = 0;
  COLORREF color = at(0);
  for (int x = 1; x <= w; ++x) {
    const COLORREF next = x < w ? at(x) : ~color;
    if (next == color) continue;
    Fill(dc, {r.Left + start, r.Top, r.Left + x, r.Bottom}, tools.Solid(color));
    start = x;
    color = next;
  }
}

void PaintBorders(HDC dc, Tools& tools, const NcLayout& l, const RECT& window, bool active) {
  if (l.frame == 1) {
    FrameRect(dc, &window, tools.Sys(COLOR_WINDOWFRAME));
  } else if (l.frame >= 3) {
    RECT r = window;
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    r = {window.Left + 2, window.Top + 2, window.Right - 2, window.Bottom - 2};
    HBRUSH ring = tools.Sys(l.frame == 4 ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                         : COLOR_BTNFACE);
    for (int i = 2; i < l.frame; ++i) {
      FrameRect(dc, &r, ring);
      InflateRect(&r, -1, -1);
    }
  }
  if (l.captionHeight > 0)  // the line under the caption
    Fill(dc, {l.caption.Left, l.caption.Bottom, l.caption.Right, l.inner.Top},
         tools.Sys(COLOR_BTNFACE));
  if (l.edge > 0) {
    RECT r = l.inner;
    if (l.edge >= 2) {
      DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    if (l.edge != 2) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  }
}

void PaintButtons(HDC dc, HWND hwnd, const Wnd& w, const NcLayout& l) {
  const NcPressed& pressed = Pressed();
  auto state = [&](LRESULT hit) {
    return (pressed.hwnd == hwnd && pressed.button == hit) ? DFCS_PUSHED : 0u;
  };
  if (!IsRectEmpty(&l.closeButton)) {
    RECT r = l.closeButton;
    DrawFrameControl(dc, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE | state(HTCLOSE));
  }
  if (!IsRectEmpty(&l.maxButton)) {
    RECT r = l.maxButton;
    const UINT glyph = w.maximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX;
    DrawFrameControl(dc, &r, DFC_CAPTION,
                     glyph | state(HTMAXBUTTON) | ((w.style & WS_MAXIMIZEBOX) ? 0 : DFCS_INACTIVE));
  }
  if (!IsRectEmpty(&l.minButton)) {
    RECT r = l.minButton;
    const UINT glyph = w.minimized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN;
    DrawFrameControl(dc, &r, DFC_CAPTION,
                     glyph | state(HTMINBUTTON) | ((w.style & WS_MINIMIZEBOX) ? 0 : DFCS_INACTIVE));
  }
}

HICON CaptionIcon(HWND hwnd) {
  HICON icon(static_cast<std::uint64_t>(SendMessage(hwnd, WM_GETICON, ICON_SMALL, 0)));
  if (!icon) icon = HICON(static_cast<std::uint64_t>(GetClassLongPtr(hwnd, GCLP_HICON)));
  return icon;
}

// The caption bar, icon and text (WM_GETICON and WM_GETTEXT are sent; only the layout is used).
void PaintCaption(HDC dc, Tools& tools, HWND hwnd, const NcLayout& l, bool active) {
  if (l.captionHeight == 0) return;
  Gradient(dc, tools, l.caption,
           GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION),
           GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION));
  int left = l.caption.Left + 2;
  if (!IsRectEmpty(&l.icon)) {
    if (HICON icon = CaptionIcon(hwnd))
      DrawIconEx(dc, l.icon.Left, l.icon.Top, icon, l.icon.Width(), l.icon.Height(), 0, nullptr,
                 DI_NORMAL);
    left = l.icon.Right + 2;
  }
  int right = l.caption.Right - 2;
  for (const RECT* b : {&l.minButton, &l.maxButton, &l.closeButton})
    if (!IsRectEmpty(b)) right = std::min(right, b->Left - 2);
  const String text = GetWindowText(hwnd);
  RECT textRect{left, l.caption.Top, right, l.caption.Bottom};
  if (!text.empty() && textRect.Right > textRect.Left) {
    HGDIOBJ oldFont = SelectObject(dc, tools.CaptionFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawText(dc, text, -1, &textRect,
             DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
  }
}

void PaintBar(HDC dc, Tools& tools, HWND hwnd, const Wnd& w, const NcLayout& l, int bar) {
  const RECT rect = ScrollBarRect(l, bar);
  if (IsRectEmpty(&rect)) return;
  const NcPressed& pressed = Pressed();
  const bool mine = pressed.hwnd == hwnd && pressed.bar == bar;
  const int* track = (mine && pressed.dragging) ? &pressed.trackPos : nullptr;
  const ScrollBarData& data = w.scroll[bar];
  const SbGeometry g = ScrollBarGeometry(rect, bar == SB_VERT, data, track);
  auto pushed = [&](SbPart part) { return mine && pressed.part == part; };
  const UINT vertical = bar == SB_VERT;
  auto arrow = [&](RECT r, UINT glyph, SbPart part, UINT disabledBit) {
    if (IsRectEmpty(&r)) return;
    UINT s = glyph;
    if (pushed(part)) s |= DFCS_PUSHED | DFCS_FLAT;
    if (!g.enabled || (data.disabledArrows & disabledBit)) s |= DFCS_INACTIVE;
    DrawFrameControl(dc, &r, DFC_SCROLL, s);
  };
  arrow(g.arrowUp, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, SbPart::LineUp, ESB_DISABLE_LTUP);
  arrow(g.arrowDown, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, SbPart::LineDown,
        ESB_DISABLE_RTDN);
  SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
  SetBkColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  HBRUSH checker = tools.Checker();
  HBRUSH dark = tools.Sys(COLOR_3DDKSHADOW);
  Fill(dc, g.pageUp, pushed(SbPart::PageUp) ? dark : checker);
  Fill(dc, g.pageDown, pushed(SbPart::PageDown) ? dark : checker);
  if (!IsRectEmpty(&g.thumb)) {
    RECT r = g.thumb;
    Fill(dc, r, tools.Sys(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
  }
}

struct WindowDc {
  HWND hwnd;
  HDC dc;
  WindowDc(HWND h, HRGN clip)
      : hwnd(h),
        dc(clip ? GetDCEx(h, clip, DCX_WINDOW | DCX_INTERSECTRGN) : GetWindowDC(h)) {}
  ~WindowDc() {
    if (dc) ReleaseDC(hwnd, dc);
  }
};

// Runs paint(dc, tools, wnd copy, layout) on the window DC when the window has pixels.
template <class F>
void WithFrameDc(HWND hwnd, HRGN clip, F paint) {
  Wnd* w = FindWnd(hwnd);
  if (!w || !Backing(*w) || !IsVisibleChain(*w)) return;
  const Wnd copy = *w;
  const NcLayout layout = LayoutOf(copy);
  WindowDc wdc(hwnd, clip);
  if (!wdc.dc) return;
  ExcludeClipRect(wdc.dc, layout.client.Left, layout.client.Top, layout.client.Right,
                  layout.client.Bottom);
  Tools tools;
  paint(wdc.dc, tools, copy, layout);
}

}  // namespace

NcPressed& Pressed() {
  static NcPressed pressed;
  return pressed;
}

void ForgetFrame(HWND hwnd) {
  if (Pressed().hwnd == hwnd) Pressed() = NcPressed{};
}

void PaintFrame(HWND hwnd, HRGN clip) {
  const Wnd* w = PeekWnd(hwnd);
  if (!w) return;
  const NcLayout l = LayoutOf(*w);
  const bool bars = !IsRectEmpty(&l.vscroll) || !IsRectEmpty(&l.hscroll);
  if (l.frame == 0 && l.captionHeight == 0 && l.edge == 0 && !bars) return;  // nothing to draw
  WithFrameDc(hwnd, clip, [&](HDC dc, Tools& tools, const Wnd& w, const NcLayout& l) {
    const RECT window{0, 0, w.window.Width(), w.window.Height()};
    const bool active = w.frameActive;
    PaintBorders(dc, tools, l, window, active);
    PaintCaption(dc, tools, hwnd, l, active);
    PaintButtons(dc, hwnd, w, l);
    PaintBar(dc, tools, hwnd, w, l, SB_HORZ);
    PaintBar(dc, tools, hwnd, w, l, SB_VERT);
    Fill(dc, l.grip, tools.Sys(COLOR_BTNFACE));
  });
}

void PaintScrollBar(HWND hwnd, int bar) {
  WithFrameDc(hwnd, nullptr, [&](HDC dc, Tools& tools, const Wnd& w, const NcLayout& l) {
    PaintBar(dc, tools, hwnd, w, l, bar);
  });
}

void PaintCaptionButtons(HWND hwnd) {
  WithFrameDc(hwnd, nullptr, [&](HDC dc, Tools&, const Wnd& w, const NcLayout& l) {
    PaintButtons(dc, hwnd, w, l);
  });
}

}  // namespace pl::impl
