#pragma once
// TbsButtonDropPart: the drop-down part both menu buttons (TbsSkinMenuButton and
// TbsSkinMenuSpeedButton) inherit: the popup menu they drop, the split mode (TrackButtonMode:
// only the drop strip opens the menu) and the element's drop part. The menu is not owned: the
// button's free notification clears it through DropPartNotification.
//
// The menu is any TPopupMenu. One that also is a TbsRectPopupMenu (the skinned popup menu) is
// shown without waiting and sends WM_BSSKINMENUCLOSED itself when it closes; a plain platform
// menu is shown modally (its chosen item runs first) and the button then reports the close at
// once. Threads: UI thread only; OnShowTrackMenu and OnHideTrackMenu run on it.

#include <functional>

#include "platform/controls/Controls.h"
#include "platform/controls/Menus.h"
#include "skin/controls/bsButtonModel.h"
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
  // The element names whose drop part is always the strip of kDropWidth pixels.
  static bool IsResizeName(const pl::String& AName);
  static bool IsToolName(const pl::String& AName);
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

}  // namespace skin
