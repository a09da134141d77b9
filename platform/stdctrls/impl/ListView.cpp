// "SysListView32": report view with columns kept by the "SysHeader32" child, items with
// sub-items, owner draw fixed, owner data, check boxes, selection with LVN_ITEMCHANGING/CHANGED
// (the losing row before the gaining one), the geometry queries and vertical scrolling in rows;
// icon, small-icon and list views laid out in a grid, with normal, small and state image lists
// and sub-item images.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/gfx/GdiText.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/stdctrls/impl/Common.h"
#include "platform/stdctrls/impl/InfoTip.h"
#include "platform/stdctrls/impl/LabelEdit.h"
#include "platform/stdctrls/impl/TextUtil.h"
#include "platform/sys/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/NonClient.h"

namespace pl {
namespace {

constexpr int kCheckBoxWidth = 16;
constexpr int kCellPadding = 6;

struct TSubItem {
  String Text;
  int Image = 0;
};

struct TItem {
  String Text;
  int Image = 0;
  UINT State = 0;
  LPARAM Param = 0;
  int Indent = 0;
  std::vector<TSubItem> SubItems;  // sub-item k at [k - 1]
  bool Placed = false;  // icon views: at Pos (view coordinates) instead of its grid cell
  POINT Pos{};
};

struct TListViewState {
  HWND Header;
  std::vector<TItem> Items;
  std::vector<int> ColumnSubItem;  // column index -> sub-item
  int OwnerDataCount = 0;
  std::map<int, UINT> OwnerDataStates;  // rows with a non-zero state
  HIMAGELIST LargeImages, SmallImages, StateImages;
  int ScrollY = 0;        // icon and small-icon views: pixels scrolled out at the top
  int FirstColumn = 0;    // list view: columns scrolled out on the left
  int IconSpacingX = 0, IconSpacingY = 0;  // LVM_SETICONSPACING (0: from the image size)
  int ListColumnWidth = 0;                 // list view: LVM_SETCOLUMNWIDTH (0: from the labels)
  int LabelWidth = -1;    // the widest label, measured on demand (-1: not yet)
  HWND Edit;              // the label editor while one is open
  int EditItem = -1;
  bool Ending = false;    // the parent is hearing of the edit's end
  int PendingEdit = -1;   // a click on the focused label, waiting for the double-click time
  int ClickItem = -1;     // the row of the last left button press (−1: none), which a double click acts on
  impl::TTypeAhead Search;
  DWORD ExStyle = 0;
  HFONT Font;
  int RowHeight = 0;  // 0: from the font
  int Top = 0;        // first visible row
  int ScrollX = 0;
  int SelectionMark = -1;
  COLORREF BkColor = 0xFFFFFF, TextColor = 0, TextBkColor = 0xFFFFFF;
  DWORD HoverTime = 0xFFFFFFFF;
  impl::TInfoTip Tip;
};

using States = TStandInStates<TListViewState>;

DWORD View(HWND h);
void UpdateViewScrollBars(HWND h, TListViewState& s);
int ViewCountPerPage(HWND h, TListViewState& s);
SIZE IconSize(HIMAGELIST list);

TListViewState* StateOf(HWND h) { return States::Find(h); }

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }
bool OwnerData(HWND h) { return (Style(h) & LVS_OWNERDATA) != 0; }

int Count(HWND h, const TListViewState& s) {
  return OwnerData(h) ? s.OwnerDataCount : static_cast<int>(s.Items.size());
}

UINT_PTR CtlId(HWND h) { return static_cast<UINT_PTR>(GetWindowLong(h, GWL_ID)); }

LRESULT SendNotify(HWND h, NMHDR& hdr, int code) {
  hdr.hwndFrom = h;
  hdr.idFrom = CtlId(h);
  hdr.code = code;
  return SendMessage(GetParent(h), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

HGDIOBJ FontOf(const TListViewState& s) {
  return s.Font ? HGDIOBJ(s.Font) : GetStockObject(DEFAULT_GUI_FONT);
}

int RowHeight(HWND h, TListViewState& s) {
  if (s.RowHeight > 0) return s.RowHeight;
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  s.RowHeight = std::max<int>({tm.tmHeight + 4, (s.ExStyle & LVS_EX_CHECKBOXES) ? kCheckBoxWidth : 0,
                               IconSize(s.SmallImages).cy + 1, IconSize(s.StateImages).cy + 1});
  if (Style(h) & LVS_OWNERDRAWFIXED) {
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_LISTVIEW;
    mis.CtlID = static_cast<UINT>(CtlId(h));
    mis.itemHeight = static_cast<UINT>(s.RowHeight);
    SendMessage(GetParent(h), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    if (mis.itemHeight > 0 && mis.itemHeight < 4096) s.RowHeight = static_cast<int>(mis.itemHeight);
  }
  return s.RowHeight;
}

int HeaderHeight(const TListViewState& s) {
  if (!s.Header || !IsWindowVisible(s.Header)) return 0;
  RECT r{};
  GetClientRect(s.Header, &r);
  return r.Bottom;
}

int ColumnCount(const TListViewState& s) {
  return s.Header ? static_cast<int>(SendMessage(s.Header, HDM_GETITEMCOUNT)) : 0;
}

std::vector<int> ColumnOrder(const TListViewState& s) {
  std::vector<int> order(ColumnCount(s));
  if (!order.empty())
    SendMessage(s.Header, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
  return order;
}

// A column's rectangle in header coordinates (0 = the first pixel of the header's content).
RECT ColumnRect(const TListViewState& s, int col) {
  RECT r{};
  SendMessage(s.Header, HDM_GETITEMRECT, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&r));
  return r;
}

int TotalWidth(const TListViewState& s) {
  int w = 0;
  for (int c = 0; c < ColumnCount(s); ++c) w += ColumnRect(s, c).Width();
  return w;
}

int CountPerPage(HWND h, TListViewState& s) {
  if (View(h) != LVS_REPORT) return ViewCountPerPage(h, s);
  RECT client{};
  GetClientRect(h, &client);
  return std::max(0, (client.Bottom - HeaderHeight(s)) / RowHeight(h, s));
}

void UpdateScrollBars(HWND h, TListViewState& s) {
  if (View(h) != LVS_REPORT) {
    UpdateViewScrollBars(h, s);
    return;
  }
  int count = Count(h, s), page = CountPerPage(h, s);
  s.Top = std::clamp(s.Top, 0, std::max(0, count - page));
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = std::max(0, count - 1);
  si.nPage = static_cast<UINT>(page);
  si.nPos = s.Top;
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  RECT client{};
  GetClientRect(h, &client);
  int total = TotalWidth(s);
  s.ScrollX = std::clamp(s.ScrollX, 0, std::max(0, total - client.Right));
  si.nMax = std::max(0, total - 1);
  si.nPage = static_cast<UINT>(client.Right);
  si.nPos = s.ScrollX;
  SetScrollInfo(h, SB_HORZ, &si, TRUE);
}

void LayoutHeader(HWND h, TListViewState& s) {
  if (!s.Header) return;
  RECT client{};
  GetClientRect(h, &client);
  WINDOWPOS wp;
  HDLAYOUT lo{&client, &wp};
  SendMessage(s.Header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&lo));
  bool hidden = (Style(h) & LVS_NOCOLUMNHEADER) != 0 || (Style(h) & LVS_TYPEMASK) != LVS_REPORT;
  SetWindowPos(s.Header, nullptr, -s.ScrollX, 0, std::max(wp.cx + s.ScrollX, TotalWidth(s)), wp.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (hidden ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
}

void EnsureHeader(HWND h, TListViewState& s) {
  if (s.Header || (Style(h) & LVS_TYPEMASK) != LVS_REPORT) return;
  s.Header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | HDS_HORZ | HDS_BUTTONS | HDS_FULLDRAG, 0, 0,
                            0, 0, h, 0, nullptr);
  if (s.Font) SendMessage(s.Header, WM_SETFONT, static_cast<WPARAM>(HGDIOBJ(s.Font).Value()), 0);
  if (s.ExStyle & LVS_EX_HEADERDRAGDROP)
    SetWindowLong(s.Header, GWL_STYLE, GetWindowLong(s.Header, GWL_STYLE) | static_cast<LONG>(HDS_DRAGDROP));
  LayoutHeader(h, s);
}

UINT ItemState(HWND h, const TListViewState& s, int i) {
  if (OwnerData(h)) {
    auto it = s.OwnerDataStates.find(i);
    return it == s.OwnerDataStates.end() ? 0 : it->second;
  }
  return s.Items[i].State;
}

void StoreState(HWND h, TListViewState& s, int i, UINT state) {
  if (OwnerData(h)) {
    if (state) s.OwnerDataStates[i] = state;
    else s.OwnerDataStates.erase(i);
  } else {
    s.Items[i].State = state;
  }
}

RECT RowRect(HWND h, TListViewState& s, int i) {
  int rh = RowHeight(h, s);
  int top = HeaderHeight(s) + (i - s.Top) * rh;
  return RECT{-s.ScrollX, top, TotalWidth(s) - s.ScrollX, top + rh};
}

void InvalidateRow(HWND h, TListViewState& s, int i) {
  RECT r = RowRect(h, s, i);
  RECT client{};
  GetClientRect(h, &client);
  r.Left = 0;
  r.Right = client.Right;
  InvalidateRect(h, &r, TRUE);
}

// Changes one row's state under the mask with the ITEMCHANGING veto; false when vetoed or gone.
bool ChangeState(HWND h, int i, UINT state, UINT mask) {
  TListViewState* s = StateOf(h);
  if (!s || i < 0 || i >= Count(h, *s)) return false;
  UINT old = ItemState(h, *s, i);
  UINT now = (old & ~mask) | (state & mask);
  if (now == old) return true;
  NMLISTVIEW nm;
  nm.iItem = i;
  nm.uNewState = now;
  nm.uOldState = old;
  nm.uChanged = LVIF_STATE;
  nm.lParam = OwnerData(h) ? 0 : s->Items[i].Param;
  if (!OwnerData(h) && SendNotify(h, nm.hdr, LVN_ITEMCHANGING)) return false;
  s = StateOf(h);
  if (!s || i >= Count(h, *s)) return false;
  if ((Style(h) & LVS_SINGLESEL) && (now & LVIS_SELECTED) && !(old & LVIS_SELECTED)) {
    // One selection: clear the others first so the losing row is reported before this one.
    for (int j = 0; j < Count(h, *s); ++j)
      if (j != i && (ItemState(h, *s, j) & LVIS_SELECTED)) {
        ChangeState(h, j, 0, LVIS_SELECTED);
        if (!(s = StateOf(h))) return false;
      }
  }
  if (now & LVIS_FOCUSED)
    for (int j = 0; j < Count(h, *s); ++j)
      if (j != i && (ItemState(h, *s, j) & LVIS_FOCUSED)) {
        ChangeState(h, j, 0, LVIS_FOCUSED);
        if (!(s = StateOf(h))) return false;
      }
  if (i >= Count(h, *s)) return false;
  StoreState(h, *s, i, now);
  InvalidateRow(h, *s, i);
  nm = NMLISTVIEW{};
  nm.iItem = i;
  nm.uNewState = now;
  nm.uOldState = old;
  nm.uChanged = LVIF_STATE;
  nm.lParam = OwnerData(h) ? 0 : s->Items[i].Param;
  SendNotify(h, nm.hdr, LVN_ITEMCHANGED);
  return true;
}

// Every row but `keep` loses the bits of `mask`, in row order.
void ClearOthers(HWND h, int keep, UINT mask) {
  TListViewState* s = StateOf(h);
  if (!s) return;
  std::vector<int> rows;
  if (OwnerData(h)) {
    for (auto& [row, st] : s->OwnerDataStates)
      if (row != keep && (st & mask)) rows.push_back(row);
  } else {
    for (int j = 0; j < static_cast<int>(s->Items.size()); ++j)
      if (j != keep && (s->Items[j].State & mask)) rows.push_back(j);
  }
  for (int j : rows) ChangeState(h, j, 0, mask);
}

String DisplayText(HWND h, TListViewState& s, int i, int sub) {
  if (!OwnerData(h)) {
    const TItem& it = s.Items[i];
    if (sub == 0) return it.Text;
    return sub - 1 < static_cast<int>(it.SubItems.size()) ? it.SubItems[sub - 1].Text : String();
  }
  NMLVDISPINFO di;
  di.item.mask = LVIF_TEXT;
  di.item.iItem = i;
  di.item.iSubItem = sub;
  SendNotify(h, di.hdr, LVN_GETDISPINFO);
  return di.item.pszText;
}

bool CheckBoxes(const TListViewState& s) { return (s.ExStyle & LVS_EX_CHECKBOXES) != 0; }

UINT OwnerDrawState(HWND h, UINT state) {
  UINT ods = 0;
  if (state & LVIS_SELECTED) ods |= ODS_SELECTED;
  if ((state & LVIS_FOCUSED) && GetFocus() == h) ods |= ODS_FOCUS;
  if (!IsWindowEnabled(h)) ods |= ODS_DISABLED;
  return ods;
}

// ---- Images ------------------------------------------------------------------------------------

DWORD View(HWND h) { return Style(h) & LVS_TYPEMASK; }

SIZE IconSize(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (!list || !ImageList_GetIconSize(list, &cx, &cy)) cx = cy = 0;
  return SIZE{cx, cy};
}

// The image of item i's sub-item sub (I_IMAGENONE for a sub-item never set); I_IMAGECALLBACK and
// owner data ask the parent.
int ItemImage(HWND h, TListViewState& s, int i, int sub) {
  LPARAM param = 0;
  if (!OwnerData(h)) {
    const TItem& it = s.Items[i];
    int image = sub == 0 ? it.Image : sub - 1 < static_cast<int>(it.SubItems.size()) ? it.SubItems[sub - 1].Image : I_IMAGENONE;
    if (image != I_IMAGECALLBACK) return image;
    param = it.Param;
  }
  NMLVDISPINFO di;
  di.item.mask = LVIF_IMAGE;
  di.item.iItem = i;
  di.item.iSubItem = sub;
  di.item.iImage = -1;
  di.item.lParam = param;
  SendNotify(h, di.hdr, LVN_GETDISPINFO);
  return di.item.iImage;
}

void DrawListImage(HIMAGELIST list, int image, HDC dc, int x, int y, UINT style = 0) {
  if (list && image >= 0 && image < ImageList_GetImageCount(list))
    ImageList_Draw(list, image, dc, x, y, ILD_TRANSPARENT | style);
}

// The room for the check box or the state image before an item's icon.
int StateWidth(const TListViewState& s) {
  if (s.ExStyle & LVS_EX_CHECKBOXES) return kCheckBoxWidth;
  int cx = IconSize(s.StateImages).cx;
  return cx > 0 ? cx + 1 : 0;
}

// The check box, or state image (one-based index in LVIS_STATEIMAGEMASK), centred in box.
void DrawStateImage(const TListViewState& s, HDC dc, UINT state, RECT box) {
  UINT index = (state & LVIS_STATEIMAGEMASK) >> 12;
  if (s.ExStyle & LVS_EX_CHECKBOXES) {
    int x = box.Left + (box.Width() - 13) / 2, y = box.Top + (box.Height() - 13) / 2;
    RECT r{x, y, x + 13, y + 13};
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (index == 2 ? DFCS_CHECKED : 0));
  } else if (s.StateImages && index > 0) {
    SIZE sz = IconSize(s.StateImages);
    DrawListImage(s.StateImages, static_cast<int>(index) - 1, dc, box.Left, box.Top + (box.Height() - sz.cy) / 2);
  }
}

// ---- Custom draw -------------------------------------------------------------------------------

LRESULT SendCustomDraw(HWND h, NMLVCUSTOMDRAW& cd, DWORD stage) {
  cd.nmcd.dwDrawStage = stage;
  return SendNotify(h, cd.nmcd.hdr, NM_CUSTOMDRAW);
}

// The record of item i's CDDS_ITEM* stages, with the control's colours.
NMLVCUSTOMDRAW ItemDraw(HWND h, TListViewState& s, HDC dc, int i, const RECT& rc) {
  NMLVCUSTOMDRAW cd;
  UINT state = ItemState(h, s, i);
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = rc;
  cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
  cd.nmcd.uItemState = ((state & LVIS_SELECTED) ? CDIS_SELECTED : 0) |
                       ((state & LVIS_FOCUSED) && GetFocus() == h ? CDIS_FOCUS : 0) |
                       (IsWindowEnabled(h) ? 0 : CDIS_DISABLED);
  cd.nmcd.lItemlParam = OwnerData(h) ? 0 : s.Items[i].Param;
  cd.clrText = s.TextColor;
  cd.clrTextBk = s.TextBkColor;
  return cd;
}

// ---- Icon, small-icon and list views --------------------------------------------------------------

// Items sit in cells of one size: the icon views fill rows left to right (scrolled vertically in
// pixels), the list view fills columns top to bottom (scrolled horizontally in columns).
struct TGrid {
  int CellW = 1, CellH = 1;
  int PerLine = 1;  // icon views: cells per row; list view: cells per column
  int Margin = 0;
  int TextH = 0;
  int StateW = 0;
  SIZE Icon{};
};

// A DC with the control's font, for measuring outside a paint.
struct TMeasureDC {
  HWND Wnd;
  HDC Dc;
  HGDIOBJ OldFont;
  TMeasureDC(HWND h, const TListViewState& s) : Wnd(h), Dc(GetDC(h)), OldFont(SelectObject(Dc, FontOf(s))) {}
  ~TMeasureDC() {
    SelectObject(Dc, OldFont);
    ReleaseDC(Wnd, Dc);
  }
};

int TextWidthOf(HDC dc, const String& text) {
  SIZE sz{};
  GetTextExtentPoint32(dc, text, static_cast<int>(text.size()), &sz);
  return sz.cx;
}

// The widest label of the small-icon and list views (owner data: a fixed width, the labels being
// the parent's).
int LabelWidth(HWND h, TListViewState& s) {
  if (s.LabelWidth >= 0) return s.LabelWidth;
  int w = 0;
  if (OwnerData(h)) {
    w = 120;
  } else {
    TMeasureDC m(h, s);
    for (const TItem& it : s.Items) w = std::max(w, TextWidthOf(m.Dc, it.Text));
  }
  s.LabelWidth = w;
  return w;
}

TGrid GridFor(HWND h, TListViewState& s, DWORD view) {
  TGrid g;
  RECT c{};
  GetClientRect(h, &c);
  {
    TMeasureDC m(h, s);
    TEXTMETRIC tm{};
    GetTextMetrics(m.Dc, &tm);
    g.TextH = tm.tmHeight;
  }
  g.StateW = StateWidth(s);
  if (view == LVS_ICON) {
    g.Icon = IconSize(s.LargeImages);
    if (g.Icon.cx <= 0) g.Icon = SIZE{32, 32};
    g.Margin = 2;
    g.CellW = s.IconSpacingX > 0 ? s.IconSpacingX : std::max(g.Icon.cx + 43, 75);
    g.CellH = s.IconSpacingY > 0 ? s.IconSpacingY : g.Icon.cy + 6 + 2 * g.TextH + 8;
    g.PerLine = std::max(1, (c.Width() - 2 * g.Margin) / g.CellW);
    return g;
  }
  g.Icon = IconSize(s.SmallImages);
  g.CellH = std::max({g.TextH + 4, g.Icon.cy + 2, IconSize(s.StateImages).cy + 2,
                      (s.ExStyle & LVS_EX_CHECKBOXES) ? kCheckBoxWidth : 0});
  if (view == LVS_LIST && s.ListColumnWidth > 0) g.CellW = s.ListColumnWidth;
  else g.CellW = g.StateW + g.Icon.cx + 4 + std::min(LabelWidth(h, s), 400) + 10;
  if (view != LVS_LIST) {
    g.Margin = 2;
    g.PerLine = std::max(1, (c.Width() - 2 * g.Margin) / g.CellW);
  } else {
    g.PerLine = std::max(1, c.Height() / g.CellH);
  }
  return g;
}

TGrid Grid(HWND h, TListViewState& s) { return GridFor(h, s, View(h)); }

int Lines(int count, const TGrid& g) { return (count + g.PerLine - 1) / g.PerLine; }

// Whether the icon views place item i freely (LVM_SETITEMPOSITION).
bool PlacedFreely(HWND h, const TListViewState& s, int i) {
  const DWORD view = View(h);
  return (view == LVS_ICON || view == LVS_SMALLICON) && !OwnerData(h) && !(Style(h) & LVS_AUTOARRANGE) && i >= 0 &&
         i < static_cast<int>(s.Items.size()) && s.Items[size_t(i)].Placed;
}

bool AnyPlacedFreely(HWND h, const TListViewState& s) {
  for (int i = 0; i < static_cast<int>(s.Items.size()); ++i)
    if (PlacedFreely(h, s, i)) return true;
  return false;
}

POINT CellOrigin(HWND h, const TListViewState& s, const TGrid& g, int i) {
  if (View(h) == LVS_LIST) return POINT{(i / g.PerLine - s.FirstColumn) * g.CellW, (i % g.PerLine) * g.CellH};
  if (PlacedFreely(h, s, i)) {
    const POINT& p = s.Items[size_t(i)].Pos;
    return POINT{p.X - s.ScrollX, p.Y - s.ScrollY};
  }
  return POINT{g.Margin + (i % g.PerLine) * g.CellW - s.ScrollX, g.Margin + (i / g.PerLine) * g.CellH - s.ScrollY};
}

struct TItemRects {
  RECT Bounds{}, Icon{}, Label{}, State{};
  bool Whole = false;  // an icon-view label shown in full
};

RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// dc measures (the control's font selected).
TItemRects ItemRects(HWND h, TListViewState& s, const TGrid& g, int i, HDC dc) {
  TItemRects r;
  POINT o = CellOrigin(h, s, g, i);
  String text = DisplayText(h, s, i, 0);
  if (View(h) == LVS_ICON) {
    r.Icon = RECT{o.X, o.Y, o.X + g.CellW, o.Y + g.Icon.cy + 6};
    // The label wraps under the icon, two lines at most unless it is the focused item of a
    // focused control, whose label takes the lines its cell has room for (never the next row's).
    r.Whole = (ItemState(h, s, i) & LVIS_FOCUSED) && GetFocus() == h;
    RECT t{0, 0, g.CellW - 6, 0};
    UINT flags = DT_CALCRECT | DT_CENTER | DT_NOPREFIX | ((Style(h) & LVS_NOLABELWRAP) ? DT_SINGLELINE : DT_WORDBREAK | DT_EDITCONTROL);
    if (!text.empty()) DrawText(dc, text, -1, &t, flags);
    int w = std::min(t.Width(), g.CellW - 6) + 4, ht = text.empty() ? g.TextH : t.Height();
    const int room = r.Whole ? std::max(2, (g.CellH - g.Icon.cy - 6 - 4) / std::max(1, g.TextH)) * g.TextH : 2 * g.TextH;
    if (ht > room) {
      ht = room;
      r.Whole = false;  // cut, and ended in "..." like the others
    }
    int left = o.X + (g.CellW - w) / 2;
    r.Label = RECT{left, r.Icon.Bottom, left + w, r.Icon.Bottom + ht + 2};
    int iconLeft = o.X + (g.CellW - g.Icon.cx) / 2;
    r.State = RECT{iconLeft - g.StateW, r.Icon.Bottom - g.StateW, iconLeft, r.Icon.Bottom};
    r.Bounds = Union(r.Icon, r.Label);
    return r;
  }
  r.State = RECT{o.X, o.Y, o.X + g.StateW, o.Y + g.CellH};
  r.Icon = RECT{r.State.Right, o.Y, r.State.Right + g.Icon.cx, o.Y + g.CellH};
  int right = View(h) == LVS_LIST ? o.X + g.CellW : std::min<int>(o.X + g.CellW, r.Icon.Right + TextWidthOf(dc, text) + 8);
  r.Label = RECT{r.Icon.Right, o.Y, std::max(right, r.Icon.Right), o.Y + g.CellH};
  r.Bounds = RECT{o.X, o.Y, r.Label.Right, o.Y + g.CellH};
  return r;
}

// Items [from, to) that may show.
void VisibleItems(HWND h, TListViewState& s, const TGrid& g, int& from, int& to) {
  RECT c{};
  GetClientRect(h, &c);
  int count = Count(h, s);
  if (View(h) == LVS_LIST) {
    from = std::min(count, s.FirstColumn * g.PerLine);
    to = std::min<long long>(count, (static_cast<long long>(s.FirstColumn) + c.Width() / g.CellW + 1) * g.PerLine);
    return;
  }
  if (AnyPlacedFreely(h, s)) {  // anywhere: every item is a candidate
    from = 0;
    to = count;
    return;
  }
  int first = std::max(0, (s.ScrollY - g.Margin) / g.CellH), last = (s.ScrollY + c.Height()) / g.CellH;
  from = std::min<long long>(count, static_cast<long long>(first) * g.PerLine);
  to = std::min<long long>(count, (static_cast<long long>(last) + 1) * g.PerLine);
}

int ViewCountPerPage(HWND h, TListViewState& s) {
  if (View(h) != LVS_LIST) return Count(h, s);  // the icon views answer every item
  RECT c{};
  GetClientRect(h, &c);
  TGrid g = Grid(h, s);
  return g.PerLine * std::max(1, c.Width() / g.CellW);
}

void UpdateViewScrollBars(HWND h, TListViewState& s) {
  RECT c{};
  GetClientRect(h, &c);
  TGrid g = Grid(h, s);
  int count = Count(h, s);
  SCROLLINFO v, hz;
  v.fMask = hz.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (View(h) == LVS_LIST) {
    int columns = Lines(count, g), page = std::max(1, c.Width() / g.CellW);
    s.FirstColumn = std::clamp(s.FirstColumn, 0, std::max(0, columns - page));
    s.ScrollY = 0;
    hz.nMax = std::max(0, columns - 1);
    hz.nPage = static_cast<UINT>(page);
    hz.nPos = s.FirstColumn;
  } else {
    int height = count ? g.Margin + Lines(count, g) * g.CellH : 0;
    int width = count ? g.Margin + std::min(count, g.PerLine) * g.CellW : 0;
    for (int i = 0; i < count; ++i)
      if (PlacedFreely(h, s, i)) {
        const POINT& p = s.Items[size_t(i)].Pos;
        height = std::max(height, p.Y + g.CellH + g.Margin);
        width = std::max(width, p.X + g.CellW + g.Margin);
      }
    s.ScrollY = std::clamp(s.ScrollY, 0, std::max(0, height - c.Height()));
    s.ScrollX = std::clamp(s.ScrollX, 0, std::max(0, width - c.Width()));
    v.nMax = std::max(0, height - 1);
    v.nPage = static_cast<UINT>(std::max(0, c.Height()));
    v.nPos = s.ScrollY;
    hz.nMax = std::max(0, width - 1);
    hz.nPage = static_cast<UINT>(std::max(0, c.Width()));
    hz.nPos = s.ScrollX;
  }
  SetScrollInfo(h, SB_VERT, &v, TRUE);
  SetScrollInfo(h, SB_HORZ, &hz, TRUE);
}

// Scrolls the icon views by pixels, the list view by columns (dx pixels of a column each).
void ViewScrollBy(HWND h, TListViewState& s, int dx, int dy) {
  if (View(h) == LVS_LIST) {
    TGrid g = Grid(h, s);
    s.FirstColumn += dx >= 0 ? (dx + g.CellW - 1) / g.CellW : -((-dx + g.CellW - 1) / g.CellW);
  } else {
    s.ScrollX += dx;
    s.ScrollY += dy;
  }
  UpdateViewScrollBars(h, s);
  InvalidateRect(h, nullptr, TRUE);
}

void ViewScrollMessage(HWND h, TListViewState& s, int bar, WPARAM wParam) {
  RECT c{};
  GetClientRect(h, &c);
  TGrid g = Grid(h, s);
  const bool list = View(h) == LVS_LIST;
  if (list && bar == SB_VERT) return;
  int& pos = list ? s.FirstColumn : bar == SB_VERT ? s.ScrollY : s.ScrollX;
  int line = list ? 1 : std::max(1, (bar == SB_VERT ? g.CellH : g.CellW) / 2);
  int page = list ? std::max(1, c.Width() / g.CellW) : (bar == SB_VERT ? c.Height() : c.Width());
  switch (LOWORD(wParam)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = 1 << 30; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = HIWORD(wParam); break;
    default: return;
  }
  UpdateViewScrollBars(h, s);
  InvalidateRect(h, nullptr, TRUE);
}

void ViewEnsureVisible(HWND h, TListViewState& s, int i) {
  RECT c{};
  GetClientRect(h, &c);
  TGrid g = Grid(h, s);
  if (View(h) == LVS_LIST) {
    int col = i / g.PerLine, page = std::max(1, c.Width() / g.CellW);
    if (col < s.FirstColumn) s.FirstColumn = col;
    else if (col >= s.FirstColumn + page) s.FirstColumn = col - page + 1;
  } else {
    TMeasureDC m(h, s);
    TItemRects r = ItemRects(h, s, g, i, m.Dc);
    if (r.Bounds.Top < 0) s.ScrollY += r.Bounds.Top - g.Margin;
    else if (r.Bounds.Bottom > c.Height()) s.ScrollY += std::min(r.Bounds.Bottom - c.Height(), r.Bounds.Top);
  }
  UpdateViewScrollBars(h, s);
  InvalidateRect(h, nullptr, TRUE);
}

// The item a key moves the focus to from `focus` (−1: none), in grid order.
int ViewKeyTarget(HWND h, TListViewState& s, WPARAM key, int focus) {
  int count = Count(h, s);
  TGrid g = Grid(h, s);
  const bool list = View(h) == LVS_LIST;
  int across = list ? g.PerLine : 1, down = list ? 1 : g.PerLine;
  int step = 0;
  switch (key) {
    case VK_LEFT: step = -across; break;
    case VK_RIGHT: step = across; break;
    case VK_UP: step = -down; break;
    case VK_DOWN: step = down; break;
    default: return -1;
  }
  if (focus < 0) return 0;
  int target = focus + step;
  return target < 0 || target >= count ? focus : target;
}

void ViewHitTest(HWND h, TListViewState& s, LVHITTESTINFO& hi) {
  TGrid g = Grid(h, s);
  int from = 0, to = 0;
  VisibleItems(h, s, g, from, to);
  TMeasureDC m(h, s);
  auto inside = [&](const RECT& r) { return hi.pt.X >= r.Left && hi.pt.X < r.Right && hi.pt.Y >= r.Top && hi.pt.Y < r.Bottom; };
  for (int i = from; i < to; ++i) {
    TItemRects r = ItemRects(h, s, g, i, m.Dc);
    // In the icon view only the picture itself, not the whole cell width, is the icon.
    RECT icon = r.Icon;
    if (View(h) == LVS_ICON) {
      int mid = (icon.Left + icon.Right) / 2;
      icon.Left = mid - g.Icon.cx / 2 - 2;
      icon.Right = mid + g.Icon.cx / 2 + 2;
    }
    UINT flags = g.StateW > 0 && inside(r.State) ? LVHT_ONITEMSTATEICON
                 : inside(r.Label)                ? LVHT_ONITEMLABEL
                 : inside(icon)                   ? LVHT_ONITEMICON
                                                  : 0;
    if (flags) {
      hi.flags = flags;
      hi.iItem = i;
      return;
    }
  }
  hi.flags = LVHT_NOWHERE;
}

void PaintViewItem(HWND h, TListViewState& s, HDC dc, const TGrid& g, int i, LRESULT want) {
  TItemRects r = ItemRects(h, s, g, i, dc);
  if (!StateOf(h)) return;
  NMLVCUSTOMDRAW cd = ItemDraw(h, s, dc, i, r.Bounds);
  LRESULT itemWant = CDRF_DODEFAULT;
  if (want & CDRF_NOTIFYITEMDRAW) {
    itemWant = SendCustomDraw(h, cd, CDDS_ITEMPREPAINT);
    if (StateOf(h) != &s || i >= Count(h, s) || (itemWant & CDRF_SKIPDEFAULT)) return;
  }
  UINT state = ItemState(h, s, i);
  const bool focused = GetFocus() == h;
  const bool selected = (state & LVIS_SELECTED) && (focused || (Style(h) & LVS_SHOWSELALWAYS));
  if (g.StateW > 0) DrawStateImage(s, dc, state, r.State);
  HIMAGELIST list = View(h) == LVS_ICON ? s.LargeImages : s.SmallImages;
  if (list) {
    int image = ItemImage(h, s, i, 0);
    if (!StateOf(h)) return;
    // A selected item's icon is tinted with the highlight colour.
    const UINT tint = selected ? ILD_SELECTED : 0;
    if (View(h) == LVS_ICON)
      DrawListImage(list, image, dc, (r.Icon.Left + r.Icon.Right - g.Icon.cx) / 2, r.Icon.Top + 2, tint);
    else
      DrawListImage(list, image, dc, r.Icon.Left, r.Icon.Top + (r.Icon.Height() - g.Icon.cy) / 2, tint);
  }
  String text = DisplayText(h, s, i, 0);
  if (selected) {
    FillRect(dc, &r.Label, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  } else if (cd.clrTextBk != s.TextBkColor) {
    HBRUSH bk = CreateSolidBrush(cd.clrTextBk);
    FillRect(dc, &r.Label, bk);
    DeleteObject(bk);
  }
  SetTextColor(dc, selected && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : cd.clrText);
  RECT t{r.Label.Left + 2, r.Label.Top + 1, r.Label.Right - 2, r.Label.Bottom - 1};
  if (View(h) == LVS_ICON) {
    UINT wrap = (Style(h) & LVS_NOLABELWRAP) ? DT_SINGLELINE : DT_WORDBREAK | DT_EDITCONTROL;
    DrawText(dc, text, -1, &t, DT_CENTER | DT_NOPREFIX | wrap | (r.Whole ? 0 : DT_END_ELLIPSIS));
  } else {
    DrawText(dc, text, -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if ((state & LVIS_FOCUSED) && focused) DrawFocusRect(dc, &r.Label);
  if (itemWant & CDRF_NOTIFYPOSTPAINT) SendCustomDraw(h, cd, CDDS_ITEMPOSTPAINT);
}

void PaintViews(HWND h, TListViewState& s, HDC dc, const RECT& update, LRESULT want) {
  TGrid g = Grid(h, s);
  int from = 0, to = 0;
  VisibleItems(h, s, g, from, to);
  if (OwnerData(h) && to > from) {
    NMLVCACHEHINT hint;
    hint.iFrom = from;
    hint.iTo = to - 1;
    SendNotify(h, hint.hdr, LVN_ODCACHEHINT);
    if (StateOf(h) != &s) return;
  }
  HGDIOBJ oldFont = SelectObject(dc, FontOf(s));
  SetBkMode(dc, TRANSPARENT);
  for (int i = from; i < to && StateOf(h) == &s && i < Count(h, s); ++i) {
    POINT o = CellOrigin(h, s, g, i);
    if (o.Y < update.Bottom && o.Y + g.CellH > update.Top && o.X < update.Right && o.X + g.CellW > update.Left)
      PaintViewItem(h, s, dc, g, i, want);
  }
  SelectObject(dc, oldFont);
}

// The rectangles LVM_GETITEMRECT answers in the icon, small-icon and list views.
BOOL ViewItemRect(HWND h, TListViewState& s, int i, int code, RECT& out) {
  TGrid g = Grid(h, s);
  TMeasureDC m(h, s);
  TItemRects r = ItemRects(h, s, g, i, m.Dc);
  switch (code) {
    case LVIR_BOUNDS: out = r.Bounds; return TRUE;
    case LVIR_ICON: out = r.Icon; return TRUE;
    case LVIR_LABEL: out = r.Label; return TRUE;
    case LVIR_SELECTBOUNDS: out = Union(r.Icon, r.Label); return TRUE;
    default: return FALSE;
  }
}

// Grid lines over an owner-drawn row: its bottom line and each column's right edge, in the
// one-pixel gaps the owner leaves when it draws inside the row shrunk by one pixel.
void PaintOwnerDrawGridLines(TListViewState& s, HDC dc, const RECT& row, const std::vector<int>& order) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, row.Left, row.Bottom - 1, nullptr);
  LineTo(dc, row.Right, row.Bottom - 1);
  for (int col : order) {
    int x = ColumnRect(s, col).Right - s.ScrollX;
    MoveToEx(dc, x, row.Top, nullptr);
    LineTo(dc, x, row.Bottom);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

void PaintRow(HWND h, TListViewState& s, HDC dc, int i, const std::vector<int>& order, LRESULT want) {
  RECT row = RowRect(h, s, i);
  UINT state = ItemState(h, s, i);
  if (Style(h) & LVS_OWNERDRAWFIXED) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_LISTVIEW;
    dis.CtlID = static_cast<UINT>(CtlId(h));
    dis.itemID = static_cast<UINT>(i);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = OwnerDrawState(h, state);
    dis.hwndItem = h;
    dis.hDC = dc;
    dis.rcItem = row;
    dis.itemData = OwnerData(h) ? 0 : static_cast<ULONG_PTR>(s.Items[i].Param);
    int saved = SaveDC(dc);
    SendMessage(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(dc, saved);
    if ((s.ExStyle & LVS_EX_GRIDLINES) && StateOf(h) == &s) PaintOwnerDrawGridLines(s, dc, row, order);
    return;
  }
  NMLVCUSTOMDRAW item = ItemDraw(h, s, dc, i, row);
  LRESULT itemWant = CDRF_DODEFAULT;
  if (want & CDRF_NOTIFYITEMDRAW) {
    itemWant = SendCustomDraw(h, item, CDDS_ITEMPREPAINT);
    if (StateOf(h) != &s || i >= Count(h, s) || (itemWant & CDRF_SKIPDEFAULT)) return;
  }
  bool selected = (state & LVIS_SELECTED) && (GetFocus() == h || (Style(h) & LVS_SHOWSELALWAYS));
  bool fullRow = (s.ExStyle & LVS_EX_FULLROWSELECT) != 0;
  for (size_t pos = 0; pos < order.size(); ++pos) {
    int col = order[pos];
    int sub = col < static_cast<int>(s.ColumnSubItem.size()) ? s.ColumnSubItem[col] : col;
    RECT cr = ColumnRect(s, col);
    RECT cell{cr.Left - s.ScrollX, row.Top, cr.Right - s.ScrollX, row.Bottom};
    if (cell.Right <= cell.Left) continue;
    COLORREF textColor = item.clrText, backColor = item.clrTextBk;
    if (itemWant & CDRF_NOTIFYSUBITEMDRAW) {
      NMLVCUSTOMDRAW cd = item;
      cd.iSubItem = sub;
      cd.nmcd.rc = cell;
      LRESULT subWant = SendCustomDraw(h, cd, CDDS_ITEMPREPAINT | CDDS_SUBITEM);
      if (StateOf(h) != &s || i >= Count(h, s)) return;
      if (subWant & CDRF_SKIPDEFAULT) continue;
      textColor = cd.clrText;
      backColor = cd.clrTextBk;
    }
    if (backColor != s.TextBkColor) {
      HBRUSH bk = CreateSolidBrush(backColor);
      FillRect(dc, &cell, bk);
      DeleteObject(bk);
    }
    RECT text = cell;
    text.Left += kCellPadding / 2;
    if (sub == 0 && StateWidth(s) > 0) {
      DrawStateImage(s, dc, state, RECT{text.Left, row.Top, text.Left + StateWidth(s), row.Bottom});
      text.Left += StateWidth(s) + 2;
    }
    // The item's small image, and a sub-item's under LVS_EX_SUBITEMIMAGES (room only when set).
    if (s.SmallImages && (sub == 0 || (s.ExStyle & LVS_EX_SUBITEMIMAGES))) {
      int image = ItemImage(h, s, i, sub);
      if (StateOf(h) != &s) return;
      SIZE sz = IconSize(s.SmallImages);
      if (sub == 0 || image >= 0) {
        DrawListImage(s.SmallImages, image, dc, text.Left, row.Top + (row.Height() - sz.cy) / 2);
        text.Left += sz.cx + 2;
      }
    }
    bool paintSel = selected && (fullRow || sub == 0);
    if (paintSel) {
      RECT sel = text;
      if (fullRow && pos > 0) sel.Left = cell.Left;
      FillRect(dc, &sel, GetSysColorBrush(GetFocus() == h ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    }
    SetTextColor(dc, paintSel && GetFocus() == h ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
    text.Left += kCellPadding / 2;
    text.Right -= kCellPadding / 2;
    HDITEM hd;
    hd.mask = HDI_FORMAT;
    SendMessage(s.Header, HDM_GETITEM, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&hd));
    UINT align = (hd.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                 : (hd.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                             : DT_LEFT;
    if (text.Right > text.Left)
      DrawText(dc, DisplayText(h, s, i, sub), -1, &text,
               align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if ((state & LVIS_FOCUSED) && GetFocus() == h) {
    RECT f{row.Left, row.Top, fullRow ? row.Right : ColumnRect(s, 0).Right - s.ScrollX, row.Bottom};
    DrawFocusRect(dc, &f);
  }
  if (s.ExStyle & LVS_EX_GRIDLINES) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, row.Left, row.Bottom - 1, nullptr);
    LineTo(dc, row.Right, row.Bottom - 1);
    for (int col : order) {
      int x = ColumnRect(s, col).Right - s.ScrollX - 1;
      MoveToEx(dc, x, row.Top, nullptr);
      LineTo(dc, x, row.Bottom);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  if (itemWant & CDRF_NOTIFYPOSTPAINT) SendCustomDraw(h, item, CDDS_ITEMPOSTPAINT);
}

void Paint(HWND h, TListViewState& s, WPARAM wParam) {
  TPaintDC paint(h, wParam);
  HDC dc = paint.Dc();
  PAINTSTRUCT& ps = paint.Ps();
  RECT client{};
  GetClientRect(h, &client);
  HBRUSH bk = CreateSolidBrush(s.BkColor);
  FillRect(dc, &client, bk);
  DeleteObject(bk);
  // Custom draw (not for owner-drawn rows): the parent may take over the whole paint, each item,
  // or each sub-item, and may be called after them.
  NMLVCUSTOMDRAW cd;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  const bool ownerDrawn = View(h) == LVS_REPORT && (Style(h) & LVS_OWNERDRAWFIXED);
  const LRESULT want = ownerDrawn ? CDRF_DODEFAULT : SendCustomDraw(h, cd, CDDS_PREPAINT);
  if (StateOf(h) != &s || (want & CDRF_SKIPDEFAULT)) return;
  if (View(h) != LVS_REPORT) PaintViews(h, s, dc, ps.rcPaint, want);
  if ((Style(h) & LVS_TYPEMASK) == LVS_REPORT) {
    int count = Count(h, s), page = CountPerPage(h, s);
    int last = std::min(count, s.Top + page + 1);
    if (OwnerData(h) && last > s.Top) {
      NMLVCACHEHINT hint;
      hint.iFrom = s.Top;
      hint.iTo = last - 1;
      SendNotify(h, hint.hdr, LVN_ODCACHEHINT);
    }
    std::vector<int> order = ColumnOrder(s);
    HGDIOBJ oldFont = SelectObject(dc, FontOf(s));
    SetBkMode(dc, TRANSPARENT);
    int headerBottom = HeaderHeight(s);
    IntersectClipRect(dc, 0, headerBottom, client.Right, client.Bottom);
    for (int i = s.Top; i < last && StateOf(h) == &s; ++i) {
      RECT r = RowRect(h, s, i);
      if (r.Bottom > ps.rcPaint.Top && r.Top < ps.rcPaint.Bottom) PaintRow(h, s, dc, i, order, want);
    }
    SelectObject(dc, oldFont);
  }

  if (StateOf(h) == &s && (want & CDRF_NOTIFYPOSTPAINT)) SendCustomDraw(h, cd, CDDS_POSTPAINT);
}

bool HitTest(HWND h, TListViewState& s, LVHITTESTINFO& hi, bool subItems) {
  hi.flags = 0;
  hi.iItem = -1;
  hi.iSubItem = 0;
  RECT client{};
  GetClientRect(h, &client);
  int headerBottom = HeaderHeight(s);
  if (hi.pt.Y < headerBottom) hi.flags |= LVHT_ABOVE;
  if (hi.pt.Y >= client.Bottom) hi.flags |= LVHT_BELOW;
  if (hi.pt.X < 0) hi.flags |= LVHT_TOLEFT;
  if (hi.pt.X >= client.Right) hi.flags |= LVHT_TORIGHT;
  if (hi.flags) return false;
  if (View(h) != LVS_REPORT) {
    ViewHitTest(h, s, hi);
    return hi.iItem >= 0;
  }
  int row = s.Top + (hi.pt.Y - headerBottom) / RowHeight(h, s);
  if (row >= Count(h, s)) {
    hi.flags = LVHT_NOWHERE;
    return false;
  }
  int x = hi.pt.X + s.ScrollX;
  int col = -1;
  for (int c : ColumnOrder(s)) {
    RECT cr = ColumnRect(s, c);
    if (x >= cr.Left && x < cr.Right) col = c;
  }
  if (col < 0) {
    hi.flags = LVHT_NOWHERE;
    if (subItems) hi.iItem = row;  // the row is known even right of the last column
    return false;
  }
  int sub = col < static_cast<int>(s.ColumnSubItem.size()) ? s.ColumnSubItem[col] : col;
  hi.iItem = row;
  hi.iSubItem = subItems ? sub : 0;
  int left = ColumnRect(s, col).Left;
  const int stateRight = left + kCellPadding / 2 + StateWidth(s);
  if (sub == 0 && StateWidth(s) > 0 && x < stateRight)
    hi.flags = LVHT_ONITEMSTATEICON;
  else if (sub == 0 && s.SmallImages && x < stateRight + IconSize(s.SmallImages).cx)
    hi.flags = LVHT_ONITEMICON;
  else if (sub != 0 && !subItems && !(s.ExStyle & LVS_EX_FULLROWSELECT))
    hi.flags = LVHT_NOWHERE, hi.iItem = -1;
  else
    hi.flags = LVHT_ONITEMLABEL;
  return hi.iItem >= 0;
}

void ScrollRows(HWND h, TListViewState& s, int top) {
  int count = Count(h, s), page = CountPerPage(h, s);
  top = std::clamp(top, 0, std::max(0, count - page));
  if (top == s.Top) return;
  s.Top = top;
  UpdateScrollBars(h, s);
  InvalidateRect(h, nullptr, TRUE);
}

void ScrollX(HWND h, TListViewState& s, int x) {
  s.ScrollX = x;
  UpdateScrollBars(h, s);
  LayoutHeader(h, s);
  InvalidateRect(h, nullptr, TRUE);
}

void EnsureVisible(HWND h, TListViewState& s, int i) {
  if (View(h) != LVS_REPORT) return ViewEnsureVisible(h, s, i);
  int page = std::max(1, CountPerPage(h, s));
  if (i < s.Top) ScrollRows(h, s, i);
  else if (i >= s.Top + page) ScrollRows(h, s, i - page + 1);
}

// Selection by mouse or key: plain moves select one row; Ctrl toggles; Shift extends from the mark.
void SelectRow(HWND h, int i, bool ctrl, bool shift, bool toggle) {
  TListViewState* s = StateOf(h);
  if (!s) return;
  bool single = (Style(h) & LVS_SINGLESEL) != 0;
  if (single || (!ctrl && !shift)) {
    ClearOthers(h, i, LVIS_SELECTED);
    ChangeState(h, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if ((s = StateOf(h))) s->SelectionMark = i;
  } else if (shift) {
    int mark = s->SelectionMark < 0 ? i : s->SelectionMark;
    int lo = std::min(mark, i), hi = std::max(mark, i);
    std::vector<int> drop;
    for (int j = 0; j < Count(h, *s); ++j)
      if ((j < lo || j > hi) && (ItemState(h, *s, j) & LVIS_SELECTED)) drop.push_back(j);
    for (int j : drop) ChangeState(h, j, 0, LVIS_SELECTED);
    for (int j = lo; j <= hi && StateOf(h); ++j) ChangeState(h, j, LVIS_SELECTED, LVIS_SELECTED);
    ChangeState(h, i, LVIS_FOCUSED, LVIS_FOCUSED);
  } else {
    UINT st = ItemState(h, *s, i);
    UINT sel = toggle ? (st & LVIS_SELECTED) ^ LVIS_SELECTED : LVIS_SELECTED;
    ChangeState(h, i, sel | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if ((s = StateOf(h))) s->SelectionMark = i;
  }
  if ((s = StateOf(h))) EnsureVisible(h, *s, i);
}

void ToggleCheck(HWND h, int i) {
  TListViewState* s = StateOf(h);
  if (!s) return;
  bool checked = (ItemState(h, *s, i) & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
  ChangeState(h, i, INDEXTOSTATEIMAGEMASK(checked ? 1 : 2), LVIS_STATEIMAGEMASK);
}

// Stable merge sort on the comparer's answers only: a comparer that contradicts itself cannot
// push it outside the array or make it loop.
template <class Less>
void SafeSort(std::vector<TItem>& items, Less less) {
  std::vector<TItem> buffer(items.size());
  for (size_t width = 1; width < items.size(); width *= 2) {
    for (size_t lo = 0; lo < items.size(); lo += 2 * width) {
      size_t mid = std::min(lo + width, items.size()), hi = std::min(lo + 2 * width, items.size());
      size_t a = lo, b = mid, k = lo;
      while (a < mid && b < hi) buffer[k++] = std::move(less(items[b], items[a]) ? items[b++] : items[a++]);
      while (a < mid) buffer[k++] = std::move(items[a++]);
      while (b < hi) buffer[k++] = std::move(items[b++]);
    }
    items.swap(buffer);
  }
}

void ReadItem(HWND h, TListViewState& s, LVITEM& out) {
  int i = out.iItem;
  if (out.mask & LVIF_STATE) out.state = ItemState(h, s, i) & out.stateMask;
  if (OwnerData(h)) {
    if (out.mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT)) {
      NMLVDISPINFO di;
      di.item = out;
      di.item.mask &= ~LVIF_STATE;
      SendNotify(h, di.hdr, LVN_GETDISPINFO);
      UINT keep = out.state;
      out = di.item;
      out.state = keep;
    }
    return;
  }
  const TItem& it = s.Items[i];
  if (out.iSubItem == 0) {
    if (out.mask & LVIF_TEXT) out.pszText = it.Text;
    if (out.mask & LVIF_IMAGE) out.iImage = it.Image;
    if (out.mask & LVIF_INDENT) out.iIndent = it.Indent;
  } else {
    const TSubItem* sub = out.iSubItem - 1 < static_cast<int>(it.SubItems.size()) ? &it.SubItems[out.iSubItem - 1] : nullptr;
    if (out.mask & LVIF_TEXT) out.pszText = sub ? sub->Text : String();
    if (out.mask & LVIF_IMAGE) out.iImage = sub ? sub->Image : 0;
  }
  if (out.mask & LVIF_PARAM) out.lParam = it.Param;
}

bool WriteItem(HWND h, TListViewState& s, const LVITEM& in) {
  int i = in.iItem;
  if (in.mask & LVIF_TEXT) s.LabelWidth = -1;
  if (i < 0 || i >= Count(h, s) || in.iSubItem < 0) return false;
  if (!OwnerData(h)) {
    TItem& it = s.Items[i];
    if (in.iSubItem == 0) {
      if (in.mask & LVIF_TEXT) it.Text = in.pszText;
      if (in.mask & LVIF_IMAGE) it.Image = in.iImage;
      if (in.mask & LVIF_INDENT) it.Indent = in.iIndent;
      if (in.mask & LVIF_PARAM) it.Param = in.lParam;
    } else {
      if (in.iSubItem > 4096) return false;
      if (static_cast<int>(it.SubItems.size()) < in.iSubItem) it.SubItems.resize(in.iSubItem);
      if (in.mask & LVIF_TEXT) it.SubItems[in.iSubItem - 1].Text = in.pszText;
      if (in.mask & LVIF_IMAGE) it.SubItems[in.iSubItem - 1].Image = in.iImage;
    }
    InvalidateRow(h, s, i);
  }
  if (in.mask & LVIF_STATE) return ChangeState(h, i, in.state, in.stateMask);
  return true;
}

// ---- Label editing ----------------------------------------------------------------------------

constexpr UINT_PTR kEditTimer = 0x7E2;

void EndEdit(HWND h, bool cancel) {
  TListViewState* s = StateOf(h);
  if (!s || !s->Edit || s->Ending) return;
  HWND e = s->Edit;
  int i = s->EditItem;
  s->Ending = true;
  String text = GetWindowText(e);
  LRESULT take = 0;
  if (i >= 0 && i < Count(h, *s)) {
    // The parent hears of the end while the editor still exists.
    NMLVDISPINFO di;
    di.item.mask = LVIF_PARAM;
    di.item.iItem = i;
    di.item.lParam = OwnerData(h) ? 0 : s->Items[i].Param;
    if (!cancel) {
      di.item.mask |= LVIF_TEXT;
      di.item.pszText = text;
    }
    take = SendNotify(h, di.hdr, LVN_ENDLABELEDIT);
    if (!cancel) text = di.item.pszText;
  }
  if (!(s = StateOf(h))) return;
  s->Edit = HWND();
  s->EditItem = -1;
  s->Ending = false;
  if (GetFocus() == e) SetFocus(h);
  DestroyWindow(e);
  if (!(s = StateOf(h))) return;
  if (take && !cancel && i >= 0 && i < Count(h, *s) && !OwnerData(h)) {
    LVITEM it;
    it.mask = LVIF_TEXT;
    it.iItem = i;
    it.pszText = text;
    WriteItem(h, *s, it);
  }
  InvalidateRect(h, nullptr, TRUE);
}

HWND BeginEdit(HWND h, int i) {
  TListViewState* s = StateOf(h);
  if (!s || i < 0 || i >= Count(h, *s)) return HWND();
  EndEdit(h, false);
  if (!(s = StateOf(h)) || i >= Count(h, *s)) return HWND();
  EnsureVisible(h, *s, i);
  RECT r{};
  r.Left = LVIR_LABEL;
  SendMessage(h, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
  if (!(s = StateOf(h))) return HWND();
  if (View(h) == LVS_ICON) {
    // The cell's width, the label's lines.
    RECT bounds{};
    bounds.Left = LVIR_BOUNDS;
    SendMessage(h, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&bounds));
    POINT o = CellOrigin(h, *s, Grid(h, *s), i);
    r.Left = o.X;
    r.Right = o.X + Grid(h, *s).CellW;
  }
  r.Right = std::max(r.Right, r.Left + 40);
  HWND e = CreateLabelEditor(h, r, DisplayText(h, *s, i, 0), s->Font);
  if (!(s = StateOf(h))) return HWND();
  s->Edit = e;
  s->EditItem = i;
  NMLVDISPINFO di;
  di.item.mask = LVIF_TEXT | LVIF_PARAM;
  di.item.iItem = i;
  di.item.pszText = DisplayText(h, *s, i, 0);
  di.item.lParam = OwnerData(h) ? 0 : s->Items[i].Param;
  LRESULT refused = SendNotify(h, di.hdr, LVN_BEGINLABELEDIT);
  if (!(s = StateOf(h))) return HWND();
  if (refused || s->Edit != e || i >= Count(h, *s)) {
    if (s->Edit == e) {
      s->Edit = HWND();
      s->EditItem = -1;
    }
    DestroyWindow(e);
    return HWND();
  }
  ShowLabelEditor(e);
  return StateOf(h) && StateOf(h)->Edit == e ? e : HWND();
}

// ---- Finding items -------------------------------------------------------------------------------

// The first item after start (−1: from the first) matching fi; owner data asks the parent.
int FindItem(HWND h, TListViewState& s, int start, const LVFINDINFO& fi) {
  int count = Count(h, s);
  if (OwnerData(h)) {
    NMLVFINDITEM nm;
    nm.iStart = std::clamp(start + 1, 0, std::max(0, count - 1));
    nm.lvfi = fi;
    LRESULT found = SendNotify(h, nm.hdr, LVN_ODFINDITEM);
    return found >= 0 && found < Count(h, s) ? static_cast<int>(found) : -1;
  }
  for (int k = 0; k < count; ++k) {
    int j = start + 1 + k;
    if (j >= count) {
      if (!(fi.flags & LVFI_WRAP)) break;
      j -= count;
    }
    if (j < 0) continue;
    const TItem& it = s.Items[j];
    bool match;
    if (fi.flags & LVFI_PARAM) match = it.Param == fi.lParam;
    else if (fi.flags & LVFI_PARTIAL) match = it.Text.size() >= fi.psz.size() && CompareText(std::string_view(it.Text).substr(0, fi.psz.size()), fi.psz) == 0;
    else match = CompareText(it.Text, fi.psz) == 0;
    if (match) return j;
  }
  return -1;
}

// Type-ahead: characters typed within a second of each other search as one prefix, from the
// focused item (the next one for a fresh search).
void TypeAhead(HWND h, TListViewState& s, char32_t c) {
  if (!s.Search.Add(c)) return;
  int focus = -1;
  for (int j = 0; j < Count(h, s) && focus < 0; ++j)
    if (ItemState(h, s, j) & LVIS_FOCUSED) focus = j;
  LVFINDINFO fi;
  fi.flags = LVFI_PARTIAL | LVFI_WRAP;
  fi.psz = s.Search.Text;
  int found = FindItem(h, s, s.Search.Fresh() ? focus : focus - 1, fi);
  if (found >= 0) SelectRow(h, found, false, false, false);
}

// The info tip's text for item i: the parent's answer to LVN_GETINFOTIP.
String InfoTipText(HWND h, int i) {
  TListViewState* s = StateOf(h);
  if (!s || i < 0 || i >= Count(h, *s)) return {};
  NMLVGETINFOTIP tip;
  tip.iItem = i;
  tip.lParam = OwnerData(h) ? 0 : s->Items[size_t(i)].Param;
  const String text = DisplayText(h, *s, i, 0);
  RECT label{};
  label.Left = LVIR_LABEL;
  SendMessage(h, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&label));
  if (!(s = StateOf(h))) return {};
  int width = 0;
  {
    TMeasureDC m(h, *s);
    width = TextWidthOf(m.Dc, text);
  }
  if (width > label.Right - label.Left - 4) tip.pszText = text;
  else tip.dwFlags = LVGIT_UNFOLDED;
  SendNotify(h, tip.hdr, LVN_GETINFOTIP);
  String out = tip.pszText;
  if (tip.cchTextMax >= 0 && out.size() > size_t(tip.cchTextMax)) {
    size_t n = size_t(tip.cchTextMax);
    while (n > 0 && (static_cast<unsigned char>(out[n]) & 0xC0) == 0x80) --n;  // whole code points
    out.resize(n);
  }
  return out;
}

LRESULT ListViewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  TListViewState* s = States::ForMessage(h, msg);
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
  if ((s->ExStyle & LVS_EX_INFOTIP) || msg == WM_NCDESTROY) {
    s->Tip.Message(
        h, msg, lParam, s->HoverTime,
        [h](POINT p) {
          LVHITTESTINFO hit;
          hit.pt = p;
          const auto i = SendMessage(h, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
          return i >= 0 && (hit.flags & LVHT_ONITEM) ? std::uintptr_t(i + 1) : std::uintptr_t(0);
        },
        [h](std::uintptr_t key) { return InfoTipText(h, int(key) - 1); });
    if (!(s = StateOf(h))) return DefWindowProc(h, msg, wParam, lParam);
  }
  const bool isOwnerData = OwnerData(h);
  switch (msg) {
    case WM_CREATE:
      s->TextBkColor = s->BkColor = GetSysColor(COLOR_WINDOW);
      s->TextColor = GetSysColor(COLOR_WINDOWTEXT);
      EnsureHeader(h, *s);
      UpdateScrollBars(h, *s);
      return 0;
    case WM_NCDESTROY:
      return States::Destroy(h, wParam, lParam);
    case WM_STYLECHANGED:
      s->ScrollY = s->FirstColumn = 0;
      s->LabelWidth = -1;
      EnsureHeader(h, *s);
      LayoutHeader(h, *s);
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_SIZE:
      LayoutHeader(h, *s);
      UpdateScrollBars(h, *s);
      // Outside the report view the items flow with the size: all of them move.
      if (View(h) != LVS_REPORT) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      s->Font = HFONT(static_cast<std::uint64_t>(wParam));
      s->RowHeight = 0;
      s->LabelWidth = -1;
      if (s->Header) SendMessage(s->Header, WM_SETFONT, wParam, 0);
      LayoutHeader(h, *s);
      UpdateScrollBars(h, *s);
      if (LOWORD(static_cast<std::uint64_t>(lParam))) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(HGDIOBJ(s->Font).Value());
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(h, *s, wParam);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      InvalidateRect(h, nullptr, TRUE);
      NMHDR nm;
      SendNotify(h, nm, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NOTIFY: {
      // The header's notifications go on to our parent; its answer (a veto) comes back.
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (!hdr || hdr->hwndFrom != s->Header) return 0;
      LRESULT answer = SendMessage(GetParent(h), WM_NOTIFY, wParam, lParam);
      if (!(s = StateOf(h))) return answer;
      if (hdr->code == HDN_ITEMCHANGED) {
        LayoutHeader(h, *s);
        UpdateScrollBars(h, *s);
        InvalidateRect(h, nullptr, TRUE);
      } else if (hdr->code == HDN_ITEMCLICK && !(Style(h) & LVS_NOSORTHEADER)) {
        NMLISTVIEW nm;
        nm.iSubItem = reinterpret_cast<NMHEADER*>(lParam)->iItem;
        SendNotify(h, nm.hdr, LVN_COLUMNCLICK);
      }
      return answer;
    }
    case WM_DRAWITEM: {
      // Owner-drawn header items are drawn by our parent.
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (!dis || dis->hwndItem != s->Header) return FALSE;
      return SendMessage(GetParent(h), WM_DRAWITEM, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const bool hadFocus = GetFocus() == h;
      KillTimer(h, kEditTimer);
      s->PendingEdit = -1;
      if (GetFocus() != h) SetFocus(h);
      if (!(s = StateOf(h))) return 0;
      EndEdit(h, false);
      if (!(s = StateOf(h))) return 0;
      LVHITTESTINFO hi;
      hi.pt = {GET_X_LPARAM(static_cast<std::uint64_t>(lParam)), GET_Y_LPARAM(static_cast<std::uint64_t>(lParam))};
      HitTest(h, *s, hi, true);
      bool onRow = hi.iItem >= 0 && !(hi.flags & LVHT_NOWHERE);
      // The press may have scrolled its row into view: the double click belongs to that row, not
      // to whatever lies under the pointer now.
      if (msg == WM_LBUTTONDBLCLK && s->ClickItem >= 0 && s->ClickItem < Count(h, *s) && hi.iItem != s->ClickItem) {
        hi.iItem = s->ClickItem;
        hi.flags = LVHT_ONITEMLABEL;
        onRow = true;
      }
      if (msg == WM_LBUTTONDOWN) s->ClickItem = onRow ? hi.iItem : -1;
      // A click on the label of the focused, selected item starts editing once no double click
      // follows.
      if (msg == WM_LBUTTONDOWN && hadFocus && onRow && (Style(h) & LVS_EDITLABELS) && (hi.flags & LVHT_ONITEMLABEL) &&
          !(wParam & (MK_CONTROL | MK_SHIFT)) && hi.iSubItem == 0 &&
          (ItemState(h, *s, hi.iItem) & (LVIS_FOCUSED | LVIS_SELECTED)) == (LVIS_FOCUSED | LVIS_SELECTED)) {
        s->PendingEdit = hi.iItem;
        SetTimer(h, kEditTimer, GetDoubleClickTime());
      }
      if (msg == WM_LBUTTONDOWN && onRow && (hi.flags & LVHT_ONITEMSTATEICON)) {
        ToggleCheck(h, hi.iItem);
      } else if (onRow) {
        bool ctrl = (wParam & MK_CONTROL) != 0, shift = (wParam & MK_SHIFT) != 0;
        if (!(msg == WM_RBUTTONDOWN && (ItemState(h, *s, hi.iItem) & LVIS_SELECTED)))
          SelectRow(h, hi.iItem, ctrl, shift, true);
      } else if (msg == WM_LBUTTONDOWN && !(wParam & (MK_CONTROL | MK_SHIFT))) {
        ClearOthers(h, -1, LVIS_SELECTED);
      }
      if (!StateOf(h)) return 0;
      NMLISTVIEW nm;  // NMITEMACTIVATE-like: the row and sub-item hit
      nm.iItem = onRow ? hi.iItem : -1;
      nm.iSubItem = hi.iSubItem;
      nm.ptAction = hi.pt;
      SendNotify(h, nm.hdr, msg == WM_RBUTTONDOWN ? NM_RCLICK : msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK);
      return 0;
    }
    case WM_KEYDOWN: {
      int count = Count(h, *s);
      if (count == 0) break;
      int focus = -1;
      for (int j = 0; j < count && focus < 0; ++j)
        if (ItemState(h, *s, j) & LVIS_FOCUSED) focus = j;
      int page = std::max(1, CountPerPage(h, *s));
      const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
      const bool multi = (Style(h) & LVS_SINGLESEL) == 0;
      int target = View(h) != LVS_REPORT ? ViewKeyTarget(h, *s, wParam, focus) : -1;
      if (target < 0) switch (wParam) {
        case VK_UP: target = std::max(0, focus - 1); break;
        case VK_DOWN: target = std::min(count - 1, focus + 1); break;
        case VK_HOME: target = 0; break;
        case VK_END: target = count - 1; break;
        case VK_PRIOR: target = std::max(0, focus - page); break;
        case VK_NEXT: target = std::min(count - 1, std::max(focus, 0) + page); break;
        case VK_SPACE:
          if (CheckBoxes(*s) && focus >= 0) ToggleCheck(h, focus);
          // Ctrl+Space adds the focused row to the selection or takes it out.
          else if (ctrl && multi && focus >= 0) SelectRow(h, focus, true, false, true);
          return 0;
        default: break;
      }
      if (target >= 0) {
        if (ctrl && !shift && multi) {
          // Ctrl with a moving key moves the focus alone and keeps the selection.
          ChangeState(h, target, LVIS_FOCUSED, LVIS_FOCUSED);
          if ((s = StateOf(h))) EnsureVisible(h, *s, target);
        } else {
          SelectRow(h, target, false, shift, false);
        }
      }
      return 0;
    }
    case WM_VSCROLL: {
      EndEdit(h, false);
      if (!(s = StateOf(h))) return 0;
      if (View(h) != LVS_REPORT) {
        ViewScrollMessage(h, *s, SB_VERT, wParam);
        return 0;
      }
      int page = std::max(1, CountPerPage(h, *s)), top = s->Top;
      switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = Count(h, *s); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = HIWORD(wParam); break;
        default: break;
      }
      ScrollRows(h, *s, top);
      return 0;
    }
    case WM_HSCROLL: {
      EndEdit(h, false);
      if (!(s = StateOf(h))) return 0;
      if (View(h) != LVS_REPORT) {
        ViewScrollMessage(h, *s, SB_HORZ, wParam);
        return 0;
      }
      RECT client{};
      GetClientRect(h, &client);
      int x = s->ScrollX;
      switch (LOWORD(wParam)) {
        case SB_LINELEFT: x -= 16; break;
        case SB_LINERIGHT: x += 16; break;
        case SB_PAGELEFT: x -= client.Right; break;
        case SB_PAGERIGHT: x += client.Right; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: x = HIWORD(wParam); break;
        default: break;
      }
      ScrollX(h, *s, x);
      return 0;
    }
    case WM_MOUSEWHEEL:
      if (View(h) == LVS_LIST) {
        ViewScrollMessage(h, *s, SB_HORZ, static_cast<short>(HIWORD(wParam)) > 0 ? SB_LINEUP : SB_LINEDOWN);
        return 0;
      }
      if (View(h) != LVS_REPORT) {
        ViewScrollBy(h, *s, 0, -static_cast<short>(HIWORD(wParam)) * Grid(h, *s).CellH / 2 / 120);
        return 0;
      }
      ScrollRows(h, *s, s->Top - 3 * static_cast<short>(HIWORD(wParam)) / 120);
      return 0;

    // ---- Label editing, finding ----
    case kLabelEditEnd:
      EndEdit(h, wParam != 0);
      return 0;
    case kHeaderLayoutChanged:
      LayoutHeader(h, *s);
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LVM_EDITLABEL:
      return static_cast<LRESULT>(BeginEdit(h, static_cast<int>(wParam)).Value());
    case LVM_GETEDITCONTROL:
      return static_cast<LRESULT>(s->Edit.Value());
    case LVM_CANCELEDITLABEL:
      EndEdit(h, true);
      return 0;
    case WM_TIMER:
      if (wParam != kEditTimer) break;
      KillTimer(h, kEditTimer);
      if (s->PendingEdit >= 0 && s->PendingEdit < Count(h, *s) && (ItemState(h, *s, s->PendingEdit) & LVIS_FOCUSED))
        BeginEdit(h, s->PendingEdit);
      if ((s = StateOf(h))) s->PendingEdit = -1;
      return 0;
    case LVM_FINDITEM: {
      auto* fi = reinterpret_cast<const LVFINDINFO*>(lParam);
      return fi ? FindItem(h, *s, static_cast<int>(static_cast<std::intptr_t>(wParam)), *fi) : -1;
    }
    case WM_CHAR:
      TypeAhead(h, *s, static_cast<char32_t>(wParam));
      return 0;

    // ---- Colours, styles, misc ----
    case LVM_GETBKCOLOR: return s->BkColor;
    case LVM_SETBKCOLOR: s->BkColor = static_cast<COLORREF>(lParam); InvalidateRect(h, nullptr, TRUE); return TRUE;
    case LVM_GETTEXTCOLOR: return s->TextColor;
    case LVM_SETTEXTCOLOR: s->TextColor = static_cast<COLORREF>(lParam); InvalidateRect(h, nullptr, TRUE); return TRUE;
    case LVM_GETTEXTBKCOLOR: return s->TextBkColor;
    case LVM_SETTEXTBKCOLOR: s->TextBkColor = static_cast<COLORREF>(lParam); InvalidateRect(h, nullptr, TRUE); return TRUE;
    case LVM_GETHOVERTIME: return s->HoverTime;
    case LVM_SETHOVERTIME: { DWORD old = s->HoverTime; s->HoverTime = static_cast<DWORD>(lParam); return old; }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return s->ExStyle;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD old = s->ExStyle, mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      s->ExStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      if ((s->ExStyle ^ old) & LVS_EX_CHECKBOXES) {
        s->RowHeight = 0;
        if ((s->ExStyle & LVS_EX_CHECKBOXES) && !isOwnerData)
          for (TItem& it : s->Items)
            if (!(it.State & LVIS_STATEIMAGEMASK)) it.State |= INDEXTOSTATEIMAGEMASK(1);
      }
      if (s->Header && ((s->ExStyle ^ old) & LVS_EX_HEADERDRAGDROP)) {
        LONG hs = GetWindowLong(s->Header, GWL_STYLE);
        SetWindowLong(s->Header, GWL_STYLE, (s->ExStyle & LVS_EX_HEADERDRAGDROP) ? hs | static_cast<LONG>(HDS_DRAGDROP)
                                                                                 : hs & ~static_cast<LONG>(HDS_DRAGDROP));
      }
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case LVM_GETHEADER: return static_cast<LRESULT>(s->Header.Value());
    case LVM_GETIMAGELIST:
      return static_cast<LRESULT>((wParam == LVSIL_SMALL ? s->SmallImages : wParam == LVSIL_STATE ? s->StateImages : s->LargeImages).Value());
    case LVM_SETIMAGELIST: {
      if (wParam != LVSIL_NORMAL && wParam != LVSIL_SMALL && wParam != LVSIL_STATE) return 0;
      HIMAGELIST& list = wParam == LVSIL_SMALL ? s->SmallImages : wParam == LVSIL_STATE ? s->StateImages : s->LargeImages;
      HIMAGELIST old = list;
      list = HIMAGELIST(static_cast<std::uint64_t>(lParam));
      s->RowHeight = 0;
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(old.Value());
    }
    case LVM_GETITEMSPACING: {
      TGrid g = GridFor(h, *s, wParam ? LVS_SMALLICON : LVS_ICON);
      return MAKELRESULT(static_cast<std::uint16_t>(g.CellW), static_cast<std::uint16_t>(g.CellH));
    }
    case LVM_SETICONSPACING: {
      LRESULT old = MAKELRESULT(static_cast<std::uint16_t>(s->IconSpacingX), static_cast<std::uint16_t>(s->IconSpacingY));
      short cx = static_cast<short>(LOWORD(static_cast<std::uint64_t>(lParam))), cy = static_cast<short>(HIWORD(static_cast<std::uint64_t>(lParam)));
      s->IconSpacingX = cx > 0 ? cx : 0;
      s->IconSpacingY = cy > 0 ? cy : 0;
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case LVM_SETITEMPOSITION:
    case LVM_SETITEMPOSITION32: {
      const int i = static_cast<int>(wParam);
      const DWORD view = View(h);
      if ((view != LVS_ICON && view != LVS_SMALLICON) || isOwnerData || i < 0 || i >= Count(h, *s)) return FALSE;
      POINT p{GET_X_LPARAM(static_cast<std::uint64_t>(lParam)), GET_Y_LPARAM(static_cast<std::uint64_t>(lParam))};
      if (msg == LVM_SETITEMPOSITION32) {
        if (!lParam) return FALSE;
        p = *reinterpret_cast<const POINT*>(lParam);
      }
      TItem& it = s->Items[size_t(i)];
      it.Placed = true;
      it.Pos = POINT{std::clamp(p.X, -0x1000000, 0x1000000), std::clamp(p.Y, -0x1000000, 0x1000000)};
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_ARRANGE: {
      const DWORD view = View(h);
      if (view != LVS_ICON && view != LVS_SMALLICON) return FALSE;
      for (TItem& it : s->Items) it.Placed = false;
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEMPOSITION: {
      auto* p = reinterpret_cast<POINT*>(lParam);
      int i = static_cast<int>(wParam);
      if (!p || i < 0 || i >= Count(h, *s)) return FALSE;
      if (View(h) == LVS_REPORT) {
        RECT row = RowRect(h, *s, i);
        *p = POINT{row.Left, row.Top};
      } else {
        *p = CellOrigin(h, *s, Grid(h, *s), i);
      }
      return TRUE;
    }
    case LVM_GETORIGIN: {
      auto* p = reinterpret_cast<POINT*>(lParam);
      if (!p || View(h) == LVS_REPORT || View(h) == LVS_LIST) return FALSE;
      *p = POINT{s->ScrollX, s->ScrollY};
      return TRUE;
    }
    case LVM_GETSELECTIONMARK: return s->SelectionMark;
    case LVM_SETSELECTIONMARK: { int old = s->SelectionMark; s->SelectionMark = static_cast<int>(lParam); return old; }

    // ---- Columns ----
    case LVM_INSERTCOLUMN: {
      auto* col = reinterpret_cast<const LVCOLUMN*>(lParam);
      EnsureHeader(h, *s);
      if (!col || !s->Header) return -1;
      HDITEM hd;
      hd.mask = HDI_FORMAT | HDI_WIDTH | HDI_TEXT | ((col->mask & LVCF_ORDER) ? HDI_ORDER : 0) |
                ((col->mask & LVCF_IMAGE) ? HDI_IMAGE : 0);
      hd.fmt = ((col->mask & LVCF_FMT) ? col->fmt & LVCFMT_JUSTIFYMASK : 0) | HDF_STRING;
      hd.cxy = (col->mask & LVCF_WIDTH) ? std::max(0, col->cx) : 0;
      hd.pszText = (col->mask & LVCF_TEXT) ? col->pszText : String();
      hd.iOrder = col->iOrder;
      hd.iImage = col->iImage;
      int index = static_cast<int>(SendMessage(s->Header, HDM_INSERTITEM, wParam, reinterpret_cast<LPARAM>(&hd)));
      if (index < 0) return -1;
      int sub = (col->mask & LVCF_SUBITEM) ? col->iSubItem : index;
      s->ColumnSubItem.insert(s->ColumnSubItem.begin() + std::min<size_t>(index, s->ColumnSubItem.size()), sub);
      LayoutHeader(h, *s);
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return index;
    }
    case LVM_DELETECOLUMN: {
      int index = static_cast<int>(wParam);
      if (!s->Header || !SendMessage(s->Header, HDM_DELETEITEM, wParam, 0)) return FALSE;
      if (index < static_cast<int>(s->ColumnSubItem.size())) s->ColumnSubItem.erase(s->ColumnSubItem.begin() + index);
      LayoutHeader(h, *s);
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETCOLUMN:
    case LVM_SETCOLUMN: {
      auto* col = reinterpret_cast<LVCOLUMN*>(lParam);
      int index = static_cast<int>(wParam);
      if (!col || index < 0 || index >= ColumnCount(*s)) return FALSE;
      HDITEM hd;
      hd.mask = HDI_FORMAT | HDI_WIDTH | HDI_TEXT | HDI_ORDER | HDI_IMAGE;
      SendMessage(s->Header, HDM_GETITEM, wParam, reinterpret_cast<LPARAM>(&hd));
      if (msg == LVM_GETCOLUMN) {
        if (col->mask & LVCF_FMT) col->fmt = hd.fmt & HDF_JUSTIFYMASK;
        if (col->mask & LVCF_WIDTH) col->cx = hd.cxy;
        if (col->mask & LVCF_TEXT) col->pszText = hd.pszText;
        if (col->mask & LVCF_SUBITEM) col->iSubItem = s->ColumnSubItem[index];
        if (col->mask & LVCF_IMAGE) col->iImage = hd.iImage;
        if (col->mask & LVCF_ORDER) col->iOrder = hd.iOrder;
        return TRUE;
      }
      HDITEM set;
      if (col->mask & LVCF_FMT) set.mask |= HDI_FORMAT, set.fmt = (hd.fmt & ~HDF_JUSTIFYMASK) | (col->fmt & LVCFMT_JUSTIFYMASK);
      if (col->mask & LVCF_WIDTH) set.mask |= HDI_WIDTH, set.cxy = std::max(0, col->cx);
      if (col->mask & LVCF_TEXT) set.mask |= HDI_TEXT, set.pszText = col->pszText;
      if (col->mask & LVCF_IMAGE) set.mask |= HDI_IMAGE, set.iImage = col->iImage;
      if (col->mask & LVCF_ORDER) set.mask |= HDI_ORDER, set.iOrder = col->iOrder;
      if (col->mask & LVCF_SUBITEM) s->ColumnSubItem[index] = col->iSubItem;
      return SendMessage(s->Header, HDM_SETITEM, wParam, reinterpret_cast<LPARAM>(&set));
    }
    case LVM_GETCOLUMNWIDTH: {
      if (View(h) == LVS_LIST) return Grid(h, *s).CellW;
      if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= ColumnCount(*s)) return 0;
      HDITEM hd;
      hd.mask = HDI_WIDTH;
      SendMessage(s->Header, HDM_GETITEM, wParam, reinterpret_cast<LPARAM>(&hd));
      return hd.cxy;
    }
    case LVM_SETCOLUMNWIDTH: {
      if (View(h) == LVS_LIST) {
        if (wParam != 0) return FALSE;
        s->ListColumnWidth = std::max(0, static_cast<int>(static_cast<short>(LOWORD(static_cast<std::uint64_t>(lParam)))));
        UpdateScrollBars(h, *s);
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
      if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= ColumnCount(*s)) return FALSE;
      HDITEM hd;
      hd.mask = HDI_WIDTH;
      hd.cxy = std::max(0, static_cast<int>(static_cast<short>(LOWORD(static_cast<std::uint64_t>(lParam)))));
      return SendMessage(s->Header, HDM_SETITEM, wParam, reinterpret_cast<LPARAM>(&hd));
    }
    case LVM_GETCOLUMNORDERARRAY:
      return s->Header ? SendMessage(s->Header, HDM_GETORDERARRAY, wParam, lParam) : FALSE;
    case LVM_SETCOLUMNORDERARRAY: {
      LRESULT ok = s->Header ? SendMessage(s->Header, HDM_SETORDERARRAY, wParam, lParam) : FALSE;
      InvalidateRect(h, nullptr, TRUE);
      return ok;
    }

    // ---- Items ----
    case LVM_GETITEMCOUNT: return Count(h, *s);
    case LVM_SETITEMCOUNT: {
      if (!isOwnerData) {
        s->Items.reserve(static_cast<size_t>(std::max<WPARAM>(0, std::min<WPARAM>(wParam, 1u << 20))));
        return TRUE;
      }
      int count = static_cast<int>(std::min<WPARAM>(wParam, 100000000));
      s->OwnerDataCount = count;
      s->OwnerDataStates.erase(s->OwnerDataStates.lower_bound(count), s->OwnerDataStates.end());
      if (s->SelectionMark >= count) s->SelectionMark = -1;
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_INSERTITEM: {
      auto* in = reinterpret_cast<const LVITEM*>(lParam);
      if (!in || isOwnerData || in->iSubItem != 0) return -1;
      int index = std::clamp(in->iItem, 0, static_cast<int>(s->Items.size()));
      TItem it;
      if (in->mask & LVIF_TEXT) it.Text = in->pszText;
      if (in->mask & LVIF_IMAGE) it.Image = in->iImage;
      if (in->mask & LVIF_PARAM) it.Param = in->lParam;
      if (in->mask & LVIF_INDENT) it.Indent = in->iIndent;
      if (in->mask & LVIF_STATE) it.State = in->state & in->stateMask;
      if (CheckBoxes(*s) && !(it.State & LVIS_STATEIMAGEMASK)) it.State |= INDEXTOSTATEIMAGEMASK(1);
      s->Items.insert(s->Items.begin() + index, std::move(it));
      s->LabelWidth = -1;
      if (s->SelectionMark >= index) ++s->SelectionMark;
      NMLISTVIEW nm;
      nm.iItem = index;
      nm.lParam = s->Items[index].Param;
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      SendNotify(h, nm.hdr, LVN_INSERTITEM);
      return index;
    }
    case LVM_DELETEITEM: {
      int index = static_cast<int>(wParam);
      if (index < 0 || index >= Count(h, *s)) return FALSE;
      if (s->Edit && s->EditItem == index) EndEdit(h, true);
      if (!(s = StateOf(h)) || index >= Count(h, *s)) return FALSE;
      if (isOwnerData) return TRUE;
      NMLISTVIEW nm;
      nm.iItem = index;
      nm.lParam = s->Items[index].Param;
      SendNotify(h, nm.hdr, LVN_DELETEITEM);
      if (!(s = StateOf(h)) || index >= static_cast<int>(s->Items.size())) return FALSE;
      s->Items.erase(s->Items.begin() + index);
      s->LabelWidth = -1;
      if (s->SelectionMark == index) s->SelectionMark = -1;
      else if (s->SelectionMark > index) --s->SelectionMark;
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_DELETEALLITEMS: {
      EndEdit(h, true);
      if (!(s = StateOf(h))) return FALSE;
      NMLISTVIEW nm;
      // A non-zero answer to LVN_DELETEALLITEMS drops the per-item LVN_DELETEITEMs.
      bool quiet = SendNotify(h, nm.hdr, LVN_DELETEALLITEMS) != 0;
      if (!(s = StateOf(h))) return FALSE;
      if (!quiet && !isOwnerData)
        for (int i = 0; i < static_cast<int>(s->Items.size()); ++i) {
          NMLISTVIEW d;
          d.iItem = i;
          d.lParam = s->Items[i].Param;
          SendNotify(h, d.hdr, LVN_DELETEITEM);
          if (!(s = StateOf(h))) return FALSE;
        }
      s->Items.clear();
      s->LabelWidth = -1;
      s->OwnerDataCount = 0;
      s->OwnerDataStates.clear();
      s->Top = 0;
      s->SelectionMark = -1;
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEM: {
      auto* out = reinterpret_cast<LVITEM*>(lParam);
      if (!out || out->iItem < 0 || out->iItem >= Count(h, *s) || out->iSubItem < 0) return FALSE;
      ReadItem(h, *s, *out);
      return TRUE;
    }
    case LVM_SETITEM: {
      auto* in = reinterpret_cast<const LVITEM*>(lParam);
      return in && WriteItem(h, *s, *in);
    }
    case LVM_GETITEMTEXT: {
      auto* out = reinterpret_cast<LVITEM*>(lParam);
      int i = static_cast<int>(wParam);
      if (!out || i < 0 || i >= Count(h, *s) || out->iSubItem < 0) return 0;
      out->iItem = i;
      out->mask = LVIF_TEXT;
      ReadItem(h, *s, *out);
      return static_cast<LRESULT>(out->pszText.size());
    }
    case LVM_SETITEMTEXT: {
      auto* in = reinterpret_cast<const LVITEM*>(lParam);
      if (!in) return FALSE;
      LVITEM copy = *in;
      copy.iItem = static_cast<int>(wParam);
      copy.mask = LVIF_TEXT;
      return WriteItem(h, *s, copy);
    }
    case LVM_SETITEMSTATE: {
      auto* in = reinterpret_cast<const LVITEM*>(lParam);
      if (!in) return FALSE;
      int i = static_cast<int>(static_cast<std::intptr_t>(wParam));
      if (i == -1) {  // every row
        for (int j = 0; j < Count(h, *s) && (s = StateOf(h)); ++j) ChangeState(h, j, in->state, in->stateMask);
        return TRUE;
      }
      return ChangeState(h, i, in->state, in->stateMask);
    }
    case LVM_GETITEMSTATE: {
      int i = static_cast<int>(wParam);
      if (i < 0 || i >= Count(h, *s)) return 0;
      return ItemState(h, *s, i) & static_cast<UINT>(lParam);
    }
    case LVM_GETSELECTEDCOUNT: {
      int n = 0;
      if (isOwnerData) {
        for (auto& [row, st] : s->OwnerDataStates) n += (st & LVIS_SELECTED) ? 1 : 0;
      } else {
        for (const TItem& it : s->Items) n += (it.State & LVIS_SELECTED) ? 1 : 0;
      }
      return n;
    }
    case LVM_GETNEXTITEM: {
      int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
      UINT flags = static_cast<UINT>(lParam);
      UINT want = ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0) | ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0);
      int count = Count(h, *s);
      int step = (flags & LVNI_ABOVE) ? -1 : 1;
      for (int i = start < 0 ? (step > 0 ? 0 : count - 1) : start + step; i >= 0 && i < count; i += step)
        if ((ItemState(h, *s, i) & want) == want) return i;
      return -1;
    }
    case LVM_SORTITEMS: {
      auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
      if (!compare || isOwnerData) return FALSE;
      LPARAM sortParam = static_cast<LPARAM>(wParam);
      std::vector<TItem> items = s->Items;  // the comparer may message us
      SafeSort(items, [&](const TItem& a, const TItem& b) { return compare(a.Param, b.Param, sortParam) < 0; });
      if (!(s = StateOf(h)) || s->Items.size() != items.size()) return FALSE;
      s->Items = std::move(items);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_REDRAWITEMS: {
      for (int i = static_cast<int>(wParam); i <= static_cast<int>(lParam) && i < Count(h, *s); ++i)
        if (i >= 0) InvalidateRow(h, *s, i);
      return TRUE;
    }

    // ---- Geometry ----
    case LVM_GETTOPINDEX: return s->Top;
    case LVM_GETCOUNTPERPAGE: return CountPerPage(h, *s);
    case LVM_ENSUREVISIBLE: {
      int i = static_cast<int>(wParam);
      if (i < 0 || i >= Count(h, *s)) return FALSE;
      EnsureVisible(h, *s, i);
      return TRUE;
    }
    case LVM_SCROLL: {
      int dx = static_cast<int>(wParam), dy = static_cast<int>(lParam);
      if (View(h) != LVS_REPORT) {
        ViewScrollBy(h, *s, dx, dy);
        return TRUE;
      }
      int rh = RowHeight(h, *s);
      if (dy) ScrollRows(h, *s, s->Top + (dy >= 0 ? (dy + rh - 1) / rh : -((-dy + rh - 1) / rh)));
      if (dx) ScrollX(h, *s, s->ScrollX + dx);
      return TRUE;
    }
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      int i = static_cast<int>(wParam);
      if (!r || i < 0 || i >= Count(h, *s)) return FALSE;
      int code = r->Left;
      int sub = msg == LVM_GETSUBITEMRECT ? r->Top : 0;
      if (View(h) != LVS_REPORT) return sub == 0 && ViewItemRect(h, *s, i, code, *r);
      RECT row = RowRect(h, *s, i);
      int col = -1;
      for (int c = 0; c < static_cast<int>(s->ColumnSubItem.size()); ++c)
        if (s->ColumnSubItem[c] == sub) col = c;
      if (msg == LVM_GETSUBITEMRECT && sub > 0 && col < 0) return FALSE;
      if (msg == LVM_GETSUBITEMRECT && sub > 0) {
        RECT cr = ColumnRect(*s, col);
        *r = RECT{cr.Left - s->ScrollX, row.Top, cr.Right - s->ScrollX, row.Bottom};
        return TRUE;
      }
      RECT first = col >= 0 ? ColumnRect(*s, col) : RECT{};
      int left = first.Left - s->ScrollX + (StateWidth(*s) > 0 ? StateWidth(*s) + kCellPadding / 2 : 0);
      int iconRight = left + IconSize(s->SmallImages).cx;
      switch (code) {
        case LVIR_BOUNDS: *r = row; break;
        case LVIR_ICON: *r = RECT{left, row.Top, iconRight, row.Bottom}; break;
        case LVIR_LABEL: *r = RECT{iconRight, row.Top, first.Right - s->ScrollX, row.Bottom}; break;
        case LVIR_SELECTBOUNDS:
          *r = (s->ExStyle & LVS_EX_FULLROWSELECT) ? RECT{left, row.Top, row.Right, row.Bottom}
                                                   : RECT{left, row.Top, first.Right - s->ScrollX, row.Bottom};
          break;
        default: return FALSE;
      }
      return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* hi = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!hi) return -1;
      HitTest(h, *s, *hi, msg == LVM_SUBITEMHITTEST);
      return (hi->flags & LVHT_ONITEM) ? hi->iItem : -1;
    }
    default:
      break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterListViewClass() { RegisterStandInClass(WC_LISTVIEW, ListViewProc); }

void InitCommonControls() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterHeaderClass();
  RegisterListViewClass();
  RegisterTreeViewClass();
  RegisterTabControlClass();
}

}  // namespace pl
