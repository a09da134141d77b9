// The caption object: the caption strip with the form's text, light and shadow copies, a frame
// behind the text, glow and reflection effects, the (de)activation animation and morph.

#include <algorithm>
#include <vector>

#include "skin/core/bsGlowText.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsTextDraw.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

namespace {

constexpr UINT kTextFlags = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;

}  // namespace

TbsSkinCaptionObject::TbsSkinCaptionObject(TbsSkinForm* AParent, TbsDataSkinObject* AData)
    : TbsActiveSkinObject(AParent, AData) {
  auto* d = dynamic_cast<TbsDataSkinCaption*>(AData);
  if (!d || !SD) return;
  FontName = d->FontName;
  FontHeight = d->FontHeight;
  FontStyle = d->FontStyle;
  FontColor = d->FontColor;
  ActiveFontColor = d->ActiveFontColor;
  ShadowColor = d->ShadowColor;
  ActiveShadowColor = d->ActiveShadowColor;
  Shadow = d->Shadow;
  Alignment = d->Alignment;
  TextRct = d->TextRct;
  FrameRect = d->FrameRect;
  ActiveFrameRect = d->ActiveFrameRect;
  FrameLeftOffset = d->FrameLeftOffset;
  FrameRightOffset = d->FrameRightOffset;
  FrameTextRect = d->FrameTextRect;
  Light = d->Light;
  LightColor = d->LightColor;
  ActiveLightColor = d->ActiveLightColor;
  StretchEffect = d->StretchEffect;
  AnimateSkinRect = d->AnimateSkinRect;
  FrameCount = d->FrameCount;
  AnimateInterval = d->AnimateInterval;
  InActiveAnimation = d->InActiveAnimation;
  FullFrame = d->FullFrame;
  GlowEffect = d->GlowEffect;
  VistaGlowEffect = d->VistaGlowEffect;
  VistaGlowInActiveEffect = d->VistaGlowInActiveEffect;
  GlowInActiveEffect = d->GlowInActiveEffect;
  GlowSize = d->GlowSize;
  GlowColor = d->GlowColor;
  GlowActiveColor = d->GlowActiveColor;
  GlowOffset = d->GlowOffset;
  ReflectionEffect = d->ReflectionEffect;
  ReflectionColor = d->ReflectionColor;
  ReflectionActiveColor = d->ReflectionActiveColor;
  ReflectionOffset = d->ReflectionOffset;
  DividerRect = d->DividerRect;
  InActiveDividerRect = d->InActiveDividerRect;
  DividerTransparent = d->DividerTransparent;
  DividerTransparentColor = d->DividerTransparentColor;
  QuickButtonAlphaMaskPictureIndex = d->QuickButtonAlphaMaskPictureIndex;
}

bool TbsSkinCaptionObject::EnableAnimation() {
  return HaveSkin() && SD->FEnableSkinEffects && !IsNullRect(AnimateSkinRect) && FrameCount > 0;
}

void TbsSkinCaptionObject::RepaintCaption() {
  if (Parent->Form()->HandleAllocated()) SendMessage(Parent->Form()->Handle(), WM_NCPAINT, 0, 0);
}

TRect TbsSkinCaptionObject::AnimationFrameRect(int K) const {
  // A strip without frames (FrameCount 0) has no frame rather than a division by zero.
  if (FrameCount <= 0 || K < 1 || K > FrameCount || IsNullRect(AnimateSkinRect)) return TRect();
  const TRect& a = AnimateSkinRect;
  if (GetRectHeight(a) > GetRectHeight(SkinRect)) {
    const int fh = GetRectHeight(a) / FrameCount;
    return {a.Left, a.Top + (K - 1) * fh, a.Right, a.Top + K * fh};
  }
  const int fw = GetRectWidth(a) / FrameCount;
  return {a.Left + (K - 1) * fw, a.Top, a.Left + K * fw, a.Bottom};
}

String TbsSkinCaptionObject::CaptionText() { return Parent->FormCaptionText(); }

void TbsSkinCaptionObject::SetCaptionFont(TCanvas* Cnvs, bool AActive) {
  TFont* f = Cnvs->Font();
  if (Parent->UseSkinFontInCaption) {
    f->SetName(FontName);
    f->SetStyle(FontStyle);
    f->SetHeight(FontHeight);
  } else {
    f->Assign(Parent->DefCaptionFont());
  }
  f->SetColor(AActive ? ActiveFontColor : FontColor);
  if (SD && SD->ResourceStrData())
    f->SetCharset(SD->ResourceStrData()->CharSet);
  else
    f->SetCharset(Parent->DefCaptionFont()->Charset());
}

