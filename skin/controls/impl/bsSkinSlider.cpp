#include "skin/controls/bsSkinSlider.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinRangeElements.h"
#include "skin/core/bsSkinSections.h"

namespace skin {

using namespace pl;

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr TColor kKey = static_cast<TColor>(RGB(0xFF, 0x00, 0xFF));

int RoundI(double X) { return static_cast<int>(pl::Round(X)); }
bool IsEmptyRect(const TRect& R) { return R.Width() <= 0 || R.Height() <= 0; }

void Fill(TCanvas* C, const TRect& R, TColor Color) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

// A thumb cell: a rounded body with a light top and a pointer toward the ruler (Down: pointing
// down, else right), in the blue of the default look.
void DrawThumbCell(TCanvas* C, const TRect& R, bool Active, bool PointDown) {
  const TColor border = Active ? static_cast<TColor>(RGB(0x24, 0x5A, 0xA8)) : static_cast<TColor>(RGB(0x55, 0x6A, 0x86));
  const TColor face = Active ? static_cast<TColor>(RGB(0xA9, 0xC7, 0xF0)) : static_cast<TColor>(RGB(0xEC, 0xF1, 0xF7));
  const TColor light = static_cast<TColor>(RGB(0xFF, 0xFF, 0xFF));
  const int w = R.Width(), h = R.Height();
  if (PointDown) {
    const int body = h - (w + 1) / 2;  // rows of the rectangular body, then the pointer
    for (int y = 0; y < h; ++y) {
      int l = 0, r = w;  // columns [l, r) of this row
      if (y >= body) {
        const int k = y - body + 1;
        l = k;
        r = w - k;
      }
      if (r <= l) {
        if (r == l && l < w) C->SetPixels(R.Left + l, R.Top + y, border);
        continue;
      }
      for (int x = l; x < r; ++x) {
        const bool edge = x == l || x == r - 1 || y == 0;
        C->SetPixels(R.Left + x, R.Top + y, edge ? border : (x == l + 1 || y == 1 ? light : face));
      }
    }
  } else {
    const int body = w - (h + 1) / 2;
    for (int x = 0; x < w; ++x) {
      int t = 0, b = h;
      if (x >= body) {
        const int k = x - body + 1;
        t = k;
        b = h - k;
      }
      if (b <= t) {
        if (b == t && t < h) C->SetPixels(R.Left + x, R.Top + t, border);
        continue;
      }
      for (int y = t; y < b; ++y) {
        const bool edge = y == t || y == b - 1 || x == 0;
        C->SetPixels(R.Left + x, R.Top + y, edge ? border : (y == t + 1 || x == 1 ? light : face));
      }
    }
  }
}

// A sunken groove along the picture with a key-coloured outer row (column) on the far side.
void DrawGroove(TCanvas* C, int W, int H, bool Horz) {
  Fill(C, {0, 0, W, H}, kKey);
  const TColor dark = static_cast<TColor>(RGB(0x8E, 0xA4, 0xC2)), light = static_cast<TColor>(RGB(0xFF, 0xFF, 0xFF)),
               inner = static_cast<TColor>(RGB(0xDD, 0xE4, 0xEE));
  if (Horz) {
    Fill(C, {0, 1, W, 2}, dark);
    Fill(C, {0, 2, W, H - 2}, inner);
    Fill(C, {0, H - 2, W, H - 1}, light);
  } else {
    Fill(C, {1, 0, 2, H}, dark);
    Fill(C, {2, 0, W - 2, H}, inner);
    Fill(C, {W - 2, 0, W - 1, H}, light);
  }
}

}  // namespace

