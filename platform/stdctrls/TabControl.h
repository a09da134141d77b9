#pragma once
// The tab control stand-in ("SysTabControl32"), registered by InitCommonControls: tabs on any
// side (TCS_BOTTOM; TCS_VERTICAL with TCS_RIGHT for the right side), one line or rows
// (TCS_MULTILINE, always for vertical tabs), tabs or buttons, fixed width and owner draw fixed
// (WM_DRAWITEM with CtlType ODT_TAB). TCM_SETITEMSIZE sets the height (and the width of fixed or
// owner-drawn tabs) and returns the old size; an image list reserves its image's room in every
// tab. A one-line strip too long for the control scrolls by WM_HSCROLL SB_THUMBPOSITION (the
// high word is the first tab shown); there is no arrow child. A user's selection sends
// TCN_SELCHANGING (non-zero keeps the tab) and TCN_SELCHANGE; TCM_SETCURSEL sends neither.
// TCM_ADJUSTRECT turns a window rectangle into the display rectangle (wParam FALSE) and back.
//
// Ownership: the image list stays the caller's. Threads: UI thread only.

#include "platform/stdctrls/CommCtrl.h"
