#include "skin/controls/bsSkinUpDown.h"

#include "platform/gfx/Gdi.h"
#include "platform/win/MessageLoop.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinEditElements.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

namespace {
constexpr UINT_PTR kRepeatTimer = 1;
constexpr unsigned kFirstDelay = 500, kRepeat = 100, kResume = 50;
// Default-look colours of a hovered and a held button.
constexpr TColor kHotRing = static_cast<TColor>(0x00B76B3B), kHotFill = static_cast<TColor>(0x00F3D4C1),
                 kDownFill = static_cast<TColor>(0x00E4BCA2);
}  // namespace

TbsSkinUpDown::TbsSkinUpDown(TComponent* AOwner) : TbsSkinCustomControl(AOwner) {
  FSkinDataName = "hupdown";
  SetBounds(Left(), Top(), 50, 25);
  CalcButtonRects();
}

TbsSkinUpDown::~TbsSkinUpDown() {
  if (HandleAllocated()) KillTimer(Handle(), kRepeatTimer);
}

void TbsSkinUpDown::SetPosition(int Value) {
  if (Value > FMax || Value < FMin) return;
  FPosition = Value;
  if (OnChange) {
    auto h = OnChange;
    h(this);
  }
}

void TbsSkinUpDown::SetMin(int Value) {
  FMin = Value;
  if (FPosition < FMin) FPosition = FMin;
}

void TbsSkinUpDown::SetMax(int Value) {
  FMax = Value;
  if (FPosition > FMax) FPosition = FMax;
}

void TbsSkinUpDown::SetOrientation(TUDOrientation Value) {
  FOrientation = Value;
  CalcButtonRects();
  Repaint();
}

void TbsSkinUpDown::SetUseSkinSize(bool Value) {
  FUseSkinSize = Value;
  GetSkinData();
  CalcButtonRects();
  Repaint();
}

void TbsSkinUpDown::GetSkinData() {
  TbsSkinCustomControl::GetSkinData();
  if (FIndex != -1) {
    if (const auto* e = dynamic_cast<const TbsDataSkinUpDownControl*>(FSD->CtrlList[FIndex].get())) {
      UpButtonRect = e->UpButtonRect;
      ActiveUpButtonRect = e->ActiveUpButtonRect;
      DownUpButtonRect = IsNullRect(e->DownUpButtonRect) ? ActiveUpButtonRect : e->DownUpButtonRect;
      DownButtonRect = e->DownButtonRect;
      ActiveDownButtonRect = e->ActiveDownButtonRect;
      DownDownButtonRect =
          IsNullRect(e->DownDownButtonRect) ? ActiveDownButtonRect : e->DownDownButtonRect;
      LTPt = RTPt = LBPt = RBPt = TPoint{0, 0};
      ClRect = TRect{0, 0, 0, 0};
    }
  }
  CalcButtonRects();
}

void TbsSkinUpDown::CalcSizeFromSkin(int& W, int& H) {
  if (FUseSkinSize) TbsSkinCustomControl::CalcSizeFromSkin(W, H);
}

void TbsSkinUpDown::UpdateSkinRegion() {
  if (FUseSkinSize) TbsSkinCustomControl::UpdateSkinRegion();
}

void TbsSkinUpDown::CalcButtonRects() {
  const int w = Width(), h = Height();
  if (FIndex != -1 && FUseSkinSize) {
    Buttons[0].R = UpButtonRect;
    Buttons[1].R = DownButtonRect;
  } else if (FOrientation == udVertical) {
    Buttons[0].R = TRect{0, 0, w, h / 2};
    Buttons[1].R = TRect{0, h / 2, w, h};
  } else {
    Buttons[1].R = TRect{0, 0, w / 2, h};
    Buttons[0].R = TRect{w / 2, 0, w, h};
  }
}

void TbsSkinUpDown::StartTimer(unsigned Ms) {
  if (HandleAllocated()) SetTimer(Handle(), kRepeatTimer, Ms);
}

void TbsSkinUpDown::StopTimer() {
  if (HandleAllocated()) KillTimer(Handle(), kRepeatTimer);
}

