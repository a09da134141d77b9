#pragma once
// Fonts and text on device contexts, GDI style.
//
// - InitGraphics() loads the fonts and family substitutions; the main thread calls it once, after
//   a QGuiApplication exists (it makes one from the program's arguments when there is none).
// - HFONT objects are created by CreateFontIndirect/CreateFont and belong to their creator, who
//   frees them with DeleteObject (Gdi.h); GetObject(HFONT) fills a LOGFONT.
// - Metrics and text output work on the font selected into a DC (SelectObject, Gdi.h), with the
//   DC's text colour, background colour and mode, text alignment, clip and origins.
// - Lengths count code points of the UTF-8 text; a count < 0 means the whole text.
//
// Rendering: kerning off, integer advances (so widths add up), grayscale anti-aliasing; glyphs a
// family lacks come from the CJK face. Threads: any thread may use fonts and DCs it owns; the
// handle table is locked. Functions here never throw: they fail with 0/FALSE and set
// GetLastError.

#include <cstdint>
#include <string_view>

#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Types.h"

namespace pl {

// ---- Start-up ---------------------------------------------------------------------------------

// Registers the fonts and substitutions ("Tahoma", "Arial", "Times New Roman", "Courier New", the
// Chinese families; unknown families resolve to Tahoma, CJK glyphs to "WenQuanYi Micro Hei").
// Reports a missing font on stderr. Main thread only; later calls do nothing.
void InitGraphics();

// ---- Fonts ------------------------------------------------------------------------------------

constexpr int LF_FACESIZE = 32;

constexpr LONG FW_DONTCARE = 0, FW_THIN = 100, FW_EXTRALIGHT = 200, FW_LIGHT = 300,
               FW_NORMAL = 400, FW_MEDIUM = 500, FW_SEMIBOLD = 600, FW_BOLD = 700,
               FW_EXTRABOLD = 800, FW_HEAVY = 900, FW_REGULAR = FW_NORMAL;

constexpr BYTE OUT_DEFAULT_PRECIS = 0, OUT_STRING_PRECIS = 1, OUT_CHARACTER_PRECIS = 2,
               OUT_STROKE_PRECIS = 3, OUT_TT_PRECIS = 4, OUT_DEVICE_PRECIS = 5,
               OUT_RASTER_PRECIS = 6, OUT_TT_ONLY_PRECIS = 7, OUT_OUTLINE_PRECIS = 8;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0, CLIP_CHARACTER_PRECIS = 1, CLIP_STROKE_PRECIS = 2;
constexpr BYTE DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2,
               NONANTIALIASED_QUALITY = 3, ANTIALIASED_QUALITY = 4, CLEARTYPE_QUALITY = 5;
constexpr BYTE DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30,
               FF_SCRIPT = 0x40, FF_DECORATIVE = 0x50;

// A font's description, field for field as the documented structure; the face name is UTF-8
// (at most LF_FACESIZE - 1 code points are used).
struct LOGFONT {
  LONG lfHeight = 0;       // < 0: character (em) height in pixels; > 0: cell height; 0: default
  LONG lfWidth = 0;        // stored only
  LONG lfEscapement = 0;   // tenths of a degree, counter-clockwise: turns TextOut
  LONG lfOrientation = 0;  // used as the angle when lfEscapement is 0
  LONG lfWeight = FW_DONTCARE;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = DEFAULT_CHARSET;      // stored only
  BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
  BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
  BYTE lfQuality = DEFAULT_QUALITY;      // NONANTIALIASED_QUALITY turns smoothing off
  BYTE lfPitchAndFamily = DEFAULT_PITCH;  // stored only
  String lfFaceName;
  bool operator==(const LOGFONT&) const = default;
};

// A new font object; null (and GetLastError set) when lf is null.
HFONT CreateFontIndirect(const LOGFONT* lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                 DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                 std::string_view faceName);

// ---- Metrics ----------------------------------------------------------------------------------

constexpr BYTE TMPF_FIXED_PITCH = 0x01;  // set for a variable-pitch font, as documented
constexpr BYTE TMPF_VECTOR = 0x02, TMPF_TRUETYPE = 0x04, TMPF_DEVICE = 0x08;

struct TEXTMETRIC {
  LONG tmHeight = 0;            // tmAscent + tmDescent: the height of every line of text
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;   // tmHeight - em
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 96;
  LONG tmDigitizedAspectY = 96;
  char32_t tmFirstChar = 0x20;
  char32_t tmLastChar = 0xFFFC;
  char32_t tmDefaultChar = 0x1F;
  char32_t tmBreakChar = 0x20;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm);
// cx = the sum of the advances of the first `count` code points; cy = tmHeight.
BOOL GetTextExtentPoint32(HDC dc, std::string_view text, int count, SIZE* size);
// The family the selected font resolved to ("" on failure).
String GetTextFace(HDC dc);
// Advances of the code points first..last into widths[0 .. last - first].
BOOL GetCharWidth32(HDC dc, UINT first, UINT last, int* widths);

// ---- Text output ------------------------------------------------------------------------------

constexpr UINT TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
               TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24, TA_RTLREADING = 256;
constexpr UINT GDI_ERROR = 0xFFFFFFFFu;

// The previous alignment; GDI_ERROR for a bad DC.
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

// Text at (x, y) placed by the DC's text alignment (TA_UPDATECP: at the current position, which
// then moves to the text's end); filled behind with the background colour in OPAQUE mode.
BOOL TextOut(HDC dc, int x, int y, std::string_view text, int count);

constexpr UINT ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004, ETO_GLYPH_INDEX = 0x0010,
               ETO_RTLREADING = 0x0080, ETO_IGNORELANGUAGE = 0x1000, ETO_PDY = 0x2000;

// As TextOut; ETO_OPAQUE fills `rect` with the background colour first, ETO_CLIPPED clips the
// text to it; `dx` (one entry per code point) replaces the advances. ETO_GLYPH_INDEX, ETO_PDY
// and ETO_RTLREADING are accepted and ignored.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, std::string_view text,
                int count, const int* dx);

