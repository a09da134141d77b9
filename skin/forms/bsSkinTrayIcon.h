#pragma once
// TbsTrayIcon: one icon in the notification area. It turns the icon's mouse messages into click,
// double-click and mouse events (a click fires only once the double-click time has passed
// without a second one), pops up its skinned menu, cycles the icon through an image list, shows
// balloon hints, comes back when the tray restarts ("TaskbarCreated"), and hides and shows the
// application's main form when the application is minimized to the tray (MinimizeToTray).
// A form-skinning component can link one (TbsSkinForm::SetTrayIcon) and drive it itself.
//
// The icon talks to the tray through Shell_NotifyIcon with a notification window of its own, and
// subclasses the application window (for its minimize) while it exists.
// Ownership: the icon owns its Icon, its notification window and its two timers; PopupMenu and
// IconList are references cleared when those components are destroyed. Threads: UI thread only;
// every event runs on it (the tray's callback comes through the notification window's queue).

#include <memory>

#include "platform/controls/Controls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"
#include "platform/shell/TrayIcon.h"
#include "platform/win/Window.h"

namespace skin {

class TbsSkinPopupMenu;

enum TbsBalloonHintIcon { bsbitNone, bsbitInfo, bsbitWarning, bsbitError };
using TbsCycleEvent = std::function<void(pl::TObject* Sender, int NextIndex)>;

class TbsTrayIcon : public pl::TComponent {
 public:
  PL_CLASS(TbsTrayIcon, pl::TComponent)
  // The tray's callback message and the icon's id.
  static constexpr pl::UINT WM_TRAYNOTIFY = 0x800;
  static constexpr pl::UINT TrayIconID = 1;

  explicit TbsTrayIcon(pl::TComponent* AOwner);
  ~TbsTrayIcon() override;

  // ---- Properties -------------------------------------------------------------------------
  pl::TIcon* Icon() { return &FIcon; }
  void SetIcon(pl::TIcon* Value);
  bool IconVisible() const { return FIconVisible; }
  void SetIconVisible(bool Value);
  const pl::String& Hint() const { return FHint; }
  void SetHint(const pl::String& Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  // False: the icon's mouse messages are ignored.
  bool Enabled = true;
  TbsSkinPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TbsSkinPopupMenu* Value);
  bool PopupByLeftButton = false;
  bool MinimizedOnStart = false;
  // Hide the main form and show the icon when the application is minimized.
  bool MinimizeToTray = true;
  pl::TCustomImageList* IconList() const { return FIconList; }
  void SetIconList(pl::TCustomImageList* Value);
  int IconIndex() const { return FIconIndex; }
  // With an image list: lowered to the last image and that image copied into Icon; else 0.
  void SetIconIndex(int Value);
  bool CycleIcons() const { return FCycleIcons; }
  void SetCycleIcons(bool Value);
  unsigned AnimateTimerInterval() const { return FAnimateTimerInterval; }
  void SetAnimateTimerInterval(unsigned Value);

  pl::TNotifyEvent OnClick, OnDblClick, OnBalloonHintClick;
  pl::TMouseEvent OnMouseDown, OnMouseUp;
  pl::TMouseMoveEvent OnMouseMove;
  TbsCycleEvent OnCycle;

  // ---- Operations -------------------------------------------------------------------------
  // The notification window.
  pl::HWND Handle() const { return FWindowHandle; }
  virtual bool ShowIcon();
  virtual bool HideIcon();
  virtual bool ModifyIcon();
  bool Refresh() { return ModifyIcon(); }
  bool BitmapToIcon(pl::TBitmap* Bitmap, pl::TIcon* AIcon, pl::TColor MaskColor);
  // The main form and the application window back (posts WM_BSSHOWFROMTRAY to the main form).
  void ShowMainForm();
  void HideMainForm();
  // Texts longer than the tray keeps (255 and 63 characters) are cut.
  bool ShowBalloonHint(const pl::String& Title, const pl::String& Text, TbsBalloonHintIcon IconType);
  bool HideBalloonHint();

  // What the tray was last told (read by tests).
  const pl::NOTIFYICONDATA& IconData() const { return FIconData; }

 protected:
  void Loaded() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  virtual void Click();
  virtual void DblClick();
  virtual void CycleIcon();
  virtual void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y);
  virtual void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y);
  virtual void MouseMove(pl::TShiftState Shift, int X, int Y);
  virtual void DoMinimizeToTray();

 private:
  bool LoadDefaultIcon();
  bool PrepareIconData();
  void HandleIconMessage(pl::TMessage& Msg);
  void ClickTimerProc();
  void CycleTimer();
  void PopupAtCursor();
  void HookAppWindow();
  void UnhookAppWindow();
  pl::LRESULT AppWindowProc(pl::HWND Wnd, pl::UINT Msg, pl::WPARAM WParam, pl::LPARAM LParam);
  pl::TShiftState KeyShift() const;

  pl::TIcon FIcon;
  bool FIconVisible = true;
  pl::String FHint;
  bool FShowHint = true;
  TbsSkinPopupMenu* FPopupMenu = nullptr;
  pl::TCustomImageList* FIconList = nullptr;
  int FIconIndex = 0;
  bool FCycleIcons = false;
  unsigned FAnimateTimerInterval = 0;
  bool FClickStart = false, FClickReady = false;
  std::unique_ptr<pl::TTimer> AnimateTimer, ClickTimer;
  bool IsDblClick = false;
  pl::UINT FTaskbarCreated = 0;
  pl::HWND FAppWnd;
  pl::WNDPROC OldAppProc, NewAppProc;
  pl::HWND FWindowHandle;
  pl::NOTIFYICONDATA FIconData;
  bool FShown = false;  // the tray holds the icon
};

}  // namespace skin
