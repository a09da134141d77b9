#pragma once
// TbsSkinForm: the component that gives its owner form a skinned frame. At creation it takes over
// the form's window procedure (WindowProc) and from then on answers the non-client size, hit test,
// paint and activation messages itself: it paints the skin's frame picture fitted to the window
// size, or a flat default frame when there is no skin, with the caption text and the caption
// buttons (bsCaptionObjects.h); it keeps the form within its size limits in the move/size loop,
// cuts the window region from the skin's mask and rolls the form up to its caption.
//
// The component hosts the form's skinned popup menus (IbsSkinMenuHost, bsSkinMenus.h): it owns the
// form's TbsSkinMenu, opens the menus of caption buttons, animate objects and the system menu in
// it, passes the application's key-downs to the deepest open window while a menu is open and
// closes the menu on the form messages that IsMenuClosingMessage names.
//
// Ownership: the component belongs to its form (Owner) and gives the form its own window procedure
// back when destroyed. It owns its frame objects, fonts, logo, mask strips, timers and window
// region; it refers to (and is notified of the destruction of) its skin data, skin hint and the
// ribbon that linked itself to it.
// Threads: the user-interface thread only; its timers and every event run on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/gfx/ImageList.h"
#include "skin/controls/bsSizeGrip.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsLayerWindow.h"
#include "skin/core/bsSkinHint.h"
#include "skin/forms/bsCaptionObjects.h"
#include "skin/forms/bsClientInActivePanel.h"
#include "skin/forms/bsFormLayerBorder.h"
#include "skin/forms/bsQuickButtons.h"
#include "skin/forms/bsSkinMenus.h"
#include "skin/forms/bsSkinTrayIcon.h"

namespace skin {

class TbsAppMenu;
class TbsRibbon;
class TbsSkinScrollBar;
class TbsSkinMDITabsBar;
class TbsSkinMainMenuBar;

// Which caption buttons a form offers.
enum TbsBorderIcon { biSystemMenu, biMinimize, biMaximize, biRollUp, biMinimizeToTray };
using TbsBorderIcons = pl::TSet<TbsBorderIcon>;
enum TbsPositionInMonitor { bspDefault, bspScreenCenter, bspDesktopCenter };

using TbsCaptionPaintEvent = std::function<void(pl::TCanvas* Cnvs, pl::TRect R, bool AActive)>;
using TbsMouseUpDownEvent =
    std::function<void(const pl::String& IDName, int X, int Y, pl::TRect ObjectRect, pl::TMouseButton Button)>;
using TbsMouseMoveEvent = std::function<void(const pl::String& IDName, int X, int Y, pl::TRect ObjectRect)>;
using TbsMouseEnterEvent = std::function<void(const pl::String& IDName)>;
using TbsPaintEvent = std::function<void(const pl::String& IDName, pl::TCanvas* Canvas, pl::TRect ObjectRect)>;
using TbsActivateCustomObjectEvent = std::function<void(const pl::String& IDName, bool& ObjectVisible)>;
using TbsAcceptToMDITabsBarEvent = std::function<void(pl::TCustomForm* Child, bool& Accept)>;


class TbsSkinForm : public pl::TComponent, public IbsSkinMenuHost {
 public:
  PL_CLASS(TbsSkinForm, pl::TComponent)
  // Raises EInvalidCast when AOwner is no form.
  explicit TbsSkinForm(pl::TComponent* AOwner);
  ~TbsSkinForm() override;