void LoadBuiltInSliderImage(TbsSliderImage Slot, TBitmap* B) {
  TCanvas* c = nullptr;
  switch (Slot) {
    case siHThumb:
      B->SetSize(10, 15);
      c = B->Canvas();
      Fill(c, {0, 0, 10, 15}, kKey);
      DrawThumbCell(c, {0, 0, 5, 15}, false, true);
      DrawThumbCell(c, {5, 0, 10, 15}, true, true);
      break;
    case siHRuler:
      B->SetSize(10, 7);
      DrawGroove(B->Canvas(), 10, 7, true);
      break;
    case siVThumb:
      B->SetSize(31, 7);
      c = B->Canvas();
      Fill(c, {0, 0, 31, 7}, kKey);
      // Each cell keeps a key column at its left: the bottom-left pixel stays transparent.
      DrawThumbCell(c, {1, 0, 15, 7}, false, false);
      DrawThumbCell(c, {16, 0, 30, 7}, true, false);
      break;
    case siVRuler:
      B->SetSize(7, 10);
      DrawGroove(B->Canvas(), 7, 10, false);
      // The key column on the left keeps the bottom-left pixel transparent.
      Fill(B->Canvas(), {0, 0, 1, 10}, kKey);
      break;
  }
}

// ---- Creation -----------------------------------------------------------------------------------

TbsSkinCustomSlider::TbsSkinCustomSlider(TComponent* AOwner) : TbsSkinControl(AOwner) {
  SetTabStop(true);
  SetBounds(Left(), Top(), 150, 40);
  FOptions = {soShowFocus, soShowPoints, soSmooth};
  FRuler = std::make_unique<TBitmap>();
  for (int i = 0; i < 4; ++i) {
    FImages[i] = std::make_unique<TBitmap>();
    LoadBuiltInSliderImage(static_cast<TbsSliderImage>(i), FImages[i].get());
  }
  FSkinDataName = "slider";
  FCreating = false;
  AdjustElements();
}

TbsSkinCustomSlider::~TbsSkinCustomSlider() {
  OnChange = nullptr;
  OnChanged = nullptr;
  OnDrawPoints = nullptr;
  if (FTimerActive && HandleAllocated()) pl::KillTimer(Handle(), kTimerId);
  if (FThumbImageList) FThumbImageList->RemoveFreeNotification(this);
}

void TbsSkinCustomSlider::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FThumbImageList) {
    FThumbImageList = nullptr;
    if (!FCreating) AdjustElements();
  }
}

// ---- Properties ---------------------------------------------------------------------------------

void TbsSkinCustomSlider::SetValue(int V) {
  V = std::clamp(V, FMinValue, FMaxValue);
  const int old = FValue;
  FValue = V;
  SetThumbOffset(GetOffsetByValue(V));
  if (FValue != old) Change();
}

void TbsSkinCustomSlider::SetRange(int AMin, int AMax) {
  if (AMin >= AMax) return;
  FMinValue = AMin;
  FMaxValue = AMax;
  if (AMax < AMin + FIncrement) FIncrement = AMax - AMin;
  if (FOptions.Contains(soShowPoints)) Invalidate();
  SetValue(FValue);
  RangeChanged();
}

void TbsSkinCustomSlider::SetIncrement(int V) {
  if (V <= 0 || V == FIncrement) return;
  FIncrement = V;
  SetValue(FValue);
  Invalidate();
}

void TbsSkinCustomSlider::SetOrientation(TbsSliderOrientation V) {
  if (V == FOrientation) return;
  FOrientation = V;
  AdjustElements();
  if (!(ComponentState() & csLoading)) SetBounds(Left(), Top(), Height(), Width());
}

void TbsSkinCustomSlider::SetOptions(TbsSliderOptions V) {
  if (V == FOptions) return;
  FOptions = V;
  Invalidate();
}

void TbsSkinCustomSlider::SetTransparent(bool V) {
  FTransparent = V;
  Invalidate();
}

void TbsSkinCustomSlider::SetUseSkinThumb(bool V) {
  if (V == FUseSkinThumb) return;
  FUseSkinThumb = V;
  AdjustElements();
}

void TbsSkinCustomSlider::SetNumThumbStates(int V) {
  V = std::clamp(V, 1, 2);
  if (V == FNumThumbStates) return;
  FNumThumbStates = V;
  AdjustElements();
}

