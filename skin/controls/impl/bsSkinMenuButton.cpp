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

namespace {

constexpr int kDropWidth = 15;
const TColor kFrame = static_cast<TColor>(RGB(59, 107, 183));
const TColor kHotFill = static_cast<TColor>(RGB(193, 212, 243));
const TColor kDownFill = static_cast<TColor>(RGB(162, 188, 228));

void FillFramed(TCanvas* C, const TRect& R, TColor Frame, TColor Fill) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Fill);
  C->FillRect(R);
  C->Brush()->SetColor(Frame);
  C->FrameRect(R);
}

}  // namespace

TbsSkinMenuButton::TbsSkinMenuButton(TComponent* AOwner) : TbsSkinButton(AOwner) {
  FSkinDataName = "toolmenubutton";
  FSpaceSupport = false;
}

TbsSkinMenuButton::~TbsSkinMenuButton() {
  if (FSkinPopupMenu) FSkinPopupMenu->RemoveFreeNotification(this);
  if (FSkinImagesMenu) {
    FSkinImagesMenu->OnInternalChange = nullptr;
    FSkinImagesMenu->OnInternalMenuClose = nullptr;
    FSkinImagesMenu->RemoveFreeNotification(this);
  }
}

void TbsSkinMenuButton::SetSkinPopupMenu(TPopupMenu* Value) {
  if (FSkinPopupMenu == Value) return;
  if (FSkinPopupMenu) FSkinPopupMenu->RemoveFreeNotification(this);
  FSkinPopupMenu = Value;
  if (FSkinPopupMenu) FSkinPopupMenu->FreeNotification(this);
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
    TbsSkinButton::DrawContent(C, R, ADown, AMouseIn);
    return;
  }
  DrawImageAndText(C, R, FMargin, FSpacing, FLayout, UseImagesMenuCaption ? item->Caption() : Caption(),
                   item->ImageIndex(), images, false, Enabled(), false, clNone);
}

void TbsSkinMenuButton::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinButton::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FSkinPopupMenu) FSkinPopupMenu = nullptr;
  if (Operation == opRemove && AComponent == FSkinImagesMenu) FSkinImagesMenu = nullptr;
}

void TbsSkinMenuButton::SetTrackButtonMode(bool Value) {
  FTrackButtonMode = Value;
  if (FIndex == -1) Repaint();
}

bool TbsSkinMenuButton::IsResizeName() const {
  return FSkinDataName == "resizebutton" || FSkinDataName == "resizetoolbutton";
}

bool TbsSkinMenuButton::IsToolName() const {
  return FSkinDataName == "toolbutton" || FSkinDataName == "bigtoolbutton";
}

void TbsSkinMenuButton::GetSkinData() {
  TbsSkinButton::GetSkinData();
  if (FIndex == -1) return;
  if (const auto* e = dynamic_cast<const TbsDataSkinMenuButtonControl*>(FSD->CtrlList[FIndex].get()))
    TrackButtonRect = e->TrackButtonRect;
}

TRect TbsSkinMenuButton::GetTrackButtonRect() const {
  TRect r = TrackButtonRect;
  if (ResizeMode == bsrmHorz) {
    const int d = Width() - GetRectWidth(SkinRect);
    r.Left += d;
    r.Right += d;
  } else if (ResizeMode == bsrmVert) {
    const int d = Height() - GetRectHeight(SkinRect);
    r.Top += d;
    r.Bottom += d;
  }
  return r;
}

bool TbsSkinMenuButton::CanMenuTrack(int X, int Y) {
  if (!FSkinPopupMenu && !FSkinImagesMenu) return false;
  if (!FTrackButtonMode) return true;
  const TRect r = FIndex != -1 && !IsResizeName() && !IsToolName() ? GetTrackButtonRect()
                                                                    : TRect{Width() - kDropWidth, 0, Width(), Height()};
  return PtInRectInclusive(r, {X, Y});
}

void TbsSkinMenuButton::TrackMenu() {
  if (!FSkinPopupMenu && !FSkinImagesMenu) return;
  TComponentRef<TControl> self(this);
  const auto rect = [this] {
    const TPoint origin = ClientOrigin();
    return TRect{origin.X, origin.Y, origin.X + Width(), origin.Y + Height()};
  };
  if (FSkinPopupMenu) {
    if (OnShowTrackMenu) OnShowTrackMenu(this);
    if (!self || !FSkinPopupMenu) return;
    const TRect r = rect();
    if (auto* rectMenu = dynamic_cast<TbsRectPopupMenu*>(FSkinPopupMenu)) {
      rectMenu->PopupFromRect2(this, r, false);
    } else {
      // A platform menu returns when it has closed (its chosen item has run).
      FSkinPopupMenu->SetPopupComponent(this);
      FSkinPopupMenu->Popup(r.Left, r.Bottom);
      if (self && HandleAllocated()) SendMessage(Handle(), WM_BSSKINMENUCLOSED, 0, 0);
    }
  }
  if (!self || !FSkinImagesMenu) return;
  if (OnShowTrackMenu) OnShowTrackMenu(this);
  if (!self || !FSkinImagesMenu) return;
  FSkinImagesMenu->OnInternalMenuClose = [this](TObject*) { MenuClosed(); };
  FSkinImagesMenu->PopupFromRect(rect());
}

