#include "skin/controls/bsButtonPainter.h"

#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

TbsButtonPainter::TbsButtonPainter(const TbsSkinGeometry& AGeometry, const TbsButtonLooks& ALooks,
                                   const TbsButtonState& AState, TbsButtonContent& AContent)
    : FGeometry(AGeometry), FLooks(ALooks), FState(AState), FContent(AContent) {}

void TbsButtonPainter::PaintFade(TBitmap* B, const TFaceDraw& AFace) const {
  TBitmap normal, hot;
  normal.SetSize(B->Width(), B->Height());
  hot.SetSize(B->Width(), B->Height());
  AFace(&normal, FGeometry.SkinRect, false, false);
  AFace(&hot, FLooks.ActiveSkinRect, false, true);
  auto e1 = TbsEffectBmp::CreateFromhWnd(normal.Handle());
  auto e2 = TbsEffectBmp::CreateFromhWnd(hot.Handle());
  if (!e1 || !e2) return;
  MorphByKind(*e1, *e2, FLooks.MorphKind, FState.MorphKf());
  e1->Draw(B->Canvas()->Handle(), 0, 0);
  B->Canvas()->Refresh();
}

TRect TbsButtonPainter::DrawStretchedFace(TBitmap* B, const TRect& R, bool AFace) const {
  const TbsSkinGeometry& g = FGeometry;
  if (AFace && g.Picture) {
    if (g.ResizeMode == bsrmFixed)
      B->Canvas()->CopyRect({0, 0, B->Width(), B->Height()}, g.Picture->Canvas(), R);
    else
      DrawSkinImageSizeTo(B, g.Picture, R, g.ClRect, true);
  }
  const int dW = B->Width() - GetRectWidth(R), dH = B->Height() - GetRectHeight(R);
  return {g.ClRect.Left, g.ClRect.Top, g.ClRect.Right + dW, g.ClRect.Bottom + dH};
}

// ---- Content --------------------------------------------------------------------------------

void TbsButtonPainter::DrawListContent(TCanvas* C, const TRect& R, const String& ACaption, TCustomImageList* AList,
                                       int AIndex, bool AEnabled) const {
  DrawImageAndText(C, R, FContent.Margin(), FContent.Spacing(), FContent.Layout(), ACaption, AIndex, AList, false,
                   AEnabled, false, clNone);
}

void TbsButtonPainter::DrawGlyphContent(TCanvas* C, const TRect& R, const String& ACaption, bool ADown,
                                        bool AMouseIn, bool AEnabled) const {
  DrawGlyphAndText(C, R, FContent.Margin(), FContent.Spacing(), FContent.Layout(), ACaption, FContent.Glyph(),
                   FContent.NumGlyphs(), FContent.GlyphCell(ADown, AMouseIn, AEnabled), false, false, clNone);
}

void TbsButtonPainter::DrawContent(TCanvas* C, const TRect& R, const String& ACaption, bool ADown, bool AMouseIn,
                                   bool AEnabled) const {
  if (FContent.HasListImage())
    DrawListContent(C, R, ACaption, FContent.ImageList(), FContent.ImageIndex(), AEnabled);
  else
    DrawGlyphContent(C, R, ACaption, ADown, AMouseIn, AEnabled);
}

// ---- Unskinned faces ------------------------------------------------------------------------

void TbsButtonPainter::DrawDefaultFace(TCanvas* C, const TRect& R, TbsDefaultLook ALook, TColor ANormalFrame,
                                       bool AFramed) {
  TColor frame = ANormalFrame, fill = clBtnFace;
  if (ALook != dlNormal) {
    // The pressed and the hot look: framed in blue.
    frame = static_cast<TColor>(RGB(59, 107, 183));
    fill = static_cast<TColor>(ALook == dlDown ? RGB(162, 188, 228) : RGB(193, 212, 243));
    AFramed = true;
  }
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(fill);
  C->FillRect(R);
  if (!AFramed) return;
  C->Brush()->SetColor(frame);
  C->FrameRect(R);
}

