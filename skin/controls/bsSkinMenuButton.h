#pragma once
// TbsSkinMenuButton: a skinned button that drops a popup menu when pressed. Plain, every press
// opens the menu; with TrackButtonMode the button is split into a main part, which clicks like
// a button, and a drop-down part at its right edge (the right 15 pixels, or the element's
// TrackButtonRect), which opens the menu. The button stays down while its menu is open and is
// released by WM_BSSKINMENUCLOSED. The menu and the drop-down part are TbsButtonDropPart's
// (shared with the menu speed button); SkinPopupMenu and SkinImagesMenu are not owned (their
// destruction clears them).
// Threads: UI thread only; OnShowTrackMenu, OnHideTrackMenu and OnClick run on it.

#include "platform/controls/Menus.h"
#include "skin/controls/bsButtonDropPart.h"
#include "skin/controls/bsSkinButton.h"

namespace skin {

class TbsSkinImagesMenu;

using TbsSkinMenuButtonBase = TbsDropDownButton<TbsSkinButton>;

class TbsSkinMenuButton : public TbsSkinMenuButtonBase {
 public:
  PL_CLASS(TbsSkinMenuButton, TbsSkinMenuButtonBase)
  explicit TbsSkinMenuButton(pl::TComponent* AOwner);
  ~TbsSkinMenuButton() override;

  // An images menu opened by a press (after the popup menu when both are set); a new choice
  // repaints the button. Not owned (its destruction clears it).
  TbsSkinImagesMenu* SkinImagesMenu() const { return FSkinImagesMenu; }
  void SetSkinImagesMenu(TbsSkinImagesMenu* Value);
  // The face shows the images menu's selected image, and its caption too.
  bool UseImagesMenuImage = false;
  bool UseImagesMenuCaption = false;

  // Opens the menu from code.
  void DropDown();
  // Ends a menu opened elsewhere (the ribbon's application menu): not tracked, not down.
  void EndMenuTracking();
  // Whether a press at the client point opens the menu.
  virtual bool CanMenuTrack(int X, int Y);
  // Opens the menu below the button (OnShowTrackMenu first).
  virtual void TrackMenu();

  void GetSkinData() override;

 protected:
  void WndProc(pl::TMessage& Message) override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void DrawContent(pl::TCanvas* C, const pl::TRect& R, bool ADown, bool AMouseIn) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void MenuClosed() override;
  void DrawSpecialFace(pl::TBitmap* B, bool ADown, bool AMouseIn, bool Tool) override;

 private:
  void OpenFromKeyboard();
  void DrawMarker(pl::TCanvas* C, const pl::TRect& R, bool ADown, bool AMouseIn);

  TbsSkinImagesMenu* FSkinImagesMenu = nullptr;
};

}  // namespace skin
