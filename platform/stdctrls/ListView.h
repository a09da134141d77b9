#pragma once
// The list view stand-in ("SysListView32") and its header child ("SysHeader32"), registered by
// InitCommonControls. Report view: columns live in the header (LVM_*COLUMN* forward to HDM_*),
// items with sub-items, owner draw fixed (one WM_DRAWITEM per visible row, CtlType
// ODT_LISTVIEW), owner data (LVN_GETDISPINFO for text, LVN_ODCACHEHINT before painting; only the
// rows with a state are stored), check boxes (state image 1 unchecked, 2 checked), selection with
// LVN_ITEMCHANGING (vetoes) and LVN_ITEMCHANGED, where a selection move reports the losing row
// before the gaining one, and the geometry queries. The header's notifications are passed on to
// the list view's parent, whose answer comes back (HDN_BEGINTRACK: non-zero vetoes the drag).
//
// Ownership: the list view owns its header; records passed by pointer stay the caller's.
// Threads: UI thread only; notifications are sent to the parent on the calling thread.

#include "platform/stdctrls/CommCtrl.h"
