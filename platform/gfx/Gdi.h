#pragma once
// The Win32-style drawing interface: GDI handles and objects (pens, brushes, bitmaps, regions,
// icons), device contexts over pixel surfaces with their state (origins, clip, ROP2 …), shapes
// with GDI extents, blits, system colours and metrics.
//
// Ownership: every object belongs to whoever created it until DeleteObject/DeleteDC/DestroyIcon;
// a DC keeps what is selected into it alive, and DeleteObject refuses an object that is selected
// or stock. Handles are never reused, so a stale or wrong-kind handle makes a call fail (0, FALSE
// or a null handle, with GetLastError() set) and touches nothing. No function here throws.
// Threads: any thread may use the objects it owns; the handle table is locked. GetLastError is
// per thread.

#include <cstddef>
#include <cstdint>

#include "platform/gfx/Types.h"

namespace pl {

// ---- Handles ---------------------------------------------------------------------------------

// Any GDI object handle (HPEN, HBRUSH, HFONT, HBITMAP, HRGN, HDC convert to it implicitly;
// converting back is explicit, e.g. HBITMAP(SelectObject(dc, bmp))).
struct HGDIOBJ {
  std::uint64_t id = 0;
  constexpr HGDIOBJ() = default;
  constexpr HGDIOBJ(std::nullptr_t) {}
  explicit constexpr HGDIOBJ(std::uint64_t value) : id(value) {}
  explicit constexpr operator bool() const { return id != 0; }
  constexpr std::uint64_t Value() const { return id; }
  constexpr bool operator==(const HGDIOBJ&) const = default;
};

// A typed handle: a 64-bit id that fits WPARAM/LPARAM (Handle(value) and h.Value()).
template <class Tag>
struct GdiHandle {
  std::uint64_t id = 0;
  constexpr GdiHandle() = default;
  constexpr GdiHandle(std::nullptr_t) {}
  explicit constexpr GdiHandle(std::uint64_t value) : id(value) {}
  explicit constexpr GdiHandle(HGDIOBJ o) : id(o.id) {}
  constexpr operator HGDIOBJ() const { return HGDIOBJ(id); }
  explicit constexpr operator bool() const { return id != 0; }
  constexpr std::uint64_t Value() const { return id; }
  constexpr bool operator==(const GdiHandle&) const = default;
  constexpr bool operator==(std::nullptr_t) const { return id == 0; }
};

using HDC = GdiHandle<struct HDC_tag>;
using HPEN = GdiHandle<struct HPEN_tag>;
using HBRUSH = GdiHandle<struct HBRUSH_tag>;
using HFONT = GdiHandle<struct HFONT_tag>;
using HBITMAP = GdiHandle<struct HBITMAP_tag>;
using HRGN = GdiHandle<struct HRGN_tag>;
using HICON = GdiHandle<struct HICON_tag>;
using HIMAGELIST = GdiHandle<struct HIMAGELIST_tag>;
using HCURSOR = HICON;

// ---- Errors ----------------------------------------------------------------------------------

DWORD GetLastError() noexcept;
void SetLastError(DWORD code) noexcept;
constexpr DWORD ERROR_SUCCESS = 0, ERROR_INVALID_HANDLE = 6, ERROR_NOT_ENOUGH_MEMORY = 8,
                ERROR_INVALID_PARAMETER = 87, ERROR_BUSY = 170;

// ---- Structures with documented layouts --------------------------------------------------------

#pragma pack(push, 2)
struct BITMAPFILEHEADER {  // 14 bytes
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {  // 40 bytes
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // > 0: bottom-up rows; < 0: top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

// The colour table follows the header; callers allocate room for as many entries as they pass.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

constexpr DWORD BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;  // negative for a DIB section (rows are top-down)
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;  // the pixels of a DIB section, else null
};

struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  void* dshSection;
  DWORD dsOffset;
};

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // X is the width
  COLORREF lopnColor;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  std::uintptr_t lbHatch;  // HS_* for BS_HATCHED; the HBITMAP's Value() for BS_PATTERN
};

struct RGNDATAHEADER {  // 32 bytes
  DWORD dwSize;         // 32
  DWORD iType;          // RDH_RECTANGLES
  DWORD nCount;         // rectangles that follow the header
  DWORD nRgnSize;       // bytes of rectangles (0 is accepted on input)
  RECT rcBound;
};
static_assert(sizeof(RGNDATAHEADER) == 32);

struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];  // nCount RECTs
};
constexpr DWORD RDH_RECTANGLES = 1;

struct BLENDFUNCTION {
  BYTE BlendOp;              // AC_SRC_OVER
  BYTE BlendFlags;           // 0
  BYTE SourceConstantAlpha;  // 0..255
  BYTE AlphaFormat;          // 0 or AC_SRC_ALPHA (premultiplied source)
};
constexpr BYTE AC_SRC_OVER = 0x00, AC_SRC_ALPHA = 0x01;

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;   // 1 bpp AND mask (1 = transparent)
  HBITMAP hbmColor;  // colour image; may be null for a monochrome icon
};

// ---- Constants -----------------------------------------------------------------------------

// Object types (GetObjectType, GetCurrentObject).
constexpr UINT OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_FONT = 6, OBJ_BITMAP = 7,
               OBJ_REGION = 8, OBJ_MEMDC = 10;

// Stock objects.
constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3,
              BLACK_BRUSH = 4, NULL_BRUSH = 5, HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6,
              BLACK_PEN = 7, NULL_PEN = 8, OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11,
              ANSI_VAR_FONT = 12, SYSTEM_FONT = 13, DEVICE_DEFAULT_FONT = 14,
              SYSTEM_FIXED_FONT = 16, DEFAULT_GUI_FONT = 17;

// Pen styles.
constexpr UINT PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4,
               PS_NULL = 5, PS_INSIDEFRAME = 6;
// Brush styles and hatches.
constexpr UINT BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = BS_NULL, BS_HATCHED = 2, BS_PATTERN = 3;
constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3,
              HS_CROSS = 4, HS_DIAGCROSS = 5;

// Background modes, ROP2 codes, stretch modes, map modes.
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4,
              R2_MASKPENNOT = 5, R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9,
              R2_NOTXORPEN = 10, R2_NOP = 11, R2_MERGENOTPEN = 12, R2_COPYPEN = 13,
              R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16;
constexpr int BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4,
              STRETCH_ANDSCANS = BLACKONWHITE, STRETCH_ORSCANS = WHITEONBLACK,
              STRETCH_DELETESCANS = COLORONCOLOR, STRETCH_HALFTONE = HALFTONE;
constexpr int MM_TEXT = 1, MM_LOMETRIC = 2;

// Ternary raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
                SRCINVERT = 0x00660046, SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008,
                NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226,
                PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
                DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;

// Regions.
constexpr int ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;
constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;
constexpr int ALTERNATE = 1, WINDING = 2;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// DrawEdge.
constexpr UINT BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4,
               BDR_SUNKENINNER = 0x8, BDR_OUTER = 0x3, BDR_INNER = 0xC,
               EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
               EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
               EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
               EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8,
               BF_TOPLEFT = BF_TOP | BF_LEFT, BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT,
               BF_RECT = 0xF, BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000,
               BF_FLAT = 0x4000, BF_MONO = 0x8000;

// DrawFrameControl.
constexpr UINT DFC_CAPTION = 1, DFC_SCROLL = 3, DFC_BUTTON = 4;
constexpr UINT DFCS_BUTTONCHECK = 0x0, DFCS_BUTTONRADIO = 0x4, DFCS_BUTTON3STATE = 0x8,
               DFCS_BUTTONPUSH = 0x10, DFCS_CAPTIONCLOSE = 0x0, DFCS_CAPTIONMIN = 0x1,
               DFCS_CAPTIONMAX = 0x2, DFCS_CAPTIONRESTORE = 0x3, DFCS_SCROLLUP = 0x0,
               DFCS_SCROLLDOWN = 0x1, DFCS_SCROLLLEFT = 0x2, DFCS_SCROLLRIGHT = 0x3,
               DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400,
               DFCS_TRANSPARENT = 0x800, DFCS_HOT = 0x1000, DFCS_ADJUSTRECT = 0x2000,
               DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000;

// DrawIconEx.
constexpr UINT DI_MASK = 0x1, DI_IMAGE = 0x2, DI_NORMAL = 0x3;

