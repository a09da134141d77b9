#include "skin/controls/bsSkinCheckRadio.h"

#include <algorithm>

#include "platform/controls/Menus.h"
#include "platform/gfx/GdiText.h"
#include "platform/win/Input.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

using namespace pl;

namespace {

constexpr TColor kCheckHotFrame = 12020539;

bool IsEmptyRect(const TRect& R) { return R.Width() <= 0 || R.Height() <= 0; }
TRect OrRect(const TRect& R, const TRect& Fallback) { return IsEmptyRect(R) ? Fallback : R; }

}  // namespace

TbsSkinCheckRadioBox::TbsSkinCheckRadioBox(TComponent* AOwner) : TbsSkinCustomControl(AOwner) {
  SetTabStop(false);
  SetBounds(Left(), Top(), 150, 25);
  FSkinDataName = "checkbox";
}

TbsSkinCheckRadioBox::~TbsSkinCheckRadioBox() {
  if (FImages) FImages->RemoveFreeNotification(this);
}

void TbsSkinCheckRadioBox::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

// ---- State --------------------------------------------------------------------------------------

void TbsSkinCheckRadioBox::RaiseClick() {
  if (OnClick) OnClick(this);
}

void TbsSkinCheckRadioBox::SetChecked(bool Value) {
  TComponentRef<TControl> self(this);
  FChecked = Value;
  if (Value || FState == cbChecked) FState = Value ? cbChecked : cbUnchecked;
  Repaint();
  if (FChecked && FGroupIndex != 0) UncheckGroup();
  if (!self) return;
  if (!FRadio || FChecked) RaiseClick();
}

void TbsSkinCheckRadioBox::UncheckGroup() {
  TWinControl* parent = Parent();
  if (!parent) return;
  TComponentRef<TControl> self(this);
  for (int i = 0; i < parent->ControlCount() && self; ++i) {
    auto* box = dynamic_cast<TbsSkinCheckRadioBox*>(parent->Controls(i));
    if (box && box != this && box->FGroupIndex == FGroupIndex && box->FChecked) box->SetChecked(false);
  }
}

void TbsSkinCheckRadioBox::SetState(TCheckBoxState Value) {
  FState = Value;
  FChecked = Value == cbChecked;
  Repaint();
  RaiseClick();
}

void TbsSkinCheckRadioBox::Toggle() {
  if (!FRadio)
    SetChecked(!FChecked);
  else if (!FChecked)
    SetChecked(true);
}

void TbsSkinCheckRadioBox::SetRadio(bool Value) {
  FRadio = Value;
  Repaint();
}

void TbsSkinCheckRadioBox::SetAllowGrayed(bool Value) {
  FAllowGrayed = Value;
  Repaint();
}

void TbsSkinCheckRadioBox::SetFlat(bool Value) {
  FFlat = Value;
  GetSkinData();
  Repaint();
}

void TbsSkinCheckRadioBox::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  if (FFlat) Repaint();
}

void TbsSkinCheckRadioBox::SetUseSkinFontColor(bool Value) {
  FUseSkinFontColor = Value;
  Repaint();
}

void TbsSkinCheckRadioBox::SetCanFocused(bool Value) {
  FCanFocused = Value;
  SetTabStop(Value);
}

void TbsSkinCheckRadioBox::SetImages(TCustomImageList* Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
  Repaint();
}

void TbsSkinCheckRadioBox::SetImageIndex(int Value) {
  FImageIndex = Value;
  Repaint();
}

// ---- Skin ---------------------------------------------------------------------------------------

