#pragma once
// Skinned popup menus: the items of the platform menu model shown in windows of our own.
//
// TbsSkinMenuItem is one line of a popup window: it wraps a TMenuItem, draws it in the default
// look (system colours) or in one of the two skin looks (at skin size, or resized to the menu's
// item height), with morphing and frame animation, and hands hovers and clicks to the cascade.
// TbsSkinPopupWindow is one open level: a borderless, never-activating top-level window that lays
// out its items, places itself in the work area, paints a skin or plain frame with scroll markers,
// fades in, follows the cursor with a polling timer, scrolls and takes the keys its form passes.
// TbsSkinMenu is the cascade manager of one form: the stack of open windows, the delayed opening
// of submenus, running a chosen command and telling the control and the form that the menu closed
// (WM_BSSKINMENUCLOSED, WM_BSMENUCOMMANDDONE). TbsSkinPopupMenu is a TPopupMenu whose Popup shows
// its items through the TbsSkinMenu of its form's form-skinning component.
//
// The form-skinning component is reached through IbsSkinMenuHost (below): it owns the form's
// TbsSkinMenu, enters and leaves the form's menu state, passes key-downs to the deepest window
// (PopupKeyDown) and hides the menu on the form messages that IsMenuClosingMessage names.
//
// Ownership: a menu owns its open windows (freed after the message that closed them), a window
// owns its items and timers; items and windows refer to, but never own, the platform menu items,
// the image list and the skin data. Threads: UI thread only; every timer, handler and message
// runs on it.

#include <memory>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/core/Component.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"
#include "skin/controls/bsSkinMenuButton.h"

