// TReportListView: construction and window life cycle, cell addressing, item measuring, update
// nesting, versions, and the settings objects.
#include <algorithm>

#include "listview/CellRichEdit.h"
#include "listview/ReportList.h"
#include "platform/core/Format.h"
#include "platform/win/Window.h"

namespace pl::listview {

// ---- TProgressSettings ---------------------------------------------------------------------------

void TProgressSettings::Changed() {
  if (OnChange) OnChange(this);
}
void TProgressSettings::SetColorFrom(TColor Value) { colorFrom_ = Value, Changed(); }
void TProgressSettings::SetFontColorFrom(TColor Value) { fontColorFrom_ = Value, Changed(); }
void TProgressSettings::SetColorTo(TColor Value) { colorTo_ = Value, Changed(); }
void TProgressSettings::SetFontColorTo(TColor Value) { fontColorTo_ = Value, Changed(); }
void TProgressSettings::SetShowValue(bool Value) {
  if (showValue_ == Value) return;
  showValue_ = Value;
  Changed();
}
void TProgressSettings::SetValueFormat(const String& Value) {
  if (valueFormat_ == Value) return;
  valueFormat_ = Value;
  Changed();
}

void TProgressSettings::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TProgressSettings*>(Source);
  if (!src) return TPersistent::Assign(Source);
  SetColorTo(src->colorTo_);
  SetFontColorTo(src->fontColorTo_);
  SetColorFrom(src->colorFrom_);
  SetFontColorFrom(src->fontColorFrom_);
  SetShowValue(src->showValue_);
}

// ---- TDetails ------------------------------------------------------------------------------------

TDetails::TDetails(TReportListView* AOwner) : owner_(AOwner), font_(std::make_unique<TFont>()) {
  font_->SetColor(clBlue);
  font_->OnChange = [this](TObject*) { Changed(); };
}
TDetails::~TDetails() = default;

void TDetails::Changed() {
  if (owner_ && owner_->HandleAllocated()) owner_->Invalidate();
}
void TDetails::SetVisible(bool Value) {
  if (visible_ == Value) return;
  visible_ = Value;
  Changed();
}
void TDetails::SetColumn(int Value) {
  if (column_ == Value || Value < 0) return;
  column_ = Value;
  Changed();
}
void TDetails::SetHeight(int Value) {
  if (height_ == Value || Value < 0) return;
  height_ = Value;
  Changed();
}
void TDetails::SetIndent(int Value) {
  if (indent_ == Value) return;
  indent_ = Value;
  Changed();
}
void TDetails::SetSplitLine(bool Value) {
  if (splitLine_ == Value) return;
  splitLine_ = Value;
  Changed();
}

// ---- TReportListView: life cycle -----------------------------------------------------------------

TReportListView::TReportListView(TComponent* AOwner)
    : TCustomListView(AOwner),
      spareFont_(std::make_unique<TFont>()),
      spareBrush_(std::make_unique<TBrush>()),
      printSettings_(std::make_unique<TPrintsettings>()),
      htmlSettings_(std::make_unique<THTMLSettings>()),
      detailView_(std::make_unique<TDetails>(this)),
      pictureCache_(std::make_unique<THTMLPictureCache>()),
      progressSettings_(std::make_unique<TProgressSettings>()),
      wallpaper_(std::make_unique<TBitmap>()),
      columnSize_(std::make_unique<TColumnSize>(this)),
      sortUpGlyph_(std::make_unique<TBitmap>()),
      sortDownGlyph_(std::make_unique<TBitmap>()),
      checkTrueGlyph_(std::make_unique<TBitmap>()),
      checkFalseGlyph_(std::make_unique<TBitmap>()),
      headerFont_(std::make_unique<TFont>()),
      headerHeightFont_(std::make_unique<TFont>()) {
  drawCanvas_.SetControl(this);
  wallpaper_->OnChange = [this](TObject*) { ApplyWallpaper(); };
  headerFont_->OnChange = [this](TObject*) { UpdateHeaderFont(); };
}

TReportListView::~TReportListView() {
  // Widths go to the ini file or registry; a failure there must not escape a destructor.
  try {
    SaveColumnSizes();
  } catch (...) {
  }
}

