// "SysHeader32": items in display order, tracking of the dividers with the HDN_BEGINTRACK veto,
// formats (alignment, sort arrows, images and bitmaps on either side, owner draw through
// WM_DRAWITEM with CtlType ODT_HEADER), items dragged to a new place under HDS_DRAGDROP, and a
// row of filter boxes under HDS_FILTERBAR, typed into through an "Edit" child.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "platform/gfx/GdiText.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/impl/Common.h"
#include "platform/stdctrls/impl/LabelEdit.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Input.h"
#include "platform/win/NonClient.h"

namespace pl {
namespace {

constexpr int kDividerGrip = 4;

struct TFilter {
  UINT Type = HDFT_ISSTRING | HDFT_HASNOVALUE;
  String Text;
  int Number = 0;
};

struct THeaderState {
  std::vector<HDITEM> Items;   // by index
  std::vector<TFilter> Filters;  // by index
  std::vector<int> Order;      // display position -> index
  HFONT Font;
  int Tracking = -1;           // index whose divider is dragged
  int TrackStartX = 0, TrackStartWidth = 0;
  int Pressed = -1;
  HIMAGELIST Images;
  int DragItem = -1;           // pressed under HDS_DRAGDROP: may become a drag
  int DragStartX = 0;
  bool Dragging = false;
  int DropPos = -1;            // display position the dragged item would take
  int DragX = 0;               // the pointer while dragging
  int DragGrab = 0;            // where the item was taken, from its left edge
  HWND FilterEdit;             // the open filter box
  int FilterItem = -1;
  TFilter FilterBefore;        // the filter when its box opened
  UINT FilterTimeout = 1000;
  bool FilterEnding = false;
};

constexpr UINT_PTR kFilterTimer = 0x7E3;
constexpr int kFilterButton = 12;

constexpr int kDragThreshold = 5;

using States = TStandInStates<THeaderState>;

THeaderState* StateOf(HWND h) { return States::Find(h); }

RECT ItemRect(HWND h, const THeaderState& s, int index) {
  RECT client{};
  GetClientRect(h, &client);
  int x = 0;
  for (int i : s.Order) {
    int w = std::max(0, s.Items[i].cxy);
    if (i == index) return RECT{x, 0, x + w, client.Bottom};
    x += w;
  }
  return RECT{};
}

int HeightFor(HWND h, const THeaderState& s) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, s.Font ? HGDIOBJ(s.Font) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  const bool filters = (GetWindowLong(h, GWL_STYLE) & HDS_FILTERBAR) != 0;
  return tm.tmHeight + 7 + (filters ? tm.tmHeight + 6 : 0);
}

int TextRowHeight(HWND h, const THeaderState& s) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, s.Font ? HGDIOBJ(s.Font) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return tm.tmHeight + 7;
}

bool FilterBar(HWND h) { return (GetWindowLong(h, GWL_STYLE) & HDS_FILTERBAR) != 0; }

// An item's filter box and its button, in client coordinates.
RECT FilterBox(HWND h, const THeaderState& s, int index) {
  RECT r = ItemRect(h, s, index);
  return RECT{r.Left + 2, TextRowHeight(h, s) + 1, std::max(r.Left + 2, r.Right - 2 - kFilterButton), r.Bottom - 2};
}
RECT FilterButton(HWND h, const THeaderState& s, int index) {
  RECT box = FilterBox(h, s, index), r = ItemRect(h, s, index);
  return RECT{box.Right, box.Top, std::max(box.Right, r.Right - 2), box.Bottom};
}

String FilterText(const TFilter& f) {
  if (f.Type & HDFT_HASNOVALUE) return String();
  return (f.Type & 0xF) == HDFT_ISNUMBER ? String(std::to_string(f.Number)) : f.Text;
}

// The filter takes the typed text; true when it changed.
bool TakeFilterText(TFilter& f, const String& text) {
  TFilter before = f;
  if (text.empty()) {
    f.Type |= HDFT_HASNOVALUE;
    f.Text.clear();
    f.Number = 0;
  } else if ((f.Type & 0xF) == HDFT_ISNUMBER) {
    f.Type &= ~HDFT_HASNOVALUE;
    f.Number = std::atoi(text.c_str());
  } else {
    f.Type &= ~HDFT_HASNOVALUE;
    f.Text = text;
  }
  return FilterText(before) != FilterText(f) || before.Type != f.Type;
}

