#pragma once
// Numbers and structures of the common controls: notification headers, owner-draw records, custom
// draw, and the list view ("SysListView32") and header ("SysHeader32") messages, styles and
// records. Strings in the records are UTF-8 Strings owned by the record.
//
// InitCommonControls registers the control classes (once; later calls do nothing).
// Threads: UI thread only.

#include <cstdint>

#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/Messages.h"
#include "platform/win/OwnerDraw.h"
#include "platform/win/Window.h"

namespace pl {

void InitCommonControls();

constexpr const char* WC_LISTVIEW = "SysListView32";
constexpr const char* WC_HEADER = "SysHeader32";

// ---- Notifications ---------------------------------------------------------------------------

// NMHDR, the header of every WM_NOTIFY record, is in Messages.h.
using DWORD_PTR = std::uintptr_t;

constexpr int NM_FIRST = 0, NM_OUTOFMEMORY = -1, NM_CLICK = -2, NM_DBLCLK = -3, NM_RETURN = -4,
              NM_RCLICK = -5, NM_RDBLCLK = -6, NM_SETFOCUS = -7, NM_KILLFOCUS = -8,
              NM_CUSTOMDRAW = -12, NM_HOVER = -13;

// Owner draw records (WM_DRAWITEM / WM_MEASUREITEM) are in OwnerDraw.h.

// ---- Custom draw (NM_CUSTOMDRAW) -------------------------------------------------------------

constexpr DWORD CDDS_PREPAINT = 0x1, CDDS_POSTPAINT = 0x2, CDDS_ITEM = 0x10000,
                CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT,
                CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT, CDDS_SUBITEM = 0x20000;
constexpr LRESULT CDRF_DODEFAULT = 0, CDRF_NEWFONT = 2, CDRF_SKIPDEFAULT = 4,
                  CDRF_NOTIFYPOSTPAINT = 0x10, CDRF_NOTIFYITEMDRAW = 0x20,
                  CDRF_NOTIFYSUBITEMDRAW = 0x20;
constexpr UINT CDIS_SELECTED = 1, CDIS_GRAYED = 2, CDIS_DISABLED = 4, CDIS_CHECKED = 8,
               CDIS_FOCUS = 16;

struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage = 0;
  HDC hdc;
  RECT rc{};
  DWORD_PTR dwItemSpec = 0;
  UINT uItemState = 0;
  LPARAM lItemlParam = 0;
};

struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText = 0;
  COLORREF clrTextBk = 0;
  int iSubItem = 0;
};

// ---- Header ("SysHeader32") ------------------------------------------------------------------

constexpr DWORD HDS_HORZ = 0, HDS_BUTTONS = 2, HDS_HOTTRACK = 4, HDS_HIDDEN = 8,
                HDS_DRAGDROP = 0x40, HDS_FULLDRAG = 0x80, HDS_FILTERBAR = 0x100, HDS_FLAT = 0x200;

constexpr UINT HDI_WIDTH = 0x1, HDI_HEIGHT = HDI_WIDTH, HDI_TEXT = 0x2, HDI_FORMAT = 0x4,
               HDI_LPARAM = 0x8, HDI_BITMAP = 0x10, HDI_IMAGE = 0x20, HDI_ORDER = 0x80,
               HDI_FILTER = 0x100;

constexpr int HDF_LEFT = 0, HDF_RIGHT = 1, HDF_CENTER = 2, HDF_JUSTIFYMASK = 3,
              HDF_RTLREADING = 4, HDF_SORTDOWN = 0x200, HDF_SORTUP = 0x400, HDF_IMAGE = 0x800,
              HDF_BITMAP_ON_RIGHT = 0x1000, HDF_BITMAP = 0x2000, HDF_STRING = 0x4000,
              HDF_OWNERDRAW = 0x8000;

struct HDITEM {
  UINT mask = 0;
  int cxy = 0;
  String pszText;
  HBITMAP hbm;
  int fmt = 0;
  LPARAM lParam = 0;
  int iImage = 0;
  int iOrder = 0;
  UINT type = 0;              // HDI_FILTER: HDFT_*
  void* pvFilter = nullptr;   // HDI_FILTER: an HD_TEXTFILTER (HDFT_ISSTRING) or an int
};

