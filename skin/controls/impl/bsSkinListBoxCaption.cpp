// The skinned list box's frame and caption bar: caption text and glyph, the up, down and check
// buttons with their auto-repeat.
#include <algorithm>

#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinListBox.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

using namespace pl;

namespace {
constexpr UINT_PTR kRepeatTimer = 1;
constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(RGB(r, g, b)); }
constexpr TColor kActiveFrame = Rgb(59, 107, 183), kDownFill = Rgb(162, 188, 228), kHotFill = Rgb(193, 212, 243);
}  // namespace

void TbsSkinCustomListBox::SetCaptionMode(bool Value) {
  FCaptionMode = Value;
  if (!Value)
    for (TbsCBButtonX& b : Buttons) b = TbsCBButtonX{};
  LayoutControls();
  Invalidate();
}

void TbsSkinCustomListBox::SetDefaultCaptionHeight(int Value) {
  FDefaultCaptionHeight = Value;
  if (FIndex == -1 && FCaptionMode) {
    LayoutControls();
    Invalidate();
  }
}

void TbsSkinCustomListBox::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  if (FCaptionMode) Invalidate();
}

void TbsSkinCustomListBox::SetNumGlyphs(int Value) {
  FNumGlyphs = std::clamp(Value, 1, 2);
  Invalidate();
}

void TbsSkinCustomListBox::SetSpacing(int Value) {
  FSpacing = Value;
  Invalidate();
}

void TbsSkinCustomListBox::SetShowCaptionButtons(bool Value) {
  FShowCaptionButtons = Value;
  Invalidate();
}

// ---- Drawing -------------------------------------------------------------------------------------

// Caption text and glyph in R, text top Y (the font already on C).
void TbsSkinCustomListBox::DrawCaptionText(TCanvas* C, const TRect& R, int Y, bool Skinned) {
  const String text = Caption();
  const int glyphW = FGlyph->Empty() ? 0 : FGlyph->Width() / std::max(1, FNumGlyphs);
  int w = C->TextWidth(text);
  if (glyphW) w += glyphW + FSpacing;
  int x = R.Left;
  const int pad = Skinned ? 2 : 0;
  if (FAlignment == taLeftJustify) x = R.Left + pad;
  else if (FAlignment == taRightJustify) x = R.Right - w - pad;
  else x = R.Left + pad + R.Width() / 2 - w / 2;
  if (glyphW) {
    const int gy = Skinned ? R.Top + R.Height() / 2 - FGlyph->Height() / 2
                           : R.Top + R.Height() / 2 - FGlyph->Height() / 2 - 1;
    DrawGlyphFromStrip(C, x, gy, FGlyph.get(), FNumGlyphs, !Enabled() && FNumGlyphs == 2 ? 2 : 1);
    x += glyphW + FSpacing;
  }
  C->Brush()->SetStyle(bsClear);
  C->TextRect(R, x, Y, text);
}

void TbsSkinCustomListBox::DrawCaptionButton(TCanvas* C, int I) {
  const TbsCBButtonX& b = Buttons[I];
  if (IsNullRect(b.R)) return;
  if (FIndex != -1) {
    const TRect normal[3] = {UpButtonRect, DownButtonRect, CheckButtonRect};
    const TRect active[3] = {ActiveUpButtonRect, ActiveDownButtonRect, ActiveCheckButtonRect};
    const TRect down[3] = {DownUpButtonRect, DownDownButtonRect, DownCheckButtonRect};
    TRect src;
    if (b.Down && b.MouseIn) src = down[I];
    else if (b.MouseIn) src = active[I];
    if (IsNullRect(src)) {
      src = normal[I];
      OffsetRect(&src, SkinRect.Left, SkinRect.Top);
    }
    if (Picture) C->CopyRect(b.R, Picture->Canvas(), src);
    return;
  }
  if (b.Down && b.MouseIn) {
    C->Brush()->SetColor(kActiveFrame);
    C->FillRect(b.R);
    C->Brush()->SetColor(kDownFill);
    C->FillRect(TRect{b.R.Left + 1, b.R.Top + 1, b.R.Right - 1, b.R.Bottom - 1});
  } else if (b.MouseIn) {
    C->Brush()->SetColor(kActiveFrame);
    C->FillRect(b.R);
    C->Brush()->SetColor(kHotFill);
    C->FillRect(TRect{b.R.Left + 1, b.R.Top + 1, b.R.Right - 1, b.R.Bottom - 1});
  } else {
    C->Brush()->SetColor(clBtnShadow);
    C->FillRect(b.R);
  }
  if (I == 2) DrawCheckMark(C, b.R.Left + 4, b.R.Top + 4, clBlack);
  else DrawSmallArrow(C, b.R, clBlack, I == 0 ? bsArrowUp : bsArrowDown);
}