// Text with tabs expanded to `tabPositions` (pixels from `tabOrigin`); no positions: every
// 8 average character widths; one: every tabPositions[0]. Returns MAKELONG(width, height), 0 on
// failure.
LONG TabbedTextOut(HDC dc, int x, int y, std::string_view text, int count, int tabCount,
                   const int* tabPositions, int tabOrigin);
DWORD GetTabbedTextExtent(HDC dc, std::string_view text, int count, int tabCount,
                          const int* tabPositions);

// ---- DrawText ---------------------------------------------------------------------------------

constexpr UINT DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
               DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20,
               DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80, DT_NOCLIP = 0x100,
               DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
               DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000,
               DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000, DT_RTLREADING = 0x20000,
               DT_WORD_ELLIPSIS = 0x40000, DT_NOFULLWIDTHCHARBREAK = 0x80000,
               DT_HIDEPREFIX = 0x100000, DT_PREFIXONLY = 0x200000;

struct DRAWTEXTPARAMS {
  UINT cbSize = sizeof(DRAWTEXTPARAMS);
  int iTabLength = 0;      // tab stops in average character widths (0: 8)
  int iLeftMargin = 0;
  int iRightMargin = 0;
  UINT uiLengthDrawn = 0;  // out: code points processed
};

// Formats text in *rect (see the DT_* flags) and returns the height of the text (with DT_VCENTER
// or DT_BOTTOM: from rect->top to the text's bottom); 0 on failure. DT_CALCRECT draws nothing and
// sets rect->Right to the widest line and rect->Bottom to the last line's bottom. The String&
// forms honour DT_MODIFYSTRING: the text then becomes what an ellipsis left of it.
int DrawText(HDC dc, std::string_view text, int count, RECT* rect, UINT format);
int DrawText(HDC dc, String& text, int count, RECT* rect, UINT format);
int DrawTextEx(HDC dc, std::string_view text, int count, RECT* rect, UINT format,
               DRAWTEXTPARAMS* params);
int DrawTextEx(HDC dc, String& text, int count, RECT* rect, UINT format,
               DRAWTEXTPARAMS* params);

}  // namespace pl