namespace skin {

class TbsSkinData;
class TbsDataSkinMenuItem;
class TbsDataSkinPopupWindow;
class TbsSkinMenu;
class TbsSkinPopupWindow;

// ---- Unit routines ----------------------------------------------------------------------------

// A check mark three pixels thick: for i = 0..2 a polyline (X, Y+5-i) (X+2, Y+7-i) (X+7, Y+2-i).
void DrawMenuCheckMark(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
// A triangle pointing right: columns of 7, 5, 3 and 1 pixels from (X, Y).
void DrawMenuArrow(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
// A filled ellipse in (X, Y, X + 6, Y + 6).
void DrawMenuRadioDot(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
inline int MenuRectWidth(const pl::TRect& R) { return R.Right - R.Left; }
inline int MenuRectHeight(const pl::TRect& R) { return R.Bottom - R.Top; }

// The 13 form messages that close an open skinned menu: WM_MOVE, WM_SIZE, WM_ACTIVATE,
// WM_KILLFOCUS, WM_CANCELMODE, WM_MOUSEACTIVATE, WM_NC{L,R,M}BUTTONDOWN, WM_{L,R,M}BUTTONDOWN
// and WM_PARENTNOTIFY.
bool IsMenuClosingMessage(pl::UINT Msg);

// Kinds of a platform item, decided on every draw.
bool IsMenuSeparator(pl::TMenuItem* Item);  // caption exactly "-"
// Disabled, longer than one character, begins and ends with "-"; the text is the caption
// without its first and last character.
bool IsMenuHeader(pl::TMenuItem* Item);

// ---- What the form-skinning component offers the menus -----------------------------------------

// Implemented by the form-skinning component (TbsSkinForm) beside TComponent; a popup menu finds
// it among its form's components by this interface. Its methods of the same names override these.
class IbsSkinMenuHost {
 public:
  // The form's cascade manager (owned by the component).
  virtual TbsSkinMenu* SkinMenu() = 0;
  virtual TbsSkinData* SkinData() = 0;
  virtual TbsSkinData* MenusSkinData() = 0;
  // Enters the form's menu state: hooks the application's key-downs (passed to PopupKeyDown of
  // the deepest open window) and wheel turns while a menu is open.
  virtual void SkinMenuOpen() = 0;
  // Ends the form's menu state; it does not close the menu's windows.
  virtual void SkinMenuClose() = 0;

 protected:
  ~IbsSkinMenuHost() = default;
};

// ---- TbsSkinMenuItem --------------------------------------------------------------------------

class TbsSkinMenuItem : public pl::TObject {
 public:
  PL_CLASS(TbsSkinMenuItem, pl::TObject)
  // AData null: the default look. With AData whose ActivePictureIndex names no picture,
  // ActivePicture is null and the element's SkinRect and ActiveSkinRect are emptied (on the
  // shared element, until the skin is loaded again).
  TbsSkinMenuItem(TbsSkinPopupWindow* AParent, pl::TMenuItem* AMenuItem, TbsDataSkinMenuItem* AData);

  bool EnableMorphing();
  bool EnableAnimation();
  // The item still has morphing to do; an invisible item with MorphKf <> 0 is reset instead.
  virtual bool CanMorphing();
  void DoMorphing();
  void ReDraw();
  void MouseEnter(bool Kb);
  void MouseLeave();
  void MouseDown(int X, int Y);
  // Draws at ObjectRect on Cnvs (nothing while not FVisible); dispatches to the looks.
  void Draw(pl::TCanvas* Cnvs);
  void ResizeDraw(pl::TCanvas* Cnvs);
  void DefaultDraw(pl::TCanvas* Cnvs);
  void DrawCheckImage(pl::TCanvas* Canvas, pl::TRect R, bool AActive);
  void DrawRadioImage(pl::TCanvas* Canvas, pl::TRect R, bool AActive);
  void DrawArrowImage(pl::TCanvas* Canvas, pl::TRect R, bool AActive);

  double MorphKf() const { return FMorphKf; }
  void SetMorphKf(double Value);
  // The source rectangle of animation frame n (1..FrameCount) of the strip.
  pl::TRect GetFrameRect(int N) const;

  TbsSkinPopupWindow* Parent;
  TbsDataSkinMenuItem* MI;
  pl::TBitmap* ActivePicture = nullptr;
  pl::TMenuItem* MenuItem;
  pl::TRect ObjectRect;
  bool Active = false;
  bool Down = false;
  bool FVisible = true;
  bool WaitCommand = false;
  int CurrentFrame = 0;

 private:
  enum class TLook { Skin, Resized };
  void SkinDraw(pl::TCanvas* Cnvs, TLook Look);
  void CreateItemImage(pl::TBitmap* B, bool AActive, bool AAnimFrame, TLook Look);
  void DrawMenuHeader(pl::TCanvas* Canvas, const pl::TRect& R, const pl::String& Text, TLook Look);
  void DrawSkinImage(pl::TCanvas* Canvas, pl::TRect R, const pl::TRect& Src);
  bool HasGlyph();
  double FMorphKf = 0;
};

// ---- TbsSkinPopupWindow -----------------------------------------------------------------------

class TbsSkinPopupWindow : public pl::TCustomControl {
 public:
  PL_CLASS(TbsSkinPopupWindow, pl::TCustomControl)
  // AData: the skin's popup-window element; used (with the menu's SkinData) when its
  // WindowPictureIndex is not -1 and the skin has a menu-item object, else the default look.
  TbsSkinPopupWindow(pl::TComponent* AOwner, TbsSkinMenu* AParentMenu, TbsDataSkinPopupWindow* AData);
  ~TbsSkinPopupWindow() override;

  // Builds the items of AItem's subitems from StartIndex on (Show2: followed by AItem2's), sizes
  // and places the window against R (screen) and shows it without activation.
  void Show(pl::TRect R, pl::TMenuItem* AItem, int StartIndex, bool PopupByItem, bool PopupUp);
  void Show2(pl::TRect R, pl::TMenuItem* AItem, pl::TMenuItem* AItem2, int StartIndex, bool PopupByItem,
             bool PopupUp);
  void Hide();
  void PaintMenu(pl::HDC DC);
  // Closes the menu's windows after this one and releases the pressed items.
  void HideSubMenus();

  int GetItemHeight();
  int ItemHeight(TbsSkinMenuItem* Item);
  void ArrangeItems();
  void CreateWindowImage(pl::TBitmap* B, bool AFillItemsArea);
  void DrawItemsBackground(pl::TCanvas* Canvas, const pl::TRect& R);
  void DrawUpMarker(pl::TCanvas* Canvas);
  void DrawDownMarker(pl::TCanvas* Canvas);

  // Scrolling and input.
  bool CanScroll(int ACode);
  bool IsPointInItem(int X, int Y);
  void StartScroll();
  void StopScroll();
  void ScrollUp(bool ACycle);
  void ScrollDown(bool ACycle);
  int GetLastStartIndex();
  void MouseTimerProc(pl::TObject* Sender);
  void MorphTimerProc(pl::TObject* Sender);
  void TrackMouse(int X, int Y);
  void PopupKeyDown(int CharCode);

  bool Skinned() const { return PW != nullptr; }
  int ItemCount() const { return static_cast<int>(ItemList.size()); }
  TbsSkinMenuItem* Item(int Index) const { return ItemList[Index].get(); }

  TbsDataSkinMenuItem* DSMI = nullptr;
  int VisibleCount = 0;
  int VisibleStartIndex = 0;
  bool Scroll = false;
  bool Scroll2 = false;
  int ScrollCode = 0;
  pl::TPoint NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint;
  pl::TRect NewItemsRect;
  pl::HRGN FRgn;
  int ShowX = 0, ShowY = 0;
  int OMX = -1, OMY = -1;
  pl::TCustomImageList* ImgL = nullptr;
  int GlyphWidth = 19;
  pl::TBitmap* WindowPicture = nullptr;
  pl::TBitmap* MaskPicture = nullptr;
  int OldActiveItem = -1;
  pl::TTimer* MouseTimer;
  pl::TTimer* MorphTimer;
  TbsSkinMenu* ParentMenu;
  TbsSkinData* SD = nullptr;
  TbsDataSkinPopupWindow* PW = nullptr;
  std::vector<std::unique_ptr<TbsSkinMenuItem>> ItemList;
  int ActiveItem = -1;
  std::unique_ptr<pl::TBitmap> FPaintBuffer;

 protected:
  void CreateParams(pl::TCreateParams& Params) override;
  void WndProc(pl::TMessage& Message) override;
  void PaintWindow(pl::HDC DC) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;

 private:
  void CreateItems2(pl::TMenuItem* AItem, pl::TMenuItem* AItem2, int StartIndex);
  void SizeWindow();
  void Place(const pl::TRect& R, bool PopupByItem, bool PopupUp);
  void DoShow(const pl::TRect& R, pl::TMenuItem* AItem, pl::TMenuItem* AItem2, int StartIndex,
              bool PopupByItem, bool PopupUp);
  void RepaintMenu();
  void SetActive(int Index, bool Kb);
  bool Selectable(int Index);
  bool FJoined = false;
  bool FScrollTimer = false;
};

// ---- TbsSkinMenu ------------------------------------------------------------------------------

class TbsSkinMenu : public pl::TComponent {
 public:
  PL_CLASS(TbsSkinMenu, pl::TComponent)
  TbsSkinMenu(pl::TComponent* AOwner, pl::TCustomForm* AForm);
  ~TbsSkinMenu() override;

  // Opens AItem's subitems from StartIndex on next to R (screen; a point as an empty rectangle)
  // on behalf of APopupCtrl (null: nobody to tell). An open menu is closed first.
  void Popup(pl::TControl* APopupCtrl, TbsSkinData* ASkinData, int StartIndex, pl::TRect R,
             pl::TMenuItem* AItem, bool PopupUp);
  void Popup2(pl::TControl* APopupCtrl, TbsSkinData* ASkinData, int StartIndex, pl::TRect R,
              pl::TMenuItem* AItem, pl::TMenuItem* AItem2, bool PopupUp);
  // Closes the whole menu and tells the form.
  void Hide();
  // Frees the windows from AIndex to the deepest (after the current message); at 0 the menu is
  // closed and its control told.
  void CloseMenu(int AIndex);
  void ProcessItem(TbsSkinPopupWindow* AWindow, TbsSkinMenuItem* AItem, bool ADown, bool AKb);
  int GetPopupIndex(TbsSkinPopupWindow* AWindow) const;
  pl::TRect GetWorkArea();
  void PopupSub(pl::TRect R, pl::TMenuItem* AItem, int StartIndex, bool PopupByItem, bool PopupUp);
  void PopupSub2(pl::TRect R, pl::TMenuItem* AItem, pl::TMenuItem* AItem2, int StartIndex, bool PopupByItem,
                 bool PopupUp);
  void WaitTimerProc(pl::TObject* Sender);
  // The deepest open window (null when closed): the one that takes the form's keys.
  TbsSkinPopupWindow* DeepestWindow() const { return FPopupList.empty() ? nullptr : FPopupList.back(); }

  bool UseSkinFont() const { return FUseSkinFont; }
  void SetUseSkinFont(bool Value) { FUseSkinFont = Value; }
  bool UseSkinSize() const { return FUseSkinSize; }
  void SetUseSkinSize(bool Value) { FUseSkinSize = Value; }
  bool First() const { return FFirst; }
  int DefaultMenuItemHeight() const { return FDefaultMenuItemHeight; }
  void SetDefaultMenuItemHeight(int Value) { FDefaultMenuItemHeight = Value; }
  pl::TFont* DefaultMenuItemFont() const { return FDefaultMenuItemFont.get(); }
  void SetDefaultMenuItemFont(pl::TFont* Value) { FDefaultMenuItemFont->Assign(Value); }
  bool Visible() const { return FVisible; }
  pl::TNotifyEvent OnMenuClose;

  pl::TComponentRef<pl::TControl> PopupCtrl;
  pl::TComponentRef<pl::TControl> DCtrl;
  pl::TCustomForm* FForm;
  pl::TTimer* WaitTimer;
  TbsSkinMenuItem* WItem = nullptr;
  pl::TRect WorkArea;
  TbsSkinData* SkinData = nullptr;
  std::vector<TbsSkinPopupWindow*> FPopupList;
  bool AlphaBlend = false;
  pl::BYTE AlphaBlendValue = 150;
  bool AlphaBlendAnimation = false;
  int MaxMenuItemsInWindow = 0;

 private:
  void StopWaiting();
  void Tell(pl::TControl* Control, pl::UINT Msg);
  bool FUseSkinFont = true;
  bool FUseSkinSize = true;
  bool FFirst = false;
  int FDefaultMenuItemHeight = 20;
  std::unique_ptr<pl::TFont> FDefaultMenuItemFont;
  bool FVisible = false;
};

// ---- TbsSkinPopupMenu -------------------------------------------------------------------------

class TbsSkinPopupMenu : public pl::TPopupMenu, public TbsRectPopupMenu {
 public:
  PL_CLASS(TbsSkinPopupMenu, pl::TPopupMenu)
  explicit TbsSkinPopupMenu(pl::TComponent* AOwner);

  // At the screen point for no control, downwards (what a control's context menu request calls).
  void Popup(int X, int Y) override;
  void PopupFromRect(pl::TRect R, bool APopupUp);
  // On behalf of ACtrl: it gets WM_BSSKINMENUCLOSED and, after a command, WM_BSMENUCOMMANDDONE.
  // The menu button's way in (TbsRectPopupMenu): returns at once.
  void PopupFromRect2(pl::TControl* ACtrl, const pl::TRect& R, bool APopupUp) override;
  void Popup2(pl::TControl* ACtrl, int X, int Y);

  pl::TPoint PopupPoint() const { return FPopupPoint; }
  TbsSkinData* SkinData() const { return FSD; }
  void SetSkinData(TbsSkinData* Value);
  pl::TCustomForm* ComponentForm() const { return FComponentForm; }
  void SetComponentForm(pl::TCustomForm* Value) { FComponentForm = Value; }
  // Used directly when it implements IbsSkinMenuHost; any other component opens nothing.
  pl::TComponent* SkinComponent() const { return FSkinComponent; }
  void SetSkinComponent(pl::TComponent* Value) { FSkinComponent = Value; }
  pl::TNotifyEvent OnMenuClose;

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  IbsSkinMenuHost* FindHost();
  // The shared steps of the four openings; R is the anchor (a point as an empty rectangle).
  void Open(pl::TControl* ACtrl, pl::TRect R, bool APopupUp, bool AFromRect, bool ANeedSkinData);

  pl::TPoint FPopupPoint{-1, -1};
  TbsSkinData* FSD = nullptr;
  pl::TComponentRef<pl::TCustomForm> FComponentForm;
  pl::TComponentRef<pl::TComponent> FSkinComponent;
};

}  // namespace skin
