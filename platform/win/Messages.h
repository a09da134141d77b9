#pragma once
// Window messages: the handle and parameter types (HWND, WPARAM, LPARAM, LRESULT), every message
// number and message-related constant of the window layer in one place, the structures that
// messages carry, TMessage/TMsg, the word-packing helpers and RegisterWindowMessage.
//
// Message numbers live in one table (kMessageTable) whose values are checked against each other
// at compile time, so a new number that collides with another fails the build. Plain constants
// and constexpr helpers; RegisterWindowMessage is the only function and may run on any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"

namespace pl {

// ---- Handles and parameters ------------------------------------------------------------------

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using ATOM = WORD;

// A window handle: a 32-bit id issued from one counter and never reused; 0 is null. It converts
// to and from the integers that travel in WPARAM/LPARAM (HWND(lParam), WPARAM(h.Value())). The
// ids 1 and 0xFFFFFFFD–0xFFFFFFFF are the HWND_* placement values below, never windows.
struct HWND {
  std::uint32_t id = 0;
  constexpr HWND() = default;
  constexpr HWND(std::nullptr_t) {}
  template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
  explicit constexpr HWND(I value) : id(static_cast<std::uint32_t>(value)) {}
  explicit constexpr operator bool() const { return id != 0; }
  constexpr std::uint32_t Value() const { return id; }
  constexpr bool operator==(const HWND&) const = default;
  constexpr bool operator==(std::nullptr_t) const { return id == 0; }
  constexpr auto operator<=>(const HWND&) const = default;
};

// SetWindowPos insert-after values.
constexpr HWND HWND_TOP{0u}, HWND_BOTTOM{1u}, HWND_TOPMOST{0xFFFFFFFFu},
    HWND_NOTOPMOST{0xFFFFFFFEu}, HWND_MESSAGE{0xFFFFFFFDu};

constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400, ERROR_CANNOT_FIND_WND_CLASS = 1407,
                ERROR_CLASS_ALREADY_EXISTS = 1410, ERROR_CLASS_HAS_WINDOWS = 1412,
                ERROR_TLW_WITH_WSCHILD = 1406, ERROR_INVALID_INDEX = 1413;

// ---- Word packing ----------------------------------------------------------------------------

constexpr WORD LOWORD(std::uint64_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uint64_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(std::uint64_t v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(std::uint64_t v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr DWORD MAKELONG(std::uint64_t lo, std::uint64_t hi) {
  return static_cast<DWORD>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
constexpr WPARAM MAKEWPARAM(std::uint64_t lo, std::uint64_t hi) { return MAKELONG(lo, hi); }
// The packed DWORD sign-extended, as LPARAM and LRESULT carry it.
constexpr LPARAM MAKELPARAM(std::uint64_t lo, std::uint64_t hi) {
  return static_cast<LPARAM>(static_cast<std::int32_t>(MAKELONG(lo, hi)));
}
constexpr LRESULT MAKELRESULT(std::uint64_t lo, std::uint64_t hi) { return MAKELPARAM(lo, hi); }
// Points travel as two signed 16-bit words.
constexpr int GET_X_LPARAM(std::uint64_t lp) { return static_cast<std::int16_t>(LOWORD(lp)); }
constexpr int GET_Y_LPARAM(std::uint64_t lp) { return static_cast<std::int16_t>(HIWORD(lp)); }
constexpr LPARAM PointToLParam(POINT p) { return MAKELPARAM(static_cast<std::uint16_t>(p.X), static_cast<std::uint16_t>(p.Y)); }
constexpr POINT LParamToPoint(std::uint64_t lp) { return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM wp) { return static_cast<std::int16_t>(HIWORD(wp)); }
constexpr int GET_KEYSTATE_WPARAM(WPARAM wp) { return LOWORD(wp); }
constexpr int WHEEL_DELTA = 120;

// ---- Messages ---------------------------------------------------------------------------------

constexpr UINT WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
               WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007,
               WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A, WM_SETREDRAW = 0x000B,
               WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E,
               WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_QUERYENDSESSION = 0x0011,
               WM_QUIT = 0x0012, WM_QUERYOPEN = 0x0013, WM_ERASEBKGND = 0x0014,
               WM_SYSCOLORCHANGE = 0x0015, WM_ENDSESSION = 0x0016, WM_SHOWWINDOW = 0x0018,
               WM_SETTINGCHANGE = 0x001A, WM_WININICHANGE = WM_SETTINGCHANGE,
               WM_DEVMODECHANGE = 0x001B, WM_ACTIVATEAPP = 0x001C, WM_FONTCHANGE = 0x001D,
               WM_TIMECHANGE = 0x001E, WM_CANCELMODE = 0x001F, WM_SETCURSOR = 0x0020,
               WM_MOUSEACTIVATE = 0x0021, WM_CHILDACTIVATE = 0x0022, WM_GETMINMAXINFO = 0x0024,
               WM_ICONERASEBKGND = 0x0027, WM_NEXTDLGCTL = 0x0028, WM_DRAWITEM = 0x002B,
               WM_MEASUREITEM = 0x002C, WM_DELETEITEM = 0x002D, WM_VKEYTOITEM = 0x002E,
               WM_CHARTOITEM = 0x002F, WM_SETFONT = 0x0030, WM_GETFONT = 0x0031,
               WM_QUERYDRAGICON = 0x0037, WM_COMPAREITEM = 0x0039, WM_GETOBJECT = 0x003D,
               WM_WINDOWPOSCHANGING = 0x0046, WM_WINDOWPOSCHANGED = 0x0047,
               WM_COPYDATA = 0x004A, WM_CANCELJOURNAL = 0x004B, WM_NOTIFY = 0x004E,
               WM_INPUTLANGCHANGE = 0x0051, WM_HELP = 0x0053, WM_USERCHANGED = 0x0054,
               WM_NOTIFYFORMAT = 0x0055, WM_CONTEXTMENU = 0x007B, WM_STYLECHANGING = 0x007C,
               WM_STYLECHANGED = 0x007D, WM_DISPLAYCHANGE = 0x007E, WM_GETICON = 0x007F,
               WM_SETICON = 0x0080, WM_NCCREATE = 0x0081, WM_NCDESTROY = 0x0082,
               WM_NCCALCSIZE = 0x0083, WM_NCHITTEST = 0x0084, WM_NCPAINT = 0x0085,
               WM_NCACTIVATE = 0x0086, WM_GETDLGCODE = 0x0087, WM_SYNCPAINT = 0x0088,
               WM_NCMOUSEMOVE = 0x00A0, WM_NCLBUTTONDOWN = 0x00A1, WM_NCLBUTTONUP = 0x00A2,
               WM_NCLBUTTONDBLCLK = 0x00A3, WM_NCRBUTTONDOWN = 0x00A4, WM_NCRBUTTONUP = 0x00A5,
               WM_NCRBUTTONDBLCLK = 0x00A6, WM_NCMBUTTONDOWN = 0x00A7, WM_NCMBUTTONUP = 0x00A8,
               WM_NCMBUTTONDBLCLK = 0x00A9, WM_KEYDOWN = 0x0100, WM_KEYFIRST = WM_KEYDOWN,
               WM_KEYUP = 0x0101, WM_CHAR = 0x0102, WM_DEADCHAR = 0x0103, WM_SYSKEYDOWN = 0x0104,
               WM_SYSKEYUP = 0x0105, WM_SYSCHAR = 0x0106, WM_SYSDEADCHAR = 0x0107,
               WM_KEYLAST = 0x0109, WM_IME_STARTCOMPOSITION = 0x010D,
               WM_IME_ENDCOMPOSITION = 0x010E, WM_IME_COMPOSITION = 0x010F,
               WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111, WM_SYSCOMMAND = 0x0112,
               WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115, WM_INITMENU = 0x0116,
               WM_INITMENUPOPUP = 0x0117, WM_MENUSELECT = 0x011F, WM_MENUCHAR = 0x0120,
               WM_ENTERIDLE = 0x0121, WM_UNINITMENUPOPUP = 0x0125, WM_CHANGEUISTATE = 0x0127,
               WM_UPDATEUISTATE = 0x0128, WM_QUERYUISTATE = 0x0129,
               WM_CTLCOLORMSGBOX = 0x0132, WM_CTLCOLOREDIT = 0x0133,
               WM_CTLCOLORLISTBOX = 0x0134, WM_CTLCOLORBTN = 0x0135, WM_CTLCOLORDLG = 0x0136,
               WM_CTLCOLORSCROLLBAR = 0x0137, WM_CTLCOLORSTATIC = 0x0138,
               WM_MOUSEMOVE = 0x0200, WM_MOUSEFIRST = WM_MOUSEMOVE, WM_LBUTTONDOWN = 0x0201,
               WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONDOWN = 0x0204,
               WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206, WM_MBUTTONDOWN = 0x0207,
               WM_MBUTTONUP = 0x0208, WM_MBUTTONDBLCLK = 0x0209, WM_MOUSEWHEEL = 0x020A,
               WM_MOUSEHWHEEL = 0x020E, WM_MOUSELAST = WM_MOUSEHWHEEL,
               WM_PARENTNOTIFY = 0x0210, WM_ENTERMENULOOP = 0x0211, WM_EXITMENULOOP = 0x0212,
               WM_SIZING = 0x0214, WM_CAPTURECHANGED = 0x0215, WM_MOVING = 0x0216,
               WM_ENTERSIZEMOVE = 0x0231, WM_EXITSIZEMOVE = 0x0232, WM_DROPFILES = 0x0233,
               WM_NCMOUSEHOVER = 0x02A0, WM_MOUSEHOVER = 0x02A1, WM_NCMOUSELEAVE = 0x02A2,
               WM_MOUSELEAVE = 0x02A3, WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302,
               WM_CLEAR = 0x0303, WM_UNDO = 0x0304, WM_QUERYNEWPALETTE = 0x030F,
               WM_PALETTECHANGED = 0x0311, WM_HOTKEY = 0x0312, WM_PRINT = 0x0317,
               WM_PRINTCLIENT = 0x0318, WM_THEMECHANGED = 0x031A, WM_USER = 0x0400,
               WM_APP = 0x8000;

// The skin engine's messages (WM_USER + n) and its query and paint-to-DC messages.
constexpr UINT WM_BSBEFORECHANGESKINDATA = 1225, WM_BSCHANGESKINDATA = 1226,
               WM_BSAFTERCHANGESKINDATA = 1227, WM_BSSKINMENUCLOSED = 1228,
               WM_BSMENUCOMMANDDONE = 1229, WM_BSMDICHILDRESIZE = 1230,
               WM_BSMDICHILDMAXIMIZED = 1231, WM_BSMDICHILDRESTORED = 1232,
               WM_BSMDICHILDVISIBLECHANGED = 1233, WM_BSMDIRESTOREALL = 1234,
               WM_BSMDIRESTOREALLEXCEPT = 1235, WM_BSQUERYMDICHILDMAXIMIZED = 1236,
               WM_BSSKINSTRINGSCHANGED = 1274, WM_BSCHECKPARENTBG = 1284,
               WM_BSSKINNABLEFORMCHANGED = 1294, WM_BSSHOWGLOWLAYER = 1424,
               WM_BSHIDEGLOWLAYER = 1425, WM_BSSHOWFROMTRAY = 1426,
               WM_BSLAYEREDBORDERSCHANGED = 1427, WM_BSAEROBLURCHANGED = 1428,
               WM_BSQUERYSKINNABLE = 0xB1B2, WM_BSSMARTEFFECTSBEGIN = 0xB1B3,
               WM_BSSMARTEFFECTSEND = 0xB1B4, WM_BSPAINTHEADER = 0xB1C8, WM_BSPAINTTODC = 0xB1C9,
               WM_BSPAINTLISTBGTODC = 0xBC4A, WM_BSPAINTFRAMETODC = 0xBC4B;
// Their replies.
constexpr LRESULT BS_PAINTED = 12851, BS_NOTSKINNABLE = 12852, BS_SKINNABLE = 12853,
                  BS_FRAMEPAINTKEY = 16802;

// Component notifications between the control framework's objects.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_MOUSEENTER = CM_BASE + 0x01, CM_MOUSELEAVE = CM_BASE + 0x02,
               CM_RELEASE = CM_BASE + 0x03, CM_CANCELMODE = CM_BASE + 0x04,
               CM_DIALOGKEY = CM_BASE + 0x05, CM_WANTSPECIALKEY = CM_BASE + 0x06,
               CM_DIALOGCHAR = CM_BASE + 0x07, CM_ENTER = CM_BASE + 0x08, CM_EXIT = CM_BASE + 0x09,
               CM_FOCUSCHANGED = CM_BASE + 0x0A, CM_HINTSHOW = CM_BASE + 0x0B,
               CM_DESIGNHITTEST = CM_BASE + 0x0C, CM_ENABLEDCHANGED = CM_BASE + 0x10,
               CM_VISIBLECHANGED = CM_BASE + 0x11, CM_TEXTCHANGED = CM_BASE + 0x12,
               CM_FONTCHANGED = CM_BASE + 0x13, CM_COLORCHANGED = CM_BASE + 0x14,
               CM_PARENTFONTCHANGED = CM_BASE + 0x15, CM_PARENTCOLORCHANGED = CM_BASE + 0x16,
               CM_SHOWINGCHANGED = CM_BASE + 0x17, CM_CURSORCHANGED = CM_BASE + 0x18,
               CM_SHOWHINTCHANGED = CM_BASE + 0x19, CM_PARENTSHOWHINTCHANGED = CM_BASE + 0x1A,
               CM_TABSTOPCHANGED = CM_BASE + 0x1B, CM_BORDERCHANGED = CM_BASE + 0x1C,
               CM_SYSCOLORCHANGE = CM_BASE + 0x1D, CM_CHILDKEY = CM_BASE + 0x1E,
               CM_CONTROLCHANGE = CM_BASE + 0x1F, CM_CONTROLLISTCHANGE = CM_BASE + 0x20,
               CM_INVALIDATE = CM_BASE + 0x21, CM_RECREATEWND = CM_BASE + 0x22,
               CM_ICONCHANGED = CM_BASE + 0x23, CM_MENUCHANGED = CM_BASE + 0x24,
               CM_ACTIVATE = CM_BASE + 0x25, CM_DEACTIVATE = CM_BASE + 0x26,
               CM_LAST = CM_BASE + 0xFF;

// Reflections: a parent sends a child's notification back to the child as CN_BASE + message.
// WM_COPYDATA and WM_CANCELJOURNAL (0x4A, 0x4B) are never reflected: their slots are the skin's
// paint-to-DC messages.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_CHARTOITEM = CN_BASE + WM_CHARTOITEM, CN_COMMAND = CN_BASE + WM_COMMAND,
               CN_COMPAREITEM = CN_BASE + WM_COMPAREITEM,
               CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN, CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG,
               CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT,
               CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX,
               CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX,
               CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR,
               CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC,
               CN_DELETEITEM = CN_BASE + WM_DELETEITEM, CN_DRAWITEM = CN_BASE + WM_DRAWITEM,
               CN_HSCROLL = CN_BASE + WM_HSCROLL, CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM,
               CN_PARENTNOTIFY = CN_BASE + WM_PARENTNOTIFY,
               CN_VKEYTOITEM = CN_BASE + WM_VKEYTOITEM, CN_VSCROLL = CN_BASE + WM_VSCROLL,
               CN_KEYDOWN = CN_BASE + WM_KEYDOWN, CN_KEYUP = CN_BASE + WM_KEYUP,
               CN_CHAR = CN_BASE + WM_CHAR, CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN,
               CN_SYSCHAR = CN_BASE + WM_SYSCHAR, CN_NOTIFY = CN_BASE + WM_NOTIFY;
// The reflection of a message, or 0 for the two that are never reflected.
constexpr UINT CN_REFLECT(UINT msg) {
  return (msg == WM_COPYDATA || msg == WM_CANCELJOURNAL || msg > 0x3FF) ? 0 : CN_BASE + msg;
}

// Registered messages (RegisterWindowMessage).
constexpr UINT kFirstRegisteredMessage = 0xC000, kLastRegisteredMessage = 0xFFFF;

// ---- The collision check --------------------------------------------------------------------

struct MessageEntry {
  std::string_view name;
  UINT value;
};

#define PL_MSG(n) MessageEntry{#n, n}
inline constexpr auto kMessageTable = std::to_array<MessageEntry>({
    PL_MSG(WM_NULL), PL_MSG(WM_CREATE), PL_MSG(WM_DESTROY), PL_MSG(WM_MOVE), PL_MSG(WM_SIZE),
    PL_MSG(WM_ACTIVATE), PL_MSG(WM_SETFOCUS), PL_MSG(WM_KILLFOCUS), PL_MSG(WM_ENABLE),
    PL_MSG(WM_SETREDRAW), PL_MSG(WM_SETTEXT), PL_MSG(WM_GETTEXT), PL_MSG(WM_GETTEXTLENGTH),
    PL_MSG(WM_PAINT), PL_MSG(WM_CLOSE), PL_MSG(WM_QUERYENDSESSION), PL_MSG(WM_QUIT),
    PL_MSG(WM_QUERYOPEN), PL_MSG(WM_ERASEBKGND), PL_MSG(WM_SYSCOLORCHANGE),
    PL_MSG(WM_ENDSESSION), PL_MSG(WM_SHOWWINDOW), PL_MSG(WM_SETTINGCHANGE),
    PL_MSG(WM_DEVMODECHANGE), PL_MSG(WM_ACTIVATEAPP), PL_MSG(WM_FONTCHANGE),
    PL_MSG(WM_TIMECHANGE), PL_MSG(WM_CANCELMODE), PL_MSG(WM_SETCURSOR),
    PL_MSG(WM_MOUSEACTIVATE), PL_MSG(WM_CHILDACTIVATE), PL_MSG(WM_GETMINMAXINFO),
    PL_MSG(WM_ICONERASEBKGND), PL_MSG(WM_NEXTDLGCTL), PL_MSG(WM_DRAWITEM),
    PL_MSG(WM_MEASUREITEM), PL_MSG(WM_DELETEITEM), PL_MSG(WM_VKEYTOITEM),
    PL_MSG(WM_CHARTOITEM), PL_MSG(WM_SETFONT), PL_MSG(WM_GETFONT), PL_MSG(WM_QUERYDRAGICON),
    PL_MSG(WM_COMPAREITEM), PL_MSG(WM_GETOBJECT), PL_MSG(WM_WINDOWPOSCHANGING),
    PL_MSG(WM_WINDOWPOSCHANGED), PL_MSG(WM_COPYDATA), PL_MSG(WM_CANCELJOURNAL),
    PL_MSG(WM_NOTIFY), PL_MSG(WM_INPUTLANGCHANGE), PL_MSG(WM_HELP), PL_MSG(WM_USERCHANGED),
    PL_MSG(WM_NOTIFYFORMAT), PL_MSG(WM_CONTEXTMENU), PL_MSG(WM_STYLECHANGING),
    PL_MSG(WM_STYLECHANGED), PL_MSG(WM_DISPLAYCHANGE), PL_MSG(WM_GETICON), PL_MSG(WM_SETICON),
    PL_MSG(WM_NCCREATE), PL_MSG(WM_NCDESTROY), PL_MSG(WM_NCCALCSIZE), PL_MSG(WM_NCHITTEST),
    PL_MSG(WM_NCPAINT), PL_MSG(WM_NCACTIVATE), PL_MSG(WM_GETDLGCODE), PL_MSG(WM_SYNCPAINT),
    PL_MSG(WM_NCMOUSEMOVE), PL_MSG(WM_NCLBUTTONDOWN), PL_MSG(WM_NCLBUTTONUP),
    PL_MSG(WM_NCLBUTTONDBLCLK), PL_MSG(WM_NCRBUTTONDOWN), PL_MSG(WM_NCRBUTTONUP),
    PL_MSG(WM_NCRBUTTONDBLCLK), PL_MSG(WM_NCMBUTTONDOWN), PL_MSG(WM_NCMBUTTONUP),
    PL_MSG(WM_NCMBUTTONDBLCLK), PL_MSG(WM_KEYDOWN), PL_MSG(WM_KEYUP), PL_MSG(WM_CHAR),
    PL_MSG(WM_DEADCHAR), PL_MSG(WM_SYSKEYDOWN), PL_MSG(WM_SYSKEYUP), PL_MSG(WM_SYSCHAR),
    PL_MSG(WM_SYSDEADCHAR), PL_MSG(WM_KEYLAST), PL_MSG(WM_IME_STARTCOMPOSITION),
    PL_MSG(WM_IME_ENDCOMPOSITION), PL_MSG(WM_IME_COMPOSITION), PL_MSG(WM_INITDIALOG),
    PL_MSG(WM_COMMAND), PL_MSG(WM_SYSCOMMAND), PL_MSG(WM_TIMER), PL_MSG(WM_HSCROLL),
    PL_MSG(WM_VSCROLL), PL_MSG(WM_INITMENU), PL_MSG(WM_INITMENUPOPUP), PL_MSG(WM_MENUSELECT),
    PL_MSG(WM_MENUCHAR), PL_MSG(WM_ENTERIDLE), PL_MSG(WM_UNINITMENUPOPUP),
    PL_MSG(WM_CHANGEUISTATE), PL_MSG(WM_UPDATEUISTATE), PL_MSG(WM_QUERYUISTATE),
    PL_MSG(WM_CTLCOLORMSGBOX), PL_MSG(WM_CTLCOLOREDIT), PL_MSG(WM_CTLCOLORLISTBOX),
    PL_MSG(WM_CTLCOLORBTN), PL_MSG(WM_CTLCOLORDLG), PL_MSG(WM_CTLCOLORSCROLLBAR),
    PL_MSG(WM_CTLCOLORSTATIC), PL_MSG(WM_MOUSEMOVE), PL_MSG(WM_LBUTTONDOWN),
    PL_MSG(WM_LBUTTONUP), PL_MSG(WM_LBUTTONDBLCLK), PL_MSG(WM_RBUTTONDOWN),
    PL_MSG(WM_RBUTTONUP), PL_MSG(WM_RBUTTONDBLCLK), PL_MSG(WM_MBUTTONDOWN),
    PL_MSG(WM_MBUTTONUP), PL_MSG(WM_MBUTTONDBLCLK), PL_MSG(WM_MOUSEWHEEL),
    PL_MSG(WM_MOUSEHWHEEL), PL_MSG(WM_PARENTNOTIFY), PL_MSG(WM_ENTERMENULOOP),
    PL_MSG(WM_EXITMENULOOP), PL_MSG(WM_SIZING), PL_MSG(WM_CAPTURECHANGED), PL_MSG(WM_MOVING),
    PL_MSG(WM_ENTERSIZEMOVE), PL_MSG(WM_EXITSIZEMOVE), PL_MSG(WM_DROPFILES),
    PL_MSG(WM_NCMOUSEHOVER), PL_MSG(WM_MOUSEHOVER), PL_MSG(WM_NCMOUSELEAVE),
    PL_MSG(WM_MOUSELEAVE), PL_MSG(WM_CUT), PL_MSG(WM_COPY), PL_MSG(WM_PASTE), PL_MSG(WM_CLEAR),
    PL_MSG(WM_UNDO), PL_MSG(WM_QUERYNEWPALETTE), PL_MSG(WM_PALETTECHANGED), PL_MSG(WM_HOTKEY),
    PL_MSG(WM_PRINT), PL_MSG(WM_PRINTCLIENT), PL_MSG(WM_THEMECHANGED), PL_MSG(WM_USER),
    PL_MSG(WM_APP),
    PL_MSG(WM_BSBEFORECHANGESKINDATA), PL_MSG(WM_BSCHANGESKINDATA),
    PL_MSG(WM_BSAFTERCHANGESKINDATA), PL_MSG(WM_BSSKINMENUCLOSED), PL_MSG(WM_BSMENUCOMMANDDONE),
    PL_MSG(WM_BSMDICHILDRESIZE), PL_MSG(WM_BSMDICHILDMAXIMIZED), PL_MSG(WM_BSMDICHILDRESTORED),
    PL_MSG(WM_BSMDICHILDVISIBLECHANGED), PL_MSG(WM_BSMDIRESTOREALL),
    PL_MSG(WM_BSMDIRESTOREALLEXCEPT), PL_MSG(WM_BSQUERYMDICHILDMAXIMIZED),
    PL_MSG(WM_BSSKINSTRINGSCHANGED), PL_MSG(WM_BSCHECKPARENTBG),
    PL_MSG(WM_BSSKINNABLEFORMCHANGED), PL_MSG(WM_BSSHOWGLOWLAYER), PL_MSG(WM_BSHIDEGLOWLAYER),
    PL_MSG(WM_BSSHOWFROMTRAY), PL_MSG(WM_BSLAYEREDBORDERSCHANGED), PL_MSG(WM_BSAEROBLURCHANGED),
    PL_MSG(WM_BSQUERYSKINNABLE), PL_MSG(WM_BSSMARTEFFECTSBEGIN), PL_MSG(WM_BSSMARTEFFECTSEND),
    PL_MSG(WM_BSPAINTHEADER), PL_MSG(WM_BSPAINTTODC), PL_MSG(WM_BSPAINTLISTBGTODC),
    PL_MSG(WM_BSPAINTFRAMETODC),
    PL_MSG(CM_MOUSEENTER), PL_MSG(CM_MOUSELEAVE), PL_MSG(CM_RELEASE), PL_MSG(CM_CANCELMODE),
    PL_MSG(CM_DIALOGKEY), PL_MSG(CM_WANTSPECIALKEY), PL_MSG(CM_DIALOGCHAR), PL_MSG(CM_ENTER),
    PL_MSG(CM_EXIT), PL_MSG(CM_FOCUSCHANGED), PL_MSG(CM_HINTSHOW), PL_MSG(CM_DESIGNHITTEST),
    PL_MSG(CM_ENABLEDCHANGED), PL_MSG(CM_VISIBLECHANGED), PL_MSG(CM_TEXTCHANGED),
    PL_MSG(CM_FONTCHANGED), PL_MSG(CM_COLORCHANGED), PL_MSG(CM_PARENTFONTCHANGED),
    PL_MSG(CM_PARENTCOLORCHANGED), PL_MSG(CM_SHOWINGCHANGED), PL_MSG(CM_CURSORCHANGED),
    PL_MSG(CM_SHOWHINTCHANGED), PL_MSG(CM_PARENTSHOWHINTCHANGED), PL_MSG(CM_TABSTOPCHANGED),
    PL_MSG(CM_BORDERCHANGED), PL_MSG(CM_SYSCOLORCHANGE), PL_MSG(CM_CHILDKEY),
    PL_MSG(CM_CONTROLCHANGE), PL_MSG(CM_CONTROLLISTCHANGE), PL_MSG(CM_INVALIDATE),
    PL_MSG(CM_RECREATEWND), PL_MSG(CM_ICONCHANGED), PL_MSG(CM_MENUCHANGED), PL_MSG(CM_ACTIVATE),
    PL_MSG(CM_DEACTIVATE),
    PL_MSG(CN_CHARTOITEM), PL_MSG(CN_COMMAND), PL_MSG(CN_COMPAREITEM), PL_MSG(CN_CTLCOLORBTN),
    PL_MSG(CN_CTLCOLORDLG), PL_MSG(CN_CTLCOLOREDIT), PL_MSG(CN_CTLCOLORLISTBOX),
    PL_MSG(CN_CTLCOLORMSGBOX), PL_MSG(CN_CTLCOLORSCROLLBAR), PL_MSG(CN_CTLCOLORSTATIC),
    PL_MSG(CN_DELETEITEM), PL_MSG(CN_DRAWITEM), PL_MSG(CN_HSCROLL), PL_MSG(CN_MEASUREITEM),
    PL_MSG(CN_PARENTNOTIFY), PL_MSG(CN_VKEYTOITEM), PL_MSG(CN_VSCROLL), PL_MSG(CN_KEYDOWN),
    PL_MSG(CN_KEYUP), PL_MSG(CN_CHAR), PL_MSG(CN_SYSKEYDOWN), PL_MSG(CN_SYSCHAR),
    PL_MSG(CN_NOTIFY),
});
#undef PL_MSG

namespace detail {
// Names that are aliases of another name keep the same value on purpose.
constexpr bool IsAliasName(std::string_view n) {
  return n == "WM_WININICHANGE" || n == "WM_KEYFIRST" || n == "WM_MOUSEFIRST" ||
         n == "WM_MOUSELAST";
}
template <std::size_t N>
constexpr bool AllDistinct(const std::array<MessageEntry, N>& t) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (t[i].value == t[j].value && !IsAliasName(t[i].name) && !IsAliasName(t[j].name))
        return false;
  return true;
}
template <std::size_t N>
constexpr bool AllInRanges(const std::array<MessageEntry, N>& t) {
  for (const auto& e : t) {
    bool ok = false;
    if (e.name.starts_with("CM_")) ok = e.value >= CM_BASE && e.value <= CM_LAST;
    else if (e.name.starts_with("CN_")) ok = e.value >= CN_BASE && e.value < CN_BASE + 0x400;
    else ok = e.value < kFirstRegisteredMessage;
    if (!ok) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::AllDistinct(kMessageTable), "two message numbers collide");
static_assert(detail::AllInRanges(kMessageTable), "a message number leaves its range");

// ---- Message records ---------------------------------------------------------------------------

// A message as window procedures of the framework see it.
// WM_NOTIFY's lParam points to a record starting with this header.
using UINT_PTR = std::uintptr_t;
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom = 0;
  int code = 0;
};

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
  WORD WParamLo() const { return LOWORD(WParam); }
  WORD WParamHi() const { return HIWORD(WParam); }
  WORD LParamLo() const { return LOWORD(static_cast<std::uint64_t>(LParam)); }
  WORD LParamHi() const { return HIWORD(static_cast<std::uint64_t>(LParam)); }
  WORD ResultLo() const { return LOWORD(static_cast<std::uint64_t>(Result)); }
  WORD ResultHi() const { return HIWORD(static_cast<std::uint64_t>(Result)); }
};

// A queued message: the window, the layer clock's time (ms) and the cursor's screen position
// when it was queued or translated.
struct TMsg {
  HWND hwnd;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};
using MSG = TMsg;

// ---- Structures carried by messages -----------------------------------------------------------

using HMENU = LONG_PTR;  // a menu handle or a child window id in CreateWindowEx

// WM_NCCREATE, WM_CREATE: lParam points to it.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HMENU hMenu = 0;
  HWND hwndParent;
  int cy = 0, cx = 0, y = 0, x = 0;
  LONG style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// WM_GETMINMAXINFO: lParam points to it.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;       // a maximized window's size
  POINT ptMaxPosition;   // a maximized window's position
  POINT ptMinTrackSize;  // the tracking limits
  POINT ptMaxTrackSize;
};

// WM_WINDOWPOSCHANGING/CHANGED: lParam points to it.
struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x = 0, y = 0, cx = 0, cy = 0;
  UINT flags = 0;
};

// WM_NCCALCSIZE with wParam TRUE: lParam points to it. rgrc[0] comes in as the proposed window
// rect and goes out as the client rect (both in the parent's client coordinates).
struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos = nullptr;
};

// WM_STYLECHANGING/CHANGED (wParam GWL_STYLE or GWL_EXSTYLE).
struct STYLESTRUCT {
  DWORD styleOld = 0;
  DWORD styleNew = 0;
};

// ---- Constants --------------------------------------------------------------------------------

// WM_NCHITTEST answers.
constexpr LRESULT HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2,
                  HTSYSMENU = 3, HTGROWBOX = 4, HTSIZE = HTGROWBOX, HTMENU = 5, HTHSCROLL = 6,
                  HTVSCROLL = 7, HTMINBUTTON = 8, HTREDUCE = HTMINBUTTON, HTMAXBUTTON = 9,
                  HTZOOM = HTMAXBUTTON, HTLEFT = 10, HTRIGHT = 11, HTTOP = 12, HTTOPLEFT = 13,
                  HTTOPRIGHT = 14, HTBOTTOM = 15, HTBOTTOMLEFT = 16, HTBOTTOMRIGHT = 17,
                  HTSIZEFIRST = HTLEFT, HTSIZELAST = HTBOTTOMRIGHT, HTBORDER = 18, HTOBJECT = 19,
                  HTCLOSE = 20, HTHELP = 21;

// WM_SYSCOMMAND (the low four bits are the layer's: SC_SIZE + WMSZ_* edge).
constexpr WPARAM SC_SIZE = 0xF000, SC_MOVE = 0xF010, SC_MINIMIZE = 0xF020, SC_ICON = SC_MINIMIZE,
                 SC_MAXIMIZE = 0xF030, SC_ZOOM = SC_MAXIMIZE, SC_NEXTWINDOW = 0xF040,
                 SC_PREVWINDOW = 0xF050, SC_CLOSE = 0xF060, SC_VSCROLL = 0xF070,
                 SC_HSCROLL = 0xF080, SC_MOUSEMENU = 0xF090, SC_KEYMENU = 0xF100,
                 SC_RESTORE = 0xF120, SC_TASKLIST = 0xF130, SC_SCREENSAVE = 0xF140,
                 SC_HOTKEY = 0xF150, SC_DEFAULT = 0xF160, SC_MONITORPOWER = 0xF170,
                 SC_CONTEXTHELP = 0xF180;

// WM_SIZING edges.
constexpr WPARAM WMSZ_LEFT = 1, WMSZ_RIGHT = 2, WMSZ_TOP = 3, WMSZ_TOPLEFT = 4, WMSZ_TOPRIGHT = 5,
                 WMSZ_BOTTOM = 6, WMSZ_BOTTOMLEFT = 7, WMSZ_BOTTOMRIGHT = 8;

// WM_MOUSEACTIVATE answers.
constexpr LRESULT MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3,
                  MA_NOACTIVATEANDEAT = 4;

// WM_ACTIVATE low word.
constexpr WORD WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;
// WM_SETICON / WM_GETICON: which of a window's two icons.
constexpr WPARAM ICON_SMALL = 0, ICON_BIG = 1;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
                  DLGC_WANTMESSAGE = 0x0004, DLGC_HASSETSEL = 0x0008,
                  DLGC_DEFPUSHBUTTON = 0x0010, DLGC_UNDEFPUSHBUTTON = 0x0020,
                  DLGC_RADIOBUTTON = 0x0040, DLGC_WANTCHARS = 0x0080, DLGC_STATIC = 0x0100,
                  DLGC_BUTTON = 0x2000;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004,
               SWP_NOREDRAW = 0x0008, SWP_NOACTIVATE = 0x0010, SWP_FRAMECHANGED = 0x0020,
               SWP_DRAWFRAME = SWP_FRAMECHANGED, SWP_SHOWWINDOW = 0x0040,
               SWP_HIDEWINDOW = 0x0080, SWP_NOCOPYBITS = 0x0100, SWP_NOOWNERZORDER = 0x0200,
               SWP_NOREPOSITION = SWP_NOOWNERZORDER, SWP_NOSENDCHANGING = 0x0400,
               SWP_DEFERERASE = 0x2000, SWP_ASYNCWINDOWPOS = 0x4000;

// WM_NCCALCSIZE answers.
constexpr LRESULT WVR_ALIGNTOP = 0x0010, WVR_ALIGNLEFT = 0x0020, WVR_ALIGNBOTTOM = 0x0040,
                  WVR_ALIGNRIGHT = 0x0080, WVR_HREDRAW = 0x0100, WVR_VREDRAW = 0x0200,
                  WVR_REDRAW = 0x0300, WVR_VALIDRECTS = 0x0400;

// Scroll bars: which bar, and the WM_HSCROLL/WM_VSCROLL codes.
constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;
constexpr int SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2,
              SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4,
              SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6, SB_BOTTOM = 7, SB_RIGHT = 7,
              SB_ENDSCROLL = 8;

// ShowWindow commands and WM_SHOWWINDOW reasons.
constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_NORMAL = 1, SW_SHOWMINIMIZED = 2,
              SW_SHOWMAXIMIZED = 3, SW_MAXIMIZE = 3, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5,
              SW_MINIMIZE = 6, SW_SHOWMINNOACTIVE = 7, SW_SHOWNA = 8, SW_RESTORE = 9,
              SW_SHOWDEFAULT = 10, SW_FORCEMINIMIZE = 11;
constexpr LPARAM SW_PARENTCLOSING = 1, SW_OTHERZOOM = 2, SW_PARENTOPENING = 3,
                 SW_OTHERUNZOOM = 4;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2, SIZE_MAXSHOW = 3,
                 SIZE_MAXHIDE = 4;

// Mouse message key states.
constexpr WPARAM MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004,
                 MK_CONTROL = 0x0008, MK_MBUTTON = 0x0010, MK_XBUTTON1 = 0x0020,
                 MK_XBUTTON2 = 0x0040;

// Key message lParam: flags of the high word.
constexpr WORD KF_EXTENDED = 0x0100, KF_DLGMODE = 0x0800, KF_MENUMODE = 0x1000,
               KF_ALTDOWN = 0x2000, KF_REPEAT = 0x4000, KF_UP = 0x8000;

// Virtual keys ('0'–'9' and 'A'–'Z' are their ASCII codes).
constexpr WORD VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04,
               VK_XBUTTON1 = 0x05, VK_XBUTTON2 = 0x06, VK_BACK = 0x08, VK_TAB = 0x09,
               VK_CLEAR = 0x0C, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
               VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B,
               VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
               VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SELECT = 0x29,
               VK_PRINT = 0x2A, VK_EXECUTE = 0x2B, VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D,
               VK_DELETE = 0x2E, VK_HELP = 0x2F, VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D,
               VK_SLEEP = 0x5F, VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62,
               VK_NUMPAD3 = 0x63, VK_NUMPAD4 = 0x64, VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66,
               VK_NUMPAD7 = 0x67, VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69, VK_MULTIPLY = 0x6A,
               VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
               VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73,
               VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78,
               VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B, VK_F13 = 0x7C, VK_F14 = 0x7D,
               VK_F15 = 0x7E, VK_F16 = 0x7F, VK_F17 = 0x80, VK_F18 = 0x81, VK_F19 = 0x82,
               VK_F20 = 0x83, VK_F21 = 0x84, VK_F22 = 0x85, VK_F23 = 0x86, VK_F24 = 0x87,
               VK_NUMLOCK = 0x90, VK_SCROLL = 0x91, VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1,
               VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3, VK_LMENU = 0xA4, VK_RMENU = 0xA5,
               VK_BROWSER_BACK = 0xA6, VK_BROWSER_FORWARD = 0xA7, VK_VOLUME_MUTE = 0xAD,
               VK_VOLUME_DOWN = 0xAE, VK_VOLUME_UP = 0xAF, VK_MEDIA_NEXT_TRACK = 0xB0,
               VK_MEDIA_PREV_TRACK = 0xB1, VK_MEDIA_STOP = 0xB2, VK_MEDIA_PLAY_PAUSE = 0xB3,
               VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
               VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB,
               VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2,
               VK_PROCESSKEY = 0xE5;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000, WS_TILED = WS_OVERLAPPED, WS_POPUP = 0x80000000,
                WS_CHILD = 0x40000000, WS_MINIMIZE = 0x20000000, WS_ICONIC = WS_MINIMIZE,
                WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000,
                WS_CLIPSIBLINGS = 0x04000000, WS_CLIPCHILDREN = 0x02000000,
                WS_MAXIMIZE = 0x01000000, WS_BORDER = 0x00800000, WS_DLGFRAME = 0x00400000,
                WS_CAPTION = WS_BORDER | WS_DLGFRAME, WS_VSCROLL = 0x00200000,
                WS_HSCROLL = 0x00100000, WS_SYSMENU = 0x00080000, WS_THICKFRAME = 0x00040000,
                WS_SIZEBOX = WS_THICKFRAME, WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000,
                WS_MINIMIZEBOX = 0x00020000, WS_MAXIMIZEBOX = 0x00010000,
                WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                      WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                WS_TILEDWINDOW = WS_OVERLAPPEDWINDOW,
                WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001, WS_EX_NOPARENTNOTIFY = 0x00000004,
                WS_EX_TOPMOST = 0x00000008, WS_EX_ACCEPTFILES = 0x00000010,
                WS_EX_TRANSPARENT = 0x00000020, WS_EX_MDICHILD = 0x00000040,
                WS_EX_TOOLWINDOW = 0x00000080, WS_EX_WINDOWEDGE = 0x00000100,
                WS_EX_CLIENTEDGE = 0x00000200, WS_EX_CONTEXTHELP = 0x00000400,
                WS_EX_RIGHT = 0x00001000, WS_EX_RTLREADING = 0x00002000,
                WS_EX_LEFTSCROLLBAR = 0x00004000, WS_EX_CONTROLPARENT = 0x00010000,
                WS_EX_STATICEDGE = 0x00020000, WS_EX_APPWINDOW = 0x00040000,
                WS_EX_LAYERED = 0x00080000, WS_EX_NOINHERITLAYOUT = 0x00100000,
                WS_EX_LAYOUTRTL = 0x00400000, WS_EX_COMPOSITED = 0x02000000,
                WS_EX_NOACTIVATE = 0x08000000,
                WS_EX_OVERLAPPEDWINDOW = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;

// Window class styles.
constexpr UINT CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008, CS_OWNDC = 0x0020,
               CS_CLASSDC = 0x0040, CS_PARENTDC = 0x0080, CS_NOCLOSE = 0x0200,
               CS_SAVEBITS = 0x0800, CS_BYTEALIGNCLIENT = 0x1000, CS_BYTEALIGNWINDOW = 0x2000,
               CS_GLOBALCLASS = 0x4000, CS_DROPSHADOW = 0x00020000;

// Get/SetWindowLong(Ptr) and Get/SetClassLongPtr indices.
constexpr int GWL_WNDPROC = -4, GWLP_WNDPROC = -4, GWLP_HINSTANCE = -6, GWL_HWNDPARENT = -8,
              GWLP_HWNDPARENT = -8, GWL_ID = -12, GWLP_ID = -12, GWL_STYLE = -16,
              GWL_EXSTYLE = -20, GWL_USERDATA = -21, GWLP_USERDATA = -21;
constexpr int GCLP_HBRBACKGROUND = -10, GCLP_HCURSOR = -12, GCLP_HICON = -14,
              GCLP_WNDPROC = -24, GCL_STYLE = -26;

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001, RDW_INTERNALPAINT = 0x0002, RDW_ERASE = 0x0004,
               RDW_VALIDATE = 0x0008, RDW_NOINTERNALPAINT = 0x0010, RDW_NOERASE = 0x0020,
               RDW_NOCHILDREN = 0x0040, RDW_ALLCHILDREN = 0x0080, RDW_UPDATENOW = 0x0100,
               RDW_ERASENOW = 0x0200, RDW_FRAME = 0x0400, RDW_NOFRAME = 0x0800;

// WM_PRINT/WM_PRINTCLIENT parts.
constexpr LPARAM PRF_CHECKVISIBLE = 0x01, PRF_NONCLIENT = 0x02, PRF_CLIENT = 0x04,
                 PRF_ERASEBKGND = 0x08, PRF_CHILDREN = 0x10, PRF_OWNED = 0x20;

// Layered windows.
constexpr DWORD LWA_COLORKEY = 0x1, LWA_ALPHA = 0x2;
constexpr DWORD ULW_COLORKEY = 0x1, ULW_ALPHA = 0x2, ULW_OPAQUE = 0x4;

// Registers a message name: texts equal ignoring ASCII case give the same number, from
// 0xC000 up; an empty text or a full range gives 0. Any thread.
UINT RegisterWindowMessage(const String& name);

}  // namespace pl
