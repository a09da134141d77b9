#include "skin/controls/bsSkinPanel.h"

#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinPanelElements.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsTextDraw.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

TbsSkinPanel::TbsSkinPanel(TComponent* AOwner)
    : TbsSkinCustomControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                   csReplicatable});
  ForcebackGround = true;
  SetWidth(150);
  SetHeight(150);
  NewClRect = {};
  FSkinDataName = "panel";
}

TbsSkinPanel::~TbsSkinPanel() {
  if (FCaptionImageList) FCaptionImageList->RemoveFreeNotification(this);
}

void TbsSkinPanel::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FCaptionImageList) FCaptionImageList = nullptr;
}

// ---- Properties -----------------------------------------------------------------------------

void TbsSkinPanel::SetRibbonStyle(bool Value) {
  if (FRibbonStyle == Value) return;
  FRibbonStyle = Value;
  Repaint();
}

void TbsSkinPanel::SetImagePosition(TbsImagePosition Value) {
  if (FImagePosition == Value) return;
  FImagePosition = Value;
  Repaint();
}

void TbsSkinPanel::SetCaptionImageIndex(int Value) {
  if (FCaptionImageIndex == Value) return;
  FCaptionImageIndex = Value;
  Repaint();
}

void TbsSkinPanel::SetCaptionImageList(TCustomImageList* Value) {
  if (FCaptionImageList == Value) return;
  if (FCaptionImageList) FCaptionImageList->RemoveFreeNotification(this);
  FCaptionImageList = Value;
  if (FCaptionImageList) FCaptionImageList->FreeNotification(this);
  Repaint();
}

void TbsSkinPanel::SetTransparentMode(bool Value) {
  if (FTransparentMode == Value) return;
  FTransparentMode = Value;
  Repaint();
  if (!(ComponentState() & csLoading)) BroadcastCheckParentBackground();
}

void TbsSkinPanel::SetCheckedMode(bool Value) {
  FCheckedMode = Value;
  Repaint();
}

void TbsSkinPanel::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  Repaint();
}

void TbsSkinPanel::SetNumGlyphs(int Value) {
  FNumGlyphs = std::clamp(Value, 1, 2);
  Repaint();
}

void TbsSkinPanel::SetSpacing(int Value) {
  FSpacing = Value;
  Repaint();
}

void TbsSkinPanel::SetDefaultAlignment(TAlignment Value) {
  FDefaultAlignment = Value;
  if (FIndex == -1 && FCaptionMode) Repaint();
}

void TbsSkinPanel::SetRollUpMode(bool Value) {
  FRollUpMode = Value;
  if (FIndex == -1 && FCaptionMode) Repaint();
}

void TbsSkinPanel::SetBorderStyle(TbsSkinBorderStyle Value) {
  FBorderStyle = Value;
  if (FIndex == -1) {
    Repaint();
    Realign();
  }
}

void TbsSkinPanel::SetDefaultCaptionHeight(int Value) {
  FDefaultCaptionHeight = Value;
  if (FCaptionMode && (FIndex == -1 || !FUseSkinSize)) {
    Repaint();
    Realign();
  }
}

void TbsSkinPanel::SetCaptionMode(bool Value) {
  FCaptionMode = Value;
  Repaint();
  Realign();
}

void TbsSkinPanel::SetChecked(bool Value) {
  FChecked = Value;
  if (FCheckedMode) Repaint();
  if (FAutoEnabledControls && FCheckedMode)
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetEnabled(Value);
  if (OnChecked) OnChecked(this);
}

// ---- Roll-up --------------------------------------------------------------------------------

void TbsSkinPanel::SetRollUpState(bool Value) {
  if (FRollUpState == Value) return;
  TSizeConstraints* c = Constraints();
  if (!FRollUpMode) {
    c->SetMaxWidth(FCMaxWidth);
    c->SetMinWidth(FCMinWidth);
    c->SetMaxHeight(FCMaxHeight);
    c->SetMinHeight(FCMinHeight);
    FRollUpState = false;
    return;
  }
  FCMaxWidth = c->MaxWidth();
  FCMinWidth = c->MinWidth();
  FCMaxHeight = c->MaxHeight();
  FCMinHeight = c->MinHeight();
  c->SetMaxWidth(0);
  c->SetMinWidth(0);
  c->SetMaxHeight(0);
  c->SetMinHeight(0);
  FRollUpState = Value;
  DoRollUp(Value);
  if (OnChangeRollUpState) OnChangeRollUpState(this);
}