void TbsSkinCustomSlider::SetEdgeSize(int V) {
  const TBitmap* r = FImages[FOrientation == soHorizontal ? siHRuler : siVRuler].get();
  const int len = FOrientation == soHorizontal ? r->Width() : r->Height();
  if (V < 0 || 2 * V >= len || V == FEdgeSize) return;
  FEdgeSize = V;
  AdjustElements();
}

void TbsSkinCustomSlider::SetThumbImageList(TCustomImageList* V) {
  if (FThumbImageList) FThumbImageList->RemoveFreeNotification(this);
  FThumbImageList = V;
  if (FThumbImageList) FThumbImageList->FreeNotification(this);
  AdjustElements();
}

void TbsSkinCustomSlider::SetImage(TbsSliderImage Slot, TBitmap* B) {
  if (B) {
    FImages[Slot]->Assign(B);
    FUserImages.Include(Slot);
  } else {
    LoadBuiltInSliderImage(Slot, FImages[Slot].get());
    FUserImages.Exclude(Slot);
    if (!(ComponentState() & csLoading))
      FOptions.Exclude(Slot == siHThumb || Slot == siVThumb ? soThumbOpaque : soRulerOpaque);
  }
  AdjustElements();
}

// ---- Skin ---------------------------------------------------------------------------------------

