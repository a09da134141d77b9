#pragma once
// The skinned main menu bar of a form.
//
// TbsSkinMainMenu is the form's main menu with a skin reference: caption buttons linked to its
// items open them in that skin. TbsSkinMainMenuBar is a control (usually aligned to the top of
// the form) that shows the top-level items of a main menu as windowless objects drawn from the
// skin's "mainmenubar" element and its "mainmenubaritem" / "mainmenubarbutton" objects, or in a
// flat 22-pixel look without a skin. Items that do not fit are pushed behind an overflow marker;
// a press on an item opens its submenu in the skinned popup menu of the linked form component
// (TbsSkinForm), and moving across the bar while a submenu is open passes the submenu on. The
// form component drives the keyboard menu mode (Alt, F10, accelerators, arrows, Esc) through
// EnterMenuMode, ExitMenuMode, FindNextItem, FindPriorItem, PressActiveItem, CheckAccelKey and
// ReleaseDownItem.
//
// A merged child menu (Merge, or the active MDI child's menu on an MDI main form) is shown with
// the main menu's items ordered by GroupIndex. While an MDI child is maximized the bar carries the
// child's system-menu, minimize, restore and close buttons (MDIChildMaximize / MDIChildRestore);
// the bar finds that child through FindMaximizedChild, which the MDI coordination sets.
//
// Ownership: the bar owns its objects, timers and default font; it refers to (and is notified of
// the destruction of) its main menu, merged menu, form component and skin data. Objects refer to
// their bar and to menu items they never own. Threads: the UI thread only; timers and events run
// on it.

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

class TbsSkinData;
class TbsSkinForm;
class TbsSkinMainMenuBar;
class TbsDataSkinMainMenuBar;

// ---- TbsSkinMainMenu ----------------------------------------------------------------------------

class TbsSkinMainMenu : public pl::TMainMenu {
 public:
  PL_CLASS(TbsSkinMainMenu, pl::TMainMenu)
  explicit TbsSkinMainMenu(pl::TComponent* AOwner);
  ~TbsSkinMainMenu() override;
  TbsSkinData* SkinData() const { return FSD; }
  void SetSkinData(TbsSkinData* Value);

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  TbsSkinData* FSD = nullptr;
};

// ---- Menu-bar objects -----------------------------------------------------------------------------

class TbsMenuBarObject : public pl::TObject {
 public:
  PL_CLASS(TbsMenuBarObject, pl::TObject)
  // AData may be null: the built-in flat look.
  TbsMenuBarObject(TbsSkinMainMenuBar* AParent, TbsDataSkinObject* AData);
  ~TbsMenuBarObject() override = default;

  virtual void ReDraw();
  virtual void Draw(pl::TCanvas* Cnvs) { (void)Cnvs; }
  virtual void MouseDown(int X, int Y, pl::TMouseButton Button) { (void)X, (void)Y, (void)Button; }
  virtual void MouseUp(int X, int Y, pl::TMouseButton Button) { (void)X, (void)Y, (void)Button; }
  virtual void DblClick() {}
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual bool CanMorphing();

  bool EnableMorphing();
  void DoMorphing();
  double MorphKf() const { return FMorphKf; }
  void SetMorphKf(double Value);
  bool Down() const { return FDown; }

  TbsSkinMainMenuBar* Parent;
  bool FMouseIn = false;
  pl::TBitmap* Picture = nullptr;
  bool FDown = false;
  pl::String IDName;
  pl::TRect SkinRect, ActiveSkinRect, DownRect;
  pl::TRect ObjectRect;
  bool Active = false, Enabled = true, Visible = true, Morphing = false;
  TbsMorphKind MorphKind = mkDefault;

 protected:
  // Blends the normal and the hot image of this object's size by MorphKf onto Cnvs.
  void DrawMorph(pl::TCanvas* Cnvs, pl::TBitmap* Normal, pl::TBitmap* Hot);
  double FMorphKf = 0;
};

class TbsSkinMainMenuBarButton : public TbsMenuBarObject {
 public:
  PL_CLASS(TbsSkinMainMenuBarButton, TbsMenuBarObject)
  TbsSkinMainMenuBarButton(TbsSkinMainMenuBar* AParent, TbsDataSkinMainMenuBarButton* AData);

