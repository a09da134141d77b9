// TReportListView: row drawing (cells by kind, check boxes, images, selection and focus, links,
// the detail line), rich-text cells, and the window procedure.
#include <algorithm>

#include "listview/CellRichEdit.h"
#include "listview/ReportList.h"
#include "listview/RlvUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/gfx/GdiText.h"
#include "platform/win/Window.h"

namespace pl::listview {

namespace {

constexpr int kMaxColumns = 256;

bool Holds(const String& S, std::string_view Part) { return S.find(Part) != String::npos; }
bool StartsWith(const String& S, std::string_view Part) { return S.compare(0, Part.size(), Part) == 0; }

enum TCellKind { ckRichText, ckProgress, ckPlain, ckMarkup };

TCellKind KindOf(const String& S) {
  if (StartsWith(S, "{\\")) return ckRichText;
  if (StartsWith(S, "{|")) return ckProgress;
  if (Holds(S, "</")) return ckMarkup;
  return ckPlain;
}

bool IsLinkText(const String& S) { return (Holds(S, "://") || Holds(S, "mailto:")) && !Holds(S, "</"); }

}  // namespace

std::vector<int> TReportListView::ColumnOrderArray() {
  std::vector<int> order = ColumnOrder();
  if (order.size() > kMaxColumns) order.resize(kMaxColumns);
  return order;
}

int TReportListView::ColumnWidthAt(int Column) {
  if (!HandleAllocated()) return Columns()->Items(Column)->Width();
  return static_cast<int>(SendMessage(Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(Column)));
}

UINT TReportListView::CellTextFlags(const String& S, int Column) {
  UINT flags = DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;
  if (!Holds(S, "\r")) flags |= DT_END_ELLIPSIS;
  flags |= wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
  flags |= vAlignFlag_;
  const TAlignment a = Columns()->Items(Column)->Alignment();
  flags |= a == taRightJustify ? DT_RIGHT : a == taCenter ? DT_CENTER : DT_LEFT;
  return flags;
}

void TReportListView::DrawItemProp(int ItemIndex, int SubItemIndex, TOwnerDrawState AState, TBrush* ABrush,
                                   TFont* AFont, const String& ItemText) {
  if (OnDrawItemProp) OnDrawItemProp(this, ItemIndex, SubItemIndex, AState, ABrush, AFont, ItemText);
}

void TReportListView::DrawListItem(int Index, TRect Rect, TOwnerDrawState State) {
  if (Index < 0 || Index >= Items()->Count() || !drawCanvas_.HandleAllocated()) return;
  TListItem* item = Items()->Item(Index);
  const std::vector<int> order = ColumnOrderArray();
  if (GridLines()) Rect = TRect{Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1};
  const TRect rowRect = Rect;
  TFont rowFont;
  rowFont.Assign(drawCanvas_.Font());
  TBrush rowBrush;
  rowBrush.Assign(drawCanvas_.Brush());
  TRect work = rowRect;
  if (detailView_->Visible()) work.Bottom = work.Top + itemHeight_ - detailView_->Height();
  if (!wallpaper_->Empty()) {
    // The wallpaper, tiled from the client's origin, shows through the cells left unfilled.
    const HDC dc = drawCanvas_.Handle();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rowRect.Left, rowRect.Top, rowRect.Right, rowRect.Bottom);
    const int w = std::max(1, wallpaper_->Width()), h = std::max(1, wallpaper_->Height());
    auto floorTo = [](int v, int step) { return v >= 0 ? v / step * step : -((-v + step - 1) / step) * step; };
    for (int y = floorTo(rowRect.Top, h); y < rowRect.Bottom; y += h)
      for (int x = floorTo(rowRect.Left, w); x < rowRect.Right; x += w) drawCanvas_.Draw(x, y, wallpaper_.get());
    RestoreDC(dc, saved);
  }
  int right = rowRect.Left;
  int selLeft = rowRect.Left, selWidth = 0;
  int left = rowRect.Left;
  for (int p = 0; p < static_cast<int>(order.size()); ++p) {
    const int col = order[static_cast<size_t>(p)];
    const int width = ColumnWidthAt(col);
    if (col == columnIndex_) selLeft = left, selWidth = width;
    int cellRight = left + width;
    DrawCell(Index, p, col, TRect{left, rowRect.Top, left + width, rowRect.Bottom}, work, State, columnIndex_,
             cellRight);
    drawCanvas_.Font()->Assign(&rowFont);
    drawCanvas_.Brush()->Assign(&rowBrush);
    left += width;
    right = left;
  }
  if (detailView_->Visible()) DrawDetailLine(Index, item, rowRect, right, State);
  drawCanvas_.Font()->Assign(spareFont_.get());
  if (State.Contains(odFocused) && State.Contains(odSelected) && Focused()) {
    RECT focus = RowSelect() ? RECT(rowRect) : RECT{selLeft, rowRect.Top, selLeft + selWidth, rowRect.Bottom};
    DrawFocusRect(drawCanvas_.Handle(), &focus);
  }
  if (OnDrawItem) OnDrawItem(this, &drawCanvas_, Index, rowRect, State);
}