void TbsSkinPanel::DoRollUp(bool ARollUp) {
  FInChangingRollUp = true;
  if (ARollUp) {
    if (FRealHeight == -1) {
      FRealHeight = Height();
      DisableAlign();
      for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetVisible(false);
      GetSkinData();
      if (FIndex == -1 || !FUseSkinSize)
        SetHeight(FDefaultCaptionHeight + 1);
      else
        SetHeight(Height() - GetRectHeight(NewClRect));
    }
  } else if (FRealHeight != -1) {
    SetHeight(FRealHeight);
    FRealHeight = -1;
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetVisible(true);
    EnableAlign();
  }
  FInChangingRollUp = false;
}

// ---- Geometry -------------------------------------------------------------------------------

void TbsSkinPanel::GetSkinData() {
  TbsSkinCustomControl::GetSkinData();
  BGPictureIndex = -1;
  if (FIndex == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinPanelControl*>(FSD->CtrlList[FIndex].get());
  if (!e) return;
  CaptionRect = e->CaptionRect;
  Alignment = e->Alignment;
  FontName = e->FontName;
  FontColor = e->FontColor;
  FontStyle = e->FontStyle;
  FontHeight = e->FontHeight;
  BGPictureIndex = e->BGPictureIndex;
  CheckImageRect = e->CheckImageRect;
  UnCheckImageRect = e->UnCheckImageRect;
  MarkFrameRect = e->MarkFrameRect;
  FrameRect = e->FrameRect;
  FrameTextRect = e->FrameTextRect;
  FrameLeftOffset = e->FrameLeftOffset;
  FrameRightOffset = e->FrameRightOffset;
}

void TbsSkinPanel::GetSkinClientRect(TRect& R) {
  R = {0, 0, Width(), Height()};
  AdjustClientRect(R);
}

void TbsSkinPanel::AdjustClientRect(TRect& Rect) {
  TbsSkinCustomControl::AdjustClientRect(Rect);
  if (FEmptyDrawing) return;
  GetSkinData();
  if (FIndex == -1) {
    if (FBorderStyle != bvNone) Rect = {Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1};
    if (FCaptionMode) {
      if (FRibbonStyle)
        Rect.Bottom -= FDefaultCaptionHeight;
      else
        Rect.Top += FDefaultCaptionHeight;
    }
    return;
  }
  const TRect inherited = Rect;
  const bool whole =
      BGPictureIndex != -1 || (FBorderStyle == bvNone && !FCaptionMode && ResizeMode == bsrmBoth);
  if (!whole) {
    int w = Width(), h = Height();
    CalcSizeFromSkin(w, h);
    Rect = NewClRect;
  }
  if (!FUseSkinSize && FCaptionMode) {
    if (FRibbonStyle)
      Rect.Bottom = inherited.Bottom - FDefaultCaptionHeight;
    else
      Rect.Top = inherited.Top + FDefaultCaptionHeight;
  }
}

void TbsSkinPanel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TbsSkinCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FIndex == -1) Repaint();
}

void TbsSkinPanel::ChangeSkinData() {
  TbsSkinCustomControl::ChangeSkinData();
  if (FRealHeight == -1) {
    Realign();
    return;
  }
  // Rolled up: the rolled height of the new skin, the full height kept.
  const int full = FRealHeight;
  FRealHeight = -1;
  DoRollUp(true);
  FRealHeight = full;
}

void TbsSkinPanel::CheckParentBackground() {
  if (!FTransparentMode) return;
  Repaint();
  BroadcastCheckParentBackground();
}