// Filters (HDS_FILTERBAR: a row of filter boxes under the items). HDM_EDITFILTER opens an item's
// box for typing; the header sends HDN_FILTERCHANGE once typing rests for the timeout
// (HDM_SETFILTERCHANGETIMEOUT, 1000 ms at first) and when the box closes with a change; Esc
// closes it keeping the old filter. A click on the box's button sends HDN_FILTERBTNCLICK
// (NMHDFILTERBTNCLICK); a non-zero answer is taken as a filter change. HDM_CLEARFILTER (wParam
// the item, −1 every item) empties filters.
constexpr UINT HDFT_ISSTRING = 0x0, HDFT_ISNUMBER = 0x1, HDFT_HASNOVALUE = 0x8000;
struct HD_TEXTFILTER {
  String pszText;
  int cchTextMax = 0;  // kept for callers; the text is not cut
};
struct NMHDFILTERBTNCLICK {
  NMHDR hdr;
  int iItem = -1;
  RECT rc{};
};

struct HDLAYOUT {
  RECT* prc = nullptr;       // in: the parent's client; out: what is left below the header
  WINDOWPOS* pwpos = nullptr;  // out: the header's place
};

constexpr UINT HHT_ONFILTER = 0x10, HHT_ONFILTERBUTTON = 0x20;  // HDS_FILTERBAR's row
constexpr UINT HHT_NOWHERE = 0x1, HHT_ONHEADER = 0x2, HHT_ONDIVIDER = 0x4, HHT_ONDIVOPEN = 0x8,
               HHT_ABOVE = 0x100, HHT_BELOW = 0x200, HHT_TORIGHT = 0x400, HHT_TOLEFT = 0x800;

struct HDHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
  int iItem = -1;
};

constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0, HDM_DELETEITEM = HDM_FIRST + 2,
               HDM_LAYOUT = HDM_FIRST + 5, HDM_HITTEST = HDM_FIRST + 6,
               HDM_GETITEMRECT = HDM_FIRST + 7, HDM_SETIMAGELIST = HDM_FIRST + 8,
               HDM_GETIMAGELIST = HDM_FIRST + 9, HDM_INSERTITEM = HDM_FIRST + 10,
               HDM_GETITEM = HDM_FIRST + 11, HDM_SETITEM = HDM_FIRST + 12,
               HDM_ORDERTOINDEX = HDM_FIRST + 15, HDM_GETORDERARRAY = HDM_FIRST + 17,
               HDM_SETORDERARRAY = HDM_FIRST + 18, HDM_SETFILTERCHANGETIMEOUT = HDM_FIRST + 22,
               HDM_EDITFILTER = HDM_FIRST + 23, HDM_CLEARFILTER = HDM_FIRST + 24;

constexpr int HDN_FIRST = -300;
constexpr int HDN_FILTERCHANGE = HDN_FIRST - 12, HDN_FILTERBTNCLICK = HDN_FIRST - 13,
              HDN_ITEMCHANGING = HDN_FIRST - 20, HDN_ITEMCHANGED = HDN_FIRST - 21,
              HDN_ITEMCLICK = HDN_FIRST - 22, HDN_ITEMDBLCLICK = HDN_FIRST - 23,
              HDN_DIVIDERDBLCLICK = HDN_FIRST - 25, HDN_BEGINTRACK = HDN_FIRST - 26,
              HDN_ENDTRACK = HDN_FIRST - 27, HDN_TRACK = HDN_FIRST - 28;
// Header drag and drop (HDS_DRAGDROP): HDN_BEGINDRAG (non-zero keeps the item in place) and
// HDN_ENDDRAG with pitem->iOrder the new place (non-zero keeps the old order).
constexpr int HDN_BEGINDRAG = HDN_FIRST - 10, HDN_ENDDRAG = HDN_FIRST - 11;

// HDN_*: pitem is valid during the notification only (HDN_BEGINTRACK/TRACK/ENDTRACK carry the
// width, HDN_ITEMCHANGING/CHANGED the changed fields). A non-zero answer to HDN_BEGINTRACK or
// HDN_ITEMCHANGING vetoes.
struct NMHEADER {
  NMHDR hdr;
  int iItem = -1;
  int iButton = 0;
  HDITEM* pitem = nullptr;
};