  void Draw(pl::TCanvas* Cnvs) override;
  void MouseDown(int X, int Y, pl::TMouseButton Button) override;
  void MouseUp(int X, int Y, pl::TMouseButton Button) override;
  void DblClick() override;
  void MouseEnter() override;
  void MouseLeave() override;
  // Runs Command on the maximized MDI child; nothing without one.
  void DoCommand();

  bool FSkinSupport = false;
  TbsStdCommand Command = cmClose;

 private:
  void DefaultDraw(pl::TCanvas* Cnvs);
};

class TbsSkinMainMenuBarItem : public TbsMenuBarObject {
 public:
  PL_CLASS(TbsSkinMainMenuBarItem, TbsMenuBarObject)
  TbsSkinMainMenuBarItem(TbsSkinMainMenuBar* AParent, TbsDataSkinMainMenuBarItem* AData);

  void ReDraw() override;
  // Places the item after the previous one (pushing it out when it does not fit) and draws it.
  void Draw(pl::TCanvas* Cnvs) override;
  void MouseDown(int X, int Y, pl::TMouseButton Button) override;
  void MouseEnter() override;
  void MouseLeave() override;
  bool EnableAnimation();
  // Down: the submenu opens under the item; up: the item cools down.
  void SetDown(bool Value);
  void PopupItemMenu();
  // Computes ObjectRect after the previous item; false when the item is pushed out of the bar
  // (disabled, its Enabled kept in OldEnabled until it fits again).
  bool Place();
  bool HasSubItems() const { return MenuItem && MenuItem->Count() > 0; }
  // The rectangle of animation frame N (1..FrameCount) in the strip.
  pl::TRect FrameRect(int N) const;

  bool FSkinSupport = false;
  bool OldEnabled = true;
  // The top-level menu item shown (not owned; null once it is destroyed).
  pl::TComponentRef<pl::TMenuItem> MenuItem;
  pl::String FontName;
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor UnEnabledFontColor = 0, FontColor = 0, ActiveFontColor = 0, DownFontColor = 0;
  pl::TRect TextRct;
  int LO = 0, RO = 0;
  bool StretchEffect = false;
  pl::TRect AnimateSkinRect;
  int FrameCount = 0, AnimateInterval = 25, CurrentFrame = 0;
  bool InActiveAnimation = false;

 private:
  int ImageWidth();
  void DrawImage(pl::TCanvas* C, int X, int H);
  void DrawCaption(pl::TCanvas* C, pl::TRect R, pl::TColor Color);
  void DefaultDraw(pl::TCanvas* Cnvs);
  void SkinDraw(pl::TCanvas* Cnvs);
  // The item image of this state built at the item's size.
  void BuildImage(pl::TBitmap* B, const pl::TRect& Src, bool AHot);
  void BuildToolImage(pl::TBitmap* B, int AState, pl::TFont* F, pl::TColor& Color);
};

using TbsItemEnterEvent = std::function<void(pl::TMenuItem* MenuItem)>;
using TbsItemLeaveEvent = std::function<void(pl::TMenuItem* MenuItem)>;

// ---- TbsSkinMainMenuBar ---------------------------------------------------------------------------

class TbsSkinMainMenuBar : public TbsSkinControl {
 public:
  PL_CLASS(TbsSkinMainMenuBar, TbsSkinControl)
  explicit TbsSkinMainMenuBar(pl::TComponent* AOwner);
  ~TbsSkinMainMenuBar() override;

  // ---- Properties ------------------------------------------------------------------------------
  pl::TMainMenu* MainMenu() const { return FMainMenu; }
  void SetMainMenu(pl::TMainMenu* Value);
  TbsSkinForm* SkinForm() const { return BSF; }
  void SetSkinForm(TbsSkinForm* Value);
  bool ToolBarMode = false, ToolBarModeItemTransparent = false;
  bool UseSkinSize = true, UseSkinFont = true, ScrollMenu = true, PopupToUp = false;
  pl::TFont* DefItemFont() { return FDefItemFont.get(); }
  void SetDefItemFont(pl::TFont* Value);
  int DefaultWidth() const { return FDefaultWidth; }
  void SetDefaultWidth(int Value);
  int DefaultHeight() const { return FDefaultHeight; }
  void SetDefaultHeight(int Value);
  pl::TNotifyEvent OnMouseEnter, OnMouseLeave;
  TbsItemEnterEvent OnItemMouseEnter;
  TbsItemLeaveEvent OnItemMouseLeave;
  // Finds the skin form of the maximized MDI child (null: none); unset, the main form's
  // maximized MDI child (FindMaximizedChildSkinForm).
  std::function<TbsSkinForm*()> FindMaximizedChild;
  TbsSkinForm* MaximizedChild();