void TbsSkinCustomSlider::GetSkinData() {
  TbsSkinControl::GetSkinData();
  Picture = nullptr;
  if (FIndex == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinSlider*>(FSD->CtrlList[FIndex].get());
  if (!e) return;
  if (e->PictureIndex >= 0 && e->PictureIndex < static_cast<int>(FSD->FActivePictures.size()))
    Picture = FSD->FActivePictures[e->PictureIndex].get();
  HRulerRect = e->HRulerRect;
  HThumbRect = e->HThumbRect;
  VRulerRect = e->VRulerRect;
  VThumbRect = e->VThumbRect;
  SkinEdgeSize = e->EdgeSize;
  BGColor = e->BGColor;
  PointsColor = e->PointsColor;
}

void TbsSkinCustomSlider::ChangeSkinData() {
  GetSkinData();
  AdjustElements();
}

void TbsSkinCustomSlider::CheckParentBackground() {
  if (FTransparent) Invalidate();
}

// ---- Geometry -----------------------------------------------------------------------------------

bool TbsSkinCustomSlider::SkinThumb() const {
  if (FIndex == -1 || !FUseSkinThumb || !Picture) return false;
  return !IsEmptyRect(FOrientation == soHorizontal ? HThumbRect : VThumbRect);
}

TPoint TbsSkinCustomSlider::ThumbSize() const {
  if (SkinThumb()) {
    const TRect& r = FOrientation == soHorizontal ? HThumbRect : VThumbRect;
    return {r.Width() / 2, r.Height()};
  }
  if (FThumbImageList) return {FThumbImageList->Width(), FThumbImageList->Height()};
  const TBitmap* b = FImages[FOrientation == soHorizontal ? siHThumb : siVThumb].get();
  return {b->Width() / FNumThumbStates, b->Height()};
}

int TbsSkinCustomSlider::GetRulerLength() const {
  const TPoint t = ThumbSize();
  return FOrientation == soHorizontal ? FRuler->Width() - t.X : FRuler->Height() - t.Y;
}

void TbsSkinCustomSlider::BuildSkinRuler() {
  const bool horz = FOrientation == soHorizontal;
  const int len = (horz ? Width() : Height()) - 12;
  const TRect& src = horz ? HRulerRect : VRulerRect;
  if (len <= 0 || IsEmptyRect(src)) {
    FRuler->SetSize(0, 0);
    return;
  }
  if (horz)
    CreateHSkinImage(SkinEdgeSize, SkinEdgeSize, FRuler.get(), Picture, src, len, src.Height(), false);
  else
    CreateVSkinImage(SkinEdgeSize, SkinEdgeSize, FRuler.get(), Picture, src, src.Width(), len, false);
}

void TbsSkinCustomSlider::BuildImageRuler() {
  const bool horz = FOrientation == soHorizontal;
  TBitmap* img = FImages[horz ? siHRuler : siVRuler].get();
  const int len = (horz ? Width() : Height()) - 12;
  const int ilen = horz ? img->Width() : img->Height(), thick = horz ? img->Height() : img->Width();
  if (len <= 0 || ilen <= 0 || thick <= 0) {
    FRuler->SetSize(0, 0);
    return;
  }
  const int e = std::min(FEdgeSize, ilen / 2);
  const int mid = ilen - 2 * e;
  if (horz)
    FRuler->SetSize(len, thick);
  else
    FRuler->SetSize(thick, len);
  TCanvas* c = FRuler->Canvas();
  TCanvas* s = img->Canvas();
  // Copies [from, from + n) of the image along the bar to [to, to + n) of the ruler.
  auto piece = [&](int from, int to, int n) {
    if (n <= 0) return;
    if (horz)
      c->CopyRect({to, 0, to + n, thick}, s, {from, 0, from + n, thick});
    else
      c->CopyRect({0, to, thick, to + n}, s, {0, from, thick, from + n});
  };
  // The start edge, the middle repeated, the image's far end closing the ruler.
  piece(0, 0, std::min(e, len));
  if (mid > 0)
    for (int p = e; p < len - e; p += mid) piece(e, p, std::min(mid, len - e - p));
  if (len > e) piece(ilen - e, len - e, e);
}

void TbsSkinCustomSlider::AdjustElements() {
  if (FCreating) return;
  GetSkinData();
  if (FIndex != -1 && Picture)
    BuildSkinRuler();
  else
    BuildImageRuler();
  const TPoint t = ThumbSize();
  const int tw = t.X, th = t.Y, RW = FRuler->Width(), RH = FRuler->Height();
  const int W = Width(), H = Height();
  if (FOrientation == soHorizontal) {
    if (RH < th) {
      FThumbRect = {6, 6, 6 + tw, 6 + th};
      FRulerOrg = {6, 6 + (th - RH) / 2};
      FPointsRect = {6, th + 7, 6 + RW, H - 1};
    } else {
      FThumbRect = {6, 6 + (RH - th) / 2, 6 + tw, 6 + (RH - th) / 2 + th};
      FRulerOrg = {6, 6};
      FPointsRect = {6, RH + 7, 6 + RW, H - 1};
    }
  } else {
    if (RW < tw) {
      FThumbRect = {6, 6, 6 + tw, 6 + th};
      FRulerOrg = {6 + (tw - RW) / 2, 6};
      FPointsRect = {tw + 7, 6, W - 1, 6 + RH};
    } else {
      FThumbRect = {6 + (RW - tw) / 2, 6, 6 + (RW - tw) / 2 + tw, 6 + th};
      FRulerOrg = {6, 6};
      FPointsRect = {RW + 7, 6, W - 1, 6 + RH};
    }
  }
  SetValue(FValue);
  Invalidate();
}

void TbsSkinCustomSlider::Resize() {
  AdjustElements();
  TbsSkinControl::Resize();
}

int TbsSkinCustomSlider::GetOffsetByValue(int V) const {
  const int L = GetRulerLength();
  const int span = FMaxValue - FMinValue;
  int p = 6 + (span != 0 ? RoundI(static_cast<double>(L) * (V - FMinValue) / span) : 0);
  if (FOrientation == soVertical) p = Height() - p - ThumbSize().Y;
  return std::max(p, 6);
}

int TbsSkinCustomSlider::GetValueByOffset(int P) const {
  if (FOrientation == soVertical) P = Height() - P - ThumbSize().Y;
  const int L = GetRulerLength();
  // No room to travel: the thumb stands at MinValue.
  if (L <= 0) return FMinValue;
  int v = RoundI(static_cast<double>(P - 6) * (FMaxValue - FMinValue) / L);
  if (!FOptions.Contains(soSmooth) && FIncrement > 0) v = RoundI(static_cast<double>(v) / FIncrement) * FIncrement;
  return std::min(std::max(v, 0) + FMinValue, FMaxValue);
}

int TbsSkinCustomSlider::AdjustThumb(int P) const {
  const int L = std::max(GetRulerLength(), 0);
  P = std::clamp(P, 6, 6 + L);
  P = GetOffsetByValue(GetValueByOffset(P));
  return std::min(P, 6 + L);
}

void TbsSkinCustomSlider::SetThumbOffset(int P) {
  P = AdjustThumb(P);
  if (FOrientation == soHorizontal) {
    const int w = FThumbRect.Width();
    FThumbRect.Left = P;
    FThumbRect.Right = P + w;
  } else {
    const int h = FThumbRect.Height();
    FThumbRect.Top = P;
    FThumbRect.Bottom = P + h;
  }
  Invalidate();
  if (FSliding) {
    const int v = GetValueByOffset(P);
    if (v != FValue) {
      FValue = v;
      Change();
    }
  }
}

TbsJumpMode TbsSkinCustomSlider::JumpModeAt(int X, int Y) const {
  if (FOrientation == soHorizontal) {
    if (X < FThumbRect.Left) return jmPrior;
    if (X >= FThumbRect.Right) return jmNext;
  } else {
    if (Y < FThumbRect.Top) return jmNext;
    if (Y >= FThumbRect.Bottom) return jmPrior;
  }
  return jmNone;
}

void TbsSkinCustomSlider::JumpTo(TbsJumpMode Mode) {
  int v = FValue;
  const int inc = std::max(FIncrement, 1);
  switch (Mode) {
    case jmHome: v = FMinValue; break;
    case jmEnd: v = FMaxValue; break;
    case jmNext: v = inc * (RoundI(static_cast<double>(FValue) / inc) + 1); break;
    case jmPrior: v = inc * RoundI(static_cast<double>(FValue) / inc) - inc; break;
    case jmNone: return;
  }
  v = std::clamp(v, FMinValue, FMaxValue);
  if (v != FValue) SetValue(v);
}

void TbsSkinCustomSlider::Change() {
  if (OnChange) OnChange(this);
}

void TbsSkinCustomSlider::Changed() {
  if (OnChanged) OnChanged(this);
}

// ---- Mouse and keys -----------------------------------------------------------------------------

void TbsSkinCustomSlider::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinControl::MouseDown(Button, Shift, X, Y);
  if (!self || Button != mbLeft || Shift.Contains(ssDouble)) return;
  if (CanFocus()) {
    SetFocus();
    if (!self) return;
  }
  if (X >= FThumbRect.Left && X < FThumbRect.Right && Y >= FThumbRect.Top && Y < FThumbRect.Bottom) {
    ThumbMouseDown(X, Y);
    return;
  }
  TRect ruler{FRulerOrg.X, FRulerOrg.Y, FRulerOrg.X + FRuler->Width(), FRulerOrg.Y + FRuler->Height()};
  if (FOrientation == soHorizontal) {
    ruler.Top -= 3;
    ruler.Bottom += 3;
  } else {
    ruler.Left -= 3;
    ruler.Right += 3;
  }
  if (X < ruler.Left || X >= ruler.Right || Y < ruler.Top || Y >= ruler.Bottom) return;
  SetMouseCapture(true);
  FTracking = true;
  FMousePos = {X, Y};
  FStartJump = JumpModeAt(X, Y);
  TimerTrack();
}

