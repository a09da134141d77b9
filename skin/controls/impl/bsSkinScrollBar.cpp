#include "skin/controls/bsSkinScrollBar.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinRangeElements.h"

namespace skin {

using namespace pl;

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr TColor kHotFrame = 12020539, kDownFill = 14990498, kHotFill = 15979713;

int RoundI(double X) { return static_cast<int>(pl::Round(X)); }
bool IsEmptyRect(const TRect& R) { return R.Width() <= 0 || R.Height() <= 0; }
TRect OrRect(const TRect& R, const TRect& Fallback) { return IsEmptyRect(R) ? Fallback : R; }

}  // namespace

TbsSkinScrollBar::TbsSkinScrollBar(TComponent* AOwner) : TbsSkinCustomControl(AOwner) {
  SetTabStop(false);
  SetBounds(0, 0, 200, 19);
  FDefaultHeight = 19;
  FSkinDataName = "hscrollbar";
}

TbsSkinScrollBar::~TbsSkinScrollBar() {
  if (FTimerOn && HandleAllocated()) pl::KillTimer(Handle(), kTimerId);
}

// ---- Value model --------------------------------------------------------------------------------

int TbsSkinScrollBar::ClampPosition(int Value) const {
  if (Value < FMin) return FMin;
  const int top = FPageSize != 0 ? FMax - FPageSize + 1 : FMax;
  // A page larger than the range would put the top below Min: Min wins.
  return std::max(std::min(Value, top), FMin);
}

void TbsSkinScrollBar::SetPosition(int Value) {
  const int v = ClampPosition(Value);
  if (v == FPosition) return;
  FPosition = v;
  Repaint();
  if (OnChange) OnChange(this);
}

void TbsSkinScrollBar::SimplySetPosition(int AValue) {
  FPosition = ClampPosition(AValue);
  Repaint();
}

void TbsSkinScrollBar::SetRange(int AMin, int AMax, int APosition, int APageSize) {
  FMin = AMin;
  FMax = AMax;
  FPageSize = std::max(APageSize, 0);
  FPosition = ClampPosition(APosition);
  Repaint();
}

void TbsSkinScrollBar::SetMin(int Value) {
  FMin = Value;
  if (FPosition < FMin) FPosition = FMin;
  Repaint();
}

void TbsSkinScrollBar::SetMax(int Value) {
  FMax = Value;
  if (FPageSize != 0) {
    if (Value - FPageSize + 1 < FPosition) FPosition = Value - FPageSize + 1;
    if (FPosition < FMin) FPosition = FMin;
  } else if (FPosition > Value) {
    FPosition = std::max(Value, FMin);
  }
  Repaint();
}

void TbsSkinScrollBar::SetPageSize(int Value) {
  if (Value >= 0 && FMax - FPosition + 1 >= Value) FPageSize = Value;
  Repaint();
}

void TbsSkinScrollBar::SetSmallChange(int Value) {
  FSmallChange = Value;
  Repaint();
}

void TbsSkinScrollBar::SetLargeChange(int Value) {
  FLargeChange = Value;
  Repaint();
}

void TbsSkinScrollBar::SetKind(TScrollBarKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  Repaint();
}

void TbsSkinScrollBar::SetBoth(bool Value) {
  if (FBoth == Value) return;
  FBoth = Value;
  if (FBoth) {
    FNormalSkinDataName = FSkinDataName;
    FSkinDataName = BothSkinDataName;
  } else if (!FNormalSkinDataName.empty()) {
    FSkinDataName = FNormalSkinDataName;
  }
  GetSkinData();
  if (FIndex == -1)
    Repaint();
  else
    ChangeSkinData();
}

void TbsSkinScrollBar::SetBothMarkerWidth(int Value) {
  if (Value < 0) return;
  FBothMarkerWidth = Value;
  GetSkinData();
  if (FIndex == -1) Repaint();
}

void TbsSkinScrollBar::SetCanFocused(bool Value) {
  FCanFocused = Value;
  SetTabStop(Value);
}

// ---- Skin ---------------------------------------------------------------------------------------

