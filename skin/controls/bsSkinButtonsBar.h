#pragma once
// TbsSkinButtonsBar: a vertical navigation bar of stacked section headers. The headers of the
// sections up to the open one stand at the top, the rest at the bottom; between them the open
// section's items show as large buttons in a column that two arrow buttons scroll when it does
// not fit. The bar owns its sections (a collection of TbsButtonBarSection, each with a collection
// of TbsButtonBarItem), the header buttons (TbsSectionButton), the item buttons
// (TbsSectionItem), the items panel and the arrows, and rebuilds the buttons from the
// collections. Image lists and SkinData are not owned. Threads: UI thread only; every click and
// change event runs on it.

#include <memory>
#include <vector>

#include "platform/core/Lists.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinSpeedButton.h"

namespace skin {

class TbsSkinButtonsBar;
class TbsButtonBarSection;

class TbsButtonBarItem : public pl::TCollectionItem {
 public:
  PL_CLASS(TbsButtonBarItem, pl::TCollectionItem)
  explicit TbsButtonBarItem(pl::TCollection* Collection) : pl::TCollectionItem(Collection) {}
  void Assign(pl::TPersistent* Source) override;
  pl::String DisplayName() const override { return FText.empty() ? TCollectionItem::DisplayName() : FText; }

  const pl::String& Text() const { return FText; }
  void SetText(const pl::String& Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  TbsButtonLayout Layout() const { return FLayout; }
  void SetLayout(TbsButtonLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);

  pl::TNotifyEvent OnClick, OnDblClick;
  int Tag = 0;
  pl::String Hint;
  bool Enabled = true;

 private:
  pl::String FText;
  int FImageIndex = 0;
  TbsButtonLayout FLayout = blGlyphTop;
  int FMargin = -1, FSpacing = 1;
};

// A section's items; a change of one counts as a change of the section.
class TbsButtonBarItems : public pl::TCollection {
 public:
  PL_CLASS(TbsButtonBarItems, pl::TCollection)
  explicit TbsButtonBarItems(TbsButtonBarSection* Section);
  TbsButtonBarItem* Add() { return static_cast<TbsButtonBarItem*>(pl::TCollection::Add()); }
  TbsButtonBarItem* Items(int Index) const { return static_cast<TbsButtonBarItem*>(pl::TCollection::Items(Index)); }

 protected:
  void Update(pl::TCollectionItem* Item) override;

 private:
  TbsButtonBarSection* FSection;
};

class TbsButtonBarSection : public pl::TCollectionItem {
 public:
  PL_CLASS(TbsButtonBarSection, pl::TCollectionItem)
  explicit TbsButtonBarSection(pl::TCollection* Collection);
  // Copies everything but the items and the hint.
  void Assign(pl::TPersistent* Source) override;
  pl::String DisplayName() const override { return FText.empty() ? TCollectionItem::DisplayName() : FText; }

  const pl::String& Text() const { return FText; }
  void SetText(const pl::String& Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  TbsButtonBarItems* Items() { return FItems.get(); }
  void ItemsChanged() { Changed(false); }

  pl::TNotifyEvent OnClick, OnDblClick;
  int Tag = 0;
  pl::String Hint;
  bool Enabled = true;

 private:
  pl::String FText;
  std::unique_ptr<TbsButtonBarItems> FItems;
  int FImageIndex = 0, FMargin = -1, FSpacing = 1;
};

class TbsButtonBarSections : public pl::TCollection {
 public:
  PL_CLASS(TbsButtonBarSections, pl::TCollection)
  explicit TbsButtonBarSections(TbsSkinButtonsBar* ButtonsBar);
  TbsSkinButtonsBar* GetButtonsBar() const { return FButtonsBar; }
  TbsButtonBarSection* Add() { return static_cast<TbsButtonBarSection*>(pl::TCollection::Add()); }
  TbsButtonBarSection* Items(int Index) const {
    return static_cast<TbsButtonBarSection*>(pl::TCollection::Items(Index));
  }

 protected:
  void Update(pl::TCollectionItem* Item) override;

 private:
  TbsSkinButtonsBar* FButtonsBar;
};

// A section header: opens its section.
class TbsSectionButton : public TbsSkinSpeedButton {
 public:
  PL_CLASS(TbsSectionButton, TbsSkinSpeedButton)
  TbsSectionButton(pl::TComponent* AOwner, TbsSkinButtonsBar* ButtonsBar, int AIndex);
  void ButtonClick() override;
  int FItemIndex;

 protected:
  void DblClick() override;

 private:
  TbsSkinButtonsBar* FButtonsBar;
};

// An item button of the open section.
class TbsSectionItem : public TbsSkinSpeedButton {
 public:
  PL_CLASS(TbsSectionItem, TbsSkinSpeedButton)
  TbsSectionItem(pl::TComponent* AOwner, TbsSkinButtonsBar* ButtonsBar, int ASectionIndex, int AItemIndex,
                 bool AWebStyle);
  void ButtonClick() override;
  int FItemIndex, FSectionIndex;
  bool FWebStyle;

 protected:
  void Paint() override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void DblClick() override;

