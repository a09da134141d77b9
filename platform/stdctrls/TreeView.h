#pragma once
// The tree view stand-in ("SysTreeView32"), registered by InitCommonControls: items with their
// relations (TVGN_*), state, rectangles (wParam TRUE: the text only), hit test, visible count,
// indent and selection. An item whose cChildren is I_CHILDRENCALLBACK is asked for it through
// TVN_GETDISPINFO, and the parent may insert the children while answering TVN_ITEMEXPANDING
// (lazy children); a non-zero answer to TVN_ITEMEXPANDING or TVN_SELCHANGING vetoes. The
// vertical scroll range and position count rows.
//
// Ownership: the control owns its items; records passed by pointer stay the caller's.
// Threads: UI thread only; notifications are sent to the parent on the calling thread.

#include "platform/stdctrls/CommCtrl.h"
