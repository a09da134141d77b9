#include "skin/controls/bsSkinLabels.h"

#include <cstdlib>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "skin/core/bsGlowText.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

using namespace pl;

namespace {

constexpr UINT kAlignFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};

}  // namespace

// ---- TbsSkinStdLabel ---------------------------------------------------------------------------

TbsSkinStdLabel::TbsSkinStdLabel(TComponent* AOwner)
    : TbsSkinStdLabelLink(AOwner), FDefaultFont(std::make_unique<TFont>()) {
  FSkinDataName = "stdlabel";
  SetTransparent(true);
}

void TbsSkinStdLabel::SetSkinData(TbsSkinData* Value) {
  AttachSkinData(Value);
  if (FSD) ChangeSkinData();
}

void TbsSkinStdLabel::SetEllipsType(TbsEllipsType Value) {
  if (FEllipsType == Value) return;
  FEllipsType = Value;
  Invalidate();
}

void TbsSkinStdLabel::GetSkinData() {
  TbsSkinStdLabelLink::GetSkinData();
  if (FIndex == -1) return;
  if (const auto* e = dynamic_cast<const TbsDataSkinStdLabelControl*>(FSD->CtrlList[FIndex].get())) {
    FontName = e->FontName;
    FontColor = e->FontColor;
    FontStyle = e->FontStyle;
    FontHeight = e->FontHeight;
  }
}

void TbsSkinStdLabel::ChangeSkinData() {
  GetSkinData();
  if (AutoSize()) AdjustBounds();
  Repaint();
}

void TbsSkinStdLabel::DrawLabelText(TCanvas* C, const String& Text, TRect& Rect, UINT Flags) {
  String text = Text;
  if (Flags & DT_CALCRECT) {
    if (text.empty()) text = " ";
    if (ShowAccelChar() && text == "&") text += " ";
  }
  if (!ShowAccelChar()) Flags |= DT_NOPREFIX;
  if (FEllipsType == bsetEndEllips) Flags |= DT_END_ELLIPSIS;
  if (FEllipsType == bsetPathEllips) Flags |= DT_PATH_ELLIPSIS;
  TFont* f = C->Font();
  if (FIndex == -1) {
    f->Assign(FUseSkinFont ? FDefaultFont.get() : Font());
  } else {
    f->Assign(Font());
    if (FUseSkinFont) {
      f->SetName(FontName);
      f->SetStyle(FontStyle);
      f->SetHeight(FontHeight);
    }
    f->SetColor(FUseSkinColor ? FontColor : Font()->Color());
  }
  f->SetCharset(skinlink::Charset(FSD, FDefaultFont.get()));
  const HDC dc = C->Handle();
  SetBkMode(dc, TRANSPARENT);
  if ((Flags & DT_CALCRECT) || Enabled()) {
    SetTextColor(dc, ColorToRGB(f->Color()));
    DrawText(dc, text, -1, &Rect, Flags);
    return;
  }
  TColor light = clBtnHighlight, dark = clBtnShadow;
  if (FIndex != -1 && FSD->SkinColors()) {
    light = FSD->SkinColors()->FcBtnHighLight;
    dark = FSD->SkinColors()->FcBtnShadow;
  }
  TRect shifted{Rect.Left + 1, Rect.Top + 1, Rect.Right + 1, Rect.Bottom + 1};
  SetTextColor(dc, ColorToRGB(light));
  DrawText(dc, text, -1, &shifted, Flags);
  SetTextColor(dc, ColorToRGB(dark));
  DrawText(dc, text, -1, &Rect, Flags);
}

void TbsSkinStdLabel::DoDrawText(TRect& Rect, UINT Flags) {
  GetSkinData();
  DrawLabelText(Canvas(), GetLabelText(), Rect, Flags);
}

void TbsSkinStdLabel::PaintSkinTo(TCanvas* C, int X, int Y, const String& AText) {
  if (!C) return;
  GetSkinData();
  TRect client = ClientRect();
  if (!Transparent()) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect({client.Left + X, client.Top + Y, client.Right + X, client.Bottom + Y});
  }
  C->Brush()->SetStyle(bsClear);
  TRect r = client;
  UINT flags = DT_EXPANDTABS | (WordWrap() ? DT_WORDBREAK : 0) | kAlignFlags[Alignment()];
  if (Layout() != tlTop) {
    TRect calc = r;
    DrawLabelText(C, AText, calc, flags | DT_CALCRECT);
    const int room = Height() - calc.Bottom;
    r.Top += Layout() == tlBottom ? room : room / 2;
    r.Bottom += Layout() == tlBottom ? room : room / 2;
  }
  r = {r.Left + X, r.Top + Y, r.Right + X, r.Bottom + Y};
  DrawLabelText(C, AText, r, flags);
}

