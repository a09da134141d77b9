// The "ListBox" class's native procedure.

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/impl/TextUtil.h"
#include "platform/win/Input.h"
#include "platform/win/NonClient.h"

namespace pl {
namespace {

constexpr const char* kProp = "pl.ListBoxData";

struct Item {
  String text;
  ULONG_PTR data = 0;
  bool selected = false;
  int height = 0;  // owner draw variable only
};

struct ListData {
  std::vector<Item> items;
  int sel = -1;     // single selection
  int caret = -1;   // focus item
  int anchor = -1;  // extended selection's anchor
  int top = 0;
  int itemHeight = 16;
  int columnWidth = 0;
  int hExtent = 0;
  std::vector<int> tabs;  // pixels
  HFONT font;
  bool focused = false;
  // The bars asked for at creation (the layer drops WS_VSCROLL/WS_HSCROLL while a bar is not
  // needed, so the style alone cannot tell).
  bool vBar = false, hBar = false;
};

ListData* Data(HWND h) { return impl::WindowData<ListData>(h, kProp); }
DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }
bool IsMulti(HWND h) { return (Style(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool IsVariable(HWND h) { return (Style(h) & LBS_OWNERDRAWVARIABLE) != 0; }
bool IsOwnerDraw(HWND h) { return (Style(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool IsMultiColumn(HWND h) { return (Style(h) & LBS_MULTICOLUMN) != 0; }
int Count(const ListData& d) { return static_cast<int>(d.items.size()); }

int ClientHeight(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r.Bottom - r.Top;
}

int ClientWidth(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r.Right - r.Left;
}

int HeightOf(HWND h, const ListData& d, int i) {
  if (IsVariable(h) && i >= 0 && i < Count(d)) return std::max(1, d.items[i].height);
  return std::max(1, d.itemHeight);
}

int RowsPerColumn(HWND h, const ListData& d) {
  return std::max(1, ClientHeight(h) / std::max(1, d.itemHeight));
}

int ColumnWidth(HWND h, const ListData& d) {
  return d.columnWidth > 0 ? d.columnWidth : std::max(1, ClientWidth(h));
}

// Whole rows that fit from index `top` on.
int VisibleRowsFrom(HWND h, const ListData& d, int top) {
  if (!IsVariable(h)) return std::max(1, ClientHeight(h) / std::max(1, d.itemHeight));
  int y = 0, n = 0;
  for (int i = top; i < Count(d); ++i) {
    y += HeightOf(h, d, i);
    if (y > ClientHeight(h)) break;
    ++n;
  }
  return std::max(1, n);
}

// Whole rows that fit from the top index on.
int VisibleRows(HWND h, const ListData& d) { return VisibleRowsFrom(h, d, d.top); }

// The largest top index that still fills the view.
int MaxTop(HWND h, const ListData& d) {
  const int n = Count(d);
  if (n == 0) return 0;
  if (IsMultiColumn(h)) {
    const int rows = RowsPerColumn(h, d);
    const int columns = (n + rows - 1) / rows;
    const int shown = std::max(1, ClientWidth(h) / ColumnWidth(h, d));
    return std::max(0, columns - shown) * rows;
  }
  if (!IsVariable(h)) return std::max(0, n - VisibleRows(h, d));
  int y = 0, i = n - 1;
  for (; i >= 0; --i) {
    y += HeightOf(h, d, i);
    if (y > ClientHeight(h)) return std::min(n - 1, i + 1);
  }
  return 0;
}

void UpdateScroll(HWND h, ListData& d) {
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | ((Style(h) & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
  if (IsMultiColumn(h)) {
    if (!d.hBar) return;
    const int rows = RowsPerColumn(h, d);
    const int columns = (Count(d) + rows - 1) / rows;
    si.nMin = 0;
    si.nMax = std::max(0, columns - 1);
    si.nPage = static_cast<UINT>(std::max(1, ClientWidth(h) / ColumnWidth(h, d)));
    si.nPos = d.top / rows;
    SetScrollInfo(h, SB_HORZ, &si, TRUE);
    return;
  }
  if (d.vBar) {
    si.nMin = 0;
    si.nMax = std::max(0, Count(d) - 1);
    si.nPage = static_cast<UINT>(VisibleRows(h, d));
    si.nPos = d.top;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
  }
}

void Redraw(HWND h, ListData& d) {
  UpdateScroll(h, d);
  if (!(Style(h) & LBS_NOREDRAW)) InvalidateRect(h, nullptr, TRUE);
}

void SetTop(HWND h, ListData& d, int top) {
  top = std::clamp(top, 0, MaxTop(h, d));
  if (IsMultiColumn(h)) top -= top % RowsPerColumn(h, d);
  if (top == d.top) return;
  d.top = top;
  Redraw(h, d);
}

RECT ItemRect(HWND h, const ListData& d, int i) {
  const int width = ClientWidth(h);
  if (IsMultiColumn(h)) {
    const int rows = RowsPerColumn(h, d), cw = ColumnWidth(h, d);
    const int rel = i - d.top;
    const int col = rel >= 0 ? rel / rows : -((-rel + rows - 1) / rows);
    const int row = rel - col * rows;
    return RECT{col * cw, row * d.itemHeight, col * cw + cw, (row + 1) * d.itemHeight};
  }
  int y = 0;
  if (IsVariable(h)) {
    if (i >= d.top)
      for (int k = d.top; k < i; ++k) y += HeightOf(h, d, k);
    else
      for (int k = i; k < d.top; ++k) y -= HeightOf(h, d, k);
  } else {
    y = (i - d.top) * d.itemHeight;
  }
  return RECT{0, y, std::max(width, d.hExtent), y + HeightOf(h, d, i)};
}

// The index at a client point and whether the point is outside every item.
int ItemFromPoint(HWND h, const ListData& d, int x, int y, bool* outside) {
  *outside = true;
  const int n = Count(d);
  if (n == 0) return 0;
  if (IsMultiColumn(h)) {
    const int rows = RowsPerColumn(h, d), cw = ColumnWidth(h, d);
    const int col = std::max(0, x) / cw;
    const int row = std::clamp(y / std::max(1, d.itemHeight), 0, rows - 1);
    const int i = d.top + col * rows + row;
    *outside = y < 0 || y >= rows * d.itemHeight || i >= n || x < 0;
    return std::clamp(i, 0, n - 1);
  }
  int top = 0;
  for (int i = d.top; i < n; ++i) {
    const int bottom = top + HeightOf(h, d, i);
    if (y >= top && y < bottom) {
      *outside = x < 0 || x >= ClientWidth(h);
      return i;
    }
    top = bottom;
  }
  return y < 0 ? d.top : n - 1;
}

void EnsureVisible(HWND h, ListData& d, int i) {
  if (i < 0 || i >= Count(d)) return;
  if (IsMultiColumn(h)) {
    const int rows = RowsPerColumn(h, d);
    const int shown = std::max(1, ClientWidth(h) / ColumnWidth(h, d));
    const int col = i / rows, topCol = d.top / rows;
    if (col < topCol) SetTop(h, d, col * rows);
    else if (col >= topCol + shown) SetTop(h, d, (col - shown + 1) * rows);
    return;
  }
  if (i < d.top) {
    SetTop(h, d, i);
    return;
  }
  // The first top index, going down, from which row i shows whole; scrolled to in one step.
  int top = d.top;
  const int maxTop = MaxTop(h, d);
  if (!IsVariable(h)) {
    top = std::max(top, std::min(i - VisibleRowsFrom(h, d, top) + 1, maxTop));
  } else {
    while (i >= top + VisibleRowsFrom(h, d, top) && top < i && top < maxTop) ++top;
  }
  if (top != d.top) SetTop(h, d, top);
}

void Notify(HWND h, WORD code) {
  if (Style(h) & LBS_NOTIFY) impl::NotifyParent(h, code);
}

int CompareItems(const String& a, const String& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(const String& s, const String& prefix, bool exact) {
  if (exact ? s.size() != prefix.size() : s.size() < prefix.size()) return false;
  return CompareItems(s.substr(0, prefix.size()), prefix) == 0;
}

int Find(const ListData& d, int start, const String& text, bool exact) {
  const int n = Count(d);
  if (n == 0) return static_cast<int>(LB_ERR);
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    const int i = (start + k) % n;
    if (StartsWithNoCase(d.items[i].text, text, exact)) return i;
  }
  return static_cast<int>(LB_ERR);
}

// Variable: item i's height; fixed (i = -1): the height of every item, asked as item 0.
void Measure(HWND h, ListData& d, int i) {
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_LISTBOX;
  mis.CtlID = static_cast<UINT>(GetWindowLong(h, GWL_ID));
  mis.itemID = static_cast<UINT>(i < 0 ? 0 : i);
  mis.itemWidth = static_cast<UINT>(ClientWidth(h));
  mis.itemHeight = static_cast<UINT>(d.itemHeight);
  mis.itemData = i >= 0 && i < Count(d) ? d.items[i].data : 0;
  if (const HWND parent = GetParent(h))
    SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  const int height = static_cast<int>(mis.itemHeight);
  if (i >= 0 && i < Count(d)) d.items[i].height = height > 0 ? height : d.itemHeight;
  else if (height > 0) d.itemHeight = height;
}

void MeasureFixed(HWND h, ListData& d) { Measure(h, d, -1); }

LRESULT Insert(HWND h, ListData& d, int index, LPARAM lParam) {
  Item item;
  const bool strings = !IsOwnerDraw(h) || (Style(h) & LBS_HASSTRINGS);
  if (strings) {
    const char* s = reinterpret_cast<const char*>(lParam);
    item.text = s ? s : "";
  } else {
    item.data = static_cast<ULONG_PTR>(lParam);
  }
  if (index < 0) {
    index = Count(d);
    if ((Style(h) & LBS_SORT) && strings) {
      index = static_cast<int>(std::upper_bound(d.items.begin(), d.items.end(), item.text,
                                                [](const String& t, const Item& it) {
                                                  return CompareItems(t, it.text) < 0;
                                                }) -
                               d.items.begin());
    }
  }
  if (index > Count(d)) return LB_ERR;
  d.items.insert(d.items.begin() + index, std::move(item));
  if (d.sel >= index) ++d.sel;
  if (d.caret >= index) ++d.caret;
  if (d.anchor >= index) ++d.anchor;
  if (IsVariable(h)) Measure(h, d, index);
  Redraw(h, d);
  return index;
}

// A user's selection of item i (click or key) in the box's selection mode.
void UserSelect(HWND h, ListData& d, int i, bool shift, bool ctrl, bool toggle) {
  if (i < 0 || i >= Count(d) || (Style(h) & LBS_NOSEL)) return;
  bool changed = false;
  const DWORD style = Style(h);
  if (style & LBS_EXTENDEDSEL) {
    std::vector<bool> before;
    for (const Item& it : d.items) before.push_back(it.selected);
    if (shift && d.anchor >= 0) {
      if (!ctrl)
        for (Item& it : d.items) it.selected = false;
      for (int k = std::min(d.anchor, i); k <= std::max(d.anchor, i); ++k) d.items[k].selected = true;
    } else if (ctrl) {
      d.items[i].selected = !d.items[i].selected;
      d.anchor = i;
    } else {
      for (Item& it : d.items) it.selected = false;
      d.items[i].selected = true;
      d.anchor = i;
    }
    for (int k = 0; k < Count(d); ++k) changed = changed || before[k] != d.items[k].selected;
  } else if (style & LBS_MULTIPLESEL) {
    if (toggle) {
      d.items[i].selected = !d.items[i].selected;
      changed = true;
    }
  } else {
    changed = d.sel != i;
    if (d.sel >= 0) d.items[d.sel].selected = false;
    d.sel = i;
    d.items[i].selected = true;
  }
  const bool caretMoved = d.caret != i;
  d.caret = i;
  EnsureVisible(h, d, i);
  if (changed || caretMoved) InvalidateRect(h, nullptr, TRUE);
  if (changed) Notify(h, LBN_SELCHANGE);
}

void Paint(HWND h, ListData& d, HDC dc) {
  RECT client{};
  GetClientRect(h, &client);
  const HGDIOBJ oldFont = SelectObject(dc, d.font ? HGDIOBJ(d.font) : GetStockObject(DEFAULT_GUI_FONT));
  const bool enabled = IsWindowEnabled(h);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  HBRUSH brush = GetSysColorBrush(COLOR_WINDOW);
  if (const HWND parent = GetParent(h)) {
    const LRESULT b = SendMessage(parent, WM_CTLCOLORLISTBOX, static_cast<WPARAM>(dc.Value()),
                                  static_cast<LPARAM>(h.Value()));
    if (b) brush = HBRUSH(static_cast<std::uint64_t>(b));
  }
  FillRect(dc, &client, brush);
  const COLORREF text = GetTextColor(dc);
  const bool ownerDraw = IsOwnerDraw(h);
  const DWORD style = Style(h);
  const UINT id = static_cast<UINT>(GetWindowLong(h, GWL_ID));
  for (int i = d.top; i < Count(d); ++i) {
    const RECT r = ItemRect(h, d, i);
    if (r.Top >= client.Bottom || r.Left >= client.Right) break;
    const bool selected = IsMulti(h) ? d.items[i].selected : d.sel == i;
    const bool focus = d.focused && d.caret == i;
    if (ownerDraw) {
      DRAWITEMSTRUCT dis;
      dis.CtlType = ODT_LISTBOX;
      dis.CtlID = id;
      dis.itemID = static_cast<UINT>(i);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) |
                      (enabled ? 0 : ODS_DISABLED);
      dis.hwndItem = h;
      dis.hDC = dc;
      dis.rcItem = r;
      dis.itemData = d.items[i].data;
      const int saved = SaveDC(dc);
      IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
      if (const HWND parent = GetParent(h))
        SendMessage(parent, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&dis));
      RestoreDC(dc, saved);
      continue;
    }
    if (selected) {
      FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    const String& s = d.items[i].text;
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    const int y = r.Top + (r.Bottom - r.Top - static_cast<int>(tm.tmHeight)) / 2;
    if (style & LBS_USETABSTOPS)
      TabbedTextOut(dc, r.Left + 2, y, s, static_cast<int>(s.size()),
                    static_cast<int>(d.tabs.size()), d.tabs.empty() ? nullptr : d.tabs.data(),
                    r.Left + 2);
    else
      TextOut(dc, r.Left + 2, y, s, static_cast<int>(s.size()));
    SetTextColor(dc, text);
    if (focus) DrawFocusRect(dc, &r);
  }
  SelectObject(dc, oldFont);
}

int AverageCharWidth(HWND h, const ListData& d) {
  const HDC dc = GetDC(h);
  const HGDIOBJ old = SelectObject(dc, d.font ? HGDIOBJ(d.font) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return std::max<int>(1, tm.tmAveCharWidth);
}

void FontHeight(HWND h, ListData& d) {
  if (IsOwnerDraw(h)) return;
  const HDC dc = GetDC(h);
  const HGDIOBJ old = SelectObject(dc, d.font ? HGDIOBJ(d.font) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  d.itemHeight = std::max<int>(1, tm.tmHeight);
}

void Scroll(HWND h, ListData& d, int code, int thumb, bool horizontal) {
  const int rows = horizontal ? RowsPerColumn(h, d) : 1;
  const int page = horizontal ? std::max(1, ClientWidth(h) / ColumnWidth(h, d)) * rows
                              : std::max(1, VisibleRows(h, d) - 1);
  switch (code) {
    case SB_LINEUP: SetTop(h, d, d.top - rows); break;
    case SB_LINEDOWN: SetTop(h, d, d.top + rows); break;
    case SB_PAGEUP: SetTop(h, d, d.top - page); break;
    case SB_PAGEDOWN: SetTop(h, d, d.top + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetTop(h, d, thumb * rows); break;
    case SB_TOP: SetTop(h, d, 0); break;
    case SB_BOTTOM: SetTop(h, d, Count(d)); break;
    default: break;
  }
}

bool OnKey(HWND h, ListData& d, WPARAM vk) {
  const int n = Count(d);
  if (n == 0) return false;
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  const int from = d.caret < 0 ? 0 : d.caret;
  const int rows = IsMultiColumn(h) ? RowsPerColumn(h, d) : VisibleRows(h, d);
  int to = from;
  switch (vk) {
    case VK_UP: to = from - 1; break;
    case VK_DOWN: to = from + 1; break;
    case VK_LEFT: to = IsMultiColumn(h) ? from - rows : from - 1; break;
    case VK_RIGHT: to = IsMultiColumn(h) ? from + rows : from + 1; break;
    case VK_PRIOR: to = from - std::max(1, rows - 1); break;
    case VK_NEXT: to = from + std::max(1, rows - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_SPACE:
      if (Style(h) & LBS_MULTIPLESEL) UserSelect(h, d, from, false, false, true);
      return true;
    default: return false;
  }
  to = std::clamp(to, 0, n - 1);
  if (Style(h) & LBS_MULTIPLESEL) {  // keys move only the focus
    d.caret = to;
    EnsureVisible(h, d, to);
    InvalidateRect(h, nullptr, TRUE);
  } else {
    UserSelect(h, d, to, shift, ctrl && !shift, false);
  }
  return true;
}

// ---- No data (LBS_NODATA) ---------------------------------------------------------------------

// Items a no-data box keeps at most (each still holds its selection and height).
constexpr WPARAM kNoDataLimit = 1'000'000;

// What a box without item texts and data cannot answer.
bool NoDataRefuses(UINT msg) {
  switch (msg) {
    case LB_GETTEXT: case LB_GETTEXTLEN: case LB_GETITEMDATA: case LB_SETITEMDATA:
    case LB_FINDSTRING: case LB_FINDSTRINGEXACT: case LB_SELECTSTRING:
      return true;
    default:
      return false;
  }
}

LRESULT SetCount(HWND h, ListData& d, WPARAM count) {
  if (!(Style(h) & LBS_NODATA)) return LB_ERR;
  if (count > kNoDataLimit) return LB_ERRSPACE;
  const int n = static_cast<int>(count);
  d.items.resize(static_cast<size_t>(n));
  for (int* v : {&d.sel, &d.caret, &d.anchor})
    if (*v >= n) *v = -1;
  d.top = std::clamp(d.top, 0, MaxTop(h, d));
  Redraw(h, d);
  return 0;
}

LRESULT ListBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListData* d = Data(h);
  if (msg == WM_NCCREATE) {
    auto* data = new ListData;
    if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam)) {
      data->vBar = (static_cast<DWORD>(cs->style) & WS_VSCROLL) != 0;
      data->hBar = (static_cast<DWORD>(cs->style) & WS_HSCROLL) != 0;
    }
    SetProp(h, kProp, reinterpret_cast<LONG_PTR>(data));
    return DefWindowProc(h, msg, wParam, lParam);
  }
  if (!d) return DefWindowProc(h, msg, wParam, lParam);
  const int n = Count(*d);
  auto valid = [n](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < n; };
  const int index = static_cast<int>(wParam);
  if ((Style(h) & LBS_NODATA) && NoDataRefuses(msg)) return LB_ERR;
  switch (msg) {
    case LB_SETCOUNT:
      return SetCount(h, *d, wParam);
    case WM_CREATE:
      FontHeight(h, *d);
      if (Style(h) & LBS_OWNERDRAWFIXED) MeasureFixed(h, *d);
      UpdateScroll(h, *d);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_NCDESTROY:
      delete reinterpret_cast<ListData*>(RemoveProp(h, kProp));
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      d->font = HFONT(static_cast<std::uint64_t>(wParam));
      FontHeight(h, *d);
      if (LOWORD(static_cast<std::uint64_t>(lParam))) Redraw(h, *d);
      else UpdateScroll(h, *d);
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(d->font.Value());
    case LB_ADDSTRING:
      return Insert(h, *d, -1, lParam);
    case LB_INSERTSTRING:
      return Insert(h, *d, index < 0 ? n : index, lParam);
    case LB_DELETESTRING:
      if (!valid(wParam)) return LB_ERR;
      d->items.erase(d->items.begin() + index);
      for (int* v : {&d->sel, &d->caret, &d->anchor}) {
        if (*v == index) *v = -1;
        else if (*v > index) --*v;
      }
      d->top = std::clamp(d->top, 0, MaxTop(h, *d));
      Redraw(h, *d);
      return Count(*d);
    case LB_RESETCONTENT:
      d->items.clear();
      d->sel = d->caret = d->anchor = -1;
      d->top = 0;
      Redraw(h, *d);
      return 0;
    case LB_GETCOUNT:
      return n;
    case LB_GETTEXT: {
      if (!valid(wParam)) return LB_ERR;
      const String& s = d->items[index].text;
      if (auto* buffer = reinterpret_cast<char*>(lParam)) {
        std::memcpy(buffer, s.c_str(), s.size() + 1);
      }
      return static_cast<LRESULT>(s.size());
    }
    case LB_GETTEXTLEN:
      return valid(wParam) ? static_cast<LRESULT>(d->items[index].text.size()) : LB_ERR;
    case LB_GETITEMDATA:
      return valid(wParam) ? static_cast<LRESULT>(d->items[index].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!valid(wParam)) return LB_ERR;
      d->items[index].data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case LB_SETCURSEL:
      if (IsMulti(h)) return LB_ERR;
      if (index == -1) {
        if (d->sel >= 0) d->items[d->sel].selected = false;
        d->sel = -1;
        InvalidateRect(h, nullptr, TRUE);
        return LB_ERR;
      }
      if (!valid(wParam)) return LB_ERR;
      if (d->sel >= 0) d->items[d->sel].selected = false;
      d->sel = d->caret = index;
      d->items[index].selected = true;
      EnsureVisible(h, *d, index);
      InvalidateRect(h, nullptr, TRUE);
      return index;
    case LB_GETCURSEL:
      return IsMulti(h) ? (d->caret >= 0 ? d->caret : LB_ERR) : d->sel;
    case LB_SETSEL: {
      if (!IsMulti(h)) return LB_ERR;
      const int i = static_cast<int>(lParam);
      if (i == -1) {
        for (Item& it : d->items) it.selected = wParam != 0;
      } else {
        if (i < 0 || i >= n) return LB_ERR;
        d->items[i].selected = wParam != 0;
        d->caret = i;
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_GETSEL:
      if (!valid(wParam)) return LB_ERR;
      return IsMulti(h) ? d->items[index].selected : d->sel == index;
    case LB_GETSELCOUNT: {
      if (!IsMulti(h)) return LB_ERR;
      return std::count_if(d->items.begin(), d->items.end(), [](const Item& it) { return it.selected; });
    }
    case LB_GETSELITEMS: {
      if (!IsMulti(h)) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int k = 0;
      for (int i = 0; i < n && k < index; ++i)
        if (d->items[i].selected) {
          if (out) out[k] = i;
          ++k;
        }
      return k;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!IsMulti(h)) return LB_ERR;
      int first, last;
      bool select;
      if (msg == LB_SELITEMRANGE) {
        first = LOWORD(static_cast<std::uint64_t>(lParam));
        last = HIWORD(static_cast<std::uint64_t>(lParam));
        select = wParam != 0;
      } else {
        first = index;
        last = static_cast<int>(lParam);
        select = first <= last;
      }
      if (first > last) std::swap(first, last);
      for (int i = std::max(0, first); i <= std::min(n - 1, last); ++i) d->items[i].selected = select;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_SETANCHORINDEX:
      if (!valid(wParam)) return LB_ERR;
      d->anchor = index;
      return 0;
    case LB_GETANCHORINDEX:
      return d->anchor;
    case LB_SETCARETINDEX:
      if (!valid(wParam)) return LB_ERR;
      d->caret = index;
      EnsureVisible(h, *d, index);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_GETCARETINDEX:
      return d->caret >= 0 ? d->caret : (n > 0 ? 0 : LB_ERR);
    case LB_GETTOPINDEX:
      return d->top;
    case LB_SETTOPINDEX:
      if (!valid(wParam) && !(n == 0 && index == 0)) return LB_ERR;
      SetTop(h, *d, index);
      return 0;
    case LB_GETITEMRECT: {
      if (!valid(wParam) && !(n == 0 && index == 0)) return LB_ERR;
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = ItemRect(h, *d, index);
      return TRUE;
    }
    case LB_ITEMFROMPOINT: {
      bool outside = true;
      const int i = ItemFromPoint(h, *d, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &outside);
      return static_cast<LRESULT>(MAKELONG(i, outside ? 1 : 0));
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      const char* s = reinterpret_cast<const char*>(lParam);
      return Find(*d, index, s ? s : "", msg == LB_FINDSTRINGEXACT);
    }
    case LB_SELECTSTRING: {
      const char* s = reinterpret_cast<const char*>(lParam);
      const int i = Find(*d, index, s ? s : "", false);
      if (i < 0 || IsMulti(h)) return i < 0 ? LB_ERR : i;
      SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return i;
    }
    case LB_SETITEMHEIGHT: {
      const int height = static_cast<int>(LOWORD(static_cast<std::uint64_t>(lParam)));
      if (height <= 0 || static_cast<int>(lParam) <= 0 || height > 255) return LB_ERR;
      if (IsVariable(h)) {
        if (!valid(wParam)) return LB_ERR;
        d->items[index].height = height;
      } else {
        d->itemHeight = height;
      }
      d->top = std::clamp(d->top, 0, MaxTop(h, *d));
      Redraw(h, *d);
      return 0;
    }
    case LB_GETITEMHEIGHT:
      if (IsVariable(h)) return valid(wParam) ? HeightOf(h, *d, index) : LB_ERR;
      return d->itemHeight;
    case LB_SETCOLUMNWIDTH:
      d->columnWidth = index;
      Redraw(h, *d);
      return 0;
    case LB_SETHORIZONTALEXTENT:
      d->hExtent = index;
      return 0;
    case LB_GETHORIZONTALEXTENT:
      return d->hExtent;
    case LB_SETTABSTOPS: {
      // Dialog units: a quarter of the average character width.
      const int avg = AverageCharWidth(h, *d);
      d->tabs.clear();
      const auto* stops = reinterpret_cast<const int*>(lParam);
      if (index == 1 && stops) d->tabs.push_back(stops[0] * avg / 4);
      else
        for (int i = 0; i < index && stops; ++i) d->tabs.push_back(stops[i] * avg / 4);
      if (index == 0) d->tabs.push_back(8 * avg);  // every 32 dialog units
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LB_INITSTORAGE:
      d->items.reserve(d->items.size() + wParam);
      return static_cast<LRESULT>(d->items.capacity());
    case WM_VSCROLL:
      if (!IsMultiColumn(h)) Scroll(h, *d, LOWORD(wParam), static_cast<std::int16_t>(HIWORD(wParam)), false);
      return 0;
    case WM_HSCROLL:
      if (IsMultiColumn(h)) Scroll(h, *d, LOWORD(wParam), static_cast<std::int16_t>(HIWORD(wParam)), true);
      return 0;
    case WM_MOUSEWHEEL: {
      const int delta = static_cast<std::int16_t>(HIWORD(wParam));
      const int steps = -delta * kListBoxWheelRows / 120;
      SetTop(h, *d, d->top + steps * (IsMultiColumn(h) ? RowsPerColumn(h, *d) : 1));
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A double click is a press as well, then the notification.
      if (GetFocus() != h) SetFocus(h);
      bool outside = true;
      const int i = ItemFromPoint(h, *d, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &outside);
      if (outside) return 0;
      UserSelect(h, *d, i, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0, true);
      if (msg == WM_LBUTTONDBLCLK) Notify(h, LBN_DBLCLK);
      return 0;
    }
    case WM_KEYDOWN:
      if (OnKey(h, *d, wParam)) return 0;
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_CHAR: {
      if (IsOwnerDraw(h) && !(Style(h) & LBS_HASSTRINGS)) return 0;
      const char32_t c = static_cast<char32_t>(wParam);
      if (c < 0x20) return 0;
      const int i = Find(*d, d->caret, impl::FromU32(std::u32string(1, c)), false);
      if (i >= 0) UserSelect(h, *d, i, false, false, false);
      return 0;
    }
    case WM_SETFOCUS:
      d->focused = true;
      InvalidateRect(h, nullptr, TRUE);
      Notify(h, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      d->focused = false;
      InvalidateRect(h, nullptr, TRUE);
      Notify(h, LBN_KILLFOCUS);
      return 0;
    case WM_SIZE:
      d->top = std::clamp(d->top, 0, MaxTop(h, *d));
      UpdateScroll(h, *d);
      InvalidateRect(h, nullptr, TRUE);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      if (wParam) {
        Paint(h, *d, HDC(static_cast<std::uint64_t>(wParam)));
        return 0;
      }
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(h, &ps);
      Paint(h, *d, dc);
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterListBoxClass() {
  WNDCLASS existing;
  if (GetClassInfo("ListBox", &existing)) return;
  static const WNDPROC proc = MakeWndProc(ListBoxProc);
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "ListBox";
  RegisterClass(wc);
}

}  // namespace pl
