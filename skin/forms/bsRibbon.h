#pragma once
// TbsRibbon: a bar docked at the top of a form that combines an application button at its left
// end, a strip of tabs (TbsRibbonTabs, squeezed with dividers when they do not fit), each
// selecting one page of controls shown below the strip (TbsRibbonPage), a row of small image
// buttons at the right end of the strip and, while an MDI child is maximized, the child's close,
// restore and minimize buttons left of those. It draws itself from the skin element named by
// SkinDataName ("officetab", a tab-control element) or in its default look.
//
// The application button drops the application menu when the ribbon has one (AppMenu, a control
// that implements IbsRibbonAppMenu), else AppButtonPopupMenu. While the menu is open the ribbon's
// own handler replaces the application's message handler (Escape closes the menu).
//
// Ownership: the ribbon owns its tabs, its buttons, its MDI buttons and the application button;
// the application menu, the image lists, the popup menus, the hint and the form-skinning
// component are only referred to (their destruction clears the reference). Pages belong to the
// form. Threads: UI thread only; OnChangingPage, OnChangePage, OnMenuClose and every button's
// OnClick run on it.

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/forms/bsRibbonPages.h"

namespace skin {

class TbsDataSkinTabControl;
class TbsSkinForm;
class TbsSkinHint;
class TbsSkinMenuButton;

// What the ribbon needs of its application menu (a control of its own unit). The ribbon places,
// shows, hides and focuses the control; the menu answers for its items, pages and events.
class IbsRibbonAppMenu {
 public:
  virtual ~IbsRibbonAppMenu() = default;
  // The ribbon that shows the menu (set when the ribbon loads or the menu is assigned).
  virtual void SetMenuRibbon(TbsRibbon* ARibbon) = 0;
  // The menu is skinned with a back button of its own: it covers the ribbon as well.
  virtual bool CoversRibbon() = 0;
  // Before the menu shows (its OnShowingMenu).
  virtual void MenuShowing(TbsRibbon* ARibbon) = 0;
  // Before the menu shows: selects the item of its active page, else item 0.
  virtual void SelectStartItem() = 0;
  // After it shows and took the focus: skips a hidden or disabled start item, lets its active
  // page scroll, then its OnShowMenu.
  virtual void MenuShown(TbsRibbon* ARibbon) = 0;
  // Before and after it hides (its OnHidingMenu and OnHideMenu).
  virtual void MenuHiding(TbsRibbon* ARibbon) = 0;
  virtual void MenuHidden(TbsRibbon* ARibbon) = 0;
};

class TbsRibbonButtonItems;

class TbsRibbonButtonItem : public pl::TCollectionItem {
 public:
  PL_CLASS(TbsRibbonButtonItem, pl::TCollectionItem)
  explicit TbsRibbonButtonItem(pl::TCollection* Collection);

  // From another button: ImageIndex, Hint, Enabled and Visible.
  void Assign(pl::TPersistent* Source) override;
  int ImageIndex() const { return FImageIndex; }
  virtual void SetImageIndex(int Value);
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);

  pl::String Hint;
  // Sender: the ribbon.
  pl::TNotifyEvent OnClick;
  // Opened below the button by a press; not owned.
  pl::TComponentRef<pl::TPopupMenu> PopupMenu;
  pl::TRect ItemRect;
  bool Active = false, Down = false;
  // 0 an ordinary button; 1 close, 2 restore, 3 minimize (the MDI child buttons).
  int Code = 0;

 private:
  int FImageIndex = -1;
  bool FEnabled = true, FVisible = true;
};

class TbsRibbonButtonItems : public pl::TCollection {
 public:
  PL_CLASS(TbsRibbonButtonItems, pl::TCollection)
  explicit TbsRibbonButtonItems(TbsRibbon* ARibbon);
  TbsRibbonButtonItem* Add() { return static_cast<TbsRibbonButtonItem*>(pl::TCollection::Add()); }
  TbsRibbonButtonItem* Items(int Index) const {
    return static_cast<TbsRibbonButtonItem*>(pl::TCollection::Items(Index));
  }
  TbsRibbon* Ribbon;

