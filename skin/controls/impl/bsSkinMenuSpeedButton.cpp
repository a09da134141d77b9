#include "skin/controls/bsSkinMenuSpeedButton.h"

#include "platform/gfx/Gdi.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

namespace {
constexpr int kStrip = 15;
const TColor kFrame = static_cast<TColor>(0x00B76B3B), kDownFill = static_cast<TColor>(0x00E4BCA2),
             kHotFill = static_cast<TColor>(0x00F3D4C1);

void FillFramed(TCanvas* C, const TRect& R, TColor Frame, TColor Fill, bool FrameIt = true) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Fill);
  C->FillRect(R);
  if (!FrameIt) return;
  C->Brush()->SetColor(Frame);
  C->FrameRect(R);
}
}  // namespace

TbsSkinMenuSpeedButton::TbsSkinMenuSpeedButton(TComponent* AOwner) : TbsSkinSpeedButton(AOwner) {
  FSkinDataName = "toolmenubutton";
}

TbsSkinMenuSpeedButton::~TbsSkinMenuSpeedButton() {
  if (FSkinPopupMenu) FSkinPopupMenu->RemoveFreeNotification(this);
}

void TbsSkinMenuSpeedButton::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinSpeedButton::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FSkinPopupMenu) FSkinPopupMenu = nullptr;
}

void TbsSkinMenuSpeedButton::SetSkinPopupMenu(TPopupMenu* Value) {
  if (FSkinPopupMenu == Value) return;
  if (FSkinPopupMenu) FSkinPopupMenu->RemoveFreeNotification(this);
  FSkinPopupMenu = Value;
  if (FSkinPopupMenu) FSkinPopupMenu->FreeNotification(this);
}

void TbsSkinMenuSpeedButton::SetTrackButtonMode(bool Value) {
  FTrackButtonMode = Value;
  if (FIndex == -1) Repaint();
}

void TbsSkinMenuSpeedButton::SetNewStyle(bool Value) {
  FNewStyle = Value;
  if (Value) FSkinDataName = "resizetoolbutton";
}

void TbsSkinMenuSpeedButton::SetTrackPosition(TbsTrackPosition Value) {
  FTrackPosition = Value;
  Repaint();
}

bool TbsSkinMenuSpeedButton::IsResizeName() const {
  return FSkinDataName == "resizebutton" || FSkinDataName == "resizetoolbutton";
}

bool TbsSkinMenuSpeedButton::IsToolName() const {
  return FSkinDataName == "toolbutton" || FSkinDataName == "bigtoolbutton";
}

void TbsSkinMenuSpeedButton::GetSkinData() {
  TbsSkinSpeedButton::GetSkinData();
  ClearRect(TrackButtonRect);
  ClearRect(MenuMarkerRect);
  ClearRect(MenuMarkerFlatRect);
  if (FIndex == -1) return;
  const auto* b = dynamic_cast<const TbsDataSkinButtonControl*>(FSD->CtrlList[FIndex].get());
  if (b) {
    MenuMarkerRect = b->MenuMarkerRect;
    MenuMarkerActiveRect = IsNullRect(b->MenuMarkerActiveRect) ? MenuMarkerRect : b->MenuMarkerActiveRect;
    MenuMarkerDownRect = IsNullRect(b->MenuMarkerDownRect) ? MenuMarkerActiveRect : b->MenuMarkerDownRect;
    MenuMarkerFlatRect = IsNullRect(b->MenuMarkerFlatRect) ? MenuMarkerRect : b->MenuMarkerFlatRect;
    MenuMarkerTransparentColor = b->MenuMarkerTransparentColor;
  }
  if (const auto* m = dynamic_cast<const TbsDataSkinMenuButtonControl*>(FSD->CtrlList[FIndex].get()))
    TrackButtonRect = m->TrackButtonRect;
}