// ---- TbsSkinLabel ------------------------------------------------------------------------------

TbsSkinLabel::TbsSkinLabel(TComponent* AOwner) : TbsSkinCustomControl(AOwner) {
  FSkinDataName = "label";
  SetBounds(Left(), Top(), 75, 21);
}

void TbsSkinLabel::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Repaint();
}
void TbsSkinLabel::SetShadowEffect(bool Value) {
  if (FShadowEffect == Value) return;
  FShadowEffect = Value;
  Repaint();
}
void TbsSkinLabel::SetShadowColor(TColor Value) {
  if (FShadowColor == Value) return;
  FShadowColor = Value;
  Repaint();
}
void TbsSkinLabel::SetShadowOffset(int Value) {
  if (FShadowOffset == Value) return;
  FShadowOffset = Value;
  Repaint();
}
void TbsSkinLabel::SetShadowSize(int Value) {
  if (FShadowSize == Value) return;
  FShadowSize = Value;
  Repaint();
}
void TbsSkinLabel::SetReflectionEffect(bool Value) {
  if (FReflectionEffect == Value) return;
  FReflectionEffect = Value;
  Repaint();
}
void TbsSkinLabel::SetReflectionOffset(int Value) {
  if (FReflectionOffset == Value) return;
  FReflectionOffset = Value;
  Repaint();
}
void TbsSkinLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Repaint();
}
void TbsSkinLabel::SetEllipsType(TbsEllipsType2 Value) {
  if (FEllipsType == Value) return;
  FEllipsType = Value;
  Invalidate();
}

void TbsSkinLabel::SetBorderStyle(TbsSkinBorderStyle Value) {
  FBorderStyle = Value;
  if (FIndex == -1) {
    Repaint();
    Realign();
  }
}

void TbsSkinLabel::SetAutoSize(bool Value) {
  TControl::SetAutoSize(Value);
  if (Value) AdjustAutoWidth();
}

void TbsSkinLabel::GetSkinData() {
  TbsSkinCustomControl::GetSkinData();
  if (FIndex == -1) return;
  if (const auto* e = dynamic_cast<const TbsDataSkinLabelControl*>(FSD->CtrlList[FIndex].get())) {
    FontName = e->FontName;
    FontColor = e->FontColor;
    FontStyle = e->FontStyle;
    FontHeight = e->FontHeight;
  }
  if (ResizeMode == bsrmFixed) TControl::SetAutoSize(false);
}

void TbsSkinLabel::CalcSizeFromSkin(int& W, int& H) {
  if (FIndex == -1) return;
  if (FUseSkinSize || ResizeMode == bsrmBoth) {
    TbsSkinCustomControl::CalcSizeFromSkin(W, H);
  } else {
    const int dW = W - GetRectWidth(SkinRect);
    NewLTPoint = LTPt;
    NewRTPoint = {RTPt.X + dW, RTPt.Y};
    NewClRect = {ClRect.Left, ClRect.Top, ClRect.Right + dW, ClRect.Bottom};
  }
  if (AutoSize()) {
    const int d = GetAutoSizeDelta();
    if (d > 0) W += d;
  }
}

void TbsSkinLabel::UpdateSkinRegion() {
  if (FUseSkinSize) TbsSkinCustomControl::UpdateSkinRegion();
}

void TbsSkinLabel::PrepareCaptionFont(TCanvas* C) {
  TFont* f = C->Font();
  if (FIndex != -1 && FUseSkinFont) {
    f->SetName(FontName);
    f->SetStyle(FontStyle);
    f->SetHeight(FontHeight);
    f->SetColor(FontColor);
  } else {
    f->Assign(FDefaultFont.get());
    if (FIndex != -1) f->SetColor(FontColor);
  }
  f->SetCharset(SkinCharset());
  if (!FUseSkinFontColor) f->SetColor(FDefaultFont->Color());
}

