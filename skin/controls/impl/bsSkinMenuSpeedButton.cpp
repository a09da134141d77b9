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

void TbsSkinMenuSpeedButton::SetNewStyle(bool Value) {
  FNewStyle = Value;
  if (Value) FSkinDataName = "resizetoolbutton";
}

void TbsSkinMenuSpeedButton::SetTrackPosition(TbsTrackPosition Value) {
  FTrackPosition = Value;
  Repaint();
}

void TbsSkinMenuSpeedButton::GetSkinData() {
  TbsSkinMenuSpeedButtonBase::GetSkinData();
  ClearRect(TrackButtonRect);
  ClearRect(MenuMarkerRect);
  ClearRect(MenuMarkerFlatRect);
  if (FIndex == -1) return;
  if (const TbsDataSkinButtonControl* b = ButtonElement(FSD, FIndex)) {
    CopyMenuMarker(*b);
    if (IsNullRect(MenuMarkerFlatRect)) MenuMarkerFlatRect = MenuMarkerRect;
  }
  LoadTrackButtonRect(FSD, FIndex);
}

TRect TbsSkinMenuSpeedButton::StripRect(int W, int H) const {
  if (StripAtBottom()) return {0, H - kDropWidth, W, H};
  return {W - kDropWidth, 0, W, H};
}

TRect TbsSkinMenuSpeedButton::MainRect(int W, int H) const {
  if (StripAtBottom()) return {0, 0, W, H - kDropWidth};
  return {0, 0, W - kDropWidth, H};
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
  if (FFlat && !FTransparent) ShowFlatFace(false);
  if (OnShowTrackMenu) OnShowTrackMenu(this);
  if (!self || !FSkinPopupMenu) return;
  if (PopupBelow(this)) Perform(WM_BSSKINMENUCLOSED, 0, 0);
}

void TbsSkinMenuSpeedButton::MenuClosed() {
  TComponentRef<TControl> self(this);
  FState.MenuTracked = false;
  SetDown(false);
  FState.MouseIn = false;
  if (OnHideTrackMenu) OnHideTrackMenu(this);
  if (self) Repaint();
}

void TbsSkinMenuSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && FState.PressForMenu(CanMenuTrack(X, Y)))
    TrackMenu();
  else
    TbsSkinMenuSpeedButtonBase::MouseDown(Button, Shift, X, Y);
}

// ---- Drawing --------------------------------------------------------------------------------

void TbsSkinMenuSpeedButton::DrawMarker(TCanvas* C, const TRect& R, bool AActive, bool ADown, bool AFlat) {
  const TRect src = ADown ? MenuMarkerDownRect : AActive ? MenuMarkerActiveRect : AFlat ? MenuMarkerFlatRect
                                                                                        : MenuMarkerRect;
  if (IsNullRect(src) || !Picture) return;
  Painter().DrawMarker(C, R, src);
}

void TbsSkinMenuSpeedButton::DrawSpecialFace(TBitmap* B, bool ADown, bool AMouseIn, bool Tool) {
  const int W = B->Width(), H = B->Height();
  const bool pressed = ADown && AMouseIn, tracked = FState.MenuTracked;
  const TbsButtonPainter painter = Painter();
  const TRect client = painter.DrawPartsFace(B, ADown, AMouseIn, Tool, FTrackButtonMode, kDropWidth,
                                             FFlat && !ADown && !AMouseIn && !tracked);
  TCanvas* c = B->Canvas();
  PrepareFont(c, ADown, AMouseIn);
  if (Enabled() && FUseSkinFontColor) painter.ColourPartsCaption(c->Font(), ADown, AMouseIn);
  const TRect strip = StripRect(W, H);
  TRect content = client;
  if (StripAtBottom())
    content.Bottom = std::min(content.Bottom, strip.Top);
  else
    content.Right = std::min(content.Right, strip.Left);
  DrawContent(c, content, ADown, AMouseIn);
  const TRect markR = StripAtBottom() ? strip : TRect{strip.Left, client.Top, strip.Right, client.Bottom};
  if (FDrawStandardArrow)
    DrawSmallArrow(c, markR, c->Font()->Color(), FArrowType);
  else if (!IsNullRect(MenuMarkerRect))
    DrawMarker(c, markR, AMouseIn, pressed || tracked, false);
  else
    DrawDropArrow(c, markR, tracked ? DownFontColor : c->Font()->Color());
}

void TbsSkinMenuSpeedButton::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const int W = B->Width(), H = B->Height();
  const TbsButtonState& s = FState;
  // Open without the split: the whole button pressed.
  const TbsDefaultLook look = (s.Down && s.MouseIn) || (s.MenuTracked && !FTrackButtonMode) ? dlDown
                              : s.MouseIn                                                     ? dlHot
                                                                                              : dlNormal;
  const TRect main = MainRect(W, H);
  const TRect arrow = Painter().DrawDefaultMenuFace(c, main, StripRect(W, H), FTrackButtonMode, look,
                                                    DarkenColor(clBtnFace, 15), !FFlat);
  PrepareFont(c, s.Down, s.MouseIn);
  DrawContent(c, main, s.Down, s.MouseIn);
  if (FDrawStandardArrow)
    DrawSmallArrow(c, arrow, clBtnText, FArrowType);
  else
    DrawDropArrow(c, arrow, clBtnText);
}

void TbsSkinMenuSpeedButton::Paint() {
  if (FState.MenuTracked || !FTransparent || FState.MouseIn) {
    TbsSkinMenuSpeedButtonBase::Paint();
    return;
  }
  // Transparent at rest: the content and the marker straight on the canvas.
  if (!PreparePaint()) return;
  TCanvas* c = Canvas();
  const TRect strip = StripRect(Width(), Height());
  const TRect content = FIndex != -1 && !IsSpecialName() ? NewClRect : MainRect(Width(), Height());
  PrepareRestingFont(c);
  DrawContent(c, content, false, false, true);
  TRect markR = FIndex != -1 && !IsSpecialName() ? TRect{NewClRect.Right, 0, Width(), Height()} : strip;
  if (FIndex != -1 && ResizeMode != bsrmBoth) markR = {markR.Left - 2, markR.Top, markR.Right - 2, markR.Bottom};
  if (FIndex != -1 && !IsNullRect(MenuMarkerFlatRect))
    DrawMarker(c, markR, false, false, true);
  else
    DrawDropArrow(c, markR, FIndex == -1 || !FSD ? clBtnText : FSD->SkinColors()->cBtnText());
}

}  // namespace skin