TRect TbsSkinMenuSpeedButton::GetTrackButtonRect() const {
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

TRect TbsSkinMenuSpeedButton::StripRect(int W, int H) const {
  if (FNewStyle && FTrackPosition == bstpBottom) return {0, H - kStrip, W, H};
  return {W - kStrip, 0, W, H};
}

bool TbsSkinMenuSpeedButton::CanMenuTrack(int X, int Y) {
  if (!FSkinPopupMenu) return false;
  if (!FTrackButtonMode) return true;
  GetSkinData();
  const TRect r = FIndex != -1 && !IsSpecialName() ? GetTrackButtonRect() : StripRect(Width(), Height());
  return PtInRectInclusive(r, {X, Y});
}

void TbsSkinMenuSpeedButton::TrackMenu() {
  if (!FSkinPopupMenu) return;
  TComponentRef<TControl> self(this);
  if (FFlat && !FTransparent) {
    FStopDraw = true;
    SetTransparent(true);
    FStopDraw = false;
  }
  if (OnShowTrackMenu) OnShowTrackMenu(this);
  if (!self || !FSkinPopupMenu) return;
  const TPoint origin = ClientOrigin();
  const TRect r{origin.X, origin.Y, origin.X + Width(), origin.Y + Height()};
  if (auto* rectMenu = dynamic_cast<TbsRectPopupMenu*>(FSkinPopupMenu)) {
    rectMenu->PopupFromRect2(this, r, false);
    return;
  }
  // A platform menu returns when it has closed (its chosen item has run).
  FSkinPopupMenu->SetPopupComponent(this);
  FSkinPopupMenu->Popup(r.Left, r.Bottom);
  if (self) Perform(WM_BSSKINMENUCLOSED, 0, 0);
}

void TbsSkinMenuSpeedButton::MenuClosed() {
  TComponentRef<TControl> self(this);
  FMenuTracked = false;
  SetDown(false);
  FMouseIn = false;
  if (OnHideTrackMenu) OnHideTrackMenu(this);
  if (self) Repaint();
}

void TbsSkinMenuSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    FMenuTracked = CanMenuTrack(X, Y);
    FMouseIn = true;
    if (FMenuTracked) {
      if (!FDown) SetDown(true);
      TrackMenu();
      return;
    }
  }
  TbsSkinSpeedButton::MouseDown(Button, Shift, X, Y);
}

void TbsSkinMenuSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FMenuTracked) return;
  TbsSkinSpeedButton::MouseUp(Button, Shift, X, Y);
}

void TbsSkinMenuSpeedButton::WndProc(TMessage& Message) {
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
    default:
      break;
  }
  TbsSkinSpeedButton::WndProc(Message);
}

// ---- Drawing --------------------------------------------------------------------------------

void TbsSkinMenuSpeedButton::DrawMarker(TCanvas* C, const TRect& R, bool AActive, bool ADown, bool AFlat) {
  const TRect src = ADown ? MenuMarkerDownRect : AActive ? MenuMarkerActiveRect : AFlat ? MenuMarkerFlatRect
                                                                                        : MenuMarkerRect;
  if (IsNullRect(src) || !Picture) return;
  TBitmap marker;
  marker.SetSize(GetRectWidth(src), GetRectHeight(src));
  marker.Canvas()->CopyRect({0, 0, marker.Width(), marker.Height()}, Picture->Canvas(), src);
  marker.SetTransparentColor(MenuMarkerTransparentColor);
  marker.SetTransparent(true);
  C->Draw(R.Left + GetRectWidth(R) / 2 - marker.Width() / 2, R.Top + GetRectHeight(R) / 2 - marker.Height() / 2,
          &marker);
}

