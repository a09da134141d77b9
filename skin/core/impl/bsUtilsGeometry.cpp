#include "platform/core/Format.h"
#include "platform/gfx/Gdi.h"
#include "platform/sys/Version.h"
#include "skin/core/bsUtils.h"

using namespace pl;

namespace skin {

bool IsRectInside(const TRect& R, const TRect& Bounds) {
  return PtInRect(&Bounds, {R.Left, R.Top}) && PtInRect(&Bounds, {R.Right, R.Bottom});
}

bool IsRectPartlyInside(const TRect& R, const TRect& Bounds) {
  return PtInRect(&Bounds, {Bounds.Left + 1, R.Top}) || PtInRect(&Bounds, {Bounds.Right - 1, R.Bottom});
}

TColor MiddleColor(TColor C1, TColor C2) {
  const COLORREF a = ColorToRGB(C1), b = ColorToRGB(C2);
  return static_cast<TColor>(RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
                                 (GetBValue(a) + GetBValue(b)) / 2));
}

TColor DarkenColor(TColor C, BYTE Percent) {
  const COLORREF c = ColorToRGB(C);
  const auto darken = [Percent](int v) { return static_cast<BYTE>(v - MulDiv(v, Percent, 100)); };
  return static_cast<TColor>(RGB(darken(GetRValue(c)), darken(GetGValue(c)), darken(GetBValue(c))));
}

TbsWindowsVersion GetWindowsVersion() {
  OSVERSIONINFO info;
  if (!GetVersionEx(info)) return {};
  return {static_cast<int>(info.dwMajorVersion & 0xFF), static_cast<int>(info.dwMinorVersion & 0xFF)};
}

bool IsWindows2000OrLater(TbsWindowsVersion V) {
  return V.Major > 5 || (V.Major == 5 && V.Minor >= 0 && V.Minor <= 2);
}
bool IsWindowsXPOrLater(TbsWindowsVersion V) { return V.Major > 5 || (V.Major == 5 && V.Minor == 1); }
bool IsWindowsVistaOrLater(TbsWindowsVersion V) { return V.Major > 5; }
bool IsWindows7(TbsWindowsVersion V) { return V.Major == 6 && V.Minor == 1; }
bool IsWindows8OrLater(TbsWindowsVersion V) { return (V.Major == 6 && V.Minor == 2) || V.Major > 6; }

}  // namespace skin