  // ---- Operations -----------------------------------------------------------------------------
  void Merge(pl::TMainMenu* Menu);
  void UnMerge();
  pl::TMainMenu* GetChildMainMenu();
  void CreateMenu();
  void UpDateItems();
  void UpDateEnabledItems();
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void GetSkinData() override;
  void ChangeSkinData() override;
  void BeforeChangeSkinData() override;
  void CheckParentBackground() override;

  // Keyboard menu mode (driven by the form component).
  void EnterMenuMode();
  void ExitMenuMode();
  void FindNextItem();
  void FindPriorItem();
  bool PressActiveItem();
  bool CheckAccelKey(pl::WORD Key);
  void ReleaseDownItem();

  // MDI child buttons.
  void AddChildButtons();
  void DeleteChildButtons();
  void SetChildButtonsEnabled(TbsBorderIcons ABorderIcons);
  void MDIChildMaximize();
  void MDIChildRestore();
  void ReleaseSysMenuButton();

  // Layout, painting and objects.
  void CalcObjectsRects();
  void PaintBar(pl::TCanvas* C);
  void DrawSkinObject(TbsMenuBarObject* Obj);
  void TestActive(int X, int Y);
  void PopupHiddenItems();
  pl::TRect MarkerRect() const;
  bool InMarker(int X, int Y) const;
  int ObjectCount() const { return static_cast<int>(ObjectList.size()); }
  TbsMenuBarObject* Object(int I) const { return ObjectList[I].get(); }
  int IndexOf(const TbsMenuBarObject* Obj) const;
  // The item showing AMenuItem, or null.
  TbsSkinMainMenuBarItem* FindItem(pl::TMenuItem* AMenuItem) const;
  bool SkinSupport() const { return FSkinSupport; }
  TbsDataSkinMainMenuBar* Element() const;

  // ---- State read by the objects and the form component -----------------------------------------
  int ButtonsCount = 0;
  bool FMDIChildMax = false;
  bool MenuActive = false;
  bool Scroll = false;
  bool MarkerActive = false;
  bool ChildMenuIn = false;
  int ActiveObject = -1, OldActiveObject = -1, MouseCaptureObject = -1;
  pl::TRect NewItemsRect;
  pl::TRect SkinRect, ItemsRect;
  pl::String MenuBarItem, MaxButton, MinButton, SysMenuButton, CloseButton;
  pl::TColor TrackMarkColor = 0, TrackMarkActiveColor = 0;
  pl::TBitmap* Picture = nullptr;
  bool StretchEffect = false, ItemTransparent = false;
  std::unique_ptr<pl::TTimer> MouseTimer, MorphTimer, AnimateTimer;
  // The painted bar without items (ItemTransparent items copy their background from it).
  pl::TBitmap FBackground;

 protected:
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;

 private:
  // The highlight moved ADelta (1 or -1) along the visible items, wrapping; with none
  // highlighted, onto the first (1) or the last (-1).
  void StepItem(int ADelta);
  void ClearObjects();
  void PaintBackground(pl::TCanvas* C);
  void MouseTimerProc();
  void MorphTimerProc();
  void AnimateTimerProc();
  // The list CreateMenu shows: the main menu's items, merged with AChild's by GroupIndex.
  std::vector<pl::TMenuItem*> BarItems(pl::TMainMenu* AChild) const;

  std::vector<std::unique_ptr<TbsMenuBarObject>> ObjectList;
  pl::TMainMenu* FMainMenu = nullptr;
  pl::TMainMenu* FMergeMenu = nullptr;
  TbsSkinForm* BSF = nullptr;
  std::unique_ptr<pl::TFont> FDefItemFont;
  int FDefaultWidth = 0, FDefaultHeight = 22;
  bool FSkinSupport = false;
};

}  // namespace skin
