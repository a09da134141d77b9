#pragma once
// The ribbon's application menu. TbsAppButton, the ribbon's application button, opens TbsAppMenu
// when the ribbon has one (else it drops the ribbon's popup menu). TbsAppMenu is a full-form
// control with a column of TbsAppMenuItem entries at its left: a command item closes the menu and
// then runs its OnClick; a page item shows its TbsAppMenuPage in the area right of the column. A
// page scrolls its controls vertically with the non-client buttons of TbsNCScrollButtons when they
// do not fit. The menu grows a vertical skinned scroll bar when its items do not fit.
//
// Ownership: the ribbon owns its application button; the menu owns its items and its scroll bar;
// pages belong to the form (an item and the menu only refer to them, and the references clear
// when a page dies); image lists and the hint are only referred to. Threads: UI thread only; every
// event and the pages' scroll timers run on it.

#include <memory>

#include "platform/core/Lists.h"
#include "skin/controls/bsNCScrollPage.h"
#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/forms/bsRibbon.h"

namespace skin {

class TbsAppMenu;
class TbsAppMenuPage;
class TbsDataSkinAppMenu;

// The ribbon's application button: a press anywhere on it, Space, Down or Enter opens the
// ribbon's application menu; a press while the menu is open closes it.
class TbsAppButton : public TbsSkinMenuButton {
 public:
  PL_CLASS(TbsAppButton, TbsSkinMenuButton)
  explicit TbsAppButton(pl::TComponent* AOwner);

  // The ribbon that made the button; null otherwise.
  TbsRibbon* Ribbon = nullptr;

  bool CanMenuTrack(int X, int Y) override;
  void TrackMenu() override;

 protected:
  void WndProc(pl::TMessage& Message) override;
  void KeyDown(pl::WORD& Key, pl::TShiftState Shift) override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;

 private:
  bool HasAppMenu() const;
};

class TbsAppMenuItem : public pl::TCollectionItem {
 public:
  PL_CLASS(TbsAppMenuItem, pl::TCollectionItem)
  // The caption starts as "TbsAppMenuItem" followed by the item's index.
  explicit TbsAppMenuItem(pl::TCollection* Collection);

  // From another item: Page, Caption, ImageIndex, Visible and Enabled.
  void Assign(pl::TPersistent* Source) override;
  TbsAppMenuPage* Page() const;
  // A page shown by a menu becomes that menu's active page.
  void SetPage(TbsAppMenuPage* Value);
  const pl::String& Caption() const { return FCaption; }
  void SetCaption(const pl::String& Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // In ItemImageList (command items) or ItemPageImageList (page items); -1 none.
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);

  // Runs after the menu has closed when the command item is chosen; sender: the ribbon.
  pl::TNotifyEvent OnClick;
  // The mouse is over the item.
  bool Active = false;
  // In menu coordinates, laid out by the menu.
  pl::TRect ItemRect;

 private:
  pl::TComponentRef<TbsAppMenuPage> FPage;
  pl::String FCaption;
  bool FVisible = true, FEnabled = true;
  int FImageIndex = -1;
};

class TbsAppMenuItems : public pl::TCollection {
 public:
  PL_CLASS(TbsAppMenuItems, pl::TCollection)
  explicit TbsAppMenuItems(TbsAppMenu* AAppMenu);
  TbsAppMenuItem* Add() { return static_cast<TbsAppMenuItem*>(pl::TCollection::Add()); }
  TbsAppMenuItem* Items(int Index) const { return static_cast<TbsAppMenuItem*>(pl::TCollection::Items(Index)); }
  TbsAppMenu* AppMenu;

 protected:
  // Refreshes the menu's scroll bar while it is visible and repaints it.
  void Update(pl::TCollectionItem* Item) override;
};

// A container that scrolls its children up and down with two 12-pixel non-client buttons when they
// reach below its bottom. It does not scroll until its menu shows it (and not at all without
// CanScroll, which starts False).
class TbsAppMenuCustomPage : public TbsNCScrollPage {
 public:
  PL_CLASS(TbsAppMenuCustomPage, TbsNCScrollPage)
  explicit TbsAppMenuCustomPage(pl::TComponent* AOwner);