void TbsSkinPanel::WndProc(TMessage& Message) {
  TbsSkinCustomControl::WndProc(Message);
  switch (Message.Msg) {
    case WM_MOVE:
      if (FTransparentMode) {
        Repaint();
        BroadcastCheckParentBackground();
      }
      break;
    case CM_ENABLEDCHANGED:
      Repaint();
      break;
    case CM_TEXTCHANGED:
      if (FCaptionMode) Repaint();
      break;
    default:
      break;
  }
}

void TbsSkinPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if ((FRollUpMode || FCheckedMode) && FCaptionMode && Button == mbLeft) {
    TRect r;
    if (FIndex != -1)
      r = NewCaptionRect;
    else if (FRibbonStyle)
      r = {1, Height() - FDefaultCaptionHeight - 1, Width() - 1, Height() - 1};
    else
      r = {1, 1, Width() - 1, FDefaultCaptionHeight};
    if (PtInRectInclusive(r, {X, Y})) {
      if (FCheckedMode) SetChecked(!FChecked);
      if (FRollUpMode) SetRollUpState(!FRollUpState);
    }
  }
  TbsSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

// ---- Caption pieces -------------------------------------------------------------------------

bool TbsSkinPanel::HasCaptionImage() const {
  return FGlyph->Empty() && FCaptionImageList && FCaptionImageIndex >= 0 &&
         FCaptionImageIndex < FCaptionImageList->Count();
}

int TbsSkinPanel::CaptionPictureWidth() const {
  if (HasCaptionImage()) return FCaptionImageList->Width();
  return FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs;
}

int TbsSkinPanel::CaptionPictureHeight() const {
  if (HasCaptionImage()) return FCaptionImageList->Height();
  return FGlyph->Empty() ? 0 : FGlyph->Height();
}

void TbsSkinPanel::DrawCaptionPicture(TCanvas* C, int X, int Y) {
  if (HasCaptionImage())
    FCaptionImageList->Draw(C, X, Y, FCaptionImageIndex, Enabled());
  else if (!FGlyph->Empty())
    DrawGlyphFromStrip(C, X, Y, FGlyph.get(), FNumGlyphs, !Enabled() && FNumGlyphs == 2 ? 2 : 1);
}

int TbsSkinPanel::GetCaptionWidth(TCanvas* C) {
  int w = C->TextWidth(Caption());
  const int pw = CaptionPictureWidth();
  if (pw > 0) w += pw + FSpacing;
  return w;
}

void TbsSkinPanel::PrepareSkinFont(TCanvas* C) {
  TFont* f = C->Font();
  if (FUseSkinFont && FIndex != -1) {
    f->SetName(FontName);
    f->SetHeight(FontHeight);
    f->SetStyle(FontStyle);
  } else {
    f->Assign(FDefaultFont.get());
  }
  f->SetCharset(SkinCharset());
}

// ---- Default look ---------------------------------------------------------------------------

