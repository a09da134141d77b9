// Frame geometry and painting of the form-skinning component: the skin's form picture fitted to
// the window size, the skinned and the default frame, the size limits, the window region from the
// skin's mask, the roll-up state and the form icon.

#include <algorithm>

#include "platform/win/Monitors.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsTextDraw.h"
#include "skin/forms/bsAppMenu.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

namespace {

TRect Moved(TRect R, int dx, int dy) {
  R.Left += dx;
  R.Right += dx;
  R.Top += dy;
  R.Bottom += dy;
  return R;
}

// A bitmap drawn onto DC at (X, Y), through the inactive effect when asked.
void BlitPart(HDC DC, TBitmap& B, int X, int Y, bool AEffect, TbsInActiveEffect Effect) {
  if (B.Empty()) return;
  if (AEffect) {
    if (auto e = TbsEffectBmp::CreateFromhWnd(B.Handle())) {
      ApplyInActiveEffect(*e, Effect);
      e->Draw(DC, X, Y);
      return;
    }
  }
  BitBlt(DC, X, Y, B.Width(), B.Height(), B.Canvas()->Handle(), 0, 0, SRCCOPY);
}

}  // namespace

// ---- Geometry -------------------------------------------------------------------------------

bool TbsSkinForm::IsSizeable() const {
  return AlwaysResize || FForm->BorderStyle() == bsSizeable || FForm->BorderStyle() == bsSizeToolWin;
}

int TbsSkinForm::GetDefCaptionHeight() const {
  const TFormBorderStyle b = FForm->BorderStyle();
  return b == bsToolWindow || b == bsSizeToolWin ? 15 : 19;
}

int TbsSkinForm::GetDefButtonSize() const {
  const TFormBorderStyle b = FForm->BorderStyle();
  return b == bsToolWindow || b == bsSizeToolWin ? 13 : 17;
}

void TbsSkinForm::CalcRects() {
  if (FFormWidth == 0) FFormWidth = FForm->Width();
  if (FFormHeight == 0) FFormHeight = FForm->Height();
  if (!SkinSupported() || !FSD->FPicture) return;
  const int pw = FSD->FPicture->Width(), ph = FSD->FPicture->Height();
  const int dW = FFormWidth - pw, dH = FFormHeight - ph;
  NewLTPoint = FSD->LTPoint;
  NewRTPoint = {FSD->RTPoint.X + dW, FSD->RTPoint.Y};
  NewLBPoint = {FSD->LBPoint.X, FSD->LBPoint.Y + dH};
  NewRBPoint = {FSD->RBPoint.X + dW, FSD->RBPoint.Y + dH};
  NewClRect = FSD->ClRect;
  NewClRect.Right += dW;
  NewClRect.Bottom += dH;
  NewCaptionRect = FSD->CaptionRect;
  if (!IsNullRect(NewCaptionRect)) NewCaptionRect.Right += dW;
  NewButtonsRect = FSD->ButtonsRect;
  NewButtonsInLeft = FSD->CapButtonsInLeft;
  if (!IsNullRect(FSD->ButtonsRect)) {
    if (FSD->ButtonsRect.Left > pw / 2)
      NewButtonsRect = Moved(NewButtonsRect, dW, 0);
    else if (FSD->ButtonsRect.Left < pw / 2)
      ButtonsInLeft = true;
  }
  NewButtonsOffset = FSD->ButtonsOffset;
  NewHitTestLTPoint = FSD->HitTestLTPoint;
  NewHitTestRTPoint = {FSD->HitTestRTPoint.X + dW, FSD->HitTestRTPoint.Y};
  NewHitTestLBPoint = {FSD->HitTestLBPoint.X, FSD->HitTestLBPoint.Y + dH};
  NewHitTestRBPoint = {FSD->HitTestRBPoint.X + dW, FSD->HitTestRBPoint.Y + dH};
  NewMaskRectArea = FSD->MaskRectArea;
  NewMaskRectArea.Right += dW;
  NewMaskRectArea.Bottom += dH;
}