// GetDeviceCaps.
constexpr int HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14,
              NUMCOLORS = 24, LOGPIXELSX = 88, LOGPIXELSY = 90;

// GetSystemMetrics.
constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3,
              SM_CYCAPTION = 4, SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7,
              SM_CYDLGFRAME = 8, SM_CXFIXEDFRAME = SM_CXDLGFRAME, SM_CYFIXEDFRAME = SM_CYDLGFRAME,
              SM_CYVTHUMB = 9, SM_CXHTHUMB = 10, SM_CXICON = 11, SM_CYICON = 12,
              SM_CXCURSOR = 13, SM_CYCURSOR = 14, SM_CYMENU = 15, SM_CXFULLSCREEN = 16,
              SM_CYFULLSCREEN = 17, SM_CYVSCROLL = 20, SM_CXHSCROLL = 21, SM_CXMIN = 28,
              SM_CYMIN = 29, SM_CXSIZE = 30, SM_CYSIZE = 31, SM_CXFRAME = 32, SM_CYFRAME = 33,
              SM_CXSIZEFRAME = SM_CXFRAME, SM_CYSIZEFRAME = SM_CYFRAME, SM_CXMINTRACK = 34,
              SM_CYMINTRACK = 35, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37, SM_CXEDGE = 45,
              SM_CYEDGE = 46, SM_CXSMICON = 49, SM_CYSMICON = 50, SM_CYSMCAPTION = 51,
              SM_CXSMSIZE = 52, SM_CYSMSIZE = 53, SM_CXMENUSIZE = 54, SM_CYMENUSIZE = 55,
              SM_CXDRAG = 68, SM_CYDRAG = 69, SM_CXMENUCHECK = 71, SM_CYMENUCHECK = 72,
              SM_CXVIRTUALSCREEN = 78, SM_CYVIRTUALSCREEN = 79, SM_CMONITORS = 80;

// ---- Objects ---------------------------------------------------------------------------------

HPEN CreatePen(UINT style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lp);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP pattern);  // copies the bitmap's pixels
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
HGDIOBJ GetStockObject(int index);
// Selecting a region is SelectClipRgn and returns its kind as an integer handle value.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
// Fills LOGPEN, LOGBRUSH, BITMAP or DIBSECTION (a DIB section when size allows), LOGFONT; with a
// null buffer returns the size needed. Returns the bytes written, 0 on failure.
int GetObject(HGDIOBJ object, int size, void* buffer);
DWORD GetObjectType(HGDIOBJ object);      // OBJ_*, 0 for a stale handle
HGDIOBJ GetCurrentObject(HDC dc, UINT type);  // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP

// ---- Bitmaps ---------------------------------------------------------------------------------

// New bitmaps are zero-filled, top-down, at an address that is stable for their life.
// A compatible bitmap has the DC's depth: 32 bpp, or 1 bpp for a memory DC holding a 1 bpp one.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// bitsPerPixel 1, 8, 24 or 32; bits (optional) holds rows padded to 2 bytes as Win32 has it.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// 1, 8, 24 or 32 bpp, BI_RGB (32 bpp also BI_BITFIELDS with the B,G,R masks); 1 and 8 bpp take
// their palette from bmiColors (biClrUsed entries, 0 = all); section must be null. *bits
// receives the pixels: rows are always top-down whatever the header's sign (GetObject reports
// the height negative), padded to 4 bytes.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                         void* section, DWORD offset);
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);  // of the selected DIB
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);
BOOL GdiFlush();  // ends the painters this thread opened on bitmaps, so their raw bits are current

// ---- Device contexts -------------------------------------------------------------------------

// A memory DC (dc ignored or any DC) holding a 1×1 monochrome bitmap until one is selected.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// The screen DC: a 1×1 32 bpp surface (the screen is never read). Free it with ReleaseDC.
HDC GetDC(std::nullptr_t);
int ReleaseDC(std::nullptr_t, HDC dc);
int SaveDC(HDC dc);                    // returns the new depth (1, 2 …), 0 on failure
BOOL RestoreDC(HDC dc, int savedDc);   // > 0: that level; < 0: relative to the current one

COLORREF SetTextColor(HDC dc, COLORREF color);  // returns the previous, CLR_INVALID on failure
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);  // returns the previous mode, 0 on failure
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetBrushOrgEx(HDC dc, POINT* origin);