void TbsSkinCustomListBox::DrawDefaultImage(TBitmap* B) {
  TbsSkinCustomControl::DrawDefaultImage(B);
  TCanvas* c = B->Canvas();
  const int W = B->Width(), H = B->Height();
  const bool buttons = FCaptionMode && FShowCaptionButtons;
  if (buttons) {
    const int a = std::min(17, FDefaultCaptionHeight - 3);
    Buttons[0].R = TRect{W - a - 2, 2, W - 2, a + 1};
    Buttons[1].R = TRect{Buttons[0].R.Left - a, 2, Buttons[0].R.Left, a + 1};
    Buttons[2].R = TRect{Buttons[1].R.Left - a, 2, Buttons[1].R.Left, a + 1};
  } else {
    for (TbsCBButtonX& b : Buttons) b.R = TRect{};
  }
  c->Brush()->SetColor(clBtnShadow);
  c->FrameRect(TRect{0, 0, W, H});
  c->Brush()->SetColor(ListBox ? ListBox->Color() : clWindow);
  c->FrameRect(TRect{1, 1, W - 1, H - 1});
  if (!FCaptionMode) return;
  c->Brush()->SetColor(clBtnShadow);
  c->FillRect(TRect{0, 0, W, FDefaultCaptionHeight});
  const int a = std::min(17, FDefaultCaptionHeight - 3);
  const TRect r = buttons ? TRect{3, 2, W - 3 * a - 3, FDefaultCaptionHeight - 2}
                          : TRect{3, 2, W - 2, FDefaultCaptionHeight - 2};
  c->Font()->Assign(FDefaultCaptionFont.get());
  if (const TbsResourceStrData* rs = FSD ? FSD->ResourceStrData() : nullptr) c->Font()->SetCharset(rs->CharSet);
  DrawCaptionText(c, r, (FDefaultCaptionHeight - 2) / 2 - c->TextHeight(Caption()) / 2, false);
  for (int i = 0; i < 3; ++i) DrawCaptionButton(c, i);
}

void TbsSkinCustomListBox::DrawSkinImage(TBitmap* B) {
  TbsSkinCustomControl::DrawSkinImage(B);
  TCanvas* c = B->Canvas();
  const int dx = Width() - SkinRect.Width(), dy = Height() - SkinRect.Height();
  // Buttons painted in the picture are covered when they are not shown.
  if (!FShowCaptionButtons && !IsNullRect(UpButtonRect)) {
    if (!IsNullRect(DisabledButtonsRect)) {
      TRect area = ButtonsArea;
      OffsetRect(&area, dx, 0);
      c->CopyRect(area, Picture->Canvas(), DisabledButtonsRect);
    } else if (NewClRect.Top > 1) {
      TBitmap strip;
      strip.SetSize(std::max(1, NewRTPoint.X - NewLTPoint.X), NewClRect.Top - 1);
      strip.Canvas()->CopyRect({0, 0, strip.Width(), strip.Height()}, c,
                               {NewLTPoint.X, 0, NewRTPoint.X, NewClRect.Top - 1});
      c->StretchDraw({NewLTPoint.X, 0, Width() - (SkinRect.Width() - UpButtonRect.Right), NewClRect.Top - 1},
                     &strip);
    }
  }
  NewClRect = ClRect;
  NewClRect.Right += dx;
  NewClRect.Bottom += dy;
  if (!FCaptionMode) {
    for (TbsCBButtonX& b : Buttons) b.R = TRect{};
    return;
  }
  NewCaptionRect = CaptionRect;
  const TRect rects[3] = {UpButtonRect, DownButtonRect, CheckButtonRect};
  if (FShowCaptionButtons) {
    if (CaptionRect.Right >= RTPt.X) NewCaptionRect.Right += dx;
    for (int i = 0; i < 3; ++i) {
      TRect r = rects[i];
      if (!IsNullRect(r)) {
        if (r.Top >= LTPt.Y) {
          OffsetRect(&r, 0, dy);
          if (RBPt.X <= r.Left) OffsetRect(&r, dx, 0);
        } else if (RTPt.X <= r.Left) {
          OffsetRect(&r, dx, 0);
        }
      }
      Buttons[i].R = r;
    }
  } else {
    NewCaptionRect.Right = Width() - CaptionRect.Left;
    for (TbsCBButtonX& b : Buttons) b.R = TRect{};
  }
  if (!IsNullRect(CaptionRect)) {
    c->Font()->SetName(CaptionFontName);
    c->Font()->SetHeight(CaptionFontHeight);
    c->Font()->SetStyle(CaptionFontStyle);
    c->Font()->SetColor(CaptionFontColor);
    const TbsResourceStrData* rs = FSD ? FSD->ResourceStrData() : nullptr;
    c->Font()->SetCharset(rs ? rs->CharSet : FDefaultCaptionFont->Charset());
    DrawCaptionText(c, NewCaptionRect,
                    NewCaptionRect.Top + NewCaptionRect.Height() / 2 - c->TextHeight(Caption()) / 2, true);
  }
  if (FShowCaptionButtons)
    for (int i = 0; i < 3; ++i) DrawCaptionButton(c, i);
}