void TbsSkinPanel::DrawDefaultImage(TBitmap* B) {
  TbsSkinCustomControl::DrawDefaultImage(B);
  TCanvas* c = B->Canvas();
  const int W = B->Width(), H = B->Height();
  switch (FBorderStyle) {
    case bvFrame:
      DrawFrame3D(c, {0, 0, W, H}, clBtnShadow, clBtnShadow);
      break;
    case bvRaised:
      DrawFrame3D(c, {0, 0, W, H}, clBtnHighlight, clBtnShadow);
      break;
    case bvLowered:
      DrawFrame3D(c, {0, 0, W, H}, clBtnShadow, clBtnHighlight);
      break;
    case bvNone:
      break;
  }
  if (!FCaptionMode) return;
  const int ch = FDefaultCaptionHeight;
  TRect band;
  if (FRibbonStyle)
    band = FBorderStyle == bvFrame ? TRect{0, H - ch, W, H} : TRect{1, H - ch - 1, W - 1, H - 1};
  else
    band = FBorderStyle == bvFrame ? TRect{0, 0, W, ch} : TRect{1, 1, W - 1, ch};
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clBtnShadow);
  c->FillRect(band);
  TRect tr = band;
  if (FCheckedMode) tr.Left += 20;
  if (FRollUpMode) tr.Right -= 10;
  c->Font()->Assign(FDefaultFont.get());
  c->Font()->SetCharset(SkinCharset());
  const String text = Caption();
  const int th = c->TextHeight(text.empty() ? String("Wy") : text);
  const int ty = band.Top + GetRectHeight(band) / 2 - th / 2 - 1;
  int tx = tr.Left + 4;
  const int cw = GetCaptionWidth(c);
  if (FDefaultAlignment == taRightJustify)
    tx = tr.Right - cw;
  else if (FDefaultAlignment == taCenter)
    tx = tr.Left + 4 + W / 2 - cw / 2;
  if (FCheckedMode) {
    const int by = band.Top + GetRectHeight(band) / 2 - 6;
    c->Brush()->SetColor(clWindow);
    c->FillRect({5, by, 18, by + 13});
    DrawFrame3D(c, {5, by, 18, by + 13}, clBtnShadow, clBtnShadow);
    if (FChecked) DrawCheckMark(c, 5 + 3, by + 2, clBtnText);
  }
  const int pw = CaptionPictureWidth();
  const int px = tx;
  if (pw > 0) tx += pw + FSpacing;
  c->Brush()->SetStyle(bsClear);
  c->TextRect(tr, tx, ty, text);
  if (pw > 0) DrawCaptionPicture(c, px, band.Top + GetRectHeight(band) / 2 - CaptionPictureHeight() / 2);
  if (FRollUpMode)
    DrawSmallArrow(c, {tr.Right, band.Top, tr.Right + 6, band.Bottom}, clBtnText,
                   FRollUpState ? bsArrowDown : bsArrowUp);
}

// ---- Skin look ------------------------------------------------------------------------------

void TbsSkinPanel::DrawSkinImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const int cw = GetRectWidth(ClRect), ch = GetRectHeight(ClRect);
  if (FBorderStyle == bvNone && ResizeMode == bsrmBoth && !FCaptionMode && !StretchEffect && Picture && cw > 0 &&
      ch > 0) {
    const TRect src{SkinRect.Left + ClRect.Left, SkinRect.Top + ClRect.Top, SkinRect.Left + ClRect.Right,
                    SkinRect.Top + ClRect.Bottom};
    for (int x = 0; x < B->Width(); x += cw)
      for (int y = 0; y < B->Height(); y += ch) {
        const int w = std::min(cw, B->Width() - x), h = std::min(ch, B->Height() - y);
        c->CopyRect({x, y, x + w, y + h}, Picture->Canvas(), {src.Left, src.Top, src.Left + w, src.Top + h});
      }
    return;
  }
  TbsSkinCustomControl::DrawSkinImage(B);
  if (FUseSkinSize) {
    if (ResizeMode <= bsrmFixed)
      NewCaptionRect = CaptionRect;
    else if (!FTransparentMode)
      NewCaptionRect = ResizeSkinRect(CaptionRect);
  }
  if (!Caption().empty() && !IsNullRect(CaptionRect)) DrawCaption(c);
}

