#pragma once
// Native popup menus: menus built item by item (CreatePopupMenu, AppendMenu, InsertMenu …), each
// window's system menu (GetSystemMenu), and TrackPopupMenu, which shows a menu and answers the
// chosen command.
//
// A menu is data kept by the layer under an HMENU (an id never reused; 0 is null). Showing it is
// the job of the installed MenuTracker: by default a QMenu run in a nested loop, in tests a fake
// (testkit) that picks the command. TrackPopupMenu hands the tracker a snapshot (MenuTrackItem),
// so a tracker never sees the layer's handles.
//
// Ownership: a menu belongs to its creator until DestroyMenu, which also destroys its submenus
// (a submenu belongs to the item that holds it). A window's system menu belongs to the window and
// dies with it. The caller of SetMenuTracker owns the tracker and keeps it alive while installed.
// Threads: UI thread only (EThread elsewhere). Otherwise nothing here throws: a stale menu fails
// (0/FALSE/-1) with GetLastError() = ERROR_INVALID_MENU_HANDLE and changes nothing.

#include <cstdint>
#include <vector>

#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

namespace pl {

constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401, ERROR_MENU_ITEM_NOT_FOUND = 1456;

// Item flags (AppendMenu, InsertMenu, ModifyMenu) and states (GetMenuState).
constexpr UINT MF_STRING = 0x0000, MF_ENABLED = 0x0000, MF_UNCHECKED = 0x0000,
               MF_BYCOMMAND = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002, MF_CHECKED = 0x0008,
               MF_POPUP = 0x0010, MF_HILITE = 0x0080, MF_OWNERDRAW = 0x0100,
               MFT_RADIOCHECK = 0x0200, MF_BYPOSITION = 0x0400, MF_SEPARATOR = 0x0800,
               MF_DEFAULT = 0x1000;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTBUTTON = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_LEFTALIGN = 0x0000,
               TPM_CENTERALIGN = 0x0004, TPM_RIGHTALIGN = 0x0008, TPM_TOPALIGN = 0x0000,
               TPM_VCENTERALIGN = 0x0010, TPM_BOTTOMALIGN = 0x0020, TPM_NONOTIFY = 0x0080,
               TPM_RETURNCMD = 0x0100;

// GetMenuDefaultItem flags.
constexpr UINT GMDI_USEDISABLED = 0x0001, GMDI_GOINTOPOPUPS = 0x0002;

// ---- Building menus ----------------------------------------------------------------------------

HMENU CreatePopupMenu();
// Destroys the menu and its submenus. FALSE for a stale menu or a window's system menu.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// Adds an item: idOrSubMenu is the command id, or with MF_POPUP the submenu (which the item then
// owns). MF_SEPARATOR ignores text and id. FALSE for a stale menu or submenu, or a submenu that
// already sits in a menu (a menu cannot hold itself or an ancestor).
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, const String& text);
// Inserts before the item at `position` (MF_BYPOSITION; past the end appends) or before the
// item with that command (MF_BYCOMMAND, searching submenus too).
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, const String& text);
// Replaces the item's kind, text, id and states.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, const String& text);
// RemoveMenu takes the item out and leaves its submenu alive (the caller owns it again);
// DeleteMenu destroys the submenu too.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);

// -1 for a stale menu.
int GetMenuItemCount(HMENU menu);
// The command id at a position: -1 (as UINT) for a submenu item, a bad position or a stale menu;
// 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's text ("" for separators and unknown items).
String GetMenuString(HMENU menu, UINT item, UINT flags);
// MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, MF_DEFAULT and MFT_RADIOCHECK of the
// item; for a submenu item the high byte holds the submenu's item count. -1 (as UINT) when there
// is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// The previous state (MF_ENABLED, MF_GRAYED or MF_DISABLED bits), -1 (as UINT) for no item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
// The previous MF_CHECKED bit, -1 (as UINT) for no item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// Checks one item of [first, last] with a radio mark and clears the others of the range.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// Makes the item the menu's default (shown bold); item -1 (as UINT) clears it. byPosition picks
// MF_BYPOSITION over MF_BYCOMMAND.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
// The default item's id (or position), -1 (as UINT) when none. Disabled defaults count only with
// GMDI_USEDISABLED; GMDI_GOINTOPOPUPS follows a default submenu item down.
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);

// ---- System menus ------------------------------------------------------------------------------

// The window's system menu, made on first use: "&Restore", "Mi&nimize", "Ma&ximize", a line and
// "&Close\tAlt+F4" with the SC_* ids; Close is the default. revert TRUE drops a changed menu and
// returns null (the next call makes it afresh). Null for a child or stale window.
// Before it is shown, the layer enables Restore, Minimize and Maximize by the window's state and
// WS_MINIMIZEBOX/WS_MAXIMIZEBOX. DefWindowProc shows it for WM_SYSCOMMAND SC_MOUSEMENU and for
// SC_KEYMENU with lParam ' ' (Alt+Space) below the window's top-left corner, and sends the
// chosen command as WM_SYSCOMMAND.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

// ---- Showing menus -----------------------------------------------------------------------------

// What a tracker is shown: one item of a menu, with its submenu's items.
struct MenuTrackItem {
  String text;  // "&" marks the accelerator; a "\t" part is the shortcut column
  UINT id = 0;  // 0 for separators and submenu items
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  bool radio = false;
  bool isDefault = false;
  std::vector<MenuTrackItem> items;  // a submenu's items (empty for plain items)
  bool IsSubMenu() const { return !items.empty(); }
};

struct MenuTrackRequest {
  std::vector<MenuTrackItem> items;
  POINT point;     // screen coordinates
  UINT flags = 0;  // TPM_* as given to TrackPopupMenu
  HWND owner;      // may be null
  bool systemMenu = false;
};

// Shows a menu and waits for the user: answers the chosen item's id, 0 when the menu was
// dismissed. Runs on the UI thread; main-thread calls and timers keep running while it waits.
class MenuTracker {
 public:
  virtual ~MenuTracker() = default;
  virtual UINT Track(const MenuTrackRequest& request) = 0;
};

// Installs a tracker (null = the QMenu one). Returns the previous one (null = default).
MenuTracker* SetMenuTracker(MenuTracker* tracker);

// Shows the menu at (x, y) screen coordinates for owner. Before tracking, a window holding the
// mouse capture gets WM_CANCELMODE, and the owner gets WM_INITMENUPOPUP(menu, 0) unless
// TPM_NONOTIFY. With TPM_RETURNCMD the chosen id is returned (0: none) and nothing is sent;
// otherwise a chosen id is posted to the owner as WM_COMMAND (WM_SYSCOMMAND for its system menu)
// and the answer is TRUE. Disabled items and separators are never chosen (a tracker answering
// one gives 0); an empty menu is not shown. FALSE for a stale menu, or for no owner without
// TPM_RETURNCMD. `reserved` and `rect` are ignored.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);

}  // namespace pl