void TbsSkinMenuButton::DropDown() {
  if (CanFrameAnimate()) StopAnimate();
  if (!FDown) SetDown(true);
  FMenuTracked = true;
  TrackMenu();
}

void TbsSkinMenuButton::EndMenuTracking() {
  FMenuTracked = false;
  FDownState = false;
  SetDown(false);
}

void TbsSkinMenuButton::MenuClosed() {
  TComponentRef<TControl> self(this);
  FMenuTracked = false;
  SetDown(false);
  POINT p;
  GetCursorPos(&p);
  FMouseIn = HandleAllocated() && WindowFromPoint(p) == Handle();
  if (OnHideTrackMenu) OnHideTrackMenu(this);
  if (!self) return;
  if (LayerManager()->IsVisible && !FMouseIn) HideLayer();
  Repaint();
}

void TbsSkinMenuButton::OpenFromKeyboard() {
  FMenuTracked = true;
  SetDown(true);
  TrackMenu();
}

void TbsSkinMenuButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button != mbLeft) {
    TbsSkinButton::MouseDown(Button, Shift, X, Y);
    return;
  }
  FMenuTracked = CanMenuTrack(X, Y);
  FMouseIn = true;
  if (CanFrameAnimate()) StopAnimate();
  if (!FMenuTracked) {
    TbsSkinButton::MouseDown(Button, Shift, X, Y);
    return;
  }
  if (!FDown) SetDown(true);
  TrackMenu();
}

void TbsSkinMenuButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FMenuTracked) return;
  TbsSkinButton::MouseUp(Button, Shift, X, Y);
}

void TbsSkinMenuButton::WndProc(TMessage& Message) {
  TComponentRef<TControl> self(this);
  switch (Message.Msg) {
    case WM_BSSKINMENUCLOSED:
      MenuClosed();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      if (FMenuTracked) {
        FMouseIn = Message.Msg == CM_MOUSEENTER;
        return;
      }
      break;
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
        if (!FMenuTracked) {
          SetDown(false);
          if (OnClick) OnClick(this);
        }
        return;
      }
      if (FCanFocused && FSkinPopupMenu && Message.WParam == VK_RETURN && !FMenuTracked && OnClick) {
        OnClick(this);
        if (!self) return;
      }
      break;
    default:
      break;
  }
  TbsSkinButton::WndProc(Message);
}

// ---- Drawing --------------------------------------------------------------------------------

void TbsSkinMenuButton::DrawMarker(TCanvas* C, const TRect& R, bool ADown, bool AMouseIn) {
  if (!IsNullRect(MenuMarkerRect) && Picture) {
    const TRect src = (ADown && AMouseIn) || FMenuTracked ? MenuMarkerDownRect
                      : AMouseIn                          ? MenuMarkerActiveRect
                                                          : MenuMarkerRect;
    TBitmap marker;
    marker.SetSize(GetRectWidth(src), GetRectHeight(src));
    marker.Canvas()->CopyRect({0, 0, marker.Width(), marker.Height()}, Picture->Canvas(), src);
    marker.SetTransparentColor(MenuMarkerTransparentColor);
    marker.SetTransparent(true);
    C->Draw(R.Left + GetRectWidth(R) / 2 - marker.Width() / 2, R.Top + GetRectHeight(R) / 2 - marker.Height() / 2,
            &marker);
    return;
  }
  DrawDropArrow(C, R, FMenuTracked ? DownFontColor : C->Font()->Color());
}