void TbsSkinCheckRadioBox::GetSkinData() {
  TbsSkinCustomControl::GetSkinData();
  if (FIndex == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinCheckRadioControl*>(FSD->CtrlList[FIndex].get());
  if (!e) return;
  FontName = e->FontName;
  FontColor = e->FontColor;
  ActiveFontColor = e->ActiveFontColor;
  FrameFontColor = e->FrameFontColor;
  UnEnabledFontColor = e->UnEnabledFontColor;
  FontStyle = e->FontStyle;
  FontHeight = e->FontHeight;
  ActiveSkinRect = OrRect(e->ActiveSkinRect, e->SkinRect);
  CheckImageArea = e->CheckImageArea;
  TextArea = e->TextArea;
  CheckImageRect = e->CheckImageRect;
  UnCheckImageRect = e->UnCheckImageRect;
  ActiveCheckImageRect = OrRect(e->ActiveCheckImageRect, CheckImageRect);
  ActiveUnCheckImageRect = OrRect(e->ActiveUnCheckImageRect, UnCheckImageRect);
  UnEnabledCheckImageRect = OrRect(e->UnEnabledCheckImageRect, CheckImageRect);
  UnEnabledUnCheckImageRect = OrRect(e->UnEnabledUnCheckImageRect, UnCheckImageRect);
  GrayedCheckImageRect = e->GrayedCheckImageRect;
  ActiveGrayedCheckImageRect = e->ActiveGrayedCheckImageRect;
  Morphing = e->Morphing;
  MorphKind = e->MorphKind;
  if (FFlat) {
    Morphing = false;
    MaskPicture = nullptr;
  }
}

void TbsSkinCheckRadioBox::ChangeSkinData() {
  if (FFlat) {
    GetSkinData();
    Repaint();
    return;
  }
  TbsSkinCustomControl::ChangeSkinData();
}

void TbsSkinCheckRadioBox::CheckParentBackground() {
  if (FFlat) Repaint();
}

void TbsSkinCheckRadioBox::CalcSizeFromSkin(int& W, int& H) {
  if (FFlat) return;
  TbsSkinCustomControl::CalcSizeFromSkin(W, H);
  if (FIndex == -1) return;
  const int d = W - SkinRect.Width();
  NewTextArea = TextArea;
  NewTextArea.Right += d;
  TRect area = CheckImageArea;
  if (TextArea.Right < CheckImageArea.Right) {
    area.Left += d;
    area.Right += d;
  }
  const int gw = CheckImageRect.Width(), gh = CheckImageRect.Height();
  CIRect.Left = area.Left + area.Width() / 2 - gw / 2;
  CIRect.Top = area.Top + area.Height() / 2 - gh / 2;
  CIRect.Right = CIRect.Left + gw;
  CIRect.Bottom = CIRect.Top + gh;
}

// ---- Hot fade -----------------------------------------------------------------------------------

bool TbsSkinCheckRadioBox::IsHot() const {
  return FMouseIn || (FCanFocused && const_cast<TbsSkinCheckRadioBox*>(this)->Focused());
}

bool TbsSkinCheckRadioBox::CanMorph() const {
  return Morphing && FSD && !FSD->Empty && FSD->FEnableSkinEffects;
}

void TbsSkinCheckRadioBox::HotChanged() {
  if (CanMorph() && FIndex != -1 && !FFlat) {
    if (!MorphTimer) {
      MorphTimer = std::make_unique<TTimer>(nullptr);
      MorphTimer->SetEnabled(false);
      MorphTimer->SetInterval(20);
      MorphTimer->OnTimer = [this](TObject*) { DoMorph(); };
    }
    MorphTimer->SetEnabled(true);
  } else {
    Repaint();
  }
}

// The timer is only disabled here (it may be the one ticking); the box frees it.
void TbsSkinCheckRadioBox::StopMorph() {
  if (MorphTimer) MorphTimer->SetEnabled(false);
}

void TbsSkinCheckRadioBox::DoMorph() {
  const bool hot = IsHot();
  if (FIndex == -1 || !CanMorph()) {
    FMorphStep = hot ? 5 : 0;
    StopMorph();
    return;
  }
  if (!StepHotFade(FMorphStep, hot)) StopMorph();
  Repaint();
}

// ---- Mouse and keys -----------------------------------------------------------------------------

void TbsSkinCheckRadioBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  if (Button == mbLeft) {
    FDown = true;
    if (!FMouseIn) {
      FMouseIn = true;
      HotChanged();
    }
  }
  if (self) TbsSkinCustomControl::MouseDown(Button, Shift, X, Y);
}