void TbsSkinPanel::DrawCaption(TCanvas* C) {
  TRect R = NewCaptionRect;
  if (FRollUpMode) R.Right -= 12;
  if (FCheckedMode) {
    const TRect& pic = FChecked ? CheckImageRect : UnCheckImageRect;
    if (!IsNullRect(pic) && Picture) {
      TBitmap b;
      b.SetSize(GetRectWidth(pic), GetRectHeight(pic));
      b.Canvas()->CopyRect({0, 0, b.Width(), b.Height()}, Picture->Canvas(), pic);
      b.SetTransparent(true);
      C->Draw(R.Left, R.Top + GetRectHeight(R) / 2 - b.Height() / 2, &b);
      R.Left += b.Width() + 2;
    }
  }
  PrepareSkinFont(C);
  C->Font()->SetColor(FontColor);
  const String text = Caption();
  const int th = C->TextHeight(text);
  int ty = R.Top + GetRectHeight(R) / 2 - th / 2;
  if (C->Font()->Height() % 2 != 0) --ty;
  const int cw = GetCaptionWidth(C);
  int tx = R.Left;
  if (Alignment == taRightJustify)
    tx = R.Right - cw;
  else if (Alignment == taCenter)
    tx = R.Left + GetRectWidth(R) / 2 - cw / 2;
  const int pw = CaptionPictureWidth();
  int px = tx;
  const int py = R.Top + GetRectHeight(R) / 2 - CaptionPictureHeight() / 2;
  if (pw > 0) {
    if (FImagePosition == bsipDefault) {
      tx += pw + FSpacing;
    } else {
      px = R.Left + 2;
      const int tw = C->TextWidth(text);
      if (Alignment == taLeftJustify)
        tx = px + pw + FSpacing;
      else if (Alignment == taRightJustify)
        tx = R.Right - tw;
      else
        tx = R.Left + GetRectWidth(R) / 2 - tw / 2;
      tx = std::max(tx, px + pw + FSpacing);
    }
  }
  if (FRollUpMode) {
    const TRect mark{R.Right, R.Top, R.Right + 10, NewCaptionRect.Bottom};
    if (!IsNullRect(MarkFrameRect) && Picture)
      C->CopyRect({mark.Left, CaptionRect.Top, mark.Left + GetRectWidth(MarkFrameRect),
                   CaptionRect.Top + GetRectHeight(MarkFrameRect)},
                  Picture->Canvas(), MarkFrameRect);
    DrawSmallArrow(C, mark, FontColor, FRollUpState ? bsArrowDown : bsArrowUp);
  }
  if (!IsNullRect(FrameRect) && Picture) {
    const int tw = C->TextWidth(text);
    const int fw = GetRectWidth(FrameRect) - GetRectWidth(FrameTextRect) + tw;
    TBitmap fb;
    CreateHSkinImage(FrameLeftOffset, FrameRightOffset, &fb, Picture, FrameRect, fw, GetRectHeight(FrameRect), true);
    int fx = tx;
    if (Alignment == taLeftJustify) {
      tx = fx + FrameTextRect.Left;
    } else if (Alignment == taRightJustify) {
      const int d = GetRectWidth(FrameRect) - GetRectWidth(FrameTextRect);
      fx = tx - d;
      tx = fx + FrameTextRect.Left;
      px -= d;
    } else {
      fx = tx - FrameTextRect.Left - 2;
      tx -= 2;
      px -= FrameTextRect.Left;
    }
    C->Draw(fx, CaptionRect.Top, &fb);
  }
  C->Brush()->SetStyle(bsClear);
  C->TextRect(R, tx, ty, text);
  if (pw > 0) DrawCaptionPicture(C, px, py);
}

void TbsSkinPanel::DrawCaptionBandImage(TBitmap* B) {
  const String own = FSkinDataName;
  FSkinDataName = "panel";
  GetSkinData();
  if (FIndex == -1) {
    FSkinDataName = own;
    GetSkinData();
    return;
  }
  int w = Width(), h = Height();
  CalcSizeFromSkin(w, h);
  if (Picture)
    CreateSkinImage(LTPt, RTPt, LBPt, RBPt, ClRect, NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint, NewClRect, B,
                    Picture, SkinRect, Width(), Height(), true, LeftStretch, TopStretch, RightStretch, BottomStretch,
                    StretchEffect, StretchType);
  const TRect panelClient = NewClRect;
  FSkinDataName = own;
  GetSkinData();
  const int bw = GetRectWidth(panelClient), bh = FDefaultCaptionHeight - panelClient.Top - 1;
  if (Picture && !IsNullRect(CaptionRect) && bw > 0 && bh > 0) {
    const TRect src{SkinRect.Left + CaptionRect.Left + 1, SkinRect.Top + CaptionRect.Top + 1,
                    SkinRect.Left + CaptionRect.Right - 1, SkinRect.Top + CaptionRect.Bottom - 1};
    TBitmap piece;
    piece.SetSize(GetRectWidth(src), GetRectHeight(src));
    piece.Canvas()->CopyRect({0, 0, piece.Width(), piece.Height()}, Picture->Canvas(), src);
    B->Canvas()->StretchDraw({panelClient.Left, panelClient.Top, panelClient.Left + bw, panelClient.Top + bh}, &piece);
  }
  NewCaptionRect = {panelClient.Left, panelClient.Top, panelClient.Right, FDefaultCaptionHeight - 1};
  if (!Caption().empty()) DrawCaption(B->Canvas());
}

