#pragma once
// The input router's state and its helpers shared by the Input*.cpp files. UI thread only.

#include <Qt>
#include <array>
#include <cstdint>
#include <map>

#include "platform/win/Input.h"
#include "platform/win/Messages.h"

class QWidget;

struct xcb_connection_t;

namespace pl::impl {

// Mouse tracking of one kind (client or non-client).
struct Tracking {
  HWND hwnd;
  DWORD flags = 0;  // TME_HOVER | TME_LEAVE (| TME_NONCLIENT)
  DWORD hoverTime = 400;
  std::uint64_t hoverDeadline = 0;
  POINT hoverAnchor;  // screen point where the hover wait (re)started
};

// The last press, for double clicks.
struct LastPress {
  HWND hwnd;
  UINT downMsg = 0;  // the client WM_xBUTTONDOWN of the button
  bool nonClient = false;
  bool wasDouble = false;
  std::uint64_t time = 0;
  POINT pt;
};

struct InputState {
  HWND capture, focus, active;
  std::map<HWND, HWND> lastFocus;  // top-level → its last focused descendant
  std::array<std::uint8_t, 256> keys{};  // 0x80 down, 0x01 toggled
  POINT cursor;
  HCURSOR shape;
  LastPress lastPress;
  bool altAlone = false;         // Alt is down and nothing else happened since
  // The display's activation: the top-level the layer last asked the window manager to activate
  // (until the display reports it, or briefly), and whether the layer is following an
  // activation the display reported (then it asks for nothing).
  HWND displayRequest;
  std::uint64_t displayRequestTick = 0;
  bool followingDisplay = false;
  // The active window keeps the activation while the display's focus rests with nobody
  // (InputRouting.cpp, KeepsActivationWithoutDisplayFocus).
  bool keptWithoutDisplayFocus = false;
  bool loneAltRelease = false;   // the WM_SYSKEYUP being dispatched ends a lone Alt
  Tracking track[2];             // client, non-client
  HWND mouseWindow;              // the window under the cursor at the last routed event
  LRESULT mouseHit = 0;          // its hit code
  HWND mouseTopLevel;            // the top-level whose frame got the last mouse event
};

InputState& State();

// Whether the display is Qt's offscreen one (no window manager, real cursor or grabs).
bool Offscreen();
// The frame widget of hwnd's top-level on a real display; null offscreen or without one.
QWidget* DisplayFrame(HWND hwnd);
// The parent of a child window; null for a top-level (its GetParent is the owner).
HWND ParentOf(HWND hwnd);

// The window under a screen point with its hit code (the WindowFromPoint walk).
struct HitResult {
  HWND hwnd;
  LRESULT code = 0;
};
HitResult HitTestScreen(POINT screen);

// MK_* flags of the held buttons and Shift/Ctrl.
WPARAM MouseKeyFlags();
// Sends an input message, stamped with the layer clock and the cursor, through the pre-dispatch
// chain to its window. Answers whether it was dispatched (false: the filter took it).
bool DeliverInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Keys: the VK of a Qt key (0 when none; keypad = Qt's KeypadModifier), its set-1 scan code and
// extended bit; the Qt key of a VK (testkit: keypad VKs need KeypadModifier); the character a VK
// types on the US layout (0 when none).
struct KeyInfo {
  WORD vk = 0;
  BYTE scan = 0;
  bool extended = false;
};
KeyInfo KeyOfQtKey(int qtKey, bool keypad);
bool IsKeypadVk(WORD vk);
int QtKeyOfVk(WORD vk);
char32_t CharOfVk(WORD vk, bool shift);

// The program's connection to the X server; null on other displays.
xcb_connection_t* DisplayConnection();
// Who holds the display's keyboard focus: a window of this program; nobody (none, the pointer's
// root or a root window: the keys then go to the window under the pointer); or another program
// (also when the display does not tell).
enum class DisplayFocus { Program, Nobody, Elsewhere };
DisplayFocus DisplayFocusNow();
// Whether the pointer is over a window of this program on the display.
bool PointerOverProgram();

// Activates a top-level with the WA_* reason; returns the previously active window.
HWND Activate(HWND topLevel, WORD reason);
// The active top-level lost the display's activation (another program became active).
void DeactivateApp();

// Mouse tracking after the cursor's target changed.
void UpdateTracking();

// Routes a mouse/wheel event already reduced to plain values.
enum class MouseAction { Move, Down, Up, Wheel, Leave };
void RouteMouse(MouseAction action, Qt::MouseButton button, POINT screen, int wheelDelta);
// Routes a key press or release, or committed text.
void RouteKey(bool down, int qtKey, bool keypad, bool autoRepeat, const char32_t* text,
              std::size_t textLength);
void RouteText(const char32_t* text, std::size_t length);

// Moves the virtual cursor (also the copy that other threads' posts read).
void SetVirtualCursor(POINT screen);

// Applies the current cursor shape to the frame under the mouse.
void ApplyCursorShape();

}  // namespace pl::impl