TRect TbsButtonPainter::DrawDefaultMenuFace(TCanvas* C, const TRect& AMain, const TRect& AStrip, bool ASplit,
                                            TbsDefaultLook ALook, TColor ANormalFrame, bool AFramed) const {
  if (!ASplit) {
    const TRect whole{std::min(AMain.Left, AStrip.Left), std::min(AMain.Top, AStrip.Top),
                      std::max(AMain.Right, AStrip.Right), std::max(AMain.Bottom, AStrip.Bottom)};
    DrawDefaultFace(C, whole, ALook, ANormalFrame, AFramed);
  } else if (FState.MenuTracked) {
    DrawDefaultFace(C, AMain, dlHot, ANormalFrame);
    DrawDefaultFace(C, AStrip, dlDown, ANormalFrame);
  } else {
    DrawDefaultFace(C, AMain, ALook, ANormalFrame, AFramed);
    DrawDefaultFace(C, AStrip, ALook, ANormalFrame, AFramed);
  }
  if ((FState.Down && FState.MouseIn) || FState.MenuTracked)
    return {AStrip.Left + 2, AStrip.Top + 2, AStrip.Right + 2, AStrip.Bottom + 2};
  return AStrip;
}

// ---- Menu buttons' skinned faces ------------------------------------------------------------

TRect TbsButtonPainter::DrawPartsFace(TBitmap* B, bool ADown, bool AMouseIn, bool ATool, bool ASplit,
                                      int AStripWidth, bool ABare) const {
  const TbsSkinGeometry& g = FGeometry;
  const int W = B->Width(), H = B->Height();
  const TRect state = ADown && AMouseIn ? FLooks.DownSkinRect : AMouseIn ? FLooks.ActiveSkinRect : g.SkinRect;
  // One part of the face at (X, 0), PW wide, from element rectangle R.
  auto part = [&](int X, int PW, const TRect& R) {
    if (PW <= 0) return;
    TBitmap p;
    p.SetSize(PW, H);
    if (ATool) {
      DrawSkinImageSizeTo(&p, g.Picture, R, g.ClRect, true);
    } else {
      const int dW = PW - GetRectWidth(g.SkinRect), dH = H - GetRectHeight(g.SkinRect);
      CreateSkinImage(g.LTPt, g.RTPt, g.LBPt, g.RBPt, g.ClRect, g.LTPt, {g.RTPt.X + dW, g.RTPt.Y},
                      {g.LBPt.X, g.LBPt.Y + dH}, {g.RBPt.X + dW, g.RBPt.Y + dH},
                      g.StretchedClRect(PW, H), &p, g.Picture, R, PW,
                      H, true, g.LeftStretch, g.TopStretch, g.RightStretch, g.BottomStretch, g.StretchEffect,
                      g.StretchType);
    }
    B->Canvas()->Draw(X, 0, &p);
  };
  if (g.Picture && !ABare) {
    if (ASplit) {
      part(0, W - AStripWidth, FState.MenuTracked ? FLooks.ActiveSkinRect : state);
      part(W - AStripWidth, AStripWidth, FState.MenuTracked ? FLooks.DownSkinRect : state);
    } else {
      part(0, W, state);
    }
  }
  return ATool ? g.StretchedClRect(W, H) : g.NewClRect;
}

void TbsButtonPainter::ColourPartsCaption(TFont* F, bool ADown, bool AMouseIn) const {
  F->SetColor(ADown && AMouseIn ? FLooks.DownFontColor : AMouseIn ? FLooks.ActiveFontColor : FLooks.FontColor);
}

bool TbsButtonPainter::DrawOpenSplitFace(TBitmap* B, bool ASplit, const TRect& ATrackRect, const TRect& AAt,
                                         const TFaceDraw& AFace) const {
  const TRect& d = FLooks.DownSkinRect;
  if (!FState.MenuTracked || !ASplit || IsNullRect(ATrackRect) || IsNullRect(d)) return false;
  AFace(B, FLooks.ActiveSkinRect, false, true);
  if (!FGeometry.Picture) return true;
  const TRect src{d.Left + ATrackRect.Left, d.Top + ATrackRect.Top, d.Left + ATrackRect.Right,
                  d.Top + ATrackRect.Bottom};
  B->Canvas()->CopyRect(AAt, FGeometry.Picture->Canvas(), src);
  return true;
}

void TbsButtonPainter::DrawMarker(TCanvas* C, const TRect& R, const TRect& ASrc) const {
  TBitmap marker;
  marker.SetSize(GetRectWidth(ASrc), GetRectHeight(ASrc));
  marker.Canvas()->CopyRect({0, 0, marker.Width(), marker.Height()}, FGeometry.Picture->Canvas(), ASrc);
  marker.SetTransparentColor(FLooks.MenuMarkerTransparentColor);
  marker.SetTransparent(true);
  C->Draw(R.Left + GetRectWidth(R) / 2 - marker.Width() / 2, R.Top + GetRectHeight(R) / 2 - marker.Height() / 2,
          &marker);
}

}  // namespace skin