void TReportListView::CreateWnd() {
  TCustomListView::CreateWnd();
  if (headerImages_ && HeaderHandle())
    SendMessage(HeaderHandle(), HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(headerImages_));
  // The new window's own hover time is the list's; the filter time-out is stored, not sent.
  hoverTime_ = static_cast<int>(SendMessage(Handle(), LVM_GETHOVERTIME, 0, 0));
  filterTimeOut_ = 500;
  SetExStyle(LVS_EX_INFOTIP, false);
  if (headerDragDrop_) SetExStyle(LVS_EX_HEADERDRAGDROP, true);
  RemeasureRows();
  SetHeaderHeight(headerHeight_);
  ApplyWallpaper();
}

void TReportListView::DestroyWnd() {
  // The rich edit's window goes with ours; the control makes a new one on its next use.
  TCustomListView::DestroyWnd();
}

void TReportListView::Loaded() {
  TCustomListView::Loaded();
  ReOrganize();
  ApplyWallpaper();
  SetHeaderHeight(headerHeight_);
  const bool ownerDraw = headerOwnerDraw_;
  SetHeaderOwnerDraw(true);
  ResetColumnFormat(0);
  SetHeaderOwnerDraw(ownerDraw);
  for (int c = 0; c < Columns()->Count(); ++c) UpdateHeaderFormat(c);
}

void TReportListView::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomListView::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == headerImages_) headerImages_ = nullptr;
  if (AComponent == pictureContainer_) pictureContainer_ = nullptr;
  if (AComponent == richEdit_) richEdit_ = nullptr;
  if (AComponent == SmallImages()) SetSmallImages(nullptr);
}

void TReportListView::SetPictureContainer(TPictureContainer* Value) {
  pictureContainer_ = Value;
  if (Value) Value->FreeNotification(this);
  Invalidate();
}

void TReportListView::ApplyWallpaper() {
  Brush()->SetBitmap(nullptr);
  if (!HandleAllocated()) return;
  if (wallpaper_->Empty()) {
    SendMessage(Handle(), LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    Brush()->SetColor(Color());
  } else {
    SendMessage(Handle(), LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(0xFFFFFFFFu));
    Brush()->SetBitmap(wallpaper_.get());
  }
  Invalidate();
}

// ---- Cells ---------------------------------------------------------------------------------------

void TReportListView::SetTextAtColRow(int c, int r, const String& s) {
  if (c < 0 || r < 0 || c >= Columns()->Count() || r >= Items()->Count()) return;
  TListItem* item = Items()->Item(r);
  if (c == 0) {
    item->SetCaption(s);
    return;
  }
  TStrings* subs = item->SubItems();
  subs->BeginUpdate();
  while (subs->Count() < c) subs->Add("");
  subs->SetStrings(c - 1, s);
  subs->EndUpdate();
}

String TReportListView::GetTextAtColRow(int c, int r) {
  if (r < 0) return c >= 0 && c < Columns()->Count() ? Columns()->Items(c)->Caption() : String();
  if (r >= Items()->Count()) return "";
  TListItem* item = Items()->Item(r);
  if (c <= 0) return item->Caption();
  return c <= item->SubItems()->Count() ? item->SubItems()->Strings(c - 1) : String();
}

void TReportListView::SetProgressCell(int ARow, int ACol, int AValue) {
  SetTextAtColRow(ACol, ARow, "{|" + IntToStr(AValue));
}

bool TReportListView::GetIndexAtPoint(int x, int y, int& iItem, int& iSubItem) {
  if (!HandleAllocated()) return false;
  LVHITTESTINFO hi;
  hi.pt = {x, y};
  SendMessage(Handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hi));
  if (!(hi.flags & LVHT_ONITEM) || hi.iItem < 0) return false;
  iItem = hi.iItem;
  iSubItem = hi.iSubItem;
  return true;
}

String TReportListView::GetTextAtPoint(int x, int y) {
  int item = -1, sub = 0;
  if (!GetIndexAtPoint(x, y, item, sub)) return "";
  return GetTextAtColRow(sub, item);
}

TRect TReportListView::GetItemRect(int iItem, int iSubItem) {
  if (!HandleAllocated()) return TRect{};
  RECT r{};
  r.Top = iSubItem;
  r.Left = LVIR_LABEL;
  if (!SendMessage(Handle(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&r)))
    return TRect{};
  return r;
}