void TbsSkinCheckRadioBox::MouseMove(TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::MouseMove(Shift, X, Y);
  if (!self || !FDown) return;
  const bool outside = X < 0 || Y < 0 || X > Width() || Y > Height();
  if (outside && FMouseIn)
    Perform(CM_MOUSELEAVE, 0, 0);
  else if (!outside && !FMouseIn)
    Perform(CM_MOUSEENTER, 0, 0);
}

void TbsSkinCheckRadioBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  if (Button == mbLeft && FDown && FMouseIn) {
    FDown = false;
    if (FAllowGrayed && !FRadio && FState == cbUnchecked) {
      FState = cbGrayed;
      Repaint();
      RaiseClick();
    } else {
      Toggle();
    }
  }
  if (self) TbsSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TbsSkinCheckRadioBox::WndProc(TMessage& Message) {
  TComponentRef<TControl> self(this);
  if (FCanFocused) {
    switch (Message.Msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (!FocusBeforePress(this, FClicksDisabled)) return;
        break;
      case WM_KEYUP:
        if (Message.WParam == VK_SPACE && Focused()) {
          Toggle();
          if (!self) return;
        }
        break;
      case CM_DIALOGCHAR:
        if (IsAccel(static_cast<WORD>(Message.WParam), Caption()) && CanFocus()) {
          SetFocus();
          if (!self) return;
          Toggle();
          Message.Result = 1;
          return;
        }
        break;
      default:
        break;
    }
  }
  switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      TbsSkinCustomControl::WndProc(Message);
      if (!self) return;
      FMouseIn = Message.Msg == CM_MOUSEENTER;
      HotChanged();
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TbsSkinCustomControl::WndProc(Message);
      if (!self) return;
      if (FFlat)
        Invalidate();
      else
        HotChanged();
      return;
    case CM_ENABLEDCHANGED:
      TbsSkinCustomControl::WndProc(Message);
      if (!self) return;
      StopMorph();
      FMorphStep = 0;
      FMouseIn = false;
      Repaint();
      return;
    case CM_TEXTCHANGED:
      TbsSkinCustomControl::WndProc(Message);
      if (self) Repaint();
      return;
    case WM_MOVE:
      TbsSkinCustomControl::WndProc(Message);
      if (self && FFlat) Invalidate();
      return;
    case WM_ERASEBKGND:
      if (!FFlat && !FromWMPaint && Message.WParam && Width() > 0 && Height() > 0) {
        GetSkinData();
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
    default:
      TbsSkinCustomControl::WndProc(Message);
  }
}

// ---- Drawing ------------------------------------------------------------------------------------

TRect TbsSkinCheckRadioBox::ChooseGlyph(bool AChecked, bool& Derived) const {
  Derived = false;
  const bool grayed = FState == cbGrayed;
  TRect fallback;
  if (!Enabled())
    fallback = grayed || AChecked ? UnEnabledCheckImageRect : UnEnabledUnCheckImageRect;
  else if (FMouseIn)
    fallback = grayed || AChecked ? ActiveCheckImageRect : ActiveUnCheckImageRect;
  else
    fallback = grayed || AChecked ? CheckImageRect : UnCheckImageRect;
  if (!grayed) return fallback;
  if (IsEmptyRect(GrayedCheckImageRect)) {
    Derived = true;
    return fallback;
  }
  if (Enabled() && FMouseIn && !IsEmptyRect(ActiveGrayedCheckImageRect)) return ActiveGrayedCheckImageRect;
  return GrayedCheckImageRect;
}

void TbsSkinCheckRadioBox::DrawGlyph(TCanvas* C, int X, int Y, bool AChecked) {
  if (!Picture) return;
  bool derived = false;
  const TRect src = ChooseGlyph(AChecked, derived);
  if (IsEmptyRect(src)) return;
  TBitmap b;
  b.SetSize(src.Width(), src.Height());
  b.Canvas()->CopyRect({0, 0, src.Width(), src.Height()}, Picture->Canvas(), src);
  if (derived) {
    if (auto e = TbsEffectBmp::CreateFromhWnd(b.Handle())) {
      e->ChangeBrightness(0.5);
      e->Draw(b.Canvas()->Handle(), 0, 0);
      b.Canvas()->Refresh();
    }
  }
  b.SetTransparent(true);
  C->Draw(X, Y, &b);
}