void TbsSkinMenuButton::DrawSpecialFace(TBitmap* B, bool ADown, bool AMouseIn, bool Tool) {
  const int W = B->Width(), H = B->Height();
  const TRect state = ADown && AMouseIn ? DownSkinRect : !AMouseIn ? SkinRect : ActiveSkinRect;
  TCanvas* c = B->Canvas();
  // One part of the face at (X, 0), PW wide, from element rectangle R.
  auto part = [&](int X, int PW, const TRect& R) {
    TBitmap p;
    p.SetSize(PW, H);
    if (Tool) {
      DrawSkinImageSizeTo(&p, Picture, R, ClRect, true);
    } else {
      const int dW = PW - GetRectWidth(SkinRect), dH = H - GetRectHeight(SkinRect);
      CreateSkinImage(LTPt, RTPt, LBPt, RBPt, ClRect, LTPt, {RTPt.X + dW, RTPt.Y}, {LBPt.X, LBPt.Y + dH},
                      {RBPt.X + dW, RBPt.Y + dH}, {ClRect.Left, ClRect.Top, ClRect.Right + dW, ClRect.Bottom + dH},
                      &p, Picture, R, PW, H, true, LeftStretch, TopStretch, RightStretch, BottomStretch,
                      StretchEffect, StretchType);
    }
    c->Draw(X, 0, &p);
  };
  if (Picture) {
    if (FTrackButtonMode) {
      part(0, W - kDropWidth, FMenuTracked ? ActiveSkinRect : state);
      part(W - kDropWidth, kDropWidth, FMenuTracked ? DownSkinRect : state);
    } else {
      part(0, W, state);
    }
  }
  PrepareFont(c, ADown, AMouseIn);
  if (Enabled() && FUseSkinFontColor) {
    c->Font()->SetColor(ADown && AMouseIn ? DownFontColor : !AMouseIn ? FontColor : ActiveFontColor);
  }
  const int dW = W - GetRectWidth(SkinRect), dH = H - GetRectHeight(SkinRect);
  TRect client = Tool ? TRect{ClRect.Left, ClRect.Top, ClRect.Right + dW, ClRect.Bottom + dH} : NewClRect;
  if (ShowFocus && FocusedWithCanFocused()) DrawDottedFocusRect(c, client);
  TRect content = client;
  if (content.Right > W - kDropWidth) content.Right = W - kDropWidth;
  c->Brush()->SetStyle(bsClear);
  DrawContent(c, content, ADown, AMouseIn);
  DrawMarker(c, {W - kDropWidth, client.Top, W, client.Bottom}, ADown, AMouseIn);
}

void TbsSkinMenuButton::CreateButtonImage(TBitmap* B, const TRect& R, bool ADown, bool AMouseIn) {
  if (IsResizeName() || IsToolName()) {
    DrawSpecialFace(B, ADown, AMouseIn, IsToolName());
    return;
  }
  if (FMenuTracked && FTrackButtonMode && !IsNullRect(TrackButtonRect) && !IsNullRect(DownSkinRect)) {
    TbsSkinButton::CreateButtonImage(B, ActiveSkinRect, false, true);
    if (Picture) {
      const TRect src{DownSkinRect.Left + TrackButtonRect.Left, DownSkinRect.Top + TrackButtonRect.Top,
                      DownSkinRect.Left + TrackButtonRect.Right, DownSkinRect.Top + TrackButtonRect.Bottom};
      B->Canvas()->CopyRect(GetTrackButtonRect(), Picture->Canvas(), src);
    }
    return;
  }
  TbsSkinButton::CreateButtonImage(B, R, ADown, AMouseIn);
}

void TbsSkinMenuButton::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const int W = B->Width(), H = B->Height();
  const bool downIn = FDown && FMouseIn;
  const bool hot = FMouseIn || FocusedWithCanFocused();
  auto fillState = [&](const TRect& r) {
    if (downIn)
      FillFramed(c, r, kFrame, kDownFill);
    else if (hot)
      FillFramed(c, r, kFrame, kHotFill);
    else
      FillFramed(c, r, clBtnShadow, clBtnFace);
  };
  if (FTrackButtonMode) {
    const TRect main{0, 0, W - kDropWidth, H}, drop{W - kDropWidth, 0, W, H};
    if (FMenuTracked) {
      FillFramed(c, main, kFrame, kHotFill);
      FillFramed(c, drop, kFrame, kDownFill);
    } else {
      fillState(main);
      fillState(drop);
    }
  } else {
    fillState({0, 0, W, H});
  }
  PrepareFont(c, FDown, FMouseIn);
  c->Brush()->SetStyle(bsClear);
  DrawContent(c, {0, 0, W - kDropWidth, H}, FDown, FMouseIn);
  TRect arrow{W - kDropWidth, 0, W, H};
  if (downIn || FMenuTracked) {
    arrow.Left += 2;
    arrow.Right += 2;
    arrow.Top += 2;
    arrow.Bottom += 2;
  }
  DrawDropArrow(c, arrow, clBtnText);
}

}  // namespace skin