void TbsSkinUpDown::UpdateActiveButton(int X, int Y) {
  OldActiveButton = ActiveButton;
  ActiveButton = -1;
  for (int i = 0; i < 2; ++i)
    if (PtInRectInclusive(Buttons[i].R, TPoint{X, Y})) {
      ActiveButton = i;
      break;
    }
  if (CaptureButton != -1 && ActiveButton != -1 && ActiveButton != CaptureButton) ActiveButton = -1;
  if (ActiveButton == OldActiveButton) return;
  if (OldActiveButton != -1) {
    TButton& b = Buttons[OldActiveButton];
    b.MouseIn = false;
    Repaint();
    if (FIncrement != 0 && b.Down) StopTimer();
  }
  if (ActiveButton != -1) {
    Buttons[1 - ActiveButton].MouseIn = false;
    TButton& b = Buttons[ActiveButton];
    b.MouseIn = true;
    Repaint();
    if (FIncrement != 0 && b.Down) StartTimer(kResume);
  }
}

void TbsSkinUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  UpdateActiveButton(X, Y);
  Buttons[ActiveButton == 0 ? 1 : 0].MouseIn = false;
  if (ActiveButton != -1) {
    CaptureButton = ActiveButton;
    Buttons[ActiveButton].MouseIn = true;
    Buttons[ActiveButton].Down = true;
    Repaint();
    if (FIncrement != 0) {
      TimerMode = ActiveButton == 0 ? 2 : 1;
      WaitMode = true;
      StartTimer(kFirstDelay);
    }
  }
  TbsSkinCustomControl::MouseDown(Button, Shift, X, Y);
}

void TbsSkinUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  if (CaptureButton != -1) {
    const int i = CaptureButton;
    if (FIncrement != 0) {
      StopTimer();
      TimerMode = 0;
    }
    TButton& b = Buttons[i];
    b.Down = false;
    if (i != ActiveButton) b.MouseIn = false;
    Repaint();
    if (b.MouseIn) {
      if (i == 0) {
        if (FIncrement != 0) SetPosition(FPosition + FIncrement);
        if (self && OnUpButtonClick) {
          auto h = OnUpButtonClick;
          h(this);
        }
      } else {
        if (FIncrement != 0) SetPosition(FPosition - FIncrement);
        if (self && OnDownButtonClick) {
          auto h = OnDownButtonClick;
          h(this);
        }
      }
    }
    if (!self) return;
    CaptureButton = -1;
  }
  TbsSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TbsSkinUpDown::MouseMove(TShiftState Shift, int X, int Y) {
  UpdateActiveButton(X, Y);
  TbsSkinCustomControl::MouseMove(Shift, X, Y);
}

void TbsSkinUpDown::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE:
      TbsSkinCustomControl::WndProc(Message);
      CalcButtonRects();
      return;
    case WM_TIMER:
      TbsSkinCustomControl::WndProc(Message);
      if (Message.WParam != kRepeatTimer) return;
      if (WaitMode) {
        WaitMode = false;
        StartTimer(kRepeat);
      } else if (TimerMode == 1) {
        SetPosition(FPosition - FIncrement);
      } else if (TimerMode == 2) {
        SetPosition(FPosition + FIncrement);
      }
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      const bool leave = Message.Msg == CM_MOUSELEAVE;
      ActiveButton = OldActiveButton = -1;
      TComponentRef<TControl> self(this);
      TbsSkinCustomControl::WndProc(Message);
      if (!self) return;
      const TNotifyEvent& e = leave ? OnMouseLeave : OnMouseEnter;
      if (e) {
        auto h = e;
        h(this);
      }
      if (!self) return;
      if (leave) {
        bool changed = false;
        for (TButton& b : Buttons)
          if (b.MouseIn) {
            b.MouseIn = false;
            changed = true;
          }
        // A held button pauses its repeat until the pointer comes back.
        if (CaptureButton != -1 && FIncrement != 0) StopTimer();
        if (changed) Repaint();
      }
      return;
    }
    default:
      TbsSkinCustomControl::WndProc(Message);
  }
}