LRESULT Notify(HWND h, int code, int item, HDITEM* pitem) {
  NMHEADER nm;
  nm.hdr = {h, static_cast<UINT_PTR>(GetWindowLong(h, GWL_ID)), code};
  nm.iItem = item;
  nm.pitem = pitem;
  return SendMessage(GetParent(h), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void HitTest(HWND h, const THeaderState& s, HDHITTESTINFO& hi) {
  RECT client{};
  GetClientRect(h, &client);
  hi.flags = 0;
  hi.iItem = -1;
  if (hi.pt.Y < 0) hi.flags |= HHT_ABOVE;
  if (hi.pt.Y >= client.Bottom) hi.flags |= HHT_BELOW;
  if (hi.pt.X < 0) hi.flags |= HHT_TOLEFT;
  if (hi.pt.X >= client.Right) hi.flags |= HHT_TORIGHT;
  if (hi.flags) return;
  if (FilterBar(h) && hi.pt.Y >= TextRowHeight(h, s)) {
    for (int i : s.Order) {
      RECT r = ItemRect(h, s, i);
      if (hi.pt.X >= r.Left && hi.pt.X < r.Right) {
        RECT button = FilterButton(h, s, i);
        hi.flags = hi.pt.X >= button.Left ? HHT_ONFILTERBUTTON : HHT_ONFILTER;
        hi.iItem = i;
        return;
      }
    }
    hi.flags = HHT_NOWHERE;
    return;
  }
  int x = 0;
  for (size_t pos = 0; pos < s.Order.size(); ++pos) {
    int i = s.Order[pos];
    int right = x + std::max(0, s.Items[i].cxy);
    // The grip straddles the right edge; past the last item's edge there is nothing else.
    if (hi.pt.X >= right - kDividerGrip && hi.pt.X < right + kDividerGrip) {
      bool nextStartsHere = pos + 1 < s.Order.size() && hi.pt.X >= right;
      if (!nextStartsHere || hi.pt.X < right + kDividerGrip) {
        hi.flags = HHT_ONDIVIDER;
        hi.iItem = i;
        return;
      }
    }
    if (hi.pt.X >= x && hi.pt.X < right) {
      hi.flags = HHT_ONHEADER;
      hi.iItem = i;
      return;
    }
    x = right;
  }
  hi.flags = HHT_NOWHERE;
}

void CopyItem(HDITEM& to, const HDITEM& from, UINT mask) {
  if (mask & HDI_WIDTH) to.cxy = from.cxy;
  if (mask & HDI_TEXT) to.pszText = from.pszText;
  if (mask & HDI_FORMAT) to.fmt = from.fmt;
  if (mask & HDI_LPARAM) to.lParam = from.lParam;
  if (mask & HDI_BITMAP) to.hbm = from.hbm;
  if (mask & HDI_IMAGE) to.iImage = from.iImage;
}

void DrawSortArrow(HDC dc, const RECT& r, bool up) {
  int cx = r.Right - 10, cy = (r.Top + r.Bottom) / 2;
  POINT pts[3];
  if (up) {
    pts[0] = {cx - 4, cy + 2}; pts[1] = {cx + 4, cy + 2}; pts[2] = {cx, cy - 2};
  } else {
    pts[0] = {cx - 4, cy - 2}; pts[1] = {cx + 4, cy - 2}; pts[2] = {cx, cy + 2};
  }
  HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNSHADOW));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, pts, 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

// An item's image (HDF_IMAGE) or bitmap (HDF_BITMAP), on the left or with HDF_BITMAP_ON_RIGHT on
// the right of the text box, which gives up the room.
void PaintPicture(HDC dc, const THeaderState& s, const HDITEM& it, RECT& text) {
  int cx = 0, cy = 0;
  if ((it.fmt & HDF_IMAGE) && s.Images && it.iImage >= 0 && it.iImage < ImageList_GetImageCount(s.Images)) {
    ImageList_GetIconSize(s.Images, &cx, &cy);
  } else if ((it.fmt & HDF_BITMAP) && it.hbm) {
    BITMAP bm{};
    if (GetObject(it.hbm, sizeof(bm), &bm)) cx = bm.bmWidth, cy = std::abs(bm.bmHeight);
  }
  if (cx <= 0 || text.Width() < cx) return;
  const bool right = (it.fmt & HDF_BITMAP_ON_RIGHT) != 0;
  const int x = right ? text.Right - cx : text.Left, y = text.Top + (text.Height() - cy) / 2;
  if ((it.fmt & HDF_IMAGE) && s.Images) {
    ImageList_Draw(s.Images, it.iImage, dc, x, y, ILD_TRANSPARENT);
  } else {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, it.hbm);
    BitBlt(dc, x, y, cx, cy, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  if (right) text.Right -= cx + 4;
  else text.Left += cx + 4;
}

void PaintFilters(HWND h, THeaderState& s, HDC dc);

// Draws item i's face in r (owner-drawn items through WM_DRAWITEM to the parent).
void PaintItem(HWND h, THeaderState& s, HDC dc, int i, RECT r) {
  const HDITEM& it = s.Items[i];
  if (it.fmt & HDF_OWNERDRAW) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_HEADER;
    dis.CtlID = static_cast<UINT>(GetWindowLong(h, GWL_ID));
    dis.itemID = static_cast<UINT>(i);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = i == s.Pressed ? ODS_SELECTED : 0;
    dis.hwndItem = h;
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = static_cast<ULONG_PTR>(it.lParam);
    int saved = SaveDC(dc);
    SendMessage(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(dc, saved);
    return;
  }
  RECT edge = r;
  DrawEdge(dc, &edge, i == s.Pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  RECT text{r.Left + 6, r.Top, r.Right - 6, r.Bottom};
  bool arrow = (it.fmt & (HDF_SORTUP | HDF_SORTDOWN)) != 0;
  if (arrow) text.Right -= 14;
  PaintPicture(dc, s, it, text);
  if (i == s.Pressed) { text.Left += 1; text.Top += 1; }
  UINT align = (it.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
               : (it.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                           : DT_LEFT;
  if (text.Right > text.Left)
    DrawText(dc, it.pszText, -1, &text,
             align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (arrow && r.Width() > 20) DrawSortArrow(dc, r, (it.fmt & HDF_SORTUP) != 0);
}

// The dragged item's face, half see-through, under the pointer where it was taken.
void PaintDragImage(HWND h, THeaderState& s, HDC dc, int height) {
  if (s.DragItem < 0 || s.DragItem >= static_cast<int>(s.Items.size())) return;
  const int w = std::max(0, s.Items[s.DragItem].cxy);
  if (w == 0 || height <= 0) return;
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, w, height);
  HGDIOBJ oldBmp = SelectObject(mem, bmp);
  RECT r{0, 0, w, height};
  FillRect(mem, &r, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ oldFont = SelectObject(mem, s.Font ? HGDIOBJ(s.Font) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(mem, TRANSPARENT);
  SetTextColor(mem, GetSysColor(COLOR_BTNTEXT));
  PaintItem(h, s, mem, s.DragItem, r);
  BLENDFUNCTION blend{};  // constant alpha over the whole face, no per-pixel alpha
  blend.BlendOp = AC_SRC_OVER;
  blend.SourceConstantAlpha = 128;
  AlphaBlend(dc, s.DragX - s.DragGrab, 0, w, height, mem, 0, 0, w, height, blend);
  SelectObject(mem, oldFont);
  SelectObject(mem, oldBmp);
  DeleteObject(bmp);
  DeleteDC(mem);
}

void Paint(HWND h, THeaderState& s, WPARAM wParam) {
  TPaintDC paint(h, wParam);
  HDC dc = paint.Dc();
  RECT client{};
  GetClientRect(h, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ oldFont = SelectObject(dc, s.Font ? HGDIOBJ(s.Font) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  int x = 0;
  const int itemHeight = FilterBar(h) ? TextRowHeight(h, s) : client.Bottom;
  for (int i : s.Order) {
    RECT r{x, 0, x + std::max(0, s.Items[i].cxy), itemHeight};
    x = r.Right;
    if (r.Right > r.Left) PaintItem(h, s, dc, i, r);
  }
  if (FilterBar(h)) PaintFilters(h, s, dc);
  if (s.Dragging && s.DropPos >= 0) {
    // Where the dragged item would go: a bar at the left edge of that place.
    int mark = 0;
    for (int pos = 0; pos < s.DropPos && pos < static_cast<int>(s.Order.size()); ++pos)
      mark += std::max(0, s.Items[s.Order[pos]].cxy);
    RECT bar{std::max(0, mark - 1), 0, std::max(0, mark - 1) + 2, client.Bottom};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
    PaintDragImage(h, s, dc, itemHeight);
  }
  SelectObject(dc, oldFont);

}


// ---- Drag and drop -----------------------------------------------------------------------------

// The display position a dragged item dropped at x would take.
int DropPosition(HWND h, const THeaderState& s, int x) {
  (void)h;
  int left = 0;
  for (int pos = 0; pos < static_cast<int>(s.Order.size()); ++pos) {
    int w = std::max(0, s.Items[s.Order[pos]].cxy);
    if (x < left + w / 2) return pos;
    left += w;
  }
  return static_cast<int>(s.Order.size());
}

void DragMove(HWND h, int x) {
  THeaderState* s = StateOf(h);
  if (!s) return;
  if (!s->Dragging) {
    if (std::abs(x - s->DragStartX) < kDragThreshold) return;
    if (Notify(h, HDN_BEGINDRAG, s->DragItem, nullptr)) {  // refused: a plain press
      if ((s = StateOf(h))) s->DragItem = -1;
      return;
    }
    if (!(s = StateOf(h)) || s->DragItem < 0) return;
    s->Dragging = true;
    s->Pressed = -1;
    int left = 0;
    for (int i : s->Order) {
      if (i == s->DragItem) break;
      left += std::max(0, s->Items[i].cxy);
    }
    s->DragGrab = s->DragStartX - left;
  }
  s->DragX = x;
  s->DropPos = DropPosition(h, *s, x);
  InvalidateRect(h, nullptr, FALSE);
}

void DragEnd(HWND h) {
  THeaderState* s = StateOf(h);
  if (!s) return;
  int index = s->DragItem, drop = s->DropPos;
  s->DragItem = -1;
  s->Dragging = false;
  s->DropPos = -1;
  ReleaseCapture();
  if (!(s = StateOf(h)) || index < 0 || index >= static_cast<int>(s->Items.size())) return;
  InvalidateRect(h, nullptr, FALSE);
  // The new place counts the positions without the dragged item.
  int from = static_cast<int>(std::find(s->Order.begin(), s->Order.end(), index) - s->Order.begin());
  int to = std::clamp(drop > from ? drop - 1 : drop, 0, static_cast<int>(s->Order.size()) - 1);
  HDITEM item;
  item.mask = HDI_ORDER;
  item.iOrder = to;
  if (Notify(h, HDN_ENDDRAG, index, &item)) return;  // refused
  if (!(s = StateOf(h)) || index >= static_cast<int>(s->Items.size())) return;
  to = std::clamp(item.iOrder, 0, static_cast<int>(s->Order.size()) - 1);
  s->Order.erase(std::find(s->Order.begin(), s->Order.end(), index));
  s->Order.insert(s->Order.begin() + to, index);
  InvalidateRect(h, nullptr, TRUE);
  // The columns moved under the owner's rows.
  InvalidateRect(GetParent(h), nullptr, TRUE);
}

// ---- Filters -----------------------------------------------------------------------------------

void PaintFilters(HWND h, THeaderState& s, HDC dc) {
  for (int i : s.Order) {
    if (s.Items[i].cxy <= 4) continue;
    RECT box = FilterBox(h, s, i), button = FilterButton(h, s, i);
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT text{box.Left + 3, box.Top, box.Right - 2, box.Bottom};
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    if (i < static_cast<int>(s.Filters.size()) && i != s.FilterItem)
      DrawText(dc, FilterText(s.Filters[i]), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (button.Right - button.Left >= 6) {
      RECT edge = button;
      DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
      // A small funnel.
      int cx = (button.Left + button.Right) / 2, cy = (button.Top + button.Bottom) / 2;
      POINT pts[3] = {{cx - 3, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
      HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNTEXT));
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
      Polygon(dc, pts, 3);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
    }
  }
}

void FilterChanged(HWND h, int index) { Notify(h, HDN_FILTERCHANGE, index, nullptr); }

// Closes the open filter box: the typed text becomes the filter (cancel: the filter it had).
void EndFilterEdit(HWND h, bool cancel) {
  THeaderState* s = StateOf(h);
  if (!s || !s->FilterEdit || s->FilterEnding) return;
  KillTimer(h, kFilterTimer);
  HWND e = s->FilterEdit;
  int index = s->FilterItem;
  s->FilterEnding = true;
  bool changed = false;
  if (index >= 0 && index < static_cast<int>(s->Filters.size())) {
    if (cancel) {
      changed = FilterText(s->Filters[index]) != FilterText(s->FilterBefore);
      s->Filters[index] = s->FilterBefore;
    } else {
      changed = TakeFilterText(s->Filters[index], GetWindowText(e));
    }
  }
  s->FilterEdit = HWND();
  s->FilterItem = -1;
  s->FilterEnding = false;
  if (GetFocus() == e) SetFocus(GetParent(h));
  DestroyWindow(e);
  if (!StateOf(h)) return;
  InvalidateRect(h, nullptr, TRUE);
  if (changed) FilterChanged(h, index);
}

BOOL EditFilter(HWND h, int index, bool discard) {
  THeaderState* s = StateOf(h);
  if (!s || !FilterBar(h) || index < 0 || index >= static_cast<int>(s->Items.size())) return FALSE;
  EndFilterEdit(h, discard);
  if (!(s = StateOf(h)) || index >= static_cast<int>(s->Items.size())) return FALSE;
  s->FilterBefore = s->Filters[index];
  HWND e = CreateLabelEditor(h, FilterBox(h, *s, index), FilterText(s->Filters[index]), s->Font);
  if (!(s = StateOf(h))) return FALSE;
  s->FilterEdit = e;
  s->FilterItem = index;
  ShowLabelEditor(e);
  InvalidateRect(h, nullptr, TRUE);
  return TRUE;
}

// Typing rested: the filter takes the text so far.
void FilterTimer(HWND h) {
  KillTimer(h, kFilterTimer);
  THeaderState* s = StateOf(h);
  if (!s || !s->FilterEdit || s->FilterItem < 0 || s->FilterItem >= static_cast<int>(s->Filters.size())) return;
  if (TakeFilterText(s->Filters[s->FilterItem], GetWindowText(s->FilterEdit))) FilterChanged(h, s->FilterItem);
}

LRESULT HeaderProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  THeaderState* s = States::ForMessage(h, msg);
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      return States::Destroy(h, wParam, lParam);
    case WM_SETFONT:
      s->Font = HFONT(static_cast<std::uint64_t>(wParam));
      if (LOWORD(static_cast<std::uint64_t>(lParam))) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(HGDIOBJ(s->Font).Value());
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(h, *s, wParam);
      return 0;
    case HDM_GETITEMCOUNT:
      return static_cast<LRESULT>(s->Items.size());
    case WM_STYLECHANGED: {
      auto* ss = reinterpret_cast<const STYLESTRUCT*>(lParam);
      if (wParam == static_cast<WPARAM>(GWL_STYLE) && ss && ((ss->styleOld ^ ss->styleNew) & HDS_FILTERBAR)) {
        EndFilterEdit(h, false);
        if (!StateOf(h)) return 0;
        InvalidateRect(h, nullptr, TRUE);
        SendMessage(GetParent(h), kHeaderLayoutChanged, 0, 0);
      }
      return 0;
    }
    case HDM_SETFILTERCHANGETIMEOUT: {
      LRESULT old = s->FilterTimeout;
      s->FilterTimeout = static_cast<UINT>(std::clamp<LPARAM>(lParam, 0, 60000));
      return old;
    }
    case HDM_EDITFILTER:
      return EditFilter(h, static_cast<int>(wParam), lParam != 0);
    case HDM_CLEARFILTER: {
      int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
      if (index >= static_cast<int>(s->Filters.size()) || index < -1) return FALSE;
      if (s->FilterEdit && (index < 0 || index == s->FilterItem)) EndFilterEdit(h, true);
      if (!(s = StateOf(h))) return FALSE;
      for (int i = 0; i < static_cast<int>(s->Filters.size()); ++i)
        if (index < 0 || i == index) {
          s->Filters[i].Type |= HDFT_HASNOVALUE;
          s->Filters[i].Text.clear();
          s->Filters[i].Number = 0;
        }
      InvalidateRect(h, nullptr, TRUE);
      FilterChanged(h, index);
      return TRUE;
    }
    case kLabelEditEnd:
      EndFilterEdit(h, wParam != 0);
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == EN_CHANGE && s->FilterEdit && !s->FilterEnding) SetTimer(h, kFilterTimer, s->FilterTimeout);
      return 0;
    case WM_TIMER:
      if (wParam != kFilterTimer) break;
      FilterTimer(h);
      return 0;
    case HDM_GETIMAGELIST:
      return static_cast<LRESULT>(s->Images.Value());
    case HDM_SETIMAGELIST: {
      HIMAGELIST old = s->Images;
      s->Images = HIMAGELIST(static_cast<std::uint64_t>(lParam));
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(old.Value());
    }
    case HDM_INSERTITEM: {
      auto* src = reinterpret_cast<const HDITEM*>(lParam);
      if (!src) return -1;
      int index = std::clamp(static_cast<int>(wParam), 0, static_cast<int>(s->Items.size()));
      HDITEM item;
      CopyItem(item, *src, src->mask);
      s->Items.insert(s->Items.begin() + index, item);
      s->Filters.insert(s->Filters.begin() + index, TFilter{});
      if (src->mask & HDI_FILTER) {
        HDITEM f = *src;
        f.mask = HDI_FILTER;
        SendMessage(h, HDM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&f));
      }
      for (int& o : s->Order)
        if (o >= index) ++o;
      int pos = (src->mask & HDI_ORDER) ? std::clamp(src->iOrder, 0, static_cast<int>(s->Order.size()))
                                        : static_cast<int>(s->Order.size());
      s->Order.insert(s->Order.begin() + pos, index);
      InvalidateRect(h, nullptr, TRUE);
      return index;
    }
    case HDM_DELETEITEM: {
      int index = static_cast<int>(wParam);
      if (index < 0 || index >= static_cast<int>(s->Items.size())) return FALSE;
      if (s->FilterItem == index) EndFilterEdit(h, true);
      if (!(s = StateOf(h)) || index >= static_cast<int>(s->Items.size())) return FALSE;
      s->Items.erase(s->Items.begin() + index);
      s->Filters.erase(s->Filters.begin() + index);
      if (s->FilterItem > index) --s->FilterItem;
      s->Order.erase(std::find(s->Order.begin(), s->Order.end(), index));
      for (int& o : s->Order)
        if (o > index) --o;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case HDM_GETITEM: {
      auto* dst = reinterpret_cast<HDITEM*>(lParam);
      int index = static_cast<int>(wParam);
      if (!dst || index < 0 || index >= static_cast<int>(s->Items.size())) return FALSE;
      CopyItem(*dst, s->Items[index], dst->mask);
      if ((dst->mask & HDI_FILTER) && dst->pvFilter) {
        // Written in the form of the caller's buffer.
        const TFilter& f = s->Filters[index];
        if ((dst->type & 0xF) == HDFT_ISNUMBER) *static_cast<int*>(dst->pvFilter) = f.Number;
        else static_cast<HD_TEXTFILTER*>(dst->pvFilter)->pszText = f.Text;
      }
      if (dst->mask & HDI_FILTER) dst->type = s->Filters[index].Type;
      if (dst->mask & HDI_ORDER)
        dst->iOrder = static_cast<int>(std::find(s->Order.begin(), s->Order.end(), index) - s->Order.begin());
      return TRUE;
    }
    case HDM_SETITEM: {
      auto* src = reinterpret_cast<const HDITEM*>(lParam);
      int index = static_cast<int>(wParam);
      if (!src || index < 0 || index >= static_cast<int>(s->Items.size())) return FALSE;
      HDITEM copy = *src;
      if (Notify(h, HDN_ITEMCHANGING, index, &copy)) return FALSE;
      CopyItem(s->Items[index], *src, src->mask);
      if (src->mask & HDI_FILTER) {
        TFilter& f = s->Filters[index];
        f.Type = src->type;
        if ((src->type & HDFT_HASNOVALUE) || !src->pvFilter) {
          f.Type |= HDFT_HASNOVALUE;
          f.Text.clear();
          f.Number = 0;
        } else if ((src->type & 0xF) == HDFT_ISNUMBER) {
          f.Number = *static_cast<const int*>(src->pvFilter);
        } else {
          f.Text = static_cast<const HD_TEXTFILTER*>(src->pvFilter)->pszText;
        }
      }
      if (src->mask & HDI_ORDER) {
        s->Order.erase(std::find(s->Order.begin(), s->Order.end(), index));
        int pos = std::clamp(src->iOrder, 0, static_cast<int>(s->Order.size()));
        s->Order.insert(s->Order.begin() + pos, index);
      }
      Notify(h, HDN_ITEMCHANGED, index, &copy);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case HDM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      int index = static_cast<int>(wParam);
      if (!r || index < 0 || index >= static_cast<int>(s->Items.size())) return FALSE;
      *r = ItemRect(h, *s, index);
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* hi = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!hi) return -1;
      HitTest(h, *s, *hi);
      return hi->iItem;
    }
    case HDM_ORDERTOINDEX: {
      int pos = static_cast<int>(wParam);
      return pos >= 0 && pos < static_cast<int>(s->Order.size()) ? s->Order[pos] : pos;
    }
    case HDM_GETORDERARRAY: {
      auto* out = reinterpret_cast<int*>(lParam);
      if (!out || wParam != s->Order.size()) return FALSE;
      std::copy(s->Order.begin(), s->Order.end(), out);
      return TRUE;
    }
    case HDM_SETORDERARRAY: {
      auto* in = reinterpret_cast<const int*>(lParam);
      if (!in || wParam != s->Order.size()) return FALSE;
      std::vector<int> order(in, in + wParam), sorted = order;
      std::sort(sorted.begin(), sorted.end());
      for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i)) return FALSE;  // not a permutation
      s->Order = order;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case HDM_LAYOUT: {
      auto* lo = reinterpret_cast<HDLAYOUT*>(lParam);
      if (!lo || !lo->prc || !lo->pwpos) return FALSE;
      int height = (GetWindowLong(h, GWL_STYLE) & HDS_HIDDEN) ? 0 : HeightFor(h, *s);
      *lo->pwpos = WINDOWPOS{};
      lo->pwpos->hwnd = h;
      lo->pwpos->x = lo->prc->Left;
      lo->pwpos->y = lo->prc->Top;
      lo->pwpos->cx = lo->prc->Width();
      lo->pwpos->cy = height;
      lo->prc->Top += height;
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      HDHITTESTINFO hi;
      hi.pt = {GET_X_LPARAM(static_cast<std::uint64_t>(lParam)), GET_Y_LPARAM(static_cast<std::uint64_t>(lParam))};
      HitTest(h, *s, hi);
      if (hi.flags & HHT_ONFILTER) {
        EditFilter(h, hi.iItem, false);
        return 0;
      }
      if (hi.flags & HHT_ONFILTERBUTTON) {
        EndFilterEdit(h, false);
        if (!(s = StateOf(h))) return 0;
        NMHDFILTERBTNCLICK nm;
        nm.hdr = {h, static_cast<UINT_PTR>(GetWindowLong(h, GWL_ID)), HDN_FILTERBTNCLICK};
        nm.iItem = hi.iItem;
        nm.rc = FilterButton(h, *s, hi.iItem);
        if (SendMessage(GetParent(h), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) && StateOf(h))
          FilterChanged(h, hi.iItem);
        return 0;
      }
      if (hi.flags & HHT_ONDIVIDER) {
        if (msg == WM_LBUTTONDBLCLK) {
          Notify(h, HDN_DIVIDERDBLCLICK, hi.iItem, nullptr);
          return 0;
        }
        HDITEM item;
        item.mask = HDI_WIDTH;
        item.cxy = s->Items[hi.iItem].cxy;
        if (Notify(h, HDN_BEGINTRACK, hi.iItem, &item)) return 0;  // vetoed
        if (!StateOf(h)) return 0;
        s->Tracking = hi.iItem;
        s->TrackStartX = hi.pt.X;
        s->TrackStartWidth = s->Items[hi.iItem].cxy;
        SetCapture(h);
      } else if (hi.flags & HHT_ONHEADER) {
        if (msg == WM_LBUTTONDBLCLK) {
          Notify(h, HDN_ITEMDBLCLICK, hi.iItem, nullptr);
          return 0;
        }
        if (GetWindowLong(h, GWL_STYLE) & HDS_DRAGDROP) {
          s->DragItem = hi.iItem;
          s->DragStartX = hi.pt.X;
          s->Dragging = false;
          SetCapture(h);
        }
        if (GetWindowLong(h, GWL_STYLE) & HDS_BUTTONS) {
          s->Pressed = hi.iItem;
          SetCapture(h);
          InvalidateRect(h, nullptr, FALSE);
        }
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->DragItem >= 0 && s->DragItem < static_cast<int>(s->Items.size())) {
        DragMove(h, GET_X_LPARAM(static_cast<std::uint64_t>(lParam)));
        return 0;
      }
      if (s->Tracking >= 0 && s->Tracking < static_cast<int>(s->Items.size())) {
        int x = GET_X_LPARAM(static_cast<std::uint64_t>(lParam));
        HDITEM item;
        item.mask = HDI_WIDTH;
        item.cxy = std::max(0, s->TrackStartWidth + x - s->TrackStartX);
        if (Notify(h, HDN_TRACK, s->Tracking, &item) == 0 && StateOf(h)) {
          HDITEM set = item;
          SendMessage(h, HDM_SETITEM, static_cast<WPARAM>(s->Tracking), reinterpret_cast<LPARAM>(&set));
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (s->Dragging) {
        DragEnd(h);
        return 0;
      }
      s->DragItem = -1;
      if (s->Tracking >= 0) {
        int index = s->Tracking;
        s->Tracking = -1;
        ReleaseCapture();
        if (index < static_cast<int>(s->Items.size())) {
          HDITEM item;
          item.mask = HDI_WIDTH;
          item.cxy = s->Items[index].cxy;
          Notify(h, HDN_ENDTRACK, index, &item);
        }
      } else if (s->Pressed >= 0) {
        int index = s->Pressed;
        s->Pressed = -1;
        ReleaseCapture();
        InvalidateRect(h, nullptr, FALSE);
        HDHITTESTINFO hi;
        hi.pt = {GET_X_LPARAM(static_cast<std::uint64_t>(lParam)), GET_Y_LPARAM(static_cast<std::uint64_t>(lParam))};
        HitTest(h, *s, hi);
        if (hi.iItem == index && (hi.flags & HHT_ONHEADER)) Notify(h, HDN_ITEMCLICK, index, nullptr);
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (s->Pressed >= 0 || s->Dragging) InvalidateRect(h, nullptr, FALSE);
      s->DragItem = -1;
      s->Dragging = false;
      s->Tracking = -1;
      s->Pressed = -1;
      return 0;
    case WM_SETCURSOR: {
      POINT p{};
      GetCursorPos(&p);
      ScreenToClient(h, &p);
      HDHITTESTINFO hi;
      hi.pt = p;
      HitTest(h, *s, hi);
      if (hi.flags & HHT_ONDIVIDER) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterHeaderClass() { RegisterStandInClass(WC_HEADER, HeaderProc); }

}  // namespace pl
