#pragma once
// The pieces of the default non-client model: frame geometry and hit testing, scroll bar
// geometry, the classic frame painter, the tracking state it draws (pressed buttons, a dragged
// thumb), and the modal tracking loops. UI thread only.

#include <functional>

#include "platform/win/NonClient.h"
#include "platform/win/impl/Wnd.h"

namespace pl::impl {

// ---- Geometry (window coordinates: the window's top-left corner is 0,0) ----------------------

struct NcLayout {
  int frame = 0;         // outer border thickness: 0, 1, 3 or 4
  bool sizable = false;  // a thick frame: its edges and corners size the window
  int captionHeight = 0; // the caption band including its bottom line; 0 without a caption
  RECT caption;          // the caption bar (empty without one)
  RECT icon;             // the system icon (empty without one)
  RECT minButton, maxButton, closeButton;  // empty when absent
  RECT inner;            // inside the frame and the caption; the edges start here
  int edge = 0;          // client edge 2 + static edge 1
  RECT vscroll, hscroll, grip;  // scroll bars and the box between them (empty when absent)
  RECT client;
};

// The classic frame of a window of this style and size, the client placed by the default rules.
NcLayout ComputeNcLayout(DWORD style, DWORD exStyle, int width, int height);
// The same for a live window, with its actual client rect (a custom WM_NCCALCSIZE may have
// moved it) and the scroll bars next to that client.
NcLayout LayoutOf(const Wnd& w);
// The hit code of a window point (HTNOWHERE outside the window).
LRESULT NcHitTest(const NcLayout& layout, int width, int height, bool maximized, POINT p);

// ---- Scroll bars -----------------------------------------------------------------------------

enum class SbPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct SbGeometry {
  RECT bar;
  bool vertical = true;
  bool enabled = true;
  UINT disabledArrows = 0;  // ESB_* bits
  int arrow = 0;        // arrow button length
  RECT arrowUp, arrowDown, pageUp, pageDown, thumb;  // thumb empty when there is none
  int trackLength = 0;  // between the arrows
  int thumbLength = 0;
};

// The parts of a bar with this state; trackPos (when >= data.nMin) places the thumb instead of
// nPos (a thumb being dragged).
SbGeometry ScrollBarGeometry(const RECT& bar, bool vertical, const ScrollBarData& data,
                             const int* trackPos = nullptr);
SbPart ScrollBarPartAt(const SbGeometry& g, POINT p);
// The position a thumb whose leading edge is at `thumbStart` (pixels from the bar's start)
// stands for.
int ScrollPosFromThumb(const SbGeometry& g, const ScrollBarData& data, int thumbStart);
// The highest position the page allows.
int MaxScrollPos(const ScrollBarData& data);
// The bar's rect in window coordinates (empty when hidden).
RECT ScrollBarRect(const NcLayout& layout, int bar);

// ---- Painting and the tracking state ---------------------------------------------------------

// What a tracking loop shows pressed: a caption button (hit code), or a scroll bar part, with the
// dragged thumb's position.
struct NcPressed {
  HWND hwnd;
  LRESULT button = HTNOWHERE;
  int bar = -1;  // SB_HORZ, SB_VERT
  SbPart part = SbPart::None;
  bool dragging = false;
  int trackPos = 0;
};
NcPressed& Pressed();

// Forgets what a destroyed window showed pressed.
void ForgetFrame(HWND hwnd);

// Paints the frame on the window DC (clip: a region in screen coordinates, or null for all).
void PaintFrame(HWND hwnd, HRGN clip);
// Repaints one scroll bar (hidden bars and hidden windows: nothing).
void PaintScrollBar(HWND hwnd, int bar);
// Repaints the caption buttons.
void PaintCaptionButtons(HWND hwnd);

// ---- Tracking loops --------------------------------------------------------------------------

// An input message that a tracking loop takes instead of the window: its id, wParam and the
// cursor's screen point.
struct TrackInput {
  UINT msg = 0;
  WPARAM wParam = 0;
  POINT screen;
};
// A screen point in hwnd's window coordinates ({-1, -1}, outside every window, for a dead one).
POINT ScreenToWindowPoint(HWND hwnd, POINT screen);
// Whether the left button is held: a press's tracking starts only then.
bool LeftButtonHeld();

// Captures the mouse for hwnd (the previous capture gets WM_CANCELMODE) and runs a nested loop
// in which every mouse and key message goes to onInput instead of its window, until onInput
// answers true, the capture is lost, WM_CANCELMODE reaches hwnd or the window dies. Timers,
// posted messages and main-thread calls keep running. Returns false when the window died.
bool RunTracking(HWND hwnd, const std::function<bool(const TrackInput&)>& onInput);
// Ends the tracking loop of hwnd, if one runs (WM_CANCELMODE). Answers whether one ran.
bool CancelTracking(HWND hwnd);

void TrackCaptionButton(HWND hwnd, LRESULT hit, POINT screen);
void TrackScrollBar(HWND hwnd, int bar, POINT screen);
// SC_MOVE / SC_SIZE + WMSZ_* edge: the modal move/size loop, from the cursor's position.
void RunSizeMove(HWND hwnd, WPARAM command);

}  // namespace pl::impl