void TbsSkinCustomSlider::ThumbMouseDown(int X, int Y) {
  FSliding = true;
  FThumbDown = true;
  FHit = FOrientation == soHorizontal ? X - FThumbRect.Left : Y - FThumbRect.Top;
  Invalidate();
  Update();
}

void TbsSkinCustomSlider::ThumbMouseMove(int X, int Y) {
  SetThumbOffset((FOrientation == soHorizontal ? X : Y) - FHit);
}

void TbsSkinCustomSlider::ThumbMouseUp() {
  FSliding = false;
  FThumbDown = false;
  Invalidate();
  Update();
  Changed();
}

void TbsSkinCustomSlider::MouseMove(TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  if (Shift.Contains(ssLeft) && FSliding) ThumbMouseMove(X, Y);
  if (!self) return;
  if (FTracking) FMousePos = {X, Y};
  TbsSkinControl::MouseMove(Shift, X, Y);
}

void TbsSkinCustomSlider::StopTracking() {
  if (!FTracking) return;
  if (FTimerActive && HandleAllocated()) pl::KillTimer(Handle(), kTimerId);
  FTimerActive = false;
  FTracking = false;
  SetMouseCapture(false);
  Changed();
}

void TbsSkinCustomSlider::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  StopTracking();
  if (!self) return;
  if (FSliding && Button == mbLeft) ThumbMouseUp();
  if (!self) return;
  TbsSkinControl::MouseUp(Button, Shift, X, Y);
}