void TReportListView::SetSubItemImage(int ItemIndex, int SubItemIndex, int ImageIndex) {
  if (ItemIndex < 0 || ItemIndex >= Items()->Count()) return;
  TListItem* item = Items()->Item(ItemIndex);
  if (SubItemIndex < 0 || SubItemIndex >= item->SubItems()->Count()) return;
  item->SetSubItemImages(SubItemIndex, ImageIndex);
}

int TReportListView::GetSubItemImage(int ItemIndex, int SubItemIndex) {
  if (!subImages_ || ItemIndex < 0 || ItemIndex >= Items()->Count()) return -1;
  TListItem* item = Items()->Item(ItemIndex);
  if (SubItemIndex < 0 || SubItemIndex >= item->SubItems()->Count()) return -1;
  return item->SubItemImages(SubItemIndex);
}

void TReportListView::SetSubImages(bool Value) {
  if (subImages_ == Value) return;
  subImages_ = Value;
  SetExStyle(LVS_EX_SUBITEMIMAGES, Value);
}

int TReportListView::GetItemIndent(int ItemIndex, int) {
  if (ItemIndex < 0 || ItemIndex >= Items()->Count()) return 0;
  return Items()->Item(ItemIndex)->Indent();
}

void TReportListView::SetExtendedStyle(int StyleBits, bool On) { SetExStyle(static_cast<DWORD>(StyleBits), On); }

void TReportListView::Clear() {
  Items()->Clear();
  Columns()->Clear();
}

void TReportListView::ClearInit(int r, int c) {
  Items()->Clear();
  while (Columns()->Count() < c) Columns()->Add();
  for (int i = 0; i < c; ++i) Columns()->Items(i)->SetCaption("");
  for (int i = 0; i < r; ++i) {
    TListItem* item = Items()->Add();
    item->SetImageIndex(-1);
    item->SubItems()->BeginUpdate();
    for (int k = 0; k < c; ++k) item->SubItems()->Add("");
    item->SubItems()->EndUpdate();
    for (int k = 0; k < c; ++k) item->SetSubItemImages(k, -1);
  }
}

void TReportListView::BeginUpdate() {
  ++updateCount_;
  if (!HandleAllocated()) return;
  SendMessage(Handle(), WM_SETREDRAW, FALSE);
  if (HWND header = HeaderHandle()) SendMessage(header, WM_SETREDRAW, FALSE);
}

void TReportListView::EndUpdate() {
  if (updateCount_ == 0) return;
  if (--updateCount_ > 0) return;
  SetHeaderOwnerDraw(headerOwnerDraw_);
  if (!HandleAllocated()) return;
  SendMessage(Handle(), WM_SETREDRAW, TRUE);
  if (HWND header = HeaderHandle()) {
    SendMessage(header, WM_SETREDRAW, TRUE);
    InvalidateRect(header, nullptr, TRUE);
  }
  Repaint();
}

void TReportListView::ReOrganize() {
  SetHeight(Height() + 1);
  SetHeight(Height() - 1);
  RemeasureRows();
}

int TReportListView::VisibleItems() { return VisibleRowCount(); }

void TReportListView::SetItemHeight(int Value) {
  if (Value <= 0 || Value == itemHeight_) return;
  itemHeight_ = Value;
  ReOrganize();
}

void TReportListView::MeasureItem(int& Height) {
  if (itemHeight_ > 0) Height = itemHeight_;
}

void TReportListView::SetVAlignment(TVAlignment Value) {
  vAlignment_ = Value;
  vAlignFlag_ = Value == vtaTop ? DT_TOP : Value == vtaBottom ? DT_BOTTOM : DT_VCENTER;
  Invalidate();
}

void TReportListView::SetColumnIndex(int Value) {
  columnIndex_ = Value;
  if (TListItem* sel = Selected()) sel->Update();
}

// ---- Versions ------------------------------------------------------------------------------------

String TReportListView::VersionText(int Nr) {
  const auto n = static_cast<unsigned>(Nr);
  return IntToStr((n >> 24) & 0xFF) + "." + IntToStr((n >> 16) & 0xFF) + "." + IntToStr((n >> 8) & 0xFF) + "." +
         IntToStr(n & 0xFF);
}

int TReportListView::GetVersionNr() { return 0x01060901; }

String TReportListView::GetVersionString() { return VersionText(GetVersionNr()) + " Jan, 2013"; }

}  // namespace pl::listview
