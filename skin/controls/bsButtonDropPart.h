#pragma once
// TbsButtonDropPart: the drop-down part both menu buttons (TbsSkinMenuButton and
// TbsSkinMenuSpeedButton) have: the popup menu they drop, the split mode (TrackButtonMode: only
// the drop strip opens the menu) and the element's drop part. TbsDropDownButton<TButton> puts it
// on a button (the push or the speed button) once for both: the menu's free notification, its
// close and the mouse while it is open, the release it swallows and the faces of the special
// elements and of the open split button. The menu is not owned (its destruction clears it).
//
// The menu is any TPopupMenu. One that also is a TbsRectPopupMenu (the skinned popup menu) is
// shown without waiting and sends WM_BSSKINMENUCLOSED itself when it closes; a plain platform
// menu is shown modally (its chosen item runs first) and the button then reports the close at
// once. Threads: UI thread only; OnShowTrackMenu and OnHideTrackMenu run on it.

#include <functional>

#include "platform/controls/Controls.h"
#include "platform/controls/Menus.h"
#include "skin/controls/bsButtonModel.h"
#include "skin/controls/bsButtonPainter.h"
#include "skin/controls/bsSkinGeometry.h"

namespace skin {

// What a popup menu offers to be dropped from a control without blocking.
class TbsRectPopupMenu {
 public:
  virtual ~TbsRectPopupMenu() = default;
  // Raises the menu's OnPopup and shows it next to the screen rectangle R (below it, above it
  // with APopupUp) and returns at once; when the menu closes, WM_BSSKINMENUCLOSED is sent to
  // ACtrl's window.
  virtual void PopupFromRect2(pl::TControl* ACtrl, const pl::TRect& R, bool APopupUp) = 0;
};

class TbsButtonDropPart {
 public:
  virtual ~TbsButtonDropPart() = default;

  pl::TPopupMenu* SkinPopupMenu() const { return FSkinPopupMenu; }
  bool TrackButtonMode() const { return FTrackButtonMode; }

  pl::TNotifyEvent OnShowTrackMenu, OnHideTrackMenu;
  // The element's drop-down part, in element coordinates.
  pl::TRect TrackButtonRect;

 protected:
  // The drop strip's width where the element gives no drop part.
  static constexpr int kDropWidth = 15;

  // Points the menu at Value, moving AOwner's free notification.
  void AttachPopupMenu(pl::TComponent* AOwner, pl::TPopupMenu* Value);
  void DropPartNotification(pl::TComponent* AComponent, pl::TOperation Operation);
  // TrackButtonRect moved with the growth of a control of AW × AH over the element (resize
  // modes 2 and 3).
  pl::TRect MovedTrackButtonRect(const TbsSkinGeometry& AGeometry, int AW, int AH) const;
  // TrackButtonRect from element AIndex of ASkinData when it is a menu button's element; else
  // TrackButtonRect stays.
  void LoadTrackButtonRect(const TbsSkinData* ASkinData, int AIndex);
  // The element names whose drop part is always the strip of kDropWidth pixels.
  static bool IsResizeName(const pl::String& AName);
  static bool IsToolName(const pl::String& AName);
  static bool IsSpecialName(const pl::String& AName) { return IsResizeName(AName) || IsToolName(AName); }
  // Shows the menu below AControl (OnShowTrackMenu is the caller's). True when a platform menu
  // has already closed and AControl still lives: the caller then reports the close.
  bool PopupBelow(pl::TControl* AControl);
  // AControl's screen rectangle.
  static pl::TRect ScreenRect(pl::TControl* AControl);
  // The messages of the open menu: WM_BSSKINMENUCLOSED runs AClosed; while the menu is open the
  // mouse entering or leaving only moves AState's MouseIn. True when Message is handled.
  static bool DropPartMessage(pl::TMessage& Message, TbsButtonState& AState, const std::function<void()>& AClosed);

  pl::TPopupMenu* FSkinPopupMenu = nullptr;
  bool FTrackButtonMode = false;
};

template <class TButton>
class TbsDropDownButton : public TButton, public TbsButtonDropPart {
 public:
  explicit TbsDropDownButton(pl::TComponent* AOwner) : TButton(AOwner) { this->FSkinDataName = "toolmenubutton"; }
  ~TbsDropDownButton() override {
    if (FSkinPopupMenu) FSkinPopupMenu->RemoveFreeNotification(this);
  }

  void SetSkinPopupMenu(pl::TPopupMenu* Value) { AttachPopupMenu(this, Value); }
  // Repaints only while unskinned.
  void SetTrackButtonMode(bool Value) {
    FTrackButtonMode = Value;
    if (this->FIndex == -1) this->Repaint();
  }
  // A menu opened by this button is open.
  bool MenuTracked() const { return this->FState.MenuTracked; }
  // The element's drop-down part moved with the button's growth (resize modes 2 and 3).
  pl::TRect GetTrackButtonRect() const { return MovedTrackButtonRect(*this, this->Width(), this->Height()); }

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override {
    TButton::Notification(AComponent, Operation);
    DropPartNotification(AComponent, Operation);
  }
  // Ignored while the menu is open.
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override {
    if (!this->FState.MenuTracked) TButton::MouseUp(Button, Shift, X, Y);
  }
  void WndProc(pl::TMessage& Message) override {
    if (!DropPartMessage(Message, this->FState, [this] { MenuClosed(); })) TButton::WndProc(Message);
  }
  // A special element's face is the button's own; while the menu is open on a split button, the
  // hot face with the element's drop part pressed; else the button's face.
  void CreateButtonImage(pl::TBitmap* B, const pl::TRect& R, bool ADown, bool AMouseIn) override {
    if (IsSpecialName(this->FSkinDataName)) {
      DrawSpecialFace(B, ADown, AMouseIn, IsToolName(this->FSkinDataName));
      return;
    }
    const auto face = [this](pl::TBitmap* F, const pl::TRect& FR, bool D, bool M) {
      TButton::CreateButtonImage(F, FR, D, M);
    };
    if (!this->Painter().DrawOpenSplitFace(B, FTrackButtonMode, TrackButtonRect, GetTrackButtonRect(), face))
      face(B, R, ADown, AMouseIn);
  }
  // The menu has closed (WM_BSSKINMENUCLOSED).
  virtual void MenuClosed() = 0;
  // The face of a resizable (element geometry) or tool (ATool: corners at ClRect's) element.
  virtual void DrawSpecialFace(pl::TBitmap* B, bool ADown, bool AMouseIn, bool ATool) = 0;
};

}  // namespace skin