// ---- List view ("SysListView32") --------------------------------------------------------------

constexpr DWORD LVS_ICON = 0, LVS_REPORT = 1, LVS_SMALLICON = 2, LVS_LIST = 3, LVS_TYPEMASK = 3,
                LVS_SINGLESEL = 0x4, LVS_SHOWSELALWAYS = 0x8, LVS_SORTASCENDING = 0x10,
                LVS_SORTDESCENDING = 0x20, LVS_SHAREIMAGELISTS = 0x40, LVS_NOLABELWRAP = 0x80,
                LVS_AUTOARRANGE = 0x100, LVS_EDITLABELS = 0x200, LVS_OWNERDATA = 0x1000,
                LVS_NOSCROLL = 0x2000, LVS_ALIGNTOP = 0, LVS_ALIGNLEFT = 0x800,
                LVS_OWNERDRAWFIXED = 0x400, LVS_NOCOLUMNHEADER = 0x4000,
                LVS_NOSORTHEADER = 0x8000;

constexpr DWORD LVS_EX_GRIDLINES = 0x1, LVS_EX_SUBITEMIMAGES = 0x2, LVS_EX_CHECKBOXES = 0x4,
                LVS_EX_TRACKSELECT = 0x8, LVS_EX_HEADERDRAGDROP = 0x10,
                LVS_EX_FULLROWSELECT = 0x20, LVS_EX_ONECLICKACTIVATE = 0x40,
                LVS_EX_INFOTIP = 0x400;

constexpr UINT LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8,
               LVIF_INDENT = 0x10, LVIF_NORECOMPUTE = 0x800;

constexpr UINT LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2, LVIS_CUT = 0x4, LVIS_DROPHILITED = 0x8,
               LVIS_OVERLAYMASK = 0xF00, LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }
constexpr int I_IMAGECALLBACK = -1;

struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  String pszText;
  int iImage = 0;
  LPARAM lParam = 0;
  int iIndent = 0;
};

constexpr UINT LVCF_FMT = 0x1, LVCF_WIDTH = 0x2, LVCF_TEXT = 0x4, LVCF_SUBITEM = 0x8,
               LVCF_IMAGE = 0x10, LVCF_ORDER = 0x20;
constexpr int LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2, LVCFMT_JUSTIFYMASK = 3,
              LVCFMT_IMAGE = 0x800, LVCFMT_BITMAP_ON_RIGHT = 0x1000,
              LVCFMT_COL_HAS_IMAGES = 0x8000;

struct LVCOLUMN {
  UINT mask = 0;
  int fmt = 0;
  int cx = 0;
  String pszText;
  int iSubItem = 0;
  int iImage = 0;
  int iOrder = 0;
};

constexpr int LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2, LVIR_SELECTBOUNDS = 3;

constexpr UINT LVHT_NOWHERE = 0x1, LVHT_ONITEMICON = 0x2, LVHT_ONITEMLABEL = 0x4,
               LVHT_ONITEMSTATEICON = 0x8,
               LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON,
               LVHT_ABOVE = 0x8, LVHT_BELOW = 0x10, LVHT_TORIGHT = 0x20, LVHT_TOLEFT = 0x40;

struct LVHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
  int iItem = -1;
  int iSubItem = 0;
};

constexpr UINT LVNI_ALL = 0, LVNI_FOCUSED = 1, LVNI_SELECTED = 2, LVNI_ABOVE = 0x100,
               LVNI_BELOW = 0x200;

// LVM_SORTITEMS: lParam is a PFNLVCOMPARE, wParam its lParamSort. A comparer that contradicts
// itself gives some order of the same items, never a fault.
using PFNLVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
inline LPARAM CompareFuncToLParam(PFNLVCOMPARE f) { return reinterpret_cast<LPARAM>(f); }

constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0, LVM_SETBKCOLOR = LVM_FIRST + 1,
               LVM_GETIMAGELIST = LVM_FIRST + 2, LVM_SETIMAGELIST = LVM_FIRST + 3,
               LVM_GETITEMCOUNT = LVM_FIRST + 4, LVM_DELETEITEM = LVM_FIRST + 8,
               LVM_DELETEALLITEMS = LVM_FIRST + 9, LVM_GETNEXTITEM = LVM_FIRST + 12,
               LVM_GETITEMRECT = LVM_FIRST + 14, LVM_HITTEST = LVM_FIRST + 18,
               LVM_ENSUREVISIBLE = LVM_FIRST + 19, LVM_SCROLL = LVM_FIRST + 20,
               LVM_REDRAWITEMS = LVM_FIRST + 21, LVM_DELETECOLUMN = LVM_FIRST + 28,
               LVM_GETCOLUMNWIDTH = LVM_FIRST + 29, LVM_SETCOLUMNWIDTH = LVM_FIRST + 30,
               LVM_GETHEADER = LVM_FIRST + 31, LVM_GETTEXTCOLOR = LVM_FIRST + 35,
               LVM_SETTEXTCOLOR = LVM_FIRST + 36, LVM_GETTEXTBKCOLOR = LVM_FIRST + 37,
               LVM_SETTEXTBKCOLOR = LVM_FIRST + 38, LVM_GETTOPINDEX = LVM_FIRST + 39,
               LVM_GETCOUNTPERPAGE = LVM_FIRST + 40, LVM_SETITEMSTATE = LVM_FIRST + 43,
               LVM_GETITEMSTATE = LVM_FIRST + 44, LVM_SETITEMCOUNT = LVM_FIRST + 47,
               LVM_SORTITEMS = LVM_FIRST + 48, LVM_GETSELECTEDCOUNT = LVM_FIRST + 50,
               LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54,
               LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55,
               LVM_GETSUBITEMRECT = LVM_FIRST + 56, LVM_SUBITEMHITTEST = LVM_FIRST + 57,
               LVM_SETCOLUMNORDERARRAY = LVM_FIRST + 58, LVM_GETCOLUMNORDERARRAY = LVM_FIRST + 59,
               LVM_GETSELECTIONMARK = LVM_FIRST + 66, LVM_SETSELECTIONMARK = LVM_FIRST + 67,
               LVM_SETHOVERTIME = LVM_FIRST + 71, LVM_GETHOVERTIME = LVM_FIRST + 72,
               LVM_GETITEM = LVM_FIRST + 75, LVM_SETITEM = LVM_FIRST + 76,
               LVM_INSERTITEM = LVM_FIRST + 77, LVM_GETCOLUMN = LVM_FIRST + 95,
               LVM_SETCOLUMN = LVM_FIRST + 96, LVM_INSERTCOLUMN = LVM_FIRST + 97,
               LVM_GETITEMTEXT = LVM_FIRST + 115, LVM_SETITEMTEXT = LVM_FIRST + 116;

constexpr int LVN_FIRST = -100;
constexpr int LVN_ITEMCHANGING = LVN_FIRST - 0, LVN_ITEMCHANGED = LVN_FIRST - 1,
              LVN_INSERTITEM = LVN_FIRST - 2, LVN_DELETEITEM = LVN_FIRST - 3,
              LVN_DELETEALLITEMS = LVN_FIRST - 4, LVN_COLUMNCLICK = LVN_FIRST - 8,
              LVN_ODCACHEHINT = LVN_FIRST - 13, LVN_ITEMACTIVATE = LVN_FIRST - 14,
              LVN_ODSTATECHANGED = LVN_FIRST - 15, LVN_BEGINLABELEDIT = LVN_FIRST - 75,
              LVN_ENDLABELEDIT = LVN_FIRST - 76, LVN_GETDISPINFO = LVN_FIRST - 77,
              LVN_ODFINDITEM = LVN_FIRST - 79, LVN_GETINFOTIP = LVN_FIRST - 58;

