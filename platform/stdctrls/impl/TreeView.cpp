// "SysTreeView32": items with relations, lazy children (I_CHILDRENCALLBACK asked through
// TVN_GETDISPINFO), expanding with the TVN_ITEMEXPANDING veto, the caret selection with the
// TVN_SELCHANGING veto, normal and state images (I_IMAGECALLBACK asked through TVN_GETDISPINFO),
// custom draw, sorting, label editing, rows scrolled vertically in whole rows and horizontally
// in pixels.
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
#include "platform/win/MessageLoop.h"
#include "platform/win/Input.h"
#include "platform/win/NonClient.h"

namespace pl {
namespace {

struct TNode {
  String Text;
  int Image = 0, SelectedImage = 0;
  UINT State = 0;
  int Children = 0;
  LPARAM Param = 0;
  std::uint32_t Parent = 0;
  std::vector<std::uint32_t> Kids;
};

// The colours' "use the system colour" value (CLR_DEFAULT, as the messages give it).
constexpr COLORREF kSystemColor = 0xFFFFFFFF;

struct TTreeState {
  std::map<std::uint32_t, TNode> Nodes;
  std::vector<std::uint32_t> Roots;
  std::uint32_t Caret = 0;
  std::uint32_t Drop = 0;  // TVGN_DROPHILITE
  int Top = 0;   // first visible row
  int Left = 0;  // pixels scrolled out on the left
  int Indent = 19;
  int ItemHeight = 0;
  int FixedHeight = 0;  // TVM_SETITEMHEIGHT (0: from the font and images)
  COLORREF BkColor = kSystemColor, TextColor = kSystemColor;  // TVM_SETBKCOLOR, TVM_SETTEXTCOLOR
  HFONT Font;
  HIMAGELIST Images, StateImages;
  HWND Edit;                  // the label editor while one is open
  std::uint32_t EditItem = 0;
  bool Ending = false;        // the parent is hearing of the edit's end
  std::uint32_t PendingEdit = 0;  // a click on the caret's label, waiting for the double-click time
  impl::TTypeAhead Search;
  impl::TInfoTip Tip;
};

constexpr UINT_PTR kEditTimer = 0x7E1;

void EndEdit(HWND h, bool cancel);

std::uint32_t& NextId() {
  static std::uint32_t next = 1;
  return next;
}

using States = TStandInStates<TTreeState>;

TTreeState* StateOf(HWND h) { return States::Find(h); }

COLORREF BkColor(const TTreeState& s) { return s.BkColor == kSystemColor ? GetSysColor(COLOR_WINDOW) : s.BkColor; }
COLORREF TextColor(const TTreeState& s) { return s.TextColor == kSystemColor ? GetSysColor(COLOR_WINDOWTEXT) : s.TextColor; }

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }

TNode* NodeOf(TTreeState& s, HTREEITEM item) {
  auto it = s.Nodes.find(item.Value());
  return it == s.Nodes.end() ? nullptr : &it->second;
}

std::vector<std::uint32_t>& Siblings(TTreeState& s, std::uint32_t parent) {
  return parent ? s.Nodes[parent].Kids : s.Roots;
}

LRESULT SendNotify(HWND h, NMHDR& hdr, int code) {
  hdr.hwndFrom = h;
  hdr.idFrom = static_cast<UINT_PTR>(GetWindowLong(h, GWL_ID));
  hdr.code = code;
  return SendMessage(GetParent(h), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

TVITEM Describe(std::uint32_t id, const TNode* n) {
  TVITEM it;
  it.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  it.hItem = HTREEITEM(id);
  if (n) {
    it.state = n->State;
    it.lParam = n->Param;
  }
  return it;
}

// Whether the item shows a button: known children, or a count of 1 (asked when a callback).
bool HasChildren(HWND h, std::uint32_t id) {
  TTreeState* s = StateOf(h);
  if (!s) return false;
  TNode* n = NodeOf(*s, HTREEITEM(id));
  if (!n) return false;
  if (!n->Kids.empty()) return true;
  if (n->Children != I_CHILDRENCALLBACK) return n->Children > 0;
  NMTVDISPINFO di;
  di.item = Describe(id, n);
  di.item.mask = TVIF_CHILDREN;
  SendNotify(h, di.hdr, TVN_GETDISPINFO);
  return di.item.cChildren > 0;
}

std::vector<std::uint32_t> VisibleRows(TTreeState& s) {
  std::vector<std::uint32_t> rows;
  std::vector<std::uint32_t> stack(s.Roots.rbegin(), s.Roots.rend());
  while (!stack.empty()) {
    std::uint32_t id = stack.back();
    stack.pop_back();
    rows.push_back(id);
    const TNode& n = s.Nodes[id];
    if (n.State & TVIS_EXPANDED) stack.insert(stack.end(), n.Kids.rbegin(), n.Kids.rend());
  }
  return rows;
}

int Depth(TTreeState& s, std::uint32_t id) {
  int d = 0;
  for (std::uint32_t p = s.Nodes[id].Parent; p; p = s.Nodes[p].Parent) ++d;
  return d;
}

SIZE IconSize(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (!list || !ImageList_GetIconSize(list, &cx, &cy)) cx = cy = 0;
  return SIZE{cx, cy};
}

int ItemHeight(HWND h, TTreeState& s) {
  if (s.FixedHeight > 0) return s.FixedHeight;
  if (s.ItemHeight > 0) return s.ItemHeight;
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, s.Font ? HGDIOBJ(s.Font) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  s.ItemHeight = std::max({tm.tmHeight + 3, IconSize(s.Images).cy + 2, IconSize(s.StateImages).cy + 2});
  return s.ItemHeight;
}

int VisibleCount(HWND h, TTreeState& s) {
  RECT c{};
  GetClientRect(h, &c);
  return std::max(0, c.Bottom / ItemHeight(h, s));
}

// The left edge of the item's indent box in client coordinates (the button and lines sit in the
// Indent before it).
int LevelOffset(HWND h, TTreeState& s, std::uint32_t id) {
  bool atRoot = (Style(h) & TVS_LINESATROOT) != 0;
  return (Depth(s, id) + (atRoot ? 1 : 0)) * s.Indent - s.Left;
}

int StateImageWidth(const TTreeState& s) { return IconSize(s.StateImages).cx; }
int ImageWidth(const TTreeState& s) {
  int cx = IconSize(s.Images).cx;
  return cx > 0 ? cx + 1 : 0;
}

// The left edge of the item's label box.
int TextLeft(HWND h, TTreeState& s, std::uint32_t id) {
  return LevelOffset(h, s, id) + StateImageWidth(s) + ImageWidth(s) + 2;
}

int TextWidth(HWND h, TTreeState& s, const String& text) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, s.Font ? HGDIOBJ(s.Font) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE sz{};
  GetTextExtentPoint32(dc, text, static_cast<int>(text.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return sz.cx;
}

void UpdateScroll(HWND h, TTreeState& s) {
  std::vector<std::uint32_t> rowIds = VisibleRows(s);
  int rows = static_cast<int>(rowIds.size()), page = VisibleCount(h, s);
  s.Top = std::clamp(s.Top, 0, std::max(0, rows - page));
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = std::max(0, rows - 1);
  si.nPage = static_cast<UINT>(page);
  si.nPos = s.Top;
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  // Horizontally in pixels: the widest row against the client width.
  RECT c{};
  GetClientRect(h, &c);
  int width = 0;
  if (!(Style(h) & TVS_NOHSCROLL))
    for (std::uint32_t id : rowIds)
      width = std::max(width, TextLeft(h, s, id) + s.Left + TextWidth(h, s, s.Nodes[id].Text) + 4);
  s.Left = std::clamp(s.Left, 0, std::max(0, width - c.Width()));
  SCROLLINFO hi;
  hi.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  hi.nMax = std::max(0, width - 1);
  hi.nPage = static_cast<UINT>(std::max(0, c.Width()));
  hi.nPos = s.Left;
  SetScrollInfo(h, SB_HORZ, &hi, TRUE);
}

int RowOf(TTreeState& s, std::uint32_t id) {
  std::vector<std::uint32_t> rows = VisibleRows(s);
  auto it = std::find(rows.begin(), rows.end(), id);
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

bool Expand(HWND h, std::uint32_t id, UINT code) {
  TTreeState* s = StateOf(h);
  if (!s) return false;
  TNode* n = NodeOf(*s, HTREEITEM(id));
  if (!n) return false;
  bool expanded = (n->State & TVIS_EXPANDED) != 0;
  UINT action = code & 3;
  if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
  if ((action == TVE_EXPAND) == expanded || action == 0) return false;
  if (action == TVE_EXPAND && !HasChildren(h, id)) return false;
  NMTREEVIEW nm;
  nm.action = action;
  nm.itemNew = Describe(id, n);
  if (SendNotify(h, nm.hdr, TVN_ITEMEXPANDING)) return false;  // vetoed
  if (!(s = StateOf(h)) || !(n = NodeOf(*s, HTREEITEM(id)))) return false;
  if (action == TVE_EXPAND) {
    n->State |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    n->State &= ~TVIS_EXPANDED;
    // A caret inside the collapsed branch moves to the item.
    for (std::uint32_t p = s->Caret ? s->Nodes[s->Caret].Parent : 0; p; p = s->Nodes[p].Parent)
      if (p == id) {
        if (s->Caret) s->Nodes[s->Caret].State &= ~TVIS_SELECTED;
        s->Caret = id;
        n->State |= TVIS_SELECTED;
        break;
      }
  }
  UpdateScroll(h, *s);
  InvalidateRect(h, nullptr, TRUE);
  nm = NMTREEVIEW{};
  nm.action = action;
  nm.itemNew = Describe(id, n);
  SendNotify(h, nm.hdr, TVN_ITEMEXPANDED);
  return true;
}

bool Select(HWND h, std::uint32_t id, UINT how) {
  TTreeState* s = StateOf(h);
  if (!s || (id && !NodeOf(*s, HTREEITEM(id)))) return false;
  if (id == s->Caret) return true;
  NMTREEVIEW nm;
  nm.action = how;
  nm.itemOld = Describe(s->Caret, NodeOf(*s, HTREEITEM(s->Caret)));
  nm.itemNew = Describe(id, NodeOf(*s, HTREEITEM(id)));
  if (SendNotify(h, nm.hdr, TVN_SELCHANGING)) return false;
  if (!(s = StateOf(h)) || (id && !NodeOf(*s, HTREEITEM(id)))) return false;
  if (TNode* old = NodeOf(*s, HTREEITEM(s->Caret))) old->State &= ~TVIS_SELECTED;
  s->Caret = id;
  if (id) {
    TNode& n = s->Nodes[id];
    n.State |= TVIS_SELECTED;
    // The caret's branch opens and its row comes into view.
    for (std::uint32_t p = n.Parent; p; p = s->Nodes[p].Parent)
      if (!(s->Nodes[p].State & TVIS_EXPANDED)) {
        Expand(h, p, TVE_EXPAND);
        if (!(s = StateOf(h))) return false;
      }
    int row = RowOf(*s, id), page = std::max(1, VisibleCount(h, *s));
    if (row >= 0 && row < s->Top) s->Top = row;
    if (row >= s->Top + page) s->Top = row - page + 1;
    UpdateScroll(h, *s);
  }
  InvalidateRect(h, nullptr, TRUE);
  nm.itemNew = Describe(id, NodeOf(*s, HTREEITEM(id)));
  SendNotify(h, nm.hdr, TVN_SELCHANGED);
  return true;
}

// Type-ahead: characters typed within a second of each other search the shown rows as one prefix
// (ASCII letters in either case) from the caret, a fresh search from the row after it, wrapping;
// one letter typed again and again steps through the rows that begin with it.
void TypeAhead(HWND h, TTreeState& s, char32_t c) {
  if (!s.Search.Add(c)) return;
  const String& typed = s.Search.Last;
  const String& search = s.Search.Text;
  // Only that character so far, more than once.
  const bool repeated = !s.Search.Fresh() && (search == typed + typed ||
                                              (typed.size() == 1 && search.find_first_not_of(typed) == String::npos));
  const std::vector<std::uint32_t> rows = VisibleRows(s);
  if (rows.empty()) return;
  const int caret = s.Caret ? RowOf(s, s.Caret) : -1;
  const auto find = [&](const String& prefix, int from) -> int {
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const int r = static_cast<int>((static_cast<std::size_t>(std::max(from, 0)) + k) % rows.size());
      const String& text = s.Nodes[rows[std::size_t(r)]].Text;
      if (text.size() >= prefix.size() && CompareText(std::string_view(text).substr(0, prefix.size()), prefix) == 0)
        return r;
    }
    return -1;
  };
  int found = find(search, s.Search.Fresh() ? caret + 1 : caret);
  if (found < 0 && repeated) found = find(typed, caret + 1);
  if (found >= 0) Select(h, rows[std::size_t(found)], TVC_BYKEYBOARD);
}

void DeleteBranch(HWND h, std::uint32_t id) {
  TTreeState* s = StateOf(h);
  if (!s) return;
  TNode* n = NodeOf(*s, HTREEITEM(id));
  if (!n) return;
  std::vector<std::uint32_t> kids = n->Kids;
  for (std::uint32_t k : kids) DeleteBranch(h, k);
  if (!(s = StateOf(h)) || !(n = NodeOf(*s, HTREEITEM(id)))) return;
  if (s->EditItem == id) EndEdit(h, true);
  if (!(s = StateOf(h)) || !(n = NodeOf(*s, HTREEITEM(id)))) return;
  NMTREEVIEW nm;
  nm.itemOld = Describe(id, n);
  SendNotify(h, nm.hdr, TVN_DELETEITEM);
  if (!(s = StateOf(h)) || !(n = NodeOf(*s, HTREEITEM(id)))) return;
  auto& sib = Siblings(*s, n->Parent);
  sib.erase(std::remove(sib.begin(), sib.end(), id), sib.end());
  if (s->Caret == id) s->Caret = 0;
  if (s->Drop == id) s->Drop = 0;
  if (s->PendingEdit == id) s->PendingEdit = 0;
  s->Nodes.erase(id);
}

// The item's normal or selected image; I_IMAGECALLBACK is asked of the parent.
int ImageOf(HWND h, std::uint32_t id, bool selected) {
  TTreeState* s = StateOf(h);
  TNode* n = s ? NodeOf(*s, HTREEITEM(id)) : nullptr;
  if (!n) return -1;
  int image = selected ? n->SelectedImage : n->Image;
  if (image != I_IMAGECALLBACK) return image;
  NMTVDISPINFO di;
  di.item = Describe(id, n);
  di.item.mask = selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
  di.item.iImage = di.item.iSelectedImage = -1;
  SendNotify(h, di.hdr, TVN_GETDISPINFO);
  return selected ? di.item.iSelectedImage : di.item.iImage;
}

LRESULT CustomDraw(HWND h, NMTVCUSTOMDRAW& cd, DWORD stage) {
  cd.nmcd.dwDrawStage = stage;
  return SendNotify(h, cd.nmcd.hdr, NM_CUSTOMDRAW);
}

void PaintLinesAndButton(HWND h, TTreeState& s, HDC dc, std::uint32_t id, int y, int ih, HPEN dotted) {
  const TNode& n = s.Nodes[id];
  DWORD style = Style(h);
  int x = LevelOffset(h, s, id), mid = y + ih / 2;
  bool showButton = (style & TVS_HASBUTTONS) && (n.Parent || (style & TVS_LINESATROOT));
  if (style & TVS_HASLINES && x + s.Left > 0) {
    HGDIOBJ old = SelectObject(dc, dotted);
    MoveToEx(dc, x - s.Indent / 2, mid, nullptr);
    LineTo(dc, x, mid);
    // The vertical line joins the item to its previous and next siblings; each ancestor
    // with a later sibling carries its line through this row.
    auto hasNext = [&](std::uint32_t k) {
      const auto& sib = Siblings(s, s.Nodes[k].Parent);
      return !sib.empty() && sib.back() != k;
    };
    bool first = Siblings(s, n.Parent).front() == id;
    int lx = x - s.Indent / 2;
    MoveToEx(dc, lx, first && !n.Parent ? mid : y, nullptr);
    LineTo(dc, lx, hasNext(id) ? y + ih : mid);
    int ax = lx;
    for (std::uint32_t p = n.Parent; p; p = s.Nodes[p].Parent) {
      ax -= s.Indent;
      if (ax + s.Left >= 0 && hasNext(p)) {
        MoveToEx(dc, ax, y, nullptr);
        LineTo(dc, ax, y + ih);
      }
    }
    SelectObject(dc, old);
  }
  if (showButton && HasChildren(h, id)) {
    TTreeState* now = StateOf(h);
    if (!now) return;
    bool expanded = (now->Nodes[id].State & TVIS_EXPANDED) != 0;
    RECT b{x - s.Indent / 2 - 4, mid - 4, x - s.Indent / 2 + 5, mid + 5};
    HBRUSH bk = CreateSolidBrush(BkColor(s));
    FillRect(dc, &b, bk);
    DeleteObject(bk);
    FrameRect(dc, &b, GetSysColorBrush(COLOR_BTNSHADOW));
    HPEN glyph = CreatePen(PS_SOLID, 1, TextColor(s));
    HGDIOBJ old = SelectObject(dc, glyph);
    MoveToEx(dc, b.Left + 2, mid, nullptr);
    LineTo(dc, b.Right - 2, mid);
    if (!expanded) {
      MoveToEx(dc, (b.Left + b.Right) / 2, b.Top + 2, nullptr);
      LineTo(dc, (b.Left + b.Right) / 2, b.Bottom - 2);
    }
    SelectObject(dc, old);
    DeleteObject(glyph);
  }
}

// The images and the label of one row (the default drawing of an item).
void PaintItem(HWND h, TTreeState& s, HDC dc, std::uint32_t id, int y, int ih, const NMTVCUSTOMDRAW& cd) {
  const TNode n = s.Nodes[id];
  int x = LevelOffset(h, s, id);
  UINT stateIndex = (n.State & TVIS_STATEIMAGEMASK) >> 12;
  if (s.StateImages && stateIndex > 0)
    ImageList_Draw(s.StateImages, static_cast<int>(stateIndex), dc, x, y + (ih - IconSize(s.StateImages).cy) / 2, ILD_TRANSPARENT);
  x += StateImageWidth(s);
  if (s.Images) {
    int image = ImageOf(h, id, (n.State & TVIS_SELECTED) != 0);
    if (!StateOf(h)) return;
    if (image >= 0) ImageList_Draw(s.Images, image, dc, x, y + (ih - IconSize(s.Images).cy) / 2, ILD_TRANSPARENT);
  }
  int left = TextLeft(h, s, id);
  RECT text{left, y, left + TextWidth(h, s, n.Text) + 4, y + ih};
  bool focused = GetFocus() == h;
  bool marked = (n.State & TVIS_DROPHILITED) ||
                ((n.State & TVIS_SELECTED) && (focused || (Style(h) & TVS_SHOWSELALWAYS)) && (!s.Drop || s.Drop == id));
  if (marked) {
    HBRUSH bk = CreateSolidBrush(cd.clrTextBk);
    FillRect(dc, &text, bk);
    DeleteObject(bk);
  }
  SetTextColor(dc, cd.clrText);
  RECT t = text;
  t.Left += 2;
  DrawText(dc, n.Text, -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if ((n.State & TVIS_SELECTED) && focused && !s.Edit) DrawFocusRect(dc, &text);
}

void Paint(HWND h, TTreeState& s, WPARAM wParam) {
  TPaintDC paint(h, wParam);
  HDC dc = paint.Dc();
  RECT client{};
  GetClientRect(h, &client);
  NMTVCUSTOMDRAW cd;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  LRESULT want = CustomDraw(h, cd, CDDS_PREPAINT);
  TTreeState* now = StateOf(h);
  if (!now || (want & CDRF_SKIPDEFAULT)) {
    return;
  }
  HBRUSH back = CreateSolidBrush(BkColor(s));
  FillRect(dc, &client, back);
  DeleteObject(back);
  HGDIOBJ oldFont = SelectObject(dc, s.Font ? HGDIOBJ(s.Font) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  std::vector<std::uint32_t> rows = VisibleRows(s);
  int ih = ItemHeight(h, s);
  HPEN dotted = CreatePen(PS_DOT, 1, GetSysColor(COLOR_BTNSHADOW));
  for (int r = s.Top; r < static_cast<int>(rows.size()) && (r - s.Top) * ih < client.Bottom; ++r) {
    if (!(now = StateOf(h))) break;
    std::uint32_t id = rows[r];
    TNode* n = NodeOf(s, HTREEITEM(id));
    if (!n) continue;
    int y = (r - s.Top) * ih;
    bool focused = GetFocus() == h;
    bool marked = (n->State & TVIS_DROPHILITED) ||
                  ((n->State & TVIS_SELECTED) && (focused || (Style(h) & TVS_SHOWSELALWAYS)) && (!s.Drop || s.Drop == id));
    NMTVCUSTOMDRAW item;
    item.nmcd.hdc = dc;
    item.nmcd.rc = RECT{0, y, client.Right, y + ih};
    item.nmcd.dwItemSpec = id;
    item.nmcd.lItemlParam = n->Param;
    item.nmcd.uItemState = ((n->State & TVIS_SELECTED) ? CDIS_SELECTED : 0) | ((n->State & TVIS_SELECTED) && focused ? CDIS_FOCUS : 0);
    item.iLevel = Depth(s, id);
    item.clrText = marked && (focused || (n->State & TVIS_DROPHILITED)) ? GetSysColor(COLOR_HIGHLIGHTTEXT) : TextColor(s);
    item.clrTextBk = GetSysColor(marked && (focused || (n->State & TVIS_DROPHILITED)) ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    LRESULT itemWant = CDRF_DODEFAULT;
    if (want & CDRF_NOTIFYITEMDRAW) {
      itemWant = CustomDraw(h, item, CDDS_ITEMPREPAINT);
      if (!StateOf(h) || !NodeOf(s, HTREEITEM(id))) break;
    }
    if (!(itemWant & CDRF_SKIPDEFAULT)) {
      PaintLinesAndButton(h, s, dc, id, y, ih, dotted);
      if (!StateOf(h)) break;
      PaintItem(h, s, dc, id, y, ih, item);
      if (!StateOf(h)) break;
    }
    if (itemWant & CDRF_NOTIFYPOSTPAINT) {
      CustomDraw(h, item, CDDS_ITEMPOSTPAINT);
      if (!StateOf(h)) break;
    }
  }
  DeleteObject(dotted);
  SelectObject(dc, oldFont);
  if (StateOf(h) && (want & CDRF_NOTIFYPOSTPAINT)) CustomDraw(h, cd, CDDS_POSTPAINT);

}

void HitTest(HWND h, TTreeState& s, TVHITTESTINFO& hi) {
  RECT c{};
  GetClientRect(h, &c);
  hi.flags = 0;
  hi.hItem = nullptr;
  if (hi.pt.Y < 0) hi.flags |= TVHT_ABOVE;
  if (hi.pt.Y >= c.Bottom) hi.flags |= TVHT_BELOW;
  if (hi.pt.X < 0) hi.flags |= TVHT_TOLEFT;
  if (hi.pt.X >= c.Right) hi.flags |= TVHT_TORIGHT;
  if (hi.flags) return;
  std::vector<std::uint32_t> rows = VisibleRows(s);
  int r = s.Top + hi.pt.Y / ItemHeight(h, s);
  if (r >= static_cast<int>(rows.size())) {
    hi.flags = TVHT_NOWHERE;
    return;
  }
  std::uint32_t id = rows[r];
  hi.hItem = HTREEITEM(id);
  int x = LevelOffset(h, s, id), stateRight = x + StateImageWidth(s), left = TextLeft(h, s, id);
  int right = left + TextWidth(h, s, s.Nodes[id].Text) + 4;
  if (hi.pt.X >= left && hi.pt.X < right) hi.flags = TVHT_ONITEMLABEL;
  else if (hi.pt.X >= right) hi.flags = TVHT_ONITEMRIGHT;
  else if (hi.pt.X >= stateRight && hi.pt.X < left && s.Images) hi.flags = TVHT_ONITEMICON;
  else if (hi.pt.X >= x && hi.pt.X < stateRight) hi.flags = TVHT_ONITEMSTATEICON;
  else if (hi.pt.X >= x - s.Indent && hi.pt.X < x && (Style(h) & TVS_HASBUTTONS) && HasChildren(h, id)) hi.flags = TVHT_ONITEMBUTTON;
  else hi.flags = TVHT_ONITEMINDENT;
}

// ---- Sorting -------------------------------------------------------------------------------------

// Stable merge sort on the comparer's answers only: a comparer that contradicts itself cannot
// push it outside the array or make it loop.
template <class T, class Less>
void SafeSort(std::vector<T>& items, Less less) {
  std::vector<T> buffer(items.size());
  for (size_t width = 1; width < items.size(); width *= 2) {
    for (size_t lo = 0; lo < items.size(); lo += 2 * width) {
      size_t mid = std::min(lo + width, items.size()), hi = std::min(lo + 2 * width, items.size());
      size_t a = lo, b = mid, k = lo;
      while (a < mid && b < hi) buffer[k++] = less(items[b], items[a]) ? items[b++] : items[a++];
      while (a < mid) buffer[k++] = items[a++];
      while (b < hi) buffer[k++] = items[b++];
    }
    items.swap(buffer);
  }
}

// Sorts the children of parent (0: the top-level items), and with recurse every branch below,
// by Compare(a, b) < 0 over (id, lParam, text). The comparer may message the control: the order is
// written back only while the siblings are still the same items.
struct TSortKey {
  std::uint32_t Id = 0;
  LPARAM Param = 0;
  String Text;
};
template <class Compare>
bool SortChildren(HWND h, std::uint32_t parent, bool recurse, Compare compare) {
  TTreeState* s = StateOf(h);
  if (!s || (parent && !NodeOf(*s, HTREEITEM(parent)))) return false;
  std::vector<TSortKey> keys;
  for (std::uint32_t k : Siblings(*s, parent)) keys.push_back(TSortKey{k, s->Nodes[k].Param, s->Nodes[k].Text});
  SafeSort(keys, [&](const TSortKey& a, const TSortKey& b) { return compare(a, b) < 0; });
  if (!(s = StateOf(h)) || (parent && !NodeOf(*s, HTREEITEM(parent)))) return false;
  auto& sib = Siblings(*s, parent);
  std::vector<std::uint32_t> sorted;
  for (const TSortKey& k : keys) sorted.push_back(k.Id);
  if (std::is_permutation(sorted.begin(), sorted.end(), sib.begin(), sib.end())) sib = sorted;
  if (recurse)
    for (std::uint32_t k : sorted)
      if ((s = StateOf(h)) && NodeOf(*s, HTREEITEM(k)) && !s->Nodes[k].Kids.empty()) SortChildren(h, k, true, compare);
  if ((s = StateOf(h))) {
    UpdateScroll(h, *s);
    InvalidateRect(h, nullptr, TRUE);
  }
  return true;
}

// ---- Label editing -------------------------------------------------------------------------------

void EndEdit(HWND h, bool cancel) {
  TTreeState* s = StateOf(h);
  if (!s || !s->Edit || s->Ending) return;
  HWND e = s->Edit;
  std::uint32_t id = s->EditItem;
  s->Ending = true;
  String text = GetWindowText(e);
  LRESULT take = 0;
  if (TNode* n = NodeOf(*s, HTREEITEM(id))) {
    // The parent hears of the end while the editor still exists.
    NMTVDISPINFO di;
    di.item = Describe(id, n);
    if (!cancel) {
      di.item.mask |= TVIF_TEXT;
      di.item.pszText = text;
    }
    take = SendNotify(h, di.hdr, TVN_ENDLABELEDIT);
    if (!cancel) text = di.item.pszText;
  }
  if (!(s = StateOf(h))) return;
  s->Edit = HWND();
  s->EditItem = 0;
  s->Ending = false;
  if (GetFocus() == e) SetFocus(h);
  DestroyWindow(e);
  if (!(s = StateOf(h))) return;
  TNode* n = NodeOf(*s, HTREEITEM(id));
  if (!n) return;
  if (take && !cancel) n->Text = text;
  UpdateScroll(h, *s);
  InvalidateRect(h, nullptr, TRUE);
}

HWND BeginEdit(HWND h, std::uint32_t id) {
  TTreeState* s = StateOf(h);
  if (!s || !NodeOf(*s, HTREEITEM(id))) return HWND();
  EndEdit(h, false);
  if (!(s = StateOf(h)) || !NodeOf(*s, HTREEITEM(id))) return HWND();
  SendMessage(h, TVM_ENSUREVISIBLE, 0, static_cast<LPARAM>(id));
  if (!(s = StateOf(h)) || !NodeOf(*s, HTREEITEM(id))) return HWND();
  int row = RowOf(*s, id);
  if (row < 0) return HWND();
  int ih = ItemHeight(h, *s), y = (row - s->Top) * ih, left = TextLeft(h, *s, id);
  RECT c{};
  GetClientRect(h, &c);
  int right = std::min<int>(c.Right, std::max(left + TextWidth(h, *s, s->Nodes[id].Text) + 24, left + 80));
  // The editor exists (hidden) while the parent decides.
  HWND e = CreateLabelEditor(h, RECT{left, y, std::max(right, left + 20), y + ih + 2}, s->Nodes[id].Text, s->Font);
  s->Edit = e;
  s->EditItem = id;
  NMTVDISPINFO di;
  di.item = Describe(id, NodeOf(*s, HTREEITEM(id)));
  di.item.mask |= TVIF_TEXT;
  di.item.pszText = s->Nodes[id].Text;
  LRESULT refused = SendNotify(h, di.hdr, TVN_BEGINLABELEDIT);
  if (!(s = StateOf(h))) return HWND();
  if (refused || s->Edit != e || !NodeOf(*s, HTREEITEM(id))) {
    if (s->Edit == e) {
      s->Edit = HWND();
      s->EditItem = 0;
    }
    DestroyWindow(e);
    return HWND();
  }
  ShowLabelEditor(e);
  if ((s = StateOf(h))) InvalidateRect(h, nullptr, TRUE);
  return s && s->Edit == e ? e : HWND();
}

std::uint32_t ItemOrRoot(LPARAM lParam) {
  HTREEITEM item(static_cast<std::uint64_t>(lParam));
  return item == TVI_ROOT ? 0 : item.Value();
}

// TVM_SELECTITEM: the caret, the drop target, or the first visible row.
BOOL SelectTarget(HWND h, UINT code, std::uint32_t id) {
  TTreeState* s = StateOf(h);
  if (!s || (id && !NodeOf(*s, HTREEITEM(id)))) return FALSE;
  switch (code) {
    case TVGN_CARET:
      return Select(h, id, TVC_UNKNOWN);
    case TVGN_DROPHILITE:
      if (TNode* old = NodeOf(*s, HTREEITEM(s->Drop))) old->State &= ~TVIS_DROPHILITED;
      s->Drop = id;
      if (id) s->Nodes[id].State |= TVIS_DROPHILITED;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TVGN_FIRSTVISIBLE: {
      if (!id) return FALSE;
      for (std::uint32_t p = s->Nodes[id].Parent; p && (s = StateOf(h)); p = s->Nodes[p].Parent)
        if (!(s->Nodes[p].State & TVIS_EXPANDED)) Expand(h, p, TVE_EXPAND);
      if (!(s = StateOf(h)) || !NodeOf(*s, HTREEITEM(id))) return FALSE;
      s->Top = std::max(0, RowOf(*s, id));
      UpdateScroll(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The info tip's text for an item: the parent's answer to TVN_GETINFOTIP.
String InfoTipText(HWND h, std::uint32_t item) {
  TTreeState* s = StateOf(h);
  TNode* node = s ? NodeOf(*s, HTREEITEM(item)) : nullptr;
  if (!node) return {};
  NMTVGETINFOTIP tip;
  tip.pszText = node->Text;
  tip.hItem = HTREEITEM(item);
  tip.lParam = node->Param;
  SendNotify(h, tip.hdr, TVN_GETINFOTIP);
  String out = tip.pszText;
  if (tip.cchTextMax >= 0 && out.size() > size_t(tip.cchTextMax)) {
    size_t n = size_t(tip.cchTextMax);
    while (n > 0 && (static_cast<unsigned char>(out[n]) & 0xC0) == 0x80) --n;  // whole code points
    out.resize(n);
  }
  return out;
}

LRESULT TreeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  TTreeState* s = States::ForMessage(h, msg);
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
  if ((Style(h) & TVS_INFOTIP) || msg == WM_NCDESTROY) {
    s->Tip.Message(
        h, msg, lParam, HOVER_DEFAULT,
        [h](POINT p) {
          TVHITTESTINFO hit;
          hit.pt = p;
          SendMessage(h, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
          return (hit.flags & TVHT_ONITEM) ? std::uintptr_t(hit.hItem.Value()) : std::uintptr_t(0);
        },
        [h](std::uintptr_t key) { return InfoTipText(h, std::uint32_t(key)); });
    if (!(s = StateOf(h))) return DefWindowProc(h, msg, wParam, lParam);
  }
  switch (msg) {
    case WM_NCDESTROY:
      return States::Destroy(h, wParam, lParam);
    case WM_SETFONT:
      s->Font = HFONT(static_cast<std::uint64_t>(wParam));
      s->ItemHeight = 0;
      UpdateScroll(h, *s);
      if (LOWORD(static_cast<std::uint64_t>(lParam))) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_SIZE:
      UpdateScroll(h, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(h, *s, wParam);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case TVM_INSERTITEM: {
      auto* ins = reinterpret_cast<const TVINSERTSTRUCT*>(lParam);
      if (!ins) return 0;
      std::uint32_t parent = (ins->hParent == TVI_ROOT || !ins->hParent) ? 0 : ins->hParent.Value();
      if (parent && !NodeOf(*s, HTREEITEM(parent))) return 0;
      std::uint32_t id = NextId()++;
      TNode n;
      const TVITEM& it = ins->item;
      if (it.mask & TVIF_TEXT) n.Text = it.pszText;
      if (it.mask & TVIF_IMAGE) n.Image = it.iImage;
      if (it.mask & TVIF_SELECTEDIMAGE) n.SelectedImage = it.iSelectedImage;
      if (it.mask & TVIF_STATE) n.State = it.state & it.stateMask & ~TVIS_SELECTED;
      if (it.mask & TVIF_CHILDREN) n.Children = it.cChildren;
      if (it.mask & TVIF_PARAM) n.Param = it.lParam;
      n.Parent = parent;
      auto& sib = Siblings(*s, parent);
      auto pos = sib.end();
      if (ins->hInsertAfter == TVI_FIRST) {
        pos = sib.begin();
      } else if (ins->hInsertAfter == TVI_SORT) {
        pos = std::find_if(sib.begin(), sib.end(), [&](std::uint32_t k) { return CompareText(s->Nodes[k].Text, n.Text) > 0; });
      } else if (ins->hInsertAfter != TVI_LAST) {
        auto after = std::find(sib.begin(), sib.end(), ins->hInsertAfter.Value());
        if (after != sib.end()) pos = after + 1;
      }
      sib.insert(pos, id);
      s->Nodes[id] = std::move(n);
      UpdateScroll(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(id);
    }
    case TVM_DELETEITEM: {
      HTREEITEM item(static_cast<std::uint64_t>(lParam));
      if (item == TVI_ROOT || !item) {
        std::vector<std::uint32_t> roots = s->Roots;
        for (std::uint32_t r : roots) DeleteBranch(h, r);
      } else {
        if (!NodeOf(*s, item)) return FALSE;
        DeleteBranch(h, item.Value());
      }
      if ((s = StateOf(h))) {
        UpdateScroll(h, *s);
        InvalidateRect(h, nullptr, TRUE);
      }
      return TRUE;
    }
    case TVM_GETITEM:
    case TVM_SETITEM: {
      auto* it = reinterpret_cast<TVITEM*>(lParam);
      TNode* n = it ? NodeOf(*s, it->hItem) : nullptr;
      if (!n) return FALSE;
      if (msg == TVM_GETITEM) {
        if (it->mask & TVIF_TEXT) it->pszText = n->Text;
        if (it->mask & TVIF_IMAGE) it->iImage = n->Image;
        if (it->mask & TVIF_SELECTEDIMAGE) it->iSelectedImage = n->SelectedImage;
        if (it->mask & TVIF_STATE) it->state = n->State & it->stateMask;
        if (it->mask & TVIF_PARAM) it->lParam = n->Param;
        if (it->mask & TVIF_CHILDREN) it->cChildren = n->Kids.empty() ? n->Children : 1;
        return TRUE;
      }
      if (it->mask & TVIF_TEXT) n->Text = it->pszText;
      if (it->mask & TVIF_IMAGE) n->Image = it->iImage;
      if (it->mask & TVIF_SELECTEDIMAGE) n->SelectedImage = it->iSelectedImage;
      if (it->mask & TVIF_PARAM) n->Param = it->lParam;
      if (it->mask & TVIF_CHILDREN) n->Children = it->cChildren;
      if (it->mask & TVIF_STATE) {
        UINT mask = it->stateMask & ~(TVIS_SELECTED | TVIS_EXPANDED);  // those go through their messages
        n->State = (n->State & ~mask) | (it->state & mask);
      }
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
      COLORREF& c = msg == TVM_SETBKCOLOR ? s->BkColor : s->TextColor;
      const COLORREF old = c;
      c = static_cast<COLORREF>(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(static_cast<std::int32_t>(old));
    }
    case TVM_GETBKCOLOR: return static_cast<LRESULT>(static_cast<std::int32_t>(s->BkColor));
    case TVM_GETTEXTCOLOR: return static_cast<LRESULT>(static_cast<std::int32_t>(s->TextColor));
    case TVM_GETCOUNT: return static_cast<LRESULT>(s->Nodes.size());
    case TVM_GETINDENT: return s->Indent;
    case TVM_SETINDENT:
      s->Indent = std::clamp(static_cast<int>(wParam), 0, 1000);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TVM_GETITEMHEIGHT: return ItemHeight(h, *s);
    case TVM_GETVISIBLECOUNT: return VisibleCount(h, *s);
    case TVM_EXPAND: return Expand(h, HTREEITEM(static_cast<std::uint64_t>(lParam)).Value(), static_cast<UINT>(wParam));
    case TVM_SELECTITEM:
      return SelectTarget(h, static_cast<UINT>(wParam), HTREEITEM(static_cast<std::uint64_t>(lParam)).Value());
    case TVM_ENSUREVISIBLE: {
      std::uint32_t id = HTREEITEM(static_cast<std::uint64_t>(lParam)).Value();
      TNode* n = NodeOf(*s, HTREEITEM(id));
      if (!n) return FALSE;
      for (std::uint32_t p = n->Parent; p && (s = StateOf(h)); p = s->Nodes[p].Parent)
        if (!(s->Nodes[p].State & TVIS_EXPANDED)) Expand(h, p, TVE_EXPAND);
      if (!(s = StateOf(h))) return FALSE;
      int row = RowOf(*s, id), page = std::max(1, VisibleCount(h, *s));
      if (row >= 0 && row < s->Top) s->Top = row;
      if (row >= s->Top + page) s->Top = row - page + 1;
      UpdateScroll(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TVM_GETNEXTITEM: {
      std::uint32_t id = HTREEITEM(static_cast<std::uint64_t>(lParam)).Value();
      TNode* n = NodeOf(*s, HTREEITEM(id));
      std::vector<std::uint32_t> rows;
      switch (wParam) {
        case TVGN_ROOT: return s->Roots.empty() ? 0 : s->Roots.front();
        case TVGN_CHILD:
          if (!id || HTREEITEM(id) == TVI_ROOT) return s->Roots.empty() ? 0 : s->Roots.front();
          break;
        case TVGN_CARET: return s->Caret;
        case TVGN_DROPHILITE: return s->Drop;
        case TVGN_FIRSTVISIBLE:
          rows = VisibleRows(*s);
          return s->Top < static_cast<int>(rows.size()) ? rows[s->Top] : 0;
        case TVGN_LASTVISIBLE:
          rows = VisibleRows(*s);
          return rows.empty() ? 0 : rows.back();
        default: break;
      }
      if (!n) return 0;
      auto& sib = Siblings(*s, n->Parent);
      auto at = std::find(sib.begin(), sib.end(), id);
      switch (wParam) {
        case TVGN_NEXT: return at + 1 < sib.end() ? *(at + 1) : 0;
        case TVGN_PREVIOUS: return at > sib.begin() ? *(at - 1) : 0;
        case TVGN_PARENT: return n->Parent;
        case TVGN_CHILD: return n->Kids.empty() ? 0 : n->Kids.front();
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE: {
          rows = VisibleRows(*s);
          int r = RowOf(*s, id);
          if (r < 0) return 0;
          r += wParam == TVGN_NEXTVISIBLE ? 1 : -1;
          return r >= 0 && r < static_cast<int>(rows.size()) ? rows[r] : 0;
        }
        default: return 0;
      }
    }
    case TVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return FALSE;
      std::uint32_t id = static_cast<std::uint32_t>(r->Left);
      TNode* n = NodeOf(*s, HTREEITEM(id));
      int row = n ? RowOf(*s, id) : -1;
      if (row < 0) return FALSE;  // unknown or inside a collapsed branch
      int ih = ItemHeight(h, *s), y = (row - s->Top) * ih;
      RECT client{};
      GetClientRect(h, &client);
      if (wParam) {
        int x = TextLeft(h, *s, id);
        *r = RECT{x, y, x + TextWidth(h, *s, n->Text) + 4, y + ih};
      } else {
        *r = RECT{0, y, client.Right, y + ih};
      }
      return TRUE;
    }
    case TVM_HITTEST: {
      auto* hi = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (!hi) return 0;
      HitTest(h, *s, *hi);
      return static_cast<LRESULT>(hi->hItem.Value());
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const bool hadFocus = GetFocus() == h;
      KillTimer(h, kEditTimer);
      s->PendingEdit = 0;
      if (GetFocus() != h) SetFocus(h);
      if (!(s = StateOf(h))) return 0;
      EndEdit(h, false);
      if (!(s = StateOf(h))) return 0;
      TVHITTESTINFO hi;
      hi.pt = {GET_X_LPARAM(static_cast<std::uint64_t>(lParam)), GET_Y_LPARAM(static_cast<std::uint64_t>(lParam))};
      HitTest(h, *s, hi);
      // A click on the caret's label starts editing once no double click follows.
      if (msg == WM_LBUTTONDOWN && hadFocus && (Style(h) & TVS_EDITLABELS) && (hi.flags & TVHT_ONITEMLABEL) &&
          hi.hItem.Value() == s->Caret) {
        s->PendingEdit = s->Caret;
        SetTimer(h, kEditTimer, GetDoubleClickTime());
      }
      if (hi.flags & TVHT_ONITEMBUTTON) {
        Expand(h, hi.hItem.Value(), TVE_TOGGLE);
      } else if (hi.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT)) {
        Select(h, hi.hItem.Value(), TVC_BYMOUSE);
        if (msg == WM_LBUTTONDBLCLK) Expand(h, hi.hItem.Value(), TVE_TOGGLE);
      }
      if (!StateOf(h)) return 0;
      NMHDR nm;
      SendNotify(h, nm, msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK);
      return 0;
    }
    case WM_KEYDOWN: {
      std::vector<std::uint32_t> rows = VisibleRows(*s);
      if (rows.empty()) break;
      int r = s->Caret ? RowOf(*s, s->Caret) : -1;
      std::uint32_t caret = s->Caret;
      switch (wParam) {
        case VK_UP: Select(h, rows[std::max(0, r - 1)], TVC_BYKEYBOARD); break;
        case VK_DOWN: Select(h, rows[std::min<int>(rows.size() - 1, r + 1)], TVC_BYKEYBOARD); break;
        case VK_HOME: Select(h, rows.front(), TVC_BYKEYBOARD); break;
        case VK_END: Select(h, rows.back(), TVC_BYKEYBOARD); break;
        case VK_PRIOR:
        case VK_NEXT: {
          const int step = std::max(1, VisibleCount(h, *s) - 1) * (wParam == VK_PRIOR ? -1 : 1);
          Select(h, rows[std::size_t(std::clamp<int>(r + step, 0, int(rows.size()) - 1))], TVC_BYKEYBOARD);
          break;
        }
        case VK_RIGHT:
          if (caret && !Expand(h, caret, TVE_EXPAND) && (s = StateOf(h)) && !s->Nodes[caret].Kids.empty() &&
              (s->Nodes[caret].State & TVIS_EXPANDED))
            Select(h, s->Nodes[caret].Kids.front(), TVC_BYKEYBOARD);
          break;
        case VK_LEFT:
          if (caret && !Expand(h, caret, TVE_COLLAPSE) && (s = StateOf(h)) && s->Nodes[caret].Parent)
            Select(h, s->Nodes[caret].Parent, TVC_BYKEYBOARD);
          break;
        default: break;
      }
      return 0;
    }
    case WM_CHAR:
      TypeAhead(h, *s, static_cast<char32_t>(wParam));
      return 0;
    case WM_TIMER:
      if (wParam != kEditTimer) break;
      KillTimer(h, kEditTimer);
      if (s->PendingEdit && s->PendingEdit == s->Caret) BeginEdit(h, s->PendingEdit);
      if ((s = StateOf(h))) s->PendingEdit = 0;
      return 0;
    case WM_RBUTTONDOWN:
      if (GetFocus() != h) SetFocus(h);
      return 0;
    case WM_RBUTTONUP: {
      // NM_RCLICK first; unless the parent handled it, the context menu.
      NMHDR nm;
      if (SendNotify(h, nm, NM_RCLICK) || !StateOf(h)) return 0;
      break;
    }
    case WM_HSCROLL: {
      RECT c{};
      GetClientRect(h, &c);
      int left = s->Left;
      switch (LOWORD(wParam)) {
        case SB_LINELEFT: left -= 8; break;
        case SB_LINERIGHT: left += 8; break;
        case SB_PAGELEFT: left -= c.Width(); break;
        case SB_PAGERIGHT: left += c.Width(); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: left = HIWORD(wParam); break;
        default: break;
      }
      EndEdit(h, false);
      if (!(s = StateOf(h))) return 0;
      s->Left = left;
      UpdateScroll(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case WM_VSCROLL: {
      EndEdit(h, false);
      if (!(s = StateOf(h))) return 0;
      int page = std::max(1, VisibleCount(h, *s)), top = s->Top;
      switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = HIWORD(wParam); break;
        default: break;
      }
      s->Top = top;
      UpdateScroll(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case kLabelEditEnd:
      EndEdit(h, wParam != 0);
      return 0;
    case TVM_EDITLABEL:
      return static_cast<LRESULT>(BeginEdit(h, HTREEITEM(static_cast<std::uint64_t>(lParam)).Value()).Value());
    case TVM_ENDEDITLABELNOW:
      if (!s->Edit) return FALSE;
      EndEdit(h, wParam != 0);
      return TRUE;
    case TVM_GETEDITCONTROL:
      return static_cast<LRESULT>(s->Edit.Value());
    case TVM_SORTCHILDREN:
      return SortChildren(h, ItemOrRoot(lParam), wParam != 0,
                          [](const TSortKey& a, const TSortKey& b) { return CompareText(a.Text, b.Text); });
    case TVM_SORTCHILDRENCB: {
      auto* cb = reinterpret_cast<const TVSORTCB*>(lParam);
      if (!cb || !cb->lpfnCompare) return FALSE;
      TVSORTCB how = *cb;
      return SortChildren(h, how.hParent == TVI_ROOT ? 0 : how.hParent.Value(), wParam != 0,
                          [how](const TSortKey& a, const TSortKey& b) { return how.lpfnCompare(a.Param, b.Param, how.lParam); });
    }
    case TVM_GETIMAGELIST:
      return static_cast<LRESULT>((wParam == TVSIL_STATE ? s->StateImages : s->Images).Value());
    case TVM_SETIMAGELIST: {
      if (wParam != TVSIL_NORMAL && wParam != TVSIL_STATE) return 0;
      HIMAGELIST& list = wParam == TVSIL_STATE ? s->StateImages : s->Images;
      HIMAGELIST old = list;
      list = HIMAGELIST(static_cast<std::uint64_t>(lParam));
      s->ItemHeight = 0;
      UpdateScroll(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(old.Value());
    }
    case TVM_SETITEMHEIGHT: {
      int old = ItemHeight(h, *s);
      s->FixedHeight = static_cast<int>(wParam) > 0 ? static_cast<int>(wParam) : 0;
      UpdateScroll(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case WM_MOUSEWHEEL:
      s->Top -= 3 * static_cast<short>(HIWORD(wParam)) / 120;
      UpdateScroll(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    default:
      break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterTreeViewClass() { RegisterStandInClass(WC_TREEVIEW, TreeProc); }

}  // namespace pl
