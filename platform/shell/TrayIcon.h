#pragma once
// Notification-area icons (Shell_NotifyIcon). An icon is known by its window and id; the layer
// keeps what it was given and hands it to the installed TrayHost, which shows it (by default a
// QSystemTrayIcon per icon). What the user does with an icon comes back through
// TrayIconActivated, which posts the icon's callback message to its window: wParam the id,
// lParam the mouse message (WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_MBUTTONUP).
// Without a tray (offscreen, or a desktop that has none) the default host refuses and
// Shell_NotifyIcon answers FALSE. Tests install a fake host (testkit/ShellFakes.h).
// Ownership: the caller of SetTrayHost owns the host and keeps it alive while installed; the
// icon's HICON stays the caller's (the host copies its picture). Threads: UI thread only.

#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/Messages.h"

namespace pl {

inline constexpr DWORD NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2;
inline constexpr UINT NIF_MESSAGE = 0x1, NIF_ICON = 0x2, NIF_TIP = 0x4, NIF_INFO = 0x10;
inline constexpr DWORD NIIF_NONE = 0, NIIF_INFO = 1, NIIF_WARNING = 2, NIIF_ERROR = 3;

struct NOTIFYICONDATA {
  DWORD cbSize = sizeof(NOTIFYICONDATA);
  HWND hWnd;
  UINT uID = 0;
  UINT uFlags = 0;
  UINT uCallbackMessage = 0;
  HICON hIcon;
  String szTip;   // at most 127 bytes are kept (cut at a character boundary)
  String szInfo;  // a balloon's text (NIF_INFO; empty: none)
  String szInfoTitle;
  DWORD dwInfoFlags = NIIF_NONE;
};

// What a host is told of one icon.
struct TTrayIconState {
  HWND Wnd;
  UINT ID = 0;
  HICON Icon;
  String Tip;
};

class TrayHost {
 public:
  virtual ~TrayHost() = default;
  // Whether icons can be shown at all.
  virtual bool Available() = 0;
  // Shows a new icon or updates a shown one; false when it cannot be shown.
  virtual bool Show(const TTrayIconState& Icon) = 0;
  virtual void Remove(HWND Wnd, UINT ID) = 0;
  virtual void Balloon(HWND Wnd, UINT ID, const String& Title, const String& Text,
                       DWORD InfoFlags) = 0;
};

// Installs a host (null = the system tray) and returns the previous one (null = default).
TrayHost* SetTrayHost(TrayHost* Host);

// NIM_ADD (FALSE when the icon exists or the host refuses), NIM_MODIFY (FALSE for an unknown
// icon), NIM_DELETE (FALSE for an unknown icon). FALSE for a null record, a wrong cbSize or a
// null window. A window destroyed with its icons shown leaves them until NIM_DELETE.
BOOL Shell_NotifyIcon(DWORD Message, const NOTIFYICONDATA* Data);

// Called by hosts when the user acts on an icon: posts its callback message (when it has one).
void TrayIconActivated(HWND Wnd, UINT ID, UINT MouseMessage);

}  // namespace pl