void TbsSkinMenuSpeedButton::DrawSpecialFace(TBitmap* B, bool ADown, bool AMouseIn, bool Tool) {
  const int W = B->Width(), H = B->Height();
  const bool pressed = ADown && AMouseIn;
  const TRect state = pressed ? DownSkinRect : AMouseIn ? ActiveSkinRect : SkinRect;
  TCanvas* c = B->Canvas();
  auto part = [&](int X, int PW, const TRect& R) {
    if (PW <= 0) return;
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
  const bool atRestFlat = FFlat && !ADown && !AMouseIn && !FMenuTracked;
  if (Picture && !atRestFlat) {
    if (FTrackButtonMode) {
      part(0, W - kStrip, FMenuTracked ? ActiveSkinRect : state);
      part(W - kStrip, kStrip, FMenuTracked ? DownSkinRect : state);
    } else {
      part(0, W, state);
    }
  }
  PrepareFont(c, ADown, AMouseIn);
  if (Enabled() && FUseSkinFontColor)
    c->Font()->SetColor(pressed ? DownFontColor : AMouseIn ? ActiveFontColor : FontColor);
  const int dW = W - GetRectWidth(SkinRect), dH = H - GetRectHeight(SkinRect);
  const TRect client = Tool ? TRect{ClRect.Left, ClRect.Top, ClRect.Right + dW, ClRect.Bottom + dH} : NewClRect;
  const TRect strip = StripRect(W, H);
  TRect content = client;
  if (FNewStyle && FTrackPosition == bstpBottom)
    content.Bottom = std::min(content.Bottom, strip.Top);
  else
    content.Right = std::min(content.Right, strip.Left);
  DrawContent(c, content, ADown, AMouseIn);
  const TRect markR = FNewStyle && FTrackPosition == bstpBottom ? strip
                                                               : TRect{strip.Left, client.Top, strip.Right, client.Bottom};
  if (FDrawStandardArrow)
    DrawSmallArrow(c, markR, c->Font()->Color(), FArrowType);
  else if (!IsNullRect(MenuMarkerRect))
    DrawMarker(c, markR, AMouseIn, pressed || FMenuTracked, false);
  else
    DrawDropArrow(c, markR, FMenuTracked ? DownFontColor : c->Font()->Color());
}

void TbsSkinMenuSpeedButton::CreateButtonImage(TBitmap* B, const TRect& R, bool ADown, bool AMouseIn) {
  if (IsSpecialName()) {
    DrawSpecialFace(B, ADown, AMouseIn, IsToolName());
    return;
  }
  if (FMenuTracked && FTrackButtonMode && !IsNullRect(TrackButtonRect) && !IsNullRect(DownSkinRect)) {
    TbsSkinSpeedButton::CreateButtonImage(B, ActiveSkinRect, false, true);
    if (Picture) {
      const TRect src{DownSkinRect.Left + TrackButtonRect.Left, DownSkinRect.Top + TrackButtonRect.Top,
                      DownSkinRect.Left + TrackButtonRect.Right, DownSkinRect.Top + TrackButtonRect.Bottom};
      B->Canvas()->CopyRect(GetTrackButtonRect(), Picture->Canvas(), src);
    }
    return;
  }
  TbsSkinSpeedButton::CreateButtonImage(B, R, ADown, AMouseIn);
}

void TbsSkinMenuSpeedButton::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const int W = B->Width(), H = B->Height();
  const bool pressed = FDown && FMouseIn;
  auto fillState = [&](const TRect& r) {
    if (pressed)
      FillFramed(c, r, kFrame, kDownFill);
    else if (FMouseIn)
      FillFramed(c, r, kFrame, kHotFill);
    else
      FillFramed(c, r, DarkenColor(clBtnFace, 15), clBtnFace, !FFlat);
  };
  const TRect strip = StripRect(W, H);
  if (FTrackButtonMode) {
    const TRect main = FNewStyle && FTrackPosition == bstpBottom ? TRect{0, 0, W, H - kStrip} : TRect{0, 0, W - kStrip, H};
    if (FMenuTracked) {
      FillFramed(c, main, kFrame, kHotFill);
      FillFramed(c, strip, kFrame, kDownFill);
    } else {
      fillState(main);
      fillState(strip);
    }
  } else if (FMenuTracked) {
    FillFramed(c, {0, 0, W, H}, kFrame, kDownFill);
  } else {
    fillState({0, 0, W, H});
  }
  PrepareFont(c, FDown, FMouseIn);
  const TRect content = FNewStyle && FTrackPosition == bstpBottom ? TRect{0, 0, W, H - kStrip} : TRect{0, 0, W - kStrip, H};
  DrawContent(c, content, FDown, FMouseIn);
  TRect arrow = strip;
  if (pressed || FMenuTracked) arrow = {arrow.Left + 2, arrow.Top + 2, arrow.Right + 2, arrow.Bottom + 2};
  if (FDrawStandardArrow)
    DrawSmallArrow(c, arrow, clBtnText, FArrowType);
  else
    DrawDropArrow(c, arrow, clBtnText);
}

void TbsSkinMenuSpeedButton::Paint() {
  if ((FMouseIn && FDown) || FMenuTracked || !FTransparent || FMouseIn) {
    TbsSkinSpeedButton::Paint();
    return;
  }
  // Transparent at rest: the content and the marker straight on the canvas.
  if (Width() < 1 || Height() < 1) return;
  GetSkinData();
  int w = Width(), h = Height();
  CalcSizeFromSkin(w, h);
  TCanvas* c = Canvas();
  const TRect strip = StripRect(Width(), Height());
  TRect content;
  if (FIndex != -1 && !IsSpecialName())
    content = NewClRect;
  else if (FNewStyle && FTrackPosition == bstpBottom)
    content = {0, 0, Width(), Height() - kStrip};
  else
    content = {0, 0, Width() - kStrip, Height()};
  PrepareFont(c, false, false);
  if (FIndex != -1 && FSD) {
    if (!Enabled())
      c->Font()->SetColor(FSD->SkinColors()->cBtnShadow());
    else if (FUseSkinFontColor)
      c->Font()->SetColor(FSD->SkinColors()->cBtnText());
  }
  DrawContent(c, content, false, false, true);
  TRect markR = FIndex != -1 && !IsSpecialName() ? TRect{NewClRect.Right, 0, Width(), Height()} : strip;
  if (FIndex != -1 && ResizeMode != bsrmBoth) markR = {markR.Left - 2, markR.Top, markR.Right - 2, markR.Bottom};
  if (FIndex != -1 && !IsNullRect(MenuMarkerFlatRect))
    DrawMarker(c, markR, false, false, true);
  else
    DrawDropArrow(c, markR, FIndex == -1 || !FSD ? clBtnText : FSD->SkinColors()->cBtnText());
}

}  // namespace skin
