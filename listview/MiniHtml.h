#pragma once
// The mini-HTML renderer: draws, measures and hit-tests the list's small HTML-like markup on any
// canvas. There is no document tree: tags switch a drawing state (fonts, colours, anchors, lists,
// backgrounds, pictures) while the text is read left to right, one output line at a time; each
// line is measured first, then drawn (or hit-tested) exactly as measured.
//
// Parsing is bounded and never raises: an unclosed tag, a tag at the end of the text, thousands of
// nested tags or attributes without values are consumed or dropped in one left-to-right walk.
// Pictures come from an image list ("IDX:n"), the shell icon source ("SSYS:"/"LSYS:"), a picture
// container (plain names) or the picture cache (URLs; only "FILE://" and "RES://" ever load).
//
// Threads: the caller's thread, on the caller's canvas. The canvas's font, brush and pen colour
// are as on entry when a call returns.

#include <cstdint>
#include <functional>

#include "listview/PictureContainer.h"
#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Types.h"

namespace pl::listview {

// Colour names "clred" … "clinfobk" (exact, lower case); 0 (black) for any other name.
TColor NameToColor(const String& Name);
// "#RRGGBB": each pair two hex digits (a missing pair reads 0); RR + GG·256 + BB·65536.
TColor HexToColor(const String& S);
// Two hex digits (either case); anything else reads as 0 for that digit.
int HexByteToInt(const String& S);

bool DrawMarkupText(TCanvas* Canvas, const String& Markup, TRect DrawRect, TCustomImageList* Images,
                    int HitX, int HitY, int FocusAnchorIndex, int HoverAnchorIndex, int ShadowOffset,
                    bool HitTestOnly, bool MeasureOnly, bool Printing, bool Selected, bool BlinkOn,
                    bool HoverOnly, bool WordWrap, double ScaleFactor, TColor AnchorColor,
                    TColor HoverBrushColor, TColor HoverFontColor, TColor ShadowColor,
                    String& AnchorHref, String& PlainText, String& FocusHref, int& MeasuredWidth,
                    int& MeasuredHeight, int& AnchorCount, int& AnchorUnderPoint, TRect& AnchorRect,
                    THTMLPictureCache* PictureCache, TPictureContainer* PictureContainer,
                    int LineSpacing, std::uint8_t RightToLeft);

// DrawMarkupText with no focus or hover anchor, shadow offset 1, no word wrap, no hover colours,
// grey shadows, no picture cache or container, no line spacing, left to right.
bool DrawMarkupSimple(TCanvas* Canvas, const String& Markup, TRect DrawRect, TCustomImageList* Images,
                      int HitX, int HitY, bool HitTestOnly, bool MeasureOnly, bool Printing,
                      bool Selected, bool BlinkOn, double ScaleFactor, TColor AnchorColor,
                      String& AnchorHref, String& PlainText, int& MeasuredWidth, int& MeasuredHeight);

// Fills Rect with Steps bands (0 counts as 1) from FromColor to ToColor, left to right when
// Horizontal, else top to bottom; outlines Rect in BorderColor unless it is clNone.
void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, TColor BorderColor, int Steps,
                  const TRect& Rect, bool Horizontal);
// Draws the whole bitmap stretched into Rect through its device-independent bits.
void StretchBitmapDIB(TCanvas* Canvas, const TRect& Rect, TBitmap* Bitmap);

// Where shell icons come from: a path's (or an extension's) icon index and the system image
// lists. Installed by the shell facade; without one, shell icons draw nothing and take no space.
class TShellIconSource {
 public:
  virtual ~TShellIconSource() = default;
  // The system image list index of Path's icon; UseFileAttributes: by the name's extension
  // alone (the path need not exist). -1 when there is none.
  virtual int IconIndex(const String& Path, bool UseFileAttributes) = 0;
  // The small or large system image list (owned by the source), or null.
  virtual TCustomImageList* SystemImageList(bool Large) = 0;
};
// Installs the source (not owned; null removes it). UI thread.
void SetShellIconSource(TShellIconSource* Source);
TShellIconSource* ShellIconSource();

// Draws (when Draw) the small or large shell icon of Name (an integer index or a path) at (X, Y),
// stretched by ScaleFactor when Printing, and returns its size in Size (0 × 0 without a source).
void DrawShellIcon(TCanvas* Canvas, int X, int Y, TSize& Size, double ScaleFactor, bool Printing,
                   bool Draw, bool Large, const String& Name);

// The DrawText flags for the reading order; changes them only under a right-to-left locale.
UINT BiDiDrawTextFlags(UINT Flags, std::uint8_t RightToLeft);

// A rotated copy of the canvas font selected into its DC; Restore puts the previous font back and
// deletes the copy. The rotation also ends when the canvas selects its own font again.
struct TRotatedFont {
  HFONT Retained{};
  HFONT Rotated{};
};
// Angle in degrees (counter-clockwise); a rotation still active is undone first.
void CreateRotatedFont(TCanvas* Canvas, int Angle, TRotatedFont& Font);
void DeleteRotatedFont(TCanvas* Canvas, TRotatedFont& Font);

}  // namespace pl::listview