// LVN_GETINFOTIP (LVS_EX_INFOTIP: the pointer rested on an item for the hover time): pszText
// holds the item's text when its label is cut off (dwFlags 0), else it is empty and dwFlags is
// LVGIT_UNFOLDED. The parent may change it; at most cchTextMax bytes are shown, and an empty
// text shows no tip.
constexpr DWORD LVGIT_UNFOLDED = 0x1;
struct NMLVGETINFOTIP {
  NMHDR hdr;
  DWORD dwFlags = 0;
  String pszText;
  int cchTextMax = 1024;
  int iItem = -1;
  int iSubItem = 0;
  LPARAM lParam = 0;
};

// LVN_ITEMCHANGING/CHANGED, LVN_INSERTITEM, LVN_DELETEITEM, LVN_COLUMNCLICK (iSubItem = column).
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction{};
  LPARAM lParam = 0;
};

// LVN_GETDISPINFO: the parent fills item's fields named by item.mask (owner data, callback
// images).
struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEM item;
};

// LVN_ODCACHEHINT: the rows about to be drawn.
struct NMLVCACHEHINT {
  NMHDR hdr;
  int iFrom = 0;
  int iTo = 0;
};

// Image lists (LVM_SETIMAGELIST wParam; the lists stay the caller's, as under
// LVS_SHAREIMAGELISTS), icon spacing, item positions and the view origin of the icon views.
constexpr WPARAM LVSIL_NORMAL = 0, LVSIL_SMALL = 1, LVSIL_STATE = 2;
constexpr int I_IMAGENONE = -2;
constexpr UINT LVM_GETITEMPOSITION = LVM_FIRST + 16, LVM_GETORIGIN = LVM_FIRST + 41,
               LVM_GETITEMSPACING = LVM_FIRST + 51, LVM_SETICONSPACING = LVM_FIRST + 53;
// Free positions in the icon and small-icon views (not with LVS_AUTOARRANGE or owner data): an
// item placed by LVM_SETITEMPOSITION (lParam MAKELPARAM(x, y)) or LVM_SETITEMPOSITION32 (lParam
// a POINT*) keeps that place (view coordinates, unscrolled) until LVM_ARRANGE puts every item
// back on the grid. Both answer FALSE in the other views and for a bad item.
constexpr UINT LVM_SETITEMPOSITION = LVM_FIRST + 15, LVM_ARRANGE = LVM_FIRST + 22,
               LVM_SETITEMPOSITION32 = LVM_FIRST + 49;
constexpr WPARAM LVA_DEFAULT = 0x0, LVA_ALIGNLEFT = 0x1, LVA_ALIGNTOP = 0x2, LVA_SNAPTOGRID = 0x5;

// Label editing: LVM_EDITLABEL (wParam the item) makes the "Edit" child, which exists while
// LVN_BEGINLABELEDIT (non-zero refuses) and LVN_ENDLABELEDIT run; at the end item.mask holds
// LVIF_TEXT with the edited text, or not when cancelled, and a non-zero answer takes the text.
// LVS_EDITLABELS also starts it by a second click on the focused item's label.
constexpr UINT LVM_GETEDITCONTROL = LVM_FIRST + 24, LVM_EDITLABEL = LVM_FIRST + 118,
               LVM_CANCELEDITLABEL = LVM_FIRST + 179;

// LVM_FINDITEM (wParam: the item to start after, −1 for the first) and, in owner data, the
// LVN_ODFINDITEM the parent answers with the index (−1: none). Typing in the control searches
// the labels the same way (LVFI_PARTIAL | LVFI_WRAP from the focused item).
constexpr UINT LVFI_PARAM = 0x1, LVFI_STRING = 0x2, LVFI_PARTIAL = 0x8, LVFI_WRAP = 0x20;
constexpr UINT LVM_FINDITEM = LVM_FIRST + 83;
struct LVFINDINFO {
  UINT flags = 0;
  String psz;  // ASCII case is ignored
  LPARAM lParam = 0;
};
struct NMLVFINDITEM {
  NMHDR hdr;
  int iStart = 0;
  LVFINDINFO lvfi;
};

}  // namespace pl

// ---- Tree view ("SysTreeView32") --------------------------------------------------------------