// ---- Caption buttons -----------------------------------------------------------------------------

void TbsSkinCustomListBox::RepaintCaptionButton(int I) {
  if (!IsNullRect(Buttons[I].R)) Repaint();
}

void TbsSkinCustomListBox::HitTestCaptionButtons(int X, int Y) {
  if (!FCaptionMode || !FShowCaptionButtons) return;
  if (FIndex != -1 && IsNullRect(UpButtonRect) && IsNullRect(DownButtonRect)) return;
  OldActiveButton = ActiveButton;
  ActiveButton = -1;
  const TPoint p{X, Y};
  for (int i = 0; i < 3; ++i)
    if (!IsNullRect(Buttons[i].R) && PtInRect(&Buttons[i].R, p)) {
      ActiveButton = i;
      break;
    }
  // While one is held, the others do not light up.
  if (CaptureButton != -1 && ActiveButton != CaptureButton) ActiveButton = -1;
  if (ActiveButton == OldActiveButton) return;
  if (OldActiveButton != -1) CaptionButtonLeave(OldActiveButton);
  if (ActiveButton != -1) CaptionButtonEnter(ActiveButton);
}

void TbsSkinCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  HitTestCaptionButtons(X, Y);
  if (ActiveButton != -1 && Button == mbLeft) {
    CaptureButton = ActiveButton;
    CaptionButtonDown(ActiveButton);
  }
  TbsSkinCustomControl::MouseDown(Button, Shift, X, Y);
}

void TbsSkinCustomListBox::MouseMove(TShiftState Shift, int X, int Y) {
  TbsSkinCustomControl::MouseMove(Shift, X, Y);
  HitTestCaptionButtons(X, Y);
}

void TbsSkinCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (CaptureButton != -1) {
    const int i = CaptureButton;
    CaptureButton = -1;
    CaptionButtonUp(i);
  }
  TbsSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TbsSkinCustomListBox::CaptionButtonDown(int I) {
  Buttons[I].MouseIn = Buttons[I].Down = true;
  RepaintCaptionButton(I);
  const TNotifyEvent& e = I == 0 ? OnUpButtonClick : I == 1 ? OnDownButtonClick : OnCheckButtonClick;
  if (e) return;
  TimerMode = I == 0 ? 1 : I == 1 ? 2 : 0;
  if (TimerMode != 0 && HandleAllocated()) {
    WaitMode = true;
    SetTimer(Handle(), kRepeatTimer, 500);
  }
}

void TbsSkinCustomListBox::CaptionButtonUp(int I) {
  Buttons[I].Down = false;
  Buttons[I].MouseIn = I == ActiveButton;
  RepaintCaptionButton(I);
  const TNotifyEvent& e = I == 0 ? OnUpButtonClick : I == 1 ? OnDownButtonClick : OnCheckButtonClick;
  if (Buttons[I].MouseIn && e) {
    auto h = e;
    h(this);
    return;
  }
  // The button's own action, also when released elsewhere.
  if (I == 0) StepSelection(-1);
  else if (I == 1) StepSelection(1);
  else if (ListBox) ListBox->Click();
  StopRepeatTimer();
}

void TbsSkinCustomListBox::CaptionButtonEnter(int I) {
  Buttons[I].MouseIn = true;
  RepaintCaptionButton(I);
  if (TimerMode != 0 && Buttons[I].Down && HandleAllocated()) SetTimer(Handle(), kRepeatTimer, 50);
}

void TbsSkinCustomListBox::CaptionButtonLeave(int I) {
  Buttons[I].MouseIn = false;
  RepaintCaptionButton(I);
  if (TimerMode != 0 && Buttons[I].Down && HandleAllocated()) KillTimer(Handle(), kRepeatTimer);
}

void TbsSkinCustomListBox::StopRepeatTimer() {
  if (HandleAllocated()) KillTimer(Handle(), kRepeatTimer);
  TimerMode = 0;
  WaitMode = false;
}

void TbsSkinCustomListBox::StepSelection(int Delta) {
  if (!ListBox) return;
  const int i = ListBox->ItemIndex();
  if (Delta < 0 && i >= 1) ListBox->SetItemIndex(i - 1);
  if (Delta > 0 && i < ListBox->Count() - 1) ListBox->SetItemIndex(i + 1);
  UpDateScrollBar();
}

}  // namespace skin