int TbsSkinUpDown::ArrowDirection(int I) const {
  if (FOrientation == udVertical) return I == 0 ? bsArrowUp : bsArrowDown;
  return I == 0 ? bsArrowRight : bsArrowLeft;
}

void TbsSkinUpDown::DrawDefaultButton(TCanvas* C, int I) {
  const TButton& b = Buttons[I];
  TRect r = b.R;
  TColor ring = clBtnShadow, fill = clBtnFace;
  if (b.Down && b.MouseIn) {
    ring = kHotRing;
    fill = kDownFill;
  } else if (b.MouseIn) {
    ring = kHotRing;
    fill = kHotFill;
  }
  DrawFrame3D(C, r, ring, ring);
  InflateRect(&r, -1, -1);
  C->Brush()->SetColor(fill);
  C->FillRect(r);
  DrawSmallArrow(C, b.R, Enabled() ? clBlack : clGray, ArrowDirection(I));
}

void TbsSkinUpDown::DrawResizeButton(TCanvas* C, int I) {
  const TButton& b = Buttons[I];
  const int index = FSD ? FSD->GetControlIndex("resizebutton") : -1;
  const auto* e = index == -1 ? nullptr
                              : dynamic_cast<const TbsDataSkinButtonControl*>(FSD->CtrlList[index].get());
  const int w = b.R.Width(), h = b.R.Height();
  if (!e || w <= 0 || h <= 0) {
    DrawDefaultButton(C, I);
    return;
  }
  TbsSkinGeometry g;
  g.CopyGeometry(*e, *FSD);
  if (!g.Picture || g.ResizeMode == bsrmNoSkinRect) {
    DrawDefaultButton(C, I);
    return;
  }
  const TRect active = IsNullRect(e->ActiveSkinRect) ? e->SkinRect : e->ActiveSkinRect;
  const TRect down = IsNullRect(e->DownSkinRect) ? active : e->DownSkinRect;
  const TRect r = b.Down && b.MouseIn ? down : b.MouseIn ? active : e->SkinRect;
  TBitmap bb;
  bb.SetSize(w, h);
  g.DrawSkinPicture(&bb, g.Picture, r, w, h);
  C->Draw(b.R.Left, b.R.Top, &bb);
  const TColor color = !Enabled()                ? e->DisabledFontColor
                       : b.Down && b.MouseIn     ? e->DownFontColor
                       : b.MouseIn               ? e->ActiveFontColor
                                                 : e->FontColor;
  DrawSmallArrow(C, b.R, color, ArrowDirection(I));
}

void TbsSkinUpDown::DrawDefaultImage(TBitmap* B) {
  CalcButtonRects();
  TCanvas* c = B->Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, B->Width(), B->Height()});
  for (int i = 0; i < 2; ++i) DrawDefaultButton(c, i);
}

void TbsSkinUpDown::DrawSkinImage(TBitmap* B) {
  CalcButtonRects();
  TCanvas* c = B->Canvas();
  if (!FUseSkinSize) {
    c->Brush()->SetColor(clBtnFace);
    c->FillRect({0, 0, B->Width(), B->Height()});
    for (int i = 0; i < 2; ++i) DrawResizeButton(c, i);
    return;
  }
  TbsSkinCustomControl::DrawSkinImage(B);
  if (!Picture) return;
  const TRect pressed[2] = {DownUpButtonRect, DownDownButtonRect};
  const TRect hot[2] = {ActiveUpButtonRect, ActiveDownButtonRect};
  for (int i = 0; i < 2; ++i) {
    const TButton& b = Buttons[i];
    const TRect src = b.Down && b.MouseIn ? pressed[i] : b.MouseIn ? hot[i] : TRect{};
    if (IsNullRect(src)) continue;
    c->CopyRect(TRect{b.R.Left, b.R.Top, b.R.Left + src.Width(), b.R.Top + src.Height()},
                Picture->Canvas(), src);
  }
}

}  // namespace skin