TRect TbsSkinCaptionObject::TextArea() {
  TRect tr = TextRct;
  if (!IsNullRect(TextRct)) tr.Right = ObjectRect.Width() + TextRct.Right - GetRectWidth(SkinRect);
  if (Parent->CanDrawAppMenuCaption()) {
    tr.Left = Parent->GetAppMenuCaptionOffset() - ObjectRect.Left;
  } else if (Parent->HasQuickButtons()) {
    const int w = Parent->QuickImageList->Width();
    int left = Parent->QuickButtons()->Count() * (w + 8) + 5;
    if (Parent->QuickButtonsShowDivider && !IsNullRect(DividerRect)) left += DividerRect.Width() + 6;
    tr.Left += left;
  }
  if (!IsNullRect(FrameRect)) {
    tr.Top += FrameTextRect.Top;
    tr.Left += FrameTextRect.Left;
    tr.Right += FrameTextRect.Right - GetRectWidth(FrameRect);
  }
  return tr;
}

void TbsSkinCaptionObject::DrawCaptionText(TCanvas* Cnvs, TRect TR, TPoint Origin, bool AActive, bool AEffects) {
  String s = CaptionText();
  if (s.empty() || IsNullRect(TR)) return;
  SetCaptionFont(Cnvs, AActive);
  FitWideTextToWidth(Cnvs, s, TR.Width());
  TRect m{0, 0, 0, 0};
  DrawWideText(Cnvs, s, m, DT_CALCRECT | kTextFlags);
  const int tw = m.Width(), th = m.Height();
  int y = TR.Top + TR.Height() / 2 - th / 2;
  const TAlignment align = Parent->HasQuickButtons() ? taCenter : Alignment;
  int x = align == taLeftJustify    ? TR.Left
          : align == taRightJustify ? TR.Right - tw
                                        : TR.Left + TR.Width() / 2 - tw / 2;
  x += Origin.X;
  y += Origin.Y;
  const int fh = Cnvs->Font()->Height();
  if (fh % 2 != 0) --y;
  Cnvs->Brush()->SetStyle(bsClear);
  // The frame behind the text.
  if (!IsNullRect(FrameRect) && ActivePicture) {
    const TRect src = AActive && !IsNullRect(ActiveFrameRect) ? ActiveFrameRect : FrameRect;
    int w, fx;
    if (FullFrame) {
      w = ObjectRect.Width() - 2 * SD->ButtonsOffset;
      fx = Origin.X + SD->ButtonsOffset;
    } else {
      w = GetRectWidth(FrameRect) + tw - GetRectWidth(FrameTextRect);
      fx = x - FrameTextRect.Left;
    }
    if (w > 0) {
      TBitmap fb;
      CreateHSkinImage(FrameLeftOffset, FrameRightOffset, &fb, ActivePicture, src, w, GetRectHeight(src), false);
      if (!fb.Empty()) Cnvs->Draw(fx, y - FrameTextRect.Top, &fb);
    }
    Cnvs->Brush()->SetStyle(bsClear);
  }
  const TColor textColor = Cnvs->Font()->Color();
  if (Light) {
    Cnvs->Font()->SetColor(AActive ? ActiveLightColor : LightColor);
    Cnvs->TextOut(x - 1, y - 1, s);
  }
  if (Shadow) {
    Cnvs->Font()->SetColor(AActive ? ActiveShadowColor : ShadowColor);
    Cnvs->TextOut(x + 1, y + 1, s);
  }
  Cnvs->Font()->SetColor(textColor);
  Cnvs->Brush()->SetStyle(bsClear);
  TRect r{x, y, x + tw, y + th};
  const bool effects = AEffects && (AActive || VistaGlowInActiveEffect || GlowInActiveEffect);
  if (effects && ReflectionEffect)
    DrawWideReflectionText(Cnvs, r, s, kTextFlags, ReflectionOffset, AActive ? ReflectionActiveColor : ReflectionColor);
  else if (effects && VistaGlowEffect)
    (AActive ? DrawVistaGlowText : DrawVistaGlowTextLarge)(Cnvs, r, s, kTextFlags,
                                                           AActive ? GlowActiveColor : GlowColor);
  else if (effects && GlowEffect)
    DrawWideGlowText(Cnvs, r, s, kTextFlags, GlowOffset, AActive ? GlowActiveColor : GlowColor, GlowSize);
  else
    DrawWideText(Cnvs, s, r, kTextFlags);
}

void TbsSkinCaptionObject::BuildLook(TBitmap& B, TBitmap* APic, const TRect& ASrc, const TRect& TR, bool ATextActive) {
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (w <= 0 || h <= 0 || !APic) return;
  const int lo = std::max(0, SD->LTPoint.X - SkinRect.Left), ro = std::max(0, SkinRect.Right - SD->RTPoint.X);
  if (lo || ro) {
    CreateHSkinImage(lo, ro, &B, APic, ASrc, w, h, StretchEffect);
  } else {
    B.SetSize(w, h);
    B.Canvas()->CopyRect({0, 0, w, h}, APic->Canvas(), ASrc);
  }
  if (B.Empty()) return;
  // Text of the state being left while an animation runs, else of the look's own state.
  DrawCaptionText(B.Canvas(), TR, {0, 0}, ATextActive, true);
}