 private:
  TbsSkinButtonsBar* FButtonsBar;
};

class TbsSkinButtonsBar : public TbsSkinPanel {
 public:
  PL_CLASS(TbsSkinButtonsBar, TbsSkinPanel)
  explicit TbsSkinButtonsBar(pl::TComponent* AOwner);
  ~TbsSkinButtonsBar() override;

  TbsButtonBarSections* Sections() { return FSections.get(); }
  int SectionIndex() const { return FSectionIndex; }
  // Only -1 <= Value < section count, and a different value, opens that section.
  void SetSectionIndex(int Value);
  void OpenSection(int Index);
  int GetItemIndex() const { return FItemIndex; }
  // Opens ASectionIndex (when valid) and clicks its item AItemIndex (when valid); with
  // ShowSelectedItem that item, shown or scrolled out of view, is the only one down.
  void SetItemIndex(int ASectionIndex, int AItemIndex);
  // Adds (or inserts) a copy of AItem, which the bar frees; AItem may be null.
  void AddItem(int ASectionIndex, TbsButtonBarItem* AItem);
  void InsertItem(int AItemIndex, int ASectionIndex, TbsButtonBarItem* AItem);
  void DeleteItem(int AItemIndex, int ASectionIndex);
  void ScrollUp();
  void ScrollDown();
  void UpdateSections();
  void UpdateSection(int Index);
  void UpdateItems();
  void UpDateSectionButtons();
  void CalcVisibleItems();
  void ClearSectionButtons();

  bool ItemGlowEffect() const { return FItemGlowEffect; }
  void SetItemGlowEffect(bool Value) { FItemGlowEffect = Value; }
  bool ShowSelectedItem() const { return FShowSelectedItem; }
  void SetShowSelectedItem(bool Value) { FShowSelectedItem = Value; }
  bool WebStyle() const { return FWebStyle; }
  void SetWebStyle(bool Value) { FWebStyle = Value; }
  bool ShowItemHint() const { return FShowItemHint; }
  void SetShowItemHint(bool Value) { FShowItemHint = Value; }
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);
  bool ItemsTransparent() const { return FItemsTransparent; }
  void SetItemsTransparent(bool Value);
  int DefaultButtonHeight() const { return FDefaultButtonHeight; }
  void SetDefaultButtonHeight(int Value);
  pl::TCustomImageList* ItemImages() const { return FItemImages; }
  void SetItemImages(pl::TCustomImageList* Value);
  pl::TCustomImageList* SectionImages() const { return FSectionImages; }
  void SetSectionImages(pl::TCustomImageList* Value);
  const pl::String& SectionButtonSkinDataName() const { return FSectionButtonSkinDataName; }
  void SetSectionButtonSkinDataName(const pl::String& Value) { FSectionButtonSkinDataName = Value; }
  pl::TFont* DefaultSectionFont() { return FDefaultSectionFont.get(); }
  pl::TFont* DefaultItemFont() { return FDefaultItemFont.get(); }

  void SetSkinData(TbsSkinData* Value) override;
  void ChangeSkinData() override;

  // The layout state (read by tests).
  int TopIndex() const { return FTopIndex; }
  int VisibleCount() const { return FVisibleCount; }
  TbsSkinPanel* ItemsPanel() const { return FItemsPanel; }
  TbsSkinButton* UpButton() const { return FUpButton; }
  TbsSkinButton* DownButton() const { return FDownButton; }
  const std::vector<TbsSectionButton*>& SectionButtons() const { return FSectionButtons; }
  const std::vector<TbsSectionItem*>& SectionItems() const { return FSectionItems; }

  pl::TNotifyEvent OnChanging, OnChange;

 protected:
  void CreateWnd() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  friend class TbsSectionItem;
  void ClearItems();
  // A selected item that is down raises every other item of its group, shown or not.
  void RaiseOtherItems(TbsSectionItem* Item);
  void ArrangeItems();
  TbsSkinButton* MakeArrow(bool Up);
  void FreeArrow(TbsSkinButton*& Arrow);
  void SetButtonPicture(TbsSkinSpeedButton* B, pl::TCustomImageList* List, int Index);
  void ApplySection(TbsSectionButton* B, TbsButtonBarSection* S);

  bool FItemGlowEffect = false, FShowSelectedItem = false, FWebStyle = false, FShowItemHint = true,
       FShowButtons = true, FItemsTransparent = true;
  std::unique_ptr<pl::TFont> FDefaultSectionFont, FDefaultItemFont;
  TbsSkinButton *FUpButton = nullptr, *FDownButton = nullptr;
  int FTopIndex = 0, FVisibleCount = 0, FItemHeight = 60;
  TbsSkinPanel* FItemsPanel = nullptr;
  std::unique_ptr<TbsButtonBarSections> FSections;
  int FSectionIndex = 0;
  pl::TCustomImageList *FItemImages = nullptr, *FSectionImages = nullptr;
  pl::String FSectionButtonSkinDataName = "toolbutton";
  int FDefaultButtonHeight = 25, FItemIndex = -1;
  std::vector<TbsSectionButton*> FSectionButtons;
  std::vector<TbsSectionItem*> FSectionItems;
};

}  // namespace skin
