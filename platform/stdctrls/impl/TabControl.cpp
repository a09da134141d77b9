// "SysTabControl32": tabs on any side (TCS_BOTTOM, TCS_VERTICAL [+ TCS_RIGHT]), in one line
// scrolled by WM_HSCROLL SB_THUMBPOSITION or in rows (TCS_MULTILINE, forced for vertical tabs),
// as tabs or buttons, fixed width, owner draw fixed (WM_DRAWITEM, ODT_TAB); room for the image
// list's image in every tab; the selection with the TCN_SELCHANGING veto; TCM_ADJUSTRECT between
// the window and the display rectangle.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/gfx/GdiText.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/stdctrls/impl/Common.h"
#include "platform/win/Input.h"

namespace pl {
namespace {

constexpr int kMargin = 2;      // around the strip and the display's border
constexpr int kButtonGap = 3;   // between buttons
constexpr int kIconGap = 3;

struct TTab {
  String Text;
  int Image = -1;
  LPARAM Param = 0;
  DWORD State = 0;
};

struct TTabState {
  std::vector<TTab> Tabs;
  int Selected = -1;
  int Focus = -1;
  int FirstVisible = 0;  // one-line strips: tabs scrolled out on the left
  int ItemWidth = 0, ItemHeight = 0;  // TCM_SETITEMSIZE (0: from the contents)
  int PadX = 6, PadY = 3;
  HIMAGELIST Images;
  HFONT Font;
};

using States = TStandInStates<TTabState>;

TTabState* StateOf(HWND h) { return States::Find(h); }

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }
bool Vertical(HWND h) { return (Style(h) & TCS_VERTICAL) != 0; }
bool FarSide(HWND h) { return (Style(h) & TCS_BOTTOM) != 0; }  // bottom, or right when vertical
bool Buttons(HWND h) { return (Style(h) & TCS_BUTTONS) != 0; }
bool MultiLine(HWND h) { return Vertical(h) || (Style(h) & TCS_MULTILINE); }

HGDIOBJ FontOf(const TTabState& s) { return s.Font ? HGDIOBJ(s.Font) : GetStockObject(DEFAULT_GUI_FONT); }

SIZE IconSize(const TTabState& s) {
  int cx = 0, cy = 0;
  if (s.Images && !ImageList_GetIconSize(s.Images, &cx, &cy)) cx = cy = 0;
  return SIZE{cx, cy};
}

int Thickness(HWND h, const TTabState& s) {
  if (s.ItemHeight > 0) return s.ItemHeight;
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return std::max<int>(tm.tmHeight, IconSize(s).cy) + 2 * s.PadY;
}

int Length(HWND h, const TTabState& s, const TTab& t) {
  if ((Style(h) & (TCS_FIXEDWIDTH | TCS_OWNERDRAWFIXED)) && s.ItemWidth > 0) return s.ItemWidth;
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  SIZE sz{};
  GetTextExtentPoint32(dc, t.Text, static_cast<int>(t.Text.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  int icon = IconSize(s).cx;
  return sz.cx + 2 * s.PadX + (icon > 0 ? icon + kIconGap : 0);
}

struct TLayout {
  std::vector<RECT> Rects;  // client coordinates; empty rectangles for tabs scrolled out
  int Rows = 0;
  int Strip = 0;  // thickness of the strip with its margin
};

TLayout Layout(HWND h, const TTabState& s) {
  TLayout lo;
  RECT c{};
  GetClientRect(h, &c);
  bool vertical = Vertical(h), far = FarSide(h), buttons = Buttons(h);
  int th = Thickness(h, s), gap = buttons ? kButtonGap : 0;
  int extent = (vertical ? c.Height() : c.Width()) - 2 * kMargin;
  std::vector<std::pair<int, int>> place;  // (row, offset along the strip)
  int row = 0, pos = 0;
  for (size_t i = 0; i < s.Tabs.size(); ++i) {
    int len = Length(h, s, s.Tabs[i]);
    if (MultiLine(h) && pos > 0 && pos + len > extent) {
      ++row;
      pos = 0;
    }
    place.push_back({row, pos});
    pos += len + gap;
  }
  lo.Rows = s.Tabs.empty() ? 0 : row + 1;
  lo.Strip = lo.Rows * th + (lo.Rows > 0 ? (lo.Rows - 1) * gap : 0) + kMargin;
  int shift = 0;
  if (!MultiLine(h) && s.FirstVisible > 0 && s.FirstVisible < static_cast<int>(place.size()))
    shift = place[s.FirstVisible].second;
  for (size_t i = 0; i < s.Tabs.size(); ++i) {
    int len = Length(h, s, s.Tabs[i]);
    int across = kMargin + place[i].first * (th + gap);
    int along = kMargin + place[i].second - shift;
    if (static_cast<int>(i) < s.FirstVisible && !MultiLine(h)) {
      lo.Rects.push_back(RECT{});
      continue;
    }
    RECT r;
    if (!vertical) {
      int top = far ? c.Bottom - across - th : across;
      r = RECT{along, top, along + len, top + th};
    } else {
      int left = far ? c.Right - across - th : across;
      r = RECT{left, along, left + th, along + len};
    }
    lo.Rects.push_back(r);
  }
  return lo;
}

// The display rectangle of a window rectangle (larger = false) or the reverse.
void AdjustRect(HWND h, const TTabState& s, bool larger, RECT& r) {
  TLayout lo = Layout(h, s);
  int strip = lo.Strip, border = Buttons(h) ? 0 : kMargin;
  int side = lo.Rows > 0 ? strip + (Buttons(h) ? kButtonGap : 0) : 0;
  int sign = larger ? -1 : 1;
  r.Left += sign * border;
  r.Top += sign * border;
  r.Right -= sign * border;
  r.Bottom -= sign * border;
  if (!Vertical(h)) {
    if (FarSide(h)) r.Bottom -= sign * side;
    else r.Top += sign * side;
  } else {
    if (FarSide(h)) r.Right -= sign * side;
    else r.Left += sign * side;
  }
}

int HitTest(HWND h, const TTabState& s, POINT p) {
  TLayout lo = Layout(h, s);
  for (size_t i = 0; i < lo.Rects.size(); ++i) {
    const RECT& r = lo.Rects[i];
    if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) return static_cast<int>(i);
  }
  return -1;
}

LRESULT Notify(HWND h, int code) {
  NMHDR nm;
  nm.hwndFrom = h;
  nm.idFrom = static_cast<UINT_PTR>(GetWindowLong(h, GWL_ID));
  nm.code = code;
  return SendMessage(GetParent(h), WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// A selection by the user: TCN_SELCHANGING may veto.
void UserSelect(HWND h, int index) {
  TTabState* s = StateOf(h);
  if (!s || index < 0 || index >= static_cast<int>(s->Tabs.size()) || index == s->Selected) return;
  if (Notify(h, TCN_SELCHANGING)) return;
  if (!(s = StateOf(h)) || index >= static_cast<int>(s->Tabs.size())) return;
  s->Selected = s->Focus = index;
  InvalidateRect(h, nullptr, TRUE);
  Notify(h, TCN_SELCHANGE);
}

void Paint(HWND h, TTabState& s, WPARAM wParam) {
  TPaintDC paint(h, wParam);
  HDC dc = paint.Dc();
  RECT c{};
  GetClientRect(h, &c);
  FillRect(dc, &c, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ oldFont = SelectObject(dc, FontOf(s));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  TLayout lo = Layout(h, s);
  bool buttons = Buttons(h), vertical = Vertical(h), far = FarSide(h);
  if (!buttons) {
    RECT body = c;
    AdjustRect(h, s, false, body);
    body = RECT{body.Left - kMargin, body.Top - kMargin, body.Right + kMargin, body.Bottom + kMargin};
    DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
  }
  UINT open = !vertical ? (far ? BF_BOTTOM | BF_LEFT | BF_RIGHT : BF_TOP | BF_LEFT | BF_RIGHT)
                        : (far ? BF_RIGHT | BF_TOP | BF_BOTTOM : BF_LEFT | BF_TOP | BF_BOTTOM);
  // The selected tab last: it is drawn larger, over its neighbours and the body's edge.
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(lo.Rects.size()); ++i)
    if (i != s.Selected) order.push_back(i);
  if (s.Selected >= 0 && s.Selected < static_cast<int>(lo.Rects.size())) order.push_back(s.Selected);
  for (int i : order) {
    RECT r = lo.Rects[i];
    if (r.Right <= r.Left) continue;
    bool sel = i == s.Selected;
    if (Style(h) & TCS_OWNERDRAWFIXED) {
      DRAWITEMSTRUCT dis;
      dis.CtlType = ODT_TAB;
      dis.CtlID = static_cast<UINT>(GetWindowLong(h, GWL_ID));
      dis.itemID = static_cast<UINT>(i);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = sel ? ODS_SELECTED : 0;
      dis.hwndItem = h;
      dis.hDC = dc;
      dis.rcItem = r;
      dis.itemData = static_cast<ULONG_PTR>(s.Tabs[i].Param);
      int saved = SaveDC(dc);
      SendMessage(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      RestoreDC(dc, saved);
      if (!StateOf(h)) break;
      continue;
    }
    RECT face = r;
    if (buttons) {
      DrawEdge(dc, &face, sel ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    } else {
      if (sel) face = RECT{r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
      if (!vertical) (far ? face.Top : face.Bottom) += far ? -1 : 1;
      else (far ? face.Left : face.Right) += far ? -1 : 1;
      FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(dc, &face, EDGE_RAISED, open);
    }
    RECT text = r;
    int icon = IconSize(s).cx;
    if (icon > 0 && s.Tabs[i].Image >= 0 && s.Tabs[i].Image < ImageList_GetImageCount(s.Images)) {
      int iy = (r.Top + r.Bottom - IconSize(s).cy) / 2;
      ImageList_Draw(s.Images, s.Tabs[i].Image, dc, r.Left + s.PadX, iy, 0);
    }
    if (icon > 0) text.Left += icon + kIconGap;
    DrawText(dc, s.Tabs[i].Text, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (sel && GetFocus() == h) {
      RECT f{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
      DrawFocusRect(dc, &f);
    }
  }
  SelectObject(dc, oldFont);

}

LRESULT TabProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  TTabState* s = States::ForMessage(h, msg);
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
  const int count = static_cast<int>(s->Tabs.size());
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
    case WM_SIZE:
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
      int i = HitTest(h, *s, POINT{GET_X_LPARAM(static_cast<std::uint64_t>(lParam)),
                                   GET_Y_LPARAM(static_cast<std::uint64_t>(lParam))});
      if (i >= 0) {
        if (Style(h) & TCS_FOCUSONBUTTONDOWN) SetFocus(h);
        UserSelect(h, i);
      }
      if (StateOf(h)) Notify(h, NM_CLICK);
      return 0;
    }
    case WM_KEYDOWN: {
      int step = (wParam == VK_LEFT || wParam == VK_UP) ? -1 : (wParam == VK_RIGHT || wParam == VK_DOWN) ? 1 : 0;
      if (step && count > 0) UserSelect(h, std::clamp(s->Selected + step, 0, count - 1));
      return 0;
    }
    case WM_HSCROLL:
      if (LOWORD(wParam) == SB_THUMBPOSITION && !MultiLine(h)) {
        s->FirstVisible = std::clamp(static_cast<int>(HIWORD(wParam)), 0, std::max(0, count - 1));
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    case TCM_GETITEMCOUNT: return count;
    case TCM_INSERTITEM: {
      auto* in = reinterpret_cast<const TCITEM*>(lParam);
      int index = static_cast<int>(wParam);
      if (!in || index < 0) return -1;
      index = std::min(index, count);
      TTab t;
      if (in->mask & TCIF_TEXT) t.Text = in->pszText;
      if (in->mask & TCIF_IMAGE) t.Image = in->iImage;
      if (in->mask & TCIF_PARAM) t.Param = in->lParam;
      if (in->mask & TCIF_STATE) t.State = in->dwState & in->dwStateMask;
      s->Tabs.insert(s->Tabs.begin() + index, std::move(t));
      if (s->Selected < 0) s->Selected = index;  // the first tab is selected
      else if (s->Selected >= index) ++s->Selected;
      if (s->Focus >= index) ++s->Focus;
      InvalidateRect(h, nullptr, TRUE);
      return index;
    }
    case TCM_DELETEITEM: {
      int index = static_cast<int>(wParam);
      if (index < 0 || index >= count) return FALSE;
      s->Tabs.erase(s->Tabs.begin() + index);
      if (s->Selected == index) s->Selected = -1;
      else if (s->Selected > index) --s->Selected;
      if (s->Focus == index) s->Focus = -1;
      else if (s->Focus > index) --s->Focus;
      s->FirstVisible = std::clamp(s->FirstVisible, 0, std::max(0, count - 2));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      s->Tabs.clear();
      s->Selected = s->Focus = -1;
      s->FirstVisible = 0;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEM:
    case TCM_SETITEM: {
      auto* it = reinterpret_cast<TCITEM*>(lParam);
      int index = static_cast<int>(wParam);
      if (!it || index < 0 || index >= count) return FALSE;
      TTab& t = s->Tabs[index];
      if (msg == TCM_GETITEM) {
        if (it->mask & TCIF_TEXT) it->pszText = t.Text;
        if (it->mask & TCIF_IMAGE) it->iImage = t.Image;
        if (it->mask & TCIF_PARAM) it->lParam = t.Param;
        if (it->mask & TCIF_STATE) it->dwState = t.State & it->dwStateMask;
        return TRUE;
      }
      if (it->mask & TCIF_TEXT) t.Text = it->pszText;
      if (it->mask & TCIF_IMAGE) t.Image = it->iImage;
      if (it->mask & TCIF_PARAM) t.Param = it->lParam;
      if (it->mask & TCIF_STATE) t.State = (t.State & ~it->dwStateMask) | (it->dwState & it->dwStateMask);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TCM_GETCURSEL: return s->Selected;
    case TCM_SETCURSEL: {
      int old = s->Selected, index = static_cast<int>(wParam);
      if (index < 0 || index >= count) return -1;
      s->Selected = s->Focus = index;
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case TCM_GETCURFOCUS: return s->Focus;
    case TCM_SETCURFOCUS:
      if (static_cast<int>(wParam) >= 0 && static_cast<int>(wParam) < count) UserSelect(h, static_cast<int>(wParam));
      return 0;
    case TCM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      int index = static_cast<int>(wParam);
      if (!r || index < 0 || index >= count) return FALSE;
      *r = Layout(h, *s).Rects[index];
      return TRUE;
    }
    case TCM_HITTEST: {
      auto* hi = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!hi) return -1;
      int i = HitTest(h, *s, hi->pt);
      hi->flags = i < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
      return i;
    }
    case TCM_ADJUSTRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (r) AdjustRect(h, *s, wParam != 0, *r);
      return 0;
    }
    case TCM_SETITEMSIZE: {
      LRESULT old = MAKELRESULT(static_cast<std::uint16_t>(s->ItemWidth), static_cast<std::uint16_t>(Thickness(h, *s)));
      s->ItemWidth = std::max(0, static_cast<int>(static_cast<short>(LOWORD(static_cast<std::uint64_t>(lParam)))));
      s->ItemHeight = std::max(0, static_cast<int>(static_cast<short>(HIWORD(static_cast<std::uint64_t>(lParam)))));
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case TCM_SETPADDING:
      s->PadX = std::clamp(static_cast<int>(static_cast<short>(LOWORD(static_cast<std::uint64_t>(lParam)))), 0, 100);
      s->PadY = std::clamp(static_cast<int>(static_cast<short>(HIWORD(static_cast<std::uint64_t>(lParam)))), 0, 100);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TCM_GETROWCOUNT: return Layout(h, *s).Rows;
    case TCM_GETIMAGELIST: return static_cast<LRESULT>(s->Images.Value());
    case TCM_SETIMAGELIST: {
      HIMAGELIST old = s->Images;
      s->Images = HIMAGELIST(static_cast<std::uint64_t>(lParam));
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(old.Value());
    }
    default:
      break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterTabControlClass() { RegisterStandInClass(WC_TABCONTROL, TabProc); }

}  // namespace pl
