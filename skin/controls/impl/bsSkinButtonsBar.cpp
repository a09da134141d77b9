#include "skin/controls/bsSkinButtonsBar.h"

#include <algorithm>

#include "platform/controls/Forms.h"
#include "platform/win/MessageLoop.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

// ---- Collection items -----------------------------------------------------------------------

namespace {
// An item joins (and may leave) its collection while only its TCollectionItem part exists; the
// notification of that moment is skipped and the item's next change rebuilds what it shows.
template <class T>
bool AllComplete(const TCollection* C) {
  for (int i = 0; i < C->Count(); ++i)
    if (!dynamic_cast<T*>(C->TCollection::Items(i))) return false;
  return true;
}
}  // namespace

void TbsButtonBarItem::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TbsButtonBarItem*>(Source);
  if (!s) {
    TCollectionItem::Assign(Source);
    return;
  }
  FText = s->FText;
  FImageIndex = s->FImageIndex;
  Tag = s->Tag;
  OnClick = s->OnClick;
  OnDblClick = s->OnDblClick;
  FMargin = s->FMargin;
  FSpacing = s->FSpacing;
  Enabled = s->Enabled;
  FLayout = s->FLayout;
  Changed(false);
}

void TbsButtonBarItem::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed(false);
}

void TbsButtonBarItem::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

void TbsButtonBarItem::SetLayout(TbsButtonLayout Value) {
  FLayout = Value;
  Changed(false);
}

void TbsButtonBarItem::SetMargin(int Value) {
  FMargin = Value;
  Changed(false);
}

void TbsButtonBarItem::SetSpacing(int Value) {
  FSpacing = Value;
  Changed(false);
}

TbsButtonBarItems::TbsButtonBarItems(TbsButtonBarSection* Section)
    : TCollection(ItemClass<TbsButtonBarItem>(), Section), FSection(Section) {}

void TbsButtonBarItems::Update(TCollectionItem* Item) {
  (void)Item;
  if (FSection && AllComplete<TbsButtonBarItem>(this)) FSection->ItemsChanged();
}

TbsButtonBarSection::TbsButtonBarSection(TCollection* Collection)
    : TCollectionItem(Collection), FItems(std::make_unique<TbsButtonBarItems>(this)) {}

void TbsButtonBarSection::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TbsButtonBarSection*>(Source);
  if (!s) {
    TCollectionItem::Assign(Source);
    return;
  }
  FText = s->FText;
  FImageIndex = s->FImageIndex;
  Tag = s->Tag;
  OnClick = s->OnClick;
  OnDblClick = s->OnDblClick;
  FMargin = s->FMargin;
  FSpacing = s->FSpacing;
  Enabled = s->Enabled;
  Changed(false);
}

void TbsButtonBarSection::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed(false);
}

void TbsButtonBarSection::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

void TbsButtonBarSection::SetMargin(int Value) {
  FMargin = Value;
  Changed(false);
}

void TbsButtonBarSection::SetSpacing(int Value) {
  FSpacing = Value;
  Changed(false);
}

TbsButtonBarSections::TbsButtonBarSections(TbsSkinButtonsBar* ButtonsBar)
    : TCollection(ItemClass<TbsButtonBarSection>(), ButtonsBar), FButtonsBar(ButtonsBar) {}

void TbsButtonBarSections::Update(TCollectionItem* Item) {
  if (!AllComplete<TbsButtonBarSection>(this)) return;
  if (Count() == 0) {
    FButtonsBar->ClearSectionButtons();
    FButtonsBar->UpdateItems();
    return;
  }
  if (Item)
    FButtonsBar->UpdateSection(Item->Index());
  else
    FButtonsBar->UpdateSections();
}

// ---- Buttons --------------------------------------------------------------------------------

TbsSectionButton::TbsSectionButton(TComponent* AOwner, TbsSkinButtonsBar* ButtonsBar, int AIndex)
    : TbsSkinSpeedButton(AOwner), FItemIndex(AIndex), FButtonsBar(ButtonsBar) {
  FNumGlyphs = 1;
  FSpacing = 5;
  FSkinDataName = ButtonsBar->SectionButtonSkinDataName();
  SetDefaultFont(ButtonsBar->DefaultSectionFont());
  SetUseSkinFont(ButtonsBar->UseSkinFont());
}