void TbsSkinCheckRadioBox::SetCaptionFont(TCanvas* C) {
  C->Font()->Assign(FDefaultFont.get());
  if (FIndex != -1 && FUseSkinFont) {
    C->Font()->SetName(FontName);
    C->Font()->SetHeight(FontHeight);
    C->Font()->SetStyle(FontStyle);
  }
  C->Font()->SetCharset(SkinCharset());
  C->Brush()->SetStyle(bsClear);
}

void TbsSkinCheckRadioBox::DrawDefaultBox(TCanvas* C, int H, bool AChecked, bool FramedOnly) {
  const TRect box{3, H / 2 - 7, 17, H / 2 + 7};
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FMouseIn && !FramedOnly ? kCheckHotFrame : clBtnShadow);
  C->FrameRect(box);
  if (!FramedOnly) {
    C->Brush()->SetColor(clWindow);
    C->FillRect({box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1});
  }
  if (FState == cbGrayed && !FramedOnly) {
    DrawCheckMark(C, 7, H / 2 - 4, clGrayText);
  } else if (FState == cbGrayed) {
    // The framed look shows no grayed mark.
  } else if (AChecked) {
    const TColor color = Enabled() ? clBlack : clBtnShadow;
    if (FRadio) {
      C->Brush()->SetColor(color);
      DrawRadioDot(C, 7, H / 2 - 3, color);
    } else {
      DrawCheckMark(C, 7, H / 2 - 4, color);
    }
  }
}

void TbsSkinCheckRadioBox::DrawFlat(TBitmap* B, bool AChecked, bool FramedOnly) {
  TCanvas* c = B->Canvas();
  const int W = B->Width(), H = B->Height();
  const bool skinned = FIndex != -1 && Picture;
  SetCaptionFont(c);
  int textStart = 22, gap = 5;
  if (skinned) {
    bool derived = false;
    const TRect g = ChooseGlyph(AChecked, derived);
    DrawGlyph(c, 3, H / 2 - g.Height() / 2, AChecked);
    c->Brush()->SetStyle(bsClear);
    textStart = CheckImageRect.Width() + 7;
    gap = 8;
  }
  String caption = Caption();
  const bool image = FImages && FImageIndex >= 0 && FImageIndex < FImages->Count();
  const int iw = image ? FImages->Width() : 0, ih = image ? FImages->Height() : 0;
  TRect r;
  if (!FWordWrap) {
    RECT m{0, 0, 0, 0};
    DrawText(c->Handle(), caption, -1, &m, DT_CALCRECT | DT_SINGLELINE);
    const int tw = m.Width(), th = m.Height();
    r = {textStart, H / 2 - th / 2, textStart + tw, H / 2 - th / 2 + th};
  } else {
    RECT m{textStart + iw + (image ? gap : 0), 0, W - 2, H};
    DrawText(c->Handle(), caption, -1, &m, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
    const int th = m.Height();
    r = {m.Left, std::max(H / 2 - th / 2, 0), m.Right, std::max(H / 2 - th / 2, 0) + th};
  }
  TRect imageRect;
  if (image) {
    const int x = FWordWrap ? textStart : r.Left;
    imageRect = {x, H / 2 - ih / 2, x + iw, H / 2 - ih / 2 + ih};
    FImages->Draw(c, imageRect.Left, imageRect.Top, FImageIndex, Enabled());
    c->Brush()->SetStyle(bsClear);
    if (!FWordWrap) {
      r.Left += iw + gap;
      r.Right += iw + gap;
    }
  }
  r.Right = std::min(r.Right, W - 2);
  TColor color;
  if (!skinned)
    color = Enabled() ? c->Font()->Color() : clBtnShadow;
  else if (!Enabled())
    color = UnEnabledFontColor;
  else
    color = FUseSkinFontColor ? FrameFontColor : FDefaultFont->Color();
  c->Font()->SetColor(color);
  if (!caption.empty()) {
    if (!FWordWrap) {
      DrawLeftLine(c, caption, r);
    } else {
      RECT t = r;
      DrawText(c->Handle(), caption, -1, &t, DT_EXPANDTABS | DT_WORDBREAK);
    }
  }
  if (!skinned) DrawDefaultBox(c, H, AChecked, FramedOnly);
  FFocusRect = {};
  if (!FramedOnly && FCanFocused && Focused()) {
    if (!caption.empty())
      FFocusRect = FWordWrap ? TRect{r.Left - 2, r.Top - 1, r.Right + 2, r.Bottom + 1}
                             : TRect{r.Left - 2, r.Top - 1, r.Right + 3, r.Bottom + 1};
    else if (image)
      FFocusRect = {imageRect.Left - 1, imageRect.Top - 1, imageRect.Right + 1, imageRect.Bottom + 1};
    if (!IsEmptyRect(FFocusRect)) {
      c->Font()->SetColor(color);
      DrawDottedFocusRect(c, FFocusRect);
    }
  }
}

void TbsSkinCheckRadioBox::DrawSkinLookImage(TBitmap* B, const TRect& Background, bool Hot, bool AChecked) {
  DrawSkinPicture(B, Picture, Background);
  TCanvas* c = B->Canvas();
  DrawGlyph(c, CIRect.Left, CIRect.Top, AChecked);
  SetCaptionFont(c);
  c->Font()->SetColor(!Enabled() ? UnEnabledFontColor : Hot ? ActiveFontColor : FontColor);
  DrawLeftLine(c, Caption(), NewTextArea);
}

void TbsSkinCheckRadioBox::DrawSkinImage(TBitmap* B) {
  const bool hot = IsHot();
  DrawSkinLookImage(B, hot ? ActiveSkinRect : SkinRect, hot, FChecked);
}

void TbsSkinCheckRadioBox::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const int W = B->Width(), H = B->Height();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, W, H});
  if (IsHot()) {
    c->Brush()->SetColor(clBtnShadow);
    c->FrameRect({0, 0, W, H});
  }
  SetCaptionFont(c);
  if (!Enabled()) c->Font()->SetColor(clBtnShadow);
  DrawLeftLine(c, Caption(), {19, 0, W, H});
  DrawDefaultBox(c, H, FChecked, false);
}