void TbsSkinPanel::DrawTransparentFrame(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const TColor shadow = FSD->SkinColors()->cBtnShadow();
  DrawParentImage(this, c);
  if (!FCaptionMode) {
    if (FBorderStyle != bvNone) {
      c->Brush()->SetStyle(bsClear);
      c->Pen()->SetColor(shadow);
      c->Rectangle(0, 0, B->Width(), B->Height());
    }
    PaintPanelContent(c);
    return;
  }
  PrepareSkinFont(c);
  const String text = Caption();
  const int th = c->TextHeight(text.empty() ? String("Wy") : text);
  NewCaptionRect = {5, 0, B->Width(), th + 5};
  int x = 5;
  const int midY = (th + 5) / 2;
  if (FCheckedMode) {
    const TRect& pic = FChecked ? CheckImageRect : UnCheckImageRect;
    if (!IsNullRect(pic) && Picture) {
      TBitmap b;
      b.SetSize(GetRectWidth(pic), GetRectHeight(pic));
      b.Canvas()->CopyRect({0, 0, b.Width(), b.Height()}, Picture->Canvas(), pic);
      b.SetTransparent(true);
      c->Draw(5, midY - b.Height() / 2, &b);
      x = b.Width() + 10;
    }
  }
  const int pw = CaptionPictureWidth();
  if (pw > 0) {
    DrawCaptionPicture(c, x, midY - CaptionPictureHeight() / 2);
    x += pw + 2;
  }
  TColor textColor = FSD->SkinColors()->cBtnText();
  const int si = FSD->GetControlIndex("stdlabel");
  if (si != -1)
    if (const auto* e = dynamic_cast<const TbsDataSkinStdLabelControl*>(FSD->CtrlList[si].get()))
      textColor = e->FontColor;
  c->Font()->SetColor(textColor);
  c->Brush()->SetStyle(bsClear);
  DrawLeftLine(c, text, {x, 0, B->Width(), th + 5});
  TRect calc{0, 0, 0, 0};
  DrawWideText(c, text, calc, DT_CALCRECT | DT_SINGLELINE);
  const int tw = GetRectWidth(calc);
  if (FRollUpMode)
    DrawSmallArrow(c, {x + tw + 3, 0, x + tw + 10, th + 5}, textColor, FRollUpState ? bsArrowDown : bsArrowUp);
  c->Pen()->SetColor(shadow);
  c->Pen()->SetWidth(1);
  const int W = B->Width(), H = B->Height();
  c->MoveTo(x + tw + (FRollUpMode ? 12 : 3), midY);
  c->LineTo(W, midY);
  c->MoveTo(0, midY);
  c->LineTo(4, midY);
  c->MoveTo(W - 1, midY);
  c->LineTo(W - 1, H - 1);
  c->LineTo(0, H - 1);
  c->LineTo(0, midY);
  PaintPanelContent(c);
}