void TbsSectionButton::ButtonClick() {
  TComponentRef<TControl> self(this);
  TbsSkinButtonsBar* bar = FButtonsBar;
  const int index = FItemIndex;
  if (index < bar->Sections()->Count()) {
    TbsButtonBarSection* s = bar->Sections()->Items(index);
    if (s->OnClick) s->OnClick(s);
  }
  bar->OpenSection(index);
  if (self) TbsSkinSpeedButton::ButtonClick();
}

void TbsSectionButton::DblClick() {
  TbsSkinSpeedButton::DblClick();
  if (FItemIndex < FButtonsBar->Sections()->Count()) {
    TbsButtonBarSection* s = FButtonsBar->Sections()->Items(FItemIndex);
    if (s->OnDblClick) s->OnDblClick(s);
  }
}

TbsSectionItem::TbsSectionItem(TComponent* AOwner, TbsSkinButtonsBar* ButtonsBar, int ASectionIndex,
                               int AItemIndex, bool AWebStyle)
    : TbsSkinSpeedButton(AOwner),
      FItemIndex(AItemIndex),
      FSectionIndex(ASectionIndex),
      FWebStyle(AWebStyle),
      FButtonsBar(ButtonsBar) {
  SetFlat(true);
  FSkinDataName = "resizebutton";
  FNumGlyphs = 1;
  FLayout = blGlyphTop;
  FSpacing = 5;
  SetDefaultFont(ButtonsBar->DefaultItemFont());
  SetUseSkinFont(ButtonsBar->UseSkinFont());
  if (AWebStyle) {
    SetCursor(crHandPoint);
    SetTransparent(true);
  }
}

void TbsSectionItem::ButtonClick() {
  TComponentRef<TControl> self(this);
  TbsSkinButtonsBar* bar = FButtonsBar;
  bar->FItemIndex = FItemIndex;
  bar->RaiseOtherItems(this);
  if (FSectionIndex < bar->Sections()->Count()) {
    TbsButtonBarItems* items = bar->Sections()->Items(FSectionIndex)->Items();
    if (FItemIndex < items->Count()) {
      TbsButtonBarItem* item = items->Items(FItemIndex);
      if (item->OnClick) item->OnClick(item);
    }
  }
  if (self) TbsSkinSpeedButton::ButtonClick();
}

void TbsSectionItem::DblClick() {
  TbsSkinSpeedButton::DblClick();
  if (FSectionIndex < FButtonsBar->Sections()->Count()) {
    TbsButtonBarItems* items = FButtonsBar->Sections()->Items(FSectionIndex)->Items();
    if (FItemIndex < items->Count()) {
      TbsButtonBarItem* item = items->Items(FItemIndex);
      if (item->OnDblClick) item->OnDblClick(item);
    }
  }
}

void TbsSectionItem::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FWebStyle && Button == mbLeft) {
    ButtonClick();
    return;
  }
  TbsSkinSpeedButton::MouseDown(Button, Shift, X, Y);
}

void TbsSectionItem::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FWebStyle) return;
  TbsSkinSpeedButton::MouseUp(Button, Shift, X, Y);
}

void TbsSectionItem::Paint() {
  if (!FWebStyle) {
    TbsSkinSpeedButton::Paint();
    return;
  }
  GetSkinData();
  const bool hot = FState.MouseIn || (FState.Down && FState.GroupIndex != 0);
  TColor normal = FDefaultFont->Color(), hotColor = clBlue, glow = clAqua;
  if (FSD && !FSD->Empty) {
    const int i = FSD->GetControlIndex("stdlabel");
    if (i != -1)
      if (const auto* e = dynamic_cast<const TbsDataSkinStdLabelControl*>(FSD->CtrlList[i].get())) {
        normal = e->FontColor;
        hotColor = glow = e->ActiveFontColor;
      }
  }
  const bool glowing = hot && FButtonsBar->ItemGlowEffect();
  TCanvas* c = Canvas();
  TFont* f = c->Font();
  if (FIndex != -1 && FUseSkinFont) {
    f->SetName(FontName);
    f->SetHeight(FontHeight);
    f->SetStyle(FontStyle);
  } else {
    f->Assign(FDefaultFont.get());
  }
  if (FSD && FSD->ResourceStrData()) f->SetCharset(FSD->ResourceStrData()->CharSet);
  f->SetColor(!Enabled() && FIndex != -1 ? DisabledFontColor : hot && !glowing ? hotColor : glowing ? glow : normal);
  if (hot && !glowing) {
    TFontStyles st = f->Style();
    st.Include(fsUnderline);
    f->SetStyle(st);
  }
  c->Brush()->SetStyle(bsClear);
  const TRect r{2, 2, Width() - 2, Height() - 2};
  TCustomImageList* list = FImageList;
  DrawImageAndText(c, r, FMargin, FSpacing, FLayout, Caption(), FImageIndex, list, false, Enabled(), false, clNone);
}