void TbsSkinCaptionObject::Draw(TCanvas* Cnvs, bool) {
  if (!HaveSkin()) return;
  DrawLook(Cnvs);
  DrawQuickButtons(Cnvs);
}

void TbsSkinCaptionObject::DrawAlpha(TCanvas*, TbsBitmap* ABitMap) {
  if (!ABitMap || ABitMap->Empty()) return;
  const TRect r{std::max(ObjectRect.Left, 0), std::max(ObjectRect.Top, 0), std::min(ObjectRect.Right, ABitMap->Width()),
                std::min(ObjectRect.Bottom, ABitMap->Height())};
  const int w = r.Width(), h = r.Height();
  if (w <= 0 || h <= 0) return;
  // Drawn on a copy of the strip; every pixel the text or a button changed becomes opaque.
  std::vector<TbsColor> before(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) std::copy_n(ABitMap->GetPixelPtr(r.Left, r.Top + y), w, &before[static_cast<std::size_t>(y) * w]);
  TCanvas* c = ABitMap->Canvas();
  TRect tr = ObjectRect;
  tr = {0, 0, tr.Width(), tr.Height()};
  if (!IsNullRect(TextRct)) tr.Top = TextRct.Top, tr.Bottom = TextRct.Bottom;
  if (Parent->HasQuickButtons()) {
    const int qw = Parent->QuickImageList->Width();
    tr.Left += Parent->QuickButtons()->Count() * (qw + 8) + 5;
  } else {
    tr.Left += 4;
  }
  DrawCaptionText(c, tr, ObjectRect.TopLeft(), Parent->GetFormActive(), true);
  DrawQuickButtons(c);
  ABitMap->Bits();  // ends the canvas's drawing
  for (int y = 0; y < h; ++y) {
    TbsColor* row = ABitMap->GetPixelPtr(r.Left, r.Top + y);
    const TbsColor* old = &before[static_cast<std::size_t>(y) * w];
    for (int x = 0; x < w; ++x)
      if ((row[x] & 0x00FFFFFFu) != (old[x] & 0x00FFFFFFu)) row[x] |= 0xFF000000u;
  }
}

void TbsSkinCaptionObject::DrawLook(TCanvas* Cnvs) {
  const bool active = Active;
  if (Parent->OnCaptionPaint) {
    Parent->OnCaptionPaint(Cnvs, ObjectRect, active);
    return;
  }
  const TRect tr = TextArea();
  const TPoint origin = ObjectRect.TopLeft();
  const auto drawAt = [&](TBitmap& b) {
    if (!b.Empty()) Cnvs->Draw(origin.X, origin.Y, &b);
  };
  if (EnableAnimation() && CurrentFrame > 0 && CurrentFrame <= FrameCount && ActivePicture) {
    TBitmap b;
    BuildLook(b, ActivePicture, AnimationFrameRect(CurrentFrame), tr, !active);
    drawAt(b);
    return;
  }
  const bool hasActiveLook = !IsNullRect(ActiveSkinRect) && ActivePicture;
  if (EnableMorphing() && hasActiveLook && ((FMorphKf > 0 && !active) || (FMorphKf < 1 && active))) {
    TBitmap inactiveLook, activeLook;
    BuildLook(inactiveLook, Picture, SkinRect, tr, false);
    BuildLook(activeLook, ActivePicture, ActiveSkinRect, tr, true);
    auto e1 = TbsEffectBmp::CreateFromhWnd(inactiveLook.Handle());
    auto e2 = TbsEffectBmp::CreateFromhWnd(activeLook.Handle());
    if (!e1 || !e2) return;
    MorphByKind(*e1, *e2, MorphKind, FMorphKf);
    if (Parent->GetAutoRenderingInActiveImage() && !active) ApplyInActiveEffect(*e1, SD->InActiveEffect);
    e1->Draw(Cnvs->Handle(), origin.X, origin.Y);
    return;
  }
  if (!hasActiveLook || (!active && !EnableMorphing() && !StretchEffect && !EnableAnimation())) {
    DrawCaptionText(Cnvs, tr, origin, active, true);
    return;
  }
  if (!active) {
    TBitmap b;
    BuildLook(b, Picture, SkinRect, tr, false);
    if (Parent->GetAutoRenderingInActiveImage() && !b.Empty()) {
      if (auto e = TbsEffectBmp::CreateFromhWnd(b.Handle())) {
        ApplyInActiveEffect(*e, SD->InActiveEffect);
        e->Draw(Cnvs->Handle(), origin.X, origin.Y);
        return;
      }
    }
    drawAt(b);
    return;
  }
  TBitmap b;
  BuildLook(b, ActivePicture, ActiveSkinRect, tr, true);
  drawAt(b);
}

// The caption never changes Active on hover and shows no glow.
void TbsSkinCaptionObject::MouseEnter() {
  FMouseIn = true;
  Parent->DoMouseEnterEvent(IDName);
}

}  // namespace skin
