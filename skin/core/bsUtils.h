#pragma once
// Skin utilities: the stretch type of skin pictures, the rectangle and point tests used before a
// default look is taken, containment tests, two colour routines, the system-version predicates and
// the text forms of the skin ini values (rectangles "L,T,R,B", points "X,Y", flags 1/0, font-style
// words, alignment keywords, numbered string lists).
// Plain functions over values and over an ini object that the caller owns; any thread may call
// them on objects it owns. None of the geometry, colour or version routines fails.

#include <memory>

#include "platform/core/IniFiles.h"
#include "platform/core/String.h"
#include "platform/gfx/Types.h"

namespace pl {
class TFont;
class TStrings;
}

namespace skin {

// How a stretched client piece fills a new client area: both ways, stretched to the height and
// repeated across, or stretched to the width and repeated downwards.
enum TbsStretchType { bsstFull, bsstHorz, bsstVert };

// Plain differences, never clamped: a rectangle whose Right is left of its Left has a negative
// width.
constexpr int GetRectWidth(const pl::TRect& R) { return R.Right - R.Left; }
constexpr int GetRectHeight(const pl::TRect& R) { return R.Bottom - R.Top; }
// Absent skin values: a rectangle whose width or height is not above 0, a point with X = 0 or
// Y = 0.
constexpr bool IsNullRect(const pl::TRect& R) { return GetRectWidth(R) <= 0 || GetRectHeight(R) <= 0; }
constexpr bool IsNullPoint(const pl::TPoint& P) { return P.X == 0 || P.Y == 0; }
constexpr bool RectsEqual(const pl::TRect& R1, const pl::TRect& R2) { return R1 == R2; }
inline void ClearRect(pl::TRect& R) { R = {0, 0, 0, 0}; }
// Right and bottom edges included.
constexpr bool PtInRectInclusive(const pl::TRect& R, const pl::TPoint& P) {
  return R.Left <= P.X && P.X <= R.Right && R.Top <= P.Y && P.Y <= R.Bottom;
}
// Both corners (Left, Top) and (Right, Bottom) inside Bounds with its right and bottom edges
// excluded, so R.Right must be below Bounds.Right.
bool IsRectInside(const pl::TRect& R, const pl::TRect& Bounds);
// A vertical test for rows spanning a list's width: R.Top inside Bounds (which must then be at
// least 2 pixels wide) or R.Bottom inside Bounds.
bool IsRectPartlyInside(const pl::TRect& R, const pl::TRect& Bounds);
// The larger / smaller; A when equal.
constexpr int IntMax(int A, int B) { return B > A ? B : A; }
constexpr int IntMin(int A, int B) { return B < A ? B : A; }

// Colours are resolved with ColorToRGB first; the results are RGB values 0x00BBGGRR.
// Each channel (c1 + c2) div 2.
pl::TColor MiddleColor(pl::TColor C1, pl::TColor C2);
// Each channel c - MulDiv(c, Percent, 100), kept as a byte (Percent 0..100 is the useful range).
pl::TColor DarkenColor(pl::TColor C, pl::BYTE Percent);

// The system version the program runs on (the layer answers 6.1). The predicates read it unless a
// version is given.
struct TbsWindowsVersion {
  int Major = 0, Minor = 0;
};
TbsWindowsVersion GetWindowsVersion();
// Layered windows are available.
bool IsWindows2000OrLater(TbsWindowsVersion V = GetWindowsVersion());
// Popup windows take a drop shadow (5.2 does not count).
bool IsWindowsXPOrLater(TbsWindowsVersion V = GetWindowsVersion());
bool IsWindowsVistaOrLater(TbsWindowsVersion V = GetWindowsVersion());
bool IsWindows7(TbsWindowsVersion V = GetWindowsVersion());
// 6.2 and from 7.0 on (6.3 does not count).
bool IsWindows8OrLater(TbsWindowsVersion V = GetWindowsVersion());

// Point and rectangle texts: fields split at ","; in each field only the digits 0-9 count (so a
// field is never negative); fields past the second (point) or fourth (rectangle) are ignored.
// An empty field, or one beyond the 32-bit range, raises EConvertError
// "'<field>' is not a valid integer value".
pl::TPoint TextToPoint(const pl::String& S);
pl::TRect TextToRect(const pl::String& S);

// Readers; a missing key reads as (0,0,0,0), (0,0), false, {}, taCenter. Rectangles and points
// raise as TextToRect does (a present but empty value included); the others never raise.
pl::TRect IniReadRect(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident);
pl::TPoint IniReadPoint(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident);
// True only for the integer 1 (decimal or hex).
bool IniReadBool(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident);
// Each of "fsbold", "fsitalic", "fsunderline", "fsstrikeout" found anywhere in the text (exact
// case) adds its style.
pl::TFontStyles IniReadFontStyles(pl::TCustomIniFile& IniFile, const pl::String& Section,
                                  const pl::String& Ident);
// "tacenter" and a missing key: taCenter; "taleftjustify": taLeftJustify; any other text:
// taRightJustify.
pl::TAlignment IniReadAlignment(pl::TCustomIniFile& IniFile, const pl::String& Section,
                                const pl::String& Ident);
// Appends (never clears first) the items under the keys "0".."N-1", N being the integer key
// Ident + "count"; a missing item adds "". N is taken at most as the number of keys the section
// holds, so a corrupt count cannot grow the list without bound.
void IniReadStrings(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                    pl::TStrings& Strings);

// Writers; none erases a key or a section. Rectangles are written "524,4,600,25" (a negative
// field keeps its "-", which the reader drops), points "7,12", flags 1 or 0, styles as
// "fsbold,fsunderline" (the empty text for none), alignments as their keyword.
void IniWriteRect(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                  const pl::TRect& R);
void IniWritePoint(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                   const pl::TPoint& P);
void IniWriteBool(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                  bool Value);
void IniWriteFontStyles(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                        pl::TFontStyles Styles);
void IniWriteAlignment(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                       pl::TAlignment Value);
// The count key, then the numbered keys; numbered keys of a longer list written before stay.
void IniWriteStrings(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                     const pl::TStrings& Strings);

// The font skinned controls fall back on without a skin: Tahoma, 13 pixels high.
std::unique_ptr<pl::TFont> NewDefaultSkinFont(pl::TFontStyles Style = {});

}  // namespace skin