  // ---- Published properties -------------------------------------------------------------------
  TbsSkinData* SkinData() override { return FSD; }
  TbsSkinData* SkinData() const { return FSD; }
  // Applies the skin: objects, frame and region (the default frame without skin).
  void SetSkinData(TbsSkinData* Value);
  TbsSkinData* MenusSkinData() override { return FMSD; }
  TbsSkinData* MenusSkinData() const { return FMSD; }
  void SetMenusSkinData(TbsSkinData* Value);
  TbsBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TbsBorderIcons Value);
  pl::TWindowState WindowState() const { return FWindowState; }
  // Minimize, maximize and restore are run by the component on a skinnable form: a minimized
  // form becomes a caption strip at the bottom of the work area (the main form and MinimizeDefault
  // forms go to the platform), maximize fills the work area, restore returns to the bounds stored
  // at the first minimize or maximize.
  void SetWindowState(pl::TWindowState Value);
  // The status bar whose size grip hides while maximized (an IbsSizeGrip; not owned).
  pl::TComponentRef<pl::TControl> StatusBar;
  pl::TFont* DefCaptionFont() { return &FDefCaptionFont; }
  void SetDefCaptionFont(pl::TFont* Value);
  pl::TFont* DefInActiveCaptionFont() { return &FDefInActiveCaptionFont; }
  void SetDefInActiveCaptionFont(pl::TFont* Value);
  bool ShowIcon() const { return FShowIcon; }
  void SetShowIcon(bool Value);
  TbsSkinHint* SkinHint() const { return FSkinHint; }
  void SetSkinHint(TbsSkinHint* Value);
  bool HideCaptionButtons() const { return FHideCaptionButtons; }
  void SetHideCaptionButtons(bool Value);
  pl::TBitmap* LogoBitMap() { return &FLogoBitMap; }
  void SetLogoBitMap(pl::TBitmap* Value) { FLogoBitMap.Assign(Value); }
  bool RollUpState() const { return FRollUpState; }
  void SetRollUpState(bool Value);
  // The height before roll-up while rolled up, else the tracked height.
  int RealHeight() const;
  void SetRealHeight(int Value) { OldHeight = Value; }