void TReportListView::DrawCell(int Index, int p, int col, const TRect& Cell, const TRect& Work,
                               TOwnerDrawState State, int SelCol, int& CellRight) {
  TListItem* item = Items()->Item(Index);
  TCanvas& cv = drawCanvas_;
  const int sub = col - 1;
  String s;
  cv.Font()->Assign(Font());
  cv.Brush()->SetBitmap(nullptr);  // cells fill with colours; the row drew the wallpaper
  cv.Brush()->SetColor(Color());
  if (sub < item->SubItems()->Count()) s = sub == -1 ? item->Caption() : item->SubItems()->Strings(sub);
  DrawItemProp(Index, sub, State, cv.Brush(), cv.Font(), s);
  const bool selected = State.Contains(odSelected);
  // Highlight: the selected cell (sub-item selection; SelCol is a logical column, so moved
  // columns highlight the cell that was clicked), every cell with row select, else the first.
  bool highlighted = false;
  if (selected && (Focused() || !HideSelection())) {
    if (((subItemSelect_ || subItemEdit_) && col == SelCol) || RowSelect() || (p == 0 && !subItemSelect_)) {
      cv.Brush()->SetColor(selectionColor_);
      cv.Font()->SetColor(selectionTextColor_);
      highlighted = true;
    }
  }
  if (urlShow_ && (!selected || !RowSelect()) && IsLinkText(s)) {
    TFontStyles st = cv.Font()->Style();
    st.Include(fsUnderline);
    cv.Font()->SetStyle(st);
    cv.Font()->SetColor(selected ? selectionTextColor_ : urlColor_);
  }
  if (urlShow_ && !urlFull_ && !Holds(s, "</")) {
    if (auto at = s.find("://"); at != String::npos) s.erase(0, at + 3);
    if (auto at = s.find("mailto:"); at != String::npos) s.erase(0, at + 7);
  }
  TRect r{Cell.Left, Work.Top, Cell.Right, Work.Bottom};
  CellRight = r.Right;
  const HDC dc = cv.Handle();
  cv.Pen()->SetColor(cv.Brush()->Color());
  if (wallpaper_->Empty() || highlighted) {
    SetBkMode(dc, OPAQUE);
    cv.FillRect(TRect{r.Left, Cell.Top, r.Right - (GridLines() ? 1 : 0), Cell.Bottom});
  } else {
    SetBkMode(dc, TRANSPARENT);
  }
  const int columnLeft = r.Left;
  if (p == 0 && Checkboxes()) {
    if (!checkTrueGlyph_->Empty() && !checkFalseGlyph_->Empty()) {
      TBitmap* glyph = item->Checked() ? checkTrueGlyph_.get() : checkFalseGlyph_.get();
      int top = r.Top;
      if (vAlignment_ == vtaCenter && glyph->Height() < r.Height()) top += (r.Height() - glyph->Height()) >> 1;
      if (vAlignment_ == vtaBottom) top = r.Bottom - glyph->Height();
      for (TBitmap* g : {checkTrueGlyph_.get(), checkFalseGlyph_.get()}) {
        g->SetTransparentMode(tmAuto);
        g->SetTransparent(true);
      }
      cv.Draw(r.Left + 2, top, glyph);
      r.Left += checkTrueGlyph_->Width() + 4;
    } else {
      RECT box{r.Left, r.Top, r.Left + 14, r.Top + 14};
      if (vAlignment_ == vtaCenter && r.Height() > 14) box.Top += (r.Height() - 14) >> 1;
      if (vAlignment_ == vtaBottom) box.Top = r.Bottom - 14;
      box.Bottom = box.Top + 14;
      box.Left += 2, box.Right += 2;
      DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (item->Checked() ? DFCS_CHECKED : 0));
      r.Left += 18;
    }
  }
  TCustomImageList* images = SmallImages();
  if (images && sub < item->SubItems()->Count()) {
    const int image = sub == -1 ? item->ImageIndex() : (subImages_ ? GetSubItemImage(Index, sub) : -1);
    if (image >= 0 && image <= 65534) {
      int y = Work.Top;
      const int rowHeight = Work.Height();
      if (rowHeight > images->Height()) {
        if (vAlignment_ == vtaCenter) y += (rowHeight - images->Height()) / 2;
        if (vAlignment_ == vtaBottom) y = Work.Bottom - images->Height();
      }
      int x = columnLeft;
      const TAlignment a = Columns()->Items(col)->Alignment();
      const int colWidth = Cell.Width();
      if (a == taRightJustify) x = columnLeft + colWidth - images->Width() - cv.TextWidth(s) - 2;
      if (a == taCenter) x += (colWidth - images->Width() - cv.TextWidth(s)) / 2;
      images->Draw(&cv, x + ((p == 0 && Checkboxes()) ? 18 : 2), y, image, true);
      r.Left += images->Width() + 2;
    }
  }
  TRect text = r;
  if (p == 0) text.Left += 16 * GetItemIndent(Index, sub);
  switch (KindOf(s)) {
    case ckRichText:
      DrawRTFCell(Index, sub, r, &cv);
      return;
    case ckProgress: {
      int value = 0;
      if (TryStrToInt(std::string_view(s).substr(2), value)) {
        TProgressSettings& ps = *progressSettings_;
        DrawProgressCell(&cv, r, ps.ColorFrom(), ps.FontColorFrom(), ps.ColorTo(), ps.FontColorTo(), value,
                         ps.ValueFormat(), ps.ShowValue());
        return;
      }
      break;  // not a number: shown as its text
    }
    case ckMarkup: {
      text.Left += 2;
      String anchor, plain, focus;
      int mw = 0, mh = 0, anchors = 0, under = -1;
      TRect anchorRect;
      DrawMarkupText(&cv, s, text, images, 0, 0, -1, -1, 1, false, false, false, false, true, false, wordWrap_, 0,
                     urlColor_, clNone, clNone, clGray, anchor, plain, focus, mw, mh, anchors, under, anchorRect,
                     pictureCache_.get(), pictureContainer_, 0, 0);
      return;
    }
    case ckPlain:
      break;
  }
  DRAWTEXTPARAMS params;
  params.iTabLength = 0;
  params.iLeftMargin = 2;
  params.iRightMargin = 2;
  RECT tr = text;
  SetTextColor(dc, ColorToRGB(cv.Font()->Color()));
  cv.Font()->Handle();
  SelectObject(dc, cv.Font()->Handle());
  DrawTextEx(dc, std::string_view(s), -1, &tr, CellTextFlags(s, col), &params);
}

