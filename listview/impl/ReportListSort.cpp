// TReportListView: the header (owner drawing, font and height, formats, sort indicator, its
// notifications) and sorting with the typed comparison styles.
#include <algorithm>
#include <cctype>

#include "listview/ReportList.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/gfx/GdiText.h"
#include "platform/win/Input.h"
#include "platform/win/NonClient.h"
#include "platform/win/Window.h"

namespace pl::listview {

namespace {

bool Holds(const String& S, std::string_view Part) { return S.find(Part) != String::npos; }

int Sign(double a, double b) { return a > b ? 1 : a == b ? 0 : -1; }

int CompareOrdinal(const String& a, const String& b) {
  const int c = a.compare(b);
  return c > 0 ? 1 : c == 0 ? 0 : -1;
}

String UpperAscii(String s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Pascal-style Val of a float: the whole text must be a number; an empty text is 0.
bool ReadNumber(String s, bool Financial, double& Value) {
  if (s.compare(0, 2, "{|") == 0) s.erase(0, 2);
  if (Financial) s.erase(std::remove(s.begin(), s.end(), FormatSettings.ThousandSeparator), s.end());
  if (FormatSettings.DecimalSeparator != '.')
    if (auto at = s.find(FormatSettings.DecimalSeparator); at != String::npos) s[at] = '.';
  if (s.empty()) {
    Value = 0;
    return true;
  }
  return TryStrToFloat(s, Value);
}

// A date in the short date format of the locale ("yyyy-mm-dd" with its separator), optionally
// followed by a time h:n[:s]; 0 when the text is none.
TDateTime ReadLocaleDateTime(const String& S) {
  int y = 0, m = 0, d = 0, hh = 0, nn = 0, ss = 0;
  char sep1 = 0, sep2 = 0;
  int used = 0;
  if (std::sscanf(S.c_str(), " %d%c%d%c%d%n", &y, &sep1, &m, &sep2, &d, &used) < 5 ||
      sep1 != FormatSettings.DateSeparator || sep2 != FormatSettings.DateSeparator)
    return 0;
  TDateTime date = 0;
  if (!TryEncodeDate(y, m, d, date)) return 0;
  String rest = S.substr(static_cast<size_t>(used));
  if (rest.find_first_not_of(' ') == String::npos) return date;
  int n = std::sscanf(rest.c_str(), " %d:%d:%d", &hh, &nn, &ss);
  if (n < 2 || hh < 0 || hh > 23 || nn < 0 || nn > 59 || ss < 0 || ss > 59) return 0;
  return date + EncodeTime(hh, nn, n == 3 ? ss : 0, 0);
}

// Reads the digits at the start of S (at most 9 count; more make the field invalid).
bool ReadField(const String& S, int& Value, int& Digits) {
  Value = 0, Digits = 0;
  for (char c : S) {
    if (c < '0' || c > '9') break;
    if (++Digits > 9) return false;
    Value = Value * 10 + (c - '0');
  }
  return true;
}

size_t FirstSeparator(const String& S) {
  for (char c : {'-', '/', '.'})
    if (auto at = S.find(c); at != String::npos) return at;
  return String::npos;
}

TDateTime ParseShortDate(const String& S, bool DayFirst) {
  size_t at = FirstSeparator(S);
  if (at == String::npos) return 0;
  const String first = S.substr(0, at);
  String rest = S.substr(at + 1);
  at = FirstSeparator(rest);
  if (at == String::npos) return 0;
  const String second = rest.substr(0, at);
  const String third = rest.substr(at + 1);
  int a = 0, b = 0, c = 0, da = 0, db = 0, dc = 0;
  if (!ReadField(first, a, da) || !ReadField(second, b, db) || !ReadField(third, c, dc)) return 0;
  // A two-digit year pivots at 25; a year written in full stands as it is.
  const int year = dc <= 2 ? (c <= 25 ? c + 2000 : c + 1900) : c;
  TDateTime result = 0;
  if (!TryEncodeDate(year, DayFirst ? b : a, DayFirst ? a : b, result)) return 0;
  return result;
}

}  // namespace

TDateTime ParseShortDateEU(const String& S) { return ParseShortDate(S, true); }
TDateTime ParseShortDateUS(const String& S) { return ParseShortDate(S, false); }

// ---- Header formats ------------------------------------------------------------------------------

int TReportListView::HeaderItemFormat(int Column) {
  HDITEM hd;
  hd.mask = HDI_FORMAT;
  if (HWND header = HeaderHandle())
    SendMessage(header, HDM_GETITEM, static_cast<WPARAM>(Column), reinterpret_cast<LPARAM>(&hd));
  return hd.fmt;
}

void TReportListView::SetHeaderItemFormat(int Column, int Fmt) {
  HDITEM hd;
  hd.mask = HDI_FORMAT;
  hd.fmt = Fmt;
  if (HWND header = HeaderHandle())
    SendMessage(header, HDM_SETITEM, static_cast<WPARAM>(Column), reinterpret_cast<LPARAM>(&hd));
}

int TReportListView::AlignmentFormat(int Column) {
  if (Column < 0 || Column >= Columns()->Count()) return HDF_LEFT;
  const TAlignment a = Columns()->Items(Column)->Alignment();
  return a == taRightJustify ? HDF_RIGHT : a == taCenter ? HDF_CENTER : HDF_LEFT;
}

void TReportListView::SetHeaderOwnerDraw(bool Value) {
  if (updatingHeader_ || updateCount_ > 0) return;
  const bool wasOn = headerOwnerDraw_;
  updatingHeader_ = true;
  headerOwnerDraw_ = Value;
  bool changed = false;
  for (int c = 0; c < Columns()->Count() && HeaderHandle(); ++c) {
    const int old = HeaderItemFormat(c);
    // Off: the text with the column's alignment (HDF_STRING alone would drop the alignment).
    const int now = Value ? HDF_OWNERDRAW : (HDF_STRING | AlignmentFormat(c));
    changed |= old != now;
    SetHeaderItemFormat(c, now);
  }
  if (Value) {
    if (changed && HeaderHandle()) MoveWindow(HeaderHandle(), 0, 0, 0, 0, TRUE);
    updatingHeader_ = false;
    SetHeaderHeight(headerHeight_);
  } else {
    updatingHeader_ = false;
    if (wasOn) UpdateHeaderFont();
    else if (HWND header = HeaderHandle())
      SendMessage(header, WM_SETFONT, static_cast<WPARAM>(headerFont_->Handle().Value()), TRUE);
  }
}

void TReportListView::UpdateHeaderFont() {
  if (headerOwnerDraw_ || !HandleAllocated()) return;
  HWND header = HeaderHandle();
  if (!header) return;
  SendMessage(header, WM_SETFONT, static_cast<WPARAM>(headerFont_->Handle().Value()), TRUE);
  MoveWindow(header, 0, 0, 0, 0, TRUE);
  SetWidth(Width() + 1);
  SetWidth(Width() - 1);
}

void TReportListView::SetHeaderHeight(int Value) {
  headerHeight_ = Value;
  if (!headerOwnerDraw_) return;
  SetHeaderSize(Value);
  RepaintHeader();
}

void TReportListView::SetHeaderSize(int AValue) {
  if (!headerOwnerDraw_) return;
  headerSize_ = AValue;
  headerHeightFont_->SetHeight(AValue);
  // Header themes do not exist here: the height font alone sets the height.
  if (HWND header = HeaderHandle())
    SendMessage(header, WM_SETFONT, static_cast<WPARAM>(headerHeightFont_->Handle().Value()), TRUE);
  if (HandleAllocated()) {
    SetHeight(Height() + 1);
    SetHeight(Height() - 1);
    Repaint();
  }
}

void TReportListView::RepaintHeader() {
  if (HWND header = HeaderHandle()) InvalidateRect(header, nullptr, TRUE);
}

void TReportListView::SetHeaderColor(TColor Value) {
  if (headerColor_ == Value) return;
  headerColor_ = Value;
  RepaintHeader();
}

void TReportListView::SetHeaderFlatStyle(bool Value) {
  headerFlatStyle_ = Value;
  if (HWND header = HeaderHandle()) {
    LONG style = GetWindowLong(header, GWL_STYLE);
    SetWindowLong(header, GWL_STYLE, Value ? (style & ~static_cast<LONG>(HDS_BUTTONS)) : (style | HDS_BUTTONS));
  }
}

void TReportListView::SetHeaderHotTrack(bool Value) {
  headerHotTrack_ = Value;
  if (HWND header = HeaderHandle()) {
    LONG style = GetWindowLong(header, GWL_STYLE);
    SetWindowLong(header, GWL_STYLE, Value ? (style | HDS_HOTTRACK) : (style & ~static_cast<LONG>(HDS_HOTTRACK)));
  }
}

void TReportListView::SetHeaderDragDrop(bool Value) {
  if (headerDragDrop_ == Value) return;
  headerDragDrop_ = Value;
  SetExStyle(LVS_EX_HEADERDRAGDROP, Value);
}

void TReportListView::SetHeaderImages(TCustomImageList* Value) {
  headerImages_ = Value;
  if (Value) Value->FreeNotification(this);
  if (HWND header = HeaderHandle())
    SendMessage(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(Value));
}

// ---- Sort indicator ------------------------------------------------------------------------------

void TReportListView::UpdateHeaderFormat(int Column) {
  if (Column < 0 || Column >= Columns()->Count() || !HeaderHandle()) return;
  int fmt = HeaderItemFormat(Column);
  if (headerOwnerDraw_) {
    fmt = HDF_OWNERDRAW;
  } else {
    fmt |= HDF_STRING;
    if (headerImages_ && sortShow_ && Column == sortColumn_) fmt |= HDF_IMAGE;
    else fmt &= ~HDF_IMAGE;
  }
  SetHeaderItemFormat(Column, fmt);
}

void TReportListView::ResetColumnFormat(int Column) {
  if (Column < 0 || Column >= Columns()->Count() || !HandleAllocated()) return;
  LVCOLUMN col;
  col.mask = LVCF_FMT;
  col.fmt = AlignmentFormat(Column);
  SendMessage(Handle(), LVM_SETCOLUMN, static_cast<WPARAM>(Column), reinterpret_cast<LPARAM>(&col));
}

void TReportListView::SetColumnImage(int Column, int ImageIndex) {
  if (Column < 0 || Column >= Columns()->Count()) return;
  if (HandleAllocated()) {
    LVCOLUMN col;
    col.mask = LVCF_FMT;
    col.fmt = AlignmentFormat(Column);
    if (ImageIndex >= 0) col.fmt |= LVCFMT_IMAGE | (sortIndicator_ == siRight ? LVCFMT_BITMAP_ON_RIGHT : 0);
    SendMessage(Handle(), LVM_SETCOLUMN, static_cast<WPARAM>(Column), reinterpret_cast<LPARAM>(&col));
  }
  Columns()->Items(Column)->SetImageIndex(ImageIndex);
  if (headerImages_ && ImageIndex >= 0 && ImageIndex < headerImages_->Count() && HandleAllocated()) {
    SendMessage(HeaderHandle(), HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(headerImages_));
    LVCOLUMN col;
    col.mask = LVCF_IMAGE;
    col.iImage = ImageIndex;
    SendMessage(Handle(), LVM_SETCOLUMN, static_cast<WPARAM>(Column), reinterpret_cast<LPARAM>(&col));
  }
  UpdateHeaderFormat(Column);
}

void TReportListView::ShowSortIndicator(int Column) {
  if (Column < 0 || Column >= Columns()->Count()) return;
  for (int c = 0; c < Columns()->Count(); ++c) UpdateHeaderFormat(c);
  if (!sortShow_) return;
  if (!sortUpGlyph_->Empty() && !sortDownGlyph_->Empty()) {
    HDITEM hd;
    hd.mask = HDI_FORMAT | HDI_BITMAP;
    hd.hbm = (sortDirection_ == sdAscending ? sortUpGlyph_ : sortDownGlyph_)->Handle();
    hd.fmt = headerOwnerDraw_ ? HDF_OWNERDRAW
                              : AlignmentFormat(Column) | (sortIndicator_ == siRight ? HDF_BITMAP_ON_RIGHT : 0) |
                                    HDF_BITMAP | HDF_STRING;
    if (HWND header = HeaderHandle())
      SendMessage(header, HDM_SETITEM, static_cast<WPARAM>(Column), reinterpret_cast<LPARAM>(&hd));
  } else if (headerImages_) {
    SetColumnImage(Column, sortDirection_ == sdAscending ? 0 : 1);
  }
}

void TReportListView::ClearSortHeader(int Column) {
  if (Column < 0 || Column >= Columns()->Count()) return;
  sortColumn_ = -2;
  for (int c = 0; c < Columns()->Count(); ++c) UpdateHeaderFormat(c);
  SetHeaderOwnerDraw(headerOwnerDraw_);
}

void TReportListView::SetSortShow(bool Value) {
  sortShow_ = Value;
  if (Value) return;
  if (sortColumn_ >= 0 && sortColumn_ < Columns()->Count()) SetColumnImage(sortColumn_, -1);
  sortColumn_ = Columns()->Count() + 1;
}

// ---- Sorting -------------------------------------------------------------------------------------

void TReportListView::ColClick(TListColumn* Column) {
  if (sortShow_ && Column) {
    const int index = Column->Index();
    if (index == lastSortColumn_) SetSortDirection(sortDirection_ == sdAscending ? sdDescending : sdAscending);
    bool enable = true;
    if (OnSortStart) OnSortStart(this, index, enable);
    if (enable) {
      SortByColumn(index);
      if (OnSortDone) OnSortDone(this, index);
    }
  }
  TCustomListView::ColClick(Column);
}

void TReportListView::SetSortColumn(int Value) {
  sortSubItemIndex_ = Value - 1;
  sortColumn_ = Value;
  bool enable = true;
  if (OnSortStart) OnSortStart(this, Value, enable);
  if (enable) {
    SortByColumn(Value);
    if (OnSortDone) OnSortDone(this, Value);
  }
  ShowSortIndicator(Value);
}

void TReportListView::SetSortDirection(TSortDirection Value) {
  sortDirection_ = Value;
  sortSign_ = Value == sdAscending ? 1 : -1;
}

void TReportListView::SortByColumn(int Col) {
  if (Col != lastSortColumn_ && lastSortColumn_ >= 0 && sortShow_) {
    ClearSortHeader(lastSortColumn_);
    SetColumnImage(lastSortColumn_, -1);
    ResetColumnFormat(lastSortColumn_);
  }
  if (Col >= 0 && Col < Columns()->Count()) {
    UpdateHeaderFormat(lastSortColumn_);
    lastSortColumn_ = Col;
    sortColumn_ = Col;
    sortSubItemIndex_ = Col - 1;
    Sort();
    ShowSortIndicator(Col);
  }
  sortColumn_ = lastSortColumn_;
  sortSubItemIndex_ = sortColumn_ - 1;
  if (sortShow_) ShowSortIndicator(sortColumn_);
}

void TReportListView::Sort() {
  CustomSort([this](TListItem* a, TListItem* b, LPARAM) { return CompareListItems(a, b); }, 0);
  if (HWND header = HeaderHandle()) InvalidateRect(header, nullptr, FALSE);
}

void TReportListView::GetFormat(int ACol, TSortStyle& AStyle, String& aPrefix, String& aSuffix) {
  if (OnGetFormat) OnGetFormat(this, ACol, AStyle, aPrefix, aSuffix);
}

void TReportListView::CustCompare(int ACol, const String& str1, const String& str2, int& res) {
  res = 1;
  if (OnCustomCompare) OnCustomCompare(this, ACol, str1, str2, res);
}

void TReportListView::RawCompare(int ACol, int ARow1, int ARow2, int& res) {
  res = 1;
  if (OnRawCompare) OnRawCompare(this, ACol, ARow1, ARow2, res);
}

int TReportListView::CompareListItems(TListItem* Item1, TListItem* Item2) {
  if (!Item1 || !Item2) return 0;
  sortSubItemIndex_ = sortColumn_ - 1;
  sortSign_ = sortDirection_ == sdAscending ? 1 : -1;
  auto textOf = [&](TListItem* it) {
    if (sortColumn_ == 0) return it->Caption();
    if (sortColumn_ - 1 >= 0 && sortColumn_ - 1 < it->SubItems()->Count()) return it->SubItems()->Strings(sortColumn_ - 1);
    return String();
  };
  String a = textOf(Item1), b = textOf(Item2);
  TSortStyle style = ssAlphabetic;
  String prefix, suffix;
  GetFormat(sortSubItemIndex_, style, prefix, suffix);
  for (String* t : {&a, &b}) {
    if (!suffix.empty())
      if (auto at = t->find(suffix); at != String::npos) t->erase(at);
    if (!prefix.empty())
      if (auto at = t->find(prefix); at != String::npos) t->erase(0, at + prefix.size());
  }
  int res = 1;
  switch (style) {
    case ssAutomatic:
      break;
    case ssAlphabetic:
    case ssAlphaCase:
      res = CompareOrdinal(a, b);
      break;
    case ssAlphaNoCase:
      res = CompareOrdinal(UpperAscii(a), UpperAscii(b));
      break;
    case ssNumeric:
    case ssFinancial: {
      double x = 0, y = 0;
      const bool financial = style == ssFinancial;
      res = ReadNumber(a, financial, x) && ReadNumber(b, financial, y) ? Sign(x, y) : 0;
      break;
    }
    case ssDate:
      res = Sign(ReadLocaleDateTime(a), ReadLocaleDateTime(b));
      break;
    case ssShortDateEU:
      res = Sign(ParseShortDateEU(a), ParseShortDateEU(b));
      break;
    case ssShortDateUS:
      res = Sign(ParseShortDateUS(a), ParseShortDateUS(b));
      break;
    case ssCustom:
      res = 0;
      CustCompare(sortSubItemIndex_, a, b, res);
      break;
    case ssRaw:
      res = 0;
      RawCompare(sortSubItemIndex_, Item1->Index(), Item2->Index(), res);
      break;
  }
  if (res == 0 && sortSubItemIndex_ > -1) {
    const int c = CompareText(Item1->Caption(), Item2->Caption());
    res = c > 0 ? 1 : c < 0 ? -1 : 0;
  }
  return sortSign_ * res;
}

// ---- Owner-drawn header and header notifications -------------------------------------------------

void TReportListView::DrawHeaderItem(const DRAWITEMSTRUCT& dis) {
  const int item = static_cast<int>(dis.itemID);
  if (item < 0 || item >= Columns()->Count()) return;
  TCanvas canvas;
  canvas.SetHandle(dis.hDC);
  const std::vector<int> order = ColumnOrderArray();
  const bool last = !order.empty() && order.back() == item;
  const String caption = Columns()->Items(item)->Caption();
  const int scrollX = HandleAllocated() ? GetScrollPos(Handle(), SB_HORZ) : 0;
  TRect r = dis.rcItem;
  if (last) r.Right = scrollX + Width();
  canvas.Brush()->SetColor(headerColor_ == clNone ? clBtnFace : headerColor_);
  canvas.FillRect(r);
  canvas.Brush()->SetStyle(bsClear);
  canvas.Pen()->SetColor(clGray);
  canvas.MoveTo(r.Right - 1, r.Top);
  canvas.LineTo(r.Right - 1, r.Bottom);
  r.Right = dis.rcItem.Right;
  r = TRect{r.Left + 2, r.Top + 1, r.Right - 2, r.Bottom - 1};
  if (last && headerColor_ != clNone && scrollX == 0 && dis.rcItem.Right < Width()) {
    canvas.Brush()->SetColor(headerColor_);
    canvas.FillRect(TRect{dis.rcItem.Right, dis.rcItem.Top, Width(), dis.rcItem.Bottom});
    canvas.Brush()->SetStyle(bsClear);
  }
  const TAlignment a = Columns()->Items(item)->Alignment();
  const UINT align = a == taRightJustify ? DT_RIGHT : a == taCenter ? DT_CENTER : DT_LEFT;
  const int columnImage = Columns()->Items(item)->ImageIndex();
  if (headerImages_ && columnImage >= 0 && !sortShow_) {
    headerImages_->Draw(&canvas, r.Left, r.Top, columnImage, true);
    r.Left += 16;
  }
  const bool sorted = item == sortColumn_ && sortColumn_ != -2 && sortShow_;
  if (sorted) {
    if (sortIndicator_ == siLeft) r.Left += 16;
    else r.Right -= 16;
  }
  canvas.Font()->Assign(headerFont_.get());
  const HDC dc = dis.hDC;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(canvas.Font()->Color()));
  SelectObject(dc, canvas.Font()->Handle());
  int textWidth = 0;
  if (Holds(caption, "</")) {
    String anchor, plain;
    int mw = 0, mh = 0;
    DrawMarkupSimple(&canvas, caption, r, SmallImages(), 0, 0, false, false, false, false, true, 0, urlColor_, anchor,
                     plain, mw, mh);
    textWidth = mw;
  } else {
    RECT tr = r;
    if (Holds(caption, "\r")) {
      DrawText(dc, std::string_view(caption), -1, &tr, align);
    } else {
      DRAWTEXTPARAMS params;
      DrawTextEx(dc, std::string_view(caption), -1, &tr, align | DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER, &params);
    }
    textWidth = canvas.TextWidth(caption);
  }
  if (sortIndicator_ == siRight) r.Right = std::min(r.Left + textWidth, r.Right);
  const int glyphLeft = sortIndicator_ == siLeft ? r.Left - 16 : r.Right;
  if (sorted) {
    if (!sortUpGlyph_->Empty() && !sortDownGlyph_->Empty()) {
      const int h = sortDownGlyph_->Height();
      const int offset = h < headerHeight_ ? (headerHeight_ - h) >> 1 : 0;
      for (TBitmap* g : {sortUpGlyph_.get(), sortDownGlyph_.get()}) {
        g->SetTransparentMode(tmAuto);
        g->SetTransparent(true);
      }
      canvas.Draw(glyphLeft, r.Top + offset, sortDirection_ == sdAscending ? sortDownGlyph_.get() : sortUpGlyph_.get());
    } else if (headerImages_) {
      const int h = headerImages_->Height();
      const int offset = h < headerHeight_ ? (headerHeight_ - h) >> 1 : 0;
      headerImages_->Draw(&canvas, glyphLeft, r.Top + offset, sortDirection_ == sdAscending ? 0 : 1, true);
    }
  }
  canvas.SetHandle(HDC());
}

bool TReportListView::HeaderNotify(TMessage& Message) {
  auto* hdr = reinterpret_cast<NMHDR*>(Message.LParam);
  if (!hdr || !HandleAllocated() || hdr->hwndFrom != HeaderHandle()) return false;
  auto* nm = reinterpret_cast<NMHEADER*>(Message.LParam);
  switch (hdr->code) {
    case HDN_BEGINTRACK:
      if (OnStartColumnTrack) {
        bool allow = true;
        OnStartColumnTrack(this, nm->iItem, allow);
        if (!allow) {
          Message.Result = 1;
          return true;
        }
      }
      headerTracking_ = true;
      return false;
    case HDN_ENDTRACK: {
      const int column = nm->iItem;
      if (OnEndColumnTrack) {
        headerTracking_ = false;
        OnEndColumnTrack(this, column);
      }
      headerTracking_ = false;
      ShowSortIndicator(sortColumn_);
      SetHeaderOwnerDraw(headerOwnerDraw_);
      for (int c = 0; c < Columns()->Count(); ++c) ResetColumnFormat(c);
      if (OnColumnSized) OnColumnSized(this, column);
      SetHeaderOwnerDraw(headerOwnerDraw_);
      ShowSortIndicator(sortColumn_);
      ResetColumnFormat(column);
      for (int c = 0; c < Columns()->Count(); ++c) ResetColumnFormat(c);
      return false;
    }
    case HDN_DIVIDERDBLCLICK:
    case HDN_ITEMCHANGED: {
      if (hdr->code == HDN_ITEMCHANGED && headerTracking_) return false;
      headerTracking_ = true;
      for (int c = 0; c < Columns()->Count(); ++c) UpdateHeaderFormat(c);
      if (detailView_->Visible()) Invalidate();
      ShowSortIndicator(sortColumn_);
      // A changed column gives the last one its new share of the width.
      TCustomListView::WndProc(Message);
      if (columnSize_->Stretch()) StretchRightColumn();
      headerTracking_ = false;
      return true;
    }
    case NM_RCLICK: {
      POINT p{};
      GetCursorPos(&p);
      pl::ScreenToClient(Handle(), &p);
      HDHITTESTINFO hi;
      hi.pt = {p.X + GetScrollPos(Handle(), SB_HORZ), p.Y};
      SendMessage(HeaderHandle(), HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi));
      if (OnColumnRClick) OnColumnRClick(this, hi.iItem);
      return false;
    }
    default:
      return false;
  }
}

}  // namespace pl::listview
