#pragma once
// TbsSkinMenuSpeedButton: a speed button that drops a popup menu below itself. Plain, any press
// opens the menu; with TrackButtonMode only the 15-pixel strip at the right (or, NewStyle with
// bstpBottom, at the bottom) opens it and the rest is an ordinary speed button. While the menu
// is open the button is drawn down and ignores mouse-up; WM_BSSKINMENUCLOSED (sent by a
// TbsRectPopupMenu when it closes) releases it. A plain platform menu is shown modally and the
// button is released when it returns. SkinPopupMenu is not owned (its destruction clears it).
// Threads: UI thread only; OnShowTrackMenu, OnHideTrackMenu and OnClick run on it.

#include "platform/controls/Menus.h"
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/controls/bsSkinSpeedButton.h"

namespace skin {

enum TbsTrackPosition { bstpRight, bstpBottom };

class TbsSkinMenuSpeedButton : public TbsSkinSpeedButton {
 public:
  PL_CLASS(TbsSkinMenuSpeedButton, TbsSkinSpeedButton)
  explicit TbsSkinMenuSpeedButton(pl::TComponent* AOwner);
  ~TbsSkinMenuSpeedButton() override;

  pl::TPopupMenu* SkinPopupMenu() const { return FSkinPopupMenu; }
  void SetSkinPopupMenu(pl::TPopupMenu* Value);
  bool TrackButtonMode() const { return FTrackButtonMode; }
  void SetTrackButtonMode(bool Value);
  bool NewStyle() const { return FNewStyle; }
  // On also sets SkinDataName "resizetoolbutton"; off leaves the name.
  void SetNewStyle(bool Value);
  TbsTrackPosition TrackPosition() const { return FTrackPosition; }
  void SetTrackPosition(TbsTrackPosition Value);
  bool MenuTracked() const { return FMenuTracked; }

  // Whether a press at the point opens the menu (never without a menu).
  bool CanMenuTrack(int X, int Y);
  // Opens the menu under the button (OnShowTrackMenu first).
  void TrackMenu();
  pl::TRect GetTrackButtonRect() const;
  void GetSkinData() override;

  pl::TNotifyEvent OnShowTrackMenu, OnHideTrackMenu;
  pl::TRect TrackButtonRect;
  // Draw a small arrow of direction FArrowType (bsArrowLeft..bsArrowDown) instead of the marker.
  bool FDrawStandardArrow = false;
  int FArrowType = 4;
  pl::TRect MenuMarkerFlatRect, MenuMarkerRect, MenuMarkerActiveRect, MenuMarkerDownRect;
  pl::TColor MenuMarkerTransparentColor = 0;

 protected:
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void CreateButtonImage(pl::TBitmap* B, const pl::TRect& R, bool ADown, bool AMouseIn) override;
  void DrawDefaultImage(pl::TBitmap* B) override;

 private:
  bool IsResizeName() const;
  bool IsToolName() const;
  bool IsSpecialName() const { return IsResizeName() || IsToolName(); }
  pl::TRect StripRect(int W, int H) const;
  void MenuClosed();
  void DrawMarker(pl::TCanvas* C, const pl::TRect& R, bool AActive, bool ADown, bool AFlat);
  void DrawSpecialFace(pl::TBitmap* B, bool ADown, bool AMouseIn, bool Tool);

  pl::TPopupMenu* FSkinPopupMenu = nullptr;
  bool FTrackButtonMode = false, FNewStyle = false;
  TbsTrackPosition FTrackPosition = bstpRight;
};

}  // namespace skin