// ---- The bar --------------------------------------------------------------------------------

TbsSkinButtonsBar::TbsSkinButtonsBar(TComponent* AOwner)
    : TbsSkinPanel(AOwner),
      FDefaultSectionFont(std::make_unique<TFont>()),
      FDefaultItemFont(std::make_unique<TFont>()),
      FSections(std::make_unique<TbsButtonBarSections>(this)) {
  for (TFont* f : {FDefaultSectionFont.get(), FDefaultItemFont.get()}) {
    f->SetName("Tahoma");
    f->SetStyle({});
    f->SetHeight(13);
  }
  SetWidth(150);
  SetAlign(alLeft);
  FItemsPanel = TComponent::Create<TbsSkinPanel>(nullptr);
  FItemsPanel->SetAlign(alClient);
  FItemsPanel->SetBorderStyle(bvNone);
  FItemsPanel->SetParent(this);
  FItemsPanel->OnResize = [this](TObject*) { CalcVisibleItems(); };
}

TbsSkinButtonsBar::~TbsSkinButtonsBar() {
  FItemsPanel->OnResize = nullptr;
  ClearItems();
  ClearSectionButtons();
  delete FItemsPanel;
  FItemsPanel = nullptr;
  FSections.reset();
  for (TCustomImageList* l : {FItemImages, FSectionImages})
    if (l) l->RemoveFreeNotification(this);
}

void TbsSkinButtonsBar::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinPanel::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FItemImages) SetItemImages(nullptr);
  if (AComponent == FSectionImages) SetSectionImages(nullptr);
}

void TbsSkinButtonsBar::CreateWnd() {
  TbsSkinPanel::CreateWnd();
  UpdateSections();
  UpdateItems();
}

// ---- Properties -----------------------------------------------------------------------------

void TbsSkinButtonsBar::SetShowButtons(bool Value) {
  FShowButtons = Value;
  UpdateSections();
}

void TbsSkinButtonsBar::SetItemHeight(int Value) {
  FItemHeight = Value;
  UpdateItems();
}

void TbsSkinButtonsBar::SetItemsTransparent(bool Value) {
  FItemsTransparent = Value;
  UpdateItems();
}

void TbsSkinButtonsBar::SetDefaultButtonHeight(int Value) {
  FDefaultButtonHeight = Value;
  UpDateSectionButtons();
}

void TbsSkinButtonsBar::SetItemImages(TCustomImageList* Value) {
  if (FItemImages != Value) {
    if (FItemImages) FItemImages->RemoveFreeNotification(this);
    FItemImages = Value;
    if (FItemImages) FItemImages->FreeNotification(this);
  }
  UpdateItems();
}

void TbsSkinButtonsBar::SetSectionImages(TCustomImageList* Value) {
  if (FSectionImages != Value) {
    if (FSectionImages) FSectionImages->RemoveFreeNotification(this);
    FSectionImages = Value;
    if (FSectionImages) FSectionImages->FreeNotification(this);
  }
  UpDateSectionButtons();
}

void TbsSkinButtonsBar::SetSkinData(TbsSkinData* Value) {
  TbsSkinPanel::SetSkinData(Value);
  FItemsPanel->SetSkinDataName(FSkinDataName);
  FItemsPanel->SetSkinData(Value);
  UpdateSections();
}

void TbsSkinButtonsBar::ChangeSkinData() {
  TbsSkinPanel::ChangeSkinData();
  if (!FItemsPanel) return;
  CalcVisibleItems();
  UpDateSectionButtons();
  if (FShowSelectedItem && FItemIndex >= 0 && FItemIndex < static_cast<int>(FSectionItems.size()))
    FSectionItems[FItemIndex]->SetDown(true);
}

// ---- Sections -------------------------------------------------------------------------------

void TbsSkinButtonsBar::SetSectionIndex(int Value) {
  if (Value < -1 || Value >= FSections->Count() || Value == FSectionIndex) return;
  OpenSection(Value);
}