  // The form's constant alpha: switched on, the form becomes a layered window with
  // AlphaBlendValue; switched off, it loses the layered style. The layered border follows.
  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool Value);
  int AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(int Value);
  bool AlphaBlendAnimation = false;
  // The platform's drop shadow under the form (class style CS_DROPSHADOW); AHideFormBefore hides
  // a visible form for the change and shows it again.
  void EnableShadow(bool AShowShadow, bool AHideFormBefore);
  bool HaveShadow() const { return FHaveShadow; }
  // Caption quick buttons (owned); they show while there are items and QuickImageList is set.
  TbsQuickButtonItems* QuickButtons() const { return FQuickButtons.get(); }
  void SetQuickButtons(TbsQuickButtonItems* Value) { FQuickButtons->Assign(Value); }
  pl::TComponentRef<pl::TCustomImageList> QuickImageList;
  bool QuickButtonsShowHint = false;
  bool QuickButtonsShowDivider = true;
  bool HasQuickButtons() const { return FQuickButtons->Count() > 0 && QuickImageList; }
  // An inactive form shows its client area through the inactive-client panel.
  bool ClientInActiveEffect = false;
  TbsClientInActiveEffect ClientInActiveEffectType = bsieSemiTransparent;
  // Replaces any panel by a new one showing the client's snapshot; HideClientInActiveEffect
  // hides and frees it.
  void ShowClientInActiveEffect();
  void HideClientInActiveEffect();
  TbsClientInActivePanel* InActivePanel() const { return FInActivePanel; }
  // Menu settings, passed to the skinned menu when it opens.
  bool MenuUseSkinFont = true, MenuUseSkinSize = true;
  int DefaultMenuItemHeight = 20;  // used when above 0
  pl::TFont* DefaultMenuItemFont() { return &FDefaultMenuItemFont; }
  int MaxMenuItemsInWindow = 0;  // 0: as many as fit
  bool MenusAlphaBlend = false, MenusAlphaBlendAnimation = false;
  int MenusAlphaBlendValue = 200;
  bool UseSkinFontInCaption = true;
  bool UseDefaultObjectHint = true;
  bool ShowObjectHint = false;
  bool DisableSystemMenu = false;
  bool UseDefaultSysMenu = true;
  bool AlwaysResize = false;
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
  int ClientWidth = 0, ClientHeight = 0;
  bool Magnetic = false;
  int MagneticSize = 5;
  bool MaximizeOnFullScreen = false;
  TbsPositionInMonitor PositionInMonitor = bspDefault;
  bool UseFormCursorInNCArea = false;
  bool LogoBitMapTransparent = false;
  bool AlwaysShowInTray = false, AlwaysMinimizeToTray = false;
  bool MinimizeDefault = false;
  // Shown as a skin preview: always active.
  bool PreviewMode = false;

  // ---- Events ------------------------------------------------------------------------------
  TbsCaptionPaintEvent OnCaptionPaint;
  TbsMouseUpDownEvent OnMouseDownEvent, OnMouseUpEvent;
  TbsMouseMoveEvent OnMouseMoveEvent;
  TbsMouseEnterEvent OnMouseEnterEvent, OnMouseLeaveEvent;
  TbsPaintEvent OnPaintEvent;
  TbsActivateCustomObjectEvent OnActivateCustomObject;
  // Skin changes: before fires for the form's own skin data only, after for any skin data.
  pl::TNotifyEvent OnBeforeChangeSkinData, OnChangeSkinData, OnAfterChangeSkinData;
  pl::TNotifyEvent OnActivate, OnDeActivate, OnChangeRollUpState, OnMinimize, OnRestore, OnMaximize,
      OnMinimizeToTray, OnRestoreFromTray;

  // ---- Public operations ---------------------------------------------------------------------
  pl::TCustomForm* Form() const { return FForm; }
  bool GetSkinnableForm() const { return FSkinnableForm; }
  // Switches skinning on or off: the skin is applied again and every control of the form
  // re-reads its skin element.
  void SetSkinnableForm(bool Value);
  // Applies the skin data to the form: frame objects, minimum size, frame and caption state.
  void ChangeSkinData();
  // Sets the host form's border style (form style: fsNormal and fsStayOnTop only), then walks
  // every control of the form.
  void SetFormBorderStyle(pl::TFormBorderStyle BS);
  void SetFormStyle(pl::TFormStyle FS);
  // The control walks: AControl, then its children in the order of its Controls list (windowed
  // ones recursively). A control is refreshed when its skin data is ASkinData, or any with null.
  void BeforeChangeControlsSkinData(TbsSkinData* ASkinData, pl::TControl* AControl);
  void ChangeControlsSkinData(TbsSkinData* ASkinData, pl::TControl* AControl);
  // Sends WM_BSCHECKPARENTBG to every windowed direct child of the form.
  void BroadcastCheckParentBackground();
  bool GetFormActive();
  void UpDateFormNC();
  pl::String GetProductVersion() const { return "10.10"; }
  int GetMinWidth();
  int GetMinHeight();
  int GetMaxWidth();
  int GetMaxHeight();
  // Paint the frame into the window DC (AUseExternalDC false) or into ADC.
  void PaintNCSkin(pl::HDC ADC, bool AUseExternalDC);
  void PaintNCDefault(pl::HDC ADC, bool AUseExternalDC);
  void CalcDefRects();
  void PaintBG(pl::HDC DC);
  void PaintBG2(pl::HDC DC);
  void PaintBG3(pl::HDC DC);
  void PaintBGDefault(pl::HDC DC);
  void PaintMDIBGDefault(pl::HDC DC);
  void DrawSkinObject(TbsActiveSkinObject* AObject);
  void ClearObjects();
  int GetIndex(const pl::String& AIDName) const;
  void SetEnabled(const pl::String& AIDName, bool Value);
  void UserObjectDraw(const pl::String& AIDName);
  // Links a menu to the button or animate object AIDName.
  void LinkMenu(const pl::String& AIDName, pl::TMenuItem* AMenu, bool APopupUp);
  // The form's skinned menu (owned by the component).
  TbsSkinMenu* SkinMenu() override { return FSkinMenu; }
  // Enters the menu state: the application's key-downs go to the deepest open menu window.
  void SkinMenuOpen() override;
  // A skinned menu of this form closed: ends the menu state and releases the button or animate
  // object that opened it.
  void SkinMenuClose() override;
  // Opens AItem's sub-items in the form's skinned menu below the screen rectangle R (above it with
  // APopupUp), in the menus skin (else the form's). An MDI child's system menu (GetSysMenuItems)
  // opens in the main form's component, its menu and menus skin; nothing opens without one.
  void PopupSkinMenu(const pl::TRect& R, pl::TMenuItem* AItem, bool APopupUp);
  // A popup menu's items at a screen point in the form's SkinData (not the menus skin), after
  // its OnPopup (sender: the component) and the closing of an open menu.
  void DoPopupMenu(pl::TPopupMenu* Menu, int X, int Y);
  // ---- System menu, tray and application hook (bsSkinFormSysMenu.cpp, bsSkinFormTray.cpp) ----
  // The application's own system menu (not owned; null: the built-in one, FSysMenu). With
  // UseDefaultSysMenu the standard items are merged into it each time it is shown. The system
  // menu opens from the system-menu caption object, Alt+Space and a right click on the caption
  // (not with DisableSystemMenu).
  pl::TComponentRef<pl::TPopupMenu> SystemMenu;
  // Refills the built-in menu from the window state, roll-up state and BorderIcons.
  void CreateSysMenu();
  // Merges the standard items into SystemMenu (once each; with UseDefaultSysMenu only).
  void UpdateUserSysMenu();
  // The tray menu lent to a linked tray icon without a menu of its own: restore, a line, close.
  TbsSkinPopupMenu* SysTrayMenu() const { return FSysTrayMenu; }
  // The system menu at a screen point, under a screen rectangle, under the system-menu object
  // (an MDI child's through the main form's component, see PopupSkinMenu).
  void PopupSysMenu(int X, int Y);
  void PopupSysMenuInRect(const pl::TRect& R);
  void PopupSysMenuFromButton();
  // Hand the application to the linked tray icon and back; nothing without one.
  void MinimizeToTray();
  void RestoreFromTray();
  TbsTrayIcon* TrayIcon() const { return FTrayIcon.get(); }
  // Links a tray icon (not owned): hidden unless AlwaysShowInTray, its MinimizeToTray flag
  // cleared, and lent the tray menu and the restoring double click when it has no menu.
  void SetTrayIcon(TbsTrayIcon* Value);
  // The platform's full-window drag setting.
  static bool GetFullDrag();
  // Application.OnMessage belongs to the component while a menu is open (idempotent; the
  // previous handler comes back at UnHookApp).
  void HookApp() { HookMenuKeys(true); }
  void UnHookApp() { HookMenuKeys(false); }
  bool InAppHook() const { return FMenuKeysHooked; }
  // The form's shortcuts: this first (Handled stops), then Alt+Space, the main menu and SystemMenu.
  pl::TShortCutEvent OnShortCut;
  pl::TNotifyEvent OnSkinMenuOpen, OnSkinMenuClose;
  // ---- Main menu bar and keyboard menu mode (bsSkinFormMainMenu.cpp) ----------------------------
  // The form's skinned menu bar (not owned); linking it gives the bar this component as its form.
  TbsSkinMainMenuBar* MainMenuBar() const;
  void SetMainMenuBar(TbsSkinMainMenuBar* Value);
  // Keyboard menu mode of the bar: entered by Alt, F10 or a press on a bar item; the bar then
  // takes Left, Right, Enter, Down, Esc and its accelerators.
  bool InMainMenu = false;
  void MainMenuExit();
  // Esc closed the last submenu of a bar item: the item stays highlighted in menu mode.
  void ReturnToMainMenu();
  // A key-down while a menu or the menu mode holds the keyboard (the application hook).
  void MenuKeyDown(int Key);
  pl::TNotifyEvent OnMainMenuEnter, OnMainMenuExit;
  // The free cell of a minimized strip: rows of GetMinWidth × GetMinHeight cells from the bottom
  // left of the work area upwards; the bottom-left cell when every cell is taken.
  pl::TPoint GetMinimizedPos();
  // Centres the form in its monitor (bspScreenCenter) or work area (bspDesktopCenter).
  void ApplyPositionInMonitor();
  pl::TPoint GetPositionInMonitor(int AX, int AY, int AW, int AH);
  // Magnetic snapping of a proposed position (WM_MOVING with Magnetic on) to the work area's
  // edges within MagneticSize pixels; a snapped edge lets go once the cursor moved further.
  void ApplyMagnetic(int& L, int& T, int W, int H);
  bool CheckIconAlpha();

  // ---- MDI (bsSkinFormMDI.cpp, bsSkinFormMDICommands.cpp) ---------------------------------------
  // On an MDI main form the component paints the MDI client window with the skin (no frame, no
  // native scroll bars), replaces the platform's MDI scroll bars by two skinned ones that move the
  // children, keeps the window menu's child items (named child name + "_BSFCHILDITEM") and the
  // MDI tabs bar in step with the children, and shows a maximized child's caption in its own
  // ("A - [B]"). Its children's components tell it through the messages WM_BSMDICHILDRESIZE to
  // WM_BSQUERYMDICHILDMAXIMIZED: maximizing one child maximizes all, restoring one restores all.
  // The window-menu and tab operations work on the component of Application's main form.
  bool ShowMDIScrollBars() const { return FShowMDIScrollBars; }
  void SetShowMDIScrollBars(bool Value);
  TbsSkinScrollBar* MDIHScrollBar() const { return FMDIHScrollBar; }
  TbsSkinScrollBar* MDIVScrollBar() const { return FMDIVScrollBar; }
  TbsSkinMDITabsBar* MDITabsBar() const;
  void SetMDITabsBar(TbsSkinMDITabsBar* Value);
  TbsAcceptToMDITabsBarEvent OnAcceptToMDITabsBar;
  void AddChildToMenu(pl::TCustomForm* Child);
  void DeleteChildFromMenu(pl::TCustomForm* Child);
  void UpDateChildCaptionInMenu(pl::TCustomForm* Child);
  void UpDateChildActiveInMenu();
  void MDIItemClick(pl::TObject* Sender);
  void AddChildToBar(pl::TCustomForm* Child);
  void DeleteChildFromBar(pl::TCustomForm* Child);
  void RefreshMDIBarTab(pl::TCustomForm* Child);
  // Both bars follow the children's extent over the MDI work area (AUpdateRange: ranges and
  // positions too); hidden while a child is maximized or ShowMDIScrollBars is off.
  void UpdateMDIScrollBars(bool AUpdateRange);
  // The part of the main form's client area no aligned control covers (form coordinates).
  void GetMDIWorkArea(pl::TRect& R);
  pl::TTileMode TileMode = pl::tbHorizontal;
  void Tile();
  void TileHorizontal();
  void TileVertical();
  void Cascade();
  void MinimizeAll();
  void MaximizeAll();
  void RestoreAll();
  void RestoreAllExcept(pl::HWND AFormHandle);
  void CloseAll();
  // Every child re-fits the client (a maximized one takes the work area); without MDI scroll bars
  // the minimized children line up again.
  void ResizeMDIChildren();
  void ArrangeMinimizedChildren();
  pl::TCustomForm* GetMaximizedMDIChild();
  bool GetMDIChildMaximized() const { return FMDIChildMaximized; }
  // The form's caption as the frame shows it (with a maximized MDI child's in brackets).
  pl::String FormCaptionText();
  // An MDI child maximized by its component (it has no frame then).
  bool IsMaximizedMDIChild() const;

  // ---- Frame operations (also used by the caption objects) -------------------------------------
  void CalcRects();
  void CalcObjectRects();
  pl::TRect MapSkinRect(const pl::TRect& R) const;
  void CreateSkinObjects();
  void CreateDefaultObjects();
  void CheckObjects();
  void SetDefaultObjectHints();
  void ResetObjectsState();
  void UpdateFrame(bool AWithObjects);
  void SetFormRegion(bool ASplitMask);
  bool PointInMask(int X, int Y);
  void RefreshFormSize();
  void ScreenToFormPoint(pl::TPoint& P);
  bool IsSizeable() const;
  int GetDefCaptionHeight() const;
  int GetDefButtonSize() const;
  pl::TRect GetDefCaptionRect();
  pl::TSize GetSmallIconSize() const;
  void DrawFormIcon(pl::TCanvas* Cnvs, int X, int Y);
  bool GetAutoRenderingInActiveImage() const;
  // The form's ribbon: it gets the maximized MDI child's buttons, its application button's popup
  // menu shortcuts and its tabs' Alt accelerators, the Alt key (its application menu closes and
  // it takes the focus), and its application menu puts its picture on the caption. A ribbon links
  // itself while it lies on this form (TbsRibbon::LinkSkinForm); setting it gives the ribbon this
  // component as its BSF. Null when none, and once the ribbon is destroyed. Not owned. A ribbon
  // that has left the form counts as none.
  TbsRibbon* SkinRibbon() const;
  void SetSkinRibbon(TbsRibbon* Value);
  // The form's ribbon shows its application menu, whose picture goes on the caption (no full
  // layered border in use); the caption's text starts at the offset then (the offset of the
  // ribbon's menu, shown or not).
  bool CanDrawAppMenuCaption() const;
  int GetAppMenuCaptionOffset() const;
  // The layered border is in use: a skin whose layer frame has a picture, ShowLayeredBorders on,
  // layered windows available, a skinnable form with a border, no MDI child, no preview.
  bool CheckLayeredBorders() const;
  // Layered borders in use with a full-border frame (the strips carry the caption).
  bool IsLayerFullBorder() const;
  // A full-border layered frame of a rolled-up form, or of one minimized by the component.
  bool IsLayerFrameCollapsed() const;
  // The form's layered border (owned).
  TbsFormLayerBorder* BorderLayer() const { return FBorderLayer.get(); }
  bool AlwaysDisableLayeredFrames = false;
  // The skin is applied (present and not empty).
  bool SkinSupported() const;
  // Whether the form has a frame (a border style other than bsNone).
  bool FramePresent() const;
  void ChangeFormActive(bool ARepaint);
  pl::TMenuItem* GetSysMenuItems();

  void UpdateActiveObject(int X, int Y, bool AHit);
  void ObjectMouseMove(int X, int Y);
  void ObjectDblClick();
  void ObjectMouseDown(pl::TMouseButton Button, int X, int Y);
  void ObjectMouseUp(pl::TMouseButton Button, int X, int Y);
  int SkinHitTest(pl::TPoint P);
  int DefaultHitTest(pl::TPoint P);
  void MouseTimerProc();
  void MorphTimerProc();
  void AnimateTimerProc();

  void DoMouseDownEvent(const pl::String& IDName, int X, int Y, const pl::TRect& ObjectRect, pl::TMouseButton B);
  void DoMouseUpEvent(const pl::String& IDName, int X, int Y, const pl::TRect& ObjectRect, pl::TMouseButton B);
  void DoMouseMoveEvent(const pl::String& IDName, int X, int Y, const pl::TRect& ObjectRect);
  void DoMouseEnterEvent(const pl::String& IDName);
  void DoMouseLeaveEvent(const pl::String& IDName);
  void DoPaintEvent(const pl::String& IDName, pl::TCanvas* Canvas, const pl::TRect& ObjectRect);

  // ---- Fields used by the caption objects -----------------------------------------------------
  std::vector<std::unique_ptr<TbsActiveSkinObject>> ObjectList;
  int ActiveObject = -1, OldActiveObject = -1, MouseCaptureObject = -1;
  std::unique_ptr<pl::TTimer> MouseTimer, MorphTimer, AnimateTimer;
  std::unique_ptr<TbsLayerManager> FLayerManager, FMenuLayerManager;
  pl::TPoint NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint;
  pl::TRect NewClRect, NewCaptionRect, NewButtonsRect;
  int NewButtonsOffset = 0;
  bool NewButtonsInLeft = false, ButtonsInLeft = false;
  pl::TRect NewMaskRectArea;
  pl::TPoint NewHitTestLTPoint, NewHitTestRTPoint, NewHitTestLBPoint, NewHitTestRBPoint;
  pl::TRect NewDefCaptionRect;
  pl::TBitmap RMTop, RMBottom, RMLeft, RMRight;
  // The mask strips and the window region of the last frame sizes (MDI children go between a few:
  // tiled, cascaded, restored; they use the main form's list), most recent first; a skin change
  // empties it.
  struct TbsFrameRegion {
    TbsFrameRegion() = default;
    TbsFrameRegion(const TbsFrameRegion&) = delete;
    TbsFrameRegion& operator=(const TbsFrameRegion&) = delete;
    ~TbsFrameRegion();
    std::vector<std::intptr_t> Key;
    pl::TBitmap Top, Bottom, Left, Right;
    pl::HRGN Region;  // owned
  };
  std::vector<std::unique_ptr<TbsFrameRegion>> FFrameRegions;
  std::vector<std::intptr_t> FrameRegionKey() const;
  int FFormWidth = 0, FFormHeight = 0, FFormLeft = 0, FFormTop = 0;
  int FOldFormLeft = 0, FOldFormTop = 0;
  bool FSizeMove = false, FSizing = false, FFullDrag = false;
  bool FBorderLayerChangeSize = false;
  bool FRollUpState = false, MaxRollUpState = false, FRollUpBeforeMaximize = false;
  // Set when the form was first shown in another state: the first restore centres it.
  bool FStartShow = false, FFirstShowDone = false;
  bool HMagnetized = false, VMagnetized = false, HMagnetized2 = false, VMagnetized2 = false;
  int OldHeight = 0;
  pl::TRect OldBoundsRect;
  bool FStopPainting = false;
  bool FInChangeSkinData = false;
  // The bounds saved before a skin change; FOldFullBorder: -1 none saved, 0 plain, 1 the outer
  // bounds of a full layered border.
  pl::TRect FOldFormBounds;
  int FOldFullBorder = -1;
  bool FFormActive = false;
  bool InMenu = false;
  pl::TPoint FOnMouseDownCoord{-1, -1};
  // The window region currently given to the form (owned by the window once set); 0 for none.
  pl::HRGN FRgn;
  std::unique_ptr<TbsFormLayerBorder> FBorderLayer;

 protected:
  void Loaded() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  void NewWndProc(pl::TMessage& Message);
  // Stage 1; true when the message was consumed (the previous procedure must not run).
  bool Stage1(pl::TMessage& Message);
  void Stage2(pl::TMessage& Message);
  void CallOld(pl::TMessage& Message);
  void CloseMenus();
  void NCCalcSize(pl::TMessage& Message);
  void DoSizeMessage(pl::TMessage& Message);
  void DoNCActivate(pl::TMessage& Message);
  void ChangeWindowState(pl::TWindowState AValue);
  void DoMinimize();
  void DoMaximize();
  void DoNormal();
  void ShowStatusBarGrip(bool AShow);
  void SaveOldFormBounds();
  void RestoreOldFormBounds();
  void DoBeforeChangeSkinData(TbsSkinData* ASkinData);
  void DrawLogoBitmap(pl::TCanvas* Cnvs, const pl::TRect& R);
  void PaintBGTiled(pl::HDC DC, pl::TBitmap* Tile, const pl::TRect& Src, bool AStretch, TbsStretchType AType);
  // The mask fits the frame picture (a mask of another size is not used).
  bool MaskUsable() const;
  void ApplyRegion(pl::HRGN Rgn);

  // MDI (bsSkinFormMDI.cpp).
  bool IsMDIForm() const { return FForm->FormStyle() == pl::fsMDIForm; }
  bool IsMDIChild() const { return FForm->FormStyle() == pl::fsMDIChild; }
  void CreateMDIScrollBars();
  // The bars take the skin, the client repaints and the children re-fit.
  void MDISkinChanged();
  void SubclassMDIClient();
  void UnsubclassMDIClient();
  pl::LRESULT ClientWndProc(pl::HWND H, pl::UINT Msg, pl::WPARAM W, pl::LPARAM L);
  // The MDI messages on a main form (1230-1236); true when consumed.
  bool MDIMessage(pl::TMessage& Message);
  void MDIRestoredSteps();
  // A child placed by one of the main form's arrangements (cascade, tile, maximize or restore
  // all): its frame is painted once with the rest when the arrangement is done, not per step.
  bool InMDIArrangement() const;
  void MDIScrollBy(bool AHorz, int ANewPosition);
  void UpdateMDIScrollBarsOnce(bool AUpdateRange, bool ARerunAllowed);
  // A child's side: shown, hidden, destroyed, activated; messages to the main form.
  void MDIChildShown();
  void MDIChildHidden();
  void MDIChildDestroyed();
  void MDIChildActivated(bool AGaining);
  // The main form's menu bar follows the active child: its menu merged, the maximized child's
  // buttons enabled by its border icons. Keyboard menu mode ends first.
  void RefreshMainMenuBar();
  // The MDI main form's component seen from one of its children; null on other forms.
  TbsSkinForm* MDIMainSkinForm() const;
  void SendToMainForm(pl::UINT Msg, pl::WPARAM W = 0, pl::LPARAM L = 0);
  pl::TPoint GetMDIMinimizedPos();

  void ApplyMenuSettings();
  // Opens AItem's sub-items in this component's menu and menus skin; APopupCtrl hears of the
  // closing (WM_BSSKINMENUCLOSED).
  void OpenSkinMenu(pl::TControl* APopupCtrl, const pl::TRect& R, pl::TMenuItem* AItem, bool APopupUp);
  // AItem is the root of the system menu's items (built-in or SystemMenu's).
  bool IsSysMenuItems(const pl::TMenuItem* AItem) const;
  void HookMenuKeys(bool AOn);
  void CreateSysTrayMenu();
  void ShortCutHandler(pl::TWMKey& Msg, bool& Handled);
  // The main menu's share of the shortcuts: bar accelerators (Alt, never Alt+F4), F10, the main
  // and the merged child menu.
  void MainMenuShortCut(pl::TWMKey& Msg, const pl::TMessage& M, bool& Handled);
  // Alt alone (SC_KEYMENU): in or out of the bar's menu mode.
  void ToggleMainMenuMode();
  pl::TMenuItem* NewSysItem(pl::TComponent* AOwner, int AKind);
  void SysMenuClick(int AKind);

  pl::TCustomForm* FForm = nullptr;
  pl::TWndMethod OldWindowProc;
  TbsSkinMenu* FSkinMenu = nullptr;
  pl::TFont FDefaultMenuItemFont;
  std::unique_ptr<pl::TPopupMenu> FSysMenu;
  TbsSkinPopupMenu* FSysTrayMenu = nullptr;
  pl::TComponentRef<TbsTrayIcon> FTrayIcon;
  bool FInShortCut = false;
  pl::TComponentRef<pl::TControl> FMainMenuBar;
  pl::TComponentRef<pl::TComponent> FSkinRibbon;
  // The SkinRibbon while it lies on the form, else null.
  TbsRibbon* FormRibbon() const;
  // Its application menu (only a shown one with AVisibleOnly), else null.
  TbsAppMenu* RibbonAppMenu(bool AVisibleOnly) const;
  // The ribbon's share of the shortcuts (none found yet): its application button's popup menu,
  // then, with Alt held, the first visible tab whose page caption has the key as accelerator
  // becomes current (the key is not taken).
  void RibbonShortCut(const pl::TWMKey& Msg, const pl::TMessage& M, bool& Handled);
  // The Alt key outside the keyboard menu mode: the ribbon's application menu and the skinned
  // menu close and the ribbon takes the focus.
  void RibbonKeyMenu();
  bool FMenuKeysHooked = false;
  pl::TMessageEvent FOldOnMessage;
  TbsSkinData* FSD = nullptr;
  TbsSkinData* FMSD = nullptr;
  TbsSkinHint* FSkinHint = nullptr;
  TbsBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize, biRollUp};
  pl::TWindowState FWindowState = pl::wsNormal;
  pl::TFont FDefCaptionFont, FDefInActiveCaptionFont;
  pl::TBitmap FLogoBitMap;
  std::unique_ptr<pl::TIcon> FIcon;
  bool FShowIcon = false;
  bool FHideCaptionButtons = false;
  bool FSkinnableForm = true;
  bool FSkinSupport = false;
  bool FInDestroy = false;
  bool FAlphaBlend = false;
  int FAlphaBlendValue = 200;
  bool FHaveShadow = false;
  TbsClientInActivePanel* FInActivePanel = nullptr;
  std::unique_ptr<TbsQuickButtonItems> FQuickButtons;
  bool FClientInActiveDraw = false;

  TbsSkinScrollBar* FMDIHScrollBar = nullptr;
  TbsSkinScrollBar* FMDIVScrollBar = nullptr;
  pl::TComponentRef<pl::TComponent> FMDITabsBar;
  pl::HWND ChangeVisibleChildHanle;
  bool FStopCheckChildMove = false;
  int FOldHSrollBarPosition = 0, FOldVSrollBarPosition = 0;
  bool FShowMDIScrollBars = true;
  bool FInMaximizeAll = false, FInRestoreAll = false;
  bool FMDIChildMaximized = false;
  // While the children are placed as a batch (tile, cascade, all): the bars follow once at the end.
  int FMDIBatch = 0;
  friend struct TbsMDIBatch;
  pl::HWND FClientHandle;
  pl::WNDPROC FClientInstance, FPrevClientProc;
};

// The component of AMDIForm's first MDI child (in the order of its MDIChildren) that the component
// keeps maximized; null when AMDIForm is null or no MDI form, or when none is maximized.
TbsSkinForm* FindMaximizedChildSkinForm(pl::TCustomForm* AMDIForm);
// The component of Application's main form's first maximized MDI child, of its active MDI child.
TbsSkinForm* FindMaximizedChildSkinForm();
TbsSkinForm* FindActiveChildSkinForm();

// The first TbsSkinForm among AForm's components, or null.
TbsSkinForm* FindSkinForm(pl::TComponent* AForm);

}  // namespace skin