void TbsSkinCheckRadioBox::Paint() {
  const int W = Width(), H = Height();
  if (W < 1 || H < 1) return;
  GetSkinData();
  int w = W, h = H;
  CalcSizeFromSkin(w, h);
  TBitmap b;
  b.SetSize(W, H);
  if (FFlat) {
    DrawParentImage(this, b.Canvas());
    DrawFlat(&b, FChecked, false);
  } else if (FIndex != -1 && CanMorph() && FMorphStep > 0 && FMorphStep < 5) {
    TBitmap normal, hot;
    normal.SetSize(W, H);
    hot.SetSize(W, H);
    DrawSkinLookImage(&normal, SkinRect, false, FChecked);
    DrawSkinLookImage(&hot, ActiveSkinRect, true, FChecked);
    auto e1 = TbsEffectBmp::CreateFromhWnd(normal.Handle());
    auto e2 = TbsEffectBmp::CreateFromhWnd(hot.Handle());
    if (e1 && e2) {
      MorphByKind(*e1, *e2, MorphKind, MorphKf());
      e1->Draw(b.Canvas()->Handle(), 0, 0);
      b.Canvas()->Refresh();
    }
  } else if (FIndex != -1) {
    DrawSkinImage(&b);
  } else {
    DrawDefaultImage(&b);
  }
  Canvas()->Draw(0, 0, &b);
}

void TbsSkinCheckRadioBox::PaintSkinTo(TCanvas* C, int X, int Y, bool AChecked) {
  const int W = Width(), H = Height();
  if (W < 1 || H < 1 || !C) return;
  GetSkinData();
  int w = W, h = H;
  CalcSizeFromSkin(w, h);
  TBitmap b;
  b.SetSize(W, H);
  if (FFlat) {
    b.Canvas()->CopyRect({0, 0, W, H}, C, {X, Y, X + W, Y + H});
    DrawFlat(&b, AChecked, true);
  } else if (FIndex != -1) {
    DrawSkinLookImage(&b, SkinRect, false, AChecked);
  } else {
    return;
  }
  C->Draw(X, Y, &b);
}

}  // namespace skin