void TbsSkinButtonsBar::OpenSection(int Index) {
  if (Index == FSectionIndex) return;
  FItemIndex = -1;
  if (OnChanging && !(ComponentState() & csLoading)) OnChanging(this);
  FSectionIndex = Index;
  if (FShowButtons) {
    if (Index != -1) {
      for (TbsSectionButton* b : FSectionButtons)
        if (b->FItemIndex > Index) b->SetAlign(alBottom);
      for (auto it = FSectionButtons.rbegin(); it != FSectionButtons.rend(); ++it)
        if ((*it)->FItemIndex <= Index) (*it)->SetAlign(alTop);
    } else {
      for (auto it = FSectionButtons.rbegin(); it != FSectionButtons.rend(); ++it) (*it)->SetAlign(alTop);
    }
  }
  UpdateItems();
  if (Index != -1 && Index < FSections->Count()) {
    TbsButtonBarSection* s = FSections->Items(Index);
    if (s->OnClick) s->OnClick(s);
  }
  if (OnChange && !(ComponentState() & csLoading)) OnChange(this);
}

void TbsSkinButtonsBar::SetItemIndex(int ASectionIndex, int AItemIndex) {
  if (ASectionIndex < 0 || ASectionIndex >= FSections->Count()) return;
  OpenSection(ASectionIndex);
  if (AItemIndex < 0 || AItemIndex >= FSections->Items(ASectionIndex)->Items()->Count()) return;
  if (AItemIndex >= static_cast<int>(FSectionItems.size())) return;
  TbsSectionItem* b = FSectionItems[AItemIndex];
  if (FShowSelectedItem) b->SetDown(true);
  b->ButtonClick();
}

void TbsSkinButtonsBar::RaiseOtherItems(TbsSectionItem* Item) {
  // The speed button raises the others of its group on its parent only; items scrolled out of
  // view have none.
  if (!Item->Down() || Item->GroupIndex() <= 0 || Item->AllowAllUp()) return;
  for (TbsSectionItem* b : FSectionItems)
    if (b != Item && b->Down() && b->GroupIndex() == Item->GroupIndex()) b->SetDown(false);
}

void TbsSkinButtonsBar::ClearSectionButtons() {
  std::vector<TbsSectionButton*> buttons;
  buttons.swap(FSectionButtons);
  for (TbsSectionButton* b : buttons) delete b;
}

void TbsSkinButtonsBar::SetButtonPicture(TbsSkinSpeedButton* B, TCustomImageList* List, int Index) {
  if (Index != -1 && List && Index < List->Count()) {
    B->SetImageList(List);
    B->SetImageIndex(Index);
  } else {
    B->SetImageIndex(-1);
    B->SetImageList(nullptr);
  }
}

void TbsSkinButtonsBar::ApplySection(TbsSectionButton* B, TbsButtonBarSection* S) {
  B->SetDefaultHeight(FDefaultButtonHeight);
  B->SetHeight(FDefaultButtonHeight);
  B->SetHint(S->Hint);
  B->SetMargin(S->Margin());
  B->SetSpacing(S->Spacing());
  B->SetShowHint(FShowItemHint);
  B->SetEnabled(S->Enabled);
  SetButtonPicture(B, FSectionImages, S->ImageIndex());
}

void TbsSkinButtonsBar::UpdateSections() {
  if (!HandleAllocated() || FSections->Count() == 0) return;
  bool moved = false;
  if (FSectionIndex > FSections->Count() - 1) {
    FSectionIndex = FSections->Count() - 1;
    moved = true;
  }
  ClearSectionButtons();
  if (FShowButtons) {
    auto make = [&](int i, TAlign align) {
      auto* b = TComponent::Create<TbsSectionButton>(nullptr, this, i);
      b->SetParent(this);
      b->SetAlign(align);
      b->SetSkinData(FSD);
      TbsButtonBarSection* s = FSections->Items(i);
      b->SetCaption(s->Text());
      ApplySection(b, s);
      FSectionButtons.push_back(b);
    };
    for (int i = FSectionIndex; i >= 0; --i) make(i, alTop);
    for (int i = FSections->Count() - 1; i > FSectionIndex; --i) make(i, alBottom);
  }
  if (moved && FShowButtons)
    UpdateItems();
  else
    CalcVisibleItems();
}

