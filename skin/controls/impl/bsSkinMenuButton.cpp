#include "skin/controls/bsSkinMenuButton.h"

#include "platform/gfx/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinImagesMenu.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsLayerWindow.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"

namespace skin {

using namespace pl;

TbsSkinMenuButton::TbsSkinMenuButton(TComponent* AOwner) : TbsSkinMenuButtonBase(AOwner) { FSpaceSupport = false; }

TbsSkinMenuButton::~TbsSkinMenuButton() {
  if (FSkinImagesMenu) {
    FSkinImagesMenu->OnInternalChange = nullptr;
    FSkinImagesMenu->OnInternalMenuClose = nullptr;
    FSkinImagesMenu->RemoveFreeNotification(this);
  }
}

void TbsSkinMenuButton::SetSkinImagesMenu(TbsSkinImagesMenu* Value) {
  if (FSkinImagesMenu == Value) return;
  if (FSkinImagesMenu) {
    FSkinImagesMenu->OnInternalChange = nullptr;
    FSkinImagesMenu->RemoveFreeNotification(this);
  }
  FSkinImagesMenu = Value;
  if (FSkinImagesMenu) {
    FSkinImagesMenu->FreeNotification(this);
    FSkinImagesMenu->OnInternalChange = [this](TObject*) { Repaint(); };
  }
  Repaint();
}

void TbsSkinMenuButton::DrawContent(TCanvas* C, const TRect& R, bool ADown, bool AMouseIn) {
  TbsImagesMenuItem* item = FSkinImagesMenu && UseImagesMenuImage ? FSkinImagesMenu->SelectedItem() : nullptr;
  TCustomImageList* images = FSkinImagesMenu ? FSkinImagesMenu->Images() : nullptr;
  if (!item || !images) {
    TbsSkinMenuButtonBase::DrawContent(C, R, ADown, AMouseIn);
    return;
  }
  Painter().DrawListContent(C, R, UseImagesMenuCaption ? item->Caption() : Caption(), images, item->ImageIndex(),
                            Enabled());
}

void TbsSkinMenuButton::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinMenuButtonBase::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FSkinImagesMenu) FSkinImagesMenu = nullptr;
}

void TbsSkinMenuButton::GetSkinData() {
  TbsSkinMenuButtonBase::GetSkinData();
  LoadTrackButtonRect(FSD, FIndex);
}

bool TbsSkinMenuButton::CanMenuTrack(int X, int Y) {
  if (!FSkinPopupMenu && !FSkinImagesMenu) return false;
  if (!FTrackButtonMode) return true;
  const TRect r = FIndex != -1 && !IsSpecialName(FSkinDataName) ? GetTrackButtonRect()
                                                                    : TRect{Width() - kDropWidth, 0, Width(), Height()};
  return PtInRectInclusive(r, {X, Y});
}

void TbsSkinMenuButton::TrackMenu() {
  if (!FSkinPopupMenu && !FSkinImagesMenu) return;
  TComponentRef<TControl> self(this);
  if (FSkinPopupMenu) {
    if (OnShowTrackMenu) OnShowTrackMenu(this);
    if (!self || !FSkinPopupMenu) return;
    if (PopupBelow(this) && HandleAllocated()) SendMessage(Handle(), WM_BSSKINMENUCLOSED, 0, 0);
  }
  if (!self || !FSkinImagesMenu) return;
  if (OnShowTrackMenu) OnShowTrackMenu(this);
  if (!self || !FSkinImagesMenu) return;
  FSkinImagesMenu->OnInternalMenuClose = [this](TObject*) { MenuClosed(); };
  FSkinImagesMenu->PopupFromRect(ScreenRect(this));
}

void TbsSkinMenuButton::DropDown() {
  if (FState.CanFrameAnimate()) FState.StopAnimate();
  if (!FState.Down) SetDown(true);
  FState.MenuTracked = true;
  TrackMenu();
}

void TbsSkinMenuButton::EndMenuTracking() {
  FState.MenuTracked = false;
  FDownState = false;
  SetDown(false);
}

void TbsSkinMenuButton::MenuClosed() {
  TComponentRef<TControl> self(this);
  FState.MenuTracked = false;
  SetDown(false);
  POINT p;
  GetCursorPos(&p);
  FState.MouseIn = HandleAllocated() && WindowFromPoint(p) == Handle();
  if (OnHideTrackMenu) OnHideTrackMenu(this);
  if (!self) return;
  if (LayerManager()->IsVisible && !FState.MouseIn) HideLayer();
  Repaint();
}

