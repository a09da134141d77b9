// TReportListView: the stretched last column, auto-sizing, column widths in an ini file or the
// registry stand-in, and moving and swapping rows and display columns.
#include <algorithm>
#include <memory>

#include "listview/CellRichEdit.h"
#include "listview/ReportList.h"
#include "platform/core/Format.h"
#include "platform/core/IniFiles.h"
#include "platform/win/Window.h"

namespace pl::listview {

namespace {

constexpr int kMaxStoredWidth = 32767;

std::unique_ptr<TCustomIniFile> OpenStorage(const TColumnSize& Size) {
  if (Size.Storage() == stRegistry) return std::make_unique<TRegistryIniFile>(Size.Key());
  return std::make_unique<TIniFile>(Size.Key());
}

}  // namespace

void TColumnSize::SetStretch(bool Value) {
  stretch_ = Value;
  if (owner_ && !(owner_->ComponentState() & csLoading)) owner_->StretchRightColumn();
}

void TReportListView::StretchRightColumn() {
  const int n = Columns()->Count();
  if (n == 0 || !columnSize_->Stretch()) return;
  const int client = ClientWidth();
  if (n == 1) {
    Columns()->Items(0)->SetWidth(client);
    return;
  }
  int w = client;
  for (int c = 0; c < n - 1; ++c) w -= Columns()->Items(c)->Width();
  if (w > 0 && Columns()->Items(n - 1)->Width() != w - 1) Columns()->Items(n - 1)->SetWidth(w - 1);
}

void TReportListView::AutoSizeColumn(int i) {
  if (Items()->Count() == 0 || i < 0 || i >= Columns()->Count()) return;
  const int sub = i - 1;
  const HDC dc = GetDC(HandleAllocated() ? Handle() : HWND());
  if (!dc) return;
  TCanvas canvas;
  canvas.SetHandle(dc);
  int widest = 0;
  for (int r = 0; r < Items()->Count(); ++r) {
    TListItem* item = Items()->Item(r);
    String t = sub == -1 ? item->Caption() : sub < item->SubItems()->Count() ? item->SubItems()->Strings(sub) : String();
    if (t.find("{\\") != String::npos) {
      ItemToRich(r, sub, RichEdit());
      t = RichEdit()->PlainText();
    }
    canvas.Font()->Assign(Font());  // the list's own font, before the handler's changes
    DrawItemProp(r, sub, TOwnerDrawState{}, canvas.Brush(), canvas.Font(), t);
    int w = canvas.TextWidth(t);
    if (t.find("</") != String::npos) {
      String anchor, plain;
      int mw = 0, mh = 0;
      DrawMarkupSimple(&canvas, t, TRect{0, 0, 65535, 65535}, SmallImages(), 0, 0, false, true, false, false, true, 0,
                       urlColor_, anchor, plain, mw, mh);
      w = mw;
    }
    if (TCustomImageList* images = SmallImages()) {
      const int image = sub == -1 ? item->ImageIndex() : GetSubItemImage(r, sub);
      if (image != -1) w += images->Width();
    }
    if (sub == -1 && Checkboxes()) w += 16;
    widest = std::max(widest, w);
  }
  canvas.SetHandle(HDC());
  ReleaseDC(HandleAllocated() ? Handle() : HWND(), dc);
  Columns()->Items(i)->SetWidth(widest + 10);
}

void TReportListView::AutoSizeColumns() {
  if (Columns()->Count() == 0) return;
  const bool redraw = HandleAllocated();
  if (redraw) SendMessage(Handle(), WM_SETREDRAW, FALSE);
  for (int c = 0; c < Columns()->Count(); ++c) AutoSizeColumn(c);
  if (redraw) {
    SendMessage(Handle(), WM_SETREDRAW, TRUE);
    Invalidate();
  }
}

void TReportListView::LoadColumnSizes() {
  const TColumnSize& cs = *columnSize_;
  if (!cs.Save() || cs.Key().empty() || cs.Section().empty() || (ComponentState() & csDesigning)) return;
  std::unique_ptr<TCustomIniFile> ini = OpenStorage(cs);
  for (int c = 0; c < Columns()->Count(); ++c) {
    const int w = ini->ReadInteger(cs.Section(), "col" + IntToStr(c), -1);
    // A hand-edited file may hold anything: keep the widths a list can show.
    if (w != -1) Columns()->Items(c)->SetWidth(std::clamp(w, 0, kMaxStoredWidth));
  }
}

void TReportListView::SaveColumnSizes() {
  const TColumnSize& cs = *columnSize_;
  if (!cs.Save() || cs.Key().empty() || cs.Section().empty() || (ComponentState() & csDesigning)) return;
  std::unique_ptr<TCustomIniFile> ini = OpenStorage(cs);
  for (int c = 0; c < Columns()->Count(); ++c)
    ini->WriteInteger(cs.Section(), "col" + IntToStr(c), Columns()->Items(c)->Width());
}

void TReportListView::SwapItems(int aIdx1, int aIdx2) {
  const int n = Items()->Count();
  if (aIdx1 < 0 || aIdx2 < 0 || aIdx1 >= n || aIdx2 >= n || aIdx1 == aIdx2) return;
  TListItems scratch(nullptr);
  TListItem* temp = scratch.Add();
  temp->Assign(Items()->Item(aIdx1));
  Items()->Item(aIdx1)->Assign(Items()->Item(aIdx2));
  Items()->Item(aIdx2)->Assign(temp);
}

void TReportListView::MoveItem(int aIdx1, int aIdx2) {
  const int n = Items()->Count();
  if (aIdx1 == aIdx2 || aIdx1 < 0 || aIdx1 >= n || aIdx2 < -1 || aIdx2 >= n) return;
  TListItem* source = Items()->Item(aIdx1);
  const bool selected = source->Selected(), checked = source->Checked();
  source->SetSelected(false);
  TListItems scratch(nullptr);
  TListItem* copy = scratch.Add();
  copy->Assign(source);
  Items()->Delete(aIdx1);
  TListItem* target = aIdx2 == -1 ? Items()->Add() : Items()->Insert(aIdx2);
  target->Assign(copy);
  target->SetSelected(selected);
  target->SetChecked(checked);
  target->SetFocused(true);
}

int TReportListView::IndexOfColumn(int DisplIndex) {
  const std::vector<int> order = ColumnOrder();
  if (DisplIndex < 0 || DisplIndex >= static_cast<int>(order.size())) return -1;
  return order[static_cast<size_t>(DisplIndex)];
}

void TReportListView::SwapColumns(int aIdx1, int aIdx2) {
  const int n = Columns()->Count();
  if (aIdx1 == aIdx2 || aIdx1 < 0 || aIdx2 < 0 || aIdx1 >= n || aIdx2 >= n) return;
  std::vector<int> order = ColumnOrder();
  std::swap(order[static_cast<size_t>(aIdx1)], order[static_cast<size_t>(aIdx2)]);
  SetColumnOrder(order);
  Repaint();
}

void TReportListView::MoveColumn(int aIdx1, int aIdx2) {
  const int n = Columns()->Count();
  if (aIdx1 == aIdx2 || aIdx1 < 0 || aIdx2 < 0 || aIdx1 >= n || aIdx2 >= n) return;
  std::vector<int> order = ColumnOrder();
  const int moving = order[static_cast<size_t>(aIdx1)];
  order.erase(order.begin() + aIdx1);
  order.insert(order.begin() + aIdx2, moving);
  SetColumnOrder(order);
  Repaint();
}

}  // namespace pl::listview
