#pragma once
// Owner draw records of the native controls: WM_DRAWITEM and WM_MEASUREITEM carry a pointer to
// one of these in lParam (reflected to the control as CN_DRAWITEM/CN_MEASUREITEM). The record
// lives on the sender's stack for the call only.

#include "platform/gfx/Gdi.h"
#include "platform/win/Messages.h"

namespace pl {

constexpr UINT ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5,
               ODT_HEADER = 100, ODT_TAB = 101, ODT_LISTVIEW = 102;
constexpr UINT ODA_DRAWENTIRE = 0x1, ODA_SELECT = 0x2, ODA_FOCUS = 0x4;
constexpr UINT ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8,
               ODS_FOCUS = 0x10, ODS_DEFAULT = 0x20, ODS_HOTLIGHT = 0x40;

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;      // the item, or UINT(-1) for an empty control drawing its focus
  UINT itemAction = 0;  // ODA_*
  UINT itemState = 0;   // ODS_*
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;          // client coordinates of hwndItem
  ULONG_PTR itemData = 0;
};

struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;  // in: the default; out: the item's height
  ULONG_PTR itemData = 0;
};

}  // namespace pl