void TbsSkinMenuButton::OpenFromKeyboard() {
  FState.MenuTracked = true;
  SetDown(true);
  TrackMenu();
}

void TbsSkinMenuButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button != mbLeft) {
    TbsSkinMenuButtonBase::MouseDown(Button, Shift, X, Y);
    return;
  }
  if (FState.CanFrameAnimate()) FState.StopAnimate();
  if (FState.PressForMenu(CanMenuTrack(X, Y)))
    TrackMenu();
  else
    TbsSkinMenuButtonBase::MouseDown(Button, Shift, X, Y);
}

void TbsSkinMenuButton::WndProc(TMessage& Message) {
  TComponentRef<TControl> self(this);
  switch (Message.Msg) {
    case CM_DIALOGCHAR:
      if (!FTrackButtonMode && CanMenuTrack(0, 0) && IsAccel(static_cast<WORD>(Message.WParam), Caption()) &&
          CanFocus() && FCanFocused) {
        SetFocus();
        if (!self) return;
        OpenFromKeyboard();
        Message.Result = 1;
        return;
      }
      break;
    case WM_KEYDOWN:
      if (FCanFocused && FSkinPopupMenu && Message.WParam == VK_SPACE && !FTrackButtonMode &&
          CanMenuTrack(0, 0)) {
        OpenFromKeyboard();
        return;
      }
      break;
    case WM_KEYUP:
      if (FCanFocused && FSkinPopupMenu && Message.WParam == VK_SPACE) {
        if (!FState.MenuTracked) {
          SetDown(false);
          if (OnClick) OnClick(this);
        }
        return;
      }
      if (FCanFocused && FSkinPopupMenu && Message.WParam == VK_RETURN && !FState.MenuTracked && OnClick) {
        OnClick(this);
        if (!self) return;
      }
      break;
    default:
      break;
  }
  TbsSkinMenuButtonBase::WndProc(Message);
}

// ---- Drawing --------------------------------------------------------------------------------

void TbsSkinMenuButton::DrawMarker(TCanvas* C, const TRect& R, bool ADown, bool AMouseIn) {
  const bool tracked = FState.MenuTracked;
  if (!IsNullRect(MenuMarkerRect) && Picture) {
    const TRect src = (ADown && AMouseIn) || tracked ? MenuMarkerDownRect
                      : AMouseIn                     ? MenuMarkerActiveRect
                                                     : MenuMarkerRect;
    Painter().DrawMarker(C, R, src);
    return;
  }
  DrawDropArrow(C, R, tracked ? DownFontColor : C->Font()->Color());
}

void TbsSkinMenuButton::DrawSpecialFace(TBitmap* B, bool ADown, bool AMouseIn, bool Tool) {
  const int W = B->Width();
  const TbsButtonPainter painter = Painter();
  const TRect client = painter.DrawPartsFace(B, ADown, AMouseIn, Tool, FTrackButtonMode, kDropWidth);
  TCanvas* c = B->Canvas();
  PrepareFont(c, ADown, AMouseIn);
  if (Enabled() && FUseSkinFontColor) painter.ColourPartsCaption(c->Font(), ADown, AMouseIn);
  if (ShowFocus && FocusedWithCanFocused()) DrawDottedFocusRect(c, client);
  TRect content = client;
  if (content.Right > W - kDropWidth) content.Right = W - kDropWidth;
  c->Brush()->SetStyle(bsClear);
  DrawContent(c, content, ADown, AMouseIn);
  DrawMarker(c, {W - kDropWidth, client.Top, W, client.Bottom}, ADown, AMouseIn);
}

void TbsSkinMenuButton::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const int W = B->Width(), H = B->Height();
  const TbsButtonState& s = FState;
  const TbsDefaultLook look = s.Down && s.MouseIn                           ? dlDown
                              : s.MouseIn || FocusedWithCanFocused() ? dlHot
                                                                          : dlNormal;
  const TRect main{0, 0, W - kDropWidth, H};
  const TRect arrow =
      Painter().DrawDefaultMenuFace(c, main, {W - kDropWidth, 0, W, H}, FTrackButtonMode, look, clBtnShadow);
  PrepareFont(c, s.Down, s.MouseIn);
  c->Brush()->SetStyle(bsClear);
  DrawContent(c, main, s.Down, s.MouseIn);
  DrawDropArrow(c, arrow, clBtnText);
}

}  // namespace skin
