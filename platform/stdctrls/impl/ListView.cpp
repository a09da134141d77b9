// "SysListView32" in report view: columns kept by the "SysHeader32" child, items with sub-items,
// owner draw fixed, owner data, check boxes, selection with LVN_ITEMCHANGING/CHANGED (the losing
// row before the gaining one), the geometry queries and vertical scrolling in rows.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/gfx/GdiText.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/stdctrls/impl/Common.h"
#include "platform/win/Input.h"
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
};

struct TListViewState {
  HWND Header;
  std::vector<TItem> Items;
  std::vector<int> ColumnSubItem;  // column index -> sub-item
  int OwnerDataCount = 0;
  std::map<int, UINT> OwnerDataStates;  // rows with a non-zero state
  DWORD ExStyle = 0;
  HFONT Font;
  int RowHeight = 0;  // 0: from the font
  int Top = 0;        // first visible row
  int ScrollX = 0;
  int SelectionMark = -1;
  COLORREF BkColor = 0xFFFFFF, TextColor = 0, TextBkColor = 0xFFFFFF;
  DWORD HoverTime = 0xFFFFFFFF;
};

using States = TStandInStates<TListViewState>;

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
  s.RowHeight = std::max<int>(tm.tmHeight + 4, (s.ExStyle & LVS_EX_CHECKBOXES) ? kCheckBoxWidth : 0);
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
  RECT client{};
  GetClientRect(h, &client);
  return std::max(0, (client.Bottom - HeaderHeight(s)) / RowHeight(h, s));
}