 protected:
  // Repaints the ribbon unless it is loading.
  void Update(pl::TCollectionItem* Item) override;
};

class TbsRibbon : public TbsSkinControl {
 public:
  PL_CLASS(TbsRibbon, TbsSkinControl)
  explicit TbsRibbon(pl::TComponent* AOwner);
  ~TbsRibbon() override;

  TbsRibbonTabs* Tabs() const { return FTabs.get(); }
  void SetTabs(TbsRibbonTabs* Value);
  int TabIndex() const { return FTabIndex; }
  // -1 when no tab is visible; out-of-range values are ignored; the tab becomes visible and its
  // page shows (OnChangingPage before, OnChangePage after a change).
  void SetTabIndex(int Value);
  TbsRibbonPage* ActivePage() const;
  void SetActivePage(TbsRibbonPage* Value);
  int IndexOfPage(const TbsRibbonPage* APage) const;
  TbsRibbonButtonItems* Buttons() const { return FButtons.get(); }
  void SetButtons(TbsRibbonButtonItems* Value);
  TbsRibbonButtonItems* MDIButtons() const { return FMDIButtons.get(); }
  pl::TCustomImageList* ButtonsImageList() const { return FButtonsImageList.get(); }
  void SetButtonsImageList(pl::TCustomImageList* Value);
  bool ButtonsShowHint = false;
  pl::TComponentRef<TbsSkinHint> SkinHint;
  bool UseSkinFont = true;
  bool TabBoldStyle() const { return FTabBoldStyle; }
  void SetTabBoldStyle(bool Value);

  // The application button (owned).
  TbsSkinMenuButton* AppButton() const { return FAppButton; }
  int AppButtonWidth() const { return FAppButtonWidth; }
  // Values below 35 are ignored.
  void SetAppButtonWidth(int Value);
  pl::TCustomImageList* AppButtonImageList() const { return FAppButtonImageList.get(); }
  void SetAppButtonImageList(pl::TCustomImageList* Value);
  int AppButtonImageIndex() const { return FAppButtonImageIndex; }
  // Negative values become 0.
  void SetAppButtonImageIndex(int Value);
  pl::TPopupMenu* AppButtonPopupMenu() const { return FAppButtonPopupMenu.get(); }
  void SetAppButtonPopupMenu(pl::TPopupMenu* Value);
  pl::String AppButtonCaption() const;
  void SetAppButtonCaption(const pl::String& Value);
  int AppButtonSpacing() const;
  void SetAppButtonSpacing(int Value);
  int AppButtonMargin() const;
  void SetAppButtonMargin(int Value);

  // The application menu: a control implementing IbsRibbonAppMenu, null when none; not owned.
  pl::TWinControl* AppMenu() const { return FAppMenu.get(); }
  void SetAppMenu(pl::TWinControl* Value);
  bool AppMenuVisible() const;
  // Shows the menu over the form's client area below the application button (over the whole
  // client area when it covers the ribbon) and hooks the application's messages.
  void ShowAppMenu();
  // Hides the menu, unhooks, lets the screen update, then runs AItemClick (the chosen item's
  // OnClick, sender the ribbon) and OnMenuClose.
  void HideAppMenu(pl::TNotifyEvent AItemClick = nullptr);
  bool InAppHook() const { return FInAppHook; }

  // The form-skinning component that holds the ribbon; found on the ribbon's form when unset.
  pl::TComponentRef<TbsSkinForm> BSF;
  TbsSkinForm* SkinForm() const;
  // Makes the ribbon its SkinForm's SkinRibbon; with ALink false it stops being that component's
  // SkinRibbon. Called when the menu is set, the ribbon changes parent or loads, and the menu
  // shows.
  void LinkSkinForm(bool ALink = true);
  void SetParent(pl::TWinControl* AParent) override;

  // MDI child buttons: added when a child is maximized, removed when none is any more. The
  // maximized child is the first MDI child of the ribbon's own form whose form-skinning component
  // is maximized (children of other forms do not count); the buttons close it, restore it or
  // minimize it through that component. The form-skinning component of the MDI main form calls
  // these when a child maximizes or restores.
  void MDIChildMaximize();
  void MDIChildRestore();

