// Frame geometry, hit testing and scroll bar geometry of the classic frame.

#include <algorithm>

#include "platform/win/impl/NonClientParts.h"
#include "platform/win/impl/WndInternal.h"

namespace pl::impl {
namespace {

constexpr int kCaption = 19, kToolCaption = 15, kMenuBar = 19, kScrollBar = 17;
constexpr int kCorner = 16;      // how far a corner's sizing area runs along the edges
constexpr int kMinThumb = 8;

int EdgeOf(DWORD exStyle) {
  return ((exStyle & WS_EX_CLIENTEDGE) ? 2 : 0) + ((exStyle & WS_EX_STATICEDGE) ? 1 : 0);
}

int CaptionOf(DWORD style, DWORD exStyle) {
  if ((style & WS_CAPTION) != WS_CAPTION) return 0;
  return (exStyle & WS_EX_TOOLWINDOW) ? kToolCaption : kCaption;
}

// A rect whose right and bottom never fall below its left and top.
RECT Normalized(RECT r) {
  r.Right = std::max(r.Right, r.Left);
  r.Bottom = std::max(r.Bottom, r.Top);
  return r;
}

RECT Deflate(RECT r, int d) { return Normalized({r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}); }

bool Inside(const RECT& r, POINT p) { return PtInRect(&r, p) != FALSE; }

void PlaceButtons(NcLayout& l, DWORD style, DWORD exStyle) {
  if (!(style & WS_SYSMENU) || l.captionHeight == 0) return;
  const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
  const int height = l.captionHeight - 5;  // 14, tool windows 10
  const int width = height + 2;
  const int top = l.caption.Top + 2;
  int right = l.caption.Right - 2;
  l.closeButton = Normalized({right - width, top, right, top + height});
  if (!tool && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
    right = l.closeButton.Left - 2;
    l.maxButton = Normalized({right - width, top, right, top + height});
    l.minButton = Normalized({l.maxButton.Left - width, top, l.maxButton.Left, top + height});
  }
  if (!tool && !(exStyle & WS_EX_DLGMODALFRAME)) {
    const int size = 16;
    const int y = l.caption.Top + (l.caption.Height() - size) / 2;
    l.icon = Normalized({l.caption.Left + 2, y, l.caption.Left + 2 + size, y + size});
  }
}

// Scroll bars next to `client`, inside `area`.
void PlaceScrollBars(NcLayout& l, DWORD style) {
  const RECT& c = l.client;
  if (style & WS_VSCROLL) l.vscroll = {c.Right, c.Top, c.Right + kScrollBar, c.Bottom};
  if (style & WS_HSCROLL) l.hscroll = {c.Left, c.Bottom, c.Right, c.Bottom + kScrollBar};
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL))
    l.grip = {c.Right, c.Bottom, c.Right + kScrollBar, c.Bottom + kScrollBar};
}

}  // namespace

NcLayout ComputeNcLayout(DWORD style, DWORD exStyle, int width, int height) {
  NcLayout l;
  const RECT window{0, 0, std::max(width, 0), std::max(height, 0)};
  l.frame = FrameWidthOf(style, exStyle);
  l.sizable = (style & WS_THICKFRAME) != 0;
  l.captionHeight = CaptionOf(style, exStyle);
  RECT inside = Deflate(window, l.frame);
  if (l.captionHeight > 0) {
    l.caption = Normalized({inside.Left, inside.Top, inside.Right,
                            std::min(inside.Top + l.captionHeight - 1, inside.Bottom)});
    inside.Top = std::min(inside.Top + l.captionHeight, inside.Bottom);
  }
  l.inner = inside;
  l.edge = EdgeOf(exStyle);
  RECT area = Deflate(inside, l.edge);
  if (style & WS_VSCROLL) area.Right = std::max(area.Left, area.Right - kScrollBar);
  if (style & WS_HSCROLL) area.Bottom = std::max(area.Top, area.Bottom - kScrollBar);
  l.client = area;
  PlaceButtons(l, style, exStyle);
  PlaceScrollBars(l, style);
  return l;
}

NcLayout LayoutOf(const Wnd& w) {
  NcLayout l = ComputeNcLayout(w.style, w.exStyle, w.window.Width(), w.window.Height());
  l.client = Normalized(w.client);
  l.vscroll = l.hscroll = l.grip = RECT{};
  PlaceScrollBars(l, w.style);
  return l;
}