  // Scrolling is suspended while the page is not shown by a visible menu.
  bool StopScroll() const { return FStopScroll; }
  void SetStopScroll(bool Value) { FStopScroll = Value; }

  // The menu that shows this page; null for a free page.
  TbsAppMenu* AppMenu() const;
  void SetAppMenu(TbsAppMenu* Value);

 protected:
  TbsSkinControl* SkinOwner() const override;
  // Measures only while scrolling is not suspended.
  bool Measuring() const override;
  // The button rectangles follow the size only on a page that a menu shows.
  bool Scrolling(pl::UINT AMsg) const override;

 private:
  bool FStopScroll = true;
  pl::TComponentRef<TbsAppMenu> FAppMenu;
};

class TbsAppMenuPage : public TbsAppMenuCustomPage {
 public:
  PL_CLASS(TbsAppMenuPage, TbsAppMenuCustomPage)
  explicit TbsAppMenuPage(pl::TComponent* AOwner);

  // 0: the whole width of the menu's page area; else the page's width within it.
  int DefaultWidth() const { return FDefaultWidth; }
  void SetDefaultWidth(int Value);
  // Takes the focus when the page's item is entered with the keyboard; not owned.
  pl::TWinControl* FirstActiveControl() const { return FFirstActiveControl.get(); }
  void SetFirstActiveControl(pl::TWinControl* Value) { FFirstActiveControl = Value; }
  // With a parent and a menu the page takes the menu's page bounds (DefaultWidth within them);
  // never smaller than 100 x 100 there.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // The menu element's client part stretched, repeated or tiled over the page; clWindow unskinned.
  void DrawBackground(pl::HDC DC);

 protected:
  void CreateParams(pl::TCreateParams& Params) override;
  void WndProc(pl::TMessage& Message) override;

 private:
  int FDefaultWidth = 0;
  pl::TComponentRef<pl::TWinControl> FFirstActiveControl;
};

class TbsAppMenu : public TbsSkinControl, public IbsRibbonAppMenu {
 public:
  PL_CLASS(TbsAppMenu, TbsSkinControl)
  explicit TbsAppMenu(pl::TComponent* AOwner);
  ~TbsAppMenu() override;

  TbsAppMenuItems* Items() const { return FItems.get(); }
  void SetItems(TbsAppMenuItems* Value);
  int ItemIndex() const { return FItemIndex; }
  // Any value; an item with a page makes it active; the item is scrolled into view.
  void SetItemIndex(int Value);
  TbsAppMenuPage* ActivePage() const { return FActivePage.get(); }
  void SetActivePage(TbsAppMenuPage* Value);
  int ItemWidth() const { return FItemWidth; }
  // At least 100.
  void SetItemWidth(int Value);
  pl::TCustomImageList* ItemImageList() const { return FItemImageList.get(); }
  void SetItemImageList(pl::TCustomImageList* Value);
  pl::TCustomImageList* ItemPageImageList() const { return FItemPageImageList.get(); }
  void SetItemPageImageList(pl::TCustomImageList* Value);
  bool UseSkinFont = true;
  pl::TComponentRef<TbsSkinHint> SkinHint;

  // The ribbon that shows the menu.
  TbsRibbon* Ribbon() const { return FRibbon.get(); }

  int IndexOfPage(const TbsAppMenuPage* APage) const;
  // The page area: left, top, width, height (a rectangle of those).
  pl::TRect GetPageBounds();
  // A new page on the menu's form ("bsAppMenuPage<n>"), shown as the active page.
  TbsAppMenuPage* CreatePage();