int TbsSkinForm::GetMinWidth() {
  if (!SkinSupported() || !FSD->FPicture) return MinWidth > 0 ? MinWidth : 120;
  const int pw = FSD->FPicture->Width();
  const bool minimized = FWindowState == wsMinimized;
  if (pw < MinWidth && !minimized) return MinWidth;
  if (FSD->FormMinWidth > 0) return FSD->FormMinWidth >= MinWidth || minimized ? FSD->FormMinWidth : MinWidth;
  return pw;
}

int TbsSkinForm::GetMinHeight() {
  const bool shrunk = FRollUpState || FWindowState == wsMinimized;
  if (!SkinSupported() || !FSD->FPicture) {
    const int h = GetDefCaptionHeight() + 6;
    return MinHeight > h && !shrunk ? MinHeight : h;
  }
  const int h = FSD->FPicture->Height() - GetRectHeight(FSD->ClRect);
  if (IsLayerFullBorder()) return h < MinHeight && !shrunk ? MinHeight : 10;
  if (FSD->FormMinHeight == 0) return h < MinHeight && !shrunk ? MinHeight : h;
  return FSD->FormMinHeight >= MinHeight || shrunk ? FSD->FormMinHeight : MinHeight;
}

int TbsSkinForm::GetMaxWidth() {
  if (MaxWidth != 0) return MaxWidth;
  TRect r = Screen->WorkAreaRect();
  if (FForm->HandleAllocated()) {
    MONITORINFO mi;
    if (GetMonitorInfo(MonitorFromWindow(FForm->Handle(), MONITOR_DEFAULTTONEAREST), &mi))
      r = MaximizeOnFullScreen ? mi.rcMonitor : mi.rcWork;
  }
  return r.Width();
}

int TbsSkinForm::GetMaxHeight() {
  if (MaxHeight != 0) return MaxHeight;
  TRect r = Screen->WorkAreaRect();
  if (FForm->HandleAllocated()) {
    MONITORINFO mi;
    if (GetMonitorInfo(MonitorFromWindow(FForm->Handle(), MONITOR_DEFAULTTONEAREST), &mi))
      r = MaximizeOnFullScreen ? mi.rcMonitor : mi.rcWork;
  }
  return r.Height();
}

bool TbsSkinForm::GetAutoRenderingInActiveImage() const {
  return SkinSupported() && FSD->AutoRenderingInActiveImage;
}

void TbsSkinForm::ScreenToFormPoint(TPoint& P) {
  // An MDI child's Left and Top are in its MDI client: its window gives the screen place.
  RECT r;
  if (IsMDIChild() && FForm->HandleAllocated() && GetWindowRect(FForm->Handle(), &r)) {
    P.X -= r.Left;
    P.Y -= r.Top;
    return;
  }
  P.X -= FForm->Left();
  P.Y -= FForm->Top();
}

// ---- Skinned frame --------------------------------------------------------------------------

void TbsSkinForm::PaintNCSkin(HDC ADC, bool AUseExternalDC) {
  if (!SkinSupported() || !FSD->FPicture || !FForm->HandleAllocated()) return;
  if (FFormWidth == 0) FFormWidth = FForm->Width();
  if (FFormHeight == 0) FFormHeight = FForm->Height();
  if (FFormWidth < GetMinWidth() || FFormHeight < GetMinHeight()) return;
  CalcRects();
  CalcObjectRects();
  const HWND h = FForm->Handle();
  HDC dc = AUseExternalDC ? ADC : GetWindowDC(h);
  if (!dc) return;
  const bool active = GetFormActive();
  TBitmap* src = (active || !FSD->FInActivePicture || FSD->FInActivePicture->Empty()) ? FSD->FPicture.get()
                                                                                       : FSD->FInActivePicture.get();
  TBitmap top, left, right, bottom;
  const int pw = FSD->FPicture->Width(), ph = FSD->FPicture->Height();
  CreateSkinBorderImages(FSD->LTPoint, FSD->RTPoint, FSD->LBPoint, FSD->RBPoint, FSD->ClRect, NewLTPoint,
                         NewRTPoint, NewLBPoint, NewRBPoint, NewClRect, &left, &top, &right, &bottom, src,
                         {0, 0, pw, ph}, FFormWidth, FFormHeight, FSD->LeftStretch, FSD->TopStretch,
                         FSD->RightStretch, FSD->BottomStretch);
  for (auto& o : ObjectList) {
    if (!o->Visible) continue;
    if (o->ObjectRect.Bottom <= NewClRect.Top) {
      if (!top.Empty()) o->Draw(top.Canvas(), false);
    } else if (!bottom.Empty()) {
      const TRect saved = o->ObjectRect;
      o->ObjectRect = Moved(saved, 0, -NewClRect.Bottom);
      o->Draw(bottom.Canvas(), false);
      o->ObjectRect = saved;
    }
  }
  if (!top.Empty() && CanDrawAppMenuCaption())
    if (TbsAppMenu* m = RibbonAppMenu(true)) m->DrawAppMenuCaption(top.Canvas(), {0, 0, m->ItemWidth(), top.Height()});
  const int saved = SaveDC(dc);
  if (!IsNullRect(NewClRect)) ExcludeClipRect(dc, NewClRect.Left, NewClRect.Top, NewClRect.Right, NewClRect.Bottom);
  const bool effect = !active && GetAutoRenderingInActiveImage();
  const int topH = top.Height();
  BlitPart(dc, top, 0, 0, effect, FSD->InActiveEffect);
  BlitPart(dc, left, 0, topH, effect, FSD->InActiveEffect);
  BlitPart(dc, right, FFormWidth - right.Width(), topH, effect, FSD->InActiveEffect);
  BlitPart(dc, bottom, 0, FFormHeight - bottom.Height(), effect, FSD->InActiveEffect);
  RestoreDC(dc, saved);
  if (!AUseExternalDC) ReleaseDC(h, dc);
}