int TbsSkinLabel::GetAutoSizeDelta() {
  TBitmap b;
  b.SetSize(1, 1);
  TCanvas* c = b.Canvas();
  PrepareCaptionFont(c);
  const int tw = c->TextWidth(Caption());
  if (FIndex == -1) return tw + 4 - Width();
  if (ResizeMode == bsrmFixed) return 0;
  return tw - GetRectWidth(NewClRect);
}

void TbsSkinLabel::AdjustAutoWidth() {
  if (Align() == alTop || Align() == alBottom || Align() == alClient) return;
  GetSkinData();
  if (FIndex != -1) {
    int w = Width(), h = Height();
    TbsSkinCustomControl::CalcSizeFromSkin(w, h);
  }
  const int d = GetAutoSizeDelta();
  if (d != 0) SetWidth(Width() + d);
}

void TbsSkinLabel::DrawCaption(TCanvas* C, TRect R) {
  PrepareCaptionFont(C);
  String text = Caption();
  if (FEllipsType == bsetEllips) FitTextToWidth(C, text, GetRectWidth(R));
  const int th = C->TextHeight(text), tw = C->TextWidth(text);
  int Y = R.Top + GetRectHeight(R) / 2 - th / 2;
  if (std::abs(C->Font()->Height()) % 2 == 1) --Y;
  int X = R.Left;
  if (FAlignment == taRightJustify) X = R.Right - tw;
  if (FAlignment == taCenter) X = R.Left + GetRectWidth(R) / 2 - tw / 2;
  C->Brush()->SetStyle(bsClear);
  const UINT align = kAlignFlags[FAlignment] | DT_SINGLELINE | DT_NOPREFIX;
  if (FShadowEffect) {
    TColor shadow = FShadowColor;
    if (FIndex != -1 && FUseSkinFontColor && FSD->SkinColors())
      shadow = DarkenColor(FSD->SkinColors()->FcBtnFace, 70);
    R.Top = Y;
    DrawGlowText(C, R, text, align, FShadowOffset, shadow, FShadowSize);
  } else if (FReflectionEffect && GetRectWidth(R) > 0) {
    R.Top = Y;
    DrawReflectionText(C, R, text, align, FReflectionOffset, C->Font()->Color());
  } else {
    C->TextRect(R, X, Y, text);
  }
}

void TbsSkinLabel::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const int w = B->Width(), h = B->Height();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, w, h});
  if (FTransparent) {
    DrawParentImage(this, c);
    DrawCaption(c, {0, 0, w, h});
    return;
  }
  switch (FBorderStyle) {
    case bvFrame:
      DrawFrame3D(c, {0, 0, w, h}, clBtnShadow, clBtnShadow);
      break;
    case bvRaised:
      DrawFrame3D(c, {0, 0, w, h}, clBtnHighlight, clBtnShadow);
      break;
    case bvLowered:
      DrawFrame3D(c, {0, 0, w, h}, clBtnShadow, clBtnHighlight);
      break;
    case bvNone:
      break;
  }
  DrawCaption(c, {3, 3, w - 3, h - 3});
}

TRect TbsSkinLabel::DrawSkinBackground(TBitmap* B) {
  if (FUseSkinSize || ResizeMode == bsrmBoth) {
    DrawSkinPicture(B, Picture, SkinRect);
    return NewClRect;
  }
  DrawSkinImageSizeTo(B, Picture, SkinRect, ClRect, true);
  TRect r = NewClRect;
  r.Bottom += B->Height() - GetRectHeight(SkinRect);
  return r;
}

void TbsSkinLabel::DrawSkinImage(TBitmap* B) {
  if (FTransparent) {
    DrawParentImage(this, B->Canvas());
    DrawCaption(B->Canvas(), {0, 0, B->Width(), B->Height()});
    return;
  }
  const TRect r = DrawSkinBackground(B);
  DrawCaption(B->Canvas(), r);
}

