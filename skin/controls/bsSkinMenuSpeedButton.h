#pragma once
// TbsSkinMenuSpeedButton: a speed button that drops a popup menu below itself. Plain, any press
// opens the menu; with TrackButtonMode only the 15-pixel strip at the right (or, NewStyle with
// bstpBottom, at the bottom) opens it and the rest is an ordinary speed button. While the menu
// is open the button is drawn down and ignores mouse-up; WM_BSSKINMENUCLOSED (sent by a
// TbsRectPopupMenu when it closes) releases it. A plain platform menu is shown modally and the
// button is released when it returns. The menu and the drop-down part are TbsButtonDropPart's
// (shared with the menu button); SkinPopupMenu is not owned (its destruction clears it).
// Threads: UI thread only; OnShowTrackMenu, OnHideTrackMenu and OnClick run on it.

#include "platform/controls/Menus.h"
#include "skin/controls/bsButtonDropPart.h"
#include "skin/controls/bsSkinSpeedButton.h"

namespace skin {

enum TbsTrackPosition { bstpRight, bstpBottom };

using TbsSkinMenuSpeedButtonBase = TbsDropDownButton<TbsSkinSpeedButton>;

class TbsSkinMenuSpeedButton : public TbsSkinMenuSpeedButtonBase {
 public:
  PL_CLASS(TbsSkinMenuSpeedButton, TbsSkinMenuSpeedButtonBase)
  explicit TbsSkinMenuSpeedButton(pl::TComponent* AOwner) : TbsSkinMenuSpeedButtonBase(AOwner) {}

  bool NewStyle() const { return FNewStyle; }
  // On also sets SkinDataName "resizetoolbutton"; off leaves the name.
  void SetNewStyle(bool Value);
  TbsTrackPosition TrackPosition() const { return FTrackPosition; }
  void SetTrackPosition(TbsTrackPosition Value);

  // Whether a press at the point opens the menu (never without a menu).
  bool CanMenuTrack(int X, int Y);
  // Opens the menu under the button (OnShowTrackMenu first).
  void TrackMenu();
  void GetSkinData() override;

  // Draw a small arrow of direction FArrowType (bsArrowLeft..bsArrowDown) instead of the marker.
  bool FDrawStandardArrow = false;
  int FArrowType = 4;

 protected:
  void Paint() override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void MenuClosed() override;
  void DrawSpecialFace(pl::TBitmap* B, bool ADown, bool AMouseIn, bool Tool) override;

 private:
  bool IsSpecialName() const { return TbsButtonDropPart::IsSpecialName(FSkinDataName); }
  // The drop strip along the bottom (NewStyle with bstpBottom), else along the right.
  bool StripAtBottom() const { return FNewStyle && FTrackPosition == bstpBottom; }
  // The rest of a W × H button beside the strip.
  pl::TRect MainRect(int W, int H) const;
  pl::TRect StripRect(int W, int H) const;
  void DrawMarker(pl::TCanvas* C, const pl::TRect& R, bool AActive, bool ADown, bool AFlat);

  bool FNewStyle = false;
  TbsTrackPosition FTrackPosition = bstpRight;
};

}  // namespace skin