void TReportListView::DrawDetailLine(int Index, TListItem* Item, const TRect& RowRect, int Right,
                                     TOwnerDrawState State) {
  TCanvas& cv = drawCanvas_;
  cv.Font()->Assign(detailView_->Font());
  if (State.Contains(odSelected)) cv.Font()->SetColor(selectionTextColor_);
  TRect r{RowRect.Left, RowRect.Top + itemHeight_ - detailView_->Height(), Right, RowRect.Bottom};
  if (detailView_->SplitLine()) {
    cv.Pen()->SetColor(clBlack);
    cv.MoveTo(r.Left, r.Top);
    cv.LineTo(r.Right, r.Top);
    ++r.Top;
  }
  r.Left += detailView_->Indent();
  const int column = detailView_->Column();
  String s = column == 0 ? Item->Caption()
                         : column <= Item->SubItems()->Count() ? Item->SubItems()->Strings(column - 1) : String();
  cv.Brush()->SetColor(Color());
  if (OnDrawDetailProp) OnDrawDetailProp(this, Index, State, cv.Brush(), cv.Font(), s);
  if (cv.Brush()->Color() != Color()) {
    cv.Pen()->SetColor(cv.Brush()->Color());
    cv.FillRect(r);
  }
  if (Holds(s, "</")) {
    String anchor, plain, focus;
    int mw = 0, mh = 0, anchors = 0, under = -1;
    TRect anchorRect;
    DrawMarkupText(&cv, s, r, SmallImages(), 0, 0, -1, -1, 1, false, false, false, false, true, false, wordWrap_, 0,
                   urlColor_, clNone, clNone, clGray, anchor, plain, focus, mw, mh, anchors, under, anchorRect,
                   pictureCache_.get(), pictureContainer_, 0, 0);
  } else if (StartsWith(s, "{\\")) {
    DrawRTFCell(Index, column - 1, r, &cv);
  } else {
    const HDC dc = cv.Handle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(cv.Font()->Color()));
    SelectObject(dc, cv.Font()->Handle());
    RECT tr = r;
    DRAWTEXTPARAMS params;
    DrawTextEx(dc, std::string_view(s), -1, &tr, DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK, &params);
  }
}

