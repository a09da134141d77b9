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
// Icon, small-icon and list views lay the items out in cells of one size: the icon views in rows
// (scrolled in pixels; LVM_GETCOUNTPERPAGE answers every item), the list view in columns
// (scrolled horizontally in columns). Image lists: normal (icon view), small (the other views),
// state (one-based index in LVIS_STATEIMAGEMASK); sub-item images under LVS_EX_SUBITEMIMAGES;
// I_IMAGECALLBACK images come from LVN_GETDISPINFO. NM_CUSTOMDRAW (NMLVCUSTOMDRAW) runs its
// pre-paint, item, sub-item (report view) and post-paint stages except for owner-drawn rows.
// Label editing runs in an "Edit" child the parent may subclass (LVM_GETEDITCONTROL while
// LVN_BEGINLABELEDIT and LVN_ENDLABELEDIT run). LVM_FINDITEM, type-ahead and, in owner data,
// LVN_ODFINDITEM find items. Under LVS_EX_HEADERDRAGDROP the header's items can be dragged to a
// new place (HDN_BEGINDRAG, HDN_ENDDRAG); the header draws images (HDM_SETIMAGELIST) and bitmaps.
//
// Ownership: the list view owns its header; records passed by pointer and image lists stay the
// caller's. Threads: UI thread only; notifications are sent to the parent on the calling thread.

#include "platform/stdctrls/CommCtrl.h"