LRESULT NcHitTest(const NcLayout& l, int width, int height, bool maximized, POINT p) {
  if (p.X < 0 || p.Y < 0 || p.X >= width || p.Y >= height) return HTNOWHERE;
  if (Inside(l.client, p)) return HTCLIENT;
  const int f = l.frame;
  if (p.X < f || p.Y < f || p.X >= width - f || p.Y >= height - f) {
    if (!l.sizable || maximized) return HTBORDER;
    const int k = f + kCorner;
    const bool left = p.X < k, right = p.X >= width - k, top = p.Y < k, bottom = p.Y >= height - k;
    if (p.X < f) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    if (p.X >= width - f) return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    if (p.Y < f) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  }
  if (l.captionHeight > 0 && p.Y < l.inner.Top) {
    if (Inside(l.closeButton, p)) return HTCLOSE;
    if (Inside(l.maxButton, p)) return HTMAXBUTTON;
    if (Inside(l.minButton, p)) return HTMINBUTTON;
    if (Inside(l.icon, p)) return HTSYSMENU;
    return HTCAPTION;
  }
  if (Inside(l.vscroll, p)) return HTVSCROLL;
  if (Inside(l.hscroll, p)) return HTHSCROLL;
  if (Inside(l.grip, p)) return (l.sizable && !maximized) ? HTSIZE : HTNOWHERE;
  return HTBORDER;
}

RECT ScrollBarRect(const NcLayout& l, int bar) {
  return bar == SB_VERT ? l.vscroll : bar == SB_HORZ ? l.hscroll : RECT{};
}

int MaxScrollPos(const ScrollBarData& d) {
  const long long page = d.nPage > 0 ? static_cast<long long>(d.nPage) - 1 : 0;
  return static_cast<int>(std::max<long long>(d.nMin, d.nMax - page));
}

SbGeometry ScrollBarGeometry(const RECT& bar, bool vertical, const ScrollBarData& d,
                             const int* trackPos) {
  SbGeometry g;
  g.bar = bar;
  g.vertical = vertical;
  g.disabledArrows = d.disabledArrows & ESB_DISABLE_BOTH;
  g.enabled = g.disabledArrows != ESB_DISABLE_BOTH;
  const int length = vertical ? bar.Height() : bar.Width();
  const int thickness = vertical ? bar.Width() : bar.Height();
  g.arrow = std::min(thickness, length / 2);
  g.trackLength = std::max(0, length - 2 * g.arrow);
  // Rects along the bar from offset a to offset b.
  auto span = [&](int a, int b) {
    return vertical ? RECT{bar.Left, bar.Top + a, bar.Right, bar.Top + b}
                    : RECT{bar.Left + a, bar.Top, bar.Left + b, bar.Bottom};
  };
  g.arrowUp = span(0, g.arrow);
  g.arrowDown = span(length - g.arrow, length);
  const long long range = static_cast<long long>(d.nMax) - d.nMin + 1;
  const int maxPos = MaxScrollPos(d);
  const bool scrollable = g.enabled && maxPos > d.nMin;
  if (scrollable) {
    int thumb = d.nPage == 0 ? thickness
                             : static_cast<int>(g.trackLength * static_cast<long long>(d.nPage) / range);
    thumb = std::max(thumb, kMinThumb);
    if (thumb <= g.trackLength) {
      g.thumbLength = thumb;
      const int pos = std::clamp(trackPos ? *trackPos : d.nPos, d.nMin, maxPos);
      const int start = g.arrow + static_cast<int>(static_cast<long long>(g.trackLength - thumb) *
                                                   (pos - static_cast<long long>(d.nMin)) /
                                                   (maxPos - static_cast<long long>(d.nMin)));
      g.thumb = span(start, start + thumb);
      g.pageUp = span(g.arrow, start);
      g.pageDown = span(start + thumb, length - g.arrow);
      return g;
    }
  }
  g.pageUp = span(g.arrow, length - g.arrow);
  return g;
}

SbPart ScrollBarPartAt(const SbGeometry& g, POINT p) {
  if (!Inside(g.bar, p) || !g.enabled) return SbPart::None;
  if (Inside(g.arrowUp, p))
    return (g.disabledArrows & ESB_DISABLE_LTUP) ? SbPart::None : SbPart::LineUp;
  if (Inside(g.arrowDown, p))
    return (g.disabledArrows & ESB_DISABLE_RTDN) ? SbPart::None : SbPart::LineDown;
  if (Inside(g.thumb, p)) return SbPart::Thumb;
  if (g.thumbLength == 0) return SbPart::None;
  if (Inside(g.pageUp, p)) return SbPart::PageUp;
  if (Inside(g.pageDown, p)) return SbPart::PageDown;
  return SbPart::None;
}

int ScrollPosFromThumb(const SbGeometry& g, const ScrollBarData& d, int thumbStart) {
  const int room = g.trackLength - g.thumbLength;
  const int maxPos = MaxScrollPos(d);
  if (room <= 0) return d.nMin;
  const int offset = std::clamp(thumbStart - g.arrow, 0, room);
  // Rounded to the nearest position.
  const long long span = static_cast<long long>(maxPos) - d.nMin;
  return d.nMin + static_cast<int>((offset * span + room / 2) / room);
}

}  // namespace pl::impl

namespace pl {

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int frame = impl::FrameWidthOf(style, exStyle) + impl::EdgeOf(exStyle);
  rect->Left -= frame;
  rect->Right += frame;
  rect->Top -= frame + impl::CaptionOf(style, exStyle) + (menu ? impl::kMenuBar : 0);
  rect->Bottom += frame;
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
  return AdjustWindowRectEx(rect, style, menu, 0);
}

}  // namespace pl
