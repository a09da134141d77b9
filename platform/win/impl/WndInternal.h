#pragma once
// The window core's own helpers shared between its source files (registry changes, the
// geometry sequence's pieces, painting state). UI thread only.

#include <memory>
#include <vector>

#include "platform/win/impl/Wnd.h"

namespace pl::impl {

// Registry changes.
Wnd& AddWnd(std::unique_ptr<Wnd> w);  // assigns the handle
void RemoveWnd(HWND hwnd);
std::vector<HWND>& MutableTopLevels();
void NotifyDestroyObservers(HWND hwnd);
std::shared_ptr<WndClass> FindClass(const String& name);

// The outer frame width of the default frame of these styles: the non-client layout, the
// window rect adjustment and the maximized rect all use it. Any thread.
int FrameWidthOf(DWORD style, DWORD exStyle);
// MINMAXINFO with the layer's defaults, then WM_GETMINMAXINFO to the window.
MINMAXINFO QueryMinMaxInfo(HWND hwnd);
// A window size held within the tracking sizes of mmi (never negative; a maximum below the
// minimum yields the minimum).
SIZE ClampToTrackSize(const MINMAXINFO& mmi, int cx, int cy);
// Whether WM_GETMINMAXINFO applies to a window of these styles.
bool HasSizingFrame(DWORD style);

// The window's backing image follows its window size (old pixels kept top-left; applied by
// Backing() when the image is next used).
void ResizeBacking(Wnd& w);
// The parts of a window that a geometry change exposed need painting again.
void InvalidateAfterResize(Wnd& w, const RECT& oldClient);
// Erases and paints now if anything is pending (WM_NCPAINT, WM_ERASEBKGND, WM_PAINT).
void PaintNow(HWND hwnd);
// Forgets the DCs a destroyed window still had.
void DropWindowDcs(HWND hwnd);

// Inserts hwnd into its sibling list per insertAfter (HWND_TOP/BOTTOM/TOPMOST/NOTOPMOST or a
// sibling); the top-level list keeps the topmost band first.
void PlaceInZOrder(Wnd& w, HWND insertAfter);
void UnlinkFromZOrder(Wnd& w);
// Stacks the children's widgets in the children's z-order.
void RestackChildWidgets(Wnd& parent);
// A top-level that the window manager minimized or restored (a task bar, its own buttons): the
// layer's state follows, with WM_SIZE, as after ShowWindow, without asking the display again.
void FollowDisplayMinimized(HWND hwnd, bool minimized);

// Internal WM_WINDOWPOSCHANGED flags: the client's size / position did not change.
constexpr UINT kSwpNoClientSize = 0x0800, kSwpNoClientMove = 0x1000;

}  // namespace pl::impl