void TbsSkinPanel::Paint() {
  if (Width() <= 0 || Height() <= 0 || FEmptyDrawing) return;
  GetSkinData();
  if (FIndex != -1) {
    if (!FUseSkinSize && !FTransparentMode && FCaptionMode) {
      TBitmap b;
      b.SetSize(Width(), Height());
      DrawCaptionBandImage(&b);
      Canvas()->Draw(0, 0, &b);
      return;
    }
    if (FTransparentMode) {
      TBitmap b;
      b.SetSize(Width(), Height());
      DrawTransparentFrame(&b);
      Canvas()->Draw(0, 0, &b);
      return;
    }
  }
  if (FIndex == -1 || (!ForcebackGround && StretchEffect)) {
    TbsSkinCustomControl::Paint();
    return;
  }
  TCanvas* c = Canvas();
  const int W = Width(), H = Height();
  const int cw = GetRectWidth(ClRect), ch = GetRectHeight(ClRect);
  if (FBorderStyle == bvNone && ResizeMode == bsrmBoth && !FCaptionMode && ForcebackGround && Picture && cw > 0 &&
      ch > 0) {
    TBitmap piece;
    piece.SetSize(cw, ch);
    piece.Canvas()->CopyRect({0, 0, cw, ch}, Picture->Canvas(),
                             {SkinRect.Left + ClRect.Left, SkinRect.Top + ClRect.Top, SkinRect.Left + ClRect.Right,
                              SkinRect.Top + ClRect.Bottom});
    if (StretchEffect && StretchType == bsstFull) {
      c->StretchDraw({0, 0, W, H}, &piece);
    } else if (StretchEffect && StretchType == bsstHorz) {
      for (int i = 0; i <= W / cw; ++i) c->StretchDraw({i * cw, 0, i * cw + cw, H}, &piece);
    } else if (StretchEffect && StretchType == bsstVert) {
      for (int j = 0; j <= H / ch; ++j) c->StretchDraw({0, j * ch, W, j * ch + ch}, &piece);
    } else {
      for (int i = 0; i <= W / cw; ++i)
        for (int j = 0; j <= H / ch; ++j) c->Draw(i * cw, j * ch, &piece);
    }
    return;
  }
  TBitmap* bg = BGPictureIndex != -1 ? FSD->ActivePicture(BGPictureIndex) : nullptr;
  if (!bg || bg->Empty()) {
    TbsSkinCustomControl::Paint();
    return;
  }
  const int bw = bg->Width(), bh = bg->Height();
  if (StretchEffect && StretchType == bsstFull) {
    c->StretchDraw(NewClRect, bg);
  } else if (StretchEffect && StretchType == bsstHorz) {
    for (int i = 0; i <= W / bw; ++i) c->StretchDraw({i * bw, 0, i * bw + bw, H}, bg);
  } else if (StretchEffect && StretchType == bsstVert) {
    for (int j = 0; j <= H / bh; ++j) c->StretchDraw({0, j * bh, W, j * bh + bh}, bg);
  } else {
    for (int i = 0; i <= W / bw; ++i)
      for (int j = 0; j <= H / bh; ++j) c->Draw(i * bw, j * bh, bg);
  }
}

void TbsSkinPanel::PaintskinTo(TCanvas* C, int X, int Y) {
  if (Width() <= 0 || Height() <= 0) return;
  TBitmap b;
  b.SetSize(Width(), Height());
  GetSkinData();
  if (FIndex == -1)
    DrawDefaultImage(&b);
  else
    DrawSkinImage(&b);
  C->Draw(X, Y, &b);
}

// ---- Descendants ----------------------------------------------------------------------------

TbsSkinPaintPanel::TbsSkinPaintPanel(TComponent* AOwner) : TbsSkinPanel(AOwner) { ForcebackGround = false; }

void TbsSkinPaintPanel::PaintPanelContent(TCanvas* Cnvs) {
  if (!OnPanelPaint) return;
  TRect r;
  GetSkinClientRect(r);
  OnPanelPaint(Cnvs, r);
}

void TbsSkinPaintPanel::DrawDefaultImage(TBitmap* B) {
  TbsSkinPanel::DrawDefaultImage(B);
  PaintPanelContent(B->Canvas());
}

void TbsSkinPaintPanel::DrawSkinImage(TBitmap* B) {
  TbsSkinPanel::DrawSkinImage(B);
  PaintPanelContent(B->Canvas());
}

TbsSkinGroupBox::TbsSkinGroupBox(TComponent* AOwner) : TbsSkinPanel(AOwner) {
  FSkinDataName = "groupbox";
  TbsSkinPanel::SetCaptionMode(true);
}

void TbsSkinGroupBox::GetSkinData() {
  TbsSkinPanel::GetSkinData();
  if (FIndex != -1 && CaptionRect.Top > ClRect.Bottom) ForcebackGround = false;
}

}  // namespace skin