namespace pl {

constexpr const char* WC_TREEVIEW = "SysTreeView32";

// An item handle: an id never reused within the process; 0 is null. TVI_* are the placement
// values of TVM_INSERTITEM, never items.
struct HTREEITEM {
  std::uint32_t id = 0;
  constexpr HTREEITEM() = default;
  constexpr HTREEITEM(std::nullptr_t) {}
  explicit constexpr HTREEITEM(std::uint64_t value) : id(static_cast<std::uint32_t>(value)) {}
  explicit constexpr operator bool() const { return id != 0; }
  constexpr std::uint32_t Value() const { return id; }
  constexpr bool operator==(const HTREEITEM&) const = default;
};
constexpr HTREEITEM TVI_ROOT{0xFFFF0000u}, TVI_FIRST{0xFFFF0001u}, TVI_LAST{0xFFFF0002u},
    TVI_SORT{0xFFFF0003u};

constexpr DWORD TVS_HASBUTTONS = 0x1, TVS_HASLINES = 0x2, TVS_LINESATROOT = 0x4,
                TVS_EDITLABELS = 0x8, TVS_SHOWSELALWAYS = 0x20, TVS_CHECKBOXES = 0x100,
                TVS_TRACKSELECT = 0x200, TVS_INFOTIP = 0x800, TVS_FULLROWSELECT = 0x1000;

constexpr UINT TVIF_TEXT = 0x1, TVIF_IMAGE = 0x2, TVIF_PARAM = 0x4, TVIF_STATE = 0x8,
               TVIF_HANDLE = 0x10, TVIF_SELECTEDIMAGE = 0x20, TVIF_CHILDREN = 0x40;
constexpr UINT TVIS_SELECTED = 0x2, TVIS_CUT = 0x4, TVIS_DROPHILITED = 0x8, TVIS_BOLD = 0x10,
               TVIS_EXPANDED = 0x20, TVIS_EXPANDEDONCE = 0x40, TVIS_STATEIMAGEMASK = 0xF000;
constexpr int I_CHILDRENCALLBACK = -1;

struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem;
  UINT state = 0;
  UINT stateMask = 0;
  String pszText;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;  // 0, 1, or I_CHILDRENCALLBACK (asked through TVN_GETDISPINFO)
  LPARAM lParam = 0;
};

struct TVINSERTSTRUCT {
  HTREEITEM hParent;       // null or TVI_ROOT: a top-level item
  HTREEITEM hInsertAfter;  // an item of the same parent, TVI_FIRST, TVI_LAST or TVI_SORT
  TVITEM item;
};

constexpr UINT TVGN_ROOT = 0x0, TVGN_NEXT = 0x1, TVGN_PREVIOUS = 0x2, TVGN_PARENT = 0x3,
               TVGN_CHILD = 0x4, TVGN_FIRSTVISIBLE = 0x5, TVGN_NEXTVISIBLE = 0x6,
               TVGN_PREVIOUSVISIBLE = 0x7, TVGN_DROPHILITE = 0x8, TVGN_CARET = 0x9,
               TVGN_LASTVISIBLE = 0xA;
constexpr UINT TVE_COLLAPSE = 0x1, TVE_EXPAND = 0x2, TVE_TOGGLE = 0x3;
constexpr UINT TVHT_NOWHERE = 0x1, TVHT_ONITEMICON = 0x2, TVHT_ONITEMLABEL = 0x4,
               TVHT_ONITEMINDENT = 0x8, TVHT_ONITEMBUTTON = 0x10, TVHT_ONITEMRIGHT = 0x20,
               TVHT_ONITEMSTATEICON = 0x40,
               TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON,
               TVHT_ABOVE = 0x100, TVHT_BELOW = 0x200, TVHT_TORIGHT = 0x400, TVHT_TOLEFT = 0x800;

struct TVHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
  HTREEITEM hItem;
};