  // The page area below the strip (ribbon coordinates) and the strip's height.
  pl::TRect GetPageBounds();
  int GetTabsHeight();
  // Paints the whole ribbon (frame, strip, tabs, buttons; the page area when no tab shows).
  void PaintRibbon(pl::TCanvas* C);
  // Lays the buttons and tabs out with C's font.
  void CalcLayout(pl::TCanvas* C);
  bool ShowDivider() const { return FShowDivider; }
  // The skin element ("tab" kind) and its picture as GetSkinData last found them; null unskinned.
  const TbsDataSkinTabControl* SkinElement() const { return FData; }
  pl::TBitmap* SkinElementPicture() const { return FDataPicture; }
  // Hover tracking at a client point; (-1, -1): the mouse left.
  void TestActive(int X, int Y);
  int TabAtPoint(int X, int Y) const;
  void SelectNextTab();
  void SelectPriorTab(bool AFocusAppButton);
  void SelectFirstTab();
  void SelectLastTab();

  void GetSkinData() override;
  void ChangeSkinData() override;
  void SetSkinData(TbsSkinData* Value) override;
  void Loaded() override;

  pl::TNotifyEvent OnChangePage, OnChangingPage, OnMenuClose;

 protected:
  friend class TbsRibbonTab;
  friend class TbsRibbonTabs;
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void CreateParams(pl::TCreateParams& Params) override;
  void KeyDown(pl::WORD& Key, pl::TShiftState Shift) override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  void CreateAppButton();
  void AppButtonMenuClose(pl::TObject* Sender);
  void HookApp();
  void UnHookApp();
  void ApplicationMessageHandler(pl::TMsg& Msg, bool& Handled);
  void PlaceAppMenu();
  void PopupButtonMenu(int Index);
  void ClearMDIButtons();
  // The form-skinning component of the maximized MDI child of the ribbon's own form.
  TbsSkinForm* MaximizedChildSkinForm() const;
  pl::TSize GetMDIButtonSize() const;
  bool AnyTabVisible() const;
  // The first visible tab from AFrom on in steps of AStep (1 or -1) becomes the tab index.
  void SelectVisibleTab(int AFrom, int AStep);
  void DrawTab(pl::TCanvas* C, int Index);
  void DrawDefaultTab(pl::TCanvas* C, int Index);
  void DrawButton(pl::TCanvas* C, int Index);
  void DrawMDIButton(pl::TCanvas* C, int Index);
  // Lays the strip out on SC with its font, then draws the tabs (skinned or default), the buttons
  // and the MDI child buttons.
  void DrawStripItems(pl::TCanvas* SC, bool ASkinned);
  void PaintPageArea(pl::TCanvas* C, const pl::TRect& P);
  void SetStripFont(pl::TCanvas* C);

  std::unique_ptr<TbsRibbonTabs> FTabs;
  std::unique_ptr<TbsRibbonButtonItems> FButtons, FMDIButtons;
  pl::TComponentRef<pl::TCustomImageList> FButtonsImageList, FAppButtonImageList;
  pl::TComponentRef<pl::TPopupMenu> FAppButtonPopupMenu;
  pl::TComponentRef<pl::TWinControl> FAppMenu;
  TbsSkinMenuButton* FAppButton = nullptr;
  bool FInAppHook = false, FShowDivider = false, FTabBoldStyle = false, FStopCheckTabIndex = false;
  int FTabIndex = -1, FLeftOffset = 57, FRightOffset = 5;
  int FOldTabActive = -1, FTabActive = -1, FActiveButton = -1, FOldActiveButton = -1;
  int FMDIActiveButton = -1, FMDIOldActiveButton = -1;
  int FAppButtonWidth = 54, FAppButtonImageIndex = 0;
  int FMouseCaptureButton = -1, FMouseCaptureMDIButton = -1, FPopupButton = -1;
  pl::TMessageEvent OldAppMessage;
  const TbsDataSkinTabControl* FData = nullptr;
  pl::TBitmap* FDataPicture = nullptr;
};

}  // namespace skin