void UpdateScrollBars(HWND h, TListViewState& s) {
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
  bool hidden = (Style(h) & LVS_NOCOLUMNHEADER) != 0;
  SetWindowPos(s.Header, nullptr, -s.ScrollX, 0, std::max(wp.cx + s.ScrollX, TotalWidth(s)), wp.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (hidden ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
}

void EnsureHeader(HWND h, TListViewState& s) {
  if (s.Header || (Style(h) & LVS_TYPEMASK) != LVS_REPORT) return;
  s.Header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | HDS_HORZ | HDS_BUTTONS | HDS_FULLDRAG, 0, 0,
                            0, 0, h, 0, nullptr);
  if (s.Font) SendMessage(s.Header, WM_SETFONT, static_cast<WPARAM>(HGDIOBJ(s.Font).Value()), 0);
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

void PaintRow(HWND h, TListViewState& s, HDC dc, int i, const std::vector<int>& order) {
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
  bool selected = (state & LVIS_SELECTED) && (GetFocus() == h || (Style(h) & LVS_SHOWSELALWAYS));
  bool fullRow = (s.ExStyle & LVS_EX_FULLROWSELECT) != 0;
  for (size_t pos = 0; pos < order.size(); ++pos) {
    int col = order[pos];
    int sub = col < static_cast<int>(s.ColumnSubItem.size()) ? s.ColumnSubItem[col] : col;
    RECT cr = ColumnRect(s, col);
    RECT cell{cr.Left - s.ScrollX, row.Top, cr.Right - s.ScrollX, row.Bottom};
    if (cell.Right <= cell.Left) continue;
    RECT text = cell;
    text.Left += kCellPadding / 2;
    if (sub == 0 && CheckBoxes(s)) {
      RECT box{text.Left, row.Top + (row.Height() - 13) / 2, text.Left + 13,
               row.Top + (row.Height() - 13) / 2 + 13};
      UINT checked = (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? DFCS_CHECKED : 0;
      DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | checked);
      text.Left += kCheckBoxWidth + 2;
    }
    bool paintSel = selected && (fullRow || sub == 0);
    if (paintSel) {
      RECT sel = text;
      if (fullRow && pos > 0) sel.Left = cell.Left;
      FillRect(dc, &sel, GetSysColorBrush(GetFocus() == h ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    }
    SetTextColor(dc, paintSel && GetFocus() == h ? GetSysColor(COLOR_HIGHLIGHTTEXT) : s.TextColor);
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
}

void Paint(HWND h, TListViewState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT client{};
  GetClientRect(h, &client);
  HBRUSH bk = CreateSolidBrush(s.BkColor);
  FillRect(dc, &client, bk);
  DeleteObject(bk);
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
      RECT clipped{};
      if (r.Bottom > ps.rcPaint.Top && r.Top < ps.rcPaint.Bottom) PaintRow(h, s, dc, i, order);
      (void)clipped;
    }
    SelectObject(dc, oldFont);
  }
  EndPaint(h, &ps);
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
  if (sub == 0 && CheckBoxes(s) && x < left + kCellPadding / 2 + kCheckBoxWidth)
    hi.flags = LVHT_ONITEMSTATEICON;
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

LRESULT ListViewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  TListViewState* s = States::ForMessage(h, msg);
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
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
      EnsureHeader(h, *s);
      LayoutHeader(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_SIZE:
      LayoutHeader(h, *s);
      UpdateScrollBars(h, *s);
      return 0;
    case WM_SETFONT:
      s->Font = HFONT(static_cast<std::uint64_t>(wParam));
      s->RowHeight = 0;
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
      Paint(h, *s);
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
      if (GetFocus() != h) SetFocus(h);
      if (!(s = StateOf(h))) return 0;
      LVHITTESTINFO hi;
      hi.pt = {GET_X_LPARAM(static_cast<std::uint64_t>(lParam)), GET_Y_LPARAM(static_cast<std::uint64_t>(lParam))};
      HitTest(h, *s, hi, true);
      bool onRow = hi.iItem >= 0 && !(hi.flags & LVHT_NOWHERE);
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
      int target = -1;
      switch (wParam) {
        case VK_UP: target = std::max(0, focus - 1); break;
        case VK_DOWN: target = std::min(count - 1, focus + 1); break;
        case VK_HOME: target = 0; break;
        case VK_END: target = count - 1; break;
        case VK_PRIOR: target = std::max(0, focus - page); break;
        case VK_NEXT: target = std::min(count - 1, std::max(focus, 0) + page); break;
        case VK_SPACE:
          if (CheckBoxes(*s) && focus >= 0) ToggleCheck(h, focus);
          return 0;
        default: break;
      }
      if (target >= 0) {
        bool shift = GetKeyState(VK_SHIFT) < 0;
        SelectRow(h, target, false, shift, false);
      }
      return 0;
    }
    case WM_VSCROLL: {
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
      ScrollRows(h, *s, s->Top - 3 * static_cast<short>(HIWORD(wParam)) / 120);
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
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case LVM_GETHEADER: return static_cast<LRESULT>(s->Header.Value());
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
      if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= ColumnCount(*s)) return 0;
      HDITEM hd;
      hd.mask = HDI_WIDTH;
      SendMessage(s->Header, HDM_GETITEM, wParam, reinterpret_cast<LPARAM>(&hd));
      return hd.cxy;
    }
    case LVM_SETCOLUMNWIDTH: {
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
      if (isOwnerData) return TRUE;
      NMLISTVIEW nm;
      nm.iItem = index;
      nm.lParam = s->Items[index].Param;
      SendNotify(h, nm.hdr, LVN_DELETEITEM);
      if (!(s = StateOf(h)) || index >= static_cast<int>(s->Items.size())) return FALSE;
      s->Items.erase(s->Items.begin() + index);
      if (s->SelectionMark == index) s->SelectionMark = -1;
      else if (s->SelectionMark > index) --s->SelectionMark;
      UpdateScrollBars(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_DELETEALLITEMS: {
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
      int left = first.Left - s->ScrollX + (CheckBoxes(*s) ? kCheckBoxWidth + kCellPadding / 2 : 0);
      switch (code) {
        case LVIR_BOUNDS: *r = row; break;
        case LVIR_ICON: *r = RECT{left, row.Top, left, row.Bottom}; break;  // no image list
        case LVIR_LABEL: *r = RECT{left, row.Top, first.Right - s->ScrollX, row.Bottom}; break;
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