constexpr UINT TV_FIRST = 0x1100;
constexpr UINT TVM_DELETEITEM = TV_FIRST + 1, TVM_EXPAND = TV_FIRST + 2,
               TVM_GETITEMRECT = TV_FIRST + 4, TVM_GETCOUNT = TV_FIRST + 5,
               TVM_GETINDENT = TV_FIRST + 6, TVM_SETINDENT = TV_FIRST + 7,
               TVM_GETIMAGELIST = TV_FIRST + 8, TVM_SETIMAGELIST = TV_FIRST + 9,
               TVM_GETNEXTITEM = TV_FIRST + 10, TVM_SELECTITEM = TV_FIRST + 11,
               TVM_GETVISIBLECOUNT = TV_FIRST + 16, TVM_HITTEST = TV_FIRST + 17,
               TVM_ENSUREVISIBLE = TV_FIRST + 20, TVM_SORTCHILDREN = TV_FIRST + 19,
               TVM_GETITEMHEIGHT = TV_FIRST + 28, TVM_INSERTITEM = TV_FIRST + 50,
               TVM_GETITEM = TV_FIRST + 62, TVM_SETITEM = TV_FIRST + 63;

// Image lists (TVM_SETIMAGELIST wParam), sorting with a comparer, label editing, item height and
// the item placements TVM_SELECTITEM takes besides TVGN_CARET (TVGN_FIRSTVISIBLE scrolls the item
// to the top, TVGN_DROPHILITE marks a drop target).
constexpr WPARAM TVSIL_NORMAL = 0, TVSIL_STATE = 2;
constexpr UINT TVM_EDITLABEL = TV_FIRST + 65, TVM_GETEDITCONTROL = TV_FIRST + 15,
               TVM_ENDEDITLABELNOW = TV_FIRST + 22, TVM_SORTCHILDRENCB = TV_FIRST + 21,
               TVM_SETITEMHEIGHT = TV_FIRST + 27;
// Background and default text colour; CLR_DEFAULT (-1) stands for the system colour. Setting
// returns the previous value.
constexpr UINT TVM_SETBKCOLOR = TV_FIRST + 29, TVM_SETTEXTCOLOR = TV_FIRST + 30, TVM_GETBKCOLOR = TV_FIRST + 31,
               TVM_GETTEXTCOLOR = TV_FIRST + 32;
constexpr DWORD TVS_NOHSCROLL = 0x8000;

// TVM_SORTCHILDRENCB: lpfnCompare gets the two items' lParam and lParamSort. A comparer that
// contradicts itself gives some order of the same items, never a fault.
using PFNTVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
struct TVSORTCB {
  HTREEITEM hParent;  // null or TVI_ROOT: the top-level items
  PFNTVCOMPARE lpfnCompare = nullptr;
  LPARAM lParam = 0;
};

// TVM_GETITEMRECT: in, *(HTREEITEM*)rect names the item; wParam TRUE gives the text only.
inline void TreeItemToRect(HTREEITEM item, RECT* rect) { rect->Left = static_cast<int>(item.Value()); }

constexpr int TVN_FIRST = -400;
constexpr int TVN_SELCHANGING = TVN_FIRST - 50, TVN_SELCHANGED = TVN_FIRST - 51,
              TVN_GETDISPINFO = TVN_FIRST - 52, TVN_ITEMEXPANDING = TVN_FIRST - 54,
              TVN_ITEMEXPANDED = TVN_FIRST - 55, TVN_DELETEITEM = TVN_FIRST - 58;

// TVN_SELCHANGING/CHANGED (action TVC_*), TVN_ITEMEXPANDING/EXPANDED (action TVE_*),
// TVN_DELETEITEM (itemOld). A non-zero answer to TVN_SELCHANGING or TVN_ITEMEXPANDING vetoes.
constexpr UINT TVC_UNKNOWN = 0, TVC_BYMOUSE = 1, TVC_BYKEYBOARD = 2;
struct NMTREEVIEW {
  NMHDR hdr;
  UINT action = 0;
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag{};
};

// TVN_GETDISPINFO: the parent fills item's fields named by item.mask (TVIF_CHILDREN for
// I_CHILDRENCALLBACK items).
struct NMTVDISPINFO {
  NMHDR hdr;
  TVITEM item;
};

// Label editing: TVN_BEGINLABELEDIT (non-zero keeps the label from editing) and
// TVN_ENDLABELEDIT, both with an NMTVDISPINFO. At the end item.mask holds TVIF_TEXT and pszText
// the edited text, or item.mask is 0 when the edit was cancelled; a non-zero answer takes the
// text as the label.
constexpr int TVN_BEGINLABELEDIT = TVN_FIRST - 59, TVN_ENDLABELEDIT = TVN_FIRST - 60;