void TbsSkinCustomSlider::TimerTrack() {
  if (FStartJump == jmNone || JumpModeAt(FMousePos.X, FMousePos.Y) != FStartJump) return;
  TComponentRef<TControl> self(this);
  JumpTo(FStartJump);
  if (!self) return;
  if (!FTimerActive && HandleAllocated()) {
    pl::SetTimer(Handle(), kTimerId, 400);
    FTimerActive = true;
  }
}

void TbsSkinCustomSlider::KeyDown(WORD& Key, TShiftState Shift) {
  TComponentRef<TControl> self(this);
  if ((Shift * TShiftState{ssShift, ssAlt, ssCtrl}).Empty()) {
    TbsJumpMode mode = jmNone;
    const bool horz = FOrientation == soHorizontal;
    switch (Key) {
      case VK_HOME: mode = jmHome; break;
      case VK_END: mode = jmEnd; break;
      case VK_LEFT: if (horz) mode = jmPrior; break;
      case VK_RIGHT: if (horz) mode = jmNext; break;
      case VK_UP: if (!horz) mode = jmNext; break;
      case VK_DOWN: if (!horz) mode = jmPrior; break;
      default: break;
    }
    if (mode != jmNone) {
      Key = 0;
      JumpTo(mode);
      if (!self) return;
      Changed();
      if (!self) return;
    }
  }
  TbsSkinControl::KeyDown(Key, Shift);
}

void TbsSkinCustomSlider::WndProc(TMessage& Message) {
  TComponentRef<TControl> self(this);
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS;
      return;
    case WM_TIMER:
      TbsSkinControl::WndProc(Message);
      if (self && Message.WParam == kTimerId && FTracking) TimerTrack();
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TbsSkinControl::WndProc(Message);
      if (self && FOptions.Contains(soShowFocus)) Invalidate();
      return;
    case CM_ENABLEDCHANGED:
    case WM_MOVE:
      TbsSkinControl::WndProc(Message);
      if (self && (Message.Msg == CM_ENABLEDCHANGED || FTransparent)) Invalidate();
      return;
    default:
      TbsSkinControl::WndProc(Message);
  }
}

// ---- Painting -----------------------------------------------------------------------------------

void TbsSkinCustomSlider::DefaultDrawPoints(int PointsStep, int PointsHeight, int ExtremePointsHeight) {
  if (FPaintCanvas) DrawPoints(FPaintCanvas, PointsStep, ExtremePointsHeight, PointsHeight);
}

