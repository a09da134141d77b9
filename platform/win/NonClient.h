#pragma once
// What callers use of the window layer's non-client model: the frame sizes a style gives
// (AdjustWindowRect(Ex)) and the standard scroll bars of a window (the WS_HSCROLL/WS_VSCROLL
// bars drawn in its frame), whose state the window keeps until it is destroyed.
//
// Showing or hiding a bar (ShowScrollBar, or a range that no longer needs one) changes the
// window's WS_HSCROLL/WS_VSCROLL bit and recalculates its frame (SetWindowPos with
// SWP_FRAMECHANGED). Only the window bars exist here (SB_HORZ, SB_VERT, SB_BOTH where noted);
// SB_CTL fails with ERROR_INVALID_PARAMETER.
// Threads: AdjustWindowRect(Ex) any thread; the scroll bar functions UI thread only (EThread
// elsewhere). Otherwise nothing here throws: a stale window fails with
// ERROR_INVALID_WINDOW_HANDLE and changes nothing.

#include <cstdint>

#include "platform/gfx/Gdi.h"
#include "platform/win/Messages.h"

namespace pl {

// ---- Frame sizes -----------------------------------------------------------------------------

// Grows *rect from a client rect to the window rect the style gives: borders (WS_BORDER 1,
// WS_DLGFRAME/WS_CAPTION or WS_EX_DLGMODALFRAME 3, WS_THICKFRAME 4), edges (WS_EX_CLIENTEDGE 2,
// WS_EX_STATICEDGE 1), the caption (19, tool windows 15) and a menu bar (19) when menu is TRUE.
// Scroll bars are not counted. FALSE for a null rect.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);

// ---- Scroll bars -----------------------------------------------------------------------------

constexpr UINT SIF_RANGE = 0x0001, SIF_PAGE = 0x0002, SIF_POS = 0x0004,
               SIF_DISABLENOSCROLL = 0x0008, SIF_TRACKPOS = 0x0010,
               SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;  // read only: the thumb's position while the user drags it
};

// EnableScrollBar: which arrows are disabled.
constexpr UINT ESB_ENABLE_BOTH = 0x0000, ESB_DISABLE_BOTH = 0x0003, ESB_DISABLE_LEFT = 0x0001,
               ESB_DISABLE_RIGHT = 0x0002, ESB_DISABLE_UP = 0x0001, ESB_DISABLE_DOWN = 0x0002,
               ESB_DISABLE_LTUP = ESB_DISABLE_LEFT, ESB_DISABLE_RTDN = ESB_DISABLE_RIGHT;

// Sets the parts named by fMask. The page is cut to the range's size and the position to
// [nMin, nMax − max(nPage − 1, 0)]. When the range or page changes, a bar that the range needs
// (nMax − nMin ≥ nPage and nMax > nMin) is shown and enabled; one it no longer needs is hidden,
// or shown disabled with SIF_DISABLENOSCROLL. redraw repaints the bar at once. Returns the new
// position (0 on failure).
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
// Fills the parts named by info->fMask; FALSE for a cbSize other than sizeof(SCROLLINFO).
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
// Returns the previous position.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
// A range of min == max hides the bar; a wider one shows it. FALSE when max − min overflows.
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);
// SB_HORZ, SB_VERT or SB_BOTH.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
// SB_HORZ, SB_VERT or SB_BOTH; FALSE when the arrows already were in that state.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

// GetScrollBarInfo: the bar (OBJID_HSCROLL, OBJID_VSCROLL) and the state bits of rgstate.
constexpr LONG OBJID_HSCROLL = static_cast<LONG>(0xFFFFFFFA), OBJID_VSCROLL = static_cast<LONG>(0xFFFFFFFB),
               OBJID_CLIENT = static_cast<LONG>(0xFFFFFFFC);
constexpr DWORD STATE_SYSTEM_UNAVAILABLE = 0x00000001, STATE_SYSTEM_PRESSED = 0x00000008,
                STATE_SYSTEM_INVISIBLE = 0x00008000, STATE_SYSTEM_OFFSCREEN = 0x00010000;

struct SCROLLBARINFO {
  DWORD cbSize = sizeof(SCROLLBARINFO);
  RECT rcScrollBar;      // screen coordinates
  int dxyLineButton = 0; // the arrow buttons' length
  int xyThumbTop = 0;    // the thumb's ends, from the bar's top (left) edge
  int xyThumbBottom = 0;
  int reserved = 0;
  // [0] the bar, [1] top/left arrow, [2] page up/left, [3] thumb, [4] page down/right,
  // [5] bottom/right arrow.
  DWORD rgstate[6] = {};
};

// FALSE for another object id or a cbSize other than sizeof(SCROLLBARINFO).
BOOL GetScrollBarInfo(HWND hwnd, LONG object, SCROLLBARINFO* info);

}  // namespace pl