// ---- Default frame --------------------------------------------------------------------------

void TbsSkinForm::CalcDefRects() {
  if (ObjectList.empty()) return;
  if (FFormWidth == 0) FFormWidth = FForm->Width();
  const int cap = GetDefCaptionHeight(), s = GetDefButtonSize();
  NewDefCaptionRect = {3, 3, FFormWidth - 3, cap};
  const auto find = [this](TbsStdCommand c) -> TbsSkinStdButtonObject* {
    for (auto& o : ObjectList)
      if (auto* b = dynamic_cast<TbsSkinStdButtonObject*>(o.get()); b && b->Command == c) return b;
    return nullptr;
  };
  int x = FFormWidth - 3;
  for (TbsStdCommand c : {cmClose, cmMaximize, cmMinimize, cmRollUp, cmMinimizeToTray}) {
    TbsSkinStdButtonObject* b = find(c);
    if (!b || !b->Visible || !b->SkinRectInAPicture) continue;
    b->ObjectRect = {x - s, 4, x, 4 + s};
    x -= s;
  }
  NewDefCaptionRect.Right = x;
  if (TbsSkinStdButtonObject* b = find(cmSysMenu)) {
    const TSize is = FShowIcon ? GetSmallIconSize() : TSize{s, s};
    b->ObjectRect = {NewDefCaptionRect.Left, 4, NewDefCaptionRect.Left + is.cx, 4 + is.cy};
    if (b->Visible) NewDefCaptionRect.Left = b->ObjectRect.Right;
  }
}

