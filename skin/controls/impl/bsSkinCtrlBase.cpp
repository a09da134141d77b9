#include "skin/controls/bsSkinCtrlBase.h"

#include "platform/gfx/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

void DrawParentImage(TControl* AControl, HDC DC) {
  TWinControl* parent = AControl ? AControl->Parent() : nullptr;
  if (!parent || !DC) return;
  const int saved = SaveDC(DC);
  IntersectClipRect(DC, 0, 0, AControl->Width(), AControl->Height());
  OffsetViewportOrgEx(DC, -AControl->Left(), -AControl->Top(), nullptr);
  parent->Perform(WM_ERASEBKGND, DC.Value(), 0);
  parent->Perform(WM_PAINT, DC.Value(), 0);
  RestoreDC(DC, saved);
}

void DrawParentImage(TControl* AControl, TCanvas* ACanvas) {
  if (!ACanvas) return;
  DrawParentImage(AControl, ACanvas->Handle());
  ACanvas->Refresh();
}

// ---- TbsSkinControl ----------------------------------------------------------------------------

TbsSkinControl::TbsSkinControl(TComponent* AOwner) : TbsSkinWinLink(AOwner) {}

void TbsSkinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      FromWMPaint = true;
      try {
        TCustomControl::WndProc(Message);
      } catch (...) {
        FromWMPaint = false;
        throw;
      }
      FromWMPaint = false;
      return;
    case WM_ERASEBKGND:
      Message.Result = 1;
      return;
    case WM_BSCHECKPARENTBG:
      CheckParentBackground();
      return;
    default:
      TCustomControl::WndProc(Message);
  }
}

// ---- TbsSkinCustomControl ----------------------------------------------------------------------

TbsSkinCustomControl::TbsSkinCustomControl(TComponent* AOwner) : TbsSkinWinCustomCore(AOwner) {}

void TbsSkinCustomControl::ElementLoaded(const TbsDataSkinCustomControl* E) {
  MaskPicture = E ? FSD->ActivePicture(E->MaskPictureIndex) : nullptr;
}

bool TbsSkinCustomControl::SkipSkinPicture() const { return ResizeMode == bsrmBoth && ForcebackGround; }

TRect TbsSkinCustomControl::ResizeSkinRect(const TRect& R) const {
  return TbsSkinGeometry::ResizeSkinRect(R, Width(), Height());
}

void TbsSkinCustomControl::Paint() {
  if (Width() < 1 || Height() < 1) return;
  GetSkinData();
  int w = Width(), h = Height();
  CalcSizeFromSkin(w, h);
  if (FIndex == -1 || !ForcebackGround || ResizeMode != bsrmBoth) {
    TbsSkinWinCustomCore::Paint();
    return;
  }
  PaintBorderAndClient();
}