void TbsSkinCustomSlider::DrawPoints(TCanvas* C, int Step, int ExtremeLen, int NormalLen) {
  const int L = GetRulerLength();
  const int span = FMaxValue - FMinValue;
  if (Step <= 0 || span <= 0 || L <= 0) return;
  int k = 1, count = 1;
  for (;; ++k) {
    const int m = RoundI(static_cast<double>(span) / (static_cast<double>(Step) * k));
    count = m + 1;
    const int spacing = m > 0 ? L / m : L;
    if (m <= 0 || spacing >= 4 || spacing >= L) break;
  }
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(FIndex != -1 ? PointsColor : clWindowText);
  const TPoint t = ThumbSize();
  const bool horz = FOrientation == soHorizontal;
  for (int i = 0; i < count; ++i) {
    const int v = i == count - 1 ? FMaxValue : FMinValue + Step * k * i;
    if (v > FMaxValue) break;
    const int len = v == FMinValue || v == FMaxValue ? ExtremeLen : NormalLen;
    const int at = GetOffsetByValue(v) + (horz ? t.X / 2 : t.Y / 2);
    if (horz) {
      C->MoveTo(at, FPointsRect.Top);
      C->LineTo(at, FPointsRect.Top + len);
    } else {
      C->MoveTo(FPointsRect.Left, at);
      C->LineTo(FPointsRect.Left + len, at);
    }
  }
}

void TbsSkinCustomSlider::DrawThumb(TCanvas* C) {
  const bool active = FThumbDown || !Enabled();
  const TPoint org{FThumbRect.Left, FThumbRect.Top};
  if (SkinThumb()) {
    const TRect& r = FOrientation == soHorizontal ? HThumbRect : VThumbRect;
    const int w = r.Width() / 2;
    TBitmap b;
    b.SetSize(w, r.Height());
    const TRect src = active ? TRect{r.Left + w, r.Top, r.Left + 2 * w, r.Bottom} : TRect{r.Left, r.Top, r.Left + w, r.Bottom};
    b.Canvas()->CopyRect({0, 0, w, r.Height()}, Picture->Canvas(), src);
    b.SetTransparent(true);
    C->Draw(org.X, org.Y, &b);
    return;
  }
  if (FThumbImageList) {
    const int index = active ? ThumbActiveImageIndex : ThumbImageIndex;
    if (index >= 0 && index < FThumbImageList->Count()) FThumbImageList->Draw(C, org.X, org.Y, index);
    return;
  }
  TBitmap* img = FImages[FOrientation == soHorizontal ? siHThumb : siVThumb].get();
  const TPoint t = ThumbSize();
  if (t.X <= 0 || t.Y <= 0) return;
  TBitmap b;
  b.SetSize(t.X, t.Y);
  const int x0 = FNumThumbStates == 2 && active ? t.X : 0;
  b.Canvas()->CopyRect({0, 0, t.X, t.Y}, img->Canvas(), {x0, 0, x0 + t.X, t.Y});
  if (!FOptions.Contains(soThumbOpaque)) b.SetTransparent(true);
  C->Draw(org.X, org.Y, &b);
}

void TbsSkinCustomSlider::Paint() {
  const int W = Width(), H = Height();
  if (W <= 0 || H <= 0) return;
  GetSkinData();
  TBitmap buffer;
  buffer.SetSize(W, H);
  TCanvas* c = buffer.Canvas();
  if (FTransparent)
    DrawParentImage(this, c);
  else
    Fill(c, {0, 0, W, H}, FIndex != -1 ? BGColor : Color());
  if (FRuler->Width() > 0 && FRuler->Height() > 0) {
    FRuler->SetTransparent(!(FIndex == -1 && FOptions.Contains(soRulerOpaque)));
    c->Draw(FRulerOrg.X, FRulerOrg.Y, FRuler.get());
  }
  if (FOptions.Contains(soShowFocus) && Focused()) {
    c->Font()->SetColor(FIndex != -1 && FSD ? FSD->SkinColors()->cBtnText() : clWindowText);
    DrawDottedFocusRect(c, {2, 2, W - 2, H - 2});
  }
  if (FOptions.Contains(soShowPoints)) {
    FPaintCanvas = c;
    if (OnDrawPoints)
      OnDrawPoints(this, c);
    else
      DrawPoints(c, FIncrement, 5, 3);
    FPaintCanvas = nullptr;
  }
  DrawThumb(c);
  Canvas()->Draw(0, 0, &buffer);
}

}  // namespace skin
