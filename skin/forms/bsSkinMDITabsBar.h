#pragma once
// TbsSkinMDITabsBar: a bar on an MDI main form with one tab per MDI child (TbsMDITab), drawn from
// the skin's "tab" element (tab kind) or its "resizebutton" control (button kind), or in a flat
// default look. A press on a tab shows its child; dragging reorders the tabs; close buttons close
// children and an add button raises OnAddButtonClick; a list button at the left (and one at the
// right while tabs are hidden for lack of room) opens a skinned menu of the children; a right
// click opens the child's system menu through the bar's SkinForm.
//
// The main form's TbsSkinForm (MDITabsBar) feeds it: AddTab when a child is shown, DeleteTab when
// it hides or goes, UpdateActiveTab when the active child changes.
//
// Ownership: the bar owns its tabs, list buttons and list menus; children, SkinForm and SkinData
// are not owned (SkinForm's destruction clears the reference). Threads: UI thread only; every
// event runs inside a mouse, menu or paint handler.

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/Forms.h"
#include "skin/controls/bsSkinCtrlBase.h"

namespace skin {

class TbsSkinForm;
class TbsSkinMDITabsBar;
class TbsSkinMenuSpeedButton;
class TbsSkinPopupMenu;

enum TbsSkinMDITabKind { bstkTab, bstkButton };

class TbsMDITab {
 public:
  TbsMDITab(TbsSkinMDITabsBar* AParentBar, pl::TCustomForm* AChild);
  void Draw(pl::TCanvas* Cnvs);
  void ResizeDraw(pl::TCanvas* Cnvs);
  void ButtonDraw(pl::TCanvas* Cnvs);
  // The close button in R (tab coordinates, right of the text); sets ButtonRect.
  void DrawCloseButton(pl::TCanvas* Cnvs, pl::TRect R);

  TbsSkinMDITabsBar* TabsBar;
  bool Active = false;
  bool MouseIn = false;
  pl::TRect ObjectRect;
  pl::TComponentRef<pl::TCustomForm> Child;
  bool Visible = false;
  pl::TRect ButtonRect;
  bool ButtonMouseIn = false, ButtonMouseDown = false;
  pl::TColor TextFontColor = 0;

 private:
  // Icon, caption and the draw-params event in the text area TR of a tab bitmap.
  void DrawText(pl::TCanvas* Cnvs, pl::TRect TR, bool AEvent);
  void DrawChildIcon(pl::TRect& R, pl::TCanvas* Cnvs);
};

using TbsMDITabEvent = std::function<void(TbsMDITab* MDITab)>;
using TbsMDITabMouseEvent =
    std::function<void(pl::TMouseButton Button, pl::TShiftState Shift, TbsMDITab* MDITab)>;
using TbsMDITabDrawParamsEvent = std::function<void(TbsMDITab* MDITab, pl::TCanvas* Cnvs)>;

class TbsSkinMDITabsBar : public TbsSkinControl {
 public:
  PL_CLASS(TbsSkinMDITabsBar, TbsSkinControl)
  explicit TbsSkinMDITabsBar(pl::TComponent* AOwner);
  ~TbsSkinMDITabsBar() override;

  void AddTab(pl::TCustomForm* Child);
  void DeleteTab(pl::TCustomForm* Child);
  void UpdateActiveTab();
  int GetTabIndex(int X, int Y);
  TbsMDITab* GetTab(int X, int Y);
  int GetCloseSize();
  int TabCount() const { return static_cast<int>(ObjectList.size()); }
  TbsMDITab* Tabs(int Index) const { return ObjectList[static_cast<std::size_t>(Index)].get(); }
  // Redraws the tabs of Child on the bar's canvas.
  void RefreshTab(pl::TCustomForm* Child);
  // The list buttons (null while absent).
  TbsSkinMenuSpeedButton* ListButton() const { return FListButton; }
  TbsSkinMenuSpeedButton* HideListButton() const { return FHideListButton; }
  TbsSkinPopupMenu* ListMenu() const { return FListMenu; }
  TbsSkinPopupMenu* HideListMenu() const { return FHideListMenu; }
  int InVisibleCount() const { return FInVisibleCount; }
  pl::TRect AddButtonRect() const { return FAddButtonRect; }

