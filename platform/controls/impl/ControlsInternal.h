#pragma once
// Private links of the control framework: the window ↔ control table, the capture control, the
// control canvases that hold a DC outside paints, and the bridge to the menu classes. UI thread.

#include "platform/controls/Controls.h"

namespace pl {
class TMainMenu;
}

namespace pl::impl {

// The control bound to a window (set by the framework's window procedure on WM_NCCREATE).
void BindControl(HWND hwnd, TWinControl* control);
void UnbindControl(HWND hwnd);
TWinControl* BoundControl(HWND hwnd);

// Control canvases holding a DC made outside a paint; the idle cycle frees them so that what they
// drew shows.
void TrackCanvas(TControlCanvas* canvas);
void UntrackCanvas(TControlCanvas* canvas);
void FreeCanvasHandles();

// The graphic (or windowed) control the capture belongs to.
void ForgetCaptureControl(TControl* control);

// Menus, reached through one file so that the rest of the framework needs only their names.
TComponent* MenuAsComponent(TPopupMenu* menu);
TComponent* MenuAsComponent(TMainMenu* menu);
bool PopupMenuIsShortCut(TPopupMenu* menu, TWMKey& key);
bool MainMenuIsShortCut(TMainMenu* menu, TWMKey& key);
// Pops the control's menu at a screen point with PopupComponent set; false when it has no
// automatic popup.
bool PopupControlMenu(TPopupMenu* menu, TControl* control, TPoint screen);

// A pointer in a message parameter.
template <class T>
LPARAM PtrParam(T* p) {
  return reinterpret_cast<LPARAM>(p);
}
template <class T>
T* ParamPtr(LPARAM p) {
  return reinterpret_cast<T*>(p);
}

}  // namespace pl::impl