void TbsSkinCustomControl::PaintBorderAndClient() {
  const int W = Width(), H = Height();
  TBitmap leftB, topB, rightB, bottomB;
  if (Picture)
    CreateSkinBorderImages(LTPt, RTPt, LBPt, RBPt, ClRect, NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint,
                           NewClRect, &leftB, &topB, &rightB, &bottomB, Picture, SkinRect, W, H, LeftStretch,
                           TopStretch, RightStretch, BottomStretch);
  DrawSkinImage(&topB);
  TCanvas* c = Canvas();
  const int cw = GetRectWidth(ClRect), ch = GetRectHeight(ClRect);
  const int nw = GetRectWidth(NewClRect), nh = GetRectHeight(NewClRect);
  // A client piece without width or height has nothing to tile: the client area stays unpainted.
  if (DrawbackGround && Picture && cw > 0 && ch > 0 && nw > 0 && nh > 0) {
    TBitmap e;
    e.SetSize(cw, ch);
    const TRect src{SkinRect.Left + ClRect.Left, SkinRect.Top + ClRect.Top, SkinRect.Left + ClRect.Right,
                    SkinRect.Top + ClRect.Bottom};
    e.Canvas()->CopyRect({0, 0, cw, ch}, Picture->Canvas(), src);
    const HDC dc = c->Handle();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, NewClRect.Left, NewClRect.Top, NewClRect.Right, NewClRect.Bottom);
    if (StretchEffect) {
      switch (StretchType) {
        case bsstFull:
          c->StretchDraw(NewClRect, &e);
          break;
        case bsstHorz:
          for (int i = 0; i <= nw / cw; ++i) {
            const int x = NewClRect.Left + i * cw;
            c->StretchDraw({x, NewClRect.Top, x + cw, NewClRect.Bottom}, &e);
          }
          break;
        case bsstVert:
          for (int i = 0; i <= nh / ch; ++i) {
            const int y = NewClRect.Top + i * ch;
            c->StretchDraw({NewClRect.Left, y, NewClRect.Right, y + ch}, &e);
          }
          break;
      }
    } else {
      for (int i = 0; i <= nw / cw; ++i)
        for (int j = 0; j <= nh / ch; ++j) c->Draw(NewClRect.Left + i * cw, NewClRect.Top + j * ch, &e);
    }
    RestoreDC(dc, saved);
    c->Refresh();
  }
  c->Draw(0, 0, &topB);
  c->Draw(0, topB.Height(), &leftB);
  c->Draw(W - rightB.Width(), topB.Height(), &rightB);
  c->Draw(0, H - bottomB.Height(), &bottomB);
}

void TbsSkinCustomControl::SkinBoundsSet(bool AResized, bool) {
  if (AResized) {
    UpdateSkinRegion();
    Repaint();
  }
  if (FIndex != -1 && StretchEffect) BroadcastCheckParentBackground();
}

void TbsSkinCustomControl::UpdateSkinRegion() {
  if (!Parent()) return;
  if (!MaskPicture || FIndex == -1) {
    if (FRgn) {
      SetWindowRgn(Handle(), HRGN(), TRUE);
      FRgn = false;
    }
    return;
  }
  CreateSkinRegion();
}

void TbsSkinCustomControl::CreateSkinRegion() {
  int w = Width(), h = Height();
  CalcSizeFromSkin(w, h);
  const int W = Width(), H = Height();
  const int sw = GetRectWidth(SkinRect), sh = GetRectHeight(SkinRect);
  HRGN rgn;
  switch (ResizeMode) {
    case bsrmFixed:
      CreateRgnFromMask(rgn, MaskPicture);
      break;
    case bsrmBoth:
      skin::CreateSkinRegion(rgn, LTPt, RTPt, LBPt, RBPt, ClRect, NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint,
                             NewClRect, MaskPicture, W, H);
      break;
    case bsrmHorz: {
      const TPoint nrt{RTPt.X + W - sw, RTPt.Y};
      skin::CreateSkinRegion(rgn, LTPt, RTPt, LTPt, RTPt, ClRect, LTPt, nrt, LTPt, nrt, NewClRect, MaskPicture, W, H);
      break;
    }
    case bsrmVert: {
      const TPoint nlb{LBPt.X, LBPt.Y + H - sh};
      skin::CreateSkinRegion(rgn, LTPt, LTPt, LBPt, LBPt, ClRect, LTPt, LTPt, nlb, nlb, NewClRect, MaskPicture, W, H);
      break;
    }
    default:
      return;
  }
  SetWindowRgn(Handle(), rgn, TRUE);
  FRgn = static_cast<bool>(rgn);
}

void TbsSkinCustomControl::BroadcastCheckParentBackground() {
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      if (w->HandleAllocated()) SendMessage(w->Handle(), WM_BSCHECKPARENTBG, 0, 0);
    } else {
      c->Perform(WM_BSCHECKPARENTBG, 0, 0);
    }
  }
}

bool FocusBeforePress(TWinControl* AControl, bool& AClicksDisabled) {
  if (AControl->Focused()) return true;
  TComponentRef<TControl> alive(AControl);
  AClicksDisabled = true;
  ::pl::SetFocus(AControl->Handle());
  if (!alive) return false;
  AClicksDisabled = false;
  return AControl->Focused();
}

}  // namespace skin