void TbsSkinLabel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_BSCHECKPARENTBG:
      if (FTransparent) Repaint();
      return;
    case WM_ERASEBKGND:
      if (!FromWMPaint && Message.WParam && Width() > 0 && Height() > 0) {
        // Asked to draw into another DC (a transparent child painting its background).
        GetSkinData();
        int w = Width(), h = Height();
        CalcSizeFromSkin(w, h);
        TBitmap b;
        b.SetSize(Width(), Height());
        if (FIndex == -1)
          DrawDefaultImage(&b);
        else
          DrawSkinImage(&b);
        TCanvas target;
        target.SetHandle(HDC(static_cast<std::uint64_t>(Message.WParam)));
        target.Draw(0, 0, &b);
        target.SetHandle(HDC());
      }
      Message.Result = 1;
      return;
    case CM_TEXTCHANGED:
      TbsSkinCustomControl::WndProc(Message);
      if (AutoSize()) AdjustAutoWidth();
      Repaint();
      return;
    default:
      TbsSkinCustomControl::WndProc(Message);
  }
}

// ---- TbsSkinStatusPanel ------------------------------------------------------------------------

TbsSkinStatusPanel::TbsSkinStatusPanel(TComponent* AOwner)
    : TbsSkinLabel(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FSkinDataName = "statuspanel";
  SetWidth(120);
}

TbsSkinStatusPanel::~TbsSkinStatusPanel() {
  if (FImageList) FImageList->RemoveFreeNotification(this);
}

void TbsSkinStatusPanel::SetImageList(TCustomImageList* Value) {
  if (FImageList == Value) return;
  if (FImageList) FImageList->RemoveFreeNotification(this);
  FImageList = Value;
  if (FImageList) FImageList->FreeNotification(this);
  Repaint();
}

void TbsSkinStatusPanel::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinLabel::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImageList) FImageList = nullptr;
}

void TbsSkinStatusPanel::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Repaint();
}

void TbsSkinStatusPanel::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  Repaint();
  if (AutoSize()) AdjustAutoWidth();
}

void TbsSkinStatusPanel::SetNumGlyphs(int Value) {
  FNumGlyphs = Value < 1 ? 1 : Value > 2 ? 2 : Value;
  Repaint();
  if (AutoSize()) AdjustAutoWidth();
}

bool TbsSkinStatusPanel::HasListImage() const {
  return FGlyph->Empty() && FImageList && FImageIndex >= 0 && FImageIndex < FImageList->Count();
}

int TbsSkinStatusPanel::GetAutoSizeDelta() {
  int d = TbsSkinLabel::GetAutoSizeDelta();
  if (HasListImage())
    d += FImageList->Width() + 3;
  else if (!FGlyph->Empty())
    d += FGlyph->Width() / FNumGlyphs + 3;
  return d;
}

void TbsSkinStatusPanel::DrawImage(TCanvas* C, TRect& R, const TRect& CenterR, int GlyphX) {
  if (HasListImage()) {
    const int y = CenterR.Top + GetRectHeight(CenterR) / 2 - FImageList->Height() / 2;
    FImageList->Draw(C, R.Left, y, FImageIndex, Enabled());
    R.Left += FImageList->Width() + 2;
  } else if (!FGlyph->Empty()) {
    const int cw = FGlyph->Width() / FNumGlyphs;
    const int y = CenterR.Top + GetRectHeight(CenterR) / 2 - FGlyph->Height() / 2;
    DrawGlyphFromStrip(C, GlyphX, y, FGlyph.get(), FNumGlyphs, !Enabled() && FNumGlyphs > 1 ? 2 : 1);
    R.Left += cw + 2;
  }
}

void TbsSkinStatusPanel::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const int w = B->Width(), h = B->Height();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, w, h});
  c->Pen()->SetColor(clBtnShadow);
  c->MoveTo(0, 3);
  c->LineTo(0, h - 3);
  TRect r{3, 3, w - 3, h - 3};
  DrawImage(c, r, HasListImage() ? r : TRect{0, 0, w, h}, 3);
  DrawCaption(c, r);
}

void TbsSkinStatusPanel::DrawSkinImage(TBitmap* B) {
  TRect r = DrawSkinBackground(B);
  const TRect centre = r;
  DrawImage(B->Canvas(), r, centre, r.Left);
  DrawCaption(B->Canvas(), r);
}

void TbsSkinStatusPanel::WndProc(TMessage& Message) {
  TbsSkinLabel::WndProc(Message);
  if (Message.Msg == CM_ENABLEDCHANGED) Repaint();
}

}  // namespace skin
