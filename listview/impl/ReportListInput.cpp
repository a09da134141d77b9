// TReportListView: the current cell, check boxes, row dragging with auto-scroll, link clicks,
// keys, in-place editing of any cell, the filter bar, the clipboard and highlighting.
#include <algorithm>
#include <utility>

#include "listview/CellRichEdit.h"
#include "listview/MarkupText.h"
#include "listview/ReportList.h"
#include "platform/controls/Forms.h"
#include "platform/core/Format.h"
#include "platform/shell/ShellOps.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

namespace pl::listview {

namespace {
constexpr int kCheckboxWidth = 14;
constexpr TCursor kHandCursor = 8019;  // the program's hand, over links
constexpr UINT kScrollInterval = 300;
bool HasLink(const String& S) {
  return S.find("</") == String::npos && (S.find("://") != String::npos || S.find("mailto:") != String::npos);
}
}  // namespace

// ---- Current cell --------------------------------------------------------------------------------

void TReportListView::HitCurrentCell(int x, int y) {
  int item = -1, sub = 0;
  if (GetIndexAtPoint(x, y, item, sub)) columnIndex_ = sub;
}

int TReportListView::RefreshSelection() {
  if (!HandleAllocated()) return 0;
  const int top = static_cast<int>(SendMessage(Handle(), LVM_GETTOPINDEX, 0, 0));
  int last = 0;
  for (int i = std::max(top, 0); i <= top + VisibleItems() && i < Items()->Count(); ++i) {
    TListItem* item = Items()->Item(i);
    if (!item->Focused()) continue;
    item->SetSelected(false);
    item->SetSelected(true);
    item->Update();
    last = i;
  }
  return last;
}

void TReportListView::SelectItem(int aIdx) {
  if (aIdx < 0 || aIdx >= Items()->Count()) return;
  TListItem* item = Items()->Item(aIdx);
  item->SetSelected(true);
  item->SetFocused(true);
  if (HandleAllocated()) SendMessage(Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(aIdx), FALSE);
}

void TReportListView::SetHoverTime(int Value) {
  if (Value != hoverTime_ && HandleAllocated())
    SendMessage(Handle(), LVM_SETHOVERTIME, 0, static_cast<LPARAM>(Value));
  hoverTime_ = Value;
}

void TReportListView::LeftClickCell(int Item, int SubItem) {
  if (OnLeftClickCell) OnLeftClickCell(this, Item, SubItem);
}
void TReportListView::RightClickCell(int Item, int SubItem) {
  if (OnRightClickCell) OnRightClickCell(this, Item, SubItem);
}

// ---- Anchors and hints ---------------------------------------------------------------------------

bool TReportListView::MarkupAnchorAt(int c, int r, int x, int y, String& Anchor, String& Plain, String& Focus) {
  TRect rect = GetItemRect(r, c);
  rect.Left += 2;
  TBitmap scratch;
  scratch.SetSize(1, 1);
  scratch.Canvas()->Font()->Assign(Font());
  int mw = 0, mh = 0, anchors = 0, under = -1;
  TRect anchorRect;
  Anchor.clear();
  DrawMarkupText(scratch.Canvas(), GetTextAtColRow(c, r), rect, SmallImages(), x, y, -1, -1, 1, true, false, false,
                 false, true, false, wordWrap_, 1, urlColor_, clNone, clNone, clGray, Anchor, Plain, Focus, mw, mh,
                 anchors, under, anchorRect, pictureCache_.get(), pictureContainer_, 0, 0);
  return !Anchor.empty();
}

void TReportListView::HintShow(THintInfo& Info) {
  int item = -1, sub = 0;
  if (!GetIndexAtPoint(Info.CursorPos.X, Info.CursorPos.Y, item, sub)) {
    Info.HintStr.clear();
    return;
  }
  String text = GetTextAtColRow(sub, item);
  if (OnInfoTip) OnInfoTip(this, Items()->Item(item), text);
  if (text.empty()) {
    Info.HintStr.clear();
    return;
  }
  const TRect cell = GetItemRect(item, sub);
  hintItem_ = item;
  hintSub_ = sub;
  Info.HintPos = ClientToScreen(TPoint{sub == 0 ? 0 : cell.Left, cell.Top});
  Info.CursorRect = cell;
  if (text.starts_with("{\\")) {
    ItemToRich(item, sub - 1, RichEdit());
    text = RichEdit()->PlainText();
  } else if (text.find("</") != String::npos && !htmlHint_) {
    String anchor, plain, focus;
    if (MarkupAnchorAt(sub, item, Info.CursorPos.X, Info.CursorPos.Y, anchor, plain, focus))
      text = focus.empty() ? anchor : focus;
    else
      text = plain;
  }
  Info.HintStr = text;
}

void TReportListView::MouseMoved(int x, int y) {
  int item = -1, sub = 0;
  const bool onCell = GetIndexAtPoint(x, y, item, sub);
  const String text = onCell ? GetTextAtColRow(sub, item) : String();
  const bool markup = text.find("</") != String::npos;
  bool hand = urlShow_ && dragRow_ < 0 && HasLink(text) && !markup && !(Checkboxes() && x <= 16);
  String anchor;
  if (onCell && markup) {
    String plain, focus;
    if (MarkupAnchorAt(sub, item, x, y, anchor, plain, focus)) hand = true;
  }
  if (inAnchor_ && anchor != lastAnchor_) {
    const String left = std::exchange(lastAnchor_, String());
    inAnchor_ = false;
    if (OnAnchorExit) OnAnchorExit(this, left);
  }
  if (!anchor.empty() && !inAnchor_) {
    lastAnchor_ = anchor;
    inAnchor_ = true;
    if (OnAnchorEnter) OnAnchorEnter(this, anchor);
  }
  if (dragRow_ >= 0) {
    Screen->SetCursor(crDrag);
  } else if (hand) {
    if (Cursor() != kHandCursor) {
      restoreCursor_ = Cursor();
      SetCursor(kHandCursor);
    }
  } else if (Cursor() == kHandCursor) {
    SetCursor(restoreCursor_);
  }
  if (hintItem_ >= 0 && (!onCell || item != hintItem_ || sub != hintSub_)) {
    Application->CancelHint();
    hintItem_ = hintSub_ = -1;
  }
}

void TReportListView::VScrolled(TMessage& Message) {
  TCustomListView::WndProc(Message);
  if (!wallpaper_->Empty() && wallpaper_->Height() != itemHeight_) Invalidate();
  if (!scrollHint_) return;
  switch (LOWORD(Message.WParam)) {
    case SB_ENDSCROLL:
      if (scrollHintWindow_) scrollHintWindow_->ReleaseHandle();
      break;
    case SB_THUMBTRACK: {
      TListItem* top = TopItem();
      if (!top) break;
      if (!scrollHintWindow_) scrollHintWindow_ = TComponent::Create<THintWindow>(this);
      scrollHintWindow_->SetColor(Application->HintColor);
      TRect r = scrollHintWindow_->CalcHintRect(100, top->Caption(), nullptr);
      POINT p{};
      GetCursorPos(&p);
      r = TRect{r.Left + p.X + 10, r.Top + p.Y, r.Right + p.X + 10, r.Bottom + p.Y};
      scrollHintWindow_->ActivateHint(r, top->Caption());
      break;
    }
    default:
      break;
  }
}

// ---- Messages ------------------------------------------------------------------------------------

bool TReportListView::InputMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: {
      const int x = GET_X_LPARAM(Message.LParam), y = GET_Y_LPARAM(Message.LParam);
      TListItem* hit = editing_ ? nullptr : GetItemAt(x, y);
      if (!editing_ && !hit) return false;
      const bool wasChecked = hit && hit->Checked();
      if (hit && reArrangeItems_) {
        dragRow_ = hit->Index();
        SetTimer(Handle(), kTimerId, kScrollInterval);
        timerId_ = kTimerId;
      }
      if (!editing_) HitCurrentCell(x, y);
      if (!subItemEdit_ && !subItemSelect_) columnIndex_ = 0;
      if (hit && Checkboxes() && x <= kCheckboxWidth && OwnerDraw()) {
        hit->SetChecked(!hit->Checked());
        if (OnCheckboxClick) OnCheckboxClick(this, hit->Index(), hit->Checked());
        Message.Result = 0;
        return true;
      }
      TCustomListView::WndProc(Message);
      if (hit && Items()->IndexOf(hit) >= 0 && hit->Checked() != wasChecked && OnCheckboxClick)
        OnCheckboxClick(this, hit->Index(), hit->Checked());
      HitCurrentCell(x, y);
      if (subItemEdit_ || subItemSelect_) RefreshSelection();
      return true;
    }
    case WM_LBUTTONUP: {
      TCustomListView::WndProc(Message);
      const int x = GET_X_LPARAM(Message.LParam), y = GET_Y_LPARAM(Message.LParam);
      if (dragRow_ >= 0) {
        const int from = dragRow_;
        TListItem* target = GetItemAt(x, y);
        const int to = target ? target->Index() : -1;
        dragRow_ = -1;
        KillTimer(Handle(), kTimerId);
        Screen->SetCursor(crDefault);
        if (to != from) {
          MoveItem(from, to < 0 ? Items()->Count() - 1 : to);
          if (OnRearrange) OnRearrange(this, from, to);
        }
      }
      int item = -1, sub = 0;
      if (GetIndexAtPoint(x, y, item, sub) && GetTextAtColRow(sub, item).find("</") != String::npos) {
        String anchor, plain, focus;
        if (MarkupAnchorAt(sub, item, x, y, anchor, plain, focus)) {
          if (anchor.find("://") == String::npos) {
            if (OnAnchorClick) OnAnchorClick(this, anchor);
          } else {
            bool handled = false;
            if (OnURLClick) OnURLClick(this, item, anchor, handled);
            if (!handled) ShellExecute(HWND(), "open", anchor, "", "", SW_SHOWNORMAL);
          }
        }
      }
      if (urlShow_ && !(Checkboxes() && x <= kCheckboxWidth) && GetIndexAtPoint(x, y, item, sub)) {
        const String text = GetTextAtColRow(sub, item);
        if (HasLink(text)) {
          bool handled = false;
          if (OnURLClick) OnURLClick(this, item, text, handled);
          if (!handled) ShellExecute(Handle(), "open", text, "", "", SW_SHOWNORMAL);
        }
      }
      return true;
    }
    case WM_MOUSEMOVE:
      MouseMoved(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
      return false;
    case WM_VSCROLL:
      VScrolled(Message);
      return true;
    case CM_HINTSHOW:
      if (!autoHint_ || !Message.LParam) return false;
      HintShow(*reinterpret_cast<THintInfo*>(Message.LParam));
      Message.Result = 0;
      return true;
    case CM_MOUSELEAVE:
      if (dragRow_ >= 0) {
        Screen->SetCursor(crDefault);
        if (HandleAllocated()) KillTimer(Handle(), kTimerId);
      }
      dragRow_ = -1;
      return false;
    case WM_TIMER: {
      if (Message.WParam != static_cast<WPARAM>(kTimerId)) return false;
      if (dragRow_ >= 0 && HandleAllocated()) {
        POINT p{};
        GetCursorPos(&p);
        ::pl::ScreenToClient(Handle(), &p);
        RECT client{}, header{};
        GetClientRect(Handle(), &client);
        if (HWND h = HeaderHandle()) GetWindowRect(h, &header);
        if (p.Y < client.Top + itemHeight_ + (header.Bottom - header.Top))
          SendMessage(Handle(), WM_VSCROLL, SB_LINEUP, 0);
        else if (p.Y > client.Bottom - itemHeight_)
          SendMessage(Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
      }
      Message.Result = 0;
      return true;
    }
    case WM_KEYDOWN:
      if (CellKeyDown(static_cast<WORD>(Message.WParam))) {
        Message.Result = 0;
        return true;
      }
      return false;
    case CN_NOTIFY:
      return NotifyMessage(Message);
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(Message.LParam);
      if (!hdr || !HandleAllocated() || hdr->hwndFrom != HeaderHandle()) return false;
      auto* nm = reinterpret_cast<NMHEADER*>(Message.LParam);
      if (static_cast<int>(hdr->code) == HDN_FILTERCHANGE) {
        if (OnFilterChange) OnFilterChange(this, nm->iItem);
        return true;
      }
      if (static_cast<int>(hdr->code) == HDN_FILTERBTNCLICK) {
        if (OnFilterBtnClick) OnFilterBtnClick(this, nm->iItem);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

bool TReportListView::NotifyMessage(TMessage& Message) {
  auto* hdr = reinterpret_cast<NMHDR*>(Message.LParam);
  if (!hdr) return false;
  switch (hdr->code) {
    case NM_CLICK:
    case NM_RCLICK: {
      TCustomListView::WndProc(Message);
      POINT p{};
      GetCursorPos(&p);
      ::pl::ScreenToClient(Handle(), &p);
      int item = -1, sub = 0;
      if (!GetIndexAtPoint(p.X, p.Y, item, sub)) item = -1;
      if (hdr->code == NM_CLICK) LeftClickCell(item, sub);
      else RightClickCell(item, sub);
      return true;
    }
    case LVN_ITEMCHANGED: {
      TCustomListView::WndProc(Message);
      auto* nm = reinterpret_cast<NMLISTVIEW*>(Message.LParam);
      if ((nm->uChanged & LVIF_STATE) && (nm->uNewState & LVIS_SELECTED) && nm->iItem >= 0) ItemSelected(nm->iItem);
      return true;
    }
    case LVN_GETINFOTIP:
      Message.Result = 1;
      return true;
    case LVN_BEGINLABELEDIT: {
      if (!subItemEdit_) return false;
      auto* nm = reinterpret_cast<NMLVDISPINFO*>(Message.LParam);
      const int item = nm->item.iItem;
      bool allow = item >= 0 && item < Items()->Count();
      if (allow && OnCanEditCell) OnCanEditCell(this, item, columnIndex_, allow);
      if (!allow) {
        Message.Result = 1;
        return true;
      }
      editWnd_ = HWND(SendMessage(Handle(), LVM_GETEDITCONTROL, 0, 0));
      TRect r = GetItemRect(item, columnIndex_);
      if (columnIndex_ == 0) {
        const bool noImage = SmallImages() && Items()->Item(item)->ImageIndex() < 0;
        r.Left -= noImage ? SmallImages()->Width() : 2;
      }
      editRect_ = r;
      if (editWnd_) {
        SetWindowPos(editWnd_, HWND(), r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowText(editWnd_, GetTextAtColRow(columnIndex_, item));
      }
      editSavedCaption_ = Items()->Item(item)->Caption();
      editing_ = true;
      Message.Result = 0;
      return true;
    }
    case LVN_ENDLABELEDIT: {
      if (!subItemEdit_) return false;
      if (!editing_) return true;
      auto* nm = reinterpret_cast<NMLVDISPINFO*>(Message.LParam);
      editing_ = false;
      editWnd_ = HWND();
      const int item = nm->item.iItem;
      if ((nm->item.mask & LVIF_TEXT) && item >= 0 && item < Items()->Count()) {
        String text = nm->item.pszText.substr(0, 2050);
        if (OnEdited) OnEdited(this, item, text);
        SetTextAtColRow(columnIndex_, item, text);
        if (columnIndex_ != 0) Items()->Item(item)->SetCaption(editSavedCaption_);
      }
      Message.Result = 0;  // the list wrote the cell itself
      return true;
    }
    default:
      return false;
  }
}

bool TReportListView::CellKeyDown(WORD Key) {
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  if (subItemEdit_ || subItemSelect_) {
    if (Key == VK_LEFT) columnIndex_ = std::max(columnIndex_ - 1, 0);
    if (Key == VK_RIGHT) columnIndex_ = std::min(columnIndex_ + 1, std::max(Columns()->Count() - 1, 0));
    if (Key == VK_SPACE || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_F2) {
      const int row = RefreshSelection();
      if ((Key == VK_SPACE || Key == VK_F2) && subItemEdit_ && row < Items()->Count()) {
        SendMessage(Handle(), LVM_EDITLABEL, static_cast<WPARAM>(row), 0);
        return true;
      }
      if (Key != VK_SPACE) return true;
    }
  }
  if (Key == VK_SPACE && Checkboxes() && !subItemEdit_ && OnCheckboxClick)
    if (TListItem* sel = Selected()) OnCheckboxClick(this, sel->Index(), !sel->Checked());
  if (!clipboardEnable_) return false;
  if ((ctrl && Key == 'X') || (shift && Key == VK_DELETE)) return CutToClipboard(), true;
  if ((ctrl && Key == 'V') || (shift && Key == VK_INSERT)) return PasteFromClipboard(), true;
  if (ctrl && (Key == 'C' || Key == VK_INSERT)) return CopySelectionToClipboard(), true;
  return false;
}

// ---- In-place editing ----------------------------------------------------------------------------

void TReportListView::StartEdit(TListItem* Item, int SubItem) {
  if (!Item || !HandleAllocated()) return;
  columnIndex_ = SubItem;
  SendMessage(Handle(), LVM_EDITLABEL, static_cast<WPARAM>(Item->Index()), 0);
}

void TReportListView::SetEditText(const String& AValue) {
  if (editing_ && editWnd_) SetWindowText(editWnd_, AValue);
}

// ---- Filter bar ----------------------------------------------------------------------------------

void TReportListView::SetFilterBar(bool Value) {
  SetHeaderOwnerDraw(false);
  filterBar_ = Value;
  if (!(ComponentState() & csLoading)) ShowFilter(Value);
}

void TReportListView::ShowFilter(bool onoff) {
  HWND header = HandleAllocated() ? HeaderHandle() : HWND();
  if (!header) return;
  LONG_PTR style = GetWindowLongPtr(header, GWL_STYLE);
  style = onoff ? (style | HDS_FILTERBAR) : (style & ~static_cast<LONG_PTR>(HDS_FILTERBAR));
  SetWindowLongPtr(header, GWL_STYLE, style);
  InvalidateRect(header, nullptr, TRUE);
  Items()->BeginUpdate();
  const int h = itemHeight_;
  SetItemHeight(h + 1);
  SetItemHeight(h);
  Items()->EndUpdate();
}

void TReportListView::SetFilterTimeOut(int Value) {
  if (HandleAllocated() && HeaderHandle())
    SendMessage(HeaderHandle(), HDM_SETFILTERCHANGETIMEOUT, 0, static_cast<LPARAM>(Value));
  filterTimeOut_ = Value;
}

String TReportListView::GetFilter(int index, int filtertype) {
  HWND header = HandleAllocated() ? HeaderHandle() : HWND();
  if (!header) return "";
  HDITEM hi;
  HD_TEXTFILTER text;
  int number = 0;
  text.cchTextMax = 255;
  hi.mask = HDI_FILTER;
  hi.type = static_cast<UINT>(filtertype);
  hi.pvFilter = filtertype ? static_cast<void*>(&number) : static_cast<void*>(&text);
  SendMessage(header, HDM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hi));
  return filtertype ? IntToStr(number) : text.pszText;
}

void TReportListView::SetFilter(int index, int filtertype, int ivalue, const String& sValue) {
  HWND header = HandleAllocated() ? HeaderHandle() : HWND();
  if (!header) return;
  HDITEM hi;
  HD_TEXTFILTER text;
  text.pszText = sValue;
  text.cchTextMax = 255;
  int number = ivalue;
  hi.mask = HDI_FILTER;
  hi.type = static_cast<UINT>(filtertype);
  hi.pvFilter = filtertype == static_cast<int>(HDFT_ISNUMBER) ? static_cast<void*>(&number) : static_cast<void*>(&text);
  SendMessage(header, HDM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hi));
}

void TReportListView::EditFilter(int index) {
  if (HandleAllocated() && HeaderHandle()) SendMessage(HeaderHandle(), HDM_EDITFILTER, static_cast<WPARAM>(index), 0);
}

// ---- Clipboard -----------------------------------------------------------------------------------

String TReportListView::ClipboardText(bool SelectedOnly) {
  TListItem* sel = Selected();
  if ((subItemSelect_ || subItemEdit_) && sel) return GetTextAtColRow(columnIndex_, sel->Index());
  String text;
  for (int r = 0; r < Items()->Count(); ++r) {
    TListItem* item = Items()->Item(r);
    if (SelectedOnly && !item->Selected()) continue;
    text += item->Caption();
    for (int k = 0; k < item->SubItems()->Count(); ++k) text += "\t" + item->SubItems()->Strings(k);
    text += "\r\n";
  }
  return text;
}

void TReportListView::CopyToClipBoard() {
  TClipboard* clip = Clipboard();
  clip->Open();
  clip->SetAsText(ClipboardText(false));
  clip->Close();
}

void TReportListView::CopySelectionToClipboard() {
  TClipboard* clip = Clipboard();
  clip->Open();
  clip->SetAsText(ClipboardText(true));
  clip->Close();
}

void TReportListView::DeleteRows(bool SelectedOnly) {
  Items()->BeginUpdate();
  for (int r = Items()->Count() - 1; r >= 0; --r)
    if (!SelectedOnly || Items()->Item(r)->Selected()) Items()->Delete(r);
  Items()->EndUpdate();
}

void TReportListView::CutToClipboard() {
  CopyToClipBoard();
  DeleteRows(false);
}

void TReportListView::CutSelectionToClipboard() {
  CopySelectionToClipboard();
  DeleteRows(true);
}

void TReportListView::PasteFromClipboard() {
  TClipboard* clip = Clipboard();
  if (!clip->HasFormat(CF_TEXT)) return;
  clip->Open();
  const String text = clip->AsText();
  clip->Close();
  if (subItemSelect_ || subItemEdit_) {
    if (TListItem* sel = Selected()) SetTextAtColRow(columnIndex_, sel->Index(), text);
    return;
  }
  const std::vector<String> lines = SplitLines(text);
  if (lines.empty()) return;
  TListItem* last = nullptr;
  Items()->BeginUpdate();
  for (const String& line : lines) {
    std::vector<String> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != String::npos; from = tab + 1)
      fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    while (Columns()->Count() < static_cast<int>(fields.size())) Columns()->Add();
    last = Items()->Add();
    last->SetImageIndex(-1);
    last->SetCaption(fields[0]);
    for (std::size_t k = 1; k < fields.size(); ++k) last->SubItems()->Add(fields[k]);
    last->SetSelected(true);
  }
  Items()->EndUpdate();
  if (HandleAllocated()) SendMessage(Handle(), LVM_SCROLL, 0, 65535);
  last->SetFocused(true);
}

// ---- Highlight and mark --------------------------------------------------------------------------

void TReportListView::MarkCells(int ItemIndex, const String& Tag, const String& Text, bool DoCase, bool Remove) {
  if (ItemIndex < 0 || ItemIndex >= Items()->Count()) return;
  TListItem* item = Items()->Item(ItemIndex);
  auto apply = [&](const String& S) {
    String out;
    if (Remove) RemoveMarkTags(S, Tag, out);
    else InsertMarkTags(S, Text, Tag, out, DoCase);
    return out;
  };
  item->SetCaption(apply(item->Caption()));
  for (int k = 0; k < item->SubItems()->Count(); ++k) item->SubItems()->SetStrings(k, apply(item->SubItems()->Strings(k)));
}

void TReportListView::HilightInList(const String& HiText, bool DoCase) {
  Items()->BeginUpdate();
  for (int i = 0; i < Items()->Count(); ++i) MarkCells(i, "hi", HiText, DoCase, false);
  Items()->EndUpdate();
}
void TReportListView::UnHilightInList() {
  Items()->BeginUpdate();
  for (int i = 0; i < Items()->Count(); ++i) MarkCells(i, "hi", "", false, true);
  Items()->EndUpdate();
}
void TReportListView::HilightInItem(int ItemIndex, const String& HiText, bool DoCase) {
  MarkCells(ItemIndex, "hi", HiText, DoCase, false);
}
void TReportListView::UnHilightInItem(int ItemIndex) { MarkCells(ItemIndex, "hi", "", false, true); }
void TReportListView::MarkInList(const String& HiText, bool DoCase) {
  Items()->BeginUpdate();
  for (int i = 0; i < Items()->Count(); ++i) MarkCells(i, "e", HiText, DoCase, false);
  Items()->EndUpdate();
}
void TReportListView::UnMarkInList() {
  Items()->BeginUpdate();
  for (int i = 0; i < Items()->Count(); ++i) MarkCells(i, "e", "", false, true);
  Items()->EndUpdate();
}
void TReportListView::MarkInItem(int ItemIndex, const String& HiText, bool DoCase) {
  MarkCells(ItemIndex, "e", HiText, DoCase, false);
}
void TReportListView::UnMarkInItem(int ItemIndex) { MarkCells(ItemIndex, "e", "", false, true); }

}  // namespace pl::listview