// TVN_GETINFOTIP (TVS_INFOTIP: the pointer rested on an item for the hover time): pszText holds
// the item's text; the parent may change it; at most cchTextMax bytes are shown, and an empty
// text shows no tip.
constexpr int TVN_GETINFOTIP = TVN_FIRST - 13;
struct NMTVGETINFOTIP {
  NMHDR hdr;
  String pszText;
  int cchTextMax = 1024;
  HTREEITEM hItem;
  LPARAM lParam = 0;
};

// NM_CUSTOMDRAW of a tree view: dwItemSpec is the item (HTREEITEM value), lItemlParam its lParam,
// rc its row; clrText/clrTextBk may be changed at CDDS_ITEMPREPAINT.
struct NMTVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText = 0;
  COLORREF clrTextBk = 0;
  int iLevel = 0;
};

}  // namespace pl

// ---- Tab control ("SysTabControl32") ----------------------------------------------------------

namespace pl {

constexpr const char* WC_TABCONTROL = "SysTabControl32";

constexpr DWORD TCS_SCROLLOPPOSITE = 0x1, TCS_BOTTOM = 0x2, TCS_RIGHT = 0x2,
                TCS_MULTISELECT = 0x4, TCS_FLATBUTTONS = 0x8, TCS_FORCEICONLEFT = 0x10,
                TCS_FORCELABELLEFT = 0x20, TCS_HOTTRACK = 0x40, TCS_VERTICAL = 0x80,
                TCS_TABS = 0, TCS_BUTTONS = 0x100, TCS_SINGLELINE = 0, TCS_MULTILINE = 0x200,
                TCS_RIGHTJUSTIFY = 0, TCS_FIXEDWIDTH = 0x400, TCS_RAGGEDRIGHT = 0x800,
                TCS_FOCUSONBUTTONDOWN = 0x1000, TCS_OWNERDRAWFIXED = 0x2000;

constexpr UINT TCIF_TEXT = 0x1, TCIF_IMAGE = 0x2, TCIF_RTLREADING = 0x4, TCIF_PARAM = 0x8,
               TCIF_STATE = 0x10;

struct TCITEM {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  String pszText;
  int iImage = -1;
  LPARAM lParam = 0;
};

constexpr UINT TCHT_NOWHERE = 0x1, TCHT_ONITEMICON = 0x2, TCHT_ONITEMLABEL = 0x4,
               TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

struct TCHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
};

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETIMAGELIST = TCM_FIRST + 2, TCM_SETIMAGELIST = TCM_FIRST + 3,
               TCM_GETITEMCOUNT = TCM_FIRST + 4, TCM_DELETEITEM = TCM_FIRST + 8,
               TCM_DELETEALLITEMS = TCM_FIRST + 9, TCM_GETITEMRECT = TCM_FIRST + 10,
               TCM_GETCURSEL = TCM_FIRST + 11, TCM_SETCURSEL = TCM_FIRST + 12,
               TCM_HITTEST = TCM_FIRST + 13, TCM_SETITEMEXTRA = TCM_FIRST + 14,
               TCM_ADJUSTRECT = TCM_FIRST + 40, TCM_SETITEMSIZE = TCM_FIRST + 41,
               TCM_SETPADDING = TCM_FIRST + 43, TCM_GETROWCOUNT = TCM_FIRST + 44,
               TCM_GETCURFOCUS = TCM_FIRST + 47, TCM_SETCURFOCUS = TCM_FIRST + 48,
               TCM_SETMINTABWIDTH = TCM_FIRST + 49, TCM_GETITEM = TCM_FIRST + 60,
               TCM_SETITEM = TCM_FIRST + 61, TCM_INSERTITEM = TCM_FIRST + 62;

// TCN_SELCHANGING: a non-zero answer keeps the current tab. TCM_SETCURSEL sends neither.
constexpr int TCN_FIRST = -550;
constexpr int TCN_KEYDOWN = TCN_FIRST - 0, TCN_SELCHANGE = TCN_FIRST - 1,
              TCN_SELCHANGING = TCN_FIRST - 2;

}  // namespace pl