void TbsSkinScrollBar::GetSkinData() {
  TbsSkinCustomControl::GetSkinData();
  if (FIndex == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinScrollBarControl*>(FSD->CtrlList[FIndex].get());
  if (!e) return;
  TrackArea = e->TrackArea;
  UpButtonRect = e->UpButtonRect;
  ActiveUpButtonRect = e->ActiveUpButtonRect;
  DownUpButtonRect = OrRect(e->DownUpButtonRect, ActiveUpButtonRect);
  DownButtonRect = e->DownButtonRect;
  ActiveDownButtonRect = e->ActiveDownButtonRect;
  DownDownButtonRect = OrRect(e->DownDownButtonRect, ActiveDownButtonRect);
  ThumbRect = e->ThumbRect;
  ActiveThumbRect = OrRect(e->ActiveThumbRect, ThumbRect);
  DownThumbRect = OrRect(e->DownThumbRect, ActiveThumbRect);
  ThumbOffset1 = e->ThumbOffset1;
  ThumbOffset2 = e->ThumbOffset2;
  ThumbTransparent = e->ThumbTransparent;
  ThumbTransparentColor = e->ThumbTransparentColor;
  GlyphRect = e->GlyphRect;
  ActiveGlyphRect = OrRect(e->ActiveGlyphRect, GlyphRect);
  DownGlyphRect = OrRect(e->DownGlyphRect, ActiveGlyphRect);
  GlyphTransparent = e->GlyphTransparent;
  GlyphTransparentColor = e->GlyphTransparentColor;
  ThumbStretchEffect = e->ThumbStretchEffect;
  ThumbMinSize = e->ThumbMinSize;
  ThumbMinPageSize = e->ThumbMinPageSize;
}

void TbsSkinScrollBar::CalcSizeFromSkin(int& W, int& H) {
  TbsSkinCustomControl::CalcSizeFromSkin(W, H);
  CalcRects();
}

// ---- Layout -------------------------------------------------------------------------------------

double TbsSkinScrollBar::PositionFraction() const {
  double f;
  if (FPageSize == 0) {
    f = FMax == FMin ? 0.0 : static_cast<double>(FPosition - FMin) / (FMax - FMin);
  } else {
    const int d = FMax - FPageSize + 1 - FMin;
    f = d > 0 ? static_cast<double>(FPosition - FMin) / d : (FKind == sbHorizontal ? 1.0 : 0.0);
  }
  return std::clamp(f, 0.0, 1.0);
}

void TbsSkinScrollBar::CalcRects() {
  const bool horz = FKind == sbHorizontal;
  int W = Width(), H = Height();
  TRect track, thumbAcross;
  int L;
  if (FIndex == -1) {
    if (horz && FBoth) W -= FBothMarkerWidth;
    if (horz) {
      Buttons[DOWNBUTTON].R = {1, 1, 17, H - 1};
      Buttons[UPBUTTON].R = {W - 17, 1, W - 1, H - 1};
      track = {17, 1, W - 17, H - 1};
    } else {
      Buttons[DOWNBUTTON].R = {1, 1, W - 1, 17};
      Buttons[UPBUTTON].R = {1, H - 17, W - 1, H - 1};
      track = {1, 17, W - 1, H - 17};
    }
    const int len = horz ? track.Width() : track.Height();
    const int range = FMax - FMin + 1;
    L = FPageSize == 0 ? 16 : std::max(range != 0 ? RoundI(static_cast<double>(len) * FPageSize / range) : 0, 16);
    thumbAcross = track;
  } else {
    const int d = horz ? W - SkinRect.Width() : H - SkinRect.Height();
    track = TrackArea;
    TRect up = UpButtonRect, down = DownButtonRect;
    auto moveFar = [&](TRect& R) {
      if (horz && R.Left >= RTPt.X) {
        R.Left += d;
        R.Right += d;
      } else if (!horz && R.Top >= LBPt.Y) {
        R.Top += d;
        R.Bottom += d;
      }
    };
    moveFar(up);
    moveFar(down);
    if (horz)
      track.Right += d;
    else
      track.Bottom += d;
    Buttons[UPBUTTON].R = up;
    Buttons[DOWNBUTTON].R = down;
    const int len = horz ? track.Width() : track.Height();
    L = horz ? ThumbRect.Width() : ThumbRect.Height();
    if (ThumbMinSize != 0) L = ThumbMinSize;
    if (FPageSize == 0) {
      if (ThumbMinPageSize != 0) L = ThumbMinPageSize;
    } else {
      const int range = FMax - FMin + 1;
      if (range != 0) L = std::max(L, RoundI(static_cast<double>(len) * FPageSize / range));
    }
    const int thick = horz ? ThumbRect.Height() : ThumbRect.Width();
    thumbAcross = track;
    if (horz) {
      thumbAcross.Top = track.Top + track.Height() / 2 - thick / 2;
      thumbAcross.Bottom = thumbAcross.Top + thick;
    } else {
      thumbAcross.Left = track.Left + track.Width() / 2 - thick / 2;
      thumbAcross.Right = thumbAcross.Left + thick;
    }
  }
  NewTrackArea = track;
  // A thumb longer than its track (a page beyond the range, a tiny bar) fills the track.
  const int len = horz ? track.Width() : track.Height();
  L = std::max(std::min(L, len), 0);
  const int h = L / 2;
  const int start = horz ? track.Left : track.Top, end = horz ? track.Right : track.Bottom;
  Offset1 = start + h;
  Offset2 = end - h;
  BOffset = RoundI((Offset2 - Offset1) * PositionFraction());
  TRect thumb = thumbAcross;
  if (horz) {
    thumb.Left = Offset1 + BOffset - h;
    thumb.Right = Offset1 + BOffset + h;
  } else {
    thumb.Top = Offset1 + BOffset - h;
    thumb.Bottom = Offset1 + BOffset + h;
  }
  Buttons[THUMB].R = thumb;
}

// ---- Mouse --------------------------------------------------------------------------------------

bool TbsSkinScrollBar::InPart(int I, int X, int Y) const {
  const TRect& R = Buttons[I].R;
  if (I == THUMB && !Enabled()) return false;
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

void TbsSkinScrollBar::TestActive(int X, int Y) {
  int j = -1;
  for (int i : {THUMB, UPBUTTON, DOWNBUTTON})
    if (InPart(i, X, Y)) {
      j = i;
      break;
    }
  if (CaptureButton != -1 && j != CaptureButton) j = -1;
  if (j == ActiveButton) return;
  OldActiveButton = ActiveButton;
  ActiveButton = j;
  if (OldActiveButton != -1) ButtonLeave(OldActiveButton);
  if (ActiveButton != -1) ButtonEnter(ActiveButton);
}

void TbsSkinScrollBar::ButtonEnter(int I) {
  Buttons[I].MouseIn = true;
  Repaint();
  // Coming back onto a held arrow resumes its repeat.
  if (I != THUMB && Buttons[I].Down) {
    WaitMode = false;
    StartTimer(50);
  }
}

void TbsSkinScrollBar::ButtonLeave(int I) {
  Buttons[I].MouseIn = false;
  Repaint();
  // Leaving a held arrow pauses its repeat.
  if (I != THUMB && Buttons[I].Down && FTimerOn) {
    pl::KillTimer(Handle(), kTimerId);
    FTimerOn = false;
  }
}

void TbsSkinScrollBar::ButtonDown(int I) {
  Buttons[I].Down = true;
  Repaint();
}

void TbsSkinScrollBar::ButtonUp(int I, int X, int Y) {
  Buttons[I].Down = false;
  Buttons[I].MouseIn = InPart(I, X, Y);
  if (!Buttons[I].MouseIn && ActiveButton == I) ActiveButton = -1;
  Repaint();
  if (I == THUMB)
    FDown = false;
  else
    StopTimer();
}

void TbsSkinScrollBar::ArrowStep(int I) {
  if (I == UPBUTTON) {
    if (OnUpButtonClick)
      OnUpButtonClick(this);
    else
      SetPosition(FPosition + FSmallChange);
  } else {
    if (OnDownButtonClick)
      OnDownButtonClick(this);
    else
      SetPosition(FPosition - FSmallChange);
  }
}

void TbsSkinScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::MouseDown(Button, Shift, X, Y);
  if (!self || Button != mbLeft) return;
  MouseD = true;
  MX = X;
  MY = Y;
  CalcRects();
  TimerMode = tmNone;
  WaitMode = true;
  TestActive(X, Y);
  const bool horz = FKind == sbHorizontal;
  for (int i : {THUMB, UPBUTTON, DOWNBUTTON}) {
    if (!InPart(i, X, Y)) continue;
    CaptureButton = i;
    ButtonDown(i);
    if (i == THUMB) {
      OMPos = horz ? X : Y;
      OldBOffset = BOffset;
      FDown = true;
      Repaint();
      return;
    }
    ArrowStep(i);
    if (!self) return;
    TimerMode = i == UPBUTTON ? tmIncrement : tmDecrement;
    StartTimer(500);
    return;
  }
  const TRect& t = NewTrackArea;
  if (X < t.Left || X >= t.Right || Y < t.Top || Y >= t.Bottom) return;
  const TRect& th = Buttons[THUMB].R;
  if (horz ? X < th.Left : Y < th.Top) {
    SetPosition(FPosition - FLargeChange);
    if (!self) return;
    TimerMode = tmPageUp;
    StartTimer(500);
    if (OnPageUp) OnPageUp(this);
  } else {
    SetPosition(FPosition + FLargeChange);
    if (!self) return;
    TimerMode = tmPageDown;
    StartTimer(500);
    if (OnPageDown) OnPageDown(this);
  }
}

void TbsSkinScrollBar::CalcValue(int MousePos) {
  const bool horz = FKind == sbHorizontal;
  if (FPageSize != 0) {
    const TRect& th = Buttons[THUMB].R;
    const int L = horz ? th.Width() : th.Height();
    Offset1 = (horz ? NewTrackArea.Left : NewTrackArea.Top) + L / 2;
    Offset2 = (horz ? NewTrackArea.Right : NewTrackArea.Bottom) - L / 2;
  }
  const int d = MousePos - OMPos;
  double g = Offset2 > Offset1 ? static_cast<double>(OldBOffset + d) / (Offset2 - Offset1) : 0.0;
  g = std::clamp(g, 0.0, 1.0);
  const int S = FPageSize != 0 ? FMax - FMin - FPageSize + 1 : FMax - FMin;
  SetPosition(FMin + RoundI(S * g));
}

void TbsSkinScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::MouseMove(Shift, X, Y);
  if (!self) return;
  MX = X;
  MY = Y;
  CalcRects();
  TestActive(X, Y);
  if (FDown) CalcValue(FKind == sbHorizontal ? X : Y);
}

void TbsSkinScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::MouseUp(Button, Shift, X, Y);
  if (!self) return;
  MouseD = false;
  if (TimerMode >= tmPageUp) StopTimer();
  const int captured = CaptureButton;
  CaptureButton = -1;
  if (captured != -1) {
    ButtonUp(captured, X, Y);
    TestActive(X, Y);
    if (Button == mbLeft && captured == THUMB && OnLastChange) OnLastChange(this);
  }
}

// ---- Repeat timer -------------------------------------------------------------------------------

void TbsSkinScrollBar::StartTimer(unsigned Interval) {
  if (!HandleAllocated()) return;
  pl::SetTimer(Handle(), kTimerId, Interval);
  FTimerOn = true;
}

void TbsSkinScrollBar::StartScroll() { StartTimer(50); }

void TbsSkinScrollBar::StopTimer() {
  if (FTimerOn && HandleAllocated()) pl::KillTimer(Handle(), kTimerId);
  FTimerOn = false;
  TimerMode = tmNone;
}

void TbsSkinScrollBar::TimerTick() {
  if (WaitMode) {
    WaitMode = false;
    StartScroll();
    return;
  }
  const bool horz = FKind == sbHorizontal;
  switch (TimerMode) {
    case tmDecrement:
      ArrowStep(DOWNBUTTON);
      break;
    case tmIncrement:
      ArrowStep(UPBUTTON);
      break;
    case tmPageUp: {
      CalcRects();
      TestActive(MX, MY);
      const TRect& th = Buttons[THUMB].R;
      if (horz ? MX < th.Left : MY < th.Top) {
        TComponentRef<TControl> self(this);
        SetPosition(FPosition - FLargeChange);
        if (self && OnPageUp) OnPageUp(this);
      } else {
        StopTimer();
      }
      break;
    }
    case tmPageDown: {
      CalcRects();
      TestActive(MX, MY);
      const TRect& th = Buttons[THUMB].R;
      if (horz ? MX > th.Right : MY > th.Bottom) {
        TComponentRef<TControl> self(this);
        SetPosition(FPosition + FLargeChange);
        if (self && OnPageDown) OnPageDown(this);
      } else {
        StopTimer();
      }
      break;
    }
    default:
      break;
  }
}