  // ---- Published properties ------------------------------------------------------------------
  bool ShowChildIcon() const { return FShowChildIcon; }
  void SetShowChildIcon(bool Value);
  bool ShowAddButton() const { return FShowAddButton; }
  void SetShowAddButton(bool Value);
  bool DblClickChildMove = false;
  bool ShowCloseButtons = false;
  TbsSkinMDITabKind TabKind() const { return FTabKind; }
  void SetTabKind(TbsSkinMDITabKind Value);
  TbsSkinForm* SkinForm() const;
  void SetSkinForm(TbsSkinForm* Value);
  bool SupportChildMenus = true;
  bool UseSkinSize = true;
  bool UseSkinFont = true;
  bool MoveTabs = true;
  int DefaultHeight() const { return FDefaultHeight; }
  void SetDefaultHeight(int Value);
  pl::TFont* DefaultFont() { return FDefaultFont.get(); }
  void SetDefaultFont(pl::TFont* Value);
  int DefaultTabWidth = 100;
  int MinTabWidth = 0;

  pl::TNotifyEvent OnAddButtonClick;
  TbsMDITabEvent OnTabMouseEnter, OnTabMouseLeave;
  TbsMDITabMouseEvent OnTabMouseDown, OnTabMouseUp;
  TbsMDITabDrawParamsEvent OnTabGetDrawParamsEvent;

  void ChangeSkinData() override;
  void AdjustClientRect(pl::TRect& Rect) override;

  // ---- State (read by the tabs) --------------------------------------------------------------
  std::vector<std::unique_ptr<TbsMDITab>> ObjectList;
  bool FAddButtonActive = false, FAddButtonDown = false;
  int FBottomOffset = 0;
  int FCloseSize = 14;
  bool IsDrag = false;
  int DX = 0, TabDX = 0;
  bool FDown = false;
  int DragIndex = -1;
  int ActiveTabIndex = -1, OldTabIndex = -1;
  // The skin element's values (valid while FIndex is not -1).
  pl::TBitmap* Picture = nullptr;
  pl::TRect TabRect, ActiveTabRect, MouseInTabRect, TabsBGRect;
  int TabLeftOffset = 0, TabRightOffset = 0;
  pl::String FontName;
  pl::TFontStyles FontStyle;
  int FontHeight = 13;
  pl::TColor FontColor = 0, ActiveFontColor = 0, MouseInFontColor = 0;
  bool TabStretchEffect = false;
  pl::TRect CloseButtonRect, ClosebuttonActiveRect, CloseButtonDownRect;
  bool ButtonTransparent = false;
  pl::TColor ButtonTransparentColor = 0;
  pl::TPoint LTPoint, RTPoint, LBPoint, RBPoint;
  pl::TRect SkinRect, ClRect;
  bool TopStretch = false;
  int FActiveTabOffset = 0;

 protected:
  void GetSkinData() override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  friend class TbsMDITab;
  void CalcTabRects();
  void DrawTabs(pl::TBitmap* B);
  void DrawAddButton(pl::TCanvas* Cnvs);
  void DrawDropMarker(pl::TCanvas* Cnvs);
  int GetMoveIndex();
  void TestActive(int X, int Y);
  // A list button at AAlign dropping AMenu (made when missing), listing the shown or hidden tabs.
  TbsSkinMenuSpeedButton* MakeListButton(TbsSkinPopupMenu*& AMenu, pl::TAlign AAlign, int AArrowType, bool AHidden);
  void CreateListButton();
  void RemoveListButton();
  void CreateHideListButton();
  void RemoveHideListButton();
  void FillListMenu(bool AHidden);
  void ListItemClick(pl::TObject* Sender, bool AHidden);
  void ShowChild(pl::TCustomForm* Child);
  int TabWidthAvailable() const;

  bool FShowChildIcon = false, FShowAddButton = false;
  TbsSkinMDITabKind FTabKind = bstkTab;
  pl::TComponentRef<pl::TComponent> BSF;
  int FDefaultHeight = 21;
  std::unique_ptr<pl::TFont> FDefaultFont;
  TbsSkinMenuSpeedButton* FListButton = nullptr;
  TbsSkinMenuSpeedButton* FHideListButton = nullptr;
  TbsSkinPopupMenu* FListMenu = nullptr;
  TbsSkinPopupMenu* FHideListMenu = nullptr;
  int FInVisibleCount = 0;
  pl::TRect FAddButtonRect;
};

}  // namespace skin