// Coordinates: device = logical − window origin + viewport origin (MM_LOMETRIC also scales to
// 96 DPI and turns y upwards).
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);

// Clipping. The clip region is kept in device coordinates; rectangles given here are logical.
// The int results are region kinds (NULLREGION, SIMPLEREGION, COMPLEXREGION, ERROR).
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int SelectClipRgn(HDC dc, HRGN region);  // region in device coordinates, copied; null = none
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);  // RGN_* with the current clip
int GetClipBox(HDC dc, RECT* box);  // logical bounds of clip ∩ surface
// Copies the clip region (device coordinates) into an existing region: 1 when there is one,
// 0 when the DC has none, -1 on failure.
int GetClipRgn(HDC dc, HRGN region);

// ---- Drawing (logical coordinates, never anti-aliased) ---------------------------------------

int FillRect(HDC dc, const RECT* rect, HBRUSH brush);   // [L,R)×[T,B), no pen
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);  // one pixel inside the rectangle
BOOL InvertRect(HDC dc, const RECT* rect);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);  // outline in [L,R−1]×[T,B−1]
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);  // leaves out the end point, moves the pen position there
BOOL GetCurrentPositionEx(HDC dc, POINT* position);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);  // returns the colour set
COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside the surface or the clip
BOOL DrawFocusRect(HDC dc, const RECT* rect);  // inverts a dotted frame; twice restores
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);  // region in logical coordinates
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
BOOL PaintRgn(HDC dc, HRGN region);   // with the selected brush
BOOL InvertRgn(HDC dc, HRGN region);

// ---- Blits (device semantics; clipped by the destination clip and both surfaces) -------------

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
// Nearest pixel unless the destination's stretch mode is HALFTONE; negative sizes mirror (the
// given corner is then the inclusive far edge, as in StretchBlt(dc, w − 1, 0, −w, h, …)).
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw,
                int sh, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Source rectangles of the DIB calls are in DIB coordinates with the origin at the top-left row
// for top-down DIBs and at the bottom-left row for bottom-up ones. 1, 8, 24 and 32 bpp sources.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT usage);
// Reads scan lines [start, start + count) of the bitmap (counted from the bottom for a bottom-up
// request) as 24 or 32 bpp rows padded to 4 bytes; with null bits, fills in the header
// (biSizeImage, and the bitmap's own width, height and bpp when biBitCount is 0). Returns the lines
// copied. The bitmap must not be selected into a DC other than dc.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT count, void* bits, BITMAPINFO* info,
              UINT usage);
BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw,
                int sh, BLENDFUNCTION blend);
BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy,
                    int sw, int sh, UINT transparentColor);

// ---- Regions ---------------------------------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
// The transform must be null; data holds the header plus nCount rectangles (count bytes in all).
HRGN ExtCreateRegion(const void* xform, DWORD count, const RGNDATA* data);
// With null data returns the bytes needed; else writes the header and rectangles and returns
// size, or 0 (writing nothing) when size is too small or the handle is bad.
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data);
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);  // b is ignored for RGN_COPY
int OffsetRgn(HRGN region, int dx, int dy);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
int GetRgnBox(HRGN region, RECT* box);
BOOL EqualRgn(HRGN a, HRGN b);

// ---- Icons -----------------------------------------------------------------------------------

// Copies both bitmaps; the caller keeps (and frees) the ones passed in.
HICON CreateIconIndirect(const ICONINFO* info);
// Returns copies of the icon's bitmaps that the caller frees with DeleteObject.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL DestroyIcon(HICON icon);
// Draws the icon (stretched to cx×cy, 0 = its own size): the mask ANDs, the colour XORs.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker,
                UINT flags);

// ---- System colours and metrics --------------------------------------------------------------

COLORREF GetSysColor(int index);   // the fixed classic scheme; 0 for an unknown index
HBRUSH GetSysColorBrush(int index);  // a stock brush of that colour (never deleted)
COLORREF ColorToRGB(TColor color);  // system colours to their RGB; other values unchanged
int GetSystemMetrics(int index);    // 96 DPI classic sizes; 0 for an unknown index
int GetDeviceCaps(HDC dc, int index);

}  // namespace pl

#include "platform/gfx/GdiText.h"