// ---- Keys, wheel, messages ----------------------------------------------------------------------

void TbsSkinScrollBar::KeyDown(WORD& Key, TShiftState Shift) {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::KeyDown(Key, Shift);
  if (!self || !FCanFocused) return;
  switch (Key) {
    case VK_LEFT: case VK_UP:
      SetPosition(FPosition - FSmallChange);
      break;
    case VK_RIGHT: case VK_DOWN:
      SetPosition(FPosition + FSmallChange);
      break;
    default:
      break;
  }
}

void TbsSkinScrollBar::WndProc(TMessage& Message) {
  TComponentRef<TControl> self(this);
  if (FCanFocused) {
    switch (Message.Msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (!FocusBeforePress(this, FClicksDisabled)) return;
        break;
      case WM_MOUSEWHEEL:
        if (Focused()) {
          if (GET_WHEEL_DELTA_WPARAM(Message.WParam) <= 0)
            SetPosition(FPosition + FSmallChange);
          else
            SetPosition(FPosition - FSmallChange);
          Message.Result = 1;
          return;
        }
        break;
      case CM_WANTSPECIALKEY:
        TbsSkinCustomControl::WndProc(Message);
        switch (Message.WParam) {
          case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
            Message.Result = 1;
            break;
          default:
            break;
        }
        return;
      default:
        break;
    }
  }
  switch (Message.Msg) {
    case WM_TIMER:
      TbsSkinCustomControl::WndProc(Message);
      if (self && Message.WParam == kTimerId) TimerTick();
      return;
    case WM_ERASEBKGND:
      if (!FromWMPaint && Message.WParam && Width() > 0 && Height() > 0) {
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
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TbsSkinCustomControl::WndProc(Message);
      if (self) Repaint();
      return;
    case CM_ENABLEDCHANGED:
      TbsSkinCustomControl::WndProc(Message);
      if (self) Repaint();
      return;
    case CM_MOUSELEAVE:
      TbsSkinCustomControl::WndProc(Message);
      if (!self) return;
      if (ActiveButton != -1 && CaptureButton == -1 && !FDown) {
        Buttons[ActiveButton].MouseIn = false;
        ActiveButton = -1;
        Repaint();
      }
      if (MouseD && TimerMode == tmPageDown) StopTimer();
      return;
    default:
      TbsSkinCustomControl::WndProc(Message);
  }
}

// ---- Drawing ------------------------------------------------------------------------------------

void TbsSkinScrollBar::DrawPartDefault(TCanvas* C, int I, bool Pressed) {
  const TbsCBButtonX& b = Buttons[I];
  if (IsEmptyRect(b.R)) return;
  TColor frame = clBtnShadow, fill = clBtnFace;
  if (Pressed) {
    frame = kHotFrame;
    fill = kDownFill;
  } else if (b.MouseIn) {
    frame = kHotFrame;
    fill = kHotFill;
  }
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(frame);
  C->FillRect(b.R);
  C->Brush()->SetColor(fill);
  C->FillRect({b.R.Left + 1, b.R.Top + 1, b.R.Right - 1, b.R.Bottom - 1});
}

void TbsSkinScrollBar::DrawDefaultImage(TBitmap* B) {
  CalcRects();
  TCanvas* c = B->Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, B->Width(), B->Height()});
  const bool focusLook = FCanFocused && Focused();
  if (Enabled()) DrawPartDefault(c, THUMB, Buttons[THUMB].Down || focusLook);
  const bool horz = FKind == sbHorizontal;
  for (int i : {UPBUTTON, DOWNBUTTON}) {
    DrawPartDefault(c, i, Buttons[i].Down && Buttons[i].MouseIn);
    const int dir = i == UPBUTTON ? (horz ? bsArrowRight : bsArrowDown) : (horz ? bsArrowLeft : bsArrowUp);
    DrawSmallArrow(c, Buttons[i].R, Enabled() ? clBlack : clBtnShadow, dir);
  }
}