  // Item navigation among visible, enabled items; each sets ItemIndex when it finds one.
  void FindNextItem();
  void FindPriorItem();
  void FindFirstItem();
  void FindLastItem();
  // The visible item at a client point, -1 none.
  int ItemAtPoint(int X, int Y) const;

  // Creates, frees and sizes the scroll bar for the current items and height.
  void UpdateScrollInfo();
  // The bar while the items do not fit, else null (owned).
  TbsSkinScrollBar* ScrollBar() const { return FScrollBar.get(); }
  int ScrollOffset() const { return FScrollOffset; }
  // The content height C of the item column (the bar's Max).
  int GetScrollMetrics();
  // Lays the items out (ItemRect), shifted by the scroll offset.
  void CalcItemRects();
  bool CanShowSizeGrip();
  pl::TRect BackButtonRect() const { return FBackButtonRect; }
  // Hover tracking at a client point; (-1, -1): the mouse left.
  void TestActive(int X, int Y);

  // The caption the form's frame draws while the menu is open.
  bool CanDrawAppMenuCaption();
  int GetAppMenuCaptionOffset();
  void DrawAppMenuCaption(pl::TCanvas* Cnvs, const pl::TRect& R);

  void GetSkinData() override;
  void Loaded() override;

  // IbsRibbonAppMenu.
  void SetMenuRibbon(TbsRibbon* ARibbon) override { FRibbon = ARibbon; }
  bool CoversRibbon() override;
  void MenuShowing(TbsRibbon* ARibbon) override;
  void SelectStartItem() override;
  void MenuShown(TbsRibbon* ARibbon) override;
  void MenuHiding(TbsRibbon* ARibbon) override;
  void MenuHidden(TbsRibbon* ARibbon) override;

  // Sender of OnChangePage: the menu; of the other four: the ribbon.
  pl::TNotifyEvent OnChangePage, OnShowMenu, OnShowingMenu, OnHideMenu, OnHidingMenu;

 protected:
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void CreateParams(pl::TCreateParams& Params) override;
  void KeyDown(pl::WORD& Key, pl::TShiftState Shift) override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;

 private:
  friend class TbsAppMenuPage;
  friend class TbsAppMenuCustomPage;
  // Heights of page and command items, one look for both, and the back button's share on top.
  struct TItemMetrics {
    int PageH = 35, CmdH = 28, A = 0;
    bool Same = false;
  };
  TItemMetrics ItemMetrics() const;
  bool QualifiedItem(int Index) const;
  // The first visible, enabled item from AFrom on in steps of AStep (1 or -1) becomes ItemIndex.
  void SelectQualified(int AFrom, int AStep);
  void CreateScrollBar();
  void FreeScrollBar();
  void AdjustScrollBar();
  void ApplyScrollRange(int C);
  void ScrollToItem(int Index);
  void ChooseItem(int Index);
  void DrawItem(pl::TCanvas* C, int Index);
  void DrawDefaultItem(pl::TCanvas* C, int Index);
  void DrawItemText(pl::TCanvas* C, int Index, pl::TRect R, bool Same, int Spacing);
  void PaintSkinned(pl::TCanvas* C);

  int FScrollOffset = 0, FOldHeight = -1, FItemIndex = -1, FItemWidth = 100;
  int FOldItemActive = -1, FItemActive = -1;
  pl::TComponentRef<TbsSkinScrollBar> FScrollBar;
  pl::TRect FBackButtonRect;
  bool FBackButtonActive = false;
  std::unique_ptr<TbsAppMenuItems> FItems;
  pl::TComponentRef<TbsAppMenuPage> FActivePage;
  pl::TComponentRef<pl::TCustomImageList> FItemImageList, FItemPageImageList;
  pl::TComponentRef<TbsRibbon> FRibbon;
  const TbsDataSkinAppMenu* FData = nullptr;
  pl::TBitmap *FDataPicture = nullptr, *FDataBGPicture = nullptr, *FDataPageBGPicture = nullptr;
};

}  // namespace skin