void TbsSkinForm::PaintNCDefault(HDC ADC, bool AUseExternalDC) {
  if ((FSD && FSD->ChangeSkinDataProcess) || !FForm->HandleAllocated()) return;
  if (FFormWidth == 0) FFormWidth = FForm->Width();
  if (FFormHeight == 0) FFormHeight = FForm->Height();
  if (ObjectList.empty()) CreateDefaultObjects();
  CalcDefRects();
  const HWND h = FForm->Handle();
  HDC dc = AUseExternalDC ? ADC : GetWindowDC(h);
  if (!dc) return;
  const int cap = GetDefCaptionHeight();
  const bool active = GetFormActive();
  TBitmap b;
  b.SetSize(std::max(FFormWidth - 6, 1), cap);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, b.Width(), b.Height()});
  c->SetFont(active ? &FDefCaptionFont : &FDefInActiveCaptionFont);
  if (FSD && FSD->ResourceStrData()) c->Font()->SetCharset(FSD->ResourceStrData()->CharSet);
  String text = FormCaptionText();
  const TRect capR{NewDefCaptionRect.Left - 3, 0, NewDefCaptionRect.Right - 3, cap};
  if (OnCaptionPaint) {
    OnCaptionPaint(c, capR, active);
  } else if (!text.empty()) {
    const int avail = NewDefCaptionRect.Width() + 3;
    FitTextToWidth(c, text, avail);
    TRect tr{0, 0, 0, 0};
    DrawWideText(c, text, tr, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    const int x = NewDefCaptionRect.Left - 3 + avail / 2 - (tr.Width() + 5) / 2;
    const int y = cap / 2 - tr.Height() / 2;
    tr = Moved(tr, x, y);
    c->FillRect({tr.Left - 2, tr.Top - 2, tr.Right + 2, tr.Bottom + 2});
    c->Brush()->SetStyle(bsClear);
    DrawWideText(c, text, tr, DT_SINGLELINE | DT_NOPREFIX);
  }
  for (auto& o : ObjectList) {
    if (!o->Visible) continue;
    const TRect saved = o->ObjectRect;
    o->ObjectRect = Moved(saved, -3, -3);
    o->Draw(c, true);
    o->ObjectRect = saved;
  }
  const int savedDC = SaveDC(dc);
  ExcludeClipRect(dc, 3, cap + 3, FFormWidth - 3, FFormHeight - 3);
  BitBlt(dc, 3, 3, b.Width(), b.Height(), c->Handle(), 0, 0, SRCCOPY);
  TCanvas fc;
  fc.SetHandle(dc);
  TRect r{0, 0, FFormWidth, FFormHeight};
  for (TColor col : {cl3DDkShadow, clBtnFace, clBtnFace}) {
    fc.Brush()->SetColor(col);
    fc.FrameRect(r);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  fc.SetHandle(HDC());
  RestoreDC(dc, savedDC);
  if (!AUseExternalDC) ReleaseDC(h, dc);
}

// ---- One object, the whole frame ------------------------------------------------------------

void TbsSkinForm::DrawSkinObject(TbsActiveSkinObject* AObject) {
  if (!AObject || !FForm->HandleAllocated() || !FramePresent() || !FSkinnableForm) return;
  if (IsLayerFullBorder()) {
    FBorderLayer->UpdateBorder();
    return;
  }
  const HWND h = FForm->Handle();
  HDC dc = GetWindowDC(h);
  if (!dc) return;
  TCanvas c;
  c.SetHandle(dc);
  AObject->Draw(&c, true);
  c.SetHandle(HDC());
  ReleaseDC(h, dc);
}

void TbsSkinForm::UpDateFormNC() {
  if (FForm->HandleAllocated()) SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
  if (FBorderLayer && FBorderLayer->Visible() && IsLayerFullBorder()) FBorderLayer->UpdateBorder();
}

// ---- Region ---------------------------------------------------------------------------------

bool TbsSkinForm::MaskUsable() const {
  if (!SkinSupported() || !FSD->FMask || FSD->FMask->Empty() || !FSD->FPicture) return false;
  return FSD->FMask->Width() == FSD->FPicture->Width() && FSD->FMask->Height() == FSD->FPicture->Height();
}

void TbsSkinForm::ApplyRegion(HRGN Rgn) {
  if (!FForm->HandleAllocated()) {
    if (Rgn) DeleteObject(Rgn);
    return;
  }
  // The window owns the region once set; it deletes the previous one.
  SetWindowRgn(FForm->Handle(), Rgn, TRUE);
  FRgn = Rgn;
}

void TbsSkinForm::SetFormRegion(bool ASplitMask) {
  if (FFormWidth == 0) FFormWidth = FForm->Width();
  if (FFormHeight == 0) FFormHeight = FForm->Height();
  if (!FSkinnableForm || !FramePresent() || IsLayerFullBorder()) {
    if (FRgn) ApplyRegion(HRGN());
    return;
  }
  const auto clearStrips = [this] {
    for (TBitmap* b : {&RMTop, &RMBottom, &RMLeft, &RMRight}) b->SetSize(0, 0);
  };
  if (!SkinSupported() || !MaskUsable()) {
    // No skin, or a skin without a usable mask: a plain rectangle (a mask of another size than
    // the frame picture would cut the window wrongly, so it is not used).
    ApplyRegion(CreateRectRgn(0, 0, FFormWidth, FFormHeight));
    clearStrips();
    return;
  }
  TBitmap* mask = FSD->FMask.get();
  std::vector<std::intptr_t> key;
  // MDI children of the main form's skin share its list: they take a few sizes between them.
  TbsSkinForm* owner = this;
  if (IsMDIChild())
    if (TbsSkinForm* m = Application ? FindSkinForm(Application->MainForm()) : nullptr;
        m && m != this && m->FSD == FSD && !(m->ComponentState() & csDestroying))
      owner = m;
  auto& regions = owner->FFrameRegions;
  if (ASplitMask) {
    key = FrameRegionKey();
    for (auto it = regions.begin(); it != regions.end(); ++it) {
      if ((*it)->Key != key) continue;
      TbsFrameRegion& known = **it;
      RMTop.Assign(&known.Top);
      RMBottom.Assign(&known.Bottom);
      RMLeft.Assign(&known.Left);
      RMRight.Assign(&known.Right);
      HRGN rgn = CreateRectRgn(0, 0, 0, 0);
      CombineRgn(rgn, known.Region, HRGN(), RGN_COPY);
      std::rotate(regions.begin(), it, it + 1);
      ApplyRegion(rgn);
      return;
    }
    SplitSkinBorderImage(FSD->LTPoint, FSD->RTPoint, FSD->LBPoint, FSD->RBPoint, FSD->ClRect, NewLTPoint,
                         NewRTPoint, NewLBPoint, NewRBPoint, NewClRect, mask, &RMTop, &RMLeft, &RMRight,
                         &RMBottom, FFormWidth, FFormHeight);
  }
  HRGN rgn = CreateRectRgn(NewMaskRectArea.Left, NewMaskRectArea.Top, NewMaskRectArea.Right, NewMaskRectArea.Bottom);
  const struct {
    TBitmap* strip;
    int x, y;
  } parts[] = {{&RMTop, 0, 0},
               {&RMBottom, 0, NewMaskRectArea.Bottom},
               {&RMLeft, 0, NewMaskRectArea.Top},
               {&RMRight, NewMaskRectArea.Right, NewMaskRectArea.Top}};
  for (const auto& p : parts) {
    if (p.strip->Empty()) continue;
    HRGN part;
    CreateRgnFromMask(part, p.strip);
    if (!part) continue;
    OffsetRgn(part, p.x, p.y);
    CombineRgn(rgn, rgn, part, RGN_OR);
    DeleteObject(part);
  }
  if (ASplitMask) {
    auto known = std::make_unique<TbsFrameRegion>();
    known->Key = std::move(key);
    known->Top.Assign(&RMTop);
    known->Bottom.Assign(&RMBottom);
    known->Left.Assign(&RMLeft);
    known->Right.Assign(&RMRight);
    known->Region = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(known->Region, rgn, HRGN(), RGN_COPY);
    regions.insert(regions.begin(), std::move(known));
    constexpr std::size_t kKnownSizes = 8;
    if (regions.size() > kKnownSizes) regions.resize(kKnownSizes);
  }
  ApplyRegion(rgn);
}

TbsSkinForm::TbsFrameRegion::~TbsFrameRegion() {
  if (Region) DeleteObject(Region);
}

// Everything SetFormRegion's strips and region follow: the skin's mask and points, the frame's
// points and size.
std::vector<std::intptr_t> TbsSkinForm::FrameRegionKey() const {
  std::vector<std::intptr_t> key{reinterpret_cast<std::intptr_t>(FSD),
                                 reinterpret_cast<std::intptr_t>(FSD->FMask.get()),
                                 static_cast<std::intptr_t>(FSD->FMask->Handle().Value()),
                                 FSD->FMask->Width(),
                                 FSD->FMask->Height(),
                                 FFormWidth,
                                 FFormHeight};
  for (const TPoint& p : {FSD->LTPoint, FSD->RTPoint, FSD->LBPoint, FSD->RBPoint, NewLTPoint, NewRTPoint,
                          NewLBPoint, NewRBPoint}) {
    key.push_back(p.X);
    key.push_back(p.Y);
  }
  for (const TRect& r : {FSD->ClRect, NewClRect, NewMaskRectArea}) {
    key.push_back(r.Left);
    key.push_back(r.Top);
    key.push_back(r.Right);
    key.push_back(r.Bottom);
  }
  return key;
}

bool TbsSkinForm::PointInMask(int X, int Y) {
  const TPoint p{X, Y};
  const TRect& a = NewMaskRectArea;
  if (p.X >= a.Left && p.X < a.Right && p.Y >= a.Top && p.Y < a.Bottom) return true;
  const auto black = [](TBitmap& B, int x, int y) {
    if (B.Empty() || x < 0 || y < 0 || x >= B.Width() || y >= B.Height()) return false;
    return (B.Canvas()->Pixels(x, y) & 0xFFFFFF) == 0;
  };
  if (p.Y < a.Top) return black(RMTop, p.X, p.Y);
  if (p.Y >= a.Bottom) return black(RMBottom, p.X, p.Y - a.Bottom);
  if (p.X > a.Left) return black(RMRight, p.X - a.Right, p.Y - a.Top);
  return black(RMLeft, p.X, p.Y - a.Top);
}

void TbsSkinForm::UpdateFrame(bool AWithObjects) {
  if (!SkinSupported()) return;
  if (FSkinnableForm) {
    CalcRects();
    if (AWithObjects) CalcObjectRects();
  }
  SetFormRegion(AWithObjects);
  if (!FForm->HandleAllocated()) return;
  if (!FRgn && FSkinnableForm && FramePresent()) SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
  if (FSD->StretchEffect) {
    FForm->Invalidate();
    for (int i = 0; i < FForm->ControlCount(); ++i)
      if (auto* w = dynamic_cast<TWinControl*>(FForm->Controls(i)); w && w->HandleAllocated())
        SendMessage(w->Handle(), WM_BSCHECKPARENTBG, 0, 0);
  }
}

void TbsSkinForm::RefreshFormSize() {
  if (!FForm->HandleAllocated()) return;
  const int w = FForm->Width();
  if (w - 1 >= GetMinWidth()) {
    FForm->SetWidth(w - 1);
    FForm->SetWidth(w);
  } else {
    FForm->SetWidth(w + 1);
    FForm->SetWidth(w);
  }
}

// ---- Roll-up --------------------------------------------------------------------------------

void TbsSkinForm::SetRollUpState(bool Value) {
  if (!FBorderIcons.Contains(biRollUp) || FWindowState == wsMinimized) return;
  if (FRollUpState && FWindowState == wsMaximized && !MaxRollUpState) return;
  if (FWindowState == wsMaximized) MaxRollUpState = Value;
  FRollUpState = Value;
  if (Value) {
    OldHeight = FForm->Height();
    FForm->SetHeight(GetMinHeight());
  } else if (ClientHeight != 0) {
    FForm->SetClientHeight(ClientHeight);
  } else {
    FForm->SetHeight(OldHeight);
  }
  if (OnChangeRollUpState) OnChangeRollUpState(this);
}

int TbsSkinForm::RealHeight() const { return FRollUpState ? OldHeight : FFormHeight; }

// ---- Form icon ------------------------------------------------------------------------------

TSize TbsSkinForm::GetSmallIconSize() const {
  int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
  if (cx == 0) cx = GetSystemMetrics(SM_CXSIZE);
  if (cy == 0) cy = GetSystemMetrics(SM_CYSIZE);
  return {cx, cy};
}

void TbsSkinForm::DrawFormIcon(TCanvas* Cnvs, int X, int Y) {
  TIcon* icon = FForm->Icon();
  if (icon->Empty()) icon = Application->Icon();
  if (icon->Empty()) return;
  const TSize s = GetSmallIconSize();
  DrawIconEx(Cnvs->Handle(), X, Y, icon->Handle(), s.cx, s.cy, 0, HBRUSH(), DI_NORMAL);
}

bool TbsSkinForm::CheckIconAlpha() {
  const TSize s = GetSmallIconSize();
  if (s.cx <= 0 || s.cy <= 0) return false;
  TbsBitmap b;
  b.SetSize(s.cx, s.cy);
  DrawFormIcon(b.Canvas(), 0, 0);
  TbsColor* px = b.Bits();
  for (int i = 0; px && i < s.cx * s.cy; ++i)
    if (px[i] >> 24) return true;
  return false;
}

}  // namespace skin
