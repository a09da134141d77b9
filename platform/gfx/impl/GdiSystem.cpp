// System colours, metrics and device capabilities: fixed answers of a 96 DPI classic desktop.
//
// | query                         | answer                                                    |
// |-------------------------------|-----------------------------------------------------------|
// | GetSysColor                   | kSysColors below (the classic scheme)                     |
// | screen size, work area        | a fixed 1920 × 1080 desktop, one monitor                  |
// | LOGPIXELSX/Y, BITSPIXEL, PLANES | 96, 96, 32, 1 (the screen is never read); a printer DC   |
// |                               | answers its page's resolution and size                    |
// | HORZSIZE/VERTSIZE             | the desktop in millimetres at 96 DPI (508 × 285)          |
// | other metrics                 | kMetrics below                                            |

#include <iterator>

#include "platform/core/Format.h"
#include "platform/gfx/impl/Dc.h"

namespace pl {

namespace {

constexpr int kDesktopWidth = 1920, kDesktopHeight = 1080, kDpi = 96;

// Indexed by COLOR_*; RGB values.
constexpr COLORREF kSysColors[] = {
    RGB(0xD4, 0xD0, 0xC8),  // COLOR_SCROLLBAR
    RGB(0x3A, 0x6E, 0xA5),  // COLOR_BACKGROUND
    RGB(0x0A, 0x24, 0x6A),  // COLOR_ACTIVECAPTION
    RGB(0x80, 0x80, 0x80),  // COLOR_INACTIVECAPTION
    RGB(0xD4, 0xD0, 0xC8),  // COLOR_MENU
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_WINDOW
    RGB(0x00, 0x00, 0x00),  // COLOR_WINDOWFRAME
    RGB(0x00, 0x00, 0x00),  // COLOR_MENUTEXT
    RGB(0x00, 0x00, 0x00),  // COLOR_WINDOWTEXT
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_CAPTIONTEXT
    RGB(0xD4, 0xD0, 0xC8),  // COLOR_ACTIVEBORDER
    RGB(0xD4, 0xD0, 0xC8),  // COLOR_INACTIVEBORDER
    RGB(0x80, 0x80, 0x80),  // COLOR_APPWORKSPACE
    RGB(0x0A, 0x24, 0x6A),  // COLOR_HIGHLIGHT
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_HIGHLIGHTTEXT
    RGB(0xD4, 0xD0, 0xC8),  // COLOR_BTNFACE
    RGB(0x80, 0x80, 0x80),  // COLOR_BTNSHADOW
    RGB(0x80, 0x80, 0x80),  // COLOR_GRAYTEXT
    RGB(0x00, 0x00, 0x00),  // COLOR_BTNTEXT
    RGB(0xD4, 0xD0, 0xC8),  // COLOR_INACTIVECAPTIONTEXT
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_BTNHIGHLIGHT
    RGB(0x40, 0x40, 0x40),  // COLOR_3DDKSHADOW
    RGB(0xD4, 0xD0, 0xC8),  // COLOR_3DLIGHT
    RGB(0x00, 0x00, 0x00),  // COLOR_INFOTEXT
    RGB(0xFF, 0xFF, 0xE1),  // COLOR_INFOBK
    RGB(0x00, 0x00, 0x00),  // 25: unused
    RGB(0x00, 0x00, 0x80),  // COLOR_HOTLIGHT
    RGB(0xA6, 0xCA, 0xF0),  // COLOR_GRADIENTACTIVECAPTION
    RGB(0xC0, 0xC0, 0xC0),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0x0A, 0x24, 0x6A),  // COLOR_MENUHILIGHT
    RGB(0xD4, 0xD0, 0xC8),  // COLOR_MENUBAR
};
static_assert(std::size(kSysColors) == std::size_t(impl::kSysColorCount));

struct Metric {
  int index;
  int value;
};

constexpr Metric kMetrics[] = {
    {SM_CXSCREEN, kDesktopWidth}, {SM_CYSCREEN, kDesktopHeight},
    {SM_CXVIRTUALSCREEN, kDesktopWidth}, {SM_CYVIRTUALSCREEN, kDesktopHeight},
    {SM_CXFULLSCREEN, kDesktopWidth}, {SM_CYFULLSCREEN, kDesktopHeight - 18},
    {SM_CMONITORS, 1},
    {SM_CXVSCROLL, 17}, {SM_CYHSCROLL, 17}, {SM_CYVSCROLL, 17}, {SM_CXHSCROLL, 17},
    {SM_CYVTHUMB, 17}, {SM_CXHTHUMB, 17},
    {SM_CYCAPTION, 19}, {SM_CYSMCAPTION, 15}, {SM_CYMENU, 19},
    {SM_CXBORDER, 1}, {SM_CYBORDER, 1}, {SM_CXEDGE, 2}, {SM_CYEDGE, 2},
    {SM_CXDLGFRAME, 3}, {SM_CYDLGFRAME, 3}, {SM_CXFRAME, 4}, {SM_CYFRAME, 4},
    {SM_CXICON, 32}, {SM_CYICON, 32}, {SM_CXSMICON, 16}, {SM_CYSMICON, 16},
    {SM_CXCURSOR, 32}, {SM_CYCURSOR, 32},
    {SM_CXSIZE, 18}, {SM_CYSIZE, 18}, {SM_CXSMSIZE, 12}, {SM_CYSMSIZE, 15},
    {SM_CXMENUSIZE, 18}, {SM_CYMENUSIZE, 18}, {SM_CXMENUCHECK, 13}, {SM_CYMENUCHECK, 13},
    {SM_CXMIN, 112}, {SM_CYMIN, 27}, {SM_CXMINTRACK, 112}, {SM_CYMINTRACK, 27},
    {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4}, {SM_CXDRAG, 4}, {SM_CYDRAG, 4},
};

constexpr Metric kDeviceCaps[] = {
    {HORZRES, kDesktopWidth}, {VERTRES, kDesktopHeight}, {BITSPIXEL, 32}, {PLANES, 1},
    {LOGPIXELSX, kDpi}, {LOGPIXELSY, kDpi}, {NUMCOLORS, -1},
    {HORZSIZE, kDesktopWidth * 254 / (kDpi * 10)}, {VERTSIZE, kDesktopHeight * 254 / (kDpi * 10)},
};

int Find(const Metric* table, size_t n, int index) {
  for (size_t i = 0; i < n; ++i)
    if (table[i].index == index) return table[i].value;
  return 0;
}

}  // namespace

COLORREF GetSysColor(int index) {
  if (index < 0 || index >= int(std::size(kSysColors))) return 0;
  return kSysColors[index];
}

COLORREF ColorToRGB(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(color & 0xFF);
  return COLORREF(color);
}

int GetSystemMetrics(int index) { return Find(kMetrics, std::size(kMetrics), index); }

int GetDeviceCaps(HDC dc, int index) {
  auto d = impl::GetDc(dc);
  if (!d) return 0;
  if (d->type == impl::Dc::Type::Printer) {
    // A printer page: its own resolution and printable size.
    const int dpi = d->surface->Dpi(), w = d->surface->Width(), h = d->surface->Height();
    switch (index) {
      case HORZRES: return w;
      case VERTRES: return h;
      case LOGPIXELSX:
      case LOGPIXELSY: return dpi;
      case HORZSIZE: return MulDiv(w, 254, dpi * 10);
      case VERTSIZE: return MulDiv(h, 254, dpi * 10);
      default: break;
    }
  }
  return Find(kDeviceCaps, std::size(kDeviceCaps), index);
}

}  // namespace pl