void TbsSkinButtonsBar::UpdateSection(int Index) {
  if (!FShowButtons) {
    UpdateItems();
    return;
  }
  if (Index < 0 || Index >= FSections->Count()) return;
  TbsButtonBarSection* s = FSections->Items(Index);
  for (TbsSectionButton* b : FSectionButtons) {
    if (b->FItemIndex != Index) continue;
    const bool captionChanged = b->Caption() != s->Text();
    ApplySection(b, s);
    if (captionChanged) b->SetCaption(s->Text());
    b->Repaint();
    if (Index == FSectionIndex && !captionChanged) UpdateItems();
    return;
  }
  // A section without a header yet (just added): rebuild the headers.
  UpdateSections();
}

void TbsSkinButtonsBar::UpDateSectionButtons() {
  for (int i = 0; i < FSections->Count(); ++i) UpdateSection(i);
}

// ---- Items ----------------------------------------------------------------------------------

void TbsSkinButtonsBar::AddItem(int ASectionIndex, TbsButtonBarItem* AItem) {
  InsertItem(-1, ASectionIndex, AItem);
}

void TbsSkinButtonsBar::InsertItem(int AItemIndex, int ASectionIndex, TbsButtonBarItem* AItem) {
  std::unique_ptr<TbsButtonBarItem> handed(AItem);
  if (ASectionIndex < 0 || ASectionIndex >= FSections->Count()) return;
  TbsButtonBarItems* items = FSections->Items(ASectionIndex)->Items();
  items->BeginUpdate();
  TbsButtonBarItem* item = AItemIndex < 0 || AItemIndex > items->Count()
                               ? items->Add()
                               : static_cast<TbsButtonBarItem*>(items->Insert(AItemIndex));
  if (handed) item->Assign(handed.get());
  handed.reset();
  items->EndUpdate();
}

void TbsSkinButtonsBar::DeleteItem(int AItemIndex, int ASectionIndex) {
  if (ASectionIndex < 0 || ASectionIndex >= FSections->Count()) return;
  TbsButtonBarItems* items = FSections->Items(ASectionIndex)->Items();
  if (AItemIndex < 0 || AItemIndex >= items->Count()) return;
  items->Delete(AItemIndex);
}

void TbsSkinButtonsBar::ClearItems() {
  std::vector<TbsSectionItem*> items;
  items.swap(FSectionItems);
  for (TbsSectionItem* b : items) delete b;
  FreeArrow(FUpButton);
  FreeArrow(FDownButton);
}

void TbsSkinButtonsBar::FreeArrow(TbsSkinButton*& Arrow) {
  TbsSkinButton* a = Arrow;
  Arrow = nullptr;
  if (!a) return;
  // The arrow may be running its own click (a scroll that reached the end): free it afterwards.
  a->OnClick = nullptr;
  a->SetVisible(false);
  a->SetParent(nullptr);
  DeferFree([a] { delete a; });
}

void TbsSkinButtonsBar::UpdateItems() {
  if (!HandleAllocated() || !FItemsPanel) return;
  if (FShowButtons && FSectionButtons.empty() && FSections->Count() > 0) return;
  ClearItems();
  if (FSectionIndex < 0 || FSectionIndex >= FSections->Count()) return;
  TbsButtonBarItems* items = FSections->Items(FSectionIndex)->Items();
  if (items->Count() == 0) return;
  FTopIndex = 0;
  FVisibleCount = 0;
  for (int i = 0; i < items->Count(); ++i) {
    TbsButtonBarItem* it = items->Items(i);
    auto* b = TComponent::Create<TbsSectionItem>(nullptr, this, FSectionIndex, i, FWebStyle);
    b->SetDefaultHeight(FItemHeight);
    b->SetTransparent(FItemsTransparent || FWebStyle);
    b->SetCursor(FWebStyle ? crHandPoint : crDefault);
    b->SetSkinData(FSD);
    b->SetCaption(it->Text());
    b->SetHint(it->Hint);
    b->SetEnabled(it->Enabled);
    b->SetShowHint(FShowItemHint);
    if (FShowSelectedItem) b->SetGroupIndex(1);
    SetButtonPicture(b, FItemImages, it->ImageIndex());
    b->SetLayout(it->Layout());
    b->SetMargin(it->Margin());
    b->SetSpacing(it->Spacing());
    FSectionItems.push_back(b);
  }
  CalcVisibleItems();
}