// ---- Rich-text cells -----------------------------------------------------------------------------

TCellRichEdit* TReportListView::RichEdit() {
  if (!richEdit_) {
    richEdit_ = TComponent::Create<TCellRichEdit>(this);
    richEdit_->SetVisible(false);
    richEdit_->SetBounds(0, 0, 0, Height());
  }
  if (HandleAllocated() && richEdit_->Parent() != this) richEdit_->SetParent(this);
  richEdit_->HandleNeeded();
  return richEdit_;
}

void TReportListView::ItemToRich(int itemindex, int subitemindex, TCellRichEdit* RichEditor) {
  if (!RichEditor || itemindex < 0 || itemindex >= Items()->Count()) return;
  const String s = GetTextAtColRow(subitemindex + 1, itemindex);
  if (s.empty()) RichEditor->Clear();
  else RichEditor->LoadRTF(s);
}

void TReportListView::RichToItem(int itemindex, int subitemindex, TCellRichEdit* RichEditor) {
  if (!RichEditor || itemindex < 0 || itemindex >= Items()->Count()) return;
  TListItem* item = Items()->Item(itemindex);
  const String s = RichEditor->SaveRTF();
  if (subitemindex < 0) item->SetCaption(s);
  else if (subitemindex < item->SubItems()->Count()) item->SubItems()->SetStrings(subitemindex, s);
}