void TbsSkinScrollBar::DrawSkinImage(TBitmap* B) {
  TbsSkinCustomControl::DrawSkinImage(B);
  CalcRects();
  if (!Picture) return;
  TCanvas* c = B->Canvas();
  auto arrow = [&](int I, const TRect& Down, const TRect& Active) {
    const TbsCBButtonX& b = Buttons[I];
    const TRect& src = b.Down && b.MouseIn ? Down : b.MouseIn ? Active : TRect{};
    if (IsEmptyRect(src) || IsEmptyRect(b.R)) return;
    c->CopyRect(b.R, Picture->Canvas(), src);
  };
  arrow(UPBUTTON, DownUpButtonRect, ActiveUpButtonRect);
  arrow(DOWNBUTTON, DownDownButtonRect, ActiveDownButtonRect);
  if (!Enabled()) return;
  const TbsCBButtonX& t = Buttons[THUMB];
  if (IsEmptyRect(t.R)) return;
  const bool pressed = t.Down || (FCanFocused && Focused());
  const TRect src = pressed ? DownThumbRect : t.MouseIn ? ActiveThumbRect : ThumbRect;
  if (IsEmptyRect(src)) return;
  const bool horz = FKind == sbHorizontal;
  TBitmap tb;
  if (FPageSize != 0 || ThumbMinPageSize != 0) {
    if (horz)
      CreateHSkinImage(ThumbOffset1, ThumbOffset2, &tb, Picture, src, t.R.Width(), t.R.Height(), ThumbStretchEffect);
    else
      CreateVSkinImage(ThumbOffset1, ThumbOffset2, &tb, Picture, src, t.R.Width(), t.R.Height(), ThumbStretchEffect);
  } else {
    tb.SetSize(t.R.Width(), t.R.Height());
    tb.Canvas()->CopyRect({0, 0, tb.Width(), tb.Height()}, Picture->Canvas(), src);
  }
  const TRect glyph = pressed ? DownGlyphRect : t.MouseIn ? ActiveGlyphRect : GlyphRect;
  if (!IsEmptyRect(glyph) && (horz ? glyph.Width() < tb.Width() : glyph.Height() < tb.Height())) {
    TBitmap gb;
    gb.SetSize(glyph.Width(), glyph.Height());
    gb.Canvas()->CopyRect({0, 0, gb.Width(), gb.Height()}, Picture->Canvas(), glyph);
    if (GlyphTransparent) {
      gb.SetTransparent(true);
      gb.SetTransparentColor(GlyphTransparentColor);
    }
    tb.Canvas()->Draw(tb.Width() / 2 - gb.Width() / 2, tb.Height() / 2 - gb.Height() / 2, &gb);
  }
  if (ThumbTransparent) {
    tb.SetTransparent(true);
    tb.SetTransparentColor(ThumbTransparentColor);
  }
  c->Draw(t.R.Left, t.R.Top, &tb);
}

void LinkExternalScrollBar(TComponent* AOwner, TbsSkinScrollBar*& AField, TbsSkinScrollBar* AValue,
                           std::function<void()> AOnChange) {
  if (AField) {
    AField->OnChange = nullptr;
    AField->RemoveFreeNotification(AOwner);
  }
  AField = AValue;
  if (AField) {
    AField->FreeNotification(AOwner);
    AField->SetEnabled(true);
    AField->SetVisible(false);
    AField->OnChange = [AOnChange = std::move(AOnChange)](TObject*) { AOnChange(); };
  }
}

}  // namespace skin