void TbsSkinButtonsBar::CalcVisibleItems() {
  if (!FItemsPanel) return;
  const int count = static_cast<int>(FSectionItems.size());
  const int oldTop = FTopIndex, oldVisible = FVisibleCount;
  FVisibleCount = FItemHeight > 0 ? std::min(FItemsPanel->Height() / FItemHeight, count) : count;
  if (count == FVisibleCount) {
    FTopIndex = 0;
  } else if (FTopIndex > 0 && FTopIndex + FVisibleCount > count) {
    FTopIndex = std::max(0, FTopIndex + oldVisible - FVisibleCount);
    // Never past the last full page.
    FTopIndex = std::min(FTopIndex, count - FVisibleCount);
  }
  for (int i = 0; i < count; ++i) {
    TbsSectionItem* b = FSectionItems[i];
    const bool shown = i >= FTopIndex && i < FTopIndex + FVisibleCount;
    if (!shown) {
      if (b->Parent()) b->SetParent(nullptr);
      continue;
    }
    if (!b->Parent()) {
      b->SetTop(i < oldTop ? 0 : FItemsPanel->Height());
      b->SetParent(FItemsPanel);
    }
  }
  ArrangeItems();
}

TbsSkinButton* TbsSkinButtonsBar::MakeArrow(bool Up) {
  auto* a = TComponent::Create<TbsSkinButton>(nullptr);
  a->SetCanFocused(false);
  a->SetSpacing(0);
  a->SetSkinDataName("resizebutton");
  a->SetNumGlyphs(1);
  TBitmap glyph;
  glyph.SetSize(11, 11);
  glyph.Canvas()->Brush()->SetColor(clFuchsia);
  glyph.Canvas()->FillRect({0, 0, 11, 11});
  DrawSmallArrow(glyph.Canvas(), {0, 0, 11, 11}, clBtnText, Up ? bsArrowUp : bsArrowDown);
  a->SetGlyph(&glyph);
  a->SetRepeatMode(true);
  a->SetRepeatInterval(150);
  a->OnClick = [this, Up](TObject*) {
    if (Up)
      ScrollUp();
    else
      ScrollDown();
  };
  a->SetBounds(0, -20, 18, 18);
  a->SetVisible(false);
  a->SetParent(FItemsPanel);
  a->SetSkinData(FSD);
  a->SetVisible(true);
  return a;
}

void TbsSkinButtonsBar::ArrangeItems() {
  const int count = static_cast<int>(FSectionItems.size());
  if (FTopIndex > 0) {
    if (!FUpButton) FUpButton = MakeArrow(true);
  } else {
    FreeArrow(FUpButton);
  }
  if (FTopIndex + FVisibleCount < count) {
    if (!FDownButton) FDownButton = MakeArrow(false);
  } else {
    FreeArrow(FDownButton);
  }
  const int pw = FItemsPanel->Width(), ph = FItemsPanel->Height();
  int k = 0;
  for (int i = FTopIndex; i < FTopIndex + FVisibleCount && i < count; ++i, ++k) {
    TbsSectionItem* b = FSectionItems[i];
    b->SetBounds(0, k * FItemHeight, pw, FItemHeight);
    if (!b->Parent()) b->SetParent(FItemsPanel);
  }
  // Arrows over the items.
  if (FUpButton) {
    FUpButton->SetBounds(pw - FUpButton->Width() - 5, 5, FUpButton->Width(), FUpButton->Height());
    FUpButton->BringToFront();
  }
  if (FDownButton) {
    FDownButton->SetBounds(pw - FDownButton->Width() - 5, ph - FDownButton->Height() - 5, FDownButton->Width(),
                           FDownButton->Height());
    FDownButton->BringToFront();
  }
}

void TbsSkinButtonsBar::ScrollUp() {
  if (FTopIndex <= 0 || FVisibleCount <= 0) return;
  FSectionItems[FTopIndex + FVisibleCount - 1]->SetParent(nullptr);
  --FTopIndex;
  FSectionItems[FTopIndex]->SetParent(FItemsPanel);
  ArrangeItems();
}

void TbsSkinButtonsBar::ScrollDown() {
  const int count = static_cast<int>(FSectionItems.size());
  if (FVisibleCount <= 0 || FTopIndex + FVisibleCount >= count) return;
  FSectionItems[FTopIndex]->SetParent(nullptr);
  ++FTopIndex;
  FSectionItems[FTopIndex + FVisibleCount - 1]->SetParent(FItemsPanel);
  ArrangeItems();
}

}  // namespace skin