void TReportListView::DrawRTFCell(int ItemIndex, int Column, TRect Rect, TCanvas* Canvas) {
  TCellRichEdit* rich = RichEdit();
  ItemToRich(ItemIndex, Column, rich);
  TColor background = Color();
  const bool selected = ItemIndex >= 0 && ItemIndex < Items()->Count() && Items()->Item(ItemIndex)->Selected();
  if (selected && !selectionRTFKeep_ && Canvas == &drawCanvas_) {
    // The whole text takes the selection colour, however long it is.
    SendMessage(rich->Handle(), EM_SETSEL, 0, -1);
    rich->SetSelColor(selectionTextColor_);
    background = selectionColor_;
  }
  rich->SetBackgroundColor(background);
  const HDC dc = Canvas->Handle();
  POINT corners[2] = {{Rect.Left, Rect.Top}, {Rect.Right, Rect.Bottom}};
  LPtoDP(dc, corners, 2);
  const int logX = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
  const int logY = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
  POINT margin{2, 0};
  LPtoDP(dc, &margin, 1);
  const int m = margin.X * logX / 96;
  const int L = corners[0].X, T = corners[0].Y, R = corners[1].X, B = corners[1].Y;
  FORMATRANGE fr;
  fr.rc.Left = static_cast<int>(Round((L + m) / static_cast<double>(logX) * 1440));
  fr.rc.Top = static_cast<int>(Round((T + m) / static_cast<double>(logY) * 1440));
  fr.rc.Right = fr.rc.Left + static_cast<int>(Round((R - L) / static_cast<double>(logX) * 1440));
  fr.rc.Bottom = fr.rc.Top + static_cast<int>(Round((B - T) / static_cast<double>(logY) * 1440));
  fr.rcPage = fr.rc;
  fr.chrg.cpMin = 0;
  fr.chrg.cpMax = -1;
  fr.hdc = fr.hdcTarget = dc;
  const int mode = GetMapMode(dc);
  SetMapMode(dc, MM_TEXT);
  SendMessage(rich->Handle(), EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&fr));
  SendMessage(rich->Handle(), EM_FORMATRANGE, 0, 0);
  SetMapMode(dc, mode);
}

// ---- Window procedure ----------------------------------------------------------------------------

void TReportListView::WndProc(TMessage& Message) {
  if (InputMessage(Message)) return;
  switch (Message.Msg) {
    case CN_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
      if (!dis || dis->CtlType != ODT_LISTVIEW) break;
      TOwnerDrawState state;
      if (dis->itemState & ODS_SELECTED) state.Include(odSelected);
      if (dis->itemState & ODS_GRAYED) state.Include(odGrayed);
      if (dis->itemState & ODS_DISABLED) state.Include(odDisabled);
      if (dis->itemState & ODS_CHECKED) state.Include(odChecked);
      if (dis->itemState & ODS_FOCUS) state.Include(odFocused);
      drawCanvas_.SetHandle(dis->hDC);
      const int saved = SaveDC(dis->hDC);
      drawCanvas_.Font()->Assign(Font());
      drawCanvas_.Brush()->Assign(Brush());
      const int index = static_cast<int>(dis->itemID);
      try {
        if (index >= 0 && state.Contains(odSelected)) {
          drawCanvas_.Brush()->SetColor(selectionColor_);
          drawCanvas_.Font()->SetColor(selectionTextColor_);
        }
        if (index < 0) drawCanvas_.FillRect(dis->rcItem);
        else DrawListItem(index, dis->rcItem, state);
      } catch (...) {
        RestoreDC(dis->hDC, saved);
        drawCanvas_.SetHandle(HDC());
        throw;
      }
      RestoreDC(dis->hDC, saved);
      drawCanvas_.SetHandle(HDC());
      Message.Result = TRUE;
      return;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
      if (dis && dis->CtlType == ODT_HEADER && HandleAllocated() && dis->hwndItem == HeaderHandle()) {
        DrawHeaderItem(*dis);
        Message.Result = 1;
        return;
      }
      break;
    }
    case WM_NOTIFY:
      if (HeaderNotify(Message)) return;
      break;
    case WM_SIZE: {
      const int sortColumn = sortColumn_;
      TCustomListView::WndProc(Message);
      ShowSortIndicator(sortColumn);
      if (columnSize_->Stretch()) StretchRightColumn();
      return;
    }
    default:
      break;
  }
  TCustomListView::WndProc(Message);
}

}  // namespace pl::listview
